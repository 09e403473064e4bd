// exporters/service_engine/tests/configuration_storage_test.cpp
#include "exporters/service_engine/configuration_storage.h"

#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/foundation/code_page.h"
#include "platform/testing/test_files.h"
#include "platform/testing/database_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <sys/stat.h>

namespace {

std::vector<TWarehouseEntry> ThreeWarehouses() {
    return {{12, "Hurtownia"}, {3, "Sklep"}, {20, "Zaplecze"}};
}

TWarehouseLoader Loader(std::vector<TWarehouseEntry> rows = ThreeWarehouses()) {
    return [rows] { return rows; };
}

// The permission bits of the file.
unsigned Mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QStringList Names(const QStringList& lines) {
    QStringList names;
    for (int i = 0; i < lines.size(); ++i)
        names << GetCfgLineName(lines, i);
    return names;
}

QStringList LinesOf(const TKonfiguracja& config) {
    QStringList lines;
    BuildConfigLines(config, lines);
    return lines;
}

QStringList Line(const QString& name, const QString& value) {
    QStringList lines;
    AddConfigLine(lines, name, value);
    return lines;
}

// A value other than its default in every member that is stored.
void FillEveryMember(TKonfiguracja& config) {
    config.SetExportStores("20#3");
    config.SetGridStore(3);
    config.IndywMag = 1;
    config.EksportDir = "/srv/eksport ż";
    for (int flag = 0; flag < kZgodyCount; ++flag)
        config.Zgody[flag] = flag % 2;
    config.KodDVL = "1234";
    config.Serwis_IT = "Serwis 'Północ' tel. 600";
    for (std::size_t row = 0; row < config.ParametryMag.size(); ++row) {
        TParamEksportuWgMag& store = config.ParametryMag[row];
        for (int flag = 0; flag < kZgodyCount; ++flag)
            store.Zgody[flag] = (flag + static_cast<int>(row)) % 2;
        store.KodDVL = QString("K%1").arg(row);
        store.Serwis_IT = QString("IT %1").arg(row);
        store.DataOstEksp = 45000 + static_cast<int>(row);
    }
    config.DataOstEksp = 45123;
    config.AutoStart = 1;
    config.KonfigZPliku = 1;
    config.ZapisKonfig = 2;
    config.Godz = 6;
    config.Min = 45;
    config.KonfigFTP.Server = "ftp.dvl.pl";
    config.KonfigFTP.User = "sklep";
    config.KonfigFTP.Password = "Tajne'Hasło;1";
    config.KonfigFTP.Port = 2121;
    config.KonfigFTP.UseDefaultPort = 0;
    config.KonfigFTP.RemoteFolder = "/in";
    config.KonfigFTP.LocalFolder = "/srv/lokalny";
    config.KonfigFTP.DialUp = 1;
    config.KonfigFTP.UsePhoneBookFile = 1;
    config.KonfigFTP.PhoneBookFile = "/etc/ppp/ksiazka.pbk";
    config.KonfigFTP.PhoneBookEntry = "Modem";
    config.KonfigFTP.DialUpUser = "dial";
    config.KonfigFTP.DialUpPassword = "dzwoń";
    config.KonfigFTP.ConnectTimeout = 45;
    config.KonfigFTP.TransferTimeout = 600;
}

const QString kPassword = "Tajne'Hasło;1";
const QString kDialUpPassword = "dzwoń";

// Collects the log lines of a storage.
struct LogLines {
    std::shared_ptr<QStringList> lines = std::make_shared<QStringList>();
    TConfigLog sink() {
        return [lines = lines](const QString& line) { *lines << line; };
    }
};

void ExpectNoPassword(const QStringList& log) {
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
        EXPECT_FALSE(line.contains(ScramblePassword(kPassword))) << line.toStdString();
        EXPECT_FALSE(line.contains(kDialUpPassword)) << line.toStdString();
    }
}

}  // namespace

// --- The line format -----------------------------------------------------------------------------------------------

TEST(ConfigLines, NameIsPaddedTo35ColumnsThenOneBlankThenTheValue) {
    QStringList lines;
    AddConfigLine(lines, "ParGodz", "20");
    AddConfigLine(lines, "ParEksportDir", "");
    AddConfigLine(lines, "ParNazwaDluzszaNizTrzydziesciPiecZnakow", "x");

    EXPECT_EQ(lines[0], "ParGodz" + QString(28, ' ') + " 20");
    EXPECT_EQ(lines[0].indexOf("20"), 36);
    EXPECT_EQ(lines[1], "ParEksportDir" + QString(23, ' '));
    EXPECT_EQ(lines[2], "ParNazwaDluzszaNizTrzydziesciPiecZnakow x");
}

struct LineCase {
    QString line;
    QString name;
    QString value;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.line.toStdString(); }

class LineParsing : public testing::TestWithParam<LineCase> {};

