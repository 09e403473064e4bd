-- Goods for the goods buffer benchmark, on an empty database with the schema applied: :count goods items
-- spread over 200 assortments, with units, categories, producers, notes, extra codes and stock in three
-- warehouses, as a large store has them.
insert into JM (JMId, Nazwa, Precyzja) values (1, 'szt', 0), (2, 'kg', 3), (3, 'l', 2);
insert into Asort (AsId, Nazwa) select g, 'Asortyment ' || g from generate_series(1, 200) g;
insert into Kategoria (KatId, Nazwa) select g, 'Kategoria ' || g from generate_series(1, 50) g;
insert into Kontrahent (KontrId, Nazwa, Producent) select g, 'Producent ' || g, 1 from generate_series(1, 500) g;
insert into Magazyn (MagId, Nazwa) values (1, 'Sklep'), (2, 'Zaplecze'), (3, 'Magazyn zewnętrzny');

insert into Towar (TowId, Kod, Nazwa, JMId, AsId, KatId, Producent, Stawka, CenaDet, CenaEw, CenaHurt, Skrot,
                   Indeks1, Rezerwa1, Rezerwa2, TypTowaru, WysylacNaSklepInternetowy, Zmiana)
select g,
       lpad((5900000000000 + g)::text, 13, '0'),
       'Towar o dość długiej nazwie numer ' || g,
       1 + g % 3,
       1 + g % 200,
       case when g % 4 = 0 then null else 1 + g % 50 end,
       case when g % 3 = 0 then null else 1 + g % 500 end,
       2300,
       round((1 + (g % 1000) / 10.0)::numeric, 2),
       round((0.8 + (g % 1000) / 13.0)::numeric, 2),
       round((0.9 + (g % 1000) / 11.0)::numeric, 2),
       'Towar ' || g,
       'IDX' || g,
       '0;1;',
       '0;0.05;0;0.1',
       case when g % 50 = 0 then 2 when g % 70 = 0 then 1 else 0 end,
       g % 2,
       getdate() - interval '30 days'
from generate_series(1, :count) g;

insert into Notatki (TowId, Kolejnosc, Tekst) select g, 2, '12.99' from generate_series(1, :count, 5) g;
insert into Notatki (TowId, Kolejnosc, Tekst) select g, 140, '1' from generate_series(1, :count, 7) g;
insert into KodDod (TowId, Kolejnosc, Kod) select g, 1, 'D' || g from generate_series(1, :count, 3) g;
insert into Istw (MagId, TowId, StanMag, BlokadaMag)
select m, g, (g % 40) + m, g % 3 from generate_series(1, :count) g, generate_series(1, 3) m;
analyze;
