// library/base/tests/error_catalogue_test.cpp
#include "library/base/errors/error_catalogue.h"

#include "platform/foundation/language_texts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>

namespace {

struct TextsCase {
    int code;
    const char* extra;
    const char* message;
    const char* description;
};

void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.code << " \"" << c.extra << '"'; }

QString U(const char* text) { return QString::fromUtf8(text); }

class ErrorTexts : public testing::TestWithParam<TextsCase> {};

TEST_P(ErrorTexts, ComposeMessageAndDescriptionFromTheirPieces) {
    const TextsCase& c = GetParam();
    QString message = QStringLiteral("old message"), description = QStringLiteral("old description");
    ASSERT_TRUE(ComposeErrorTexts(c.code, U(c.extra), message, description));
    EXPECT_EQ(message, U(c.message));
    EXPECT_EQ(description, U(c.description));
}

INSTANTIATE_TEST_SUITE_P(Composed, ErrorTexts, testing::Values(
    TextsCase{2003, "7", "Pozycja listy poza zakresem",
              "Lista nieaktywna lub przekroczony zakres listy.\r\nWartość indeksu: 7"},
    TextsCase{2011, "kasa.txt", "Błąd podczas analizy importu z kasy",
              "Nie powiodła się operacja importu z kasy.\r\nWięcej informacji można znaleźć w dalszych szczegółach "
              "oraz pliku:\r\nkasa.txt"},
    TextsCase{2017, "PLU", "Niekompletny plik importu z kasy", "Brakuje wymaganej linii PLU lub stwierdzono w niej błąd"},
    TextsCase{2029, "TKasa", "Brak implementacji funkcji", "Wywołano niezaimplementowaną funkcję dla klasy 'TKasa'"},
    TextsCase{2040, "12", "Istnieje \"dodatkowa kopia dokumentu sklepowego w magazynie centrali\"",
              "Operacja niedozwolona, jeśli w magazynach centrali są tzw. dodatkowe kopie dokumentów ze sklepów."
              "\r\nDokId: 12"},
    TextsCase{2050, "dane.vk", "Błąd odczytu danych z pliku",
              "Wystąpił błąd podczas odczytu danych z pliku wirtualnego kolektora \"dane.vk\". Liczniki kolektora "
              "pozostaną puste."},
    TextsCase{2072, "", "Kontrahent usunięty",
              "Dla nowego dokumentu nie można wybrać kontrahenta usuniętego z listy aktywnych."},
    TextsCase{2073, "", "Osoba fizyczna oznaczona jako \"zapomniana\"",
              "Nie można wybrać na dokument osoby fizycznej, której dane zostały usunięte z bazy w związku z \"prawem "
              "do zapomnienia\""},
    TextsCase{2321, "Brak papieru", "Brak papieru", "[Drukarka fiskalna]:\r\nBrak papieru"},
    TextsCase{2371, "Brak papieru", "Brak papieru", "[Drukarka fiskalna]:\r\nBrak papieru"},
    TextsCase{2374, "Błąd portu", "Błąd portu", "[Wyświetlacz kasowy]:\r\nBłąd portu"},
    TextsCase{2412, "10,00", "Nieprawidłowa definicja zakresu marżownika",
              "W zakresie rozpoczynającym się od ceny 10,00 nie ma ani jednej ceny zgodnej z wybraną końcówką. Zbyt "
              "dużo cyfr w końcówce lub zbyt mały zakres."},
    TextsCase{2801, "Administrator", "Niewystarczające uprawnienia",
              "Tej zmiany może dokonać tylko użytkownik o uprawnieniu Administrator"},
    TextsCase{2933, "200", "Kod dodatkowy nadany w centrali",
              "Nie można modyfikować kodu dodatkowego \"200\" nadanego dla towaru w centrali"},
    TextsCase{2956, "PZ/12", "Nie można usunąć dok. dostawy",
              "Do usuwanego dokumentu dostawy został już wygenerowany zwrot lub rozbieżność o NrDok: PZ/12. Aby "
              "usunąć tą dostawę należy najpierw usunąć dokument: PZ/12."},
    TextsCase{2957, "15", "Kod Subsys jest już używany przez inny towar",
              "Nie można zapisać kodu Subsys bo jest już wpisany do bazy i powiązany z towarem TowId = 15."},
    TextsCase{2988, "", "Brak banku", "Nie można zapisać konta bez przypisania do banku "},
    TextsCase{2995, "", "Brak nazwy", "Obiektu nie można zapisać bez nazwy."},
    TextsCase{2996, "", "Brak nazwy", "Obiektu nie można zapisać bez nazwy."},
    TextsCase{2997, "", "Definicja kodu bez składników", "Próba zapisu definicji kodu bez żadnego składnika"},
    TextsCase{2998, "", "Składnik o zerowej długości", "Próba zapisu definicji kodu ze składnikiem o zerowej długości"},
    TextsCase{3001, "R/5", "Receptura w okresie zamkniętym",
              "Znaleziono przynajmniej jedną powiązaną recepturę: R/5 z datą w okresie zamkniętym.\r\nNie można "
              "zmodyfikować receptur dla poprawionego dokumentu magazynowego."},
    TextsCase{3004, "", "Brak domyślnej waluty", "Nie można zapisać konta bez ustawienia waluty"}));

