// library/parameters/handlers/replication_rule_handlers.cpp
// The head office's replication rules: which contractor and goods fields the head office overwrites in its
// shops, the contractor lock, imposed prices, franchise purchase prices and how data from the shops is taken.
// A widened or changed rule notes that the next save sends all contractors or central goods again.
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/handlers/handler_binding.h"
#include "library/parameters/registry/dynamic_groups.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

#include <initializer_list>

namespace {

constexpr int kReplikacjaAsortymentow = 421;
constexpr int kDokumentySklepoweDoMagazynow = 423;
constexpr int kBlokadaReplikacjiKth = 429;
constexpr int kPowiazaniaTowWReplu = 431;
constexpr int kReplikacjaKursowWalut = 448;
constexpr int kRozliczeniaSieciowe = 467;

// The contractor and goods fields the rules name.
constexpr int kPoleKraje = 50;
constexpr int kPoleCzyOdbPlatnik = 51;
constexpr int kPoleOdbPlatnikLista = 52;
constexpr int kPoleCzyDostPlatnik = 53;
constexpr int kPoleDostPlatnikLista = 54;
constexpr int kPoleTowaruAsortyment = 28;

constexpr int kPytanie = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;          // 292
constexpr int kOstrzezenieZPytaniem = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;  // 308

QString KluczPolaKontrahenta(int field) { return QString::fromUtf8(PolaReplikacjiKontrahenta()[field].name); }

}  // namespace

void TDmORXWDWykazy::PowiazProceduryReplikacji() {
    using Id = TCfgHandlerId;
    using M = TDmORXWDWykazy;
    TCfgHandlerRegistry& r = *procedury_;
    PowiazMetode(r, Id::CfgCentralaParamsBlokadaReplikacjiKthSetText, this,
                 &M::CfgCentralaParamsBlokadaReplikacjiKthSetText);
    PowiazMetode(r, Id::CfgCentralaParamsNarzucacCeneZKartyTowaruSetText, this,
                 &M::CfgCentralaParamsNarzucacCeneZKartyTowaruSetText);
    PowiazMetode(r, Id::CfgCentralaParamsCenyZakDlaSklepowFranszyzowychSetText, this,
                 &M::CfgCentralaParamsCenyZakDlaSklepowFranszyzowychSetText);
    PowiazMetode(r, Id::CfgCentralaParamsDokumentySklepoweDoMagazynowSetText, this,
                 &M::CfgCentralaParamsDokumentySklepoweDoMagazynowSetText);
    PowiazMetode(r, Id::CfgCentralaParamsRozliczeniaSiecioweSetText, this,
                 &M::CfgCentralaParamsRozliczeniaSiecioweSetText);
    PowiazMetode(r, Id::CfgCentralaParamsPowiazaniaTowWRepluSetText, this,
                 &M::CfgCentralaParamsPowiazaniaTowWRepluSetText);
    PowiazMetode(r, Id::CfgCentralaParamsReplikacjaAsortymentowNaSklepySetText, this,
                 &M::CfgCentralaParamsReplikacjaAsortymentowNaSklepySetText);
    ProceduraReplKthSetText = MetodaModulu(this, &M::CfgReplKthParamsSetText);
    ProceduraReplTowSetText = MetodaModulu(this, &M::CfgReplTowParamsSetText);
}

bool TDmORXWDWykazy::CzyCentrala() {
    int shops = 0;
    return CzyCentralaSieci(shops, false);
}

int TDmORXWDWykazy::TrybPolaKontrahenta(int field) {
    TMCfgParam* item = CfgReplKth->FindParam(KluczPolaKontrahenta(field));
    return item != nullptr ? item->GetAsInteger() : 0;
}

bool TDmORXWDWykazy::PotwierdzPowiazaniaTowarow() {
    return PokazKawalki({{"str_00051",
                   "Uwaga: ustawienie parametru \"Powiązania towarów przy replikacji ze sklepu\" na wartość", kCRLF},
                  {"str_00052", "inną niż \"z istniejącymi lub zakładać nowe\", jeśli jest równocześnie włączone",
                   kCRLF},
                  {"str_00053", "tworzenie dodatkowych kopii dokumentów sklepowych w magazynach centrali,", kCRLF},
                  {"str_00054", "spowoduje że niektórym dokumentom w centrali brakować będzie pozycji.", kCRLF},
                  {"str_00055",
                   "Jeśli mają być tworzone dodatkowe kopie w magazynach centrali, to lepiej żeby parametr", kCRLF},
                  {"str_00056",
                   "\"Powiązania towarów przy replikacji ze sklepu\" był ustawiony \"z istniejącymi lub zakładać "
                   "nowe\".",
                   kCRLF2},
                  {"str_00057", "Czy na pewno ustawić parametr zgodnie z wybraną z listy wartością?"}},
                 "urnTxToolsMsgBoxstrc_str", "Wykryto potencjalny problem", kOstrzezenieZPytaniem) == IDYES;
}

