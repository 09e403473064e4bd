-- The rights a user of this database holds: one row per right number.
create table Uprawnienie (
    UzId   integer not null,
    Rodzaj integer not null,
    primary key (UzId, Rodzaj)
);
