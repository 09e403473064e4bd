// platform/database/rights.cpp
#include "platform/database/rights.h"

#include <array>
#include <mutex>

namespace {

struct RightEntry {
    const char* name;
    bool register_;
};

constexpr bool K = true;   // a register right
constexpr bool B = false;  // a back-office right

// The catalogue, by number. Register rights are those a cashier needs at the registers (33 to 59).
constexpr std::array<RightEntry, TORXUprawnienia::Rozmiar> kRights{{
    // 0
    {"Administracja użytkownikami i uprawnieniami", B},
    {"Dodawanie i usuwanie ról", B},
    {"Konfiguracja systemu", B},
    {"Parametry systemowe", B},
    {"Słowniki systemowe", B},
    {"Kopie zapasowe bazy danych", B},
    {"Przeglądanie dziennika zmian", B},
    {"Zamykanie okresu rozliczeniowego", B},
    {"Wymiana danych z centralą", B},
    {"Wymiana danych ze sklepami", B},
    // 10
    {"Wydruki i zestawienia", B},
    {"Eksport danych do plików", B},
    {"Import danych z plików", B},
    {"Import z arkusza kalkulacyjnego", B},
    {"Kartoteka towarów: przeglądanie", B},
    {"Kartoteka towarów: dodawanie", B},
    {"Kartoteka towarów: zmiana", B},
    {"Kartoteka towarów: usuwanie", B},
    {"Sprzedaż na drukarce fiskalnej", B},
    {"Towary: zmiana cen sprzedaży", B},
    // 20
    {"Towary: zmiana stawek VAT", B},
    {"Towary: kody dodatkowe", B},
    {"Towary: opakowania zwrotne", B},
    {"Towary: receptury i komplety", B},
    {"Asortymenty", B},
    {"Kategorie towarów", B},
    {"Grupy towarów", B},
    {"Jednostki miary", B},
    {"Etykiety cenowe", B},
    {"Wydruk etykiet półkowych", B},
    // 30
    {"Zmiany grupowe towarów", B},
    {"Zmiany grupowe cen", B},
    {"Historia cen towaru", B},
    {"Kasa: otwarcie szuflady", K},
    {"Kasa: anulowanie paragonu", K},
    {"Kasa: storno pozycji", K},
    {"Kasa: rabat na pozycję", K},
    {"Kasa: rabat na paragon", K},
    {"Kasa: narzut na paragon", K},
    {"Kasa: zmiana ceny przy sprzedaży", K},
    // 40
    {"Kasa: sprzedaż poniżej ceny minimalnej", K},
    {"Kasa: zwrot towaru", K},
    {"Kasa: zwrot bez paragonu", K},
    {"Kasa: wpłata do kasy", K},
    {"Kasa: wypłata z kasy", K},
    {"Kasa: raport dobowy", K},
    {"Kasa: raport okresowy", K},
    {"Kasa: raport zmiany", K},
    {"Kasa: zamknięcie zmiany", K},
    {"Kasa: liczenie gotówki", K},
    // 50
    {"Kasa: płatność kartą", K},
    {"Kasa: płatność bonem", K},
    {"Kasa: sprzedaż na kredyt kupiecki", K},
    {"Kasa: sprzedaż na fakturę", K},
    {"Kasa: wydruk kopii paragonu", K},
    {"Kasa: programowanie kasy", K},
    {"Kasa: przyjmowanie opakowań zwrotnych", K},
    {"Obsługa kas (kasjer)", K},
    {"Rola kasjera: znacznik pierwszy", K},
    {"Rola kasjera: znacznik drugi", K},
    // 60
    {"Logowanie do programów zaplecza", B},
    {"Dokumenty magazynowe: przeglądanie", B},
    {"Dokumenty magazynowe: dodawanie", B},
    {"Dokumenty magazynowe: zmiana", B},
    {"Dokumenty magazynowe: usuwanie", B},
    {"Dokumenty magazynowe: zatwierdzanie", B},
    {"Dokumenty magazynowe: anulowanie", B},
    {"Dokumenty magazynowe: wydruk", B},
    {"Dokumenty magazynowe: korekty", B},
    {"Protokoły przecen", B},
    // 70
    {"Inwentaryzacja", B},
    {"Bilans otwarcia magazynu", B},
    {"Rola użytkownika: znacznik pierwszy", B},
    {"Rola użytkownika: znacznik drugi", B},
    {"Kontrahenci: przeglądanie", B},
    {"Kontrahenci: dodawanie", B},
    {"Kontrahenci: zmiana", B},
    {"Kontrahenci: usuwanie", B},
    {"Kontrahenci: limity kredytu kupieckiego", B},
    {"Kontrahenci: rabaty indywidualne", B},
    // 80
    {"Kontrahenci: osoby kontaktowe", B},
    {"Kontrahenci: konta bankowe", B},
    {"Kontrahenci: notatki", B},
    {"Kontrahenci: zgody na przetwarzanie danych", B},
    {"Ceny: cenniki", B},
    {"Ceny: promocje", B},
    {"Ceny: ceny dla sklepów", B},
    {"Ceny: ceny zakupu", B},
    {"Ceny: marże", B},
    {"Ceny: zaokrąglenia cen", B},
    // 90
    {"Ceny: ceny w walutach", B},
    {"Ceny: ceny hurtowe", B},
    {"Ceny: zatwierdzanie zmian cen", B},
    {"Rozrachunki: przeglądanie", B},
    {"Rozrachunki: rozliczanie", B},
    {"Rozrachunki: kompensaty", B},
    {"Rozrachunki: wezwania do zapłaty", B},
    {"Rozrachunki: noty odsetkowe", B},
    {"Rozrachunki: przelewy", B},
    {"Rozrachunki: raporty kasowe", B},
    // 100
    {"Rozrachunki: waluty i kursy", B},
    {"Ustawianie znacznika opiekuna sklepów", B},
    {"Sieć sklepów: przeglądanie sklepów", B},
    {"Sieć sklepów: dodawanie sklepów", B},
    {"Sieć sklepów: zmiana sklepów", B},
    {"Sieć sklepów: polecenia dla sklepów", B},
    {"Sieć sklepów: narzucanie parametrów", B},
    {"Sieć sklepów: narzucanie towarów", B},
    {"Sieć sklepów: narzucanie cen", B},
    {"Sieć sklepów: narzucanie kontrahentów", B},
    // 110
    {"Sieć sklepów: narzucanie użytkowników", B},
    {"Sieć sklepów: narzucanie ról", B},
    {"Sieć sklepów: dane ze sklepów", B},
    {"Sieć sklepów: dokumenty sklepów", B},
    {"Sieć sklepów: stany magazynowe sklepów", B},
    {"Sieć sklepów: sprzedaż sklepów", B},
    {"Sieć sklepów: przesunięcia między sklepami", B},
    {"Sieć sklepów: zamówienia sklepów", B},
    {"Sieć sklepów: harmonogram wymiany", B},
    {"Sieć sklepów: konta FTP", B},
    // 120
    {"Sieć sklepów: kontrola centralna", B},
    {"Sieć sklepów: raporty sieci", B},
    {"Sieć sklepów: promocje sieciowe", B},
    {"Sieć sklepów: karty lojalnościowe sieci", B},
    {"Sieć sklepów: rozliczenia ze sklepami", B},
    {"Sieć sklepów: magazyny sklepów", B},
    {"Sieć sklepów: kasy sklepów", B},
    {"Sieć sklepów: użytkownicy sklepów", B},
    {"Sieć sklepów: dostawy centralne", B},
    {"Sieć sklepów: zmiany grupowe w sklepach", B},
    // 130
    {"Raporty: sprzedaż dzienna", B},
    {"Raporty: sprzedaż okresowa", B},
    {"Raporty: sprzedaż według kasjerów", B},
    {"Raporty: sprzedaż według towarów", B},
    {"Raporty: sprzedaż według godzin", B},
    {"Raporty: marża", B},
    {"Raporty: obroty magazynowe", B},
    {"Raporty: stany magazynowe", B},
    {"Raporty: zapasy zalegające", B},
    {"Raporty: rotacja towarów", B},
    // 140
    {"Raporty: zakupy", B},
    {"Raporty: dostawcy", B},
    {"Raporty: odbiorcy", B},
    {"Raporty: rozrachunki", B},
    {"Raporty: podatek VAT", B},
    {"Raporty: akcyza", B},
    {"Raporty: straty", B},
    {"Raporty: ruch opakowań", B},
    {"Raporty: definiowanie wydruków", B},
    {"Raporty: analizy własne", B},
    // 150
    {"Użytkownik sklepu internetowego", B},
    {"Sklep internetowy: zamówienia", B},
    {"Sklep internetowy: oferta", B},
    {"Sklep internetowy: ceny", B},
    {"Sklep internetowy: klienci", B},
    {"Sklep internetowy: płatności", B},
    {"Sklep internetowy: wysyłki", B},
    {"Sklep internetowy: zwroty", B},
    {"Sklep internetowy: konfiguracja", B},
    {"Sklep internetowy: zdjęcia towarów", B},
    // 160
    {"Zamówienia do dostawców: przeglądanie", B},
    {"Zamówienia do dostawców: dodawanie", B},
    {"Zamówienia do dostawców: zmiana", B},
    {"Zamówienia do dostawców: usuwanie", B},
    {"Zamówienia do dostawców: wysyłanie", B},
    {"Zamówienia do dostawców: realizacja", B},
    {"Zamówienia od odbiorców: przeglądanie", B},
    {"Zamówienia od odbiorców: dodawanie", B},
    {"Zamówienia od odbiorców: zmiana", B},
    {"Zamówienia od odbiorców: usuwanie", B},
    // 170
    {"Zamówienia od odbiorców: rezerwacje", B},
    {"Zamówienia od odbiorców: realizacja", B},
    {"Dostawy: przyjęcie towaru", B},
    {"Dostawy: kontrola dostaw", B},
    {"Dostawy: rozbieżności dostaw", B},
    {"Dostawy: ceny z dostaw", B},
    {"Dostawy: dokumenty elektroniczne", B},
    {"Dostawy: partie towaru", B},
    {"Dostawy: terminy ważności", B},
    {"Dostawy: etykiety dostaw", B},
    // 180
    {"Wydania: wydanie towaru", B},
    {"Wydania: kompletacja", B},
    {"Wydania: dokumenty elektroniczne", B},
    {"Wydania: faktury sprzedaży", B},
    {"Wydania: faktury korygujące", B},
    {"Wydania: faktury zaliczkowe", B},
    {"Wydania: paragony do faktur", B},
    {"Wydania: proformy", B},
    {"Wydania: wydruk dokumentów", B},
    {"Wydania: terminy płatności", B},
    // 190
    {"Wydania: formy płatności", B},
    {"Kasa główna: przeglądanie", B},
    {"Kasa główna: wpłaty", B},
    {"Kasa główna: wypłaty", B},
    {"Kasa główna: raporty kasowe", B},
    {"Kasa główna: rozliczenie kasjerów", B},
    {"Kasa główna: utargi", B},
    {"Kasa główna: depozyty", B},
    {"Kasa główna: waluty", B},
    {"Kasa główna: zamknięcie dnia", B},
    // 200
    {"Bank: przeglądanie", B},
    {"Bank: wyciągi", B},
    {"Bank: przelewy", B},
    {"Bank: konta bankowe", B},
    {"Bank: eksport przelewów", B},
    {"Bank: import wyciągów", B},
    {"Księgowość: dekretacja", B},
    {"Księgowość: eksport do księgowości", B},
    {"Księgowość: rejestry VAT", B},
    {"Księgowość: plan kont", B},
    // 210
    {"Księgowość: zestawienia", B},
    {"Księgowość: zamknięcie miesiąca", B},
    {"Księgowość: deklaracje", B},
    {"Księgowość: JPK", B},
    {"Magazyny: przeglądanie", B},
    {"Magazyny: dodawanie", B},
    {"Magazyny: zmiana", B},
    {"Magazyny: usuwanie", B},
    {"Magazyny: przesunięcia międzymagazynowe", B},
    {"Magazyny: stany minimalne", B},
    // 220
    {"Magazyny: lokalizacje", B},
    {"Magazyny: rozliczanie partii", B},
    {"Magazyny: wycena zapasów", B},
    {"Magazyny: blokady dokumentów", B},
    {"Magazyny: przyjęcia wewnętrzne", B},
    {"Magazyny: rozchody wewnętrzne", B},
    {"Magazyny: straty i ubytki", B},
    {"Magazyny: produkcja", B},
    {"Magazyny: przepakowania", B},
    {"Magazyny: stan na dzień", B},
    // 230
    {"Magazyny: zerowanie stanów", B},
    {"Lojalność: konta klientów", B},
    {"Lojalność: karty klientów", B},
    {"Lojalność: punkty", B},
    {"Lojalność: nagrody", B},
    {"Lojalność: rabaty klientów", B},
    {"Lojalność: bony podarunkowe", B},
    {"Lojalność: kupony", B},
    {"Lojalność: akcje promocyjne", B},
    {"Lojalność: grupy klientów", B},
    // 240
    {"Lojalność: typy osób", B},
    {"Lojalność: zdarzenia klientów", B},
    {"Lojalność: zgody klientów", B},
    {"Lojalność: wiadomości do klientów", B},
    {"Lojalność: import kart", B},
    {"Lojalność: eksport kart", B},
    {"Lojalność: blokowanie kart", B},
    {"Lojalność: historia kart", B},
    {"Lojalność: przeliczanie punktów", B},
    {"Lojalność: raporty lojalnościowe", B},
    // 250
    {"Urządzenia: kasy", B},
    {"Urządzenia: konfiguracja kas", B},
    {"Urządzenia: wysyłanie towarów na kasy", B},
    {"Urządzenia: odczyt sprzedaży z kas", B},
    {"Urządzenia: polecenia serwera kas", B},
    {"Urządzenia: wagi", B},
    {"Urządzenia: wysyłanie towarów na wagi", B},
    {"Urządzenia: sprawdzarki cen", B},
    {"Urządzenia: terminale inwentaryzacyjne", B},
    {"Urządzenia: drukarki etykiet", B},
    // 260
    {"Urządzenia: czytniki kodów", B},
    {"Urządzenia: terminale płatnicze", B},
    {"Urządzenia: wyświetlacze klienta", B},
    {"Urządzenia: szuflady kasowe", B},
    {"Urządzenia: diagnostyka", B},
    {"Kierowca", B},
    {"Transport: trasy", B},
    {"Transport: pojazdy", B},
    {"Transport: załadunek", B},
    {"Transport: dokumenty przewozowe", B},
    // 270
    {"Transport: rozliczenie kierowców", B},
    {"Transport: zwroty od odbiorców", B},
    {"Poczta: wysyłanie wiadomości", B},
    {"Poczta: konfiguracja poczty", B},
    {"Poczta: szablony wiadomości", B},
    {"Pulpit: panele użytkownika", B},
    {"Pulpit: pasek narzędzi", B},
    {"Pulpit: zakładka narzędzi", B},
    {"Pulpit: układ list", B},
    {"Pulpit: filtry list", B},
    // 280
    {"Pulpit: wydruki list", B},
    {"Serwis: naprawa bazy danych", B},
    {"Serwis: przebudowa indeksów", B},
    {"Serwis: aktualizacja programu", B},
    {"Serwis: zmiana haseł awaryjna", B},
    {"Serwis: hasła usług przedpłaconych", B},
    {"Serwis: usuwanie danych archiwalnych", B},
    {"Serwis: rejestr operacji", B},
    {"Serwis: licencja", B},
    {"Serwis: połączenia z bazą", B},
    // 290
    {"Serwis: zadania zaplanowane", B},
    {"Serwis: komunikaty systemowe", B},
    {"Serwis: sesje użytkowników", B},
    {"Serwis: blokady rekordów", B},
    {"Przywracanie ról", B},
    {"Przywracanie użytkowników", B},
    {"Kopiowanie uprawnień użytkowników", B},
    {"Kopiowanie ustawień pulpitu", B},
    {"Przeglądanie użytkowników sklepów", B},
    {"Dostęp do danych wszystkich sklepów", B},
}};

// Administration of users and of roles belongs to the back office, and restoring a role is part of managing
// roles; selling on a fiscal printer is done from a back-office program.
const std::vector<TORXRegulaUprawnien> kShippedRules{
    {0, TORXRegulaUprawnien::Wymaga, 60},
    {1, TORXRegulaUprawnien::Wymaga, 60},
    {294, TORXRegulaUprawnien::Wymaga, 1},
    {18, TORXRegulaUprawnien::Wymaga, 60},
};

std::mutex rulesMutex;
std::vector<TORXRegulaUprawnien>& installedRules() {
    static std::vector<TORXRegulaUprawnien> rules = kShippedRules;
    return rules;
}

// The four built-in roles of a kind in the order of their codes: neither right, the lower, the higher, both.
int decodeRole(const TORXUprawnienia& rights, int lower, int higher) {
    return 1 + (rights.Contains(lower) ? 1 : 0) + (rights.Contains(higher) ? 2 : 0);
}

void codeRole(TORXUprawnienia& rights, int role, int defaultRole, int lower, int higher) {
    if (role < 1 || role > 4) role = (defaultRole >= 1 && defaultRole <= 4) ? defaultRole : 1;
    const int bits = role - 1;
    if (bits & 1) rights.Include(lower); else rights.Exclude(lower);
    if (bits & 2) rights.Include(higher); else rights.Exclude(higher);
}

}  // namespace

