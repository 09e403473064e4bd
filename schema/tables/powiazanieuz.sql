-- Links of a user: RodzajPow 1 and 2 cashier-shift documents, 1000 to 1999 registers (minus 1000: the user's
-- cashier number there), 2000 warehouses, 2002 shops the user cares for, 2004 the linked contractor. No key:
-- older data holds the same register link twice, and readers take it as one.
create table PowiazanieUz (
    UzId      integer not null,
    RodzajPow integer not null,
    Id        integer not null
);

create index PowiazanieUz_UzId on PowiazanieUz (UzId, RodzajPow);
