// library/parameters/handlers/list_handlers.cpp
// The handlers of the lists and goods parameters: default records picked from lists, weighed units, the
// default VAT rate, PLU and code numbering, delivery history, role names, meat losses and a few intervals.
#include "library/base/modules/list_module.h"
#include "library/common/helpers/head_office_instructions.h"
#include "library/common/helpers/vat_rate_helpers.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/message_box.h"

#include <algorithm>

void TDmORXWDWykazy::PowiazProceduryWykazow() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnaStawkaGetText, this, &M::CfgWykazyParamsDomyslnaStawkaGetText);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnaStawkaSetText, this, &M::CfgWykazyParamsDomyslnaStawkaSetText);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnaStawkaPrepareDropList, this,
                 &M::CfgWykazyParamsDomyslnaStawkaPrepareDropList);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnyMagazynGetText, this, &M::CfgWykazyParamsDomyslnyMagazynGetText);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnyMagazynBtnClick, this, &M::CfgWykazyParamsDomyslnyMagazynBtnClick);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnyAsortymentGetText, this,
                 &M::CfgWykazyParamsDomyslnyAsortymentGetText);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnyAsortymentBtnClick, this,
                 &M::CfgWykazyParamsDomyslnyAsortymentBtnClick);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnaJMGetText, this, &M::CfgWykazyParamsDomyslnaJMGetText);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnaJMBtnClick, this, &M::CfgWykazyParamsDomyslnaJMBtnClick);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnyMagZmOIdDecode, this, &M::CfgWykazyParamsDomyslnyMagZmOIdDecode);
    PowiazMetode(r, Id::CfgWykazyParamsJMWazoneGetText, this, &M::CfgWykazyParamsJMWazoneGetText);
    PowiazMetode(r, Id::CfgWykazyParamsJMWazoneBtnClick, this, &M::CfgWykazyParamsJMWazoneBtnClick);
    PowiazMetode(r, Id::CfgWykazyParamsOffsetPLUGetText, this, &M::CfgWykazyParamsOffsetPLUGetText);
    PowiazMetode(r, Id::CfgWykazyParamsOffsetPLUSetText, this, &M::CfgWykazyParamsOffsetPLUSetText);
    PowiazMetode(r, Id::CfgWykazyParamsOffsetPLUDecode, this, &M::CfgWykazyParamsOffsetPLUDecode);
    PowiazMetode(r, Id::CfgWykazyParamsOffsetPLUBtnClick, this, &M::CfgWykazyParamsOffsetPLUBtnClick);
    PowiazMetode(r, Id::CfgWykazyParamsDniHistoriiDostawDecode, this, &M::CfgWykazyParamsDniHistoriiDostawDecode);
    PowiazMetode(r, Id::CfgWykazyParamsDniHistoriiDostawEncode, this, &M::CfgWykazyParamsDniHistoriiDostawEncode);
    PowiazMetode(r, Id::CfgWykazyParamsRolaUzytkownika1SetText, this, &M::CfgWykazyParamsRolaUzytkownika1SetText);
    PowiazMetode(r, Id::CfgWykazyParamsRolaUzytkownikaDecode, this, &M::CfgWykazyParamsRolaUzytkownikaDecode);
    PowiazMetode(r, Id::CfgWykazyParamsArtykulySetText, this, &M::CfgWykazyParamsArtykulySetText);
    PowiazMetode(r, Id::CfgWykazyParamsArtykulyDecode, this, &M::CfgWykazyParamsArtykulyDecode);
    PowiazMetode(r, Id::CfgWykazyParamsOkresObslugiHZCGetText, this, &M::CfgWykazyParamsOkresObslugiHZCGetText);
    PowiazMetode(r, Id::CfgWykazyParamsOkresObslugiHZCSetText, this, &M::CfgWykazyParamsOkresObslugiHZCSetText);
    PowiazMetode(r, Id::CfgWykazyParamsOkresObslugiHZCDecode, this, &M::CfgWykazyParamsOkresObslugiHZCDecode);
    PowiazMetode(r, Id::CfgWykazyParamsOkresObslugiHZCEncode, this, &M::CfgWykazyParamsOkresObslugiHZCEncode);
    PowiazMetode(r, Id::CfgWykazyParamsOkresObslugiHZCBtnClick, this, &M::CfgWykazyParamsOkresObslugiHZCBtnClick);
    PowiazMetode(r, Id::CfgWykazyParamsGKTPrefixKoduWlasnegoDecode, this,
                 &M::CfgWykazyParamsGKTPrefixKoduWlasnegoDecode);
    PowiazMetode(r, Id::CfgWykazyParamsStratyMiesaWgSprzedazySetText, this,
                 &M::CfgWykazyParamsStratyMiesaWgSprzedazySetText);
    PowiazMetode(r, Id::CfgWykazyParamsStratyMiesaWgSprzedazyDecode, this,
                 &M::CfgWykazyParamsStratyMiesaWgSprzedazyDecode);
    PowiazMetode(r, Id::CfgWykazyParamsPoIluMinutachInfoOBrakuPolaczeniazKKGetText, this,
                 &M::CfgWykazyParamsPoIluMinutachInfoOBrakuPolaczeniazKKGetText);
    PowiazMetode(r, Id::CfgWykazyParamsPierwszyKodWazonySetText, this, &M::CfgWykazyParamsPierwszyKodWazonySetText);
    PowiazMetode(r, Id::CfgWykazyParamsPierwszyKodWazonyDecode, this, &M::CfgWykazyParamsPierwszyKodWazonyDecode);
    PowiazMetode(r, Id::CfgWykazyParamsOstatniKodWazonySetText, this, &M::CfgWykazyParamsOstatniKodWazonySetText);
    PowiazMetode(r, Id::CfgWykazyParamsOstatniKodWazonyDecode, this, &M::CfgWykazyParamsOstatniKodWazonyDecode);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnieDniNowosciTowaruGetText, this,
                 &M::CfgWykazyParamsDomyslnieDniNowosciTowaruGetText);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnieDniNowosciTowaruSetText, this,
                 &M::CfgWykazyParamsDomyslnieDniNowosciTowaruSetText);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnieDniNowosciTowaruDecode, this,
                 &M::CfgWykazyParamsDomyslnieDniNowosciTowaruDecode);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnieDniNowosciTowaruEncode, this,
                 &M::CfgWykazyParamsDomyslnieDniNowosciTowaruEncode);
    PowiazMetode(r, Id::CfgWykazyParamsDomyslnieDniNowosciTowaruBtnClick, this,
                 &M::CfgWykazyParamsDomyslnieDniNowosciTowaruBtnClick);
    PowiazMetode(r, Id::CfgWykazyParamsMaxIloscWOpakZbKoduDodGetText, this,
                 &M::CfgWykazyParamsMaxIloscWOpakZbKoduDodGetText);
    PowiazMetode(r, Id::CfgWykazyParamsMaxIloscWOpakZbKoduDodSetText, this,
                 &M::CfgWykazyParamsMaxIloscWOpakZbKoduDodSetText);
    PowiazMetode(r, Id::CfgWykazyParamsMaxIloscWOpakZbKoduDodDecode, this,
                 &M::CfgWykazyParamsMaxIloscWOpakZbKoduDodDecode);
    PowiazMetode(r, Id::CfgWykazyParamsMaxIloscWOpakZbKoduDodEncode, this,
                 &M::CfgWykazyParamsMaxIloscWOpakZbKoduDodEncode);
    PowiazMetode(r, Id::CfgWykazyParamsMaxIloscWOpakZbKoduDodBtnClick, this,
                 &M::CfgWykazyParamsMaxIloscWOpakZbKoduDodBtnClick);
}

