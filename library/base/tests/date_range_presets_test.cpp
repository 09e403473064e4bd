// library/base/tests/date_range_presets_test.cpp
#include "library/base/dialogs/date_range_presets.h"

#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using Preset = TORXUstawieniaZakresuDat;

TDateTime D(int y, int m, int d) { return DateTimeFromQDate(QDate(y, m, d)); }

// The fixed "today" of these tests.
TDateTime Today10() { return D(2024, 3, 10); }
const QString kPath = "\\SOFTWARE\\KALDOR\\ORXWin\\Wykazy\\ZakresListyDokumentow\\Faktury";

// Every test runs on 10 March 2024 with settings folders of its own.
class DateRangePreset : public testing::Test {
protected:
    PresetTodayOverride today_{Today10()};
    TemporaryConfigFolders folders_;

    TMRegistry& storedKey() {
        registry_.CloseKey();
        EXPECT_TRUE(registry_.OpenKey(kPath, true));
        return registry_;
    }

    TMRegistry registry_;
};

struct Bounds {
    TDateTime from;
    TDateTime to;
    bool payment;
};

Bounds bounds(Preset& p, bool payments) {
    Bounds b{-1, -1, false};
    p.PobierzDaty(b.from, b.to, payments, b.payment);
    return b;
}

// --- defaults ------------------------------------------------------------------------------------------------

TEST_F(DateRangePreset, NewMainDatePresetIsTodayWithTheFutureIncluded) {
    Preset p(0);
    EXPECT_EQ(p.JakiZakres, Preset::Dzisiaj);
    EXPECT_EQ(p.IleOstatnichDni, 7);
    EXPECT_TRUE(p.PrzyszloscTez);
    for (TDateTime d : {p.DataPoczatkowa, p.PoczatekZakresu, p.KoniecZakresu, p.DataPlatnosci})
        EXPECT_EQ(d, Today10());
    const Bounds b = bounds(p, false);
    EXPECT_EQ(b.from, Today10());
    EXPECT_EQ(b.to, 0);  // documents dated later than today are shown too
    p.PrzyszloscTez = false;
    EXPECT_EQ(bounds(p, false).to, Today10());
}

TEST_F(DateRangePreset, DefaultsWithPaymentsArePayableUpToToday) {
    Preset p(0);
    p.UstawDomyslne(true);
    EXPECT_EQ(p.JakiZakres, Preset::PlatneDoTerminu);
    EXPECT_EQ(p.TerminPlatnosci, 0);
    const Bounds b = bounds(p, true);
    EXPECT_EQ(b.from, 0);
    EXPECT_EQ(b.to, Today10());
    EXPECT_TRUE(b.payment);
}

TEST_F(DateRangePreset, FurtherDatesDefaultToEverything) {
    for (int kind : {1, 2}) {
        Preset p(kind);
        EXPECT_EQ(p.JakiZakres, Preset::Wszystkie);
        for (bool payments : {false, true}) {
            p.JakiZakres = Preset::Dzisiaj;
            p.UstawDomyslne(payments);
            EXPECT_EQ(p.JakiZakres, Preset::Wszystkie) << kind << payments;
        }
    }
}

TEST_F(DateRangePreset, KopiujKeepsTheKind) {
    Preset source(0);
    source.JakiZakres = Preset::OstatnieDni;
    source.IleOstatnichDni = 30;
    source.PrzyszloscTez = false;
    source.DataPlatnosci = D(2024, 4, 1);
    Preset target(2);
    target.Kopiuj(source);
    EXPECT_EQ(target.Rodzaj, 2);
    EXPECT_EQ(target.JakiZakres, Preset::OstatnieDni);
    EXPECT_EQ(target.IleOstatnichDni, 30);
    EXPECT_FALSE(target.PrzyszloscTez);
    EXPECT_EQ(target.DataPlatnosci, D(2024, 4, 1));
}

// --- bounds --------------------------------------------------------------------------------------------------

struct BoundsCase {
    int type;
    bool future;
    TDateTime from;
    TDateTime to;
    bool payment;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << "type " << c.type << (c.future ? " future" : ""); }

class PresetBounds : public DateRangePreset, public testing::WithParamInterface<BoundsCase> {};

