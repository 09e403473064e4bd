-- At a head office: the rights of the stores' own users, copied beside SklepUzytkownik.
create table SklepUprawnienie (
    SklepId   integer not null,
    SklepUzId integer not null,
    Rodzaj    integer not null,
    primary key (SklepId, SklepUzId, Rodzaj)
);
