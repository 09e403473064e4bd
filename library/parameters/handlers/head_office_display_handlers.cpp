// library/parameters/handlers/head_office_display_handlers.cpp
// The handlers that turn stored texts of the head-office parameters (and a few shared ones) into typed values:
// dates, the exchange interval, counts with unit words, record ids, the loyalty contractor, the Mirvado address
// and the drop lists only a head office may change.
#include "library/base/modules/list_module.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

void TDmORXWDWykazy::PowiazProceduryCentrali() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyDecode, this,
                 &M::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyDecode);
    PowiazMetode(r, Id::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyGetText, this,
                 &M::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyGetText);
    PowiazMetode(r, Id::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyPrepareCalendar, this,
                 &M::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyPrepareCalendar);
    PowiazMetode(r, Id::CfgCentralaParamsDokReplikZamNaCentrZamOdDatySetDateTime, this,
                 &M::CfgCentralaParamsDokReplikZamNaCentrZamOdDatySetDateTime);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaOdDatySetText, this, &M::CfgCentralaParamsReplikacjaOdDatySetText);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaOdDatyPrepareCalendar, this,
                 &M::CfgCentralaParamsReplikacjaOdDatyPrepareCalendar);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaOdDatyGetText, this, &M::CfgCentralaParamsReplikacjaOdDatyGetText);
    PowiazMetode(r, Id::CfgCentralaParamsJOrxReplKlientOdstepPolaczenDecode, this,
                 &M::CfgCentralaParamsJOrxReplKlientOdstepPolaczenDecode);
    PowiazMetode(r, Id::CfgCentralaParamsJOrxReplKlientOdstepPolaczenSetText, this,
                 &M::CfgCentralaParamsJOrxReplKlientOdstepPolaczenSetText);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaHistoriiKursowGetText, this,
                 &M::CfgCentralaParamsReplikacjaHistoriiKursowGetText);
    PowiazMetode(r, Id::CfgCentralaParamsIleSklepowWidoczneNaCentrDokBtnClick, this,
                 &M::CfgCentralaParamsIleSklepowWidoczneNaCentrDokBtnClick);
    PowiazMetode(r, Id::CfgCentralaParamsIleSklepowWidoczneNaCentrDokDecode, this,
                 &M::CfgCentralaParamsIleSklepowWidoczneNaCentrDokDecode);
    PowiazMetode(r, Id::CfgCentralaParamsIleSklepowWidoczneNaCentrDokGetText, this,
                 &M::CfgCentralaParamsIleSklepowWidoczneNaCentrDokGetText);
    PowiazMetode(r, Id::CfgCentralaParamsSalveroZamRapSprzedIloscDniDecode, this,
                 &M::CfgCentralaParamsSalveroZamRapSprzedIloscDniDecode);
    PowiazMetode(r, Id::CfgWykazyParamsWymuszanieZmianyHaslaUzytkownikowGetText, this,
                 &M::CfgWykazyParamsWymuszanieZmianyHaslaUzytkownikowGetText);
    PowiazMetode(r, Id::CfgWykazyParamsWymuszanieZmianyHaslaUzytkownikowDecode, this,
                 &M::CfgWykazyParamsWymuszanieZmianyHaslaUzytkownikowDecode);
    PowiazMetode(r, Id::CfgWykazyParamsPoIluMinutachInfoOBrakuPolaczeniazKKDecode, this,
                 &M::CfgWykazyParamsPoIluMinutachInfoOBrakuPolaczeniazKKDecode);
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacSklepomCzasAlarmuReplikacjiGetText, this,
                 &M::CfgCentralaParamsNarzucacSklepomCzasAlarmuReplikacjiGetText);
    PowiazMetode(r, Id::CfgCentralaParamsPrefixCKUDecode, this, &M::CfgCentralaParamsPrefixCKUDecode);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnyIdDecode, this, &M::CfgWykazyParamsDomyslnyIdDecode);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaStalychKlientowPodBtnClick, this,
                 &M::CfgCentralaParamsReplikacjaStalychKlientowPodBtnClick);
    PowiazMetode(r, Id::CfgCentralaParamsURLMirvadoSetText, this, &M::CfgCentralaParamsURLMirvadoSetText);
    PowiazMetode(r, Id::CfgCentralaParamsURLMirvadoGetText, this, &M::CfgCentralaParamsURLMirvadoGetText);
    PowiazMetode(r, Id::CfgCentralaParamsSetText, this, &M::CfgCentralaParamsSetText);
}


