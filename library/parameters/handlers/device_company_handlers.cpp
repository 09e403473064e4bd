// library/parameters/handlers/device_company_handlers.cpp
// The handlers of the fiscal printer and device parameters and of the company parameters: network ids on
// cards, the printer's extra payment form, the cash server, kept orders, the shop number, head-office
// impositions, contractor links, the region, the country, the date of birth and the old bank fields.
#include "library/base/modules/list_module.h"
#include "library/common/helpers/head_office_instructions.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kKodKraju = 400;

QString DwieCyfry(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The largest count an up-down item may hold: all nines in its edit limit (1 to 9 digits, else 9).
int MaksymalnaWartosc(const TMCfgParam& item) {
    int digits = item.GetEditLimit();
    if (digits < 1 || digits > 9) digits = 9;
    int most = 1;
    for (int i = 0; i < digits; ++i) most *= 10;
    return most - 1;
}

}  // namespace

void TDmORXWDWykazy::PowiazProceduryUrzadzenIFirmy() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgVeduVaziParamsVeduVaziSiecNaKarcieDecode, this,
                 &M::CfgVeduVaziParamsVeduVaziSiecNaKarcieDecode);
    PowiazMetode(r, Id::CfgVeduVaziParamsVeduVaziSiecNaKarcieEncode, this,
                 &M::CfgVeduVaziParamsVeduVaziSiecNaKarcieEncode);
    PowiazMetode(r, Id::CfgVeduVaziParamsVeduVaziSiecNaKarcieBtnClick, this,
                 &M::CfgVeduVaziParamsVeduVaziSiecNaKarcieBtnClick);
    PowiazMetode(r, Id::CfgVeduVaziParamsVeduVaziDodFPlatDecode, this, &M::CfgVeduVaziParamsVeduVaziDodFPlatDecode);
    PowiazMetode(r, Id::CfgUrzadzeniaParamsZSKTylkoSprawdzarkiSetText, this,
                 &M::CfgUrzadzeniaParamsZSKTylkoSprawdzarkiSetText);
    PowiazMetode(r, Id::CfgZSKZakresOd1GetText, this, &M::CfgZSKZakresOd1GetText);
    PowiazMetode(r, Id::CfgZSKZakresOd1SetText, this, &M::CfgZSKZakresOd1SetText);
    PowiazMetode(r, Id::CfgZSKZakresOd1Decode, this, &M::CfgZSKZakresOd1Decode);
    PowiazMetode(r, Id::CfgZSKZakresOd1Encode, this, &M::CfgZSKZakresOd1Encode);
    PowiazMetode(r, Id::CfgZSKZakresOd1BtnClick, this, &M::CfgZSKZakresOd1BtnClick);
    PowiazMetode(r, Id::CfgFirmaParamsNrSklepuDecode, this, &M::CfgFirmaParamsNrSklepuDecode);
    PowiazMetode(r, Id::CfgFirmaParamsNrSklepuGetText, this, &M::CfgFirmaParamsNrSklepuGetText);
    PowiazMetode(r, Id::CfgFirmaParamsNaliczaniePktLojWCentraliDecode, this,
                 &M::CfgFirmaParamsNaliczaniePktLojWCentraliDecode);
    PowiazMetode(r, Id::CfgFirmaParamsNaliczaniePktLojWCentraliSetText, this,
                 &M::CfgFirmaParamsNaliczaniePktLojWCentraliSetText);
    PowiazMetode(r, Id::CfgFirmaParamsCentralaDlaBrinmoDecode, this, &M::CfgFirmaParamsCentralaDlaBrinmoDecode);
    PowiazMetode(r, Id::CfgFirmaParamsCentralaDlaBrinmoBtnClick, this, &M::CfgFirmaParamsCentralaDlaBrinmoBtnClick);
    PowiazMetode(r, Id::CfgFirmaParamsCentralaSieciDecode, this, &M::CfgFirmaParamsCentralaSieciDecode);
    PowiazMetode(r, Id::CfgFirmaParamsCentralaSieciBtnClick, this, &M::CfgFirmaParamsCentralaSieciBtnClick);
    PowiazMetode(r, Id::CfgFirmaParamsWojewodztwoGetText, this, &M::CfgFirmaParamsWojewodztwoGetText);
    PowiazMetode(r, Id::CfgFirmaParamsWojewodztwoSetText, this, &M::CfgFirmaParamsWojewodztwoSetText);
    PowiazMetode(r, Id::CfgFirmaParamsWojewodztwoPrepareDropList, this,
                 &M::CfgFirmaParamsWojewodztwoPrepareDropList);
    PowiazMetode(r, Id::CfgFirmaParamsKrajGetText, this, &M::CfgFirmaParamsKrajGetText);
    PowiazMetode(r, Id::CfgFirmaParamsKrajBtnClick, this, &M::CfgFirmaParamsKrajBtnClick);
    PowiazMetode(r, Id::CfgFirmaParamsDataUrodzeniaGetText, this, &M::CfgFirmaParamsDataUrodzeniaGetText);
    PowiazMetode(r, Id::CfgFirmaParamsDataUrodzeniaSetText, this, &M::CfgFirmaParamsDataUrodzeniaSetText);
    PowiazMetode(r, Id::CfgFirmaParamsDataUrodzeniaPrepareCalendar, this,
                 &M::CfgFirmaParamsDataUrodzeniaPrepareCalendar);
    PowiazMetode(r, Id::CfgFirmaParamsBankSetText, this, &M::CfgFirmaParamsBankSetText);
    PowiazMetode(r, Id::CfgFirmaParamsKontoSetText, this, &M::CfgFirmaParamsKontoSetText);
}

