-- Exchange-rate history: one row per currency and day, with a sale side and a purchase side. The four columns
-- of a side are NULL together when that side has no rate for the day; a row without either rate is not kept.
create table KursWaluty (
    WalId       integer not null,   -- Waluta.WalId
    Data        date    not null,   -- the day of the rate
    KursZr      numeric(15,4),      -- source sale rate (before the spread)
    Spread      numeric(15,4),      -- sale spread of that day
    Kurs        numeric(15,4),      -- effective sale rate of that day
    NrTabeli    citext,             -- number of the rate table of the sale rate, at most 60 characters
    KursZakZr   numeric(15,4),      -- source purchase rate
    SpreadZak   numeric(15,4),      -- purchase spread of that day
    KursZak     numeric(15,4),      -- effective purchase rate of that day
    NrTabeliZak citext,             -- number of the rate table of the purchase rate, at most 60 characters
    primary key (WalId, Data)
);
