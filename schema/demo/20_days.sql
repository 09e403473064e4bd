-- Demo store: the last five days before today, each with purchases (and on one day a return to the supplier),
-- register receipts kept as documents, an invoice sale, a customer return on two days, and the receipts of the
-- two registers. Days are relative to the day the demo is loaded, so the exporter always has days to send.
--
-- A document line carries its quantity as the document states it, in IloscPlus, whatever the document's kind;
-- the kind (a return: 4 to the supplier, 8 from a customer) gives the direction. The value of a return to the
-- supplier is negative, so that a supplier's purchases and returns add up.

-- Document numbers: day d (1..5 days back) uses DokId 100 * d + n.
create temporary table DemoDzien as
    select d as Wstecz, (current_date - d) as Dzien from generate_series(1, 5) as d;

-- Purchases (type 2): bread from the bakery every day, dairy from the dairy, drinks and chemicals from the
-- wholesaler on alternate days.
insert into Dok (DokId, TypDok, Aktywny, Data, MagId, Netto, Razem, NettoMag)
select 100 * Wstecz + 1, 2, 1, Dzien, 1, 3.80 * 20 + 0.45 * 150, (3.80 * 20 + 0.45 * 150) * 1.05, 3.80 * 20 + 0.45 * 150
from DemoDzien;
insert into DokKontr (DokId, KontrId) select 100 * Wstecz + 1, 1 from DemoDzien;
insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select 100 * Wstecz + 1, 1, 1, 0, 20, 0, 3.80, 3.80, 500, 3.80 * 20 from DemoDzien
union all
select 100 * Wstecz + 1, 2, 2, 0, 150, 0, 0.45, 0.45, 500, 0.45 * 150 from DemoDzien;

insert into Dok (DokId, TypDok, Aktywny, Data, MagId, Netto, Razem, NettoMag)
select 100 * Wstecz + 2, 2, 1, Dzien, 1, 2.90 * 48 + 2.35 * 24 + 24.10 * 3, (2.90 * 48 + 2.35 * 24 + 24.10 * 3) * 1.05,
       2.90 * 48 + 2.35 * 24 + 24.10 * 3
from DemoDzien;
insert into DokKontr (DokId, KontrId) select 100 * Wstecz + 2, 2 from DemoDzien;
insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select 100 * Wstecz + 2, 1, 3, 0, 48, 0, 2.90, 2.90, 500, 2.90 * 48 from DemoDzien
union all
select 100 * Wstecz + 2, 2, 5, 0, 24, 0, 2.35, 2.35, 500, 2.35 * 24 from DemoDzien
union all
select 100 * Wstecz + 2, 3, 4, 0, 3, 0, 24.10, 24.10, 500, 24.10 * 3 from DemoDzien;

insert into Dok (DokId, TypDok, Aktywny, Data, MagId, Netto, Razem, NettoMag)
select 100 * Wstecz + 3, 2, 1, Dzien, 2, 1.20 * 120 + 5.70 * 12, 1.20 * 120 * 1.08 + 5.70 * 12 * 1.23, 1.20 * 120 + 5.70 * 12
from DemoDzien where Wstecz % 2 = 1;
insert into DokKontr (DokId, KontrId) select 100 * Wstecz + 3, 3 from DemoDzien where Wstecz % 2 = 1;
insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select 100 * Wstecz + 3, 1, 8, 0, 120, 0, 1.20, 1.20, 800, 1.20 * 120 from DemoDzien where Wstecz % 2 = 1
union all
select 100 * Wstecz + 3, 2, 10, 0, 12, 0, 5.70, 5.70, 2300, 5.70 * 12 from DemoDzien where Wstecz % 2 = 1;

