// library/parameters/registry/dynamic_groups.cpp
#include "library/parameters/registry/dynamic_groups.h"

#include "library/common/dictionaries/document_types.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/registry/system_module.h"
#include "library/parameters/registry/value_helpers.h"
#include "platform/foundation/language_texts.h"

#include <array>

namespace {

const QString kSekcjaModulu = QStringLiteral("OrxWyDok_DOrxWDWy");
const char* const kSekcjaKontrahenta = "OrxWyDok_DOrxKont";
const char* const kSekcjaTowaru = "OrxWyDok_DOrxTow";
const QString kNowaLinia = QStringLiteral("\r\n");

constexpr std::array<TPoleReplikacjiKontrahenta, 67> kPolaKontrahenta = {{
    {"ReplKthNazwa", "nazwa", "return_00001", 'A', 0},  // 0
    {"ReplKthNaPrzelewie", "na przelewie", "return_00003", 'A', 0},  // 1
    {"ReplKthSkrot", "skrót", "return_00005", 'A', 0},  // 2
    {"ReplKthAdres", "adres (ulica, kod, miasto)", "return_00007", 'A', 0},  // 3
    {"ReplKthTelefon", "telefon", "return_00009", 'A', 0},  // 4
    {"ReplKthFax", "fax", "return_00011", 'A', 0},  // 5
    {"ReplKthEMail", "Email", "return_00013", 'A', 0},  // 6
    {"ReplKthBankIKonto", "bank i konto", "return_00015", 'A', 0},  // 7
    {"ReplKthNaszeKonto", "nasze konto", "return_00017", 'A', 0},  // 8
    {"ReplKthNIP", "NIP", "return_00019", 'A', 0},  // 9
    {"ReplKthStaly", "czy stałe kontakty", "return_00021", 'A', 0},  // 10
    {"ReplKthNrAnalityki", "numer analityki", "return_00023", 'A', 0},  // 11
    {"ReplKthKodKontr", "kod kontrahenta", "return_00025", 'A', 0},  // 12
    {"ReplKthZakPracChron", "zakład pracy chronionej", "return_00027", 'A', 0},  // 13
    {"ReplKthAktywny", "czy aktywny", "return_00029", 'A', 0},  // 14
    {"ReplKthCzyDostawca", "czy dostawca", "return_00031", 'A', 0},  // 15
    {"ReplKthRabatDost", "rabat dostawcy", "return_00033", 'A', 0},  // 16
    {"ReplKthFormaPlatDost", "forma płatn. dostawcy", "return_00035", 'A', 0},  // 17
    {"ReplKthTermPlatDost", "termin płatn. dostawcy", "return_00037", 'A', 0},  // 18
    {"ReplKthCzasRealZam", "czas real. zamówienia u dostawcy", "return_00039", 'A', 0},  // 19
    {"ReplKthCenyDostNettoBrutto", "ceny dostawcy netto / brutto", "return_00041", 'A', 0},  // 20
    {"ReplKthZakPrzelVat", "przeliczanie VAT w każdej stawce na dok. zakupu", "return_00043", 'A', 0},  // 21
    {"ReplKthKwotyDostPrzedPoRab", "kwoty dostawcy przed / po rabacie", "return_00045", 'A', 0},  // 22
    {"ReplMetodaWprPozDost", "metoda wprowadzania pozycji dokumentu dostawy", "OpisReplreturn_00020", 'A', 0},  // 23
    {"ReplKthCzyProducent", "czy producent", "return_00047", 'A', 0},  // 24
    {"ReplKthCzyOdbiorca", "czy odbiorca", "return_00049", 'A', 0},  // 25
    {"ReplKthRabatOdb", "rabat odbiorcy", "return_00051", 'A', 0},  // 26
    {"ReplKthFormaPlatOdb", "forma płatn. odbiorcy", "return_00053", 'A', 0},  // 27
    {"ReplKthTermPlatOdb", "termin płatn. odbiorcy", "return_00055", 'A', 0},  // 28
    {"ReplKthMaxKredyt", "max. kredyt kupiecki", "return_00057", 'A', 0},  // 29
    {"ReplKthMaxPoTermPlat", "max. po term. płatności", "return_00059", 'A', 0},  // 30
    {"ReplKthCenyOdbNettoBrutto", "ceny odbiorcy netto / brutto", "OpisReplreturn_00021", 'A', 0},  // 31
    {"ReplKthPoziomCenSp", "domyślny poziom cen sprzedaży", "return_00061", 'A', 0},  // 32
    {"ReplNrSklepu", "czy sklep i nr sklepu", "return_00075", 'A', 0},  // 33
    {"ReplDaneLogisyczne", "zakładka \"Dane logistyczne\"", "return_00077", 'A', 0},  // 34
    {"ReplAdresy", "zakładka \"Adresy\"", "return_00079", 'A', 0},  // 35
    {"ReplKthKodKarty", "dodawanie kont i kart lojalnościowych", "OpisReplreturn", 'B', 0},  // 36
    {"ReplKthKartaAktywna", "unieważnianie kart lojalnościowych", "OpisReplreturn_00001", 'B', 0},  // 37
    {nullptr, nullptr, nullptr, 'A', 0},  // 38
    {"ReplKartaMatka", "modyfikacja powiązania konto-matka", "OpisReplreturn_00003", 'C', 1},  // 39
    {"ReplKthPoziomRab", "poziom rabatu / typ karty", "OpisReplreturn_00008", 'C', 1},  // 40
    {"ReplKthTermWaznKarty", "modyfikacja terminu ważności karty", "OpisReplreturn_00004", 'C', 1},  // 41
    {"ReplKthPosiadacz", "modyfikacja posiadacza karty lojalnościowej", "OpisReplreturn_00005", 'C', 1},  // 42
    {"ReplKthOpis1", "modyfikacja opisu 1 karty lojalnościowej", "OpisReplreturn_00006", 'C', 1},  // 43
    {"ReplKthOpis2", "modyfikacja opisu 2 karty lojalnościowej", "OpisReplreturn_00007", 'C', 1},  // 44
    {"ReplKthWiek", "data urodzenia", "OpisReplreturn_00022", 'A', 1},  // 45
    {"ReplImportFtp", "Informacje ogólne zakładka \"Import FTP\"", "OpisReplreturn_00009", 'A', 0},  // 46
    {"ReplEksportFtp", "Informacje ogólne zakładka \"Eksport FTP\"", "OpisReplreturn_00010", 'A', 0},  // 47
    {"ReplPrzetwDanychOs", "przetwarzanie danych osobowych", "OpisReplreturn_00025", 'A', 1},  // 48
    {"ReplDaneWojewodztwa", "słownik województw", "OpisReplreturn_00026", 'A', 0},  // 49
    {"ReplKraje", "kraje - replikacja, kiedy replikowanie kursów walut", "OpisReplreturn_00027", 'A', 0},  // 50
    {"ReplKthCzyOdbPlatnik", "czy odbiorca jest płatnikiem", "OpisReplreturn_00023", 'A', 0},  // 51
    {"ReplKthOdbPlatnikLista", "odbiorcy płatnika", nullptr, 'A', 0},  // 52
    {"ReplKthCzyDostPlatnik", "czy dostawca jest płatnikiem", "OpisReplreturn_00024", 'A', 0},  // 53
    {"ReplKthDostPlatnikLista", "dostawcy płatnika", nullptr, 'A', 0},  // 54
    {"ReplKthCzynnyPodatnikVat", "czynny podatnik VAT", "OpisReplreturn_00028", 'A', 0},  // 55
    {"ReplKthCzynnyPodatnikUE", "czynny podatnik UE", "OpisReplreturn_00029", 'A', 0},  // 56
    {"ReplKthCzynnyPodatnikNonUE", "czynny podatnik non UE", "OpisReplreturn_00030", 'A', 0},  // 57
    {"ReplBlokadaSprzedazy", "całkowita blokada sprzedaży na sklepach", "OpisReplreturn_00031", 'A', 0},  // 58
    {"ReplKthPotwierdzenieWSAD", "potwierdzenie wywozu przez organ celny (WSAD)", "OpisReplreturn_00032", 'A', 0},  // 59
    {"ReplKthZapominanie", "zapominanie osoby fizycznej", "OpisReplreturn_00033", 'B', 1},  // 60
    {"ReplKthDomyslnieZobowDost", "domyślne zobowiązania dostawcy", "OpisReplreturn_00011", 'A', 0},  // 61
    {"ReplKthDomyslnieZobowOdb", "domyślne zobowiązania odbiorcy", "OpisReplreturn_00013", 'A', 0},  // 62
    {"ReplKthPesel", "pesel", "OpisReplreturn_00014", 'A', 0},  // 63
    {"ReplKthCzyPracownik", "czy pracownik", "OpisReplreturn_00012", 'A', 0},  // 64
    {"ReplKthRozliczacPelnyVatMPP", "domyślna kwota VAT do zapłaty dla FV MPP", nullptr, 'A', 0},  // 65
    {"ReplKthPodmiotPowiazany", "podmiot powiązany", nullptr, 'A', 0},  // 66

}};

constexpr std::array<TPoleReplikacjiTowaru, 44> kPolaTowaru = {{
    {"StawkaVat", "stawka VAT", "return_00004", 0},  // 0
    {"CenaOtwarta", "cena otw/zamk/rabat z karty", "return_00006", 0},  // 1
    {"Indeks1", "indeks centralny/sww", "return_00008", 1},  // 2
    {"Indeks2", "indeks PKWiU", "return_00010", 1},  // 3
    {"JM", "jednostka miary", "return_00012", 1},  // 4
    {"IleWZgrzewce", "przelicznik sztuk / zgrzewkę", "return_00014", 1},  // 5
    {"Ubytki", "ubytki", "return_00016", 1},  // 6
    {"MinMaxRbZReki", "min/max rabat \"z ręki\"", "return_00018", 1},  // 7
    {"RabatNaKasach", "dod. rabat na kasach", "return_00020", 1},  // 8
    {"IleWCalosci", "przelicznik sztuk / litr lub kg", "return_00022", 1},  // 9
    {"Opis1", "opis 1", "return_00024", 1},  // 10
    {"Opis2", "opis 2", "return_00026", 1},  // 11
    {"Opis3", "opis 3", "return_00028", 1},  // 12
    {"Opis4", "opis 4", "return_00030", 1},  // 13
    {"TermWazn", "termin ważności", "return_00032", 1},  // 14
    {"NrDrukarki", "numer drukarki kuchennej", "return_00042", 0},  // 15
    {"Logistyczne", "dane logistyczne", "return_00034", 1},  // 16
    {"Producent", "producent", "return_00036", 1},  // 17
    {"Notatki", "notatki", "return_00038", 0},  // 18
    {"Zdjecie", "nazwa pliku ze zdjęciem", "return_00040", 0},  // 19
    {"Akcyzowy", "czy towar akcyzowy", "return_00044", 1},  // 20
    {"Przeznaczenie", "przeznaczenie UE / poza UE", "return_00046", 1},  // 21
    {"TowDodatki", "dodatki", "return_00048", 1},  // 22
    {"Marza", "marża, rb. hurtowy, narz. nocny", "return_00050", 0},  // 23
    {"Opakowanie", "powiązanie z opakowaniem / tandem", "OpisReplreturn_00001", 0},  // 24
    {"AtrGastro", "atrybuty gastro", "OpisReplreturn_00003", 1},  // 25
    {"KosztyDodatkowe", "koszty dodatkowe", "OpisReplreturn_00004", 0},  // 26
    {"StatusZam", "status do zamówień", "OpisReplreturn_00005", 1},  // 27
    {"Asortyment", "asortyment", "OpisReplreturn_00011", 0},  // 28
    {"DanieNaWage", "danie na wagę", "OpisReplreturn_00012", 1},  // 29
    {"Nowosc", "nowość", "OpisReplreturn_00013", 1},  // 30
    {"ZestGastro", "zestawy gastro", "OpisReplreturn_00014", 1},  // 31
    {"WysylacNaSklepInternetowy", "wysyłać na sklep internetowy", "OpisReplreturn_00015", 0},  // 32
    {"GstrDomKolWydr", "gastro domyślna kolejność wydruku", "OpisReplreturn_00016", 1},  // 33
    {"NazwaSklepInter", "nazwa w sklepie internetowym", "OpisReplreturn_00017", 0},  // 34
    {"AktywnySklepInter", "aktywny w sklepie internetowym", "OpisReplreturn", 0},  // 35
    {"ProfilPartii", "profil partii", "OpisReplreturn_00002", 0},  // 36
    {"PodlegaOO", "podlega Odwrotnemu Obciążeniu", "OpisReplreturn_00006", 0},  // 37
    {"UkrycNaKasie", "ukryj na Tillan", "OpisReplreturn_00007", 0},  // 38
    {"MinCenaSp", "minimalna cena sprzedaży Tillan", "OpisReplreturn_00008", 0},  // 39
    {"PodlegaMPP", "podlega mechanizmowi podzielonej płatności", nullptr, 0},  // 40
    {"PytacOWyslanieNaDrukarki", "pytać o wysłanie na drukarki (gastronomia)", nullptr, 0},  // 41
    {"GrupaGTU", "grupa GTU", nullptr, 0},  // 42
    {"KrajPochodzenia", "kraj pochodzenia", nullptr, 0},  // 43

}};

constexpr std::array<TPoleArtykulu, 39> kPolaArtykulu = {{
    {"CenaEw", "cena ewidencyjna", "return_00076"},  // 0
    {"CenaDet", "cena detaliczna", "return_00078"},  // 1
    {"CenaHurt", "cena hurtowa", "return_00080"},  // 2
    {"CenaDod", "cena dodatkowa", "return_00082"},  // 3
    {"CenaNoc", "cena nocna", "return_00084"},  // 4
    {"JakieZmianyCen", "cena zamknięta / otwarta / rabat z karty", "return_00086"},  // 5
    {"Indeks1", "indeks centralny/sww", "return_00088"},  // 6
    {"Indeks2", "indeks PKWiU", "return_00090"},  // 7
    {"JM", "jednostka miary", "return_00092"},  // 8
    {"Asortyment", "asortyment", "return_00094"},  // 9
    {"Kategoria", "kategoria", "return_00096"},  // 10
    {"IleWZgrzewce", "przelicznik sztuk / zgrzewkę", "return_00098"},  // 11
    {"Ubytki", "ubytki", "return_00100"},  // 12
    {"RabatNaKasach", "dod. rabat na kasach", "return_00102"},  // 13
    {"MinMaxRabatZReki", "min/max rabat \"z ręki\"", "return_00104"},  // 14
    {"IleWCalosci", "przelicznik sztuk / litr lub kg", "return_00106"},  // 15
    {"Opis1", "opis 1", "return_00108"},  // 16
    {"Opis2", "opis 2", "return_00110"},  // 17
    {"Opis3", "opis 3", "return_00112"},  // 18
    {"Opis4", "opis 4", "return_00114"},  // 19
    {"TermWazn", "termin ważności", "return_00116"},  // 20
    {"NrDrukarki", "numer drukarki kuchennej", "return_00118"},  // 21
    {"Logistyczne", "dane logistyczne", "return_00120"},  // 22
    {"Producent", "producent", "return_00122"},  // 23
    {nullptr, nullptr, nullptr},  // 24
    {"Notatki", "notatki", "return_00124"},  // 25
    {"UwagiDoDostaw", "uwagi do dostaw", "return_00126"},  // 26
    {"Zdjecie", "nazwa pliku ze zdjęciem", "return_00128"},  // 27
    {"Akcyzowy", "czy towar akcyzowy", "return_00130"},  // 28
    {"Przeznaczenie", "przeznaczenie UE / poza UE", "return_00132"},  // 29
    {"KosztyDodatkowe", "koszty dodatkowe", "OpisArtPreturn"},  // 30
    {"StatusZam", "status do zamówień", "OpisArtPreturn_00001"},  // 31
    {"Nowosc", "nowość", "OpisArtPreturn_00003"},  // 32
    {"WysylacNaSklepInt", "wysyłać na sklep internetowy", "OpisArtPreturn_00002"},  // 33
    {"AktywnyWSklepieInt", "aktywny w sklepie internetowym", "OpisArtPreturn_00004"},  // 34
    {"ProfilPartii", "profil partii", "OpisArtPreturn_00005"},  // 35
    {"PodlegaOO", "podlega odwrotnemu obciążeniu", "OpisArtPreturn_00006"},  // 36
    {nullptr, nullptr, nullptr},  // 37
    {"PodlegaMPP", "podlega mechanizmowi podzielonej płatności", nullptr},  // 38

}};

QString Tekst(const QString& key, const char* polish) {
    return TMLgTools::GetString(kSekcjaModulu, key, 0, QString::fromUtf8(polish));
}

// Appends an item unless the group has one of that name; the drop-list handlers come last.
TMCfgParam* DodajPozycje(TMConfig& group, const QString& name, const QString& title, const QString& dropList,
                         const QString& value) {
    if (name.isEmpty() || group.FindParam(name) != nullptr) return nullptr;
    TMCfgParam& item = group.Params().Add();
    item.SetName(name);
    item.SetTitle(title);
    item.SetAllowEdit(false);
    item.SetEditStyle(mesDrop);
    item.SetDropListText(dropList);
    item.SetValue(value);
    item.OnGetText = &CfgParamsReadOnlyDropGetText;
    return &item;
}

// The set-text handler of a replication rule: the bound rule when there is one, else the plain list store.
TMCfgParam::TSetTextEvent ProceduraRegulyReplikacji(TMCfgParam::TSetTextEvent TDmORXWDWykazy::*slot,
                                                   TDmORXWDWykazy* module) {
    return [slot, module](TMCfgParam& sender, const QString& text, int index) {
        const TMCfgParam::TSetTextEvent& rule = module->*slot;
        if (rule) rule(sender, text, index);
        else CfgParamsReadOnlyDropSetText(sender, text, index);
    };
}

}  // namespace

