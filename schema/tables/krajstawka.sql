-- The VAT rates of a country, one row per rate; a country's rows are replaced as a whole.
create table KrajStawka (
    KrajId integer not null,  -- Kraj.KrajId
    Stawka integer not null   -- VAT rate in hundredths of a per cent, -1 exempt
);

create index KrajStawka_KrajId on KrajStawka (KrajId);
