// library/parameters/tests/parameter_access_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/base/errors/wd_error.h"
#include "platform/foundation/language_texts.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

enum class Outcome { Item, NoEntry, NoItem };

struct NumberCase {
    int number;
    const char* group;  // the item's group, for Outcome::Item
    const char* name;
    Outcome outcome;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.number; }

class AccessByNumber : public ModuleWithoutDatabase, public testing::WithParamInterface<NumberCase> {};

TEST_P(AccessByNumber, GivesTheItemOrTheFailureOfItsKind) {
    const NumberCase& c = GetParam();
    TDmORXWDWykazy& context = module();
    const auto cacheBefore = context.PobierzPamiecParametrow();
    switch (c.outcome) {
    case Outcome::Item: {
        TMCfgParam* item = context.PobierzParametr(c.number, true);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetName(), QLatin1String(c.name));
        EXPECT_EQ(item->GetConfig()->objectName(), QLatin1String(c.group));
        EXPECT_EQ(context.PobierzParametr(c.number, false), item);
        break;
    }
    case Outcome::NoEntry:
        try {
            context.PobierzParametr(c.number, true);
            FAIL() << "no error";
        } catch (const EORXWDError& e) {
            EXPECT_EQ(e.MacCode(), 2008);
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Nie znaleziono parametru")));
        }
        EXPECT_EQ(context.PobierzParametr(c.number, false), nullptr);
        break;
    case Outcome::NoItem:
        // The group's own by-name failure, not 2008.
        try {
            context.PobierzParametr(c.number, true);
            FAIL() << "no error";
        } catch (const EORXWDError&) {
            FAIL() << "2008 for a number that has an entry";
        } catch (const EMException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.name))) << e.Message().toStdString();
        }
        EXPECT_EQ(context.PobierzParametr(c.number, false), nullptr);
        EXPECT_EQ(context.PobierzParametr(c.number, false), nullptr);
        break;
    }
    EXPECT_EQ(context.PobierzPamiecParametrow(), cacheBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, AccessByNumber,
    testing::Values(NumberCase{0, "CfgWykazy", "CenySprzedazyBrutto", Outcome::Item},
                    NumberCase{148, "CfgZakupy", "ARozbDrukZakladka", Outcome::Item},
                    NumberCase{302, "CfgSprzedaz", "SprzedazBlokadaSprzedazy", Outcome::NoItem},
                    NumberCase{539, "CfgInne", "EksportKodowDodNaKasy", Outcome::NoItem},
                    NumberCase{586, "CfgCentrala", "CentralnaObslugaReklamacji", Outcome::Item},
                    NumberCase{714, nullptr, nullptr, Outcome::NoEntry},
                    NumberCase{761, "CfgKsiegowosc", "NarzucacOkresZamknietyNaSklepy", Outcome::Item},
                    NumberCase{762, nullptr, nullptr, Outcome::NoEntry},
                    NumberCase{-1, nullptr, nullptr, Outcome::NoEntry}));

using ParameterCache = ModuleWithoutDatabase;

TEST_F(ParameterCache, IsWholeRightAfterConstruction) {
    TDmORXWDWykazy& context = module();
    const auto& cache = context.PobierzPamiecParametrow();
    const int filled = static_cast<int>(std::count_if(cache.begin(), cache.end(), [](TMCfgParam* p) { return p; }));
    // 760 numbers have an entry; four of them name no item.
    EXPECT_EQ(filled, 756);
    EXPECT_EQ(cache[598], context.ParametrDataZmianyStawekVAT);
    EXPECT_EQ(cache[598], &context.CfgInne->ParamByName(QStringLiteral("DataZmianyStawekVAT")));
}

TEST_F(ParameterCache, ReadsGiveTheFormDefaultsBeforeAnyReload) {
    TDmORXWDWykazy& context = module();
    EXPECT_EQ(context.PobierzParametr(0, true)->GetValue(), QStringLiteral("1"));
    EXPECT_EQ(context.PobierzParametr(598, true)->GetValue(), QString());
    EXPECT_EQ(context.PobierzParametr(376, true)->GetValue(), QStringLiteral("SKLEP PRZYKŁADOWY"));
}

TEST_F(ParameterCache, ACachedItemShowsItsNewValue) {
    TDmORXWDWykazy& context = module();
    TMCfgParam* item = context.PobierzParametr(389, true);
    context.CfgFirma->ParamByName(QStringLiteral("NrSklepu")).SetValue(QStringLiteral("7"));
    EXPECT_EQ(context.PobierzParametr(389, true), item);
    EXPECT_EQ(item->GetValue(), QStringLiteral("7"));
}

// Number 148 takes its name from the language texts.
class LanguageNamed : public ModuleWithoutDatabase {
protected:
    void useName(const QString& name) {
        const QString path = QDir(folders_.userDir()).filePath(QStringLiteral("texts.lng"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[OrxWyDok_DOrxWDWy]\nTDmORXWDParametrparNm_00006=%1\n").arg(name).toUtf8());
        file.close();
        TMLgTools::LoadLanguageFile(path);
    }
    ~LanguageNamed() override {
        module_.reset();
        TMLgTools::LoadLanguageFile(QString());
    }
};

TEST_F(LanguageNamed, ABlankNameIsAMissingEntry) {
    useName(QStringLiteral("   "));
    try {
        module().PobierzParametr(148, true);
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2008);
    }
    EXPECT_EQ(module().PobierzParametr(148, false), nullptr);
}

TEST_F(LanguageNamed, ARenamedItemIsLookedUpByTheNewName) {
    useName(QStringLiteral("ARozbInnaNazwa"));
    EXPECT_EQ(module().PobierzParametr(148, false), nullptr);
    EXPECT_THROW(module().PobierzParametr(148, true), EMException);
}

}  // namespace
