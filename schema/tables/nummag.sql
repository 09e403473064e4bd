-- Document numbering counters of a warehouse, one row per warehouse and kind of number.
create table NumMag (
    MagId     integer not null,
    TypNumeru integer not null,
    Format    citext,            -- the number's pattern
    Licznik   integer,           -- the last number given
    primary key (MagId, TypNumeru)
);
