-- The VAT rates configured for the company: one row per rate, in hundredths of a per cent, -1 for exempt.
create table Vat (
    Stawka integer
);
