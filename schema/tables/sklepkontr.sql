-- A head office's link of each shop's contractors to its own: one row per shop (SklepId) and contractor id in
-- that shop.
create table SklepKontr (
    SklepId      integer not null,  -- Sklep.SklepId of the shop
    SklepKontrId integer not null,  -- the contractor's id in the shop's own database
    KontrId      integer,           -- Kontrahent.KontrId of the head office; NULL: not linked
    primary key (SklepId, SklepKontrId)
);
