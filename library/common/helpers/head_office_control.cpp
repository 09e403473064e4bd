// library/common/helpers/head_office_control.cpp
#include "library/common/helpers/head_office_control.h"

#include "library/base/modules/context.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/number_tools.h"
#include "platform/foundation/text_tools.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kGrupa = QStringLiteral("KontrolaCentralna");

// A date text in the compact form; 0 when it does not read.
TDateTime DataZTekstu(const QString& text) {
    try {
        return TdtTools::FromString(text.trimmed(), TdtTools::kFormCompact);
    } catch (const EMException&) {
        return 0;
    }
}

QString Pole(const QStringList& fields, int i) { return i < fields.size() ? fields.at(i).trimmed() : QString(); }

QChar PierwszaLitera(const QString& text) { return text.isEmpty() ? QChar() : text.at(0).toUpper(); }

QString TakNie(bool value) { return value ? QStringLiteral("T") : QStringLiteral("N"); }

QString CentralaLokalnie(bool value) { return value ? QStringLiteral("C") : QStringLiteral("L"); }

QString Procent(long double fraction) { return TxfTools::ToDBField(fraction * 100, 2, 2); }

}  // namespace

TORXKontrolaCentralna::TORXKontrolaCentralna(TORXKontekst& context, std::function<bool()> czyAktywna)
    : context_(context), czyAktywna_(std::move(czyAktywna)) {
    Wyczysc();
}

void TORXKontrolaCentralna::Wyczysc() {
    ZarzDostK = ZarzOdbK = ZarzTowK = ZarzUzytK = ZarzZrDostK = false;
    IlDniTowarK = IlDniDostK = 0;
    OstZmiana = 0;
}

bool TORXKontrolaCentralna::CzyAktywna() const { return czyAktywna_ && czyAktywna_(); }

void TORXKontrolaCentralna::Wczytaj() {
    if (!CzyAktywna()) {
        Wyczysc();
        return;
    }
    TMConfig stored;
    context_.GetBazaDanych()->WczytajKonfiguracje(stored, kGrupa);
    // Only now: a failed read keeps the settings loaded before.
    Wyczysc();
    auto flag = [&stored](const char* name, bool& out) {
        if (TMCfgParam* item = stored.FindParam(QLatin1String(name))) out = item->GetAsInteger() != 0;
    };
    auto days = [&stored](const char* name, int& out) {
        if (TMCfgParam* item = stored.FindParam(QLatin1String(name))) out = std::max(item->GetAsInteger(), 0);
    };
    flag("ZarzDostK", ZarzDostK);
    flag("ZarzOdbK", ZarzOdbK);
    flag("ZarzTowK", ZarzTowK);
    flag("ZarzUzytK", ZarzUzytK);
    flag("ZarzZrDostK", ZarzZrDostK);
    days("IlDniTowarK", IlDniTowarK);
    days("IlDniDostK", IlDniDostK);
    if (TMCfgParam* item = stored.FindParam(QStringLiteral("OstZmiana"))) OstZmiana = DataZTekstu(item->GetAsString());
}

QString FormatujZnacznikKontroliCentralnej(int status, bool statusZCentrali, bool zweryfikowany, TDateTime data,
                                            bool kodGlownyZCentrali) {
    const QString letter = status < 0 ? QStringLiteral("Z") : status > 0 ? QStringLiteral("O") : QStringLiteral("D");
    const QString day = TdtTools::ToString(data, TdtTools::kFormCompact).trimmed().left(8).trimmed();
    return QStringList{letter, day, CentralaLokalnie(statusZCentrali), TakNie(zweryfikowany),
                       CentralaLokalnie(kodGlownyZCentrali)}
        .join(QLatin1Char(';'));
}

void RozbierzZnacznikKontroliCentralnej(const QString& text, int& status, TDateTime& data, bool& statusZCentrali,
                                        bool& zweryfikowany, bool& kodGlownyZCentrali) {
    QStringList fields;
    TxTools::ParseLineFields(text, fields, QLatin1Char(';'));
    status = 0;
    data = 0;
    statusZCentrali = zweryfikowany = kodGlownyZCentrali = false;

    const QChar first = PierwszaLitera(Pole(fields, 0));
    if (first == QLatin1Char('O')) status = 1;
    else if (first == QLatin1Char('Z')) status = -1;
    if (fields.size() > 1) data = TdtTools::Date(DataZTekstu(Pole(fields, 1)));
    statusZCentrali = PierwszaLitera(Pole(fields, 2)) == QLatin1Char('C');
    zweryfikowany = PierwszaLitera(Pole(fields, 3)) == QLatin1Char('T');
    kodGlownyZCentrali = PierwszaLitera(Pole(fields, 4)) == QLatin1Char('C');
}

QString FormatujZnacznikCenKontroliCentralnej(int rodzaj, bool flaga1, bool flaga2, long double cena,
                                              long double marzaMin, long double marzaMax, long double marza) {
    return QStringList{QString::number(rodzaj), TxfTools::ToDBField(cena, 4, 4), Procent(marzaMin),
                       Procent(marzaMax), TakNie(flaga1), Procent(marza), TakNie(flaga2)}
        .join(QLatin1Char(';'));
}

void RozbierzZnacznikCenKontroliCentralnej(const QString& text, int& rodzaj, long double& cena, long double& marzaMin,
                                           long double& marzaMax, bool& flaga1, long double& marza, bool& flaga2) {
    QStringList fields;
    TxTools::ParseLineFields(text, fields, QLatin1Char(';'));
    rodzaj = -1;
    cena = marzaMin = marzaMax = marza = 0;
    flaga1 = flaga2 = false;

    bool ok = false;
    const int kind = Pole(fields, 0).toInt(&ok);
    if (ok && (kind == 2 || kind == 3)) rodzaj = kind;
    cena = TxfTools::Value(Pole(fields, 1), 0);
    marzaMin = TxfTools::Value(Pole(fields, 2), 0) / 100;
    marzaMax = TxfTools::Value(Pole(fields, 3), 0) / 100;
    flaga1 = PierwszaLitera(Pole(fields, 4)) == QLatin1Char('T');
    marza = TxfTools::Value(Pole(fields, 5), 0) / 100;
    flaga2 = PierwszaLitera(Pole(fields, 6)) == QLatin1Char('T');
}
