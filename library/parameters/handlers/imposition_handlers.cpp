// library/parameters/handlers/imposition_handlers.cpp
// The head office's imposition parameters: what of its own data it imposes on its shops. The handlers keep the
// parameters consistent, warn about what the shops lose and note the one-time actions of the next save.
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "platform/foundation/message_box.h"

#include <initializer_list>

namespace {

constexpr int kNarzucacUzytkownikow = 494;
constexpr int kNarzucacRoleUzytkownikow = 500;
constexpr int kNarzucacRoleKasjerow = 501;
constexpr int kNarzucacBanki = 519;
constexpr int kNarzucacProwizje = 520;
constexpr int kReplikacjaWzorcowReceptur = 444;
constexpr int kNarzucacWzorceGrupowegoGen = 514;

// A role scope covers a user scope (not 0) when it imposes on all shops or on the same shops.
bool Obejmuje(int rola, int uzytkownicy) { return rola == 3 || rola == uzytkownicy; }

const char* const kBledneUstawienie = "Błędne ustawienie paramentrów";

}  // namespace

void TDmORXWDWykazy::PowiazProceduryNarzucania() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacUzytkownikowNaSklepySetText, this,
                 &M::CfgCentralaParamsNarzucacUzytkownikowNaSklepySetText);
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacRoleUzytkownikowSetText, this,
                 &M::CfgCentralaParamsNarzucacRoleUzytkownikowSetText);
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacRoleKasjerowSetText, this,
                 &M::CfgCentralaParamsNarzucacRoleKasjerowSetText);
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacPasekNarzedziowySetText, this,
                 &M::CfgCentralaParamsNarzucacPasekNarzedziowySetText);
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacBankiIKontaBankoweSetText, this,
                 &M::CfgCentralaParamsNarzucacBankiIKontaBankoweSetText);
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacProwizjeIOdsetkiSetText, this,
                 &M::CfgCentralaParamsNarzucacProwizjeIOdsetkiSetText);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaPosPaymentFormSetText, this,
                 &M::CfgCentralaParamsReplikacjaPosPaymentFormSetText);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaStalychTekstowDokumentowSetText, this,
                 &M::CfgCentralaParamsReplikacjaStalychTekstowDokumentowSetText);
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacWzorceGrupowegoGenRecepturSetText, this,
                 &M::CfgCentralaParamsNarzucacWzorceGrupowegoGenRecepturSetText);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaWzorcowRecepturSetText, this,
                 &M::CfgCentralaParamsReplikacjaWzorcowRecepturSetText);
}

int TDmORXWDWykazy::WartoscParametru(int numer) { return PobierzParametr(numer, true)->GetAsInteger(); }

void TDmORXWDWykazy::CfgCentralaParamsNarzucacUzytkownikowNaSklepySetText(TMCfgParam& sender, const QString& /*text*/,
                                                                          int index) {
    if (index == 0) {
        NarzucUzytkownikowNaSklepy = false;
        sender.SetAsInteger(0);
        return;
    }
    if (!Obejmuje(WartoscParametru(kNarzucacRoleUzytkownikow), index) ||
        !Obejmuje(WartoscParametru(kNarzucacRoleKasjerow), index)) {
        PokazKawalki({{"TDmORXWDCfgCentrstr", "Aby można było włączyć narzucanie użytkowników na sklepy", kLF},
               {"TDmORXWDCfgCentrstr_00001", "musi być również włączone narzucanie ról użytkowników i kasjerów.", kLF},
               {"TDmORXWDCfgCentrstr_00002", "(parametry: \"Narzucać role użytkowników na sklepy\" oraz", kLF},
               {"TDmORXWDCfgCentrstr_00003", "\"Narzucać role kasjerów na sklepy\")"}},
              "CfgCentrTxToolsMsgBoxstr", kBledneUstawienie, MB_ICONEXCLAMATION);
        return;
    }
    const int answer = PokazKawalki(
        {{"TDmORXWDCfgCentrstr_00004",
          "Przed włączeniem narzucania użytkowników na sklepy upewnij się, że założyłeś i przydzieliłeś nowych "
          "użytkowników na wszystkie sklepy w sieci (np. na podstawie replik, bazując na danych zaimportowanych ze "
          "sklepów o użytkownikach aktualnie korzystających z programu Orxeon).",
          kLF},
         {"TDmORXWDCfgCentrstr_00005",
          "Włączenie \"Narzucania użytkowników na sklepy\" spowoduje przy najlbliższej transmisji danych do sklepów "
          "w sieci, deaktywację wszystkich użytkowników założonych bezpośrednio w bazach sklepów, uniemożliwiając "
          "tym samym ich zalogowanie do programu.",
          kLF2},
         {"TDmORXWDCfgCentrstr_00006", "Aby przydzielić użytkowników na sklepy skorzystaj z opcji dostępnej w menu:",
          kLF},
         {"TDmORXWDCfgCentrstr_00007",
          "Kontrola -> Użytkownicy -> Dla Sklepów -> Przydział użytkownika/ wielu użytkowników z replik", kLF2},
         {"TDmORXWDCfgCentrstr_00008",
          "Czy jesteś pewien, że przydzieliłeś użytkowników do sklepów i chcesz włączyć ich narzucanie na sklepy?"}},
        "rifmrYesTxToolsMsgBoxstr", "UWAGA", MB_YESNO | MB_ICONEXCLAMATION);
    if (answer != IDYES) return;
    if (index != sender.GetAsInteger()) NarzucUzytkownikowNaSklepy = true;
    sender.SetAsInteger(index);
}