std::set<int> TORXUprawnienia::Items() const {
    std::set<int> items;
    for (int right = 0; right < Rozmiar; ++right)
        if (Contains(right)) items.insert(right);
    return items;
}

QString NazwaUprawnienia(int right) {
    if (!TORXUprawnienia::CzyWZakresie(right)) return {};
    return QString::fromUtf8(kRights[static_cast<size_t>(right)].name);
}

bool CzyToJestUprawnienieKasowe(int right) {
    return TORXUprawnienia::CzyWZakresie(right) && kRights[static_cast<size_t>(right)].register_;
}

std::vector<TORXRegulaUprawnien> RegulyUprawnien() {
    std::lock_guard lock(rulesMutex);
    return installedRules();
}

void UstawRegulyUprawnien(std::vector<TORXRegulaUprawnien> rules) {
    std::lock_guard lock(rulesMutex);
    installedRules() = std::move(rules);
}

void PrzywrocRegulyUprawnien() { UstawRegulyUprawnien(kShippedRules); }

TORXUprawnienia LogiczniePoprawUprawnienia(TORXUprawnienia& rights, const TORXUprawnienia* before) {
    const std::vector<TORXRegulaUprawnien> rules = RegulyUprawnien();
    // A switch that turned on a right which a held right excludes is the user's newer choice: the excluding
    // right gives way before the rules run.
    if (before) {
        for (const auto& rule : rules) {
            if (rule.Rodzaj == TORXRegulaUprawnien::Wyklucza && rights.Contains(rule.Jesli) &&
                rights.Contains(rule.To) && !before->Contains(rule.To) && before->Contains(rule.Jesli))
                rights.Exclude(rule.Jesli);
        }
    }
    // Each pass may switch rights that other rules depend on; a rule set with a cycle of exclusions could
    // switch forever, so the passes stop after as many as there are rules.
    TORXUprawnienia locked;
    for (size_t pass = 0; pass <= rules.size(); ++pass) {
        const TORXUprawnienia start = rights;
        locked.Clear();
        for (const auto& rule : rules) {
            if (!rights.Contains(rule.Jesli)) continue;
            if (rule.Rodzaj == TORXRegulaUprawnien::Wymaga) rights.Include(rule.To);
            else rights.Exclude(rule.To);
            locked.Include(rule.To);
        }
        if (rights == start) break;
    }
    return locked;
}

void ZakodujRoleUzytkownikaDoUprawnien(TORXUprawnienia& rights, int role, int defaultRole) {
    codeRole(rights, role, defaultRole, 72, 73);
}

void ZakodujRoleKasjeraDoUprawnien(TORXUprawnienia& rights, int role, int defaultRole) {
    codeRole(rights, role, defaultRole, 58, 59);
}

int DekodujRoleUzytkownikaZUprawnien(const TORXUprawnienia& rights) { return decodeRole(rights, 72, 73); }

int DekodujRoleKasjeraZUprawnien(const TORXUprawnienia& rights) { return 4 + decodeRole(rights, 58, 59); }
