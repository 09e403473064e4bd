-- Additional codes of a goods item, numbered from 1 within the item.
create table KodDod (
    TowId     integer not null,  -- Towar.TowId
    Kolejnosc integer not null,  -- position of the code within the item, from 1
    PrefPLU   integer,           -- PLU number of the code; 0 none
    Kod       citext,            -- the code text
    primary key (TowId, Kolejnosc)
);
