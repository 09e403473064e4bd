-- Payments of a receipt in foreign currencies: one row per receipt and currency.
create table ParWaluta (
    ParId    integer not null,   -- Paragon.ParId
    WalId    integer not null,   -- Waluta.WalId
    WalKwota numeric(15,4),      -- amount paid in the currency (2 decimals)
    Kurs     numeric(15,4),      -- exchange rate applied
    ParKwota numeric(15,4)       -- the same payment in the receipt's currency (2 decimals)
);

create index ParWaluta_ParId on ParWaluta (ParId);
