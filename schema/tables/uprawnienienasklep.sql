-- The rights of an imposed user (Rodzaj 0 to 299).
create table UprawnienieNaSklep (
    UzNSId integer not null,
    Rodzaj integer not null,
    primary key (UzNSId, Rodzaj)
);