namespace {

// A decoder that clamps the integer kind only; `fallback` stands for a stored text that is no number.
void DekodujZakres(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer, double& number,
                   long double& extended, TDateTime& dateTime, int fallback, int low, int high) {
    if (kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    integer = std::clamp(LiczbaZTekstu(sender.GetValue(), fallback), low, high);
}

// An encoder that clamps a new integer before the standard encoding.
void KodujZakres(TMCfgParam& sender, TMCfgValueKind kind, const QString& text, int integer, double number,
                 long double extended, TDateTime dateTime, int low, int high) {
    if (kind == cvkInteger) integer = std::clamp(integer, low, high);
    sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
}

}  // namespace

// --- records picked from lists ---------------------------------------------------------------------------------------

void TDmORXWDWykazy::NazwaRekorduZListy(TORXListaWyboru list, TMCfgParam& sender, QString& text) {
    text.clear();
    const int id = sender.GetAsInteger();
    if (id < 0) return;
    TDmORXListaElementow& elements = ListaDoNazwy(list);
    text = QStringLiteral("?");
    try {
        if (elements.Znajdz(id, -1)) elements.PobierzNazwe(text);
    } catch (const std::exception&) {
        // A list that did not load finds nothing.
    }
}

bool TDmORXWDWykazy::WyborRekorduZListy(TORXListaWyboru list, TMCfgParam& sender) {
    const int current = sender.GetAsInteger();
    TDmORXListaElementow& elements = ListaDoWyboru(list);
    elements.PowrotDrugieId = -1;
    elements.PowrotId = current >= 0 ? current : -1;
    int chosen = -1;
    if (!elements.Wybierz(nullptr, &chosen)) return false;
    sender.SetAsInteger(chosen);
    return true;
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnyMagazynGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    NazwaRekorduZListy(TORXListaWyboru::Magazyny, sender, text);
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnyAsortymentGetText(TMCfgParam& sender, QString& text,
                                                              bool /*display*/) {
    NazwaRekorduZListy(TORXListaWyboru::Asortymenty, sender, text);
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnaJMGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    NazwaRekorduZListy(TORXListaWyboru::Jednostki, sender, text);
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnyAsortymentBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    WyborRekorduZListy(TORXListaWyboru::Asortymenty, sender);
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnaJMBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    WyborRekorduZListy(TORXListaWyboru::Jednostki, sender);
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnyMagazynBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    ZapiszWyborZBrakiem(sender, TORXListaWyboru::Magazyny, 0, TekstObslugiParametrow(9, "Brak domyślnego"));
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnyMagZmOIdDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                           int& integer, double& number, long double& extended,
                                                           TDateTime& dateTime) {
    if (kind == cvkInteger) integer = LiczbaZTekstu(sender.GetValue(), -1);
    else sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (integer <= 0) integer = PobierzDomyslnyMagazyn(false);
}

// --- weighed units ---------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgWykazyParamsJMWazoneGetText(TMCfgParam& sender, QString& text, bool display) {
    text.clear();
    TDmORXListaElementow& units = ListaDoNazwy(TORXListaWyboru::Jednostki);
    TMacSetOfIntegers ids(100);
    if (!sender.GetValue().isEmpty() && WczytajZbiorIdZTekstu(ids, sender.GetValue())) {
        QStringList names;
        for (int i = 0; i < ids.GetCount(); ++i) {
            QString name = QStringLiteral("?");
            try {
                if (units.Znajdz(ids.GetValues(i), -1)) units.PobierzNazwe(name);
            } catch (const std::exception&) {
                // A list that did not load finds nothing.
            }
            names << name;
        }
        text = names.join(QLatin1Char(';'));
    }
    if (display && text.isEmpty()) text = TekstObslugiParametrow(8, "<nie wybrane>");
}

void TDmORXWDWykazy::CfgWykazyParamsJMWazoneBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    TDmORXListaElementow& units = ListaDoWyboru(TORXListaWyboru::Jednostki);
    TMacSetOfIntegers ids(100);
    WczytajZbiorIdZTekstu(ids, sender.GetValue());
    if (units.WybierzWiele(ids, true, nullptr, false)) sender.SetAsString(ZapiszZbiorIdWTekscie(ids));
}