-- A return of stale yogurt to the dairy (type 4), two days back.
insert into Dok (DokId, TypDok, Aktywny, Data, MagId, Netto, Razem, NettoMag)
select 100 * Wstecz + 4, 4, 1, Dzien, 1, 2.35 * 6, 2.35 * 6 * 1.05, 2.35 * 6 from DemoDzien where Wstecz = 2;
insert into DokKontr (DokId, KontrId) select 100 * Wstecz + 4, 2 from DemoDzien where Wstecz = 2;
insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select 100 * Wstecz + 4, 1, 5, 0, 6, 0, 2.35, 2.35, 500, -2.35 * 6 from DemoDzien where Wstecz = 2;

-- The day's register sales as a receipt document (type 21): quantities vary a little from day to day.
insert into Dok (DokId, TypDok, Aktywny, Data, MagId, Netto, Razem, NettoMag)
select 100 * Wstecz + 5, 21, 1, Dzien, 1, 0, 0, 0 from DemoDzien;
insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select 100 * Wstecz + 5, T.TowId, T.TowId, 0, S.Ilosc + Wstecz, 0, T.CenaDet, T.CenaEw, T.Stawka,
       round(T.CenaDet * (S.Ilosc + Wstecz), 2)
from DemoDzien
cross join (values (1, 14), (2, 95), (3, 41), (4, 1.250), (5, 17), (6, 12.400), (7, 25.000), (8, 33), (9, 8),
                   (10, 4), (11, 2)) as S (TowId, Ilosc)
join Towar T on T.TowId = S.TowId;

-- An invoice sale to a business customer (type 20) every other day.
insert into Dok (DokId, TypDok, Aktywny, Data, MagId, Netto, Razem, NettoMag)
select 100 * Wstecz + 6, 20, 1, Dzien, 1, 0, 0, 0 from DemoDzien where Wstecz % 2 = 0;
insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select 100 * Wstecz + 6, 1, 8, 0, 24, 0, 1.99, 1.20, 800, 1.99 * 24 from DemoDzien where Wstecz % 2 = 0
union all
select 100 * Wstecz + 6, 2, 9, 0, 12, 0, 5.49, 3.90, 500, 5.49 * 12 from DemoDzien where Wstecz % 2 = 0;

-- Customer returns (type 8): a loaf of bread yesterday, a washing powder three days back.
insert into Dok (DokId, TypDok, Aktywny, Data, MagId, Netto, Razem, NettoMag)
select 100 * Wstecz + 7, 8, 1, Dzien, 1, 0, 0, 0 from DemoDzien where Wstecz in (1, 3);
insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select 100 * Wstecz + 7, 1, case when Wstecz = 1 then 1 else 11 end, 0, 1, 0,
       case when Wstecz = 1 then 5.49 else 24.99 end, case when Wstecz = 1 then 3.80 else 17.40 end,
       case when Wstecz = 1 then 500 else 2300 end, case when Wstecz = 1 then 5.49 else 24.99 end
from DemoDzien where Wstecz in (1, 3);

-- The sales documents' totals from their lines: net and gross at the lines' prices, net at warehouse prices.
update Dok D set
    Netto = L.Netto,
    Razem = L.Brutto,
    NettoMag = L.Mag
from (select DokId, sum(Wartosc) as Netto, sum(round(Wartosc * (1 + greatest(Stawka, 0) / 10000.0), 2)) as Brutto,
             sum(IloscPlus * CenaMag) as Mag
      from PozDok group by DokId) as L
where L.DokId = D.DokId and D.TypDok in (20, 21, 8);

-- The registers' receipts: about sixty a day between 7:00 and 20:00, one of them cancelled.
insert into Paragon (KasaId, DataCzas, Aktywny, TypPar, IloscPoz)
select 1 + (n % 2),
       Dzien + time '07:00' + (n * interval '13 minutes'),
       case when n = 17 then 0 else 1 end,
       0,
       1 + (n * 7 + Wstecz) % 6
from DemoDzien cross join generate_series(0, 59) as n;

select setval(pg_get_serial_sequence('dok', 'dokid'), 1000);
