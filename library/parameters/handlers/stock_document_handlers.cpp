// library/parameters/handlers/stock_document_handlers.cpp
// The handlers of the stock price, cash report and document parameters, several of which exclude each other:
// batch accounting excludes Kostfil FIFO prices, and both exclude FIFO price levels.
#include "library/common/dictionaries/payment_forms.h"
#include "library/common/helpers/head_office_instructions.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

#include <cmath>

namespace {

constexpr int kCenaFifoWCenieMag = 568;

}  // namespace

void TDmORXWDWykazy::PowiazProceduryCenIDokumentow() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgInneParamsPoziomCenNaRemanencieDecode, this, &M::CfgInneParamsPoziomCenNaRemanencieDecode);
    PowiazMetode(r, Id::CfgInneParamsPoziomCenNaRemanenciePrepareDropList, this,
                 &M::CfgInneParamsPoziomCenNaRemanenciePrepareDropList);
    PowiazMetode(r, Id::CfgInneParamsCenaFifoWCenieMagDecode, this, &M::CfgInneParamsCenaFifoWCenieMagDecode);
    PowiazMetode(r, Id::CfgInneParamsCenaFifoWCenieMagSetText, this, &M::CfgInneParamsCenaFifoWCenieMagSetText);
    PowiazMetode(r, Id::CfgInneParamsPozCenFifoWRapDecode, this, &M::CfgInneParamsPozCenFifoWRapDecode);
    PowiazMetode(r, Id::CfgInneParamsPozCenFifoWRapSetText, this, &M::CfgInneParamsPozCenFifoWRapSetText);
    PowiazMetode(r, Id::CfgVeduVaziParamsRegulyRabatoweDecode, this, &M::CfgVeduVaziParamsRegulyRabatoweDecode);
    PowiazMetode(r, Id::CfgVeduVaziParamsRegulyRabatoweSetText, this, &M::CfgVeduVaziParamsRegulyRabatoweSetText);
    PowiazMetode(r, Id::CfgInneParamsSposobLiczeniaRaportuKasowegoDecode, this,
                 &M::CfgInneParamsSposobLiczeniaRaportuKasowegoDecode);
    PowiazMetode(r, Id::CfgInneParamsSposobLiczeniaRapKasowegoSetText, this,
                 &M::CfgInneParamsSposobLiczeniaRapKasowegoSetText);
    PowiazMetode(r, Id::CfgInneParamsDataZmianyStawekVATDecode, this, &M::CfgInneParamsDataZmianyStawekVATDecode);
    PowiazMetode(r, Id::CfgInneParamsDataZmianyStawekVATBtnClick, this, &M::CfgInneParamsDataZmianyStawekVATBtnClick);
    PowiazMetode(r, Id::CfgInneParamsPodsumowanieSprzedazyNaMPMWZakGetText, this,
                 &M::CfgInneParamsPodsumowanieSprzedazyNaMPMWZakGetText);
    PowiazMetode(r, Id::CfgInneParamsPodsumowanieSprzedazyNaMPMWZakBtnClick, this,
                 &M::CfgInneParamsPodsumowanieSprzedazyNaMPMWZakBtnClick);
    PowiazMetode(r, Id::CfgInneParamsTekstyDodatkoweDecode, this, &M::CfgInneParamsTekstyDodatkoweDecode);
    PowiazMetode(r, Id::CfgInneParamsTekstyDodatkoweSetText, this, &M::CfgInneParamsTekstyDodatkoweSetText);
    PowiazMetode(r, Id::CfgInneParamsRozlDokDomyslnaMetodaZaplatyDecode, this,
                 &M::CfgInneParamsRozlDokDomyslnaMetodaZaplatyDecode);
    PowiazMetode(r, Id::CfgInneParamsRozlDokDomyslnaMetodaZaplatyGetText, this,
                 &M::CfgInneParamsRozlDokDomyslnaMetodaZaplatyGetText);
    PowiazMetode(r, Id::CfgInneParamsRozlDokDomyslnaMetodaZaplatyPrepareDropList, this,
                 &M::CfgInneParamsRozlDokDomyslnaMetodaZaplatyPrepareDropList);
}