// The open-period repair names the document only when the thrower knows one.
INSTANTIATE_TEST_SUITE_P(OpenPeriodRepair, ErrorTexts, testing::Values(
    TextsCase{2201, "   ", "Została wykryta zmiana (aktualizacja) w dokumentach podczas naprawy okresu otwartego",
              "W trakcie trwania operacji naprawy okresu otwartego zmodyfikowano któryś dokument. Liczniki stanów lub "
              "ceny magazynowe mogą nie być zgodne z dokumentami. Należy powtórnie uruchomić operację naprawy."},
    TextsCase{2201, "FV 12/2024", "Została wykryta zmiana (aktualizacja) w dokumentach podczas naprawy okresu otwartego",
              "W trakcie trwania operacji naprawy okresu otwartego zmodyfikowano któryś dokument. Liczniki stanów lub "
              "ceny magazynowe mogą nie być zgodne z dokumentami. Należy powtórnie uruchomić operację naprawy."
              "\r\nDokument: FV 12/2024"},
    TextsCase{2202, "", "Została wykryta zmiana (dodanie) w dokumentach podczas naprawy okresu otwartego",
              "W trakcie trwania operacji naprawy okresu otwartego dodano dokument. Liczniki stanów lub ceny "
              "magazynowe mogą nie być zgodne z dokumentami. Należy powtórnie uruchomić operację naprawy."},
    TextsCase{2202, "\t\r\n", "Została wykryta zmiana (dodanie) w dokumentach podczas naprawy okresu otwartego",
              "W trakcie trwania operacji naprawy okresu otwartego dodano dokument. Liczniki stanów lub ceny "
              "magazynowe mogą nie być zgodne z dokumentami. Należy powtórnie uruchomić operację naprawy."},
    TextsCase{2202, " PZ 7 ", "Została wykryta zmiana (dodanie) w dokumentach podczas naprawy okresu otwartego",
              "W trakcie trwania operacji naprawy okresu otwartego dodano dokument. Liczniki stanów lub ceny "
              "magazynowe mogą nie być zgodne z dokumentami. Należy powtórnie uruchomić operację naprawy."
              "\r\nDokument:  PZ 7 "}));

// The wrong check digit names the code's kind by its length.
INSTANTIATE_TEST_SUITE_P(CheckDigit, ErrorTexts, testing::Values(
    TextsCase{2826, "59012341", "Błąd sumy kontrolnej kodu kreskowego",
              "Wprowadzony kod EAN 8: 59012341 ma źle wyliczoną sumę kontrolną"},
    TextsCase{2826, "5901234123458", "Błąd sumy kontrolnej kodu kreskowego",
              "Wprowadzony kod EAN 13: 5901234123458 ma źle wyliczoną sumę kontrolną"},
    TextsCase{2826, "01234567890", "Błąd sumy kontrolnej kodu kreskowego",
              "Wprowadzony kod UPC A: 01234567890 ma źle wyliczoną sumę kontrolną"},
    TextsCase{2826, "012345678905", "Błąd sumy kontrolnej kodu kreskowego",
              "Wprowadzony kod UPC A: 012345678905 ma źle wyliczoną sumę kontrolną"},
    TextsCase{2826, "123456789", "Błąd sumy kontrolnej kodu kreskowego",
              "Wprowadzony kod: 123456789 ma źle wyliczoną sumę kontrolną"},
    TextsCase{2826, "", "Błąd sumy kontrolnej kodu kreskowego", "Wprowadzony kod:  ma źle wyliczoną sumę kontrolną"}));

TEST(ErrorCatalogue, CodesWithoutEntryLeaveTextsAsPassed) {
    for (int code : {1500, 2000, 2049, 2058, 2105, 2200, 2203, 2350, 2400, 2415, 2800, 2811, 3005}) {
        QString message = QStringLiteral("in"), description = QStringLiteral("out");
        EXPECT_FALSE(ComposeErrorTexts(code, QStringLiteral("x"), message, description)) << code;
        EXPECT_EQ(message, QStringLiteral("in")) << code;
        EXPECT_EQ(description, QStringLiteral("out")) << code;
    }
}

