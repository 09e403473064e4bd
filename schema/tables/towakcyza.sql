-- The excise components of goods items: which excise group a goods item belongs to, with its CN code.
create table TowAkcyza (
    TowId     integer not null,  -- Towar.TowId
    Kolejnosc integer not null,  -- the component's place within its goods item
    GrAkcId   integer,           -- GrupaAkcyzowa.GrAkcId
    KodCN     citext,            -- CN code, digits only
    IleAkcJM  numeric(15,4),     -- excise units in one unit of the goods item
    Sklad     numeric(15,4),     -- the group's additional parameter (alcohol content, degree Plato, calorific value)
    CenaMax   numeric(15,4)      -- maximum retail price
);

create index TowAkcyza_TowId on TowAkcyza (TowId);
create index TowAkcyza_GrAkcId on TowAkcyza (GrAkcId);