TEST_P(PresetBounds, FollowTheRangeType) {
    const BoundsCase& c = GetParam();
    Preset p(0);
    p.JakiZakres = c.type;
    p.PrzyszloscTez = c.future;
    p.IleOstatnichDni = 7;
    p.DataPoczatkowa = D(2024, 3, 1);
    p.PoczatekZakresu = D(2024, 3, 5);
    p.KoniecZakresu = D(2024, 3, 9);
    p.TerminPlatnosci = -3;
    p.DataPlatnosci = D(2024, 3, 20);
    const Bounds b = bounds(p, true);
    EXPECT_EQ(b.from, c.from);
    EXPECT_EQ(b.to, c.to);
    EXPECT_EQ(b.payment, c.payment);
}

INSTANTIATE_TEST_SUITE_P(Types, PresetBounds, testing::Values(
    BoundsCase{Preset::Wszystkie, false, 0, 0, false},
    BoundsCase{Preset::Wczorajszy, false, D(2024, 3, 9), D(2024, 3, 9), false},
    BoundsCase{Preset::Wczorajszy, true, D(2024, 3, 9), 0, false},
    BoundsCase{Preset::Dzisiaj, false, Today10(), Today10(), false},
    BoundsCase{Preset::OstatnieDni, false, D(2024, 3, 3), Today10(), false},
    BoundsCase{Preset::OstatnieDni, true, D(2024, 3, 3), 0, false},
    BoundsCase{Preset::OdDaty, false, D(2024, 3, 1), Today10(), false},
    BoundsCase{Preset::OdDaty, true, D(2024, 3, 1), 0, false},
    BoundsCase{Preset::Zakres, true, D(2024, 3, 5), D(2024, 3, 9), false},
    BoundsCase{Preset::PlatneDoTerminu, true, 0, D(2024, 3, 7), true},
    BoundsCase{Preset::PlatneDoDnia, false, 0, D(2024, 3, 20), true}));

TEST_F(DateRangePreset, PaymentPresetsReadAsEverythingWithoutPayments) {
    Preset p(0);
    p.JakiZakres = Preset::PlatneDoDnia;
    const Bounds b = bounds(p, false);
    EXPECT_EQ(p.JakiZakres, Preset::Wszystkie);
    EXPECT_EQ(b.from, 0);
    EXPECT_EQ(b.to, 0);
    EXPECT_FALSE(b.payment);
}

// --- Popraw --------------------------------------------------------------------------------------------------

TEST_F(DateRangePreset, PoprawBringsEveryFieldIntoRange) {
    struct Case {
        const char* what;
        void (*set)(Preset&);
        bool payments;
        bool (*check)(const Preset&);
    };
    const Case cases[] = {
        {"type above 7", [](Preset& p) { p.JakiZakres = 9; }, true, [](const Preset& p) { return p.JakiZakres == 0; }},
        {"negative type", [](Preset& p) { p.JakiZakres = -1; }, true, [](const Preset& p) { return p.JakiZakres == 0; }},
        {"payment type without payments", [](Preset& p) { p.JakiZakres = 6; }, false,
         [](const Preset& p) { return p.JakiZakres == 0; }},
        {"payment type with payments", [](Preset& p) { p.JakiZakres = 7; }, true,
         [](const Preset& p) { return p.JakiZakres == 7; }},
        {"negative days", [](Preset& p) { p.IleOstatnichDni = -5; }, false,
         [](const Preset& p) { return p.IleOstatnichDni == 0; }},
        {"too many days", [](Preset& p) { p.IleOstatnichDni = 12000; }, false,
         [](const Preset& p) { return p.IleOstatnichDni == 9999; }},
        {"start in the future", [](Preset& p) { p.DataPoczatkowa = D(2024, 3, 11); }, false,
         [](const Preset& p) { return p.DataPoczatkowa == Today10(); }},
        {"start after the end", [](Preset& p) { p.PoczatekZakresu = D(2024, 3, 9); p.KoniecZakresu = D(2024, 3, 1); },
         false, [](const Preset& p) { return p.PoczatekZakresu == D(2024, 3, 1) && p.KoniecZakresu == D(2024, 3, 1); }},
        {"term too early", [](Preset& p) { p.TerminPlatnosci = -5000; }, false,
         [](const Preset& p) { return p.TerminPlatnosci == -999; }},
        {"term too late", [](Preset& p) { p.TerminPlatnosci = 5000; }, false,
         [](const Preset& p) { return p.TerminPlatnosci == 999; }},
    };
    for (const Case& c : cases) {
        Preset p(1);
        c.set(p);
        p.Popraw(c.payments);
        EXPECT_TRUE(c.check(p)) << c.what;
    }
}

