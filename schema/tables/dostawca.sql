-- Suppliers of goods: one row per supplier and goods item.
create table Dostawca (
    KontrId     integer not null,
    TowId       integer not null,
    CenaZak     numeric(19, 4),   -- the supplier's purchase price
    RabatOdWart numeric(19, 4),   -- value discount
    Narzucany   integer           -- imposed supplier mark
);

create index Dostawca_TowId on Dostawca (TowId, KontrId);
