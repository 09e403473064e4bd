// library/parameters/handlers/shared_handlers.cpp
// The handlers that many parameter items share: counters, integers, amounts, day counts, contractor
// references and the code settings.
#include "library/common/helpers/number_helpers.h"
#include "library/common/prices/price_modifiers.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/number_tools.h"

#include <algorithm>

void TDmORXWDWykazy::PowiazProceduryWspolne() {
    using Id = TCfgHandlerId;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgParamsUpDownBtnClick, this, &TDmORXWDWykazy::CfgParamsUpDownBtnClick);
    PowiazMetode(r, Id::CfgParamsUpDownSetText, this, &TDmORXWDWykazy::CfgParamsUpDownSetText);
    PowiazMetode(r, Id::CfgParamsIntGetText, this, &TDmORXWDWykazy::CfgParamsIntGetText);
    PowiazMetode(r, Id::CfgParamsIntSetText, this, &TDmORXWDWykazy::CfgParamsIntSetText);
    PowiazMetode(r, Id::CfgParamsKwotaGetText, this, &TDmORXWDWykazy::CfgParamsKwotaGetText);
    PowiazMetode(r, Id::CfgParamsKwotaSetText, this, &TDmORXWDWykazy::CfgParamsKwotaSetText);
    PowiazMetode(r, Id::CfgParamsKwotaDecode, this, &TDmORXWDWykazy::CfgParamsKwotaDecode);
    PowiazMetode(r, Id::CfgParamsIleDniDecode, this, &TDmORXWDWykazy::CfgParamsIleDniDecode);
    PowiazMetode(r, Id::CfgParamsIleDniEncode, this, &TDmORXWDWykazy::CfgParamsIleDniEncode);
    PowiazMetode(r, Id::CfgParamsIleDniGetText, this, &TDmORXWDWykazy::CfgParamsIleDniGetText);
    PowiazMetode(r, Id::CfgZakres_1_999_Decode, this, &TDmORXWDWykazy::CfgZakres_1_999_Decode);
    PowiazMetode(r, Id::CfgParamsKthGetText, this, &TDmORXWDWykazy::CfgParamsKthGetText);
    PowiazMetode(r, Id::CfgParamsRabatKthDecode, this, &TDmORXWDWykazy::CfgParamsRabatKthDecode);
    PowiazMetode(r, Id::CfgParamsRabatKthGetText, this, &TDmORXWDWykazy::CfgParamsRabatKthGetText);
    PowiazMetode(r, Id::CfgParamsRabatKthSetText, this, &TDmORXWDWykazy::CfgParamsRabatKthSetText);
    PowiazMetode(r, Id::CfgParamsRabatKthBtnClick, this, &TDmORXWDWykazy::CfgParamsRabatKthBtnClick);
    PowiazMetode(r, Id::CfgParamsMarginesZmianDecode, this, &TDmORXWDWykazy::CfgParamsMarginesZmianDecode);
    PowiazMetode(r, Id::CfgParamsMarginesZmianGetText, this, &TDmORXWDWykazy::CfgParamsMarginesZmianGetText);
    PowiazMetode(r, Id::CfgParamsMarginesZmianSetText, this, &TDmORXWDWykazy::CfgParamsMarginesZmianSetText);
    PowiazMetode(r, Id::CfgParamsMarginesZmianBtnClick, this, &TDmORXWDWykazy::CfgParamsMarginesZmianBtnClick);
    PowiazMetode(r, Id::CfgParamsKodKreskowyDecode, this, &TDmORXWDWykazy::CfgParamsKodKreskowyDecode);
    PowiazMetode(r, Id::CfgParamsIleZnakowGetText, this, &TDmORXWDWykazy::CfgParamsIleZnakowGetText);
    PowiazMetode(r, Id::CfgParamsMinKodKreskowyEncode, this, &TDmORXWDWykazy::CfgParamsMinKodKreskowyEncode);
    PowiazMetode(r, Id::CfgParamsMaxKodKreskowyEncode, this, &TDmORXWDWykazy::CfgParamsMaxKodKreskowyEncode);
    PowiazMetode(r, Id::CfgParamsPrefixKoduWlasnegoDecode, this, &TDmORXWDWykazy::CfgParamsPrefixKoduWlasnegoDecode);
    PowiazMetode(r, Id::CfgParamsPierwszyKodWlasnyDecode, this, &TDmORXWDWykazy::CfgParamsPierwszyKodWlasnyDecode);
    PowiazMetode(r, Id::CfgParamsPierwszyKodWlasnySetText, this, &TDmORXWDWykazy::CfgParamsPierwszyKodWlasnySetText);
}

// --- counters and integers -------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgParamsUpDownBtnClick(TMCfgParam& sender, unsigned char button) {
    const int current = LiczbaZTekstu(sender.GetValue(), 0);
    sender.SetAsInteger(button == 0 ? current + 1 : current - 1);
    Normalizuj(sender);
}