// --- the default VAT rate --------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgWykazyParamsDomyslnaStawkaGetText(TMCfgParam& sender, QString& text, bool display) {
    text.clear();
    const QString stored = sender.GetValue().trimmed();
    if (stored.isEmpty()) {
        text = TekstObslugiParametrow(7, "<brak domyślnej>");
        return;
    }
    try {
        text = StawkaVatNaTekst(TekstNaStawkeVat(stored, true), display);
    } catch (const std::exception&) {
        // An unreadable stored rate shows nothing.
    }
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnaStawkaSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    if (text.trimmed().isEmpty() || text == TekstObslugiParametrow(7, "<brak domyślnej>")) {
        sender.SetAsString(QString());
        return;
    }
    sender.SetAsString(StawkaVatNaTekst(TekstNaStawkeVat(text, true), false));
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnaStawkaPrepareDropList(TMCfgParam& sender) {
    sender.DropList().clear();
    sender.DropList() << TekstObslugiParametrow(7, "<brak domyślnej>");
    TORXStawkiVat rates;
    rates.Wczytaj(*BazaDanych);
    for (int i = 0; i < rates.GetIlosc(); ++i) sender.DropList() << StawkaVatNaTekst(rates.GetStawka(i), false);
}

// --- numbering -------------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgWykazyParamsOffsetPLUDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                    int& integer, double& number, long double& extended,
                                                    TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger) integer = std::clamp(integer, 1, 99999);
}

