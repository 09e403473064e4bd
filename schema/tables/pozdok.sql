-- Document lines: key (DokId, Kolejnosc). Quantities and prices are exact decimals.
create table PozDok (
    DokId      integer not null,  -- Dok.DokId
    Kolejnosc  integer not null,  -- the line's key within its document
    TowId      integer,           -- Towar.TowId
    TypPoz     integer,           -- kind of line 0..7
    IloscPlus  numeric(15,4) not null default 0,  -- incoming quantity
    IloscMinus numeric(15,4) not null default 0,  -- outgoing quantity
    CenaPoRab  numeric(15,4),     -- price after discount: the document price of the line
    CenaMag    numeric(15,4),     -- warehouse price
    CenaDet    numeric(15,4),     -- retail price
    Stawka     integer,           -- VAT rate in hundredths of a percent, -1 exempt
    Wartosc    numeric(15,4),     -- value of the line
    primary key (DokId, Kolejnosc)
);

create index PozDok_TowId on PozDok (TowId);