void TDmORXWDWykazy::CfgParamsUpDownSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    sender.SetAsInteger(LiczbaZTekstu(text, sender.GetAsInteger()));
    Normalizuj(sender);
}

void TDmORXWDWykazy::CfgParamsIntGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    text = QString::number(sender.GetAsInteger());
}

void TDmORXWDWykazy::CfgParamsIntSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    sender.SetAsInteger(text.trimmed().isEmpty() ? 0 : LiczbaZTekstu(text, sender.GetAsInteger()));
    Normalizuj(sender);
}

// --- amounts ---------------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgParamsKwotaGetText(TMCfgParam& sender, QString& text, bool display) {
    text = FormatujKwote(display, sender.GetAsExtended());
    if (display) text += TekstObslugiParametrow(1, " zł");
}

void TDmORXWDWykazy::CfgParamsKwotaSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    // An unreadable or too large text raises 2405 or 2406 before anything is stored.
    sender.SetAsExtended(std::max(PobierzKwoteZTekstu(text), 0.0L));
}

void TDmORXWDWykazy::CfgParamsKwotaDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                          double& number, long double& extended, TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    integer = std::max(integer, 0);
    number = std::max(number, 0.0);
    extended = std::max(extended, 0.0L);
}

// --- day counts and ranges -------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgParamsIleDniDecode(TMCfgParam& sender, TMCfgValueKind /*kind*/, QString& text,
                                           int& integer, double& number, long double& extended,
                                           TDateTime& dateTime) {
    WypelnijLiczba(std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 9999), text, integer, number, extended,
                   dateTime);
}

void TDmORXWDWykazy::CfgParamsIleDniEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
                                           int integer, double number, long double extended,
                                           TDateTime dateTime) {
    sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
    sender.SetValue(QString::number(std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 9999)));
}

void TDmORXWDWykazy::CfgParamsIleDniGetText(TMCfgParam& sender, QString& text, bool display) {
    const int days = sender.GetAsInteger();
    text = QString::number(days);
    if (display) text += days == 1 ? TekstObslugiParametrow(2, " dzień") : TekstObslugiParametrow(3, " dni");
}

void TDmORXWDWykazy::CfgZakres_1_999_Decode(TMCfgParam& sender, TMCfgValueKind /*kind*/, QString& text,
                                            int& integer, double& number, long double& extended,
                                            TDateTime& dateTime) {
    WypelnijLiczba(std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 1, 999), text, integer, number, extended,
                   dateTime);
}

// --- contractor references -------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgParamsKthGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    text.clear();
    const int id = sender.GetAsInteger();
    if (id < 0) return;
    if (id != kontrahentId_) {
        // The name is kept for the id, so the grid's repaints ask the server once per contractor shown.
        kontrahentNazwa_ = QStringLiteral("?");
        kontrahentId_ = id;
        try {
            const TORXResult rows = BazaDanych->Execute(
                QStringLiteral("select Nazwa from Kontrahent where KontrId = $1"), {QString::number(id)});
            if (!rows.rows.empty()) kontrahentNazwa_ = rows.Scalar();
        } catch (const std::exception&) {
            // A contractor that cannot be loaded shows "?"; the next different id tries again.
        }
    }
    text = kontrahentNazwa_;
}

// --- discounts and price-change tolerances --------------------------------------------------------------------------

namespace {

// The cash discounts are contractor discounts that can be neither a surcharge nor shown negated.
TORXRabatKontrahenta RabatKasowy(long double value) {
    TORXRabatKontrahenta modifier(false, false);
    modifier.UstawWartosc(value);
    return modifier;
}

TORXMarginesZmianyCen Margines(long double value) {
    TORXMarginesZmianyCen modifier;
    modifier.UstawWartosc(value);
    return modifier;
}

QString ProcentModyfikatora(const TORXModyfikatorBase& modifier, bool display) {
    return display ? modifier.JakoTekstZProcentem() : modifier.JakoTekst();
}

// One percentage point up (button 0) or down from `value`, at 2 decimals of the fraction.
long double OJedenPunkt(long double value, unsigned char button) {
    const long double step = button == 0 ? 0.01L : -0.01L;
    return TxfTools::Round(TxfTools::Round(value, 2) + step, 2);
}

}  // namespace

void TDmORXWDWykazy::CfgParamsRabatKthDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                             double& number, long double& extended, TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkExtended) extended = RabatKasowy(extended).PobierzWartosc();
}

void TDmORXWDWykazy::CfgParamsRabatKthGetText(TMCfgParam& sender, QString& text, bool display) {
    text = ProcentModyfikatora(RabatKasowy(sender.GetAsExtended()), display);
}

