// library/parameters/handlers/other_production_handlers.cpp
// The remaining handlers of the other and production parameters: pickers with a no-choice button, the EDI type
// of collector imports, small numbers, the Sodrel address, the default card expiry, the highlight colour and
// the JPK separator.
#include "library/base/modules/list_module.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"

#include <QColor>
#include <QColorDialog>
#include <QDate>

#include <algorithm>

namespace {

constexpr int kBialy = 16777215;

// Windows colours keep blue, green and red from the high byte down.
QColor KolorZWindows(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
int KolorDoWindows(const QColor& colour) { return colour.blue() << 16 | colour.green() << 8 | colour.red(); }

}  // namespace

void TDmORXWDWykazy::PowiazProceduryInnych() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgInneParamsJMSumowanaBtnClick, this, &M::CfgInneParamsJMSumowanaBtnClick);
    PowiazMetode(r, Id::CfgProdukcjaParamsProdukcjaKontrahentDrugiEtapDecode, this,
                 &M::CfgProdukcjaParamsProdukcjaKontrahentDrugiEtapDecode);
    PowiazMetode(r, Id::CfgProdukcjaParamsProdukcjaKontrahentDrugiEtapBtnClick, this,
                 &M::CfgProdukcjaParamsProdukcjaKontrahentDrugiEtapBtnClick);
    PowiazMetode(r, Id::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapDecode, this,
                 &M::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapDecode);
    PowiazMetode(r, Id::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapGetText, this,
                 &M::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapGetText);
    PowiazMetode(r, Id::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapBtnClick, this,
                 &M::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapBtnClick);
    PowiazMetode(r, Id::CfgInneParamsMetodaImportuZKolektoraTypEDIPrepareDropList, this,
                 &M::CfgInneParamsMetodaImportuZKolektoraTypEDIPrepareDropList);
    PowiazMetode(r, Id::CfgInneParamsImportZKolektoraTypEDIGetText, this, &M::CfgInneParamsImportZKolektoraTypEDIGetText);
    PowiazMetode(r, Id::CfgInneParamsImportZKolektoraTypEDISetText, this, &M::CfgInneParamsImportZKolektoraTypEDISetText);
    PowiazMetode(r, Id::CfgInneParamsMaxRozmiarZdjeciaReklamacjiDecode, this,
                 &M::CfgInneParamsMaxRozmiarZdjeciaReklamacjiDecode);
    PowiazMetode(r, Id::CfgInneParamsMaxRozmiarZdjeciaReklamacjiEncode, this,
                 &M::CfgInneParamsMaxRozmiarZdjeciaReklamacjiEncode);
    PowiazMetode(r, Id::CfgInneParamsMaxRozmiarZdjeciaReklamacjiGetText, this,
                 &M::CfgInneParamsMaxRozmiarZdjeciaReklamacjiGetText);
    PowiazMetode(r, Id::CfgInneParamsIleDniRaportySzybkieDecode, this, &M::CfgInneParamsIleDniRaportySzybkieDecode);
    PowiazMetode(r, Id::CfgInneParamsURLSodrelGetText, this, &M::CfgInneParamsURLSodrelGetText);
    PowiazMetode(r, Id::CfgInneParamsURLSodrelSetText, this, &M::CfgInneParamsURLSodrelSetText);
    PowiazMetode(r, Id::CfgInneParamsDomyslnaDataWaznosciKartyKontrDecode, this,
                 &M::CfgInneParamsDomyslnaDataWaznosciKartyKontrDecode);
    PowiazMetode(r, Id::CfgInneParamsDomyslnaDataWaznosciKartyKontrGetText, this,
                 &M::CfgInneParamsDomyslnaDataWaznosciKartyKontrGetText);
    PowiazMetode(r, Id::CfgInneParamsDomyslnaDataWaznosciKartyKontrPrepareCalendar, this,
                 &M::CfgInneParamsDomyslnaDataWaznosciKartyKontrPrepareCalendar);
    PowiazMetode(r, Id::CfgInneParamsDomyslnaDataWaznosciKartyKontrSetDateTime, this,
                 &M::CfgInneParamsDomyslnaDataWaznosciKartyKontrSetDateTime);
    PowiazMetode(r, Id::CfgInneParamsWyrNaDokZamTowarowZDodatnimStanMinGetText, this,
                 &M::CfgInneParamsWyrNaDokZamTowarowZDodatnimStanMinGetText);
    PowiazMetode(r, Id::CfgInneParamsWyroznNaDokZamTowarowZDodatnimStanMinDecode, this,
                 &M::CfgInneParamsWyroznNaDokZamTowarowZDodatnimStanMinDecode);
    PowiazMetode(r, Id::CfgInneParamsWyroznianieNaDokZamTowarowZDodatnimStanMinBtnClick, this,
                 &M::CfgInneParamsWyroznianieNaDokZamTowarowZDodatnimStanMinBtnClick);
    PowiazMetode(r, Id::CfgInneParamsJPKSeparatorSekcjiBNrDokDecode, this,
                 &M::CfgInneParamsJPKSeparatorSekcjiBNrDokDecode);
    PowiazMetode(r, Id::CfgInneParamsJPKSeparatorSekcjiBNrDokEncode, this,
                 &M::CfgInneParamsJPKSeparatorSekcjiBNrDokEncode);
}

