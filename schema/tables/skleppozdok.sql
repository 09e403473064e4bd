-- A head office's copy of the shops' document lines: key (SklepId, SklepDokId, Kolejnosc). The goods item is the
-- shop's own (SklepTowar), linked to the head office's through that table.
create table SklepPozDok (
    SklepId    integer not null,  -- Sklep.SklepId of the shop
    SklepDokId integer not null,  -- SklepDok.SklepDokId of the same shop
    Kolejnosc  integer not null,  -- the line's key within its document
    SklepTowId integer,           -- the shop's own goods id (SklepTowar)
    TypPoz     integer,           -- kind of line 0..7
    IloscPlus  numeric(15,4) not null default 0,  -- incoming quantity
    IloscMinus numeric(15,4) not null default 0,  -- outgoing quantity
    CenaPoRab  numeric(15,4),     -- price after discount: the document price of the line
    CenaMag    numeric(15,4),     -- warehouse price
    CenaDet    numeric(15,4),     -- retail price of the line
    Stawka     integer,           -- VAT rate in hundredths of a percent, -1 exempt
    Wartosc    numeric(15,4),     -- value of the line
    primary key (SklepId, SklepDokId, Kolejnosc)
);
