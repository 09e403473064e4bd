-- At a head office: the copy of each store's own users (SklepUzId is the user's id in the store's database).
create table SklepUzytkownik (
    SklepId       integer  not null,
    SklepUzId     integer  not null,
    Identyfikator citext   not null default '',
    Nazwisko      citext   not null default '',
    Haslo         citext   not null default '',
    IdentPrepaid  citext   not null default '',
    HasloPrepaid  citext   not null default '',
    Jezyk         citext   not null default '',
    KodKasjera    citext   not null default '',
    NrKasjera     integer  not null default 1,
    Aktywny       smallint not null default 1,
    Opiekun       smallint not null default 0,
    Rola          integer  not null default 0,
    RolaKasjera   integer,
    Zmiana        timestamp,
    primary key (SklepId, SklepUzId)
);
