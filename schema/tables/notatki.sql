-- Text slots of a goods item: each slot holds one value of the item as text (a flag, a date yyyymmdd, a
-- number, a piece of the free-text notes). Values longer than one slot are split over several slots.
create table Notatki (
    TowId       integer not null,  -- Towar.TowId
    Kolejnosc   integer not null,  -- the slot number
    Tekst       citext,            -- the slot's value, always text
    KoniecLinii integer,           -- written 0, never read
    primary key (TowId, Kolejnosc),
    constraint Notatki_Tekst_255 check (char_length(Tekst) <= 255)
);
