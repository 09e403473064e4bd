// library/stock/opening_balance.cpp
#include "library/stock/opening_balance.h"

#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_tools.h"

bool NajpozniejszyBilansOtwarcia(TDmORXWDWykazy& context, TDateTime& dzien) {
    dzien = 0;
    const QString latest =
        context.BazaDanych
            ->Execute(QStringLiteral("select max(D.Data) from Dok D join Magazyn M on M.MagId = D.MagId "
                                     "where D.TypDok = 14 and D.Aktywny <> 0"))
            .Scalar();
    if (latest.isEmpty()) return false;
    dzien = TdtTools::Date(TdtTools::FromString(latest, TdtTools::kFormSqlDay));
    return true;
}
