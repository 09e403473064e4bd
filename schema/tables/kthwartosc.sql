-- The parameter values chosen for contractors.
create table KthWartosc (
    KontrId integer not null,  -- Kontrahent.KontrId
    KPWId   integer not null   -- KthParWartosc.KPWId
);

create index KthWartosc_KontrId on KthWartosc (KontrId);
