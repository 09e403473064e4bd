-- A head office's copy of the shops' stock: one row per shop (SklepId) and shop goods id.
create table SklepIstw (
    SklepId    integer not null,  -- Sklep.SklepId of the shop
    SklepTowId integer not null,  -- SklepTowar.SklepTowId of the same shop
    StanMag    numeric(15,4) not null default 0,  -- quantity in stock
    primary key (SklepId, SklepTowId)
);
