// library/parameters/handlers/konfig_rows.cpp
#include "library/parameters/handlers/konfig_rows.h"

#include "platform/database/transaction_scope.h"

namespace {

const QString kInsert = QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc)\nvalues ($1, $2, $3)");

bool OneStatement(const TORXBazaDanych& connection) { return connection.GetTypBazy() == 3; }

}  // namespace

void WriteKonfigValue(TORXBazaDanych& connection, const QString& group, const QString& name, const QString& value) {
    const TORXParameters row{group, name, value};
    if (OneStatement(connection)) {
        connection.ExecSQL(kInsert + QStringLiteral("\non conflict (ParGrupa, ParNazwa) do update "
                                                    "set ParWartosc = excluded.ParWartosc"),
                           row);
        return;
    }
    // The update and the insert are one turn: another program's row of the same name cannot get in between.
    TORXZakresTransakcji transakcja(connection);
    const TORXResult updated = connection.Execute(
        QStringLiteral("update Konfig set ParWartosc = $3\nwhere ParGrupa = $1\nand   ParNazwa = $2"), row);
    if (updated.affected == 0) {
        connection.ExecSQL(kInsert, row);
    }
    transakcja.Zatwierdz();
}

void InsertKonfigRowIfMissing(TORXBazaDanych& connection, const QString& group, const QString& name,
                              const QString& value) {
    const TORXParameters row{group, name, value};
    if (OneStatement(connection)) {
        connection.ExecSQL(kInsert + QStringLiteral("\non conflict (ParGrupa, ParNazwa) do nothing"), row);
        return;
    }
    TORXZakresTransakcji transakcja(connection);
    const TORXResult present = connection.Execute(
        QStringLiteral("select count(*) from Konfig\nwhere ParGrupa = $1\nand   ParNazwa = $2"), {group, name});
    if (present.Scalar().toInt() == 0) {
        connection.ExecSQL(kInsert, row);
    }
    transakcja.Zatwierdz();
}
