// library/parameters/handlers/change_markers.cpp
#include "library/parameters/handlers/change_markers.h"

#include "library/parameters/handlers/konfig_rows.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/config.h"
#include "platform/foundation/date_tools.h"

#include <exception>

namespace {

// Parameter 71: readers trust the assortment marker (0: older programs that do not stamp it may work here).
constexpr int kParametrZnacznikZmianyAsortymentow = 71;

const QString kGrupa = QLatin1String(kGrupaZmianKonfiguracji);

// The marker a reader saw when there was no marker row: a value that no stamp takes (a day of 1899) and that
// still counts as a look already made.
constexpr TDateTime kBrakZnacznika = 1.0;

// Writes the marker row, creating it on the first stamp, in the caller's transaction or one of its own.
void Stempluj(TORXBazaDanych& connection, const QString& name) {
    const QString stamp = TdtTools::ToString(connection.PobierzCzasSerwera(), TdtTools::kFormCompact);
    TORXZakresTransakcji transakcja(connection);
    WriteKonfigValue(connection, kGrupa, name, stamp);
    transakcja.Zatwierdz();
}

}  // namespace

void OznaczZmianeParametrow(TORXBazaDanych& connection) {
    // Only the one marker is written: writing back every row of the group would put back the old time of a
    // marker that another program stamped meanwhile.
    TMConfig marker;
    TMCfgParam& item = marker.GetParams().Add();
    item.SetName(QStringLiteral("Parametry"));
    item.SetAsDateTime(connection.PobierzCzasSerwera());
    connection.ZapiszKonfiguracje(marker, kGrupa);
}

void OznaczZmianeKategoriiIParametrow(TORXBazaDanych& connection) {
    Stempluj(connection, QStringLiteral("KategorieIParametry"));
}

void OznaczZmianeAsortymentow(TORXBazaDanych& connection) { Stempluj(connection, QStringLiteral("Asortymenty")); }

void OznaczZmianeKompletow(TORXBazaDanych& connection) { Stempluj(connection, QStringLiteral("Komplety")); }

bool TDmORXWDWykazy::CzyZmienionoAsortymenty(TDateTime& stamp) {
    if (PobierzParametr(kParametrZnacznikZmianyAsortymentow, true)->GetAsInteger() == 0) {
        stamp = 0;
        return true;
    }
    // The stamp keeps the marker this reader saw last, and any other marker is a change. A time comparison
    // would miss a change whose transaction commits later than the look that followed its time stamp.
    const TORXResult rows = BazaDanych->Execute(
        QStringLiteral("select ParWartosc from Konfig\nwhere ParGrupa = $1\nand   ParNazwa = $2"),
        {kGrupa, QStringLiteral("Asortymenty")});
    TDateTime marker = kBrakZnacznika;
    if (!rows.rows.empty()) {
        try {
            marker = TdtTools::FromString(rows.Scalar().trimmed(), TdtTools::kFormCompact);
        } catch (const std::exception&) {
            // A marker that does not read counts as changed now, and again at every look until it reads.
            stamp = 0;
            return true;
        }
    }
    const bool changed = IsEmptyDate(stamp) || stamp != marker;
    stamp = marker;
    return changed;
}