TEST_P(LineParsing, NameIsTheFirst35ColumnsAndValueWhatFollows) {
    const QStringList lines{GetParam().line};
    EXPECT_EQ(GetCfgLineName(lines, 0), GetParam().name);
    EXPECT_EQ(GetCfgLineValue(lines, 0), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineParsing,
    testing::Values(LineCase{Line("ParGodz", "20")[0], "ParGodz", "20"},
                    LineCase{Line("ParEksportDir", "  /srv/a b  ")[0], "ParEksportDir", "/srv/a b"},
                    LineCase{"ParEksportDir", "ParEksportDir", ""},  // shorter than the name field
                    LineCase{Line("ParEksportDir", "")[0], "ParEksportDir", ""},
                    // a name that fills the whole field keeps its last letter
                    LineCase{Line("ParDzWartSprzwCenSprzMag#1234567890", "0")[0],
                             "ParDzWartSprzwCenSprzMag#1234567890", "0"},
                    LineCase{"  ParMin                              7", "ParMin", "7"},
                    LineCase{"", "", ""}));

TEST(ConfigLines, ValueLongerThan253CharactersIsCutOnReading) {
    const QString longValue = QString(300, 'a');
    const QStringList lines = Line("ParEksportDir", longValue);
    EXPECT_EQ(GetCfgLineValue(lines, 0), QString(253, 'a'));
    EXPECT_EQ(GetCfgLineValue(Line("ParEksportDir", QString(253, 'b')), 0), QString(253, 'b'));
}

TEST(ConfigLines, LineBreakInAValueCannotAddALine) {
    QStringList lines;
    AddConfigLine(lines, "ParEksportDir", "/srv\r\nParKonfigZPliku                     1");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines[0].contains('\n'));
    EXPECT_FALSE(lines[0].contains('\r'));

    TKonfiguracja config(Loader(), "/opt/kolvan");
    ApplyConfigLines(config, lines);
    EXPECT_EQ(config.KonfigZPliku, 0);
}

TEST(ConfigLines, OutOfRangeIndexGivesEmptyTexts) {
    const QStringList lines = Line("ParGodz", "20");
    EXPECT_EQ(GetCfgLineName(lines, 1), "");
    EXPECT_EQ(GetCfgLineValue(lines, -1), "");
}

struct SuffixCase {
    const char* text;
    int number;
};

std::ostream& operator<<(std::ostream& out, const SuffixCase& c) { return out << c.text; }

class KeySuffix : public testing::TestWithParam<SuffixCase> {};

TEST_P(KeySuffix, NumberAfterTheMarkerOrZero) {
    EXPECT_EQ(ParseKeyNumberSuffix(GetParam().text, '#'), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Texts, KeySuffix,
                         testing::Values(SuffixCase{"ParCenySpMag#12", 12}, SuffixCase{"ParCenySpMag", 0},
                                         SuffixCase{"#7", 7}, SuffixCase{"17", 0}, SuffixCase{"ParKodDVL17", 0},
                                         SuffixCase{"ParCenySpMag#", 0}, SuffixCase{"a#0012", 12},
                                         SuffixCase{"a#2147483647", 2147483647},
                                         SuffixCase{"a#99999999999", 0}, SuffixCase{"", 0}));

struct NumberCase {
    const char* text;
    int number;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << '"' << c.text << '"'; }

class ConfigNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ConfigNumber, DecimalIntegerOrTheFallback) {
    EXPECT_EQ(ReadConfigNumber(GetParam().text, -77), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Texts, ConfigNumber,
                         testing::Values(NumberCase{"12", 12}, NumberCase{" 12 ", 12}, NumberCase{"+5", 5},
                                         NumberCase{"-5", -5}, NumberCase{"12a", -77}, NumberCase{"", -77},
                                         NumberCase{"-", -77}, NumberCase{"0x10", -77}, NumberCase{"1.5", -77},
                                         NumberCase{"2147483648", -77}, NumberCase{"1 2", -77}));

// --- The password scrambler ----------------------------------------------------------------------------------------

TEST(PasswordScrambler, StoredFormIsThreeDigitsPerCharacterWithFixedOffsets) {
    // Peers read this form: the offsets must never change.
    EXPECT_EQ(ScramblePassword("AB"), "072078");
    EXPECT_EQ(ScramblePassword(""), "");
    EXPECT_EQ(UnscramblePassword("072078"), "AB");
}

struct PasswordCase {
    const char* label;
    QString password;
};

std::ostream& operator<<(std::ostream& out, const PasswordCase& c) { return out << c.label; }

class PasswordRoundTrip : public testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordRoundTrip, ScrambledPasswordReadsBackAsItWas) {
    const QString password = GetParam().password;
    const QString scrambled = ScramblePassword(password);
    EXPECT_EQ(scrambled.size(), password.size() * 3);
    for (const QChar c : scrambled)
        EXPECT_TRUE(c.isDigit());
    if (password.size() > 1) {
        EXPECT_FALSE(scrambled.contains(password));
    }
    EXPECT_EQ(UnscramblePassword(scrambled), password);
}

QString EveryByte() {
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return FromCp1250(bytes);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordRoundTrip,
                         testing::Values(PasswordCase{"empty", ""}, PasswordCase{"plain", "haslo"},
                                         PasswordCase{"polish", "Zażółć gęślą jaźń"},
                                         PasswordCase{"quotes", "a'b\"c;d --"},
                                         PasswordCase{"digits", QString(40, '9')},
                                         PasswordCase{"every byte", EveryByte()}));

TEST(PasswordScrambler, DamagedGroupsAreSkippedAndAShortRestIgnored) {
    EXPECT_EQ(UnscramblePassword("072x7807"), "A");
    EXPECT_EQ(UnscramblePassword("999"), "");  // no byte
    EXPECT_EQ(UnscramblePassword("07"), "");
}

TEST(PasswordScrambler, CharacterOutsideCodePage1250BecomesAQuestionMark) {
    EXPECT_EQ(UnscramblePassword(ScramblePassword(QString::fromUtf8("a日"))), "a?");
}

// --- Building and applying the lines -------------------------------------------------------------------------------

