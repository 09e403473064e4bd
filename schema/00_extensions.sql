-- Extensions the schema relies on.

-- Texts compare without regard to letter case, as on the store's original server: "KG" and "kg" are one unit,
-- a code is found whatever its letter case. Every text column is citext.
create extension if not exists citext;