void TDmORXWDWykazy::NarzucanieRol(TMCfgParam& sender, int index, bool kasjerzy) {
    const int users = WartoscParametru(kNarzucacUzytkownikow);
    if (index != 3 && users != 0 && index != users) {
        PokazKawalki({{kasjerzy ? "TDmORXWDCfgCentrstr_00016" : "TDmORXWDCfgCentrstr_00009",
                "Ponieważ włączone jest narzucanie użytkowników na sklepy", kLF},
               {kasjerzy ? "TDmORXWDCfgCentrstr_00017" : "TDmORXWDCfgCentrstr_00010",
                "musi być również włączone narzucanie ról użytkowników i kasjerów.", kLF},
               {kasjerzy ? "TDmORXWDCfgCentrstr_00018" : "TDmORXWDCfgCentrstr_00011",
                "Aby wyłączyć ten parametr należy najpierw wyłączyć narzucanie użytkowników."}},
              kasjerzy ? "CfgCentrTxToolsMsgBoxstr_00002" : "CfgCentrTxToolsMsgBoxstr_00001", kBledneUstawienie,
              MB_ICONEXCLAMATION);
        return;
    }
    if (index != 0) {
        const int answer =
            kasjerzy
                ? PokazKawalki({{"TDmORXWDCfgCentrstr_00019",
                          "Włączenie opcji \"narzucać role kasjerów na sklepy\" spowoduje nadpisanie przy "
                          "najlbliższej transmisji danych do sklepów w sieci istniejących tam ról kasjerów wg "
                          "konfiguracji z centrali sieci.",
                          kLF},
                         {"TDmORXWDCfgCentrstr_00020",
                          "Upewnij się, że w centrali masz aktualne i uzgodnione nazwy ról kasjerów. Aby to zrobić "
                          "skorzystaj z opcji dostępnej w menu:",
                          kLF},
                         {"TDmORXWDCfgCentrstr_00021", "Kontrola -> Użytkownicy -> Dla Sklepów -> Role Kasjerów", kLF2},
                         {"TDmORXWDCfgCentrstr_00022",
                          "Czy jesteś pewien, że chcesz włączyć narzucanie ról kasjerów na sklepy?"}},
                        "rifmrYesTxToolsMsgBoxstr_00002", "UWAGA", MB_YESNO | MB_ICONEXCLAMATION)
                : PokazKawalki({{"TDmORXWDCfgCentrstr_00012",
                          "Włączenie opcji \"narzucać role użytkowników na sklepy\" spowoduje nadpisanie przy "
                          "najlbliższej transmisji danych do sklepów w sieci istniejących tam ról użytkowników wg "
                          "konfiguracji z centrali sieci.",
                          kLF},
                         {"TDmORXWDCfgCentrstr_00013",
                          "Upewnij się, że w centrali masz aktualne i uzgodnione nazwy ról użytkowników. Aby to "
                          "zrobić skorzystaj z opcji dostępnej w menu:",
                          kLF},
                         {"TDmORXWDCfgCentrstr_00014", "Kontrola -> Użytkownicy -> Dla Sklepów -> Role Użytkowników",
                          kLF2},
                         {"TDmORXWDCfgCentrstr_00015",
                          "Czy jesteś pewien, że chcesz włączyć narzucanie ról użytkowników na sklepy?"}},
                        "rifmrYesTxToolsMsgBoxstr_00001", "UWAGA", MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES) return;
    }
    const int other = WartoscParametru(kasjerzy ? kNarzucacRoleUzytkownikow : kNarzucacRoleKasjerow);
    if (index != 0 && index != sender.GetAsInteger()) NarzucRoleNaSklepy = true;
    else if (index == 0 && other == 0) NarzucRoleNaSklepy = false;
    sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgCentralaParamsNarzucacRoleUzytkownikowSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                      int index) {
    NarzucanieRol(sender, index, false);
}

void TDmORXWDWykazy::CfgCentralaParamsNarzucacRoleKasjerowSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                  int index) {
    NarzucanieRol(sender, index, true);
}

