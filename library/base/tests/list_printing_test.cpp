#include "library/base/printing/list_printing.h"
#include "library/base/tests/recording_print_engine.h"

#include "platform/foundation/data_set.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/header.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ListPrinting : public testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        UstawSilnikWydruku(engine);
        header.Sections().Add("MagId", "Id", 100)->SetAlignment(Qt::AlignRight);
        header.Sections().Add("Nazwa", "Nazwa magazynu", 300);
        header.Sections().Add("Uwagi", "Uwagi", 200)->SetActive(false);
        Fill(10);
    }
    void TearDown() override { UstawSilnikWydruku(nullptr); }

    void Fill(int count) {
        std::vector<TMRawRow> raw;
        for (int i = 0; i < count; ++i)
            raw.push_back({QString::number(i + 1), QStringLiteral("Mag %1").arg(i + 1), QStringLiteral("u")});
        data.SetResult({{"MagId", TMFieldType::ftInteger}, {"Nazwa", TMFieldType::ftString},
                        {"Uwagi", TMFieldType::ftString}},
                       std::move(raw));
    }

    // Prints with integer ids, marking the rows of `marked` in the mark-asking modes (none: a plain mode).
    QString Print(int target, const std::set<int>* marked = nullptr, bool email = false,
                  std::function<void(const std::vector<int>*)> byTemplate = {}) {
        TORXKolumnyWydruku columns(header, &data);
        columns.OpisKolumny = [](const TMSection& s, QString&, int, int&, int& type) {
            if (s.HasName("MagId")) type = wtCalkowita;
            return true;
        };
        TORXWierszeListy rows{&data, {}};
        if (marked != nullptr) rows.CzyBiezacyZaznaczony = [this, marked] { return marked->count(data.GetPosition()) > 0; };
        TORXZdarzeniaWydruku events;
        events.PrzedWydrukiem = [this] { hooks << "before"; };
        events.PoWydruku = [this] { hooks << "after"; };
        events.ZablokujOdswiezanie = [this] { hooks << "lock"; };
        events.OdblokujOdswiezanie = [this] { hooks << "unlock"; };
        events.DrukujWgSzablonu = std::move(byTemplate);
        return TORXWydrukListy::Drukuj(nullptr, {"Magazyny", "Wykaz magazynów", "Wykazy\\Magazyny"}, columns, rows,
                                       target, email, email ? &mail : nullptr, events);
    }

    // The widgets below need the application before they are made.
    bool application_ = (EnsureOffscreenApplication(), true);
    std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
    RecordingMail mail;
    TMHeader header;
    TMDataSet data;
    QStringList hooks;
};

TEST(TableColumns, WidthsStayWithinTheWholePageInColumnOrder) {
    struct Case {
        std::vector<int> before;
        int column;
        int percent;
        std::vector<int> after;
    } cases[] = {
        {{0, 0}, 0, 25, {25, 0}},
        {{25, 0}, 1, 75, {25, 75}},
        {{60, 30}, 1, 70, {30, 70}},     // the set one first, then the others in order within what is left
        {{50, 50, 50}, 0, 120, {100, 0, 0}},
        {{10, 20}, 0, -5, {0, 20}},
    };
    for (const Case& c : cases) {
        TORXListaKolumnTabeli cols;
        for (std::size_t i = 0; i < c.before.size(); ++i) cols.DodajKolumne("k");
        // Set from the last one back, so that each keeps the width stated for it.
        for (std::size_t i = c.before.size(); i-- > 0;)
            cols.PobierzKolumne(static_cast<int>(i))->UstawSzerokoscProcentowa(c.before[i]);
        cols.PobierzKolumne(c.column)->UstawSzerokoscProcentowa(c.percent);
        std::vector<int> got;
        for (int i = 0; i < cols.Liczba(); ++i) got.push_back(cols.PobierzKolumne(i)->Szerokosc());
        EXPECT_EQ(got, c.after) << "setting column " << c.column << " to " << c.percent;
    }
}

TEST(TableColumns, FieldsAreTrimmedCopiedByNameAndSummariesOnlyFromKnownFields) {
    TORXListaDanychKolumnyTabeli fields;
    EXPECT_EQ(fields.DodajPole("  Nazwa ", "  ", nullptr, 1, 0), 0);
    EXPECT_EQ(fields.DodajPole("Suma", " Razem ", nullptr, 2, 3), 1);
    EXPECT_EQ(fields.Pobierz(0)->Nazwa(), "Nazwa");
    EXPECT_EQ(fields.Pobierz(0)->Tytul(), "Nazwa");
    EXPECT_EQ(fields.Pobierz(1)->Tytul(), "Razem");
    EXPECT_EQ(fields.Pobierz(2), nullptr);

    TORXListaKolumnTabeli columns;
    TORXKolumnaTabeli& column = *columns.PobierzKolumne(columns.DodajKolumne("Nazwa"));
    EXPECT_EQ(column.DodajPoleZListy("nazwa", fields), 0);
    EXPECT_EQ(column.DodajPoleZListy("Brak", fields), -1);
    EXPECT_EQ(column.LiczbaPol(), 1);
    column.UstawPolePodsumowania("Brak", fields);
    EXPECT_EQ(column.PolePodsumowania(), nullptr);
    column.UstawPolePodsumowania("Suma", fields);
    ASSERT_NE(column.PolePodsumowania(), nullptr);
    EXPECT_EQ(column.PolePodsumowania()->TypWartosci(), 3);
    EXPECT_EQ(columns.PobierzKolumne(1), nullptr);
}

