-- The contractors of a document (the supplier of a purchase, the customer of a sale).
create table DokKontr (
    DokId   integer not null,  -- Dok.DokId
    KontrId integer not null   -- Kontrahent.KontrId
);

create index DokKontr_DokId on DokKontr (DokId);