// --- price levels --------------------------------------------------------------------------------------------------------

QString TDmORXWDWykazy::NazwaPoziomuCenMagazynowych(const QString& given) {
    if (CzyRozliczaniePartii()) return TekstObslugiParametrow(70, "ceny zakupu wg partii");
    if (WartoscParametru(kCenaFifoWCenieMag) == 1) return TekstObslugiParametrow(71, "ceny FIFO (wg kostfil.exe)");
    return given.isEmpty() ? TekstObslugiParametrow(72, "ceny magazynowe") : given;
}

void TDmORXWDWykazy::CfgInneParamsPoziomCenNaRemanenciePrepareDropList(TMCfgParam& sender) {
    QStringList& list = sender.DropList();
    if (list.size() > 6) list[6] = NazwaPoziomuCenMagazynowych(list[6]);
    if (CzyRozliczaniePartii() && list.size() > 7) list.removeAt(7);
}

void TDmORXWDWykazy::CfgInneParamsPoziomCenNaRemanencieDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                              QString& text, int& integer, double& number,
                                                              long double& extended, TDateTime& dateTime) {
    if (kind != cvkInteger) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        return;
    }
    integer = LiczbaZTekstu(sender.GetValue(), 0);
    if (integer == 7 && CzyRozliczaniePartii()) {
        integer = 6;
        if (sender.GetDropList().size() > 6) sender.DropList()[6] = NazwaPoziomuCenMagazynowych(sender.GetDropList()[6]);
    }
}

void TDmORXWDWykazy::CfgInneParamsCenaFifoWCenieMagDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                          int& integer, double& number, long double& extended,
                                                          TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger && CzyRozliczaniePartii()) integer = 0;
}

void TDmORXWDWykazy::CfgInneParamsCenaFifoWCenieMagSetText(TMCfgParam& sender, const QString& /*text*/, int index) {
    if (index > 0 && CzyRozliczaniePartii()) {
        Uwaga(TekstObslugiParametrow(73, "Gdy włączona praca z partiami towarów nie można używać rozliczania "
                                         "programem Kostfil.exe."));
        index = 0;
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}

bool TDmORXWDWykazy::CzyPartieLubKostfil() {
    return CzyRozliczaniePartii() || WartoscParametru(kCenaFifoWCenieMag) == 1;
}

void TDmORXWDWykazy::CfgInneParamsPozCenFifoWRapDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                       int& integer, double& number, long double& extended,
                                                       TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind == cvkInteger && CzyPartieLubKostfil()) integer = 0;
}