TEST(TableColumns, KeysBecomeFileNamesWithoutForbiddenCharacters) {
    EXPECT_EQ(NazwaPlikuZKlucza("Wykazy\\Mag/a:b*c<d>e|f\"g'h&i^j"), "Wykazy_Mag_a_b_c_d_e_f_g_h_i_j");
}

TEST_F(ListPrinting, TheHeaderGivesTitlesAlignmentAndWidthsAsShareOfTheShownSections) {
    TMMessageBoxScript boxes;
    Print(cwDrukarka);
    EXPECT_EQ(engine->job.Tytul, "Magazyny");
    EXPECT_EQ(engine->job.Klucz, "Wykazy\\Magazyny");
    EXPECT_EQ(engine->job.LiczbaWierszy, 10);
    ASSERT_EQ(engine->columns->Liczba(), 2);  // the hidden section gives a data field, no column
    EXPECT_EQ(engine->fields->Liczba(), 3);
    EXPECT_EQ(engine->columns->PobierzKolumne(0)->Tytul(), "Id");
    EXPECT_EQ(engine->columns->PobierzKolumne(0)->Szerokosc(), 25);
    EXPECT_EQ(engine->columns->PobierzKolumne(1)->Tytul(), "Nazwa magazynu");
    EXPECT_EQ(engine->columns->PobierzKolumne(1)->Szerokosc(), 75);
    EXPECT_EQ(engine->columns->PobierzKolumne(0)->Pole(0)->Wyrownanie(), static_cast<int>(Qt::AlignRight));
    EXPECT_EQ(engine->rows.first(), "1|Mag 1");
    EXPECT_EQ(engine->rows.last(), "10|Mag 10");
    EXPECT_TRUE(boxes.Shown().empty());  // a plain mode asks nothing
    EXPECT_EQ(hooks, (QStringList{"before", "lock", "unlock", "after"}));
}