TEST(KolvanConfigLines, KeysComeInKeyOrderWithTheStoreBlockPerWarehouse) {
    TKonfiguracja config(Loader({{12, "Hurtownia"}, {3, "Sklep"}}), "/opt/kolvan");
    const QStringList storeKeys{"ParCenySpMag",      "ParIlwMagMag",        "ParWartwMagMag",
                                "ParDzWartZakwCenZakMag", "ParDzWartSprzwCenZakMag", "ParDzWartSprzwCenSprzMag",
                                "ParDzLParMag",      "ParSrLPLUnaParMag",   "ParSrWartParMag",
                                "ParNIPKontrParMag", "ParKodDVLMag",        "ParSerwis_ITMag",
                                "ParDataOstEkspMag"};
    QStringList expected{"ParWybranyMagazynId", "ParMagazynDoGridowId", "ParIndywMag",   "ParEksportDir",
                         "ParCenySp",           "ParIlwMag",            "ParWartwMag",   "ParDzWartZakwCenZak",
                         "ParDzWartSprzwCenZak", "ParDzWartSprzwCenSprz", "ParDzLPar",   "ParSrLPLUnaPar",
                         "ParSrWartPar",        "ParNIPKontrPar",       "ParKodDVL",     "ParSerwis_IT"};
    for (const QString& key : storeKeys)
        expected << key + "#12";
    for (const QString& key : storeKeys)
        expected << key + "#3";
    expected << QStringList{"ParDataOstEksp", "ParAutoStart",      "ParKonfigZPliku",    "ParZapisKonfig",
                            "ParGodz",        "ParMin",            "ParSerwerFTP",       "ParUserFTP",
                            "ParHasloFTP",    "ParPortFTP",        "ParDomyslnyPortFTP", "ParTrybPasywnyFTP",
                            "ParFolderFTP",   "ParFolderLokalFTP", "ParPbkCzyModem",     "ParCzyPlikPbk",
                            "ParNazwaPlikuPbk", "ParPbkEntry",     "ParPbkUser",         "ParPbkHaslo",
                            "ParTimeoutPolFTP", "ParTimeoutTransFTP"};

    EXPECT_EQ(Names(LinesOf(config)), expected);
}

TEST(KolvanConfigLines, DefaultRecordWritesItsDefaultsAndScrambledPasswords) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    config.KonfigFTP.Password = kPassword;
    const QStringList lines = LinesOf(config);

    const auto value = [&](const QString& name) { return GetCfgLineValue(lines, Names(lines).indexOf(name)); };
    EXPECT_EQ(value("ParWybranyMagazynId"), "12#3#20");
    EXPECT_EQ(value("ParMagazynDoGridowId"), "12");
    EXPECT_EQ(value("ParEksportDir"), "/opt/kolvan");
    EXPECT_EQ(value("ParGodz"), "20");
    EXPECT_EQ(value("ParPortFTP"), "21");
    EXPECT_EQ(value("ParCenySpMag#3"), "1");
    EXPECT_EQ(value("ParTimeoutPolFTP"), "30");
    EXPECT_EQ(value("ParTimeoutTransFTP"), "120");
    EXPECT_EQ(value("ParHasloFTP"), ScramblePassword(kPassword));
    EXPECT_EQ(value("ParPbkHaslo"), "");
    EXPECT_FALSE(lines.join('\n').contains(kPassword));
}

TEST(KolvanConfigLines, EveryMemberRoundTripsThroughTheLines) {
    TKonfiguracja original(Loader(), "/opt/kolvan");
    FillEveryMember(original);
    const QStringList lines = LinesOf(original);

    TKonfiguracja loaded(Loader(), "/opt/kolvan");
    ApplyConfigLines(loaded, lines);

    EXPECT_EQ(LinesOf(loaded), lines);
    EXPECT_EQ(loaded.KonfigFTP.Password, kPassword);
    EXPECT_EQ(loaded.KonfigFTP.DialUpPassword, kDialUpPassword);
    EXPECT_EQ(loaded.ParametryMag[2].KodDVL, "K2");
    EXPECT_EQ(loaded.GetGridStoreId(), 3);
    EXPECT_EQ(loaded.GetCurrentStoreId(), 3);  // the first of the export list (3, 20 in name order)
}

TEST(KolvanConfigLines, EmptyValuesUnknownNamesAndForeignWarehousesChangeNothing) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    const QStringList before = LinesOf(config);
    QStringList lines;
    AddConfigLine(lines, "ParEksportDir", "");
    AddConfigLine(lines, "ParGodz", "   ");
    AddConfigLine(lines, "ParCenySpMag#99", "0");  // no such warehouse
    AddConfigLine(lines, "ParCenySpMag#7", "0");
    AddConfigLine(lines, "ParCenySpMag", "0");     // no warehouse id
    AddConfigLine(lines, "pargodz", "5");          // names are compared with their letter case
    AddConfigLine(lines, "ParNieznany", "5");

    ApplyConfigLines(config, lines);

    EXPECT_EQ(LinesOf(config), before);
}

TEST(KolvanConfigLines, PerStoreKeySetsTheRowOfItsWarehouse) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    QStringList lines;
    AddConfigLine(lines, "ParIlwMagMag#20", "0");
    AddConfigLine(lines, "ParKodDVLMag#20", "5555");
    AddConfigLine(lines, "ParDataOstEkspMag#3", "45001");

    ApplyConfigLines(config, lines);

    EXPECT_EQ(config.StoreRow(20)->Zgody[zgIlwMag], 0);
    EXPECT_EQ(config.StoreRow(20)->KodDVL, "5555");
    EXPECT_EQ(config.StoreRow(3)->DataOstEksp, 45001);
    EXPECT_EQ(config.StoreRow(12)->Zgody[zgIlwMag], 1);
    EXPECT_EQ(config.Zgody[zgIlwMag], 1);
}

struct FallbackCase {
    const char* name;
    const char* value;
    std::function<int(const TKonfiguracja&)> member;
    int expected;
};

std::ostream& operator<<(std::ostream& out, const FallbackCase& c) { return out << c.name << "=" << c.value; }

class KolvanFallback : public testing::TestWithParam<FallbackCase> {};

