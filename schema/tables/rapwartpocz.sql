-- The initial values of the cash reports: the newest active row of a report type gives the day from which the
-- report counts.
create table RapWartPocz (
    Data    timestamp not null,          -- the day of the initial values
    TypRap  integer   not null,          -- the report type (1 the cash report)
    Aktywny integer   not null default 1 -- 1 active, 0 cancelled
);

create index RapWartPocz_TypRap on RapWartPocz (TypRap, Data);