// --- pickers with a no-choice button ---------------------------------------------------------------------------------------

std::optional<int> TDmORXWDWykazy::WyborZBrakiem(TMCfgParam& sender, TORXListaWyboru list, int rodzaj,
                                                 const QString& none) {
    const int current = sender.GetAsInteger();
    TDmORXListaElementow& elements = ListaDoWyboru(list, rodzaj);
    elements.PowrotDrugieId = -1;
    elements.PowrotId = current >= 0 ? current : -1;
    bool noChoice = false;
    int chosen = -1;
    if (!elements.WybierzZSzukaniem(noChoice, none, nullptr, &chosen)) return std::nullopt;
    return noChoice ? -1 : chosen;
}

void TDmORXWDWykazy::ZapiszWyborZBrakiem(TMCfgParam& sender, TORXListaWyboru list, int rodzaj,
                                         const QString& none) {
    if (const std::optional<int> chosen = WyborZBrakiem(sender, list, rodzaj, none)) sender.SetAsInteger(*chosen);
}

void TDmORXWDWykazy::CfgInneParamsJMSumowanaBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    ZapiszWyborZBrakiem(sender, TORXListaWyboru::Jednostki, 0, TekstObslugiParametrow(90, "Wszystkie"));
}

void TDmORXWDWykazy::CfgProdukcjaParamsProdukcjaKontrahentDrugiEtapDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                          QString& text, int& integer,
                                                                          double& number, long double& extended,
                                                                          TDateTime& dateTime) {
    CfgWykazyParamsDomyslnyIdDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgProdukcjaParamsProdukcjaKontrahentDrugiEtapBtnClick(TMCfgParam& sender,
                                                                            unsigned char /*button*/) {
    ZapiszWyborZBrakiem(sender, TORXListaWyboru::KontrahenciProdukcji, 2,
                  TekstObslugiParametrow("rifFLiStKliWybierzJzaden", "Brak powiązania"));
}

void TDmORXWDWykazy::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                       QString& text, int& integer, double& number,
                                                                       long double& extended, TDateTime& dateTime) {
    CfgWykazyParamsDomyslnyIdDecode(sender, kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapGetText(TMCfgParam& sender, QString& text,
                                                                        bool /*display*/) {
    NazwaRekorduZListy(TORXListaWyboru::Magazyny, sender, text);
}

void TDmORXWDWykazy::CfgProdukcjaParamsProdukcjaMagazynDrugiEtapBtnClick(TMCfgParam& sender,
                                                                         unsigned char /*button*/) {
    ZapiszWyborZBrakiem(sender, TORXListaWyboru::Magazyny, 0, TekstObslugiParametrow(9, "Brak domyślnego"));
}

// --- the EDI type of collector imports -------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgInneParamsMetodaImportuZKolektoraTypEDIPrepareDropList(TMCfgParam& sender) {
    sender.DropList().clear();
    if (ListaSterownikow == nullptr) return;
    for (const TORXBibliotekaSterownika* library : *ListaSterownikow) {
        if (library == nullptr || library->PobierzRodzaj() != 4) continue;
        const QString name = library->PobierzNazwe().trimmed();
        if (!name.isEmpty()) sender.DropList() << name;
    }
}

void TDmORXWDWykazy::CfgInneParamsImportZKolektoraTypEDIGetText(TMCfgParam& sender, QString& text,
                                                                bool /*display*/) {
    text = sender.GetValue().trimmed();
}

void TDmORXWDWykazy::CfgInneParamsImportZKolektoraTypEDISetText(TMCfgParam& sender, const QString& text,
                                                                int /*index*/) {
    sender.SetAsString(text.trimmed());
}

// --- small numbers ---------------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgInneParamsMaxRozmiarZdjeciaReklamacjiDecode(TMCfgParam& sender, TMCfgValueKind /*kind*/,
                                                                    QString& text, int& integer, double& number,
                                                                    long double& extended, TDateTime& dateTime) {
    WypelnijLiczba(std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 9999), text, integer, number, extended,
                   dateTime);
}

void TDmORXWDWykazy::CfgInneParamsMaxRozmiarZdjeciaReklamacjiEncode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                    const QString& text, int integer, double number,
                                                                    long double extended, TDateTime dateTime) {
    sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
    sender.SetValue(QString::number(std::clamp(LiczbaZTekstu(sender.GetValue(), 0), 0, 9999)));
}

void TDmORXWDWykazy::CfgInneParamsMaxRozmiarZdjeciaReklamacjiGetText(TMCfgParam& sender, QString& text,
                                                                     bool display) {
    text = QString::number(sender.GetAsInteger());
    if (display) text += TekstObslugiParametrow(91, " kB");
}

