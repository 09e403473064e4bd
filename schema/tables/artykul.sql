-- Articles: the sizes of one article are goods items that share its ArtId. The id is chosen by the program.
create table Artykul (
    ArtId       integer primary key,
    GlownyTowId integer,   -- NULL none
    ArtNazwa    citext     -- at most 120 characters, stored trimmed
);