// --- contractor fields ---------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgReplKthParamsSetText(TMCfgParam& sender, const QString& /*text*/, int index) {
    if (!CzyCentrala() || !WLiscie(sender, index)) return;
    const QString title = QStringLiteral("Błędne ustawienie parametru");
    if (sender.IsTheSameName(KluczPolaKontrahenta(kPoleKraje)) && index != 0 &&
        WartoscParametru(kReplikacjaKursowWalut) == 0) {
        PokazKawalki({{"TDmORXWDCfgReplKstr_00002", "Aby narzucanie krajów dla kontrahentów zadziałało", kLF},
               {"TDmORXWDCfgReplKstr_00003", "musi też być włączony parametr: \"Replikacja kursów walut oraz krajów\" "}},
              "CfgReplKTxToolsMsgBoxstr_00001", "Błędne ustawienie parametru", MB_ICONEXCLAMATION);
        return;
    }
    const bool receiversList = sender.IsTheSameName(KluczPolaKontrahenta(kPoleOdbPlatnikLista));
    const bool suppliersList = sender.IsTheSameName(KluczPolaKontrahenta(kPoleDostPlatnikLista));
    if ((receiversList || suppliersList) && index != 0) {
        const QString payers = receiversList ? QStringLiteral("odbiorców płatnika") : QStringLiteral("dostawców płatnika");
        if (TrybPolaKontrahenta(receiversList ? kPoleCzyOdbPlatnik : kPoleCzyDostPlatnik) == 0) {
            TxTools::MsgBox(QStringLiteral("Aby można było włączyć narzucanie ") + payers +
                                QStringLiteral(" dla kontrahentów\r\nparametr: \"") +
                                (receiversList ? QStringLiteral("czy odbiorca jest płatnikiem")
                                               : QStringLiteral("czy dostawca jest płatnikiem")) +
                                QStringLiteral("\" musi być ustawiony na \"w centrali\"."),
                            title, MB_ICONEXCLAMATION);
            return;
        }
        if (WartoscParametru(kBlokadaReplikacjiKth) != 0 &&
            TxTools::MsgBox(QStringLiteral("Ograniczenie replikacji kontrahentów przez parametr \"Blokada replikacji "
                                           "kontrahentów do sklepów\"\r\nmoże mieć wpływ na replikację wszystkich ") +
                                payers + QStringLiteral(".\r\n\r\nCzy na pewno chcesz zmienić wartość parametru?"),
                            title, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
    }
    const bool receiversQuestion = sender.IsTheSameName(KluczPolaKontrahenta(kPoleCzyOdbPlatnik));
    const bool suppliersQuestion = sender.IsTheSameName(KluczPolaKontrahenta(kPoleCzyDostPlatnik));
    if ((receiversQuestion || suppliersQuestion) && index != 1 &&
        TrybPolaKontrahenta(receiversQuestion ? kPoleOdbPlatnikLista : kPoleDostPlatnikLista) != 0) {
        TxTools::MsgBox(QStringLiteral("Aby można było wyłączyć narzucanie ") +
                            (receiversQuestion ? QStringLiteral("czy odbiorca jest płatnikiem")
                                               : QStringLiteral("czy dostawca jest płatnikiem")) +
                            QStringLiteral(" dla kontrahentów\r\nparametr: \"") +
                            (receiversQuestion ? QStringLiteral("odbiorcy płatnika") : QStringLiteral("dostawcy płatnika")) +
                            QStringLiteral("\" musi być ustawiony na \"w sklepie\"."),
                        title, MB_ICONEXCLAMATION);
        return;
    }
    if (WyslijKontrahentowNaSklepy || sender.GetAsInteger() != 0 || index == 0) {
        sender.SetAsInteger(index);
        return;
    }
    const int answer =
        PokazKawalki({{"str_00035", "Zamierzasz zwiększyć zakres danych kontrahenta nadpisywanych w bazach sklepów", kCRLF},
               {"str_00036", "na podstawie zapisów z bazy danych centrali.", kCRLF},
               {"str_00037",
                "Po zmianie parametru konieczna jest aktualizacja danych wszystkich kontrahentów na sklepach,", kCRLF},
               {"str_00038", "aby zagwarantować zgodność odpowiednich danych sklepu i centrali.", kCRLF2},
               {"str_00039", "Za chwilę, przy zapisie zmodyfikowanych parametrów, program automatycznie ustawi", kCRLF},
               {"str_00040", "wszystkim kontrahentom flagę 'do wysłania na sklepy'.", kCRLF},
               {"str_00041", "Najbliższa replikacja do sklepów może być długotrwała.", kCRLF2},
               {"str_00042", "Czy na pewno chcesz zmienić wartość parametru ?", kCRLF}},
              "ifTxToolsMsgBoxstrc_str_00001", "Zmiana zasad replikacji kontrahentów", kPytanie);
    if (answer != IDYES) return;
    WyslijKontrahentowNaSklepy = true;
    sender.SetAsInteger(index);
}

// --- goods fields --------------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgReplTowParamsSetText(TMCfgParam& sender, const QString& /*text*/, int index) {
    if (!CzyCentrala() || !WLiscie(sender, index)) return;
    const int assortmentReplication = WartoscParametru(kReplikacjaAsortymentow);
    if (sender.IsTheSameName(QString::fromUtf8(PolaReplikacjiTowaru()[kPoleTowaruAsortyment].name)) && index != 0 &&
        assortmentReplication != 2 && assortmentReplication != 3) {
        PokazKawalki({{"TDmORXWDCfgReplTstr_00005", "Aby można było włączyć regułę replikacji asortymentu", kLF},
               {"TDmORXWDCfgReplTstr_00006", "musi też być włączony parametr: \"Replikacja asortymentów na sklepy\" "},
               {"TDmORXWDCfgReplTstr_00007", "na jedną z opcji:", kLF},
               {"TDmORXWDCfgReplTstr_00008", "- \"nowe towary: znajdź asortyment lub dodaj brakujący\"", kLF},
               {"TDmORXWDCfgReplTstr_00009", "- \"wszystkie towary: znajdź asortyment lub dodaj brakujący\"", kLF}},
              "CfgReplTTxToolsMsgBoxstr_00001", "Błędne ustawienie paramentrów", MB_ICONEXCLAMATION);
        return;
    }
    if (WyslijTowaryCentralneNaSklepy || sender.GetAsInteger() >= index) {
        sender.SetAsInteger(index);
        return;
    }
    const int answer = PokazKawalki(
        {{"str_00043", "Zamierzasz zwiększyć zakres danych towaru centralnego nadpisywanych w bazach sklepów", kCRLF},
         {"str_00044", "na podstawie zapisów z bazy danych centrali.", kCRLF},
         {"str_00045",
          "Po zmianie parametru konieczna jest aktualizacja danych wszystkich towarów centralnych na sklepach,", kCRLF},
         {"str_00046", "aby zagwarantować zgodność odpowiednich danych sklepu i centrali.", kCRLF2},
         {"str_00047", "Za chwilę, przy zapisie zmodyfikowanych parametrów, program automatycznie ustawi", kCRLF},
         {"str_00048", "wszystkim towarom centralnym flagę 'do wysłania na sklepy'.", kCRLF},
         {"str_00049", "Najbliższa replikacja do sklepów może być długotrwała.", kCRLF2},
         {"str_00050", "Czy na pewno chcesz zmienić wartość parametru ?", kCRLF}},
        "ifTxToolsMsgBoxstrc_str_00002", "Zmiana zasad replikacji towarów centralnych", kPytanie);
    if (answer != IDYES) return;
    WyslijTowaryCentralneNaSklepy = true;
    sender.SetAsInteger(index);
}