void TDmORXWDWykazy::CfgInneParamsPozCenFifoWRapSetText(TMCfgParam& sender, const QString& /*text*/, int index) {
    if (index == 1 && CzyPartieLubKostfil()) {
        Uwaga(TekstObslugiParametrow(74, "Nie można włączyć parametru gdy włączona praca z partiami lub Kostfil.exe."));
        index = 0;
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgVeduVaziParamsRegulyRabatoweDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                           int& integer, double& number, long double& extended,
                                                           TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgVeduVaziParamsRegulyRabatoweSetText(TMCfgParam& sender, const QString& /*text*/, int index) {
    if (index == 0 || index == 1) sender.SetAsInteger(index);
}

// --- the cash report -----------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgInneParamsSposobLiczeniaRaportuKasowegoDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                      QString& text, int& integer, double& number,
                                                                      long double& extended, TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
}

void TDmORXWDWykazy::CfgInneParamsSposobLiczeniaRapKasowegoSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                   int index) {
    if (index != 1) {
        sender.SetAsInteger(index);
        return;
    }
    const QString question =
        BazaDanych->GetTypAplikacji() == 5
            ? TekstObslugiParametrow(75, "Dla działania tego trybu potrzebny jest moduł dodatkowy rozliczania "
                                         "kasjerów w programie Orxeon 7 na sklepach.\n") +
                  TekstObslugiParametrow(76, "Dodatkowo wymagana jest odpowiednia konfiguracja profili Rozliczenia "
                                             "zmian kasjerów w Tillan 7.\n\n") +
                  TekstObslugiParametrow(77, "Na pewno zmienić ustawienie tego parametru?")
            : TekstObslugiParametrow(78, "Raport z takim ustawieniem będzie prawidłowo działał jedynie przy "
                                         "współpracy ze stanowiskami Tillan 7.2 oraz VeduVazi.\n") +
                  TekstObslugiParametrow(79, "Dla elektronicznych kas fiskalnych to nie będzie działać "
                                             "prawidłowo.\n\n") +
                  TekstObslugiParametrow(80, "Na raporcie kasowym nie będą uwzględniane składniki:\n") +
                  TekstObslugiParametrow(81, "doładowanie i rozładowanie karty oraz zerowanie stanu gotówki.\n\n") +
                  TekstObslugiParametrow(82, "Koniecznym jest wykonywanie na bieżąco rozliczeń zmian kasjerów oraz "
                                             "wypełnianie na nich kwot w kolumnie ") +
                  QStringLiteral("\"Zamknięcie\".\n") +
                  TekstObslugiParametrow(83, "Pozycja Utarg na kasie jest bowiem brana z tych pól.\n\n") +
                  TekstObslugiParametrow(84, "Czy jesteś pewien, że spełniasz powyższe?");
    const int answer = TxTools::MsgBox(question, TekstObslugiParametrow(85, "Raport kasowy"),
                                       MB_YESNO | MB_ICONEXCLAMATION);
    sender.SetAsInteger(answer == IDYES ? 1 : 0);
}

// --- the VAT rate change day ---------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgInneParamsDataZmianyStawekVATDecode(TMCfgParam& sender, TMCfgValueKind /*kind*/,
                                                            QString& text, int& integer, double& number,
                                                            long double& extended, TDateTime& dateTime) {
    TDateTime day = 0;
    const QString stored = sender.GetValue().trimmed();
    if (!stored.isEmpty()) {
        try {
            day = TdtTools::FromString(stored, TdtTools::kFormCompact);
        } catch (const EMException&) {
            day = 0;
        }
    }
    if (day < 0.1) day = 0;
    dateTime = day;
    text = day == 0 ? QString() : TdtTools::ToString(day, TdtTools::kFormDate);
    integer = static_cast<int>(std::trunc(day));
    number = integer;
    extended = integer;
}

void TDmORXWDWykazy::CfgInneParamsDataZmianyStawekVATBtnClick(TMCfgParam& sender, unsigned char /*button*/) {
    const TORXWyborDatyZmianyStawekVAT window = PobierzWyborDatyZmianyStawekVAT();
    if (!window) {
        throw EMException(QStringLiteral("Okno daty zmiany stawek VAT nie jest dostępne w tym programie "
                                         "(podsystem grupowych zmian stawek VAT)"));
    }
    TDateTime day = sender.GetAsDateTime();
    // The item's own date encoding writes 14 digits; the day is kept as its eight.
    if (window(*this, day)) sender.SetValue(day < 0.1 ? QString() : DzienDoZapisu(day));
}

namespace {

[[noreturn]] void BrakPodsumowanWCenachSp() {
    throw EMException(QStringLiteral("Konfiguracja podsumowań w cenach sprzedaży nie jest dostępna w tym programie "
                                     "(podsystem dokumentów)"));
}

}  // namespace

void TDmORXWDWykazy::OpisPodsumowanWCenachSp(QString& text) {
    const TORXPodsumowaniaWCenachSp summaries = PobierzPodsumowaniaWCenachSp();
    if (!summaries.Opis) BrakPodsumowanWCenachSp();
    text = summaries.Opis(*this);
}

bool TDmORXWDWykazy::KonfigurujPodsumowaniaWCenachSp() {
    const TORXPodsumowaniaWCenachSp summaries = PobierzPodsumowaniaWCenachSp();
    if (!summaries.Konfiguruj) BrakPodsumowanWCenachSp();
    return summaries.Konfiguruj(*this);
}

