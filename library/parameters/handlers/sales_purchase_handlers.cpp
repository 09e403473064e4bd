// library/parameters/handlers/sales_purchase_handlers.cpp
// The handlers of the sales and purchase parameters: the farmers' refund rate, the payer terms and transfer
// lock pairs, returns to receipts, the consolidation of retail sales, cashier role names, small counters, the
// margin warning and the EDI price update.
#include "library/base/modules/list_module.h"
#include "library/common/helpers/vat_rate_helpers.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/foundation/message_box.h"
#include "platform/foundation/number_tools.h"

#include <algorithm>

namespace {

constexpr int kZakupyWarunkiZPlatnika = 176;
constexpr int kZakupyPrzelewOd15k = 177;
constexpr int kSprzedazWarunkiZPlatnika = 286;
constexpr int kSprzedazPrzelewOd15k = 290;
constexpr int kOrxEDIImportNowychCenSp = 616;

constexpr long double kMaksOstrzezenieMarzy = 99999;

QString WCudzyslowie(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

void TDmORXWDWykazy::PowiazProceduryHandlowe() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgZakupyParamsZakupyPodatekVatRRGetText, this, &M::CfgZakupyParamsZakupyPodatekVatRRGetText);
    PowiazMetode(r, Id::CfgZakupyParamsZakupyPodatekVatRRSetText, this, &M::CfgZakupyParamsZakupyPodatekVatRRSetText);
    PowiazMetode(r, Id::CfgZakupyParamsZakupyPodatekVatRRDecode, this, &M::CfgZakupyParamsZakupyPodatekVatRRDecode);
    PowiazMetode(r, Id::CfgZakupyParamsZakupyPodatekVatRRBtnClick, this,
                 &M::CfgZakupyParamsZakupyPodatekVatRRBtnClick);
    PowiazMetode(r, Id::CfgZakupyParamsZakupyWarunkiPlatnosciZPlatnikaSetText, this,
                 &M::CfgZakupyParamsZakupyWarunkiPlatnosciZPlatnikaSetText);
    PowiazMetode(r, Id::CfgZakupyParamsZakupyFPlatPrzelewOd15kSetText, this,
                 &M::CfgZakupyParamsZakupyFPlatPrzelewOd15kSetText);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazWarunkiPlatnosciZPlatnikaSetText, this,
                 &M::CfgSprzedazParamsSprzedazWarunkiPlatnosciZPlatnikaSetText);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazFPlatPrzelewOd15kSetText, this,
                 &M::CfgSprzedazParamsSprzedazFPlatPrzelewOd15kSetText);
    PowiazMetode(r, Id::CfgSprzedazParamsZwParTylkoInfoDecode, this, &M::CfgSprzedazParamsZwParTylkoInfoDecode);
    PowiazMetode(r, Id::CfgSprzedazParamsZwParTylkoInfoSetText, this, &M::CfgSprzedazParamsZwParTylkoInfoSetText);
    PowiazMetode(r, Id::CfgSprzedazParamsZbijanieSpDetOdDatyDecode, this,
                 &M::CfgSprzedazParamsZbijanieSpDetOdDatyDecode);
    PowiazMetode(r, Id::CfgSprzedazParamsZbijanieSpDetOdDatyGetText, this,
                 &M::CfgSprzedazParamsZbijanieSpDetOdDatyGetText);
    PowiazMetode(r, Id::CfgSprzedazParamsZbijanieSpDetOdDatyPrepareCalendar, this,
                 &M::CfgSprzedazParamsZbijanieSpDetOdDatyPrepareCalendar);
    PowiazMetode(r, Id::CfgSprzedazParamsZbijanieSpDetOdDatySetDateTime, this,
                 &M::CfgSprzedazParamsZbijanieSpDetOdDatySetDateTime);
    PowiazMetode(r, Id::CfgSprzedazParamsZbijanieSpDetDoMagazynuBtnClick, this,
                 &M::CfgSprzedazParamsZbijanieSpDetDoMagazynuBtnClick);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazRolaKasjeraDecode, this,
                 &M::CfgSprzedazParamsSprzedazRolaKasjeraDecode);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazRolaKasjera1SetText, this,
                 &M::CfgSprzedazParamsSprzedazRolaKasjera1SetText);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazRozliczacMinutDecode, this,
                 &M::CfgSprzedazParamsSprzedazRozliczacMinutDecode);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazCzasNaReklamacjeDecode, this,
                 &M::CfgSprzedazParamsSprzedazCzasNaReklamacjeDecode);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazIleDniTermPlatnNaWydrFaktDecode, this,
                 &M::CfgSprzedazParamsSprzedazIleDniTermPlatnNaWydrFaktDecode);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazIleDniTermPlatnNaWydrFaktGetText, this,
                 &M::CfgSprzedazParamsSprzedazIleDniTermPlatnNaWydrFaktGetText);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyGetText, this,
                 &M::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyGetText);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzySetText, this,
                 &M::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzySetText);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyDecode, this,
                 &M::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyDecode);
    PowiazMetode(r, Id::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyBtnClick, this,
                 &M::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyBtnClick);
    PowiazMetode(r, Id::CfgSprzedazParamsOrxEDIAktualizacjaCenSpCentNaModPZMPSetText, this,
                 &M::CfgSprzedazParamsOrxEDIAktualizacjaCenSpCentNaModPZMPSetText);
}

