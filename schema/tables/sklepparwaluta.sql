-- The head office's copy of the receipts' currency payments of its shops, under the shops' own ids.
create table SklepParWaluta (
    SklepId    integer not null,   -- the shop
    SklepParId integer not null,   -- the receipt's id in the shop
    SklepWalId integer not null,   -- the currency's id in the shop
    WalId      integer,            -- the currency as the copied row names it
    WalKwota   numeric(15,4),
    Kurs       numeric(15,4),
    ParKwota   numeric(15,4)
);

create index SklepParWaluta_SklepParId on SklepParWaluta (SklepId, SklepParId);