TEST_F(ListPrinting, OnlyTheMarkedRowsGoWhenTheUserSaysSo) {
    const std::set<int> marked{1, 4, 8};
    TMMessageBoxScript boxes{IDYES};
    Print(cwDrukarka, &marked);
    EXPECT_EQ(engine->job.LiczbaWierszy, 3);
    EXPECT_EQ(engine->rows, (QStringList{"2|Mag 2", "5|Mag 5", "9|Mag 9"}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text,
              "Lista zawiera elementów: 10\r\nZaznaczono elementów: 3\r\nCzy drukować tylko zaznaczone ?\r\n"
              "[tak] - wydruk tylko zaznaczonych\r\n[nie] - wydruk całej listy\r\n[anuluj] - rezygnacja");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Wydruk listy");
    EXPECT_EQ(boxes.Shown()[0].Flags, MB_YESNOCANCEL | MB_ICONQUESTION);

    // "No" prints the whole list.
    TMMessageBoxScript whole{IDNO};
    Print(cwArkusz, &marked);
    EXPECT_EQ(engine->job.LiczbaWierszy, 10);
    EXPECT_EQ(whole.Shown()[0].Caption, "Eksport listy");
}

TEST_F(ListPrinting, TheTemplatePrintGetsTheChosenRowsWithoutAnEngineAndTheListKeepsItsRow) {
    UstawSilnikWydruku(nullptr);
    data.SetPosition(6);
    const std::set<int> marked{0, 9};
    std::vector<int> got{-1};
    TMMessageBoxScript boxes{IDYES, IDNO};
    auto byTemplate = [&got](const std::vector<int>* rows) { got = rows != nullptr ? *rows : std::vector<int>{}; };
    Print(cwDrukarka, &marked, false, byTemplate);
    EXPECT_EQ(got, (std::vector<int>{0, 9}));
    EXPECT_EQ(boxes.Shown()[0].Caption, "Wydruk listy");
    Print(cwArkusz, &marked, false, byTemplate);  // "no": the whole list, told as no chosen rows
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(data.GetPosition(), 6);
    EXPECT_EQ(hooks, (QStringList{"before", "lock", "unlock", "after", "before", "lock", "unlock", "after"}));
    EXPECT_THROW(Print(cwPdf, nullptr, true, byTemplate), EMAbort);  // nothing to send

    UstawSilnikWydruku(engine);
    Print(cwDrukarka);
    EXPECT_EQ(engine->rows.size(), 10);
    EXPECT_EQ(data.GetPosition(), 6);  // the engine's walk leaves the list where it was
}

TEST_F(ListPrinting, PrintedRowsMapToTheChosenRowsAndStayInRange) {
    const std::vector<int> chosen{1, 4, 8};
    struct Case {
        int n;
        int rows;
        const std::vector<int>* chosen;
        int expected;
    } cases[] = {
        {0, 10, &chosen, 1}, {2, 10, &chosen, 8}, {7, 10, &chosen, 8}, {-3, 10, &chosen, 1},
        {12, 10, nullptr, 9}, {-1, 10, nullptr, 0}, {0, 0, nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TORXWydrukListy::WierszListy(c.n, c.rows, c.chosen), c.expected) << "row " << c.n;
    const std::vector<int> none;
    EXPECT_EQ(TORXWydrukListy::WierszListy(0, 10, &none), -1);
}

TEST_F(ListPrinting, DeclinesAreSilentAndLeaveNothingPrinted) {
    const std::set<int> nothingMarked;
    const std::set<int> marked{2};
    struct Case {
        const char* what;
        int rows;
        const std::set<int>* marked;
        std::vector<int> answers;
        int printedRows;  // -1: nothing printed
    } cases[] = {
        {"empty list, no", 0, nullptr, {IDNO}, -1},
        {"empty list, yes", 0, nullptr, {IDYES}, 0},
        {"marked question cancelled", 10, &marked, {IDCANCEL}, -1},
        {"nothing marked, yes then no", 10, &nothingMarked, {IDYES, IDNO}, -1},
        {"nothing marked, yes then yes", 10, &nothingMarked, {IDYES, IDYES}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.rows);
        engine->runs = 0;
        hooks.clear();
        TMMessageBoxScript boxes;
        for (int answer : c.answers) boxes.Push(answer);
        if (c.printedRows < 0) {
            EXPECT_THROW(Print(cwDrukarka, c.marked), EMAbort);
            EXPECT_EQ(engine->runs, 0);
            EXPECT_EQ(hooks, (QStringList{"before", "after"}));
        } else {
            Print(cwDrukarka, c.marked);
            EXPECT_EQ(engine->runs, 1);
            EXPECT_EQ(engine->job.LiczbaWierszy, c.printedRows);
        }
        EXPECT_EQ(boxes.Remaining(), 0);
    }
    TMMessageBoxScript empty{IDNO};
    Fill(0);
    EXPECT_THROW(Print(cwArkusz), EMAbort);
    EXPECT_EQ(empty.Shown()[0].Text, "Lista jest pusta. Czy eksportować?");
    EXPECT_EQ(empty.Shown()[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
}

TEST_F(ListPrinting, WithoutAnEngineOrMailNothingIsAskedOrDone) {
    TMMessageBoxScript boxes;
    UstawSilnikWydruku(nullptr);
    hooks.clear();
    EXPECT_THROW(Print(cwDrukarka), EMAbort);
    UstawSilnikWydruku(engine);
    TORXKolumnyWydruku columns(header, &data);
    EXPECT_THROW(TORXWydrukListy::Drukuj(nullptr, {}, columns, {&data, {}}, cwPdf, true, nullptr), EMAbort);
    EXPECT_THROW(DrukujTabele(nullptr, {}, {}), EMAbort);  // the list gave no calls to print with
    EXPECT_EQ(engine->runs, 0);
    EXPECT_TRUE(hooks.isEmpty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(UtworzPoczte(nullptr), nullptr);
}

TEST_F(ListPrinting, EmailSendsTheWrittenFileAndClearsTheExportFlagOnEveryPath) {
    TMMessageBoxScript boxes;
    EXPECT_EQ(Print(cwPdf, nullptr, true), "/tmp/Wykazy\\Magazyny");
    EXPECT_TRUE(engine->emailFlagWhilePrinting);
    EXPECT_FALSE(engine->emailFlag);
    EXPECT_EQ(mail.calls, (QStringList{"clear", "configure", "kind Wykaz magazynów", "subject Magazyny",
                                       "body Wykaz magazynów", "recipient -1", "attach /tmp/Wykazy\\Magazyny",
                                       "send"}));

    mail.calls.clear();
    Print(cwArkuszEmail, nullptr, true);
    EXPECT_FALSE(mail.calls.contains("kind Wykaz magazynów"));  // the document kind goes with PDF only
    EXPECT_FALSE(engine->emailFlag);

    // Declined at a question: no mail, and the flag is down again.
    mail.calls.clear();
    Fill(0);
    TMMessageBoxScript no{IDNO};
    EXPECT_THROW(Print(cwPdf, nullptr, true), EMAbort);
    EXPECT_TRUE(mail.calls.isEmpty());
    EXPECT_FALSE(engine->emailFlag);
}

TEST_F(ListPrinting, AnEngineFailurePassesOnAfterTheWindowIsReleased) {
    engine->failWith = "Brak drukarki";
    hooks.clear();
    try {
        Print(cwPdf, nullptr, true);
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const EMAbort&) {
        ADD_FAILURE() << "the failure became a silent abort";
    } catch (const EMException& e) {
        EXPECT_EQ(e.Message(), "Brak drukarki");
    }
    EXPECT_EQ(hooks, (QStringList{"before", "lock", "unlock", "after"}));
    EXPECT_FALSE(engine->emailFlag);
    EXPECT_TRUE(mail.calls.isEmpty());
}

}  // namespace
