-- Packaging link of a goods item: at most one row per goods item, naming the returnable packaging sold with it.
create table Powiazanie (
    TowId    integer primary key,  -- Towar.TowId of the goods item
    OpakId   integer,              -- Towar.TowId of the returnable packaging; NULL none
    IleWOpak numeric(15,4),        -- pieces of the goods item per packaging; NULL reads 1
    Tandem   smallint              -- the packaging is sold together with the item; NULL no
);
