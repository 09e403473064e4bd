-- The head office's copy of its shops' cash-report initial values.
create table SklepRapWartPocz (
    SklepId integer   not null,          -- the shop
    Data    timestamp not null,          -- the day of the initial values
    TypRap  integer   not null,          -- the report type (1 the cash report)
    Aktywny integer   not null default 1 -- 1 active, 0 cancelled
);

create index SklepRapWartPocz_TypRap on SklepRapWartPocz (TypRap, Data);