// Every number first holds 7 (passive mode 0), so a fallback equal to the default still shows.
TEST_P(KolvanFallback, UnreadableNumberTakesItsFallback) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    QStringList preset;
    BuildConfigLines(config, preset);
    for (QString& line : preset) {
        const QString name = GetCfgLineName({line}, 0);
        if (name != "ParWybranyMagazynId" && name != "ParMagazynDoGridowId" && !name.contains("Haslo"))
            line = Line(name, "7")[0];
    }
    ApplyConfigLines(config, preset);
    config.KonfigFTP.Passive = 0;

    ApplyConfigLines(config, Line(GetParam().name, GetParam().value));

    EXPECT_EQ(GetParam().member(config), GetParam().expected);
}

const auto zgoda = [](TZgoda flag) { return [flag](const TKonfiguracja& c) { return c.Zgody[flag]; }; };
const auto zgodaMag = [](TZgoda flag) { return [flag](const TKonfiguracja& c) { return c.StoreRow(3)->Zgody[flag]; }; };

INSTANTIATE_TEST_SUITE_P(
    Keys, KolvanFallback,
    testing::Values(
        FallbackCase{"ParKonfigZPliku", "x", [](const TKonfiguracja& c) { return c.KonfigZPliku; }, 0},
        FallbackCase{"ParZapisKonfig", "x", [](const TKonfiguracja& c) { return c.ZapisKonfig; }, 0},
        FallbackCase{"ParIndywMag", "x", [](const TKonfiguracja& c) { return c.IndywMag; }, 0},
        FallbackCase{"ParCenySp", "x", zgoda(zgCenySp), 1},
        FallbackCase{"ParIlwMag", "x", zgoda(zgIlwMag), 1},
        FallbackCase{"ParWartwMag", "x", zgoda(zgWartwMag), 1},
        FallbackCase{"ParDzWartZakwCenZak", "x", zgoda(zgDzWartZakwCenZak), 1},
        FallbackCase{"ParDzWartSprzwCenZak", "x", zgoda(zgDzWartSprzwCenZak), 1},
        FallbackCase{"ParDzWartSprzwCenSprz", "x", zgoda(zgDzWartSprzwCenSprz), 1},
        FallbackCase{"ParDzLPar", "x", zgoda(zgDzLPar), 1},
        FallbackCase{"ParSrLPLUnaPar", "x", zgoda(zgSrLPLUnaPar), 1},
        FallbackCase{"ParSrWartPar", "x", zgoda(zgSrWartPar), 1},
        FallbackCase{"ParNIPKontrPar", "x", zgoda(zgNIPKontrPar), 1},
        FallbackCase{"ParCenySpMag#3", "x", zgodaMag(zgCenySp), 1},
        FallbackCase{"ParNIPKontrParMag#3", "x", zgodaMag(zgNIPKontrPar), 1},
        FallbackCase{"ParDataOstEkspMag#3", "x", [](const TKonfiguracja& c) { return c.StoreRow(3)->DataOstEksp; }, 0},
        FallbackCase{"ParMagazynDoGridowId", "x", [](const TKonfiguracja& c) { return c.GetGridStoreId(); }, 12},
        FallbackCase{"ParMagazynDoGridowId", "99", [](const TKonfiguracja& c) { return c.GetGridStoreId(); }, 12},
        FallbackCase{"ParAutoStart", "x", [](const TKonfiguracja& c) { return c.AutoStart; }, 1},
        FallbackCase{"ParGodz", "x", [](const TKonfiguracja& c) { return int(c.Godz); }, 24},
        FallbackCase{"ParMin", "x", [](const TKonfiguracja& c) { return int(c.Min); }, 0},
        FallbackCase{"ParDataOstEksp", "x", [](const TKonfiguracja& c) { return c.DataOstEksp; }, 0},
        FallbackCase{"ParPortFTP", "x", [](const TKonfiguracja& c) { return c.KonfigFTP.Port; }, 21},
        FallbackCase{"ParDomyslnyPortFTP", "x", [](const TKonfiguracja& c) { return c.KonfigFTP.UseDefaultPort; }, 1},
        FallbackCase{"ParTrybPasywnyFTP", "0", [](const TKonfiguracja& c) { return c.KonfigFTP.Passive; }, 1},
        FallbackCase{"ParPbkCzyModem", "x", [](const TKonfiguracja& c) { return int(c.KonfigFTP.DialUp); }, 0},
        FallbackCase{"ParPbkCzyModem", "5", [](const TKonfiguracja& c) { return int(c.KonfigFTP.DialUp); }, 1},
        FallbackCase{"ParCzyPlikPbk", "x", [](const TKonfiguracja& c) { return int(c.KonfigFTP.UsePhoneBookFile); }, 0},
        FallbackCase{"ParTimeoutPolFTP", "x", [](const TKonfiguracja& c) { return c.KonfigFTP.ConnectTimeout; }, 30},
        FallbackCase{"ParTimeoutTransFTP", "x", [](const TKonfiguracja& c) { return c.KonfigFTP.TransferTimeout; }, 120}));