void TDmORXWDWykazy::CfgParamsRabatKthSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    TORXRabatKontrahenta modifier = RabatKasowy(0);
    // An unreadable or out-of-range text raises 2402 before anything is stored.
    if (!text.trimmed().isEmpty()) modifier.UstawZTekstu(text.trimmed());
    sender.SetAsExtended(modifier.PobierzWartosc());
}

void TDmORXWDWykazy::CfgParamsRabatKthBtnClick(TMCfgParam& sender, unsigned char button) {
    const long double moved = OJedenPunkt(RabatKasowy(sender.GetAsExtended()).PobierzWartosc(), button);
    sender.SetAsExtended(RabatKasowy(moved).PobierzWartosc());
}

void TDmORXWDWykazy::CfgParamsMarginesZmianDecode(TMCfgParam& sender, TMCfgValueKind /*kind*/, QString& text,
                                                  int& integer, double& number, long double& extended,
                                                  TDateTime& dateTime) {
    QString storedText;
    int storedInteger = 0;
    double storedNumber = 0;
    long double stored = 0;
    TDateTime storedDate = 0;
    sender.DefaultDecode(cvkExtended, storedText, storedInteger, storedNumber, stored, storedDate);
    const TORXMarginesZmianyCen modifier = Margines(stored);
    extended = modifier.PobierzWartosc();
    number = static_cast<double>(extended);
    integer = static_cast<int>(extended);
    dateTime = 0;
    text = modifier.JakoTekstZProcentem();
}

void TDmORXWDWykazy::CfgParamsMarginesZmianGetText(TMCfgParam& sender, QString& text, bool display) {
    const TORXMarginesZmianyCen modifier = Margines(sender.GetAsExtended());
    text = ProcentModyfikatora(modifier, display);
    if (modifier.PobierzWartosc() != 0 || sender.IsTheSameName(QStringLiteral("MarginesProcBlokCenyZak"))) return;
    text = sender.IsTheSameName(QStringLiteral("WidelkiCenSpWKarcie"))
               ? TekstObslugiParametrow(94, "<bez limitu>")
               : TekstObslugiParametrow(95, "<alarm wyłączony>");
}

void TDmORXWDWykazy::CfgParamsMarginesZmianSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    TORXMarginesZmianyCen modifier;
    modifier.UstawZTekstu(text.trimmed());
    sender.SetAsExtended(modifier.PobierzWartosc());
}

void TDmORXWDWykazy::CfgParamsMarginesZmianBtnClick(TMCfgParam& sender, unsigned char button) {
    const long double step = button == 0 ? 0.01L : -0.01L;
    sender.SetAsExtended(Margines(sender.GetAsExtended() + step).PobierzWartosc());
}

// --- code settings ---------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgParamsKodKreskowyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                int& integer, double& number, long double& extended,
                                                TDateTime& dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 1, 20);
}

void TDmORXWDWykazy::CfgParamsIleZnakowGetText(TMCfgParam& sender, QString& text, bool display) {
    const int count = sender.GetAsInteger();
    text = QString::number(count);
    if (display) {
        text += SlowoLiczby(count, TekstObslugiParametrow(4, " znak"), TekstObslugiParametrow(5, " znaki"),
                            TekstObslugiParametrow(6, " znaków"));
    }
}

namespace {

// The other length of the pair, read through its own decoder.
int DrugaDlugoscKodu(TMCfgParam& sender, const char* name) {
    TMConfig* group = sender.GetConfig();
    if (group == nullptr) {
        throw EMException(QStringLiteral("Parametr \"%1\" nie należy do grupy").arg(sender.GetName()));
    }
    return group->ParamByName(QLatin1String(name)).GetAsInteger();
}

}  // namespace

void TDmORXWDWykazy::CfgParamsMinKodKreskowyEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
                                                   int integer, double number, long double extended,
                                                   TDateTime dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
        return;
    }
    if (DrugaDlugoscKodu(sender, "MaxKodKreskowy") >= integer) sender.SetValue(QString::number(integer));
}

void TDmORXWDWykazy::CfgParamsMaxKodKreskowyEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
                                                   int integer, double number, long double extended,
                                                   TDateTime dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
        return;
    }
    if (DrugaDlugoscKodu(sender, "MinKodKreskowy") <= integer) sender.SetValue(QString::number(integer));
}

void TDmORXWDWykazy::CfgParamsPrefixKoduWlasnegoDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                       int& integer, double& number, long double& extended,
                                                       TDateTime& dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    integer = std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 200, 209);
}

void TDmORXWDWykazy::CfgParamsPierwszyKodWlasnyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                      int& integer, double& number, long double& extended,
                                                      TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger) integer = std::clamp(integer, 1, 9999999);
}

void TDmORXWDWykazy::CfgParamsPierwszyKodWlasnySetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    sender.SetAsInteger(std::clamp(LiczbaZTekstu(text, sender.GetAsInteger()), 1, 9999999));
}
