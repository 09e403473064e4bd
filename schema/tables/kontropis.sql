-- Further attributes of contractors: one text per meaning number (region, VAT status, dates kept as text...).
create table KontrOpis (
    KontrId   integer not null,  -- Kontrahent.KontrId
    Znaczenie integer not null,  -- what the text means
    Tekst     varchar(255)
);

create index KontrOpis_KontrId on KontrOpis (KontrId, Znaczenie);