std::span<const TPoleReplikacjiKontrahenta> PolaReplikacjiKontrahenta() { return kPolaKontrahenta; }
std::span<const TPoleReplikacjiTowaru> PolaReplikacjiTowaru() { return kPolaTowaru; }
std::span<const TPoleArtykulu> PolaArtykulu() { return kPolaArtykulu; }

QString OpisPola(const char* section, const char* titleKey, const char* title) {
    const QString polish = QString::fromUtf8(title);
    if (titleKey == nullptr) return polish;
    return TMLgTools::GetString(QLatin1String(section), QLatin1String(titleKey), 0, polish);
}

QString LiniaPolaKontrahenta(const TPoleReplikacjiKontrahenta& field, int line) {
    struct Para { const char* key0; const char* text0; const char* key1; const char* text1; };
    static constexpr Para kA{"OpisUstastr_00004", "w sklepie", "OpisUstastr_00005", "w centrali"};
    static constexpr Para kB{"OpisUstastr", "w sklepie i w centrali", "OpisUstastr_00001", "tylko w centrali"};
    static constexpr Para kC{"OpisUstastr_00002", "w sklepie bez nadpisania danych w centrali", "OpisUstastr_00003",
                             "tylko w centrali"};
    const Para& pair = field.lines == 'B' ? kB : field.lines == 'C' ? kC : kA;
    const QString text = line == 0 ? OpisPola(kSekcjaKontrahenta, pair.key0, pair.text0)
                                   : OpisPola(kSekcjaKontrahenta, pair.key1, pair.text1);
    return TrimBlanksAndControls(text);
}

