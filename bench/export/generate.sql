-- A large store-day for the export benchmark, on an empty database with the schema applied.
--
-- The day (psql variable :day, default 2024-06-14) holds 300,000 active sales lines (invoices 20, receipts kept
-- as documents 21, returns 8) and 10,000 active purchase lines (receipts of goods 2, returns 4) with their
-- suppliers, and the registers' receipts; the two days before and the day after hold more of the same, and the
-- day itself some cancelled documents, so the statements' filters have rows to leave out. There are 50,000
-- goods with units and assortment groups, PLU codes on a third of them, and stock rows for every goods item in
-- every one of four warehouses.
--
-- The values are made from the row numbers (no random()), so every run builds the same data.

\if :{?day}
\else
\set day '2024-06-14'
\endif

begin;

insert into JM (JMId, Nazwa)
select n, u from unnest(array['szt.', 'kg', 'mb', 'm2', 'm3', 'lt', 'op.', 'kpl.']) with ordinality as t(u, n);

insert into Asort (AsId, Nazwa)
select n, 'Grupa ' || n || ' – ' || (array['pieczywo', 'nabiał', 'mięso i wędliny', 'napoje', 'słodycze',
                                           'chemia gospodarcza', 'kosmetyki', 'warzywa i owoce', 'mrożonki',
                                           'przyprawy'])[n % 10 + 1]
from generate_series(1, 200) n;

insert into Magazyn (MagId, Nazwa)
values (1, 'Sklep'), (2, 'Zaplecze'), (3, 'Magazyn zewnętrzny'), (4, 'Hurtownia');

insert into Kasa (KasaId, MagId)
select n, (n - 1) % 4 + 1 from generate_series(1, 8) n;

-- Suppliers: tax numbers as people type them ("PL 123-456-78-90", with a letter O for a zero, or none at all).
insert into Kontrahent (KontrId, NIP)
select n,
       case when n % 10 = 0 then ''
            when n % 7 = 0 then 'PL ' || lpad((n * 7919)::text, 3, '0') || '-O' || lpad((n % 97)::text, 2, '0') ||
                                '-' || lpad((n % 89)::text, 2, '0') || '-' || lpad((n % 83)::text, 3, '0')
            else lpad((n * 7919 % 1000)::text, 3, '0') || '-' || lpad((n * 31 % 1000)::text, 3, '0') || '-' ||
                 lpad((n % 100)::text, 2, '0') || '-' || lpad((n * 13 % 100)::text, 2, '0') end
from generate_series(1, 500) n;

insert into Towar (TowId, Kod, Nazwa, JMId, AsId, Stawka, CenaDet, CenaEw, Indeks2)
select n,
       case when n % 5 = 0 then lpad(n::text, 6, '0')                 -- the store's own code
            else '590' || lpad((n::bigint * 104729 % 1000000000)::text, 10, '0') end,
       (array['Chleb', 'Mleko', 'Szynka', 'Woda', 'Czekolada', 'Proszek', 'Szampon', 'Jabłka', 'Pierogi',
              'Pieprz'])[n % 10 + 1] || ' ' || (array['żytni', 'świeże', 'wędzona', 'gazowana', 'gorzka',
              'do prania', 'łagodny', 'polskie', 'ruskie', 'czarny'])[n / 10 % 10 + 1] || ' nr ' || n ||
           case when n % 1000 = 0 then ' | promocja' else '' end,
       n % 8 + 1,
       n % 200 + 1,
       (array[2300, 800, 500, 0, -1])[n % 5 + 1],
       round((1 + (n * 37 % 9999) / 100.0)::numeric, 2),
       round((0.8 + (n * 37 % 9999) / 130.0)::numeric, 2),
       case when n % 3 = 0 then '' else lpad((n % 99)::text, 2, '0') || '.' || lpad((n % 97)::text, 2, '0') || '.' ||
                                       lpad((n % 89)::text, 2, '0') || '.0' end
from generate_series(1, 50000) n;

insert into KodDod (TowId, Kolejnosc, PrefPLU)
select t, k, case when t % 9 = 0 then 0 else 20000 + t end
from generate_series(3, 50000, 3) t, generate_series(1, 2) k
where k = 1 or t % 2 = 0;

-- Stock of every goods item in every warehouse: mostly positive, some zero or below zero.
insert into Istw (MagId, TowId, StanMag)
select m, t, case when t % 23 = 0 then 0
                  when t % 41 = 0 then -1.5
                  else ((t * m * 17) % 5000) / 10.0 + 1 end
