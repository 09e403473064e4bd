-- Stock per warehouse and goods item: one row per (MagId, TowId).
create table Istw (
    MagId      integer not null,
    TowId      integer not null,
    StanMag    numeric(15,4) not null default 0,  -- quantity in stock
    BlokadaMag numeric(15,4) not null default 0,  -- quantity blocked (reserved)
    CenaMag    numeric(15,4),                     -- warehouse price; a new row takes the item's CenaEw
    StanMin    numeric(15,4) not null default 0,  -- minimum stock
    StanMax    numeric(15,4) not null default 0,  -- maximum stock
    Zmiana     timestamp,                         -- last change of the row, stamped by the trigger below
    primary key (MagId, TowId)
);

create index Istw_TowId on Istw (TowId);

-- Documents move stock without touching the goods row: the stamp lets the session's goods buffer find the goods
-- whose stock changed since its last load, whoever wrote the row.
create or replace function Istw_Stempel() returns trigger
    language plpgsql
    as $$
begin
    new.Zmiana := getdate();
    return new;
end $$;

create trigger Istw_Stempel before insert or update on Istw for each row execute function Istw_Stempel();

create index Istw_Zmiana on Istw (Zmiana);