// --- the farmers' refund rate --------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgZakupyParamsZakupyPodatekVatRRDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                             int& integer, double& number, long double& extended,
                                                             TDateTime& dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    const int rate = std::clamp(LiczbaZTekstu(sender.GetValue(), 500), 0, 9900);
    integer = (rate + 5) / 10 * 10;
}

void TDmORXWDWykazy::CfgZakupyParamsZakupyPodatekVatRRGetText(TMCfgParam& sender, QString& text, bool display) {
    text = StawkaVatNaTekst(sender.GetAsInteger(), display);
}

void TDmORXWDWykazy::CfgZakupyParamsZakupyPodatekVatRRSetText(TMCfgParam& sender, const QString& text,
                                                              int /*index*/) {
    sender.SetAsInteger(TekstNaStawkeVat(text, true));
    Normalizuj(sender);
}

void TDmORXWDWykazy::CfgZakupyParamsZakupyPodatekVatRRBtnClick(TMCfgParam& sender, unsigned char button) {
    sender.SetAsInteger(sender.GetAsInteger() + (button == 0 ? 100 : -100));
    Normalizuj(sender);
}

// --- payer terms and the transfer lock -----------------------------------------------------------------------------------

void TDmORXWDWykazy::WarunkiZPlatnika(TMCfgParam& sender, int index, int lock) {
    if (index == 0 && WartoscParametru(lock) == 1) {
        Uwaga(TekstObslugiParametrow(22, "Zmiana wartości parametru nie jest możliwa, gdy włączony parametr") +
              QStringLiteral("\r\n ") + WCudzyslowie(PobierzParametr(kSprzedazPrzelewOd15k, true)->GetTitle()) +
              QLatin1Char('.'));
        index = 1;
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}

void TDmORXWDWykazy::BlokadaPrzelewu(TMCfgParam& sender, int index, int terms) {
    if (index == 1 && WartoscParametru(terms) == 0) {
        Uwaga(TekstObslugiParametrow(23, "Zmiana wartości parametru nie jest możliwa, gdy wyłączony parametr ") +
              WCudzyslowie(PobierzParametr(terms, true)->GetTitle()) + QLatin1Char('.'));
        index = 0;
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgZakupyParamsZakupyWarunkiPlatnosciZPlatnikaSetText(TMCfgParam& sender,
                                                                           const QString& /*text*/, int index) {
    WarunkiZPlatnika(sender, index, kZakupyPrzelewOd15k);
}

void TDmORXWDWykazy::CfgZakupyParamsZakupyFPlatPrzelewOd15kSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                   int index) {
    BlokadaPrzelewu(sender, index, kZakupyWarunkiZPlatnika);
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazWarunkiPlatnosciZPlatnikaSetText(TMCfgParam& sender,
                                                                               const QString& /*text*/, int index) {
    WarunkiZPlatnika(sender, index, kSprzedazPrzelewOd15k);
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazFPlatPrzelewOd15kSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                       int index) {
    BlokadaPrzelewu(sender, index, kSprzedazWarunkiZPlatnika);
}

// --- returns to receipts -------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgSprzedazParamsZwParTylkoInfoDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                           int& integer, double& number, long double& extended,
                                                           TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger && integer == 2) integer = 0;
}

void TDmORXWDWykazy::CfgSprzedazParamsZwParTylkoInfoSetText(TMCfgParam& sender, const QString& /*text*/,
                                                            int index) {
    if (index == 2) {
        const QString entry = sender.GetDropList().size() > 2 ? sender.GetDropList().at(2) : QString();
        Uwaga(TekstObslugiParametrow(24, "Nie można ustawić opcji ") + WCudzyslowie(entry) + QLatin1Char('\n') +
              TekstObslugiParametrow(25, "Taki podtyp można wygenerować tylko z dokumentu reklamacji."));
        index = 0;
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}

// --- consolidation of retail sales ---------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgSprzedazParamsZbijanieSpDetOdDatyDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                QString& text, int& integer, double& number,
                                                                long double& extended, TDateTime& dateTime) {
    CfgCentralaParamsDokReplikZamNaCentrZamOdDatyDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgSprzedazParamsZbijanieSpDetOdDatyGetText(TMCfgParam& sender, QString& text, bool display) {
    CfgCentralaParamsDokReplikZamNaCentrZamOdDatyGetText(sender, text, display);
}

void TDmORXWDWykazy::CfgSprzedazParamsZbijanieSpDetOdDatyPrepareCalendar(TMCfgParam& sender, TDateTime& date) {
    CfgCentralaParamsDokReplikZamNaCentrZamOdDatyPrepareCalendar(sender, date);
}

void TDmORXWDWykazy::CfgSprzedazParamsZbijanieSpDetOdDatySetDateTime(TMCfgParam& sender, TDateTime date) {
    CfgCentralaParamsDokReplikZamNaCentrZamOdDatySetDateTime(sender, date);
}

void TDmORXWDWykazy::CfgSprzedazParamsZbijanieSpDetDoMagazynuBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    const int current = sender.GetAsInteger();
    TDmORXListaElementow& warehouses = ListaDoWyboru(TORXListaWyboru::Magazyny);
    // The button alternates: a warehouse that is set is cleared, none set opens the list.
    if (current >= 0 && warehouses.Znajdz(current, -1)) {
        sender.SetAsInteger(-1);
        return;
    }
    int chosen = -1;
    if (warehouses.Wybierz(nullptr, &chosen)) sender.SetAsInteger(chosen);
}

// --- cashier role names --------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazRolaKasjeraDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                QString& text, int& integer, double& number,
                                                                long double& extended, TDateTime& dateTime) {
    DekodujNazweRoli(sender, kind, text, integer, number, extended, dateTime, "SprzedazRolaKasjera");
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazRolaKasjera1SetText(TMCfgParam& /*sender*/, const QString& /*text*/,
                                                                  int /*index*/) {
    RoleEdytowaneGdzieIndziej(26, "Konfiguracja->Użytkownicy->Role kasjerów");
}

// --- small counters ------------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazRozliczacMinutDecode(TMCfgParam& sender, TMCfgValueKind /*kind*/,
                                                                   QString& text, int& integer, double& number,
                                                                   long double& extended, TDateTime& dateTime) {
    WypelnijLiczba(std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 999), text, integer, number, extended,
                   dateTime);
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazCzasNaReklamacjeDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                     QString& text, int& integer, double& number,
                                                                     long double& extended, TDateTime& dateTime) {
    CfgSprzedazParamsSprzedazRozliczacMinutDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazIleDniTermPlatnNaWydrFaktDecode(TMCfgParam& sender,
                                                                              TMCfgValueKind kind, QString& text,
                                                                              int& integer, double& number,
                                                                              long double& extended,
                                                                              TDateTime& dateTime) {
    CfgSprzedazParamsSprzedazRozliczacMinutDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazIleDniTermPlatnNaWydrFaktGetText(TMCfgParam& sender, QString& text,
                                                                               bool display) {
    const int days = sender.GetAsInteger();
    text = days == 0 && display ? TekstObslugiParametrow(27, "0 - szukanie faktur podczas wydruku wyłączone")
                                : QString::number(days);
}

// --- the margin warning --------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzySetText(TMCfgParam& sender, const QString& text,
                                                                           int /*index*/) {
    QString typed = text.trimmed();
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    long double percent = sender.GetAsExtended();
    try {
        percent = TxfTools::Round(TxfTools::FromString(typed, 10), 2);
    } catch (const std::exception&) {
        // A text that is no number keeps the current value.
    }
    sender.SetAsExtended(std::clamp(percent, 0.0L, kMaksOstrzezenieMarzy));
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                          QString& text, int& integer,
                                                                          double& number, long double& extended,
                                                                          TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkExtended) extended = std::clamp(extended, 0.0L, kMaksOstrzezenieMarzy);
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyGetText(TMCfgParam& sender, QString& text,
                                                                           bool /*display*/) {
    const long double percent = sender.GetAsExtended();
    text = percent <= 0.0001L ? TekstObslugiParametrow(28, "0 - ostrzeganie wyłączone")
                              : TxfTools::ToString(percent, 2, 2) + QLatin1Char('%');
}

void TDmORXWDWykazy::CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyBtnClick(TMCfgParam& sender,
                                                                            unsigned char button) {
    const long double percent = TxfTools::Round(sender.GetAsExtended(), 2);
    sender.SetAsExtended(TxfTools::Round(percent + (button == 0 ? 0.01L : -0.01L), 2));
}

// --- EDI price update ----------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgSprzedazParamsOrxEDIAktualizacjaCenSpCentNaModPZMPSetText(TMCfgParam& sender,
                                                                                  const QString& text, int index) {
    if (index != 0 && WartoscParametru(kOrxEDIImportNowychCenSp) == 0) {
        TxTools::MsgBox(TekstObslugiParametrow(29, "Aby można było włączyć parametr") + QStringLiteral("\r\n") +
                            WCudzyslowie(sender.GetTitle()) + QStringLiteral("\r\n") +
                            TekstObslugiParametrow(30, "musi być włączony parametr ") +
                            WCudzyslowie(PobierzParametr(kOrxEDIImportNowychCenSp, true)->GetTitle()) +
                            QLatin1Char('.'),
                        TekstObslugiParametrow(31, "Błędne ustawienie parametru"), MB_ICONEXCLAMATION);
        index = 0;
    }
    CfgParamsReadOnlyDropSetText(sender, text, index);
}