void TDmORXWDWykazy::CfgWykazyParamsOffsetPLUGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    text = QString::number(sender.GetAsInteger());
}

void TDmORXWDWykazy::CfgWykazyParamsOffsetPLUSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    sender.SetAsInteger(text.trimmed().isEmpty() ? 1 : LiczbaZTekstu(text, sender.GetAsInteger()));
    Normalizuj(sender);
}

void TDmORXWDWykazy::CfgWykazyParamsOffsetPLUBtnClick(TMCfgParam& sender, unsigned char button) {
    sender.SetAsInteger(sender.GetAsInteger() + (button == 0 ? 1 : -1));
    Normalizuj(sender);
}

void TDmORXWDWykazy::CfgWykazyParamsGKTPrefixKoduWlasnegoDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                QString& text, int& integer, double& number,
                                                                long double& extended, TDateTime& dateTime) {
    CfgParamsPrefixKoduWlasnegoDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgWykazyParamsPierwszyKodWazonyDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                            QString& text, int& integer, double& number,
                                                            long double& extended, TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger) integer = std::clamp(integer, 1, 99999999);
}

void TDmORXWDWykazy::CfgWykazyParamsOstatniKodWazonyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                           int& integer, double& number, long double& extended,
                                                           TDateTime& dateTime) {
    CfgWykazyParamsPierwszyKodWazonyDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgWykazyParamsPierwszyKodWazonySetText(TMCfgParam& sender, const QString& text,
                                                             int /*index*/) {
    sender.SetAsInteger(std::clamp(LiczbaZTekstu(text, sender.GetAsInteger()), 1, 99999999));
}

void TDmORXWDWykazy::CfgWykazyParamsOstatniKodWazonySetText(TMCfgParam& sender, const QString& text, int index) {
    CfgWykazyParamsPierwszyKodWazonySetText(sender, text, index);
}

// --- delivery history ------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgWykazyParamsDniHistoriiDostawDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                            int& integer, double& number, long double& extended,
                                                            TDateTime& dateTime) {
    if (kind != cvkString && kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 365), 1, 9999);
    text = QString::number(integer);
}