// --- the contractor lock and prices ------------------------------------------------------------------------------------

void TDmORXWDWykazy::CfgCentralaParamsBlokadaReplikacjiKthSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                  int index) {
    const int current = sender.GetAsInteger();
    if (index < 0 || index == current) return;
    if (!CzyCentrala()) {
        sender.SetAsInteger(index);
        return;
    }
    if (current == 0 && index != 0) {
        const int answer = PokazKawalki(
            {{"str_00021", "Zablokowanie replikacji kontrahentów do sklepów nie spowoduje usunięcia", kCRLF},
             {"str_00022", "z baz sklepowych już wcześniej przesłanych kontrahentów.", kCRLF},
             {"str_00023", "Jedynie spowoduje, że w wyniku replikacji w bazach sklepów nie będą zakładani", kCRLF},
             {"str_00024", "nowi kontrahenci, a już wcześniej przesłani nie będą aktualizowani.", kCRLF2},
             {"str_00025", "Wyjątkiem są narzucani przez centralę dostawcy (dla wybranych towarów).", kCRLF},
             {"str_00026", "Tacy kontrahenci nadal będą przesyłani do tych sklepów, których dotyczą blokady dostawców.",
              kCRLF},
             {"str_00027", "Czy na pewno zmienić wartość tego parametru?", "", kCRLF}},
            "YesTxToolsMsgBoxstrc_str_00001", "Blokada replikacji kontrahentów", kPytanie);
        if (answer == IDYES) sender.SetAsInteger(index);
        return;
    }
    if (WyslijKontrahentowNaSklepy) {
        sender.SetAsInteger(index);
        return;
    }
    const int answer =
        PokazKawalki({{"str_00028", "Po zmianie zasad blokady replikacji kontrahentów konieczna jest", kCRLF},
               {"str_00029", "aktualizacja danych wszystkich kontrahentów na sklepach,", kCRLF},
               {"str_00030", "aby zagwarantować zgodność odpowiednich danych sklepu i centrali.", kCRLF2},
               {"str_00031", "Za chwilę, przy zapisie zmodyfikowanych parametrów, program automatycznie ustawi", kCRLF},
               {"str_00032", "wszystkim kontrahentom flagę 'do wysłania na sklepy'.", kCRLF},
               {"str_00033", "Najbliższa replikacja do sklepów może być długotrwała.", kCRLF2},
               {"str_00034", "Czy na pewno chcesz zmienić wartość parametru ?", kCRLF}},
              "ifTxToolsMsgBoxstrc_str", "Zmiana zasad replikacji kontrahentów", kPytanie);
    if (answer != IDYES) return;
    WyslijKontrahentowNaSklepy = true;
    sender.SetAsInteger(index);
}