struct RefusedCase {
    const char* name;
    QString value;
    bool settingsRefused;  // no store may run
    bool dayRefused;       // the store as a whole may not run
    bool rowDayRefused;    // warehouse 3 may not run
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

class KolvanRefusedValue : public testing::TestWithParam<RefusedCase> {};

// A refused value is logged by key and value, says which stores may not run, and is written back as it was
// stored, so that a save made for another store does not turn it into its fallback.
TEST_P(KolvanRefusedValue, IsNamedBlocksItsStoresAndIsSavedBackUnchanged) {
    const RefusedCase& c = GetParam();
    TKonfiguracja config(Loader(), "/opt/kolvan");
    ApplyConfigLines(config, Line(c.name, c.value));

    ASSERT_EQ(config.RefusedValues.size(), 1);
    EXPECT_TRUE(config.RefusedValues[0].startsWith(QString("%1 = „").arg(c.name))) << config.RefusedValues[0].toStdString();
    EXPECT_EQ(config.SettingsRefused, c.settingsRefused);
    EXPECT_EQ(config.DayRefused, c.dayRefused);
    EXPECT_EQ(config.StoreRow(3)->DayRefused, c.rowDayRefused);
    EXPECT_EQ(config.CanRunStore(-1), !c.settingsRefused && !c.dayRefused);

    QStringList saved;
    BuildConfigLines(config, saved);
    const auto line = std::find_if(saved.begin(), saved.end(), [&](const QString& l) { return GetCfgLineName({l}, 0) == c.name; });
    ASSERT_NE(line, saved.end());
    EXPECT_EQ(line->mid(kCfgNameWidth + 1), c.value);

    // Read again from what was saved, nothing else is refused, and a sound value clears the refusal.
    ApplyConfigLines(config, saved);
    EXPECT_EQ(config.RefusedValues.size(), 1);
    ApplyConfigLines(config, Line("ParGodz", "20"));
    EXPECT_TRUE(config.RefusedValues.isEmpty());
    EXPECT_FALSE(config.SettingsRefused || config.DayRefused || config.StoreRow(3)->DayRefused);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KolvanRefusedValue,
    testing::Values(RefusedCase{"ParDataOstEksp", "abc", false, true, false},
                    RefusedCase{"ParDataOstEksp", "-5", false, true, false},
                    RefusedCase{"ParDataOstEksp", "12", false, true, false},
                    RefusedCase{"ParDataOstEkspMag#3", "abc", false, false, true},
                    RefusedCase{"ParGodz", "abc", true, false, false},
                    RefusedCase{"ParGodz", "25", true, false, false},
                    RefusedCase{"ParMin", "60", true, false, false},
                    RefusedCase{"ParZapisKonfig", "9", true, false, false},
                    RefusedCase{"ParPortFTP", "70000", true, false, false},
                    RefusedCase{"ParPortFTP", "0", true, false, false},
                    RefusedCase{"ParIndywMag", "2", true, false, false},
                    RefusedCase{"ParEksportDir", "/srv/" + QString(260, 'e'), true, false, false},
                    RefusedCase{"ParSerwis_IT", QString(300, 's'), false, false, false},
                    RefusedCase{"ParCenySp", "7", false, false, false}));

TEST(KolvanConfigLines, TooLongPasswordIsRefusedWithoutShowingIt) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    const QString stored = ScramblePassword(QString(100, 'p'));
    ApplyConfigLines(config, Line("ParHasloFTP", stored));
    EXPECT_EQ(config.RefusedValues, QStringList{"ParHasloFTP = (ukryta wartość, 300 znaków)"});
    EXPECT_TRUE(config.SettingsRefused);
}

TEST(KolvanConfigLines, DialUpFlagIsOneForAnyNumberButZero) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    ApplyConfigLines(config, Line("ParPbkCzyModem", "-5"));
    EXPECT_EQ(config.KonfigFTP.DialUp, 1);
    EXPECT_TRUE(config.RefusedValues.isEmpty());
}

TEST(KolvanConfigLines, ValueOf253CharactersIsTakenWhole) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    const QString folder = "/" + QString(252, 'e');
    ApplyConfigLines(config, Line("ParEksportDir", folder));
    EXPECT_EQ(config.EksportDir, folder);
    EXPECT_TRUE(config.RefusedValues.isEmpty());
}

TEST(KolvanConfigLines, MissingLinesKeepTheDefaults) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    ApplyConfigLines(config, Line("ParSerwerFTP", "ftp.dvl.pl"));
    EXPECT_EQ(config.Godz, 20);
    EXPECT_EQ(config.KonfigFTP.ConnectTimeout, 30);
    EXPECT_EQ(config.KonfigFTP.Server, "ftp.dvl.pl");
}

TEST(KolvanConfigLines, AfterApplyingTheFirstExportedWarehouseIsCurrent) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    ApplyConfigLines(config, Line("ParWybranyMagazynId", "20#3"));
    EXPECT_EQ(config.GetCurrentStoreId(), 3);

    ApplyConfigLines(config, Line("ParWybranyMagazynId", "99"));  // empty list: the current one stays
    EXPECT_EQ(config.GetCurrentStoreId(), 3);
}

// --- The configuration file ----------------------------------------------------------------------------------------

TEST(ConfigFile, NamedAfterTheProgramWithTheBackupTilde) {
    EXPECT_EQ(ConfigFilePath("/opt/kolvan/kolvan"), "/opt/kolvan/kolvan.cfg");
    EXPECT_EQ(ConfigBackupPath("/opt/kolvan/kolvan.cfg"), "/opt/kolvan/kolvan.~cfg");
    EXPECT_EQ(ConfigBackupPath("/opt/v1.2/kolvan"), "/opt/v1.2/kolvan~");
}

class ConfigFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("kolvan.cfg"); }
    QString backup() const { return dir.filePath("kolvan.~cfg"); }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }
};

TEST_F(ConfigFileTest, LinesAreWrittenInCodePage1250WithCrLfForTheOwnerOnly) {
    QStringList lines;
    AddConfigLine(lines, "ParEksportDir", "/srv/ścieżka");
    AddConfigLine(lines, "ParGodz", "20");

    ASSERT_TRUE(WriteConfigFile(path(), lines));

    EXPECT_EQ(ReadAll(path()), ToCp1250(lines[0]) + "\r\n" + ToCp1250(lines[1]) + "\r\n");
    EXPECT_EQ(Mode(path()), 0600);
    QStringList read;
    ASSERT_EQ(ReadConfigFile(path(), read), TConfigFileRead::Read);
    EXPECT_EQ(read, lines);
    EXPECT_EQ(entries(), QStringList{"kolvan.cfg"});
}