void TDmORXWDWykazy::CfgWykazyParamsDniHistoriiDostawEncode(TMCfgParam& sender, TMCfgValueKind kind,
                                                            const QString& text, int integer, double number,
                                                            long double extended, TDateTime dateTime) {
    if (kind != cvkString && kind != cvkInteger) {
        sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
        return;
    }
    const int days = kind == cvkInteger ? integer : LiczbaZTekstu(text, 365);
    sender.SetValue(QString::number(std::clamp(days, 1, 9999)));
}

// --- role names ------------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgWykazyParamsRolaUzytkownikaDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                          int& integer, double& number, long double& extended,
                                                          TDateTime& dateTime) {
    DekodujNazweRoli(sender, kind, text, integer, number, extended, dateTime, "RolaUzytkownika");
}

void TDmORXWDWykazy::CfgWykazyParamsRolaUzytkownika1SetText(TMCfgParam& /*sender*/, const QString& /*text*/,
                                                            int /*index*/) {
    // The role names are edited with the roles now; the item keeps its value.
    RoleEdytowaneGdzieIndziej(10, "Konfiguracja->Użytkownicy->Role użytkowników");
}

// --- the articles switch and meat losses -----------------------------------------------------------------------------

void TDmORXWDWykazy::CfgWykazyParamsArtykulySetText(TMCfgParam& sender, const QString& text, int index) {
    CfgParamsReadOnlyDropSetText(sender, text, index);
}

void TDmORXWDWykazy::CfgWykazyParamsArtykulyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                   int& integer, double& number, long double& extended,
                                                   TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
}

bool TDmORXWDWykazy::CentralaNarzucaStraty() {
    int shop = 0;
    int shops = 0;
    if (!PobierzNrSklepu(shop, shops, false)) return false;
    TORXPoleceniaCentraliDlaSklepu instructions(*this);
    instructions.Wczytaj();
    return instructions.NarzucacSklepomStraty;
}

void TDmORXWDWykazy::CfgWykazyParamsStratyMiesaWgSprzedazyDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                 QString& text, int& integer, double& number,
                                                                 long double& extended, TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger && integer == 0 && CentralaNarzucaStraty()) integer = 1;
}

void TDmORXWDWykazy::CfgWykazyParamsStratyMiesaWgSprzedazySetText(TMCfgParam& sender, const QString& text,
                                                                  int index) {
    CfgParamsReadOnlyDropSetText(sender, text, index);
    if (index != 0 || !CentralaNarzucaStraty()) return;
    TxTools::MsgBox(TekstObslugiParametrow(12, "Centrala narzuca wartość tego parametru"),
                    TekstObslugiParametrow(13, "Blokada dla sklepu w sieci"), MB_ICONINFORMATION);
    sender.SetAsInteger(1);
}

// --- intervals and counts --------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgWykazyParamsOkresObslugiHZCDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                          int& integer, double& number, long double& extended,
                                                          TDateTime& dateTime) {
    DekodujZakres(sender, kind, text, integer, number, extended, dateTime, 0, 1, 1800);
}

void TDmORXWDWykazy::CfgWykazyParamsOkresObslugiHZCEncode(TMCfgParam& sender, TMCfgValueKind kind,
                                                          const QString& text, int integer, double number,
                                                          long double extended, TDateTime dateTime) {
    KodujZakres(sender, kind, text, integer, number, extended, dateTime, 1, 1800);
}

void TDmORXWDWykazy::CfgWykazyParamsOkresObslugiHZCGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    text = QString::number(sender.GetAsInteger());
}

void TDmORXWDWykazy::CfgWykazyParamsOkresObslugiHZCSetText(TMCfgParam& sender, const QString& text,
                                                           int /*index*/) {
    if (text.trimmed().isEmpty()) return;
    sender.SetAsInteger(LiczbaZTekstu(text, sender.GetAsInteger()));
}