void TDmORXWDWykazy::CfgCentralaParamsNarzucacPasekNarzedziowySetText(TMCfgParam& sender, const QString& /*text*/,
                                                                      int index) {
    NarzucPasekNarzedziowy = index != 0;
    sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgCentralaParamsNarzucacProwizjeIOdsetkiSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                      int index) {
    if (index != 0 && WartoscParametru(kNarzucacBanki) == 0) {
        PokazKawalki({{"TDmORXWDCfgCentrstr_00025", "Aby można było włączyć narzucanie prowizji i odsetek na sklepy", kLF},
               {"TDmORXWDCfgCentrstr_00026", "musi być również włączone narzucanie banków i kont bankowych.", kLF},
               {"TDmORXWDCfgCentrstr_00027", "(parametr: \"Narzucać na sklepy banki i konta bankowe\")", kLF}},
              "CfgCentrTxToolsMsgBoxstr_00003", kBledneUstawienie, MB_ICONEXCLAMATION);
        return;
    }
    if (index != 0 && index != sender.GetAsInteger()) NarzucProwizjeIOdsetki = true;
    if (index == 0) NarzucProwizjeIOdsetki = false;
    sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgCentralaParamsNarzucacBankiIKontaBankoweSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                        int index) {
    if (index == 0 && WartoscParametru(kNarzucacProwizje) != 0) {
        PokazKawalki({{"TDmORXWDCfgCentrstr_00028", "Ponieważ włączone jest narzucanie prowizji i odsetek na sklepy", kLF},
               {"TDmORXWDCfgCentrstr_00029", "musi być również włączone narzucanie banków i kont bankowych.", kLF},
               {"TDmORXWDCfgCentrstr_00030",
                "Aby wyłączyć ten parametr należy najpierw wyłączyć narzucanie prowizji i odsetek."}},
              "CfgCentrTxToolsMsgBoxstr_00005", kBledneUstawienie, MB_ICONEXCLAMATION);
        return;
    }
    if (index != 0 && index != sender.GetAsInteger()) NarzucBankiIKontaBankowe = true;
    if (index == 0) NarzucBankiIKontaBankowe = false;
    sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaPosPaymentFormSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                      int index) {
    const int current = sender.GetAsInteger();
    if (index != 0 && index != current) NarzucFormyPlatnosciPos = true;
    else if (index == 0 && current == 0) NarzucFormyPlatnosciPos = false;
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
    if (index > 0) {
        PokazKawalki({{"TDmORXWDCfgCentrstr_00023",
                "Włączenie replikacji form płatności Vorode7 z centrali spowoduje nadpisanie istniejących już form "
                "płatności w sklepie.",
                kCRLF},
               {"TDmORXWDCfgCentrstr_00024", "Upewnij się, że w centrali masz aktualny i zgodny wykaz tych form płatności."}},
              "ntrTxToolsMsgBoxstrc_str", "Replikacja form płatności Tillan 7", MB_OK);
    }
}

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaStalychTekstowDokumentowSetText(TMCfgParam& sender,
                                                                                const QString& /*text*/, int index) {
    int shops = 0;
    if (!CzyCentralaSieci(shops, false) || !WLiscie(sender, index)) return;
    if (index > 0) WyslijStaleTekstyDokumentow = true;
    sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgCentralaParamsNarzucacWzorceGrupowegoGenRecepturSetText(TMCfgParam& sender,
                                                                                const QString& /*text*/, int index) {
    if (index == 1 && WartoscParametru(kReplikacjaWzorcowReceptur) != 2) {
        PokazKawalki({{"TDmORXWDCfgCentrstr_00039", "Zmiana wartości parametru nie jest możliwa, gdy włączony parametr",
                kCRLF},
               {"TDmORXWDCfgCentrstr_00040",
                " \"Replikacja do sklepów wzorców receptur\" ustawiony jest na wartość: \"tak, blokada zakładania i "
                "modyfikacji na sklepie\"."}},
              "ntrTxToolsMsgBoxstrc_str_00003", "UWAGA!", MB_ICONEXCLAMATION);
        index = 0;
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaWzorcowRecepturSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                       int index) {
    if (index != 2 && WartoscParametru(kNarzucacWzorceGrupowegoGen) != 0) {
        PokazKawalki({{"TDmORXWDCfgCentrstr_00041", "Zmiana wartości parametru nie jest możliwa, gdy włączony jest parametr",
                kCRLF},
               {"TDmORXWDCfgCentrstr_00042",
                " \"Narzucać na sklepy listę wzorców do grupowego generowania receptur\"."}},
              "ntrTxToolsMsgBoxstrc_str_00004", "UWAGA!", MB_ICONEXCLAMATION);
        index = 2;
    }
    if (WLiscie(sender, index)) sender.SetAsInteger(index);
}