TEST_F(ConfigFileTest, BackupKeepsTheLastButOneGeneration) {
    ASSERT_TRUE(WriteConfigFile(path(), Line("ParGodz", "1")));
    EXPECT_FALSE(QFileInfo::exists(backup()));
    WriteBytes(path(), ReadAll(path()));  // an older program's file, readable by all
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);

    ASSERT_TRUE(WriteConfigFile(path(), Line("ParGodz", "2")));
    ASSERT_TRUE(WriteConfigFile(path(), Line("ParGodz", "3")));

    EXPECT_EQ(ReadAll(path()), ToCp1250(Line("ParGodz", "3")[0]) + "\r\n");
    EXPECT_EQ(ReadAll(backup()), ToCp1250(Line("ParGodz", "2")[0]) + "\r\n");
    EXPECT_EQ(Mode(path()), 0600);
    EXPECT_EQ(Mode(backup()), 0600);
    EXPECT_EQ(entries(), (QStringList{"kolvan.cfg", "kolvan.~cfg"}));
}

TEST_F(ConfigFileTest, FailedWriteLeavesTheOldFilesAndNoTemporaryFile) {
    ASSERT_TRUE(WriteConfigFile(path(), Line("ParGodz", "1")));
    ASSERT_TRUE(WriteConfigFile(path(), Line("ParGodz", "2")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("kolvan.cfg.d"));
    const QString blocked = dir.filePath("kolvan.cfg.d");

    QString error;
    EXPECT_FALSE(WriteConfigFile(blocked, Line("ParGodz", "3"), &error));  // a folder stands under the name
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(WriteConfigFile(dir.filePath("missing/kolvan.cfg"), Line("ParGodz", "3")));

    EXPECT_EQ(ReadAll(path()), ToCp1250(Line("ParGodz", "2")[0]) + "\r\n");
    EXPECT_EQ(ReadAll(backup()), ToCp1250(Line("ParGodz", "1")[0]) + "\r\n");
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(entries(), (QStringList{"kolvan.cfg", "kolvan.cfg.d", "kolvan.~cfg"}));
}

TEST_F(ConfigFileTest, ReadingTellsMissingFromUnreadableAndTakesLoneLineFeeds) {
    QStringList lines{"untouched"};
    EXPECT_EQ(ReadConfigFile(path(), lines), TConfigFileRead::Missing);
    EXPECT_EQ(lines, QStringList{"untouched"});

    ASSERT_TRUE(QDir(dir.path()).mkdir("kolvan.cfg"));
    EXPECT_EQ(ReadConfigFile(path(), lines), TConfigFileRead::Failed);
    EXPECT_EQ(lines, QStringList{"untouched"});

    WriteBytes(dir.filePath("unix.cfg"), "ParGodz 1\nParMin \xb9\n");
    ASSERT_EQ(ReadConfigFile(dir.filePath("unix.cfg"), lines), TConfigFileRead::Read);
    EXPECT_EQ(lines, (QStringList{"ParGodz 1", QString::fromUtf8("ParMin ą")}));
}

// --- Kolvan's storage without a database ---------------------------------------------------------------------------

TEST_F(ConfigFileTest, RecordRoundTripsThroughTheFileAndNoPasswordIsLogged) {
    TKonfiguracja original(Loader(), "/opt/kolvan");
    FillEveryMember(original);
    LogLines log;
    TKolvanConfigStorage(original, nullptr, path(), log.sink()).SaveConfigFile();

    TKonfiguracja loaded(Loader(), "/opt/kolvan");
    TKolvanConfigStorage storage(loaded, nullptr, path(), log.sink());
    EXPECT_EQ(storage.LoadConfigFile(), TConfigFileRead::Read);

    EXPECT_EQ(LinesOf(loaded), LinesOf(original));
    EXPECT_EQ(loaded.KonfigFTP.Password, kPassword);
    EXPECT_FALSE(ReadAll(path()).contains(ToCp1250(kPassword)));
    EXPECT_TRUE(ReadAll(path()).contains(ScramblePassword(kPassword).toLatin1()));
    EXPECT_TRUE(log.lines->isEmpty());
}

TEST_F(ConfigFileTest, FileFailuresAreLoggedAndTheRecordKeepsItsValues) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("kolvan.cfg"));
    TKonfiguracja config(Loader(), "/opt/kolvan");
    FillEveryMember(config);
    const QStringList before = LinesOf(config);
    LogLines log;
    TKolvanConfigStorage storage(config, nullptr, path(), log.sink());

    EXPECT_FALSE(storage.SaveConfigFile());
    EXPECT_EQ(storage.LoadConfigFile(), TConfigFileRead::Failed);

    EXPECT_EQ(*log.lines, (QStringList{"Zapis konfiguracji do pliku nie powiódł się",
                                       "Odczyt konfiguracji z pliku nie powiódł się"}));
    EXPECT_EQ(LinesOf(config), before);
    ExpectNoPassword(*log.lines);
}

TEST_F(ConfigFileTest, MissingFileChangesNothing) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    LogLines log;
    TKolvanConfigStorage storage(config, nullptr, path(), log.sink());
    EXPECT_EQ(storage.LoadConfigFile(), TConfigFileRead::Missing);
    EXPECT_EQ(config.Godz, 20);
    EXPECT_TRUE(log.lines->isEmpty());
}

