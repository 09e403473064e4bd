// library/common/helpers/vat_rate_helpers.h
#pragma once

#include <QtGlobal>

class TMField;

// VAT rates as the library keeps them: a 16-bit integer in hundredths of a per cent (2300 is 23 %), -1 for an
// exempt rate. Every rate is held within -1..10000 before it is used.

// The rate held within -1..10000.
qint16 OgraniczStawkeVat(int rate);
// The rate of a database field: NULL gives 0, below -1 gives -1, above 10000 gives 10000.
qint16 PobierzStawkeVat(const TMField& field);
// The gross amount of a net amount: x * (1 + rate / 10000) for a rate above 0, else x; not rounded.
long double NettoNaBrutto(int rate, long double x);
// The net amount of a gross amount: x / (1 + rate / 10000) for a rate above 0, else x; not rounded.
long double BruttoNaNetto(int rate, long double x);