// --- network ids on cards ----------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgVeduVaziParamsVeduVaziSiecNaKarcieDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                 QString& text, int& integer, double& number,
                                                                 long double& extended, TDateTime& dateTime) {
    if (kind != cvkString && kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 99);
    text = DwieCyfry(integer);
}

void TDmORXWDWykazy::CfgVeduVaziParamsVeduVaziSiecNaKarcieEncode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                 const QString& text, int integer, double number,
                                                                 long double extended, TDateTime dateTime) {
    sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
    int id = LiczbaZTekstu(sender.GetValue(), 0);
    if (kind == cvkString) id = LiczbaZTekstu(text, id);
    else if (kind == cvkInteger) id = integer;
    sender.SetValue(DwieCyfry(std::clamp(id, 0, 99)));
}

void TDmORXWDWykazy::CfgVeduVaziParamsVeduVaziSiecNaKarcieBtnClick(TMCfgParam& sender, unsigned char button) {
    sender.SetAsInteger(sender.GetAsInteger() + (button == 0 ? 1 : -1));
}

void TDmORXWDWykazy::CfgVeduVaziParamsVeduVaziDodFPlatDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                             int& integer, double& number, long double& extended,
                                                             TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind != cvkString) return;
    static const QString kAlphabet =
        QStringLiteral("AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻaąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż0123456789_ ");
    QString kept;
    for (QChar c : text) {
        if (kAlphabet.contains(c)) kept += c;
    }
    kept = kept.trimmed();
    if (sender.GetEditLimit() > 0 && kept.size() > sender.GetEditLimit()) kept = kept.left(sender.GetEditLimit()).trimmed();
    text = kept;
}

// --- the cash server -----------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgUrzadzeniaParamsZSKTylkoSprawdzarkiSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                   int index) {
    const int current = sender.GetAsInteger();
    if (!((index == 0 && current == 1) || (index == 1 && current == 0))) return;
    const QString question =
        TekstObslugiParametrow(40, "UWAGA!\r\n") +
        TekstObslugiParametrow(41, "Zmiana sposobu komunikacji z urządzeniami w trakcie transmisji\r\n") +
        TekstObslugiParametrow(42, "może spowodować przerwanie wykonywanych operacji i zgłoszenie błędów.\r\n") +
        TekstObslugiParametrow(43, "Należy wyłączyć wcześniej Serwer Kasowy jeśli był uruchomiony\r\n") +
        TekstObslugiParametrow(44, "i ewentualnie włączyć ponownie po dokonaniu zmiany.\r\n") +
        TekstObslugiParametrow(45, "Zaleca się też ponowne uruchomienie programu Orxeon 7 po zmianie parametru.\r\n") +
        TekstObslugiParametrow(46, "Czy zatwierdzić teraz nową wartość parametru?");
    if (TxTools::MsgBox(question, TekstObslugiParametrow(47, "Zmiana sposobu komunikacji z urządzeniami"),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
        sender.SetAsInteger(index);
    }
}