void TDmORXWDWykazy::CfgWykazyParamsOkresObslugiHZCBtnClick(TMCfgParam& sender, unsigned char button) {
    sender.SetAsInteger(sender.GetAsInteger() + (button == 0 ? 1 : -1));
}

void TDmORXWDWykazy::CfgWykazyParamsPoIluMinutachInfoOBrakuPolaczeniazKKGetText(TMCfgParam& sender, QString& text,
                                                                                bool display) {
    const int minutes = sender.GetAsInteger();
    text = QString::number(minutes);
    if (!display) return;
    if (minutes == 0) text += TekstObslugiParametrow(14, " minut [mechanizm wyłączony]");
    else if (minutes == 1) text += TekstObslugiParametrow(15, " minuty");
    else text += TekstObslugiParametrow(16, " minut");
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnieDniNowosciTowaruDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                    QString& text, int& integer, double& number,
                                                                    long double& extended, TDateTime& dateTime) {
    DekodujZakres(sender, kind, text, integer, number, extended, dateTime, 7, 1, 99999);
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnieDniNowosciTowaruEncode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                    const QString& text, int integer, double number,
                                                                    long double extended, TDateTime dateTime) {
    KodujZakres(sender, kind, text, integer, number, extended, dateTime, 1, 99999);
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnieDniNowosciTowaruGetText(TMCfgParam& sender, QString& text,
                                                                     bool /*display*/) {
    text = QString::number(sender.GetAsInteger());
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnieDniNowosciTowaruSetText(TMCfgParam& sender, const QString& text,
                                                                     int /*index*/) {
    if (text.trimmed().isEmpty()) return;
    sender.SetAsInteger(std::max(LiczbaZTekstu(text, 7), 1));
}

void TDmORXWDWykazy::CfgWykazyParamsDomyslnieDniNowosciTowaruBtnClick(TMCfgParam& sender, unsigned char button) {
    const int days = sender.GetAsInteger();
    if (button == 0) sender.SetAsInteger(days + 1);
    else if (days >= 2) sender.SetAsInteger(days - 1);
}

constexpr int kMaxIloscWOpakowaniu = 999999999;

void TDmORXWDWykazy::CfgWykazyParamsMaxIloscWOpakZbKoduDodDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                 QString& text, int& integer, double& number,
                                                                 long double& extended, TDateTime& dateTime) {
    DekodujZakres(sender, kind, text, integer, number, extended, dateTime, 7, 1, kMaxIloscWOpakowaniu);
}

void TDmORXWDWykazy::CfgWykazyParamsMaxIloscWOpakZbKoduDodEncode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                 const QString& text, int integer, double number,
                                                                 long double extended, TDateTime dateTime) {
    KodujZakres(sender, kind, text, integer, number, extended, dateTime, 1, kMaxIloscWOpakowaniu);
}

void TDmORXWDWykazy::CfgWykazyParamsMaxIloscWOpakZbKoduDodGetText(TMCfgParam& sender, QString& text,
                                                                  bool /*display*/) {
    text = QString::number(sender.GetAsInteger());
}

void TDmORXWDWykazy::CfgWykazyParamsMaxIloscWOpakZbKoduDodSetText(TMCfgParam& sender, const QString& text,
                                                                  int /*index*/) {
    if (text.trimmed().isEmpty()) return;
    const int quantity = LiczbaZTekstu(text, -1);
    if (quantity > 0) sender.SetAsInteger(quantity);
}

void TDmORXWDWykazy::CfgWykazyParamsMaxIloscWOpakZbKoduDodBtnClick(TMCfgParam& sender, unsigned char button) {
    const int quantity = sender.GetAsInteger();
    if (button == 0) {
        if (quantity < kMaxIloscWOpakowaniu) sender.SetAsInteger(quantity + 1);
    } else if (quantity >= 2) {
        sender.SetAsInteger(quantity - 1);
    }
}