// --- date family A ---------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                         QString& text, int& integer,
                                                                         double& number, long double& extended,
                                                                         TDateTime& dateTime) {
    const TDateTime date = DataOdKtorej(sender);
    switch (kind) {
    case cvkInteger: integer = static_cast<int>(std::floor(date)); break;
    case cvkDouble: number = date; break;
    case cvkExtended: extended = date; break;
    case cvkDateTime: dateTime = date; break;
    case cvkString: text = TdtTools::ToString(date, TdtTools::kFormDate); break;
    }
}

void TDmORXWDWykazy::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyGetText(TMCfgParam& sender, QString& text,
                                                                          bool /*display*/) {
    text = DataZDniemTygodnia(sender.GetAsDateTime());
}

void TDmORXWDWykazy::CfgCentralaParamsDokReplikZamNaCentrZamOdDatyPrepareCalendar(TMCfgParam& sender,
                                                                                  TDateTime& date) {
    date = sender.GetAsDateTime();
}

void TDmORXWDWykazy::CfgCentralaParamsDokReplikZamNaCentrZamOdDatySetDateTime(TMCfgParam& sender, TDateTime date) {
    sender.SetValue(DzienDoZapisu(date));
}

// --- date family B ---------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaOdDatySetText(TMCfgParam& sender, const QString& text,
                                                              int /*index*/) {
    if (text.trimmed().isEmpty()) {
        sender.SetValue(QString());
        return;
    }
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    try {
        sender.SetAsDateTime(TdtTools::Date(TdtTools::FromString(digits.left(8), TdtTools::kFormCompact)));
    } catch (const EMException&) {
        // A text that is no date stores nothing and shows nothing.
    }
}

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaOdDatyPrepareCalendar(TMCfgParam& sender, TDateTime& date) {
    const TDateTime stored = sender.GetAsDateTime();
    if (std::floor(stored) != 0) date = stored;
}

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaOdDatyGetText(TMCfgParam& sender, QString& text,
                                                              bool /*display*/) {
    const TDateTime stored = sender.GetAsDateTime();
    text = std::floor(stored) == 0 ? QString() : DataZDniemTygodnia(stored);
}

// --- the exchange interval -------------------------------------------------------------------------------------------

QString TDmORXWDWykazy::NormalizujOdstepCzasu(const QString& text, int& sekundy, TDateTime& czas) {
    const QStringList fields = text.trimmed().split(QLatin1Char(':'));
    int hours = 0;
    int minutes = 15;
    int seconds = 0;
    if (fields.size() == 2 || fields.size() == 3) {
        const int first = fields.size() - 2;
        hours = first == 0 ? 0 : LiczbaZTekstu(fields[0], -1);
        minutes = LiczbaZTekstu(fields[first], -1);
        seconds = LiczbaZTekstu(fields[first + 1], -1);
    }
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
        hours = 0;
        minutes = 15;
        seconds = 0;
    }
    sekundy = hours * 3600 + minutes * 60 + seconds;
    czas = sekundy / 86400.0;
    return QTime(hours, minutes, seconds).toString(QStringLiteral("hh:mm:ss"));
}

void TDmORXWDWykazy::CfgCentralaParamsJOrxReplKlientOdstepPolaczenDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                         QString& text, int& integer,
                                                                         double& number, long double& extended,
                                                                         TDateTime& dateTime) {
    int seconds = 0;
    TDateTime time = 0;
    text = NormalizujOdstepCzasu(sender.GetValue(), seconds, time);
    switch (kind) {
    case cvkInteger: integer = seconds; break;
    case cvkDouble: number = time; break;
    case cvkExtended: extended = time; break;
    case cvkDateTime: dateTime = time; break;
    case cvkString: break;
    }
}

void TDmORXWDWykazy::CfgCentralaParamsJOrxReplKlientOdstepPolaczenSetText(TMCfgParam& sender, const QString& text,
                                                                          int /*index*/) {
    int seconds = 0;
    TDateTime time = 0;
    sender.SetValue(NormalizujOdstepCzasu(text, seconds, time));
}

// --- counts ----------------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaHistoriiKursowGetText(TMCfgParam& sender, QString& text,
                                                                      bool display) {
    CfgParamsIleDniGetText(sender, text, display);
    if (display && sender.GetAsInteger() <= 0) {
        text = TekstObslugiParametrow("Text_00015", "nie replikować historii kursu");
    }
}

void TDmORXWDWykazy::CfgCentralaParamsIleSklepowWidoczneNaCentrDokBtnClick(TMCfgParam& sender,
                                                                           unsigned char button) {
    const int shops = LiczbaZTekstu(sender.GetValue(), 0);
    sender.SetAsInteger(button == 0 ? shops + 1 : shops - 1);
    Normalizuj(sender);
}