void TDmORXWDWykazy::CfgZSKZakresOd1Decode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                           double& number, long double& extended, TDateTime& dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 1, MaksymalnaWartosc(sender));
}

void TDmORXWDWykazy::CfgZSKZakresOd1Encode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
                                           int integer, double number, long double extended, TDateTime dateTime) {
    if (kind == cvkInteger) integer = std::clamp(integer, 1, MaksymalnaWartosc(sender));
    sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgZSKZakresOd1GetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    text = QString::number(sender.GetAsInteger());
}

void TDmORXWDWykazy::CfgZSKZakresOd1SetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    if (text.trimmed().isEmpty()) return;
    sender.SetAsInteger(LiczbaZTekstu(text, sender.GetAsInteger()));
}

void TDmORXWDWykazy::CfgZSKZakresOd1BtnClick(TMCfgParam& sender, unsigned char button) {
    sender.SetAsInteger(sender.GetAsInteger() + (button == 0 ? 1 : -1));
}

// --- the shop number and head-office impositions -------------------------------------------------------------------------

void TDmORXWDWykazy::CfgFirmaParamsNrSklepuDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                  int& integer, double& number, long double& extended,
                                                  TDateTime& dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    int shops = 0;
    if (CzyCentralaSieci(shops, false)) {
        integer = 0;
        return;
    }
    integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, std::max(shops, 0));
}

void TDmORXWDWykazy::CfgFirmaParamsNrSklepuGetText(TMCfgParam& sender, QString& text, bool display) {
    const int shop = sender.GetAsInteger();
    text = QString::number(shop);
    if (!display) return;
    int shops = 0;
    if (CzyCentralaSieci(shops, false)) {
        text = TekstObslugiParametrow(50, "CENTRALA SIECI");
    } else if (ZdalneZarzadzanieCenamiNaKasach) {
        text = shops <= 0 ? QString() : text + QStringLiteral(", ");
        text += TekstObslugiParametrow(51, "ZDALNE ZARZĄDZANIE CENAMI");
    } else if (shop <= 0) {
        text = TekstObslugiParametrow(52, "BRAK OBSŁUGI SIECI");
    }
}

bool TDmORXWDWykazy::CzySklepWSieci() {
    int shop = 0;
    int shops = 0;
    return PobierzNrSklepu(shop, shops, false);
}

void TDmORXWDWykazy::CfgFirmaParamsNaliczaniePktLojWCentraliDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                   QString& text, int& integer, double& number,
                                                                   long double& extended, TDateTime& dateTime) {
    if (kind != cvkInteger || !CzySklepWSieci()) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    TORXPoleceniaCentraliDlaSklepu instructions(*this);
    instructions.Wczytaj();
    integer = instructions.NaliczaniePktLojWCentrali ? 1 : 0;
}

void TDmORXWDWykazy::CfgFirmaParamsNaliczaniePktLojWCentraliSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                    int index) {
    if (index > 0 && CzySklepWSieci()) {
        TORXPoleceniaCentraliDlaSklepu instructions(*this);
        instructions.Wczytaj();
        TxTools::MsgBox(TekstObslugiParametrow(53, "Parametr: ") + sender.GetTitle() +
                            TekstObslugiParametrow(54, " jest ustawiany w centrali i narzucany w trakcie replikacji.\n") +
                            TekstObslugiParametrow(55, "Nie można go ustawiać na sklepie."),
                        TekstObslugiParametrow(21, "UWAGA!"), MB_ICONEXCLAMATION);
        index = instructions.NaliczaniePktLojWCentrali ? 1 : 0;
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}

// --- contractor links ----------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgFirmaParamsCentralaDlaBrinmoDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                           int& integer, double& number, long double& extended,
                                                           TDateTime& dateTime) {
    CfgWykazyParamsDomyslnyIdDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgFirmaParamsCentralaDlaBrinmoBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    ZapiszWyborZBrakiem(sender, TORXListaWyboru::KontrahenciCentrali, 0,
                        TekstObslugiParametrow("rifFLiStKliWybierzJzaden", "Brak powiązania"));
}

