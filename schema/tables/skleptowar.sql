-- A head office's link of each shop's goods records to its own goods: one row per shop (SklepId) and goods id in
-- that shop.
create table SklepTowar (
    SklepId    integer not null,  -- Sklep.SklepId of the shop
    SklepTowId integer not null,  -- the goods item's id in the shop's own database
    TowId      integer,           -- Towar.TowId of the head office; NULL: not linked
    primary key (SklepId, SklepTowId)
);

create index SklepTowar_TowId on SklepTowar (TowId);
