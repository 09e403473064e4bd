// library/parameters/handlers/period_closing_handlers.cpp
// The handlers of the closed period and of the day closing: end dates of the closed period, times of day and
// delays of the day-closing service, and the period closed without effect on reports, which may not reopen
// days already settled, and the day from which the cash report reads shift openings and closings.
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/foundation/query.h"
#include "platform/database/connection.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOstatniaMinuta = 1439;

// Minutes after midnight held within 1..1439 (a negative value means one minute past midnight, not 0).
int MinutyDoby(int minutes) { return minutes < 0 ? 1 : std::min(minutes, kOstatniaMinuta); }

// "H:MM" or "HH;M": one or two digits each side of the first ":" or ";"; -1 for anything else.
int MinutyZTekstu(const QString& typed) {
    const QString text = typed.trimmed();
    int split = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(':') || text[i] == QLatin1Char(';')) {
            split = i;
            break;
        }
    }
    if (split < 0) return -1;
    const auto part = [](const QString& digits) {
        if (digits.isEmpty() || digits.size() > 2) return -1;
        for (QChar c : digits) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        }
        return digits.toInt();
    };
    const int hour = part(text.left(split).trimmed());
    const int minute = part(text.mid(split + 1).trimmed());
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return -1;
    return hour * 60 + minute;
}

TDateTime Dzien(int year, int month, int day) { return DateTimeFromQDate(QDate(year, month, day)); }

}  // namespace

void TDmORXWDWykazy::PowiazProceduryZamknieciaOkresu() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgKsiegowoscParamsKoniecOkresuZamknietegoGetText, this,
                 &M::CfgKsiegowoscParamsKoniecOkresuZamknietegoGetText);
    PowiazMetode(r, Id::CfgKsiegowoscParamsKoniecOkresuZamknietegoSetText, this,
                 &M::CfgKsiegowoscParamsKoniecOkresuZamknietegoSetText);
    PowiazMetode(r, Id::CfgInneParamsGodzinaZamknieciaDniaDecode, this, &M::CfgInneParamsGodzinaZamknieciaDniaDecode);
    PowiazMetode(r, Id::CfgInneParamsGodzinaZamknieciaDniaEncode, this, &M::CfgInneParamsGodzinaZamknieciaDniaEncode);
    PowiazMetode(r, Id::CfgInneParamsUslugaZamkDniaOpoznienieRozliczaniaDecode, this,
                 &M::CfgInneParamsUslugaZamkDniaOpoznienieRozliczaniaDecode);
    PowiazMetode(r, Id::CfgPartieParamsUslugaZamkDniaOpoznienieRozliczaniaGetText, this,
                 &M::CfgPartieParamsUslugaZamkDniaOpoznienieRozliczaniaGetText);
    PowiazMetode(r, Id::CfgInneParamsOkresZamknietyNieDoRuszeniaDecode, this,
                 &M::CfgInneParamsOkresZamknietyNieDoRuszeniaDecode);
    PowiazMetode(r, Id::CfgInneParamsOkresZamknietyNieDoRuszeniaGetText, this,
                 &M::CfgInneParamsOkresZamknietyNieDoRuszeniaGetText);
    PowiazMetode(r, Id::CfgInneParamsOkresZamknietyNieDoRuszeniaPrepareCalendar, this,
                 &M::CfgInneParamsOkresZamknietyNieDoRuszeniaPrepareCalendar);
    PowiazMetode(r, Id::CfgInneParamsOkresZamknietyNieDoRuszeniaSetDateTime, this,
                 &M::CfgInneParamsOkresZamknietyNieDoRuszeniaSetDateTime);
    PowiazMetode(r, Id::CfgPartieParamsOkresZamknietyNieDoRuszeniaSetText, this,
                 &M::CfgPartieParamsOkresZamknietyNieDoRuszeniaSetText);
    PowiazMetode(r, Id::CfgInneParamsDataKPKWSklepRapKasowyDecode, this,
                 &M::CfgInneParamsDataKPKWSklepRapKasowyDecode);
    PowiazMetode(r, Id::CfgInneParamsDataKPKWSklepRapKasowyGetText, this,
                 &M::CfgInneParamsDataKPKWSklepRapKasowyGetText);
    PowiazMetode(r, Id::CfgInneParamsDataKPKWSklepRapKasowyPrepareCalendar, this,
                 &M::CfgInneParamsDataKPKWSklepRapKasowyPrepareCalendar);
    PowiazMetode(r, Id::CfgInneParamsDataKPKWSklepRapKasowySetDateTime, this,
                 &M::CfgInneParamsDataKPKWSklepRapKasowySetDateTime);
}

