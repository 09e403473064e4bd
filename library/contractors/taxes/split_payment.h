// library/contractors/taxes/split_payment.h
#pragma once

#include "platform/foundation/date_time.h"

// How a document may be paid with respect to the split-payment mechanism (MPP), from the figures of its row in
// the background document list: type (TypDok), invoice kind (Opcja1), date, DoZaplaty, Zaplacono,
// DoZaplatyPodatek, ZaplaconoPodatek and MinVatMPP. Amounts are taken as the row holds them, in the document's
// currency: nothing is converted before the 15000 threshold is applied. None of these reads the database.

// The document may be paid through the mechanism. `niezweryfikowany`: the contractor is marked as not verified.
bool CzyMoznaPlacicMPP(int typ, int rodzaj, bool niezweryfikowany, long double doZaplatyPodatek);

// The document must (still) be paid through the mechanism. Unlike SprawdzMPP this looks at no date: a large
// goods issue from before the mechanism began counts as one after it.
bool CzyMusiBycPlaconeMPP(int typ, int rodzaj, bool niezweryfikowany, long double doZaplaty,
                          long double doZaplatyPodatek, long double minVatMPP, long double zaplaconoPodatek);

// The document may be settled by an ordinary payment: refused only when all that is left to pay is the VAT that
// must go through the mechanism.
bool SprawdzMPP(int typ, int rodzaj, TDateTime data, long double doZaplaty, long double zaplacono,
                long double zaplaconoPodatek, long double minVatMPP);