TEST_F(ConfigFileTest, WithoutAConnectionDatabaseStepsLogAndDoNothing) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    LogLines log;
    TKolvanConfigStorage storage(config, nullptr, path(), log.sink());

    EXPECT_EQ(storage.ReadConfigFromFileFlag(), 0);
    EXPECT_EQ(storage.LoadConfigDatabase(), -1);
    storage.SaveConfigDatabase();

    EXPECT_EQ(*log.lines, QStringList(3, "Połączenie nie jest aktywne"));
}

struct WhereCase {
    int where;
    bool file;
    int inactiveLines;  // the database steps taken, each finding no connection
};

std::ostream& operator<<(std::ostream& out, const WhereCase& c) { return out << "where " << c.where; }

class SaveWhere : public ConfigFileTest, public testing::WithParamInterface<WhereCase> {};

TEST_P(SaveWhere, SavesWhereTheRecordSays) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    config.ZapisKonfig = GetParam().where;
    LogLines log;
    TKolvanConfigStorage(config, nullptr, path(), log.sink()).SaveConfig();
    EXPECT_EQ(QFileInfo::exists(path()), GetParam().file);
    EXPECT_EQ(log.lines->size(), GetParam().inactiveLines);
}

INSTANTIATE_TEST_SUITE_P(Where, SaveWhere,
                         testing::Values(WhereCase{0, true, 1}, WhereCase{1, false, 1}, WhereCase{2, true, 0},
                                         WhereCase{3, false, 0}, WhereCase{-1, false, 0}));

// --- Kolvan's storage in table Konfig ------------------------------------------------------------------------------

class KolvanConfigDatabase : public DatabaseTest {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("kolvan.cfg"); }
    int rows(const QString& group) {
        return scalar(QString("select count(*) from Konfig where ParGrupa = '%1'").arg(group)).toInt();
    }
    QString stored(const QString& name) {
        return scalar(QString("select ParWartosc from Konfig where ParGrupa = 'Kolvan' and ParNazwa = '%1'").arg(name));
    }
};

TEST_F(KolvanConfigDatabase, SaveReplacesOnlyTheKolvanRowsWithOneRowPerKey) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'ParStary', '1'), "
         "('Morvan', 'ParGodz', '3'), ('Inne', 'Waluta', 'PLN')");
    TKonfiguracja config(Loader(), "/opt/kolvan");
    FillEveryMember(config);
    LogLines log;

    TKolvanConfigStorage(config, &db(), path(), log.sink()).SaveConfigDatabase();

    EXPECT_EQ(rows("Kolvan"), static_cast<int>(LinesOf(config).size()));
    EXPECT_EQ(rows("Kolvan"), 16 + 3 * 13 + 22);
    EXPECT_EQ(stored("ParStary"), "");
    EXPECT_EQ(rows("Morvan"), 1);
    EXPECT_EQ(rows("Inne"), 1);
    EXPECT_EQ(stored("ParSerwis_IT"), "Serwis 'Północ' tel. 600");
    EXPECT_EQ(stored("ParHasloFTP"), ScramblePassword(kPassword));
    EXPECT_EQ(stored("ParKodDVLMag#20"), "K2");
    EXPECT_EQ(stored("ParPbkEntry"), "Modem");
    EXPECT_EQ(stored("ParTimeoutTransFTP"), "600");
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_TRUE(log.lines->isEmpty());
}

TEST_F(KolvanConfigDatabase, RecordRoundTripsThroughKonfig) {
    TKonfiguracja original(Loader(), "/opt/kolvan");
    FillEveryMember(original);
    TKolvanConfigStorage(original, &db(), path()).SaveConfigDatabase();

    TKonfiguracja loaded(Loader(), "/opt/kolvan");
    EXPECT_EQ(TKolvanConfigStorage(loaded, &db(), path()).LoadConfigDatabase(), 1);

    EXPECT_EQ(LinesOf(loaded), LinesOf(original));
    EXPECT_EQ(loaded.KonfigFTP.Password, kPassword);
    EXPECT_EQ(loaded.KonfigFTP.DialUpPassword, kDialUpPassword);
}

TEST_F(KolvanConfigDatabase, NoRowsGiveMinusOneAndKeepTheDefaults) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Morvan', 'ParGodz', '3')");
    TKonfiguracja config(Loader(), "/opt/kolvan");
    EXPECT_EQ(TKolvanConfigStorage(config, &db(), path()).LoadConfigDatabase(), -1);
    EXPECT_EQ(config.Godz, 20);
}

TEST_F(KolvanConfigDatabase, StoredRowsAreTrimmedAndTheirUnreadableNumbersFallBack) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', ' ParGodz ', 'dwudziesta'), "
         "('Kolvan', 'ParMin', ' 30 '), ('Kolvan', 'ParCenySpMag#99', '0'), ('Kolvan', 'ParPortFTP', null)");
    TKonfiguracja config(Loader(), "/opt/kolvan");
    EXPECT_EQ(TKolvanConfigStorage(config, &db(), path()).LoadConfigDatabase(), 1);
    EXPECT_EQ(config.Godz, 24);
    EXPECT_EQ(config.Min, 30);
    EXPECT_EQ(config.KonfigFTP.Port, 21);
}

struct FlagCase {
    const char* value;  // nullptr: no row
    int flag;
};

std::ostream& operator<<(std::ostream& out, const FlagCase& c) {
    return out << (c.value ? '"' + std::string(c.value) + '"' : std::string("no row"));
}

class ReadFromFileFlag : public KolvanConfigDatabase, public testing::WithParamInterface<FlagCase> {};