// 94 entries for 104 codes up to 2414; from 2801, 182 entries for 183 codes and the one of 2998.
TEST(ErrorCatalogue, HoldsTheStatedNumberOfEntriesAndCodesInOrder) {
    struct Range { int from, to, entries, codes; };
    for (const Range& range : {Range{2001, 2414, 94, 104}, Range{2801, 3004, 183, 184}}) {
        int entries = 0, codes = 0;
        for (const TErrorEntry& entry : ErrorCatalogue()) {
            if (entry.code < range.from || entry.code > range.to) continue;
            ++entries;
            codes += entry.sharedCode != 0 ? 2 : 1;
        }
        EXPECT_EQ(entries, range.entries) << range.from;
        EXPECT_EQ(codes, range.codes) << range.from;
    }
    std::set<int> seen;
    int previous = 0;
    for (const TErrorEntry& entry : ErrorCatalogue()) {
        EXPECT_GT(entry.code, previous);
        previous = entry.code;
        for (int code : {entry.code, entry.sharedCode}) {
            if (code == 0) continue;
            EXPECT_TRUE(code >= 2001 && code <= 3004) << code;
            EXPECT_TRUE(seen.insert(code).second) << code;
            EXPECT_EQ(FindErrorEntry(code), &entry) << code;
        }
    }
    EXPECT_EQ(ErrorCatalogue().size(), 277u);
    EXPECT_EQ(seen.size(), 288u);
}

TEST(ErrorCatalogue, DriverInformationCodesShareTheErrorCodesEntries) {
    for (int code : {2301, 2302, 2303, 2306, 2307, 2308, 2321, 2322, 2323, 2324}) {
        ASSERT_NE(FindErrorEntry(code), nullptr) << code;
        EXPECT_EQ(FindErrorEntry(code + 50), FindErrorEntry(code)) << code;
    }
}

// Each key names one text, so one translation serves every entry that uses it. The open-period repair entries
// share their first keys on purpose, with defaults of their own.
TEST(ErrorCatalogue, EveryKeyBelongsToAFamilyAndStandsForOneText) {
    const QRegularExpression family(
        QStringLiteral("^(Mess|Descr|DescrAnsiStri|EORXWDErGetORXAtMess|EORXWDErGetORXAtDescr)(_\\d{5})?$"));
    std::map<QString, std::set<QString>> texts;
    for (const TErrorEntry& entry : ErrorCatalogue()) {
        std::vector<TErrorPiece> pieces = entry.description;
        pieces.push_back(entry.message);
        for (const TErrorLengthChoice& choice : entry.lengthChoices) pieces.push_back(choice.piece);
        for (const TErrorPiece& piece : pieces) {
            if (piece.kind != TErrorPieceKind::Localised) continue;
            EXPECT_TRUE(family.match(U(piece.key)).hasMatch()) << piece.key;
            EXPECT_FALSE(QString::fromUtf8(piece.text).isEmpty()) << piece.key;
            texts[U(piece.key)].insert(U(piece.text));
        }
    }
    for (const auto& [key, variants] : texts) {
        const bool shared = key == QStringLiteral("Mess_00061") || key == QStringLiteral("Descr_00065");
        EXPECT_EQ(variants.size(), shared ? 2u : 1u) << key.toStdString();
    }
}

TEST(ErrorCatalogue, TranslationReplacesLocalisedPiecesOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("lang.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[OrxWyDok_UOrxWDEr]\n"
               "Mess_00061=Change found while repairing the open period\n"
               "Descr_00065=A document changed. \n"
               "Descr_00002=Index out of range: \n"
               "Descr_00105= UPC-A: \n");
    file.close();
    TMLgTools::LoadLanguageFile(file.fileName());

    struct Case { int code; const char* extra; const char* message; const char* description; };
    const QString repair = QStringLiteral("A document changed. Liczniki stanów lub ceny magazynowe mogą nie być "
                                          "zgodne z dokumentami. Należy powtórnie uruchomić operację naprawy.");
    for (const Case& c : {Case{2201, "", "Change found while repairing the open period", nullptr},
                          Case{2202, "", "Change found while repairing the open period", nullptr},
                          Case{2003, "4", "Pozycja listy poza zakresem", "Index out of range: 4"},
                          Case{2826, "012345678905", "Błąd sumy kontrolnej kodu kreskowego",
                               "Wprowadzony kod UPC-A: 012345678905 ma źle wyliczoną sumę kontrolną"},
                          Case{2072, "", "Kontrahent usunięty",
                               "Dla nowego dokumentu nie można wybrać kontrahenta usuniętego z listy aktywnych."}}) {
        QString message, description;
        ComposeErrorTexts(c.code, U(c.extra), message, description);
        EXPECT_EQ(message, U(c.message)) << c.code;
        EXPECT_EQ(description, c.description ? U(c.description) : repair) << c.code;
    }
    TMLgTools::LoadLanguageFile(QString());
}

}  // namespace
