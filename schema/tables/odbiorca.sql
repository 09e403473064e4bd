-- Receivers of goods: one row per receiver and goods item.
create table Odbiorca (
    KontrId   integer not null,
    TowId     integer not null,
    Zamowil   numeric(19, 4),
    RabatTow  numeric(19, 4),
    StalaCena numeric(19, 4)
);

create index Odbiorca_TowId on Odbiorca (TowId, KontrId);
