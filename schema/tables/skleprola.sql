-- At a head office: the copy of each store's roles, with the head office's id of each (CentrRolaId).
create table SklepRola (
    SklepId     integer not null,
    SklepRolaId integer not null,
    CentrRolaId integer,
    primary key (SklepId, SklepRolaId)
);