// --- the end of the closed period ------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgKsiegowoscParamsKoniecOkresuZamknietegoGetText(TMCfgParam& sender, QString& text,
                                                                       bool /*display*/) {
    text = TdtTools::ToString(sender.GetAsDateTime(), TdtTools::kFormDate);
}

void TDmORXWDWykazy::CfgKsiegowoscParamsKoniecOkresuZamknietegoSetText(TMCfgParam& sender, const QString& text,
                                                                       int /*index*/) {
    sender.SetAsDateTime(TdtTools::Date(TdtTools::FromString(text, TdtTools::kFormDate)));
}

// --- times of day and delays ---------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgInneParamsGodzinaZamknieciaDniaDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                              QString& text, int& integer, double& number,
                                                              long double& extended, TDateTime& dateTime) {
    QString ignored;
    sender.DefaultDecode(cvkInteger, ignored, integer, number, extended, dateTime);
    const int minutes = MinutyDoby(integer);
    switch (kind) {
    case cvkString: text = QTime(minutes / 60, minutes % 60).toString(QStringLiteral("hh:mm")); break;
    case cvkInteger: integer = minutes; break;
    case cvkDouble: number = minutes; break;
    case cvkExtended: extended = minutes; break;
    case cvkDateTime: dateTime = minutes / 1440.0; break;
    }
    if (kind != cvkInteger) integer = minutes;
}

void TDmORXWDWykazy::CfgInneParamsGodzinaZamknieciaDniaEncode(TMCfgParam& sender, TMCfgValueKind kind,
                                                              const QString& text, int integer, double number,
                                                              long double extended, TDateTime dateTime) {
    int minutes = -1;
    switch (kind) {
    case cvkString:
        minutes = MinutyZTekstu(text);
        if (minutes < 0) return;  // an unreadable time changes nothing
        break;
    case cvkInteger: minutes = integer; break;
    case cvkDouble: minutes = static_cast<int>(std::trunc(number)); break;
    case cvkExtended: minutes = static_cast<int>(std::trunc(extended)); break;
    case cvkDateTime: {
        const QTime time = QDateTimeFromDateTime(dateTime).time();
        minutes = time.hour() * 60 + time.minute();
        break;
    }
    }
    sender.DefaultEncode(cvkInteger, QString(), MinutyDoby(minutes), 0, 0, 0);
}

void TDmORXWDWykazy::CfgInneParamsUslugaZamkDniaOpoznienieRozliczaniaDecode(TMCfgParam& sender,
                                                                            TMCfgValueKind kind, QString& text,
                                                                            int& integer, double& number,
                                                                            long double& extended,
                                                                            TDateTime& dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 999);
}

void TDmORXWDWykazy::CfgPartieParamsUslugaZamkDniaOpoznienieRozliczaniaGetText(TMCfgParam& sender, QString& text,
                                                                               bool display) {
    CfgParamsIleDniGetText(sender, text, display);
}

// --- the period closed without effect on reports ---------------------------------------------------------------------------

TDateTime TDmORXWDWykazy::PobierzDateOstatniegoBO() {
    if (!DataOstatniegoBilansuOtwarciaWczytana) {
        const TORXNajpozniejszyBilansOtwarcia find = PobierzNajpozniejszyBilansOtwarcia();
        if (!find) throw EMException(QStringLiteral("Bilans otwarcia magazynów nie jest dostępny w tym programie "
                                                    "(podsystem magazynów)"));
        TDateTime day = 0;
        DataOstatniegoBilansuOtwarcia = find(*this, day) ? day : 0;
        DataOstatniegoBilansuOtwarciaWczytana = true;
    }
    return DataOstatniegoBilansuOtwarcia;
}

TDateTime TDmORXWDWykazy::DolnaGranicaOkresuZamknietego() {
    const TDateTime first = Dzien(2000, 1, 1);
    const TDateTime balance = PobierzDateOstatniegoBO();
    return TdtTools::DateCompare(balance, first) <= 0 ? first : TdtTools::Date(balance) - 1;
}

