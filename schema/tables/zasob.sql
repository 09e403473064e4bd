-- Settings of records kept as texts: (Tabela the kind of owner, Id the owner's id, Typ the key) -> Sciezka.
-- A warehouse keeps its sales-price setting here (Tabela 1088, Typ empty).
create table Zasob (
    Tabela  integer not null,              -- the kind of owner
    Id      integer not null,              -- the owner's id
    Typ     citext  not null default '',   -- the key within the owner
    Sciezka citext,                        -- the value
    primary key (Tabela, Id, Typ)
);