void TDmORXWDWykazy::UzupelnijParametryReplKth() {
    const TMCfgParam::TSetTextEvent setText =
        ProceduraRegulyReplikacji(&TDmORXWDWykazy::ProceduraReplKthSetText, this);
    for (const TPoleReplikacjiKontrahenta& field : kPolaKontrahenta) {
        if (field.name == nullptr) continue;
        const QString dropList = LiniaPolaKontrahenta(field, 0) + kNowaLinia + LiniaPolaKontrahenta(field, 1);
        TMCfgParam* item =
            DodajPozycje(*CfgReplKth, TrimBlanksAndControls(QString::fromUtf8(field.name)),
                         TrimBlanksAndControls(OpisPola(kSekcjaKontrahenta, field.titleKey, field.title)), dropList,
                         QString::number(field.defaultValue != 0 ? 1 : 0));
        if (item) item->OnSetText = setText;
    }
}

void TDmORXWDWykazy::UzupelnijParametryReplTow() {
    const TMCfgParam::TSetTextEvent setText =
        ProceduraRegulyReplikacji(&TDmORXWDWykazy::ProceduraReplTowSetText, this);
    for (std::size_t n = 0; n < kPolaTowaru.size(); ++n) {
        const TPoleReplikacjiTowaru& field = kPolaTowaru[n];
        QString first;
        if (n == 0) {
            first = Tekst(QStringLiteral("str"), "w sklepie (z wyj. towarów z którąś z blokad cen)\r\n");
        } else if (n == 1) {
            first = Tekst(QStringLiteral("str_00001"), "w sklepie (z wyj. towarów z blokadą cen sprzedaży)\r\n");
        } else {
            first = Tekst(QStringLiteral("str_00002"), "w sklepie\r\n");
        }
        const QString dropList = first +
                                 Tekst(QStringLiteral("str_00003"), "w centrali dla towarów z blokadą zmian\r\n") +
                                 Tekst(QStringLiteral("str_00004"), "w centrali dla wszystkich towarów");
        TMCfgParam* item =
            DodajPozycje(*CfgReplTow, TrimBlanksAndControls(QString::fromUtf8(field.name)),
                         TrimBlanksAndControls(OpisPola(kSekcjaTowaru, field.titleKey, field.title)), dropList,
                         QString::number(field.defaultMode));
        if (item) item->OnSetText = setText;
    }
}