from generate_series(1, 4) m, generate_series(1, 50000) t;

-- Sales documents: on the day 30,000 active documents of ten lines each, and 500 cancelled ones; on each of
-- the other days 12,000 documents of ten lines.
create temporary table BenchDays (Dzien date, Sprzedaz integer, Zakupy integer) on commit drop;
insert into BenchDays
values (date :'day', 30000, 400), (date :'day' - 1, 12000, 150), (date :'day' - 2, 12000, 150),
       (date :'day' + 1, 12000, 150);

insert into Dok (TypDok, Aktywny, Data, MagId)
select case when n % 20 = 0 then 8 when n % 3 = 0 then 20 else 21 end, 1, d.Dzien, n % 4 + 1
from BenchDays d, generate_series(1, d.Sprzedaz) n
order by d.Dzien, n;
insert into Dok (TypDok, Aktywny, Data, MagId)
select 21, 0, date :'day', n % 4 + 1 from generate_series(1, 500) n;

-- Purchase documents: on the day 400 active documents of 25 lines each (10,000 lines) and 20 cancelled ones.
insert into Dok (TypDok, Aktywny, Data, MagId)
select case when n % 10 = 0 then 4 else 2 end, 1, d.Dzien, n % 4 + 1
from BenchDays d, generate_series(1, d.Zakupy) n
order by d.Dzien, n;
insert into Dok (TypDok, Aktywny, Data, MagId)
select 2, 0, date :'day', n % 4 + 1 from generate_series(1, 20) n;

-- Ten lines per sales document, 25 per purchase document; the goods spread over the whole assortment.
insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select D.DokId, k, T.TowId, 0,
       case when D.TypDok = 8 then q else 0 end,
       case when D.TypDok = 8 then 0 else q end,
       round(T.CenaDet * (1 - (k % 4) * 0.05), 2), T.CenaEw, T.Stawka, round(q * T.CenaDet * (1 - (k % 4) * 0.05), 2)
from Dok D
cross join generate_series(1, 10) k
cross join lateral (select ((D.DokId * 10 + k)::bigint * 7919 % 50000 + 1)::integer as TowId,
                           (1 + (D.DokId + k) % 5 + case when (D.DokId + k) % 7 = 0 then 0.375 else 0 end)::numeric as q) l
join Towar T on T.TowId = l.TowId
where D.TypDok in (20, 21, 8);

insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, IloscPlus, IloscMinus, CenaPoRab, CenaMag, Stawka, Wartosc)
select D.DokId, k, T.TowId, k % 3,
       case when D.TypDok = 2 then q else 0 end,
       case when D.TypDok = 4 then q else 0 end,
       round(T.CenaEw * (1 + (D.DokId % 3) * 0.01), 2), T.CenaEw, T.Stawka,
       round(q * T.CenaEw * (1 + (D.DokId % 3) * 0.01), 2)
from Dok D
cross join generate_series(1, 25) k
cross join lateral (select ((D.DokId * 25 + k)::bigint * 104729 % 50000 + 1)::integer as TowId,
                           (12 + (D.DokId + k) % 48)::numeric as q) l
join Towar T on T.TowId = l.TowId
where D.TypDok in (2, 4);

update Dok D
set Netto = s.Netto, Razem = s.Razem, NettoMag = s.NettoMag
from (select PD.DokId, sum(PD.Wartosc) as Netto,
             sum(round(PD.Wartosc * (1 + greatest(PD.Stawka, 0) / 10000.0), 2)) as Razem,
             sum(round((PD.IloscPlus + PD.IloscMinus) * PD.CenaMag, 2)) as NettoMag
      from PozDok PD group by PD.DokId) s
where s.DokId = D.DokId;

-- Each purchase from one supplier; a few sales to a customer.
insert into DokKontr (DokId, KontrId)
select DokId, DokId % 500 + 1 from Dok where TypDok in (2, 4);
insert into DokKontr (DokId, KontrId)
select DokId, DokId % 500 + 1 from Dok where TypDok = 20 and DokId % 10 = 0;

-- The registers' receipts: 20,000 a day over the opening hours, some inactive and some not ordinary sales.
insert into Paragon (KasaId, DataCzas, Aktywny, TypPar, IloscPoz)
select n % 8 + 1, d.Dzien + time '07:00' + (n * interval '2.5 second'),
       case when n % 97 = 0 then 0 else 1 end, case when n % 50 = 0 then 1 else 0 end, 1 + n % 15
from BenchDays d, generate_series(1, 20000) n;

commit;

analyze;
