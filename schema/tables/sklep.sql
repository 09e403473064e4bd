-- The shops of a network, one row per shop: a 1:1 extension of Kontrahent (SklepId = KontrId).
create table Sklep (
    SklepId        integer not null primary key,  -- Kontrahent.KontrId of the shop
    NrSklepu       integer,                       -- the shop's number in the network
    MagId          integer,                       -- the shop's warehouse; NULL: none
    KrajId         integer,                       -- the shop's country; NULL: none
    Rola           smallint,                      -- role of the shop 0..3
    DataBO         timestamp,                     -- date of the shop's opening balance
    KolejnyWDniuBO integer,                       -- sequence of that opening balance within its day
    NrSeryjny      citext,                        -- serial number of the shop's database
    OstEksport     timestamp,                     -- last export to the shop
    OstImport      timestamp,                     -- last import from the shop
    PelnyImport    smallint,                      -- full-import mark
    PotwEksport    timestamp,                     -- confirmation of the last export
    WymImport      timestamp                      -- change date from which the next import must start
);

create index Sklep_MagId on Sklep (MagId);