void TDmORXWDWykazy::CfgCentralaParamsIleSklepowWidoczneNaCentrDokDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                         QString& text, int& integer,
                                                                         double& number, long double& extended,
                                                                         TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    integer = std::max(integer, 0);
}

void TDmORXWDWykazy::CfgCentralaParamsIleSklepowWidoczneNaCentrDokGetText(TMCfgParam& sender, QString& text,
                                                                          bool /*display*/) {
    const int shops = sender.GetAsInteger();
    text = shops == 0 ? TekstObslugiParametrow("TDmORXWDCfgCentrText", "0 - widoczne wszystkie sklepy")
                      : QString::number(shops);
}

void TDmORXWDWykazy::CfgCentralaParamsSalveroZamRapSprzedIloscDniDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                        QString& text, int& integer,
                                                                        double& number, long double& extended,
                                                                        TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    integer = std::max(integer, 0);
}

void TDmORXWDWykazy::CfgWykazyParamsWymuszanieZmianyHaslaUzytkownikowDecode(TMCfgParam& sender,
                                                                            TMCfgValueKind kind, QString& text,
                                                                            int& integer, double& number,
                                                                            long double& extended,
                                                                            TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger) integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 9999);
}

void TDmORXWDWykazy::CfgWykazyParamsWymuszanieZmianyHaslaUzytkownikowGetText(TMCfgParam& sender, QString& text,
                                                                             bool display) {
    const int days = sender.GetAsInteger();
    text = QString::number(days);
    if (!display) return;
    if (days == 0) text = TekstObslugiParametrow("TDmORXWDCfgWykazText", "0 dni [mechanizm wyłączony]");
    else if (days == 1) text += TekstObslugiParametrow("TDmORXWDCfgWykazText_00001", " dzień");
    else text += TekstObslugiParametrow("TDmORXWDCfgWykazText_00002", " dni");
}

void TDmORXWDWykazy::CfgWykazyParamsPoIluMinutachInfoOBrakuPolaczeniazKKDecode(TMCfgParam& sender,
                                                                               TMCfgValueKind kind, QString& text,
                                                                               int& integer, double& number,
                                                                               long double& extended,
                                                                               TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger) integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 999999);
}

void TDmORXWDWykazy::CfgCentralaParamsNarzucacSklepomCzasAlarmuReplikacjiGetText(TMCfgParam& sender,
                                                                                 QString& text, bool display) {
    const int minutes = sender.GetAsInteger();
    text = QString::number(minutes);
    if (!display) return;
    text += minutes != 0
                ? TekstObslugiParametrow("TDmORXWDCfgCentrText_00002", " min")
                : TekstObslugiParametrow("TDmORXWDCfgCentrText_00001", " [ilość minut ustawiana na sklepie]");
}

// --- texts and record ids --------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgCentralaParamsPrefixCKUDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                      int& integer, double& number, long double& extended,
                                                      TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkString) text = text.trimmed();
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnyIdDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                     int& integer, double& number, long double& extended,
                                                     TDateTime& dateTime) {
    if (kind == cvkInteger) integer = LiczbaZTekstu(sender.GetValue(), -1);
    else sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaStalychKlientowPodBtnClick(TMCfgParam& sender,
                                                                           unsigned char /*button*/) {
    const std::optional<int> chosen =
        WyborZBrakiem(sender, TORXListaWyboru::KontrahenciStali, 4,
                      TekstObslugiParametrow("rifFLiStKliWybierzJzaden", "Brak powiązania"));
    if (!chosen) return;
    // No link is kept as the empty text, which reads as -1.
    if (*chosen < 0) sender.SetAsString(QString());
    else sender.SetAsInteger(*chosen);
}

void TDmORXWDWykazy::CfgCentralaParamsURLMirvadoSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    if (!CzyCentralaZMirvado()) {
        sender.SetAsString(sender.GetValue().trimmed());
        return;
    }
    sender.SetAsString(text.trimmed().left(255).trimmed());
}

void TDmORXWDWykazy::CfgCentralaParamsURLMirvadoGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    text = CzyCentralaZMirvado() ? sender.GetValue() : QString();
}

void TDmORXWDWykazy::CfgCentralaParamsSetText(TMCfgParam& sender, const QString& text, int index) {
    int shops = 0;
    if (CzyCentralaSieci(shops, false)) CfgParamsReadOnlyDropSetText(sender, text, index);
}
