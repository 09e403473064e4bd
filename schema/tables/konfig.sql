-- System parameters and module settings: one text value per group and name. Groups and names compare
-- without regard to letter case, so ('Inne', 'X') and ('INNE', 'x') are one parameter.
create table Konfig (
    ParGrupa     citext   not null,
    ParNazwa     citext   not null,
    ParWartosc   citext,
    -- not 0: the value was imposed by the head office and the shop may not change it
    ParNarzucony smallint not null default 0,
    primary key (ParGrupa, ParNazwa)
);
