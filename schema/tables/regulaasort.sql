-- The assortments a rule names.
create table RegulaAsort (
    RegulaId integer not null,
    AsId     integer not null,
    primary key (RegulaId, AsId)
);
