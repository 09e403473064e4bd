-- Stock per warehouse and goods item: one row per (MagId, TowId).
create table Istw (
    MagId      integer not null,
    TowId      integer not null,
    StanMag    numeric(15,4) not null default 0,  -- quantity in stock
    BlokadaMag numeric(15,4) not null default 0,  -- quantity blocked (reserved)
    CenaMag    numeric(15,4),                     -- warehouse price; a new row takes the item's CenaEw
    StanMin    numeric(15,4) not null default 0,  -- minimum stock
    StanMax    numeric(15,4) not null default 0,  -- maximum stock
    primary key (MagId, TowId)
);

create index Istw_TowId on Istw (TowId);
