-- A head office's copy of the shops' warehouses: one row per shop (SklepId) and warehouse id in that shop.
create table SklepMagazyn (
    SklepId    integer not null,  -- Sklep.SklepId of the shop
    SklepMagId integer not null,  -- the warehouse's id in the shop's own database
    Nazwa      citext,
    primary key (SklepId, SklepMagId)
);