void TDmORXWDWykazy::CfgCentralaParamsNarzucacCeneZKartyTowaruSetText(TMCfgParam& sender, const QString& /*text*/,
                                                                      int index) {
    const int current = sender.GetAsInteger();
    const int value = WLiscie(sender, index) ? index : current;
    if (CzyCentrala() && (current == 0) != (value == 0) && !WyslijTowaryCentralneNaSklepy) {
        const int answer = PokazKawalki(
            {{"str_00061", "Po zmianie tego parametru konieczna będzie aktualizacja wszystkich towarów centralnych",
              kCRLF},
             {"str_00062",
              "na wszystkich sklepach, aby zagwarantować zgodność odpowiednich danych sklepu i centrali.", kCRLF2},
             {"str_00063", "Za chwilę, przy zapisie zmodyfikowanych parametrów, program automatycznie ustawi", kCRLF},
             {"str_00064", "wszystkim towarom centralnym flagę 'do wysłania na sklepy'.", kCRLF},
             {"str_00065", "Najbliższa replikacja do sklepów może być długotrwała.", kCRLF2},
             {"str_00066", "Czy na pewno chcesz zmienić wartość parametru ?", kCRLF}},
            "ifTxToolsMsgBoxstrc_str_00003", "Zmiana zasad blokowania cen", kPytanie);
        if (answer != IDYES) return;
        WyslijTowaryCentralneNaSklepy = true;
    }
    sender.SetAsInteger(value);
}

void TDmORXWDWykazy::CfgCentralaParamsCenyZakDlaSklepowFranszyzowychSetText(TMCfgParam& sender,
                                                                            const QString& /*text*/, int index) {
    const int current = sender.GetAsInteger();
    const int value = WLiscie(sender, index) ? index : current;
    if (!CzyCentrala() || value == current || WyslijTowaryCentralneNaSklepy ||
        WyslijTowaryCentralneNaSklepyFranszyzowe) {
        sender.SetAsInteger(value);
        return;
    }
    const int answer = PokazKawalki(
        {{"str_00067", "Po zmianie tego parametru konieczna będzie aktualizacja wszystkich towarów centralnych",
          kCRLF},
         {"str_00068",
          "na sklepach franszyzowych, aby zagwarantować zgodność odpowiednich danych sklepu i centrali.", kCRLF2},
         {"str_00069", "Za chwilę, przy zapisie zmodyfikowanych parametrów, program automatycznie ustawi", kCRLF},
         {"str_00070", "wszystkim towarom centralnym flagę 'do wysłania na sklepy' dla sklepów franszyzowych.", kCRLF},
         {"str_00071", "Najbliższa replikacja do sklepów franszyzowych może być długotrwała.", kCRLF2},
         {"str_00072", "Czy na pewno chcesz zmienić wartość parametru ?", kCRLF}},
        "ifTxToolsMsgBoxstrc_str_00004", "Zmiana zasad blokowania cen", kPytanie);
    if (answer != IDYES) return;
    WyslijTowaryCentralneNaSklepyFranszyzowe = true;
    sender.SetAsInteger(value);
}

