// library/base/tests/element_module_test.cpp
#include "library/base/tests/sample_bank_modules.h"

#include "library/base/errors/wd_error.h"
#include "library/base/modules/root_module.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/testing/offscreen_app.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// --- the root module's order of life ---------------------------------------------------------------------------

std::vector<std::string> g_steps;

class RootProbe : public TDmORXWDBase {
public:
    explicit RootProbe(QObject* owner, bool failAfter = false) : TDmORXWDBase(owner), failAfter_(failAfter) {
        g_steps.push_back("constructor");
    }
    ~RootProbe() override { g_steps.push_back("destructor"); }

protected:
    void AfterConstruction() override {
        g_steps.push_back(name_ + ".AfterConstruction");
        if (failAfter_) throw EORXWDError(2001);
    }
    void BeforeDestruction() override { g_steps.push_back(name_ + ".BeforeDestruction"); }

private:
    std::string name_ = "derived";  // readable only while the derived part is alive
    bool failAfter_;
};

TEST(RootModule, AfterConstructionRunsAfterEveryConstructorAndBeforeDestructionBeforeAny) {
    g_steps.clear();
    {
        auto module = TDmORXWDBase::Create<RootProbe>(nullptr);
        EXPECT_TRUE(module->GetUtworzony());
    }
    EXPECT_EQ(g_steps, (std::vector<std::string>{"constructor", "derived.AfterConstruction",
                                                 "derived.BeforeDestruction", "destructor"}));
}

TEST(RootModule, OwnedModuleRunsBeforeDestructionWhenItsOwnerGoes) {
    g_steps.clear();
    auto* owner = new QObject;
    RootProbe* module = TDmORXWDBase::CreateOwned<RootProbe>(owner);
    EXPECT_EQ(module->parent(), owner);
    delete owner;
    EXPECT_EQ(g_steps, (std::vector<std::string>{"constructor", "derived.AfterConstruction",
                                                 "derived.BeforeDestruction", "destructor"}));
}

TEST(RootModule, ModuleOwnedByAWindowRunsBeforeDestructionWhenTheWindowGoes) {
    EnsureOffscreenApplication();
    g_steps.clear();
    auto* window = new QWidget;
    TDmORXWDBase::CreateOwned<RootProbe>(window);
    delete window;
    EXPECT_EQ(g_steps, (std::vector<std::string>{"constructor", "derived.AfterConstruction",
                                                 "derived.BeforeDestruction", "destructor"}));
}

TEST(RootModule, OwnedModuleFreedEarlyRunsItsStepsOnce) {
    g_steps.clear();
    QObject owner;
    RootProbe* module = TDmORXWDBase::CreateOwned<RootProbe>(&owner);
    TDmORXWDBase::Free(module);
    EXPECT_TRUE(owner.children().isEmpty());
    EXPECT_EQ(g_steps.size(), 4u);
}

TEST(RootModule, FailedAfterConstructionFreesTheModuleAndReachesTheCreator) {
    g_steps.clear();
    try {
        TDmORXWDBase::Create<RootProbe>(nullptr, true);
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2001);
    }
    EXPECT_EQ(g_steps, (std::vector<std::string>{"constructor", "derived.AfterConstruction",
                                                 "derived.BeforeDestruction", "destructor"}));
}

// --- the element module against the server ---------------------------------------------------------------------

class ElementModuleTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec(kSampleBankSchema);
        TDmTestBank::Zywe = 0;
        TDmTestBank::ZamknieciaPowiazanych = 0;
        TDmTestBank::BladPrzyTworzeniu = false;
        context_ = std::make_unique<TestKontekst>(db());
    }

    TORXModul<TDmTestBank> bank() { return TDmORXWDBase::Create<TDmTestBank>(nullptr, context_.get()); }
    int insertBank(const QString& nazwa) {
        return scalar("insert into TestBank (Nazwa, Adres) values ('" + nazwa + "', 'Adres') returning BankId").toInt();
    }
    void insertReplica(int shop, int id, const QString& nazwa) {
        exec(QString("insert into SklepTestBank (SklepId, SklepBankId, BankId, Nazwa, Adres) values (%1, %2, %2, '%3', 'Sklepowy')")
                 .arg(shop).arg(id).arg(nazwa));
    }
    QString nameInDb(int id) { return scalar(QString("select Nazwa from TestBank where BankId = %1").arg(id)); }
    int banksInDb() { return scalar("select count(*) from TestBank").toInt(); }

    static void expectNew(TDmTestBank& b) {
        EXPECT_TRUE(b.CzyNowy());
        EXPECT_FALSE(b.CzyKopia());
        EXPECT_EQ(b.PobierzId(), -1);
        EXPECT_EQ(b.Query.GetCount(), 1);
        EXPECT_TRUE(b.Nazwa().isEmpty());
        EXPECT_EQ(b.Query.FieldByName("Aktywny")->GetAsInteger(), 1);  // the defaults of a new record
    }

    std::unique_ptr<TestKontekst> context_;
};

TEST_F(ElementModuleTest, NewModuleHoldsOneNewRowThatCountsAsChanged) {
    auto b = bank();
    expectNew(*b);
    EXPECT_TRUE(b->CzyZmieniony());
}

TEST_F(ElementModuleTest, SavingANewRecordInsertsItAndTheNextSaveUpdatesTheSameRow) {
    auto b = bank();
    b->SetNazwa("PKO");
    const int id = b->Zapisz();
    EXPECT_GT(id, 0);
    EXPECT_EQ(b->PobierzId(), id);
    EXPECT_FALSE(b->CzyNowy());
    EXPECT_EQ(nameInDb(id), "PKO");

    b->SetNazwa("PKO BP");
    EXPECT_EQ(b->Zapisz(), id);
    EXPECT_EQ(nameInDb(id), "PKO BP");
    EXPECT_EQ(banksInDb(), 1);
    EXPECT_FALSE(db().GetCzyWTransakcji());  // its own transaction was committed
}

TEST_F(ElementModuleTest, LoadEditAndSaveUpdatesTheLoadedRecord) {
    const int id = insertBank("Millenium");
    auto b = bank();
    b->Wczytaj(id);
    EXPECT_FALSE(b->CzyNowy());
    EXPECT_FALSE(b->CzyZmieniony());
    EXPECT_EQ(b->PobierzId(), id);
    EXPECT_EQ(b->Nazwa(), "Millenium");

    b->SetNazwa("Millennium");
    EXPECT_TRUE(b->CzyZmieniony());
    EXPECT_EQ(b->Zapisz(), id);
    EXPECT_EQ(nameInDb(id), "Millennium");
    EXPECT_EQ(banksInDb(), 1);
}

// A failed load never leaves the previous record nor a half-loaded one: the module is New and the error reaches
// the caller unchanged.
struct FailedLoadCase {
    const char* name;
    std::function<int(TDmTestBank&, int existingId)> prepare;  // the id to load
    std::function<void(const std::exception&)> check;
};
void PrintTo(const FailedLoadCase& c, std::ostream* os) { *os << c.name; }

