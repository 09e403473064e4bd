-- User roles (Typ 0) and cashier roles (Typ 1). RolaId is chosen by the program (the first free id above the
-- built-in roles 1..8) and is never an identity. A deactivated role stays with Aktywna 0.
create table Rola (
    RolaId      integer  primary key,
    Typ         integer  not null default 0,
    Nazwa       citext   not null default '',
    Domyslna    smallint,                        -- NULL or 0: not the default role of its kind
    Aktywna     smallint not null default 1,
    CentrRolaId integer,                         -- the same role's id at the head office; NULL: none
    Zmiana      timestamp not null default getdate()
);