TEST_P(ReadFromFileFlag, IsTheStoredNumberOrZero) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Morvan', 'ParKonfigZPliku', '1')");
    if (GetParam().value)
        exec(QString("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'ParKonfigZPliku', '%1')")
                 .arg(GetParam().value));
    TKonfiguracja config(Loader(), "/opt/kolvan");
    EXPECT_EQ(TKolvanConfigStorage(config, &db(), path()).ReadConfigFromFileFlag(), GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(Values, ReadFromFileFlag,
                         testing::Values(FlagCase{nullptr, 0}, FlagCase{"1", 1}, FlagCase{" 2 ", 2},
                                         FlagCase{"tak", 0}, FlagCase{"", 0}));

TEST_F(KolvanConfigDatabase, FailedReplaceRollsBackAndRaises) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'ParGodz', '7')");
    QStringList lines;
    AddConfigLine(lines, "ParMin", "5");
    AddConfigLine(lines, "ParMin", "6");  // the same key twice

    EXPECT_THROW(ReplaceConfigRows(db(), "Kolvan", lines), EORXDBError);

    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(rows("Kolvan"), 1);
    EXPECT_EQ(stored("ParGodz"), "7");
}

TEST_F(KolvanConfigDatabase, SaveInsideTheCallersTransactionLeavesItOpen) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'ParGodz', '7')");
    TKonfiguracja config(Loader(), "/opt/kolvan");
    db().StartTransakcji();

    TKolvanConfigStorage(config, &db(), path()).SaveConfigDatabase();

    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(rows("Kolvan"), 1);
    EXPECT_EQ(stored("ParGodz"), "7");
}

TEST_F(KolvanConfigDatabase, ReadFromFileFlagRowAloneIsReplaced) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'ParGodz', '7'), "
         "('Kolvan', 'ParKonfigZPliku', '0')");
    ReplaceReadFromFileFlagRow(db(), "Kolvan", 1);
    EXPECT_EQ(stored("ParKonfigZPliku"), "1");
    EXPECT_EQ(stored("ParGodz"), "7");
    EXPECT_FALSE(db().GetCzyWTransakcji());
}

TEST_F(KolvanConfigDatabase, SaveConfigZeroWritesTheFileAndTheRows) {
    TKonfiguracja config(Loader(), "/opt/kolvan");
    config.Godz = 9;
    TKolvanConfigStorage(config, &db(), path()).SaveConfig();
    EXPECT_EQ(stored("ParGodz"), "9");
    QStringList lines;
    ASSERT_EQ(ReadConfigFile(path(), lines), TConfigFileRead::Read);
    EXPECT_EQ(lines, LinesOf(config));
}

TEST_F(KolvanConfigDatabase, LoadReadsTheFileWhenTheDatabaseSaysSo) {
    TKonfiguracja inFile(Loader(), "/opt/kolvan");
    inFile.Godz = 5;
    inFile.KonfigZPliku = 1;
    ASSERT_TRUE(TKolvanConfigStorage(inFile, nullptr, path()).SaveConfigFile());
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'ParKonfigZPliku', '1'), "
         "('Kolvan', 'ParGodz', '7')");

    TKonfiguracja config(Loader(), "/opt/kolvan");
    TKolvanConfigStorage(config, &db(), path()).LoadConfig();
    EXPECT_EQ(config.Godz, 5);

    exec("update Konfig set ParWartosc = '0' where ParNazwa = 'ParKonfigZPliku'");
    TKolvanConfigStorage(config, &db(), path()).LoadConfig();
    EXPECT_EQ(config.Godz, 7);
}

TEST_F(KolvanConfigDatabase, LoadFallsBackToTheRowsWhenTheFileIsMissing) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'ParKonfigZPliku', '1'), "
         "('Kolvan', 'ParGodz', '7')");
    TKonfiguracja config(Loader(), "/opt/kolvan");
    LogLines log;

    TKolvanConfigStorage(config, &db(), path(), log.sink()).LoadConfig();

    EXPECT_EQ(config.Godz, 7);
    EXPECT_EQ(config.KonfigZPliku, 1);
    ASSERT_EQ(log.lines->size(), 1);
    EXPECT_TRUE(log.lines->front().startsWith("Nie znaleziono pliku konfiguracji " + path()));
}

TEST_F(KolvanConfigDatabase, LoadRaisesWhenTheDatabaseCannotBeReadInsteadOfKeepingTheDefaults) {
    // Whether the file or the rows were to be read, a failed read must not pass for a group without rows.
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "rows");
        TKonfiguracja inFile(Loader(), "/opt/kolvan");
        inFile.KodDVL = "1234";
        ASSERT_TRUE(TKolvanConfigStorage(inFile, nullptr, path()).SaveConfigFile());
        if (fromFile)
            exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'ParKonfigZPliku', '1')");
        exec("alter table Konfig rename to KonfigNiedostepny");

        TKonfiguracja config(Loader(), "/opt/kolvan");
        EXPECT_THROW(TKolvanConfigStorage(config, &db(), path()).LoadConfig(), std::exception);

        exec("alter table KonfigNiedostepny rename to Konfig");
        exec("delete from Konfig");
    }
}

TEST_F(KolvanConfigDatabase, MorvanGroupUsesTheSameStorage) {
    QStringList morvanLines;
    AddConfigLine(morvanLines, "ParKodDVL#17", "9999");
    QStringList applied;
    TConfigStorage storage(
        &db(), "Morvan", path(), [&](QStringList& lines) { lines = morvanLines; },
        [&](const QStringList& lines) { applied = lines; });

    storage.SaveConfig(0);
    EXPECT_EQ(storage.LoadConfigDatabase(), 1);

    EXPECT_EQ(applied, morvanLines);
    EXPECT_EQ(rows("Kolvan"), 0);
    EXPECT_EQ(scalar("select ParWartosc from Konfig where ParGrupa = 'Morvan' and ParNazwa = 'ParKodDVL#17'"), "9999");
}
