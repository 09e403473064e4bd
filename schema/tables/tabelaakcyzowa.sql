-- The dated rate periods of an excise group: the rates apply from OdDaty until the group's next period begins.
-- A period dated at the day count's zero (1899-12-30) is the group's initial period.
create table TabelaAkcyzowa (
    GrAkcId      integer not null,  -- GrupaAkcyzowa.GrAkcId
    OdDaty       timestamp not null, -- first day of the period, written as a whole day
    StawkaAkc    numeric(15,4),     -- excise rate per excise unit
    ProcCenyMax  numeric(15,4),     -- percentage of the maximum retail price (formula kinds 1 and 2)
    MinStawkaAkc numeric(15,4)      -- minimum excise rate per excise unit (formula kind 2)
);

create index TabelaAkcyzowa_GrAkcId on TabelaAkcyzowa (GrAkcId);