// --- from two dates ------------------------------------------------------------------------------------------

TEST_F(DateRangePreset, UstawZDatChoosesTheRangeType) {
    struct Case {
        TDateTime from;
        TDateTime to;
        int type;
        TDateTime start;  // DataPoczatkowa for OdDaty, PoczatekZakresu for Zakres
        TDateTime end;
    };
    const Case cases[] = {
        {D(2024, 3, 5), 0, Preset::OdDaty, D(2024, 3, 5), 0},
        {D(2024, 3, 5), D(2024, 3, 9), Preset::Zakres, D(2024, 3, 5), D(2024, 3, 9)},
        {D(2024, 3, 5), D(2024, 3, 5), Preset::Zakres, D(2024, 3, 5), D(2024, 3, 5)},
        {D(2024, 3, 5) + 0.75, D(2024, 3, 5) + 0.25, Preset::Zakres, D(2024, 3, 5) + 0.25, D(2024, 3, 5) + 0.25},
        {D(2024, 3, 9), D(2024, 3, 5), Preset::OdDaty, D(2024, 3, 9), 0},
        {D(2024, 3, 20), 0, Preset::OdDaty, Today10(), 0},  // never later than today
        {0, D(2024, 3, 5), Preset::Wszystkie, 0, 0},
    };
    for (const Case& c : cases) {
        Preset p(0);
        p.PrzyszloscTez = false;
        p.UstawZDat(c.from, c.to);
        EXPECT_EQ(p.JakiZakres, c.type) << c.from << " " << c.to;
        if (c.type == Preset::OdDaty) {
            EXPECT_EQ(p.DataPoczatkowa, c.start);
            EXPECT_TRUE(p.PrzyszloscTez);
        } else if (c.type == Preset::Zakres) {
            EXPECT_EQ(p.PoczatekZakresu, c.start);
            EXPECT_EQ(p.KoniecZakresu, c.end);
        }
    }
}

// --- texts ---------------------------------------------------------------------------------------------------