void TDmORXWDWykazy::UzupelnijParametryReplDok() {
    const QString prefix = Tekst(QStringLiteral("TDmORXWDUzupelninm"), "TypDok");
    const QString dropList = Tekst(QStringLiteral("MWDUzupelniPDropListText"), "nie eksportować\r\neksportować");
    int code = 0;
    QString description;
    for (unsigned int k = 0; WyliczTypDokumentu(k, code, description); ++k) {
        TMCfgParam* item = DodajPozycje(*CfgReplDok, prefix + QString::number(code), description, dropList,
                                        QStringLiteral("1"));
        if (item) item->OnSetText = &CfgParamsReadOnlyDropSetText;
    }
}

void TDmORXWDWykazy::UzupelnijParametryArtPola() {
    const QString dropList = Tekst(QStringLiteral("PDropListText_00001"), "nie\r\ntak");
    for (const TPoleArtykulu& field : kPolaArtykulu) {
        if (field.name == nullptr) continue;
        TMCfgParam* item =
            DodajPozycje(*CfgArtPola, TrimBlanksAndControls(QString::fromUtf8(field.name)),
                         TrimBlanksAndControls(OpisPola(kSekcjaTowaru, field.titleKey, field.title)), dropList,
                         QStringLiteral("1"));
        if (item) item->OnSetText = &CfgParamsReadOnlyDropSetText;
    }
}
