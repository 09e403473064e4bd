-- Demo store: two warehouses, units, assortment groups, goods with their PLU codes, suppliers, registers and the
-- stock of today. Loaded by scripts/demo after the schema, into an empty database.

insert into Magazyn (MagId, Nazwa) values
    (1, 'Sklep główny'),
    (2, 'Zaplecze');

insert into JM (JMId, Nazwa) values
    (1, 'szt.'),
    (2, 'kg'),
    (3, 'litr'),
    (4, 'opak.');

insert into Asort (AsId, Nazwa) values
    (1, 'Pieczywo'),
    (2, 'Nabiał'),
    (3, 'Owoce i warzywa'),
    (4, 'Napoje'),
    (5, 'Chemia gospodarcza');

-- Stawka: the VAT rate in hundredths of a percent; CenaDet the retail price, CenaEw the purchase (stock) price.
insert into Towar (TowId, Kod, Nazwa, JMId, AsId, Stawka, CenaDet, CenaEw, Indeks2) values
    (1,  '5900001000017', 'Chleb żytni 500 g',          1, 1,  500,  5.49,  3.80, '10.71.11'),
    (2,  '5900001000024', 'Bułka pszenna',              1, 1,  500,  0.79,  0.45, '10.71.11'),
    (3,  '5900002000016', 'Mleko 3,2% 1 l',             3, 2,  500,  3.99,  2.90, '10.51.11'),
    (4,  '5900002000023', 'Ser żółty gouda',            2, 2,  500, 32.90, 24.10, '10.51.40'),
    (5,  '5900002000030', 'Jogurt naturalny 400 g',     1, 2,  500,  3.49,  2.35, '10.51.52'),
    (6,  '2000003',       'Jabłka Ligol',               2, 3,  500,  4.99,  2.80, '01.24.10'),
    (7,  '2000004',       'Ziemniaki',                  2, 3,  500,  2.49,  1.30, '01.13.51'),
    (8,  '5900004000014', 'Woda mineralna 1,5 l',       1, 4,  800,  2.19,  1.20, '11.07.11'),
    (9,  '5900004000021', 'Sok jabłkowy 1 l',           3, 4,  500,  5.99,  3.90, '10.32.14'),
    (10, '5900005000013', 'Płyn do naczyń 1 l',         1, 5, 2300,  8.99,  5.70, '20.41.32'),
    (11, '5900005000020', 'Proszek do prania 2 kg',     4, 5, 2300, 24.99, 17.40, '20.41.32');

-- Goods weighed at the counter carry a PLU number for the scales.
insert into KodDod (TowId, Kolejnosc, PrefPLU) values
    (6, 1, 21),
    (7, 1, 22),
    (4, 1, 23);

insert into Kontrahent (KontrId, NIP) values
    (1, 'PL 526-000-12-46'),   -- the bakery
    (2, '7770001122'),         -- the dairy
    (3, '951-10-20-3O4');      -- the wholesaler, tax number typed with a letter O

insert into Kasa (KasaId, MagId) values
    (1, 1),
    (2, 1);

-- Stock of today, most goods in the shop, the heavy ones also at the back.
insert into Istw (MagId, TowId, StanMag) values
    (1, 1, 18), (1, 2, 120), (1, 3, 64), (1, 4, 7.350), (1, 5, 40), (1, 6, 55.200), (1, 7, 140.000),
    (1, 8, 96), (1, 9, 30), (1, 10, 22), (1, 11, 9),
    (2, 8, 240), (2, 9, 60), (2, 11, 24);

-- The identities go on after the rows given here.
select setval(pg_get_serial_sequence('magazyn', 'magid'), 2);
select setval(pg_get_serial_sequence('towar', 'towid'), 11);
select setval(pg_get_serial_sequence('kontrahent', 'kontrid'), 3);
select setval(pg_get_serial_sequence('kasa', 'kasaid'), 2);
select setval(pg_get_serial_sequence('jm', 'jmid'), 4);
select setval(pg_get_serial_sequence('asort', 'asid'), 5);
