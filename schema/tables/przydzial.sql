-- Assignments of assortments to cash registers and devices.
create table Przydzial (
    AsId   integer not null,
    KasaId integer not null
);