void TDmORXWDWykazy::CfgInneParamsPodsumowanieSprzedazyNaMPMWZakGetText(TMCfgParam& /*sender*/, QString& text,
                                                                         bool /*display*/) {
    OpisPodsumowanWCenachSp(text);
}

void TDmORXWDWykazy::CfgInneParamsPodsumowanieSprzedazyNaMPMWZakBtnClick(TMCfgParam& /*sender*/,
                                                                          unsigned char /*button*/) {
    // The window stores the parameter itself; the grid reads it again afterwards.
    KonfigurujPodsumowaniaWCenachSp();
}

// --- shared document texts and the payment method ------------------------------------------------------------------------

void TDmORXWDWykazy::CfgInneParamsTekstyDodatkoweDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
                                                        int& integer, double& number, long double& extended,
                                                        TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind != cvkInteger || !CzySklepWSieci()) return;
    TORXPoleceniaCentraliDlaSklepu instructions(*this);
    instructions.Wczytaj();
    if (instructions.StaleTekstyDokZCentrali) integer = instructions.StaleTekstyDokParamZCentrali;
}

void TDmORXWDWykazy::CfgInneParamsTekstyDodatkoweSetText(TMCfgParam& sender, const QString& /*text*/, int index) {
    if (CzySklepWSieci()) {
        TORXPoleceniaCentraliDlaSklepu instructions(*this);
        instructions.Wczytaj();
        if (instructions.StaleTekstyDokZCentrali) {
            Uwaga(TekstObslugiParametrow(86, "W centrali jest włączona replikacja Stałych tekstów dodatkowych "
                                             "dokumentów.\n") +
                  TekstObslugiParametrow(87, "W takim przypadku parametr ") + QStringLiteral("\"Teksty dodatkowe\"") +
                  TekstObslugiParametrow(88, " można ustawiać tylko w centrali."));
            index = instructions.StaleTekstyDokParamZCentrali;
        }
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}

TORXFormyPlatnosci* TDmORXWDWykazy::SlownikFormPlatnosci() {
    if (!FormyPlatnosci) {
        auto forms = std::make_unique<TORXFormyPlatnosci>(*BazaDanych);
        try {
            forms->Wczytaj();
        } catch (const std::exception&) {
            // The built-in forms serve until the module is made again.
        }
        FormyPlatnosci.Ustaw(std::move(forms));
    }
    return FormyPlatnosci.Pobierz<TORXFormyPlatnosci>();
}

void TDmORXWDWykazy::CfgInneParamsRozlDokDomyslnaMetodaZaplatyDecode(TMCfgParam& sender, TMCfgValueKind kind,
                                                                     QString& text, int& integer, double& number,
                                                                     long double& extended, TDateTime& dateTime) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind != cvkInteger) return;
    const TORXFormyPlatnosci* forms = SlownikFormPlatnosci();
    if (integer < 0 || forms == nullptr || integer > forms->PobierzLiczbe()) integer = 0;
}

void TDmORXWDWykazy::CfgInneParamsRozlDokDomyslnaMetodaZaplatyGetText(TMCfgParam& sender, QString& text,
                                                                      bool /*display*/) {
    const int method = sender.GetAsInteger();
    if (method <= 0) {
        text = TekstObslugiParametrow(89, "Pobierana z pierwszego dokumentu");
        return;
    }
    const TORXFormyPlatnosci* forms = SlownikFormPlatnosci();
    text = forms != nullptr && method - 1 < forms->PobierzLiczbe() ? forms->PobierzTekst(method - 1) : QString();
}

void TDmORXWDWykazy::CfgInneParamsRozlDokDomyslnaMetodaZaplatyPrepareDropList(TMCfgParam& sender) {
    sender.DropList().clear();
    sender.DropList() << TekstObslugiParametrow(89, "Pobierana z pierwszego dokumentu");
    TORXFormyPlatnosci forms(*BazaDanych);
    forms.Wczytaj();
    for (int i = 0; i < forms.PobierzLiczbe(); ++i) sender.DropList() << forms.PobierzTekst(i);
}