class FailedLoad : public ElementModuleTest, public testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoad, LeavesANewEmptyRecordAndPassesTheError) {
    const int id = insertBank("Pekao");
    auto b = bank();
    b->Wczytaj(id);  // something loaded before
    const int toLoad = GetParam().prepare(*b, id);
    try {
        b->Wczytaj(toLoad);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        GetParam().check(e);
    }
    expectNew(*b);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedLoad,
    testing::Values(
        FailedLoadCase{"MissingRecord", [](TDmTestBank&, int id) { return id + 100; },
                       [](const std::exception& e) {
                           auto* wd = dynamic_cast<const EORXWDError*>(&e);
                           ASSERT_NE(wd, nullptr);
                           EXPECT_EQ(wd->MacCode(), 2001);
                           EXPECT_TRUE(wd->GetTekstDodatkowy().isEmpty());
                           EXPECT_EQ(wd->Inner(), nullptr);
                       }},
        FailedLoadCase{"ServerError", [](TDmTestBank& b, int id) { b.ZlySQL = true; return id; },
                       [](const std::exception& e) { EXPECT_NE(dynamic_cast<const EORXDBError*>(&e), nullptr); }},
        FailedLoadCase{"HookError", [](TDmTestBank& b, int id) { b.BladPoOtwarciu = true; return id; },
                       [](const std::exception& e) { EXPECT_STREQ(e.what(), "PoOtwarciu failed"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementModuleTest, FailedLoadIsNewBeforeTheCallerSeesTheError) {
    const int id = insertBank("Pekao");
    auto b = bank();
    b->Wczytaj(id);
    try {
        b->Wczytaj(id + 1);
    } catch (const EORXWDError&) {
        EXPECT_TRUE(b->CzyNowy());
        EXPECT_TRUE(b->Nazwa().isEmpty());
        // Saving now inserts a new record; the one loaded before is untouched.
        b->SetNazwa("Nowy");
        const int newId = b->Zapisz();
        EXPECT_NE(newId, id);
        EXPECT_EQ(nameInDb(id), "Pekao");
        return;
    }
    FAIL() << "no error";
}

// The four states and what Zapisz does in each.
enum class SaveDoes { Insert, Update, Refuse2033 };
struct StateCase {
    const char* name;
    std::function<void(TDmTestBank&, int ownId)> reach;
    bool nowy;
    bool kopia;
    SaveDoes save;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ElementState : public ElementModuleTest, public testing::WithParamInterface<StateCase> {};

TEST_P(ElementState, DecidesWhatSaveDoes) {
    const int ownId = insertBank("Własny");
    insertReplica(2, 10, "Sklepowy bank");
    auto b = bank();
    GetParam().reach(*b, ownId);
    EXPECT_EQ(b->CzyNowy(), GetParam().nowy);
    EXPECT_EQ(b->CzyKopia(), GetParam().kopia);

    const int before = banksInDb();
    switch (GetParam().save) {
        case SaveDoes::Insert: {
            const int id = b->Zapisz();
            EXPECT_EQ(banksInDb(), before + 1);
            EXPECT_EQ(nameInDb(id), b->Nazwa());
            EXPECT_EQ(b->PobierzId(), id);
            EXPECT_FALSE(b->CzyNowy());
            break;
        }
        case SaveDoes::Update:
            b->SetNazwa("Zmieniony");
            EXPECT_EQ(b->Zapisz(), ownId);
            EXPECT_EQ(nameInDb(ownId), "Zmieniony");
            EXPECT_EQ(banksInDb(), before);
            break;
        case SaveDoes::Refuse2033:
            try {
                b->Zapisz();
                FAIL() << "saved a shop's copy";
            } catch (const EORXWDError& e) {
                EXPECT_EQ(e.MacCode(), 2033);
            }
            EXPECT_EQ(b->ZapisyHookow, 0);           // no hook ran
            EXPECT_FALSE(db().GetCzyWTransakcji());  // no transaction was started
            EXPECT_EQ(banksInDb(), before);
            EXPECT_TRUE(b->CzyKopia());              // unchanged
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, ElementState,
    testing::Values(
        StateCase{"New", [](TDmTestBank& b, int) { b.SetNazwa("Nowy bank"); }, true, false, SaveDoes::Insert},
        StateCase{"Loaded", [](TDmTestBank& b, int id) { b.Wczytaj(id); }, false, false, SaveDoes::Update},
        StateCase{"CopyView",
                  [](TDmTestBank& b, int) {
                      b.Kopiuj(2, 10, false);
                      EXPECT_EQ(b.Nazwa(), "Sklepowy bank");
                      EXPECT_EQ(b.ZrodloDrugieId, 2);
                      EXPECT_EQ(b.ZrodloId, 10);
                  },
                  false, true, SaveDoes::Refuse2033},
        StateCase{"CopyAsNew",
                  [](TDmTestBank& b, int) {
                      b.Kopiuj(2, 10, true);
                      EXPECT_EQ(b.Nazwa(), "Sklepowy bank");
                      EXPECT_EQ(b.ZrodloDrugieId, -1);
                  },
                  true, false, SaveDoes::Insert}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailedCopyCase {
    const char* name;
    bool bezKopii;
    int shop;
    int id;
    int code;
};
void PrintTo(const FailedCopyCase& c, std::ostream* os) { *os << c.name; }

class FailedCopy : public ElementModuleTest, public testing::WithParamInterface<FailedCopyCase> {};

TEST_P(FailedCopy, RaisesItsCodeAndLeavesANewRecord) {
    insertReplica(2, 10, "Sklepowy bank");
    const int own = insertBank("Własny");
    auto b = GetParam().bezKopii ? TORXModul<TDmTestBank>(TDmORXWDBase::Create<TDmTestBankBezKopii>(nullptr, context_.get()).release())
                                 : bank();
    b->Wczytaj(own);
    try {
        b->Kopiuj(GetParam().shop, GetParam().id, false);
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), GetParam().code);
        EXPECT_TRUE(e.GetTekstDodatkowy().isEmpty());
    }
    expectNew(*b);
    EXPECT_EQ(b->ZrodloDrugieId, -1);
    EXPECT_EQ(b->ZrodloId, -1);
}

INSTANTIATE_TEST_SUITE_P(Codes, FailedCopy,
                         testing::Values(FailedCopyCase{"NoReplica", false, 2, 11, 2031},
                                         FailedCopyCase{"NotReplicatedKind", true, 2, 10, 2032},
                                         FailedCopyCase{"NegativeShop", false, -1, 10, 2034}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementModuleTest, SaveInsideTheCallersTransactionLeavesItToTheCaller) {
    auto b = bank();
    b->SetNazwa("W transakcji");
    db().StartTransakcji();
    const int id = b->Zapisz();
    EXPECT_TRUE(db().GetCzyWTransakcji());  // not committed by the module
    EXPECT_EQ(banksInDb(), 0);              // another session does not see it yet
    db().WycofTransakcji();                 // the caller decides
    EXPECT_EQ(banksInDb(), 0);
    EXPECT_GT(id, 0);
}

TEST_F(ElementModuleTest, FailedSaveInsideTheCallersTransactionKeepsItOpenForTheCaller) {
    auto b = bank();
    b->SetNazwa("Pierwszy");
    db().StartTransakcji();
    b->BladPoWstawieniu = true;
    EXPECT_THROW(b->Zapisz(), std::runtime_error);
    ASSERT_TRUE(db().GetCzyWTransakcji());  // neither rolled back nor committed
    EXPECT_TRUE(b->CzyNowy());
    db().KoniecTransakcji();                // the caller keeps what its transaction did
    EXPECT_EQ(banksInDb(), 1);
}

TEST_F(ElementModuleTest, FailedSaveRollsBackItsOwnTransaction) {
    auto b = bank();
    b->SetNazwa("Wycofany");
    b->BladPoWstawieniu = true;
    EXPECT_THROW(b->Zapisz(), std::runtime_error);
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(banksInDb(), 0);  // the insert the hook made is gone
    EXPECT_TRUE(b->CzyNowy());  // and the module still holds the new record

    b->BladPoWstawieniu = false;
    EXPECT_GT(b->Zapisz(), 0);
    EXPECT_EQ(banksInDb(), 1);
}

// --- the edit form ---------------------------------------------------------------------------------------------

TEST_F(ElementModuleTest, EditFormAcceptedSavesWhatTheUserTyped) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    FormScript form;
    form.wTrakcie = [&] {
        b->SetNazwa("Alior Bank");  // the user edits, and OK saves through the module
        b->Zapisz();
    };
    b->Formularz = &form;
    EXPECT_TRUE(b->PokazFormularz());
    EXPECT_EQ(nameInDb(id), "Alior Bank");
    EXPECT_FALSE(form.tylkoPodglad);
    EXPECT_EQ(form.wywolania, (std::vector<QString>{"TylkoPodglad", "WczytajUstawienia", "OdswiezKontrolki",
                                                    "CzyMoznaPokazac", "ShowModal", "ZapiszUstawienia"}));
    EXPECT_TRUE(form.zwolniony);
}

TEST_F(ElementModuleTest, EditFormCancelledSavesNothing) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    FormScript form;
    form.wynik = mrCancel;
    form.wTrakcie = [&] { b->SetNazwa("Porzucona zmiana"); };
    b->Formularz = &form;
    EXPECT_FALSE(b->PokazFormularz());
    EXPECT_EQ(nameInDb(id), "Alior");
    EXPECT_TRUE(b->CzyZmieniony());  // the typed value is still in the buffer, unsaved
    EXPECT_TRUE(form.zwolniony);
}

TEST_F(ElementModuleTest, EditFormThatMayNotBeShownIsNeitherShownNorStoredButFreed) {
    auto b = bank();
    FormScript form;
    form.moznaPokazac = false;
    b->Formularz = &form;
    EXPECT_FALSE(b->PokazFormularz());
    EXPECT_EQ(form.wywolania,
              (std::vector<QString>{"TylkoPodglad", "WczytajUstawienia", "OdswiezKontrolki", "CzyMoznaPokazac"}));
    EXPECT_TRUE(form.zwolniony);
}

TEST_F(ElementModuleTest, ViewOnlyFormIsAlwaysShownAndStoresItsSettings) {
    auto b = bank();
    FormScript form;
    form.moznaPokazac = false;  // not asked in view-only mode
    b->Formularz = &form;
    EXPECT_TRUE(b->Podglad());
    EXPECT_TRUE(form.tylkoPodglad);
    EXPECT_EQ(form.wywolania, (std::vector<QString>{"TylkoPodglad", "WczytajUstawienia", "OdswiezKontrolki",
                                                    "ShowModal", "ZapiszUstawienia"}));
    form.wynik = mrCancel;
    EXPECT_FALSE(b->Podglad());
}

TEST_F(ElementModuleTest, ErrorWhileTheFormIsShownFreesTheFormAndReachesTheCaller) {
    auto b = bank();
    for (bool podglad : {false, true}) {
        FormScript form;
        form.wTrakcie = [] { throw EORXWDError(2001); };
        b->Formularz = &form;
        EXPECT_THROW(podglad ? b->Podglad() : b->PokazFormularz(), EORXWDError);
        EXPECT_TRUE(form.zwolniony);
        EXPECT_EQ(form.wywolania.back(), "ShowModal");  // nothing stored after the failure
    }
}

TEST_F(ElementModuleTest, KindWithoutAFormShowsNothing) {
    auto b = bank();
    EXPECT_FALSE(b->PokazFormularz());
    EXPECT_FALSE(b->Podglad());
}

// --- creation and destruction ----------------------------------------------------------------------------------

TEST_F(ElementModuleTest, FreeingAModuleClosesItsCompanionsWhileItIsWhole) {
    auto b = bank();
    TDmTestBank::ZamknieciaPowiazanych = 0;
    b.reset();
    EXPECT_EQ(TDmTestBank::ZamknieciaPowiazanych, 1);
    EXPECT_EQ(TDmTestBank::Zywe, 0);
}

TEST_F(ElementModuleTest, ModuleFreedWithItsOwnerClosesItsCompanionsFirst) {
    auto* owner = new QObject;
    TDmORXWDBase::CreateOwned<TDmTestBank>(owner, context_.get());
    TDmTestBank::ZamknieciaPowiazanych = 0;
    delete owner;
    EXPECT_EQ(TDmTestBank::ZamknieciaPowiazanych, 1);
    EXPECT_EQ(TDmTestBank::Zywe, 0);
}

TEST_F(ElementModuleTest, ModuleWhoseNewRecordFailsIsNeverHandedOut) {
    TDmTestBank::BladPrzyTworzeniu = true;
    EXPECT_THROW(bank(), std::runtime_error);
    TDmTestBank::BladPrzyTworzeniu = false;  // the sample class is shared by every test of this program
    EXPECT_EQ(TDmTestBank::Zywe, 0);
}

}  // namespace
