// library/parameters/handlers/shared_handlers.cpp
// The handlers that many parameter items share: counters, integers, amounts, day counts, contractor
// references and the code settings.
#include "library/common/helpers/number_helpers.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"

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
