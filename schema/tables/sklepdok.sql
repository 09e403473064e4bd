-- A head office's copy of the shops' document headers: one row per shop (SklepId) and document id in that shop.
-- The contractor is the shop's own (SklepKontr), linked to the head office's through that table.
create table SklepDok (
    SklepId      integer  not null,            -- Sklep.SklepId of the shop
    SklepDokId   integer  not null,            -- the document's id in the shop's own database
    TypDok       integer  not null,            -- document type code 1..999; 10000 + code: kept aside
    Aktywny      smallint not null default 1,  -- 1 active, 0 cancelled
    Data         date     not null,            -- the document's day
    KolejnyWDniu integer,                      -- running number of the document within its day
    NrDok        citext,                       -- the document's number as printed
    SklepKontrId integer,                      -- the shop's own contractor id (SklepKontr)
    SklepMagId   integer,                      -- the shop's own warehouse id (SklepMagazyn)
    Netto        numeric(15,4),                -- net total at the document's own prices
    Razem        numeric(15,4),                -- gross total
    NettoMag     numeric(15,4),                -- net total at warehouse prices
    primary key (SklepId, SklepDokId)
);

create index SklepDok_SklepId_Data on SklepDok (SklepId, Data, TypDok);
