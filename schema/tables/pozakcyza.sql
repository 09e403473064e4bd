-- The excise data of document lines: the excise group a document line was charged under.
create table PozAkcyza (
    DokId   integer not null,  -- Dok.DokId
    GrAkcId integer            -- GrupaAkcyzowa.GrAkcId
);

create index PozAkcyza_GrAkcId on PozAkcyza (GrAkcId);