// --- data from the shops -----------------------------------------------------------------------------------------------

void TDmORXWDWykazy::KonfliktKopiiIRozliczen(bool zKopii) {
    PokazKawalki({{zKopii ? "str_00058" : "str_00073", "Nie mogą być w centrali włączone oba parametry:", kCRLF},
           {zKopii ? "str_00059" : "str_00074",
            "\"Dodatkowe kopie dokumentów ze sklepów w magazynach centrali\" oraz", kCRLF},
           {zKopii ? "str_00060" : "str_00075", "\"Replikacja należności na sklepy (rozliczenia sieciowe)\"."}},
          zKopii ? "TxToolsMsgBoxstrc_str" : "TxToolsMsgBoxstrc_str_00001", "Nieprawidłowa konfiguracja centrali",
          MB_ICONEXCLAMATION);
}

void TDmORXWDWykazy::CfgCentralaParamsDokumentySklepoweDoMagazynowSetText(TMCfgParam& sender, const QString& text,
                                                                          int index) {
    if (index != 0 && WartoscParametru(kRozliczeniaSieciowe) != 0) {
        KonfliktKopiiIRozliczen(true);
        index = 0;
    }
    if (sender.GetAsInteger() == 0 && index != 0 && WartoscParametru(kPowiazaniaTowWReplu) != 2 &&
        !PotwierdzPowiazaniaTowarow()) {
        Abort();
    }
    CfgParamsReadOnlyDropSetText(sender, text, index);
}

void TDmORXWDWykazy::CfgCentralaParamsRozliczeniaSiecioweSetText(TMCfgParam& sender, const QString& text,
                                                                 int index) {
    if (index != 0 && WartoscParametru(kDokumentySklepoweDoMagazynow) != 0) {
        KonfliktKopiiIRozliczen(false);
        index = 0;
    }
    CfgParamsReadOnlyDropSetText(sender, text, index);
}

void TDmORXWDWykazy::CfgCentralaParamsPowiazaniaTowWRepluSetText(TMCfgParam& sender, const QString& text,
                                                                 int index) {
    if (WartoscParametru(kDokumentySklepoweDoMagazynow) != 0 && index != sender.GetAsInteger() && index != 2 &&
        !PotwierdzPowiazaniaTowarow()) {
        Abort();
    }
    CfgParamsReadOnlyDropSetText(sender, text, index);
}

void TDmORXWDWykazy::CfgCentralaParamsReplikacjaAsortymentowNaSklepySetText(TMCfgParam& sender,
                                                                            const QString& /*text*/, int index) {
    if (!WLiscie(sender, index)) return;
    if (CzyCentrala() && index != 2 && index != 3) {
        TMCfgParam* assortment =
            CfgReplTow->FindParam(QString::fromUtf8(PolaReplikacjiTowaru()[kPoleTowaruAsortyment].name));
        if (assortment != nullptr && assortment->GetAsInteger() != 0) {
            PokazKawalki({{"TDmORXWDCfgCentrstr_00034", "Aby można było wyłączyć opcje:", kLF},
                   {"TDmORXWDCfgCentrstr_00035", "- \"nowe towary: znajdź asortyment lub dodaj brakujący\"", kLF},
                   {"TDmORXWDCfgCentrstr_00036", "- \"wszystkie towary: znajdź asortyment lub dodaj brakujący\"", kLF},
                   {"TDmORXWDCfgCentrstr_00037", "należy najpierw wyłączyć regułę replikacji asortymentu", kLF},
                   {"TDmORXWDCfgCentrstr_00038", "w regułach replikacji towarów", kLF}},
                  "CfgCentrTxToolsMsgBoxstr_00004", "Błędne ustawienie paramentrów", MB_ICONEXCLAMATION);
            return;
        }
    }
    sender.SetAsInteger(index);
}