void TDmORXWDWykazy::CfgInneParamsOkresZamknietyNieDoRuszeniaDecode(TMCfgParam& sender, TMCfgValueKind /*kind*/,
                                                                    QString& text, int& integer, double& number,
                                                                    long double& extended, TDateTime& dateTime) {
    const TDateTime first = Dzien(2000, 1, 1);
    TDateTime day = first;
    const QString stored = sender.GetValue().trimmed();
    if (!stored.isEmpty()) {
        try {
            day = TdtTools::Date(TdtTools::FromString(stored, TdtTools::kFormCompact));
        } catch (const EMException&) {
            day = first;
        }
        if (day < first) day = first;
    }
    dateTime = day;
    text = TdtTools::ToString(day, TdtTools::kFormDate);
    integer = static_cast<int>(day);
    number = day;
    extended = day;
}

void TDmORXWDWykazy::CfgInneParamsOkresZamknietyNieDoRuszeniaGetText(TMCfgParam& sender, QString& text,
                                                                     bool /*display*/) {
    const TDateTime day = sender.GetAsDateTime();
    text = TdtTools::DateCompare(day, DolnaGranicaOkresuZamknietego()) > 0 ? TdtTools::ToString(day, TdtTools::kFormDate)
                                                                          : QString();
}

void TDmORXWDWykazy::CfgInneParamsOkresZamknietyNieDoRuszeniaPrepareCalendar(TMCfgParam& sender, TDateTime& date) {
    date = std::max(sender.GetAsDateTime(), DolnaGranicaOkresuZamknietego());
}

void TDmORXWDWykazy::CfgPartieParamsOkresZamknietyNieDoRuszeniaSetText(TMCfgParam& sender, const QString& text,
                                                                       int /*index*/) {
    QString shown;
    CfgInneParamsOkresZamknietyNieDoRuszeniaGetText(sender, shown, false);
    if (QString::compare(shown.trimmed(), text.trimmed(), Qt::CaseInsensitive) == 0) return;
    const TDateTime wanted = text.trimmed().isEmpty()
                                 ? DolnaGranicaOkresuZamknietego()
                                 : TdtTools::Date(TdtTools::FromString(text.trimmed(), TdtTools::kFormDate));
    CfgInneParamsOkresZamknietyNieDoRuszeniaSetDateTime(sender, wanted);
}

void TDmORXWDWykazy::CfgInneParamsOkresZamknietyNieDoRuszeniaSetDateTime(TMCfgParam& sender, TDateTime date) {
    TDateTime settled = 0;
    if (CzyRozliczaniePartii()) {
        const TORXOstatniRozliczonyDzien find = PobierzOstatniRozliczonyDzien();
        if (!find) throw EMException(QStringLiteral("Rozliczone dni nie są dostępne w tym programie "
                                                    "(podsystem dokumentów)"));
        settled = TdtTools::Date(find(*this));
    }
    const TDateTime low = DolnaGranicaOkresuZamknietego();
    const TDateTime today = TdtTools::Date(ZegarLokalny ? ZegarLokalny() : Now());
    const TDateTime high = TdtTools::DateCompare(today, low + 1) < 0 ? low + 1 : today;
    const TDateTime current = std::max(sender.GetAsDateTime(), low);
    TDateTime wanted = TdtTools::Date(date);
    if (wanted == current) return;
    const QString quoted = QLatin1Char('"') + sender.GetTitle() + QLatin1Char('"');
    if (settled > 0 && TdtTools::DateCompare(settled, low) >= 0 && TdtTools::DateCompare(current, settled + 1) < 0) {
        TxTools::MsgBox(TekstObslugiParametrow(60, "Parametr ") + quoted +
                            TekstObslugiParametrow(61, " jest w okresie zamkniętym lub nie został ustawiony przed "
                                                       "rozliczeniem pierwszego dnia. Teraz nie można go zmienić."),
                        TekstObslugiParametrow(62, "Modyfikacja parametru zabroniona"), MB_ICONEXCLAMATION);
        return;
    }
    if (TdtTools::DateCompare(wanted, high) > 0) wanted = high;
    if (TdtTools::DateCompare(wanted, low) < 0) wanted = low;
    if (settled > 0 && TdtTools::DateCompare(wanted, settled + 1) < 0) {
        TxTools::MsgBox(TekstObslugiParametrow(60, "Parametr ") + quoted +
                            TekstObslugiParametrow(63, " po modyfikacji musi być w okresie otwartym."),
                        TekstObslugiParametrow(64, "Korekta parametru"), MB_ICONEXCLAMATION);
        wanted = settled + 1;
    }
    sender.SetValue(TdtTools::DateCompare(wanted, low) > 0 ? DzienDoZapisu(wanted) : QString());
}