struct TextCase {
    const char* what;
    int type;
    bool future;
    bool colon;
    bool shortForm;
    bool payments;
    const char* label;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class PresetTexts : public DateRangePreset, public testing::WithParamInterface<TextCase> {};

TEST_P(PresetTexts, DescribeTheRange) {
    const TextCase& c = GetParam();
    Preset p(0);
    p.JakiZakres = c.type;
    p.PrzyszloscTez = c.future;
    p.PoczatekZakresu = D(2024, 3, 5);
    p.KoniecZakresu = D(2024, 3, 9);
    p.DataPoczatkowa = D(2024, 3, 1);
    p.DataPlatnosci = D(2024, 3, 20);
    QString label;
    QString text;
    p.Opisz(label, text, c.colon, c.shortForm, c.payments);
    EXPECT_EQ(label, QString::fromUtf8(c.label));
    EXPECT_EQ(text, QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Ranges, PresetTexts, testing::Values(
    TextCase{"everything", Preset::Wszystkie, true, true, false, false, "Data:", "wszystkie dokumenty"},
    TextCase{"everything, short", Preset::Wszystkie, true, false, true, false, "Data", "wszystko"},
    TextCase{"today alone", Preset::Dzisiaj, false, true, false, false, "Data:", "10.03.2024"},
    TextCase{"today and later", Preset::Dzisiaj, true, true, false, false, "Data:", "od 10.03.2024"},
    TextCase{"from a date", Preset::OdDaty, false, false, true, false, "Data", "01.03.2024 - 10.03.2024"},
    TextCase{"period", Preset::Zakres, true, true, false, false, "Data:", "od 05.03.2024 do 09.03.2024"},
    TextCase{"period, short", Preset::Zakres, true, true, true, false, "Data:", "05.03.2024 - 09.03.2024"},
    TextCase{"payable by a date", Preset::PlatneDoDnia, true, true, false, true, "Płatne:", "do 20.03.2024"},
    TextCase{"payable today", Preset::PlatneDoTerminu, true, false, true, true, "Płatne", "do 10.03.2024"},
    TextCase{"payment preset without payments", Preset::PlatneDoDnia, true, true, false, false, "Data:",
             "wszystkie dokumenty"}));

// --- registry letters and dates ------------------------------------------------------------------------------

TEST(DateRangeLetters, EveryTypeHasItsLetterAndReadsBack) {
    const char* letters = "WYDOAZTP";
    for (int type = 0; type < 8; ++type) {
        EXPECT_EQ(PobierzLitereZakresu(type), QString(QChar(letters[type])));
        EXPECT_EQ(PobierzZakresZLitery(PobierzLitereZakresu(type), true), type);
    }
    EXPECT_EQ(PobierzLitereZakresu(8), "W");
    EXPECT_EQ(PobierzLitereZakresu(-1), "W");
}

TEST(DateRangeLetters, StoredLettersAreReadByTheirFirstCharacterInEitherCase) {
    struct Case {
        const char* text;
        bool payments;
        int type;
    };
    const Case cases[] = {
        {"t", true, Preset::PlatneDoTerminu}, {"t", false, Preset::Wszystkie}, {"P", true, Preset::PlatneDoDnia},
        {"p", false, Preset::Wszystkie},      {"  d", false, Preset::Dzisiaj},  {"", false, Preset::Wszystkie},
        {"ostatnie", false, Preset::OstatnieDni}, {"x", true, Preset::Wszystkie}, {"y ", false, Preset::Wczorajszy},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PobierzZakresZLitery(c.text, c.payments), c.type) << c.text << c.payments;
}

TEST_F(DateRangePreset, StoredDatesAreEightDigits) {
    EXPECT_EQ(PobierzTekstDaty(D(2024, 3, 5) + 0.6), "20240305");
    struct Case {
        const char* text;
        TDateTime date;
    };
    const Case cases[] = {
        {"20240305", D(2024, 3, 5)},
        {"2024-03-05", D(2024, 3, 5)},        // separators are dropped
        {"202403051234", D(2024, 3, 5)},      // only the first 8 digits count
        {"2024035", Today10()},                  // seven digits
        {"20241345", Today10()},                 // no date
        {"", Today10()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PobierzDateZTekstu(c.text), c.date) << c.text;
}

// --- registry ------------------------------------------------------------------------------------------------

TEST_F(DateRangePreset, SavedPresetReadsBackAsItWas) {
    Preset saved(2);
    saved.JakiZakres = Preset::PlatneDoTerminu;
    saved.IleOstatnichDni = 14;
    saved.PrzyszloscTez = false;
    saved.DataPoczatkowa = D(2024, 2, 1);
    saved.PoczatekZakresu = D(2024, 1, 1);
    saved.KoniecZakresu = D(2024, 1, 31);
    saved.TerminPlatnosci = -12;
    saved.DataPlatnosci = D(2024, 5, 1);
    saved.ZapiszWRejestrze("  Faktury ");

    TMRegistry& key = storedKey();
    EXPECT_EQ(key.GetValueNames(), (QStringList{"JakiZakres", "IleOstatnichDni", "PrzyszloscTez", "DataPoczatkowa",
                                                "PoczatekZakresu", "KoniecZakresu", "TerminPlatnosci",
                                                "DataPlatnosci"}));
    EXPECT_EQ(key.ReadString("JakiZakres"), "T");
    EXPECT_EQ(key.ReadInteger("PrzyszloscTez"), 0);
    EXPECT_EQ(key.ReadString("KoniecZakresu"), "20240131");
    EXPECT_EQ(key.ReadInteger("TerminPlatnosci"), -12);

    Preset read(0);
    read.WczytajZRejestru("Faktury", true);
    EXPECT_EQ(read.Rodzaj, 0);
    EXPECT_EQ(read.JakiZakres, Preset::PlatneDoTerminu);
    EXPECT_EQ(read.IleOstatnichDni, 14);
    EXPECT_FALSE(read.PrzyszloscTez);
    EXPECT_EQ(read.DataPoczatkowa, D(2024, 2, 1));
    EXPECT_EQ(read.PoczatekZakresu, D(2024, 1, 1));
    EXPECT_EQ(read.KoniecZakresu, D(2024, 1, 31));
    EXPECT_EQ(read.TerminPlatnosci, -12);
    EXPECT_EQ(read.DataPlatnosci, D(2024, 5, 1));

    read.WczytajZRejestru("Faktury", false);  // the payment preset is not offered here
    EXPECT_EQ(read.JakiZakres, Preset::Wszystkie);
}

TEST_F(DateRangePreset, MissingKeyGivesTheDefaults) {
    Preset p(0);
    p.JakiZakres = Preset::Zakres;
    p.IleOstatnichDni = 3;
    p.WczytajZRejestru("Brak", true);
    EXPECT_EQ(p.JakiZakres, Preset::PlatneDoTerminu);
    EXPECT_EQ(p.IleOstatnichDni, 7);
}

TEST_F(DateRangePreset, StoredValuesOfAnotherTypeAreIgnoredAndOutOfRangeOnesClamped) {
    TMRegistry& key = storedKey();
    key.WriteInteger("JakiZakres", 3);          // a letter is expected
    key.WriteString("IleOstatnichDni", "30");   // an integer is expected
    key.WriteString("PrzyszloscTez", "0");
    key.WriteInteger("DataPoczatkowa", 20240301);
    key.WriteString("PoczatekZakresu", "20240309");
    key.WriteString("KoniecZakresu", "20240301");
    key.WriteInteger("TerminPlatnosci", -5000);
    key.WriteString("DataPlatnosci", "2099-01-01");
    Preset p(0);
    p.WczytajZRejestru("Faktury", false);
    EXPECT_EQ(p.JakiZakres, Preset::Dzisiaj);
    EXPECT_EQ(p.IleOstatnichDni, 7);
    EXPECT_TRUE(p.PrzyszloscTez);
    EXPECT_EQ(p.DataPoczatkowa, Today10());
    EXPECT_EQ(p.PoczatekZakresu, D(2024, 3, 1));  // the start moves to the end
    EXPECT_EQ(p.KoniecZakresu, D(2024, 3, 1));
    EXPECT_EQ(p.TerminPlatnosci, -999);
    EXPECT_EQ(p.DataPlatnosci, D(2099, 1, 1));

    key.WriteInteger("IleOstatnichDni", 12000);
    key.WriteString("DataPoczatkowa", "20990101");
    p.WczytajZRejestru("Faktury", false);
    EXPECT_EQ(p.IleOstatnichDni, 9999);
    EXPECT_EQ(p.DataPoczatkowa, Today10());

    key.WriteString("IleOstatnichDni", "30");
    p.ZapiszWRejestrze("Faktury");
    EXPECT_EQ(storedKey().GetDataType("IleOstatnichDni"), TRegDataType::rdInteger);
    EXPECT_EQ(storedKey().GetDataType("DataPoczatkowa"), TRegDataType::rdString);
}

TEST_F(DateRangePreset, ARegistryThatCannotBeWrittenRaises) {
    QFile blocker(folders_.userDir() + "/orx");  // a file where the store's folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Preset p(0);
    EXPECT_THROW(p.ZapiszWRejestrze("Faktury"), EMException);
}

// --- the dialog ----------------------------------------------------------------------------------------------

class PresetDialog : public DateRangePreset {
protected:
    void TearDown() override { Preset::UstawOknoWyboru({}); }
};

TEST_F(PresetDialog, AcceptedChoiceIsCopiedKeepingTheKindAndBroughtIntoRange) {
    QString seenKey;
    Preset::UstawOknoWyboru([&](Preset& preset, const QString& key, bool payments) {
        seenKey = key;
        Preset edited(0);
        edited.JakiZakres = payments ? Preset::PlatneDoDnia : Preset::Zakres;
        edited.IleOstatnichDni = 20000;
        preset.Kopiuj(edited);
        return true;
    });
    Preset p(1);
    EXPECT_TRUE(p.Wybierz(" Faktury ", true));
    EXPECT_EQ(seenKey, "Faktury");
    EXPECT_EQ(p.Rodzaj, 1);
    EXPECT_EQ(p.JakiZakres, Preset::PlatneDoDnia);
    EXPECT_EQ(p.IleOstatnichDni, 9999);
}

TEST_F(PresetDialog, CancelledOrMissingDialogAnswersFalse) {
    Preset p(0);
    p.IleOstatnichDni = -4;
    EXPECT_FALSE(p.Wybierz("Faktury", false));
    EXPECT_EQ(p.IleOstatnichDni, 0);
    Preset::UstawOknoWyboru([](Preset&, const QString&, bool) { return false; });
    p.JakiZakres = Preset::OstatnieDni;
    EXPECT_FALSE(p.Wybierz("Faktury", false));
    EXPECT_EQ(p.JakiZakres, Preset::OstatnieDni);
}

}  // namespace
