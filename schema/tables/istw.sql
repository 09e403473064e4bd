-- Stock per warehouse and goods item: one row per (MagId, TowId).
create table Istw (
    MagId   integer not null,
    TowId   integer not null,
    StanMag numeric(15,4) not null default 0,  -- quantity in stock
    primary key (MagId, TowId)
);

create index Istw_TowId on Istw (TowId);