// --- the cash report's shift payments ---------------------------------------------------------------------------------

namespace {

TDateTime NieUstawionyDzienRapKas() { return DateTimeFromQDate(QDate(2050, 1, 1)); }

}  // namespace

void TDmORXWDWykazy::CfgInneParamsDataKPKWSklepRapKasowyDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                               QString& text, int& integer, double& number,
                                                               long double& extended, TDateTime& dateTime) {
    // The same day reading, unset day included, as the default card expiry.
    CfgInneParamsDomyslnaDataWaznosciKartyKontrDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgInneParamsDataKPKWSklepRapKasowyGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    const TDateTime day = sender.GetAsDateTime();
    text = TdtTools::DateCompare(day, NieUstawionyDzienRapKas()) == 0
               ? TekstObslugiParametrow(96, "NIE USTAWIONO - wartości nie będą wyliczane.")
               : DataZDniemTygodnia(day);
}

void TDmORXWDWykazy::CfgInneParamsDataKPKWSklepRapKasowyPrepareCalendar(TMCfgParam& sender, TDateTime& date) {
    const TDateTime day = sender.GetAsDateTime();
    date = TdtTools::DateCompare(day, NieUstawionyDzienRapKas()) == 0 ? TdtTools::Date(Teraz()) : day;
}

void TDmORXWDWykazy::CfgInneParamsDataKPKWSklepRapKasowySetDateTime(TMCfgParam& sender, TDateTime date) {
    const TDateTime wanted = TdtTools::Date(date);
    if (TdtTools::DateCompare(wanted, TdtTools::Date(Teraz())) < 0) {
        const TDateTime initial = PobierzDateWartosciPoczatkowychRapKas();
        if (!IsEmptyDate(initial)) {
            const QString caption = TekstObslugiParametrow(62, "Modyfikacja parametru zabroniona");
            const TDateTime current = PobierzParametr(621, true)->GetAsDateTime();
            if (TdtTools::DateCompare(current, initial) <= 0) {
                TxTools::MsgBox(
                    TekstObslugiParametrow(97, "Ponieważ po dacie tego parametru są już utworzone w bazie") + kLF +
                        TekstObslugiParametrow(98, "wartości początkowe raportu kasowego - nie można zmienić") + kLF +
                        TekstObslugiParametrow(99, "ustawienia tego parametru."),
                    caption, MB_ICONEXCLAMATION);
                return;
            }
            if (TdtTools::DateCompare(wanted, initial) < 0) {
                TxTools::MsgBox(
                    TekstObslugiParametrow(100, "Ponieważ na dzień: ") +
                        TdtTools::ToString(initial, TdtTools::kFormDate) +
                        TekstObslugiParametrow(101, " są utworzone w bazie") + kLF +
                        TekstObslugiParametrow(102, "wartości początkowe raportu kasowego nie można ustawić") + kLF +
                        TekstObslugiParametrow(103, "tego parametru na datę wcześniejszą niż: ") +
                        TdtTools::ToString(initial + 1, TdtTools::kFormDate),
                    caption, MB_ICONEXCLAMATION);
                return;
            }
        }
    }
    sender.SetValue(DzienDoZapisu(wanted));
}

TDateTime TDmORXWDWykazy::PobierzDateWartosciPoczatkowychRapKas() {
    int shops = 0;
    const QString table = CzyCentralaSieci(shops, false) ? QStringLiteral("SklepRapWartPocz")
                                                         : QStringLiteral("RapWartPocz");
    TKMQuery query;
    BazaDanych->PowiazQuery(query);
    query.SetForwardOnly(true);
    query.GetSQL() = QStringLiteral("select max(RWP.Data) as Data from %1 RWP\r\n"
                                    "where RWP.Aktywny = 1\r\n"
                                    "and RWP.TypRap = 1\r\n")
                         .arg(table);
    query.Open();
    TDateTime day = 0;
    if (!query.Eof() && !query.FieldByName(QStringLiteral("Data"))->GetIsNull()) {
        day = TdtTools::Date(query.FieldByName(QStringLiteral("Data"))->GetAsDateTime());
    }
    query.Close();
    return day;
}