void TDmORXWDWykazy::CfgInneParamsIleDniRaportySzybkieDecode(TMCfgParam& sender, TMCfgValueKind /*kind*/,
                                                             QString& text, int& integer, double& number,
                                                             long double& extended, TDateTime& dateTime) {
    WypelnijLiczba(std::max(LiczbaZTekstu(sender.GetValue(), 0), 0), text, integer, number, extended, dateTime);
}

// --- the Sodrel address and the card expiry --------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgInneParamsURLSodrelGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    text = sender.GetValue().trimmed();
}

void TDmORXWDWykazy::CfgInneParamsURLSodrelSetText(TMCfgParam& sender, const QString& text, int /*index*/) {
    sender.SetValue(text.trimmed().left(255).trimmed());
}

void TDmORXWDWykazy::CfgInneParamsDomyslnaDataWaznosciKartyKontrDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                       QString& text, int& integer, double& number,
                                                                       long double& extended, TDateTime& dateTime) {
    TDateTime day = DateTimeFromQDate(QDate(2050, 1, 1));
    const QString stored = sender.GetValue().trimmed();
    if (stored.size() >= 8) {
        try {
            const TDateTime read = TdtTools::Date(TdtTools::FromString(stored.left(8), TdtTools::kFormCompact));
            if (!IsEmptyDate(read)) day = read;
        } catch (const EMException&) {
            // The default day stands for a text that is no date.
        }
    }
    switch (kind) {
    case cvkInteger: integer = static_cast<int>(day); break;
    case cvkDouble: number = day; break;
    case cvkExtended: extended = day; break;
    case cvkDateTime: dateTime = day; break;
    case cvkString: text = TdtTools::ToString(day, TdtTools::kFormDate); break;
    }
}

void TDmORXWDWykazy::CfgInneParamsDomyslnaDataWaznosciKartyKontrGetText(TMCfgParam& sender, QString& text,
                                                                        bool display) {
    const TDateTime day = sender.GetAsDateTime();
    text = display ? DataZDniemTygodnia(day) : TdtTools::ToString(day, TdtTools::kFormDate);
}

void TDmORXWDWykazy::CfgInneParamsDomyslnaDataWaznosciKartyKontrPrepareCalendar(TMCfgParam& sender,
                                                                                TDateTime& date) {
    date = sender.GetAsDateTime();
}

void TDmORXWDWykazy::CfgInneParamsDomyslnaDataWaznosciKartyKontrSetDateTime(TMCfgParam& sender, TDateTime date) {
    sender.SetValue(DzienDoZapisu(date));
}

// --- the highlight colour and the JPK separator ----------------------------------------------------------------------------

void TDmORXWDWykazy::CfgInneParamsWyrNaDokZamTowarowZDodatnimStanMinGetText(TMCfgParam& sender, QString& text,
                                                                            bool /*display*/) {
    const int colour = sender.GetAsInteger();
    text = colour < 0 || colour == kBialy ? TekstObslugiParametrow(92, "Brak koloru - białe tło")
                                          : TekstObslugiParametrow(93, "Kolorowanie włączone");
}

void TDmORXWDWykazy::CfgInneParamsWyroznNaDokZamTowarowZDodatnimStanMinDecode(TMCfgParam& sender,
                                                                              TMCfgValueKind kind, QString& text,
                                                                              int& integer, double& number,
                                                                              long double& extended,
                                                                              TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgInneParamsWyroznianieNaDokZamTowarowZDodatnimStanMinBtnClick(TMCfgParam& sender,
                                                                                     unsigned char /*button*/) {
    const int start = sender.GetAsInteger();
    QColor colour = KolorZWindows(start < 0 ? kBialy : start);
    if (CdKolory) {
        CdKolory(colour);
    } else {
        const QColor chosen = QColorDialog::getColor(colour);
        if (chosen.isValid()) colour = chosen;
    }
    // A cancelled dialog stores the start colour, so a negative value becomes white.
    sender.SetAsInteger(KolorDoWindows(colour));
}

void TDmORXWDWykazy::CfgInneParamsJPKSeparatorSekcjiBNrDokDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                 QString& text, int& integer, double& number,
                                                                 long double& extended, TDateTime& dateTime) {
    if (kind != cvkString && kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    QString separator = sender.GetValue().trimmed();
    if (separator.size() > 1) {
        if (separator.startsWith(QLatin1Char('|'))) separator.remove(0, 1);
        if (separator.endsWith(QLatin1Char('|'))) separator.chop(1);
    }
    text = separator;
}

void TDmORXWDWykazy::CfgInneParamsJPKSeparatorSekcjiBNrDokEncode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                 const QString& text, int integer, double number,
                                                                 long double extended, TDateTime dateTime) {
    if (kind != cvkString && kind != cvkInteger) {
        sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
        return;
    }
    sender.SetValue(QLatin1Char('|') + text + QLatin1Char('|'));
}