void TDmORXWDWykazy::CfgFirmaParamsCentralaSieciDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                       int& integer, double& number, long double& extended,
                                                       TDateTime& dateTime) {
    CfgWykazyParamsDomyslnyIdDecode(sender, kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger && !CzySklepWSieci()) integer = -1;
}

void TDmORXWDWykazy::CfgFirmaParamsCentralaSieciBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    int shop = 0;
    int shops = 0;
    PobierzNrSklepu(shop, shops, true);  // 2863 outside a shop of a network
    ZapiszWyborZBrakiem(sender, TORXListaWyboru::KontrahenciCentrali, 0,
                        TekstObslugiParametrow("rifFLiStKliWybierzJzaden", "Brak powiązania"));
}

// --- the region, the country and the date of birth ------------------------------------------------------------------------

void TDmORXWDWykazy::CfgFirmaParamsWojewodztwoGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    text = sender.GetValue();
}

void TDmORXWDWykazy::CfgFirmaParamsWojewodztwoSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    sender.SetAsString(text.trimmed().isEmpty() ? QString() : text);
}

void TDmORXWDWykazy::CfgFirmaParamsWojewodztwoPrepareDropList(TMCfgParam& sender) {
    const TORXNazwyWojewodztw names = PobierzNazwyWojewodztw();
    if (!names) {
        throw EMException(QStringLiteral("Lista województw nie jest dostępna w tym programie (podsystem kontrahentów)"));
    }
    sender.SetDropList({});
    QStringList list{QString()};
    list += names(*this);
    sender.SetDropList(list);
}

void TDmORXWDWykazy::CfgFirmaParamsKrajGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    NazwaRekorduZListy(TORXListaWyboru::Kraje, sender, text);
}

void TDmORXWDWykazy::CfgFirmaParamsKrajBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    if (!WyborRekorduZListy(TORXListaWyboru::Kraje, sender)) return;
    const int country = sender.GetAsInteger();
    // The country's code from its record; a country without one leaves the code as it is.
    const QString code =
        BazaDanych->Execute(QStringLiteral("select Kod from Kraj where KrajId = $1"), {QString::number(country)})
            .Scalar()
            .trimmed();
    if (!code.isEmpty()) PobierzParametr(kKodKraju, true)->SetAsString(code);
}

void TDmORXWDWykazy::CfgFirmaParamsDataUrodzeniaGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    const TDateTime date = sender.GetAsDateTime();
    text = std::floor(date) == 0 ? QString() : TdtTools::ToString(date, TdtTools::kFormDate);
}

void TDmORXWDWykazy::CfgFirmaParamsDataUrodzeniaSetText(TMCfgParam& sender, const QString& text, int index) {
    CfgCentralaParamsReplikacjaOdDatySetText(sender, text, index);
}

void TDmORXWDWykazy::CfgFirmaParamsDataUrodzeniaPrepareCalendar(TMCfgParam& sender, TDateTime& date) {
    CfgCentralaParamsReplikacjaOdDatyPrepareCalendar(sender, date);
}

// --- the old bank fields -------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgFirmaParamsBankSetText(TMCfgParam& /*sender*/, const QString& /*text*/, int /*index*/) {
    TxTools::MsgBox(TekstObslugiParametrow(56, "Edycja banków i kont bankowych odbywa się teraz z poziomu: ") +
                        QLatin1Char('"') +
                        TekstObslugiParametrow(57, "Kontrola->Konfiguracja->Słownik wykazów->Banki i konta") +
                        QLatin1Char('"'),
                    TekstObslugiParametrow(58, "Zmiana miejsca konfiguracji banków i kont."), MB_ICONINFORMATION);
}

void TDmORXWDWykazy::CfgFirmaParamsKontoSetText(TMCfgParam& sender, const QString& text, int index) {
    CfgFirmaParamsBankSetText(sender, text, index);
}
