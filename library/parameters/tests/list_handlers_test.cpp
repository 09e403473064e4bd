// library/parameters/tests/list_handlers_test.cpp
// The handlers of the lists and goods parameters and of the head-office dates, intervals and counts.
#include "library/parameters/tests/system_module_fixture.h"

#include "library/base/errors/wd_error.h"
#include "library/base/modules/list_module.h"
#include "library/base/modules/modal_result.h"
#include "library/base/modules/module_windows.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/message_box.h"

#include <QDate>

namespace {

// --- decoders ------------------------------------------------------------------------------------------------------

struct DecodeCase {
    int number;
    const char* stored;
    int reads;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.number << " '" << c.stored << "'"; }

class Decoders : public ModuleWithoutDatabase, public testing::WithParamInterface<DecodeCase> {};

TEST_P(Decoders, ReadTheStoredTextWithinTheItemsRange) {
    const DecodeCase& c = GetParam();
    TMCfgParam& item = *module().PobierzParametr(c.number, true);
    item.SetValue(QString::fromUtf8(c.stored));
    EXPECT_EQ(item.GetAsInteger(), c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Items, Decoders,
    testing::Values(DecodeCase{43, "x", 365}, DecodeCase{43, "0", 1}, DecodeCase{43, "20000", 9999},  // history
                    DecodeCase{68, "5000", 1800}, DecodeCase{68, "x", 1}, DecodeCase{68, "45", 45},  // service
                    DecodeCase{76, "215", 209}, DecodeCase{76, "150", 200},                          // cloning
                    DecodeCase{84, "0", 1}, DecodeCase{85, "123456789", 99999999},                   // weighed
                    DecodeCase{87, "x", 7}, DecodeCase{87, "0", 1}, DecodeCase{87, "123456", 99999},  // novelty
                    DecodeCase{94, "x", 7}, DecodeCase{94, "-4", 1},                                 // package
                    DecodeCase{40, "0", 1}, DecodeCase{40, "100000", 99999},                         // PLU
                    DecodeCase{81, "12000", 9999}, DecodeCase{81, "-5", 0}, DecodeCase{499, "x", 0},  // password
                    DecodeCase{83, "2000000", 999999}, DecodeCase{508, "-1", 0},                     // alarm
                    DecodeCase{498, "-3", 0}, DecodeCase{437, "-1", 0},                              // counts
                    DecodeCase{28, "", -1}, DecodeCase{28, "x", -1}, DecodeCase{235, "5", 5},        // record ids
                    DecodeCase{484, "", -1}, DecodeCase{543, " 12 ", 12},
                    DecodeCase{470, "15:0", 900}, DecodeCase{470, "1:2:3", 3723}));                  // interval

// --- typed values ----------------------------------------------------------------------------------------------------

struct TypedCase {
    int number;
    const char* before;
    const char* typed;
    const char* after;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.number << " '" << c.typed << "'"; }

class TypedText : public ModuleWithoutDatabase, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedText, IsStoredOrRefused) {
    const TypedCase& c = GetParam();
    TMCfgParam& item = *module().PobierzParametr(c.number, true);
    item.SetValue(QString::fromUtf8(c.before));
    item.OnSetText(item, QString::fromUtf8(c.typed), -1);
    EXPECT_EQ(item.GetValue(), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Items, TypedText,
    testing::Values(TypedCase{68, "45", "5000", "1800"}, TypedCase{68, "45", " ", "45"},
                    TypedCase{68, "45", "x", "45"},                                                  // service
                    TypedCase{87, "9", "", "9"}, TypedCase{87, "9", "0", "1"}, TypedCase{87, "9", "x", "7"},
                    TypedCase{94, "9", "0", "9"}, TypedCase{94, "9", "x", "9"}, TypedCase{94, "9", "12", "12"},
                    TypedCase{40, "5", "", "1"}, TypedCase{40, "5", "x", "5"}, TypedCase{40, "5", "0", "1"},
                    TypedCase{84, "5", "0", "1"}, TypedCase{85, "5", "x", "5"},
                    TypedCase{85, "5", "999999999", "99999999"},                                     // weighed
                    TypedCase{470, "15:0", "1:5", "00:01:05"}, TypedCase{470, "", "23:59:59", "23:59:59"},
                    TypedCase{470, "", "24:00:00", "00:15:00"}, TypedCase{470, "", "25:00:00", "00:15:00"},
                    TypedCase{470, "", "1:2:3:4", "00:15:00"}, TypedCase{470, "", "01 : 02", "00:01:02"},
                    TypedCase{470, "", "abc", "00:15:00"},                                           // interval
                    TypedCase{485, "x", " ", ""}, TypedCase{485, "20240101", "abc", "20240101"},
                    TypedCase{485, "", "2024-03-05", "20240305000000"},                              // date B
                    TypedCase{475, " a ", "http://nowy", "a"},                                       // no Mirvado
                    TypedCase{461, "0", "", "0"}));                                                  // not at HO

// --- arrows ----------------------------------------------------------------------------------------------------------

struct ArrowCase {
    int number;
    const char* before;
    bool up;
    const char* after;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.number << " '" << c.before << "'"; }

class Arrows : public ModuleWithoutDatabase, public testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrows, StepWithinTheRange) {
    const ArrowCase& c = GetParam();
    TMCfgParam& item = *module().PobierzParametr(c.number, true);
    item.SetValue(QString::fromUtf8(c.before));
    item.OnBtnClick(item, c.up ? 0 : 1);
    EXPECT_EQ(item.GetValue(), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Items, Arrows,
    testing::Values(ArrowCase{40, "99999", true, "99999"}, ArrowCase{40, "1", false, "1"},
                    ArrowCase{68, "1800", true, "1800"}, ArrowCase{68, "1", false, "1"},
                    ArrowCase{87, "1", false, "1"}, ArrowCase{87, "2", false, "1"}, ArrowCase{87, "x", true, "8"},
                    ArrowCase{94, "999999999", true, "999999999"}, ArrowCase{94, "1", false, "1"},
                    ArrowCase{94, "5", true, "6"}, ArrowCase{498, "0", false, "0"}, ArrowCase{498, "x", true, "1"},
                    ArrowCase{76, "209", true, "209"}));

// --- shown texts -----------------------------------------------------------------------------------------------------

struct ShownCase {
    int number;
    const char* stored;
    const char* display;  // the grid's list
    const char* editor;   // the in-place editor
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.number << " '" << c.stored << "'"; }

class ShownTexts : public ModuleWithoutDatabase, public testing::WithParamInterface<ShownCase> {};

TEST_P(ShownTexts, CarryTheUnitWordOnlyInTheList) {
    const ShownCase& c = GetParam();
    TMCfgParam& item = *module().PobierzParametr(c.number, true);
    item.SetValue(QString::fromUtf8(c.stored));
    EXPECT_EQ(Shown(item, true), QString::fromUtf8(c.display));
    EXPECT_EQ(Shown(item, false), QString::fromUtf8(c.editor));
}

INSTANTIATE_TEST_SUITE_P(
    Items, ShownTexts,
    testing::Values(ShownCase{83, "0", "0 minut [mechanizm wyłączony]", "0"}, ShownCase{83, "1", "1 minuty", "1"},
                    ShownCase{83, "5", "5 minut", "5"}, ShownCase{81, "0", "0 dni [mechanizm wyłączony]", "0"},
                    ShownCase{81, "1", "1 dzień", "1"}, ShownCase{499, "3", "3 dni", "3"},
                    ShownCase{508, "0", "0 [ilość minut ustawiana na sklepie]", "0"},
                    ShownCase{508, "5", "5 min", "5"},
                    ShownCase{498, "0", "0 - widoczne wszystkie sklepy", "0 - widoczne wszystkie sklepy"},
                    ShownCase{498, "4", "4", "4"}, ShownCase{449, "0", "nie replikować historii kursu", "0"},
                    ShownCase{449, "1", "1 dzień", "1"}, ShownCase{68, "x", "1", "1"}, ShownCase{87, "12", "12", "12"},
                    ShownCase{94, "x", "7", "7"}, ShownCase{40, "0", "1", "1"},
                    ShownCase{465, "", "02.01.2006 poniedziałek", "02.01.2006 poniedziałek"},
                    ShownCase{465, "20240305", "05.03.2024 wtorek", "05.03.2024 wtorek"},
                    ShownCase{485, "", "", ""}, ShownCase{485, "20240305", "05.03.2024 wtorek", "05.03.2024 wtorek"},
                    ShownCase{26, " ", "<brak domyślnej>", "<brak domyślnej>"}, ShownCase{26, "8", "8 %", "8"},
                    ShownCase{26, "abc", "", ""}));

// --- single handlers -----------------------------------------------------------------------------------------------------

using SingleHandlers = ModuleWithoutDatabase;

TEST_F(SingleHandlers, DateFamilyAOpensTheCalendarOnItsDateAndStoresTheDay) {
    TMCfgParam& item = *module().PobierzParametr(465, true);
    item.SetValue(QString());
    TDateTime date = 0;
    item.OnPrepareCalendar(item, date);
    EXPECT_EQ(date, DateTimeFromQDate(QDate(2006, 1, 2)));
    item.OnSetDateTime(item, DateTimeFromQDate(QDate(2024, 3, 5)) + 0.6);
    EXPECT_EQ(item.GetValue(), QStringLiteral("20240305"));
    EXPECT_EQ(item.GetAsString(), QStringLiteral("05.03.2024"));
}

TEST_F(SingleHandlers, DateFamilyBKeepsTheCalendarsOwnDateForNoDate) {
    TMCfgParam& item = *module().PobierzParametr(485, true);
    const TDateTime own = DateTimeFromQDate(QDate(2020, 6, 1));
    TDateTime date = own;
    item.SetValue(QString());
    item.OnPrepareCalendar(item, date);
    EXPECT_EQ(date, own);
    item.SetValue(QStringLiteral("20240305"));
    item.OnPrepareCalendar(item, date);
    EXPECT_EQ(date, DateTimeFromQDate(QDate(2024, 3, 5)));
}

TEST_F(SingleHandlers, IntervalReadsAsSecondsTimeAndNormalText) {
    TMCfgParam& item = *module().PobierzParametr(470, true);
    item.SetValue(QStringLiteral("15:0"));
    EXPECT_EQ(item.GetAsString(), QStringLiteral("00:15:00"));
    EXPECT_EQ(item.GetAsDateTime(), 900 / 86400.0);
}

TEST_F(SingleHandlers, RoleNamesDefaultAndAreEditedElsewhere) {
    TMCfgParam& role = *module().PobierzParametr(64, true);
    ASSERT_EQ(role.GetName(), QStringLiteral("RolaUzytkownika2"));
    role.SetValue(QStringLiteral("  "));
    EXPECT_EQ(role.GetAsString(), QStringLiteral("NADZÓR"));
    role.SetValue(QStringLiteral(" Kierownik "));
    EXPECT_EQ(role.GetAsString(), QStringLiteral("Kierownik"));
    TMMessageBoxScript boxes{IDOK};
    role.OnSetText(role, QStringLiteral("Szef"), -1);
    EXPECT_EQ(role.GetValue(), QStringLiteral(" Kierownik "));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text,
              QStringLiteral("Ustawienia nazw ról dokonuje się teraz w:\nKonfiguracja->Użytkownicy->Role użytkowników"));
    EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Przeniesienie konfiguracji"));
    EXPECT_EQ(boxes.Shown()[0].Flags, MB_ICONINFORMATION);
    for (int number : {63, 65, 66}) {
        TMCfgParam& other = *module().PobierzParametr(number, true);
        other.SetValue(QString());
        EXPECT_FALSE(other.GetAsString().isEmpty()) << number;
    }
}

TEST_F(SingleHandlers, DefaultVatRateTypedOrChosen) {
    TMCfgParam& rate = *module().PobierzParametr(26, true);
    rate.OnSetText(rate, QStringLiteral("8"), -1);
    EXPECT_EQ(rate.GetValue(), QStringLiteral("8"));
    rate.OnSetText(rate, QStringLiteral("<brak domyślnej>"), 0);
    EXPECT_EQ(rate.GetValue(), QString());
    rate.SetValue(QStringLiteral("23"));
    try {
        rate.OnSetText(rate, QStringLiteral("dużo"), -1);
        ADD_FAILURE() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2401);
    }
    EXPECT_EQ(rate.GetValue(), QStringLiteral("23"));
}

TEST_F(SingleHandlers, LossesAreFreeOutsideANetwork) {
    TMCfgParam& losses = *module().PobierzParametr(79, true);
    losses.SetValue(QStringLiteral("1"));
    losses.OnSetText(losses, QStringLiteral("nie"), 0);
    EXPECT_EQ(losses.GetValue(), QStringLiteral("0"));
    EXPECT_EQ(losses.GetAsInteger(), 0);
}

TEST_F(SingleHandlers, HeadOfficeDropListsAndMirvadoChangeOnlyAtAHeadOffice) {
    module().UstawRoleSieci(true, 4, false, false);
    TMCfgParam& orders = *module().PobierzParametr(461, true);
    orders.SetValue(QStringLiteral("0"));
    orders.OnSetText(orders, QString(), 2);
    EXPECT_EQ(orders.GetValue(), QStringLiteral("2"));
    orders.OnSetText(orders, QString(), 3);  // beyond the list
    EXPECT_EQ(orders.GetValue(), QStringLiteral("2"));
    TMCfgParam& url = *module().PobierzParametr(475, true);
    url.OnSetText(url, QStringLiteral(" ") + QString(300, QLatin1Char('a')), -1);
    EXPECT_EQ(url.GetValue(), QString(255, QLatin1Char('a')));
    EXPECT_EQ(Shown(url, true), QString(255, QLatin1Char('a')));
    module().UstawRoleSieci(false, 4, false, false);
    EXPECT_EQ(Shown(url, true), QString());
}

TEST_F(SingleHandlers, WebShopWarehouseWithoutAValueIsTheUsersDefault) {
    module().PobierzParametr(28, true)->SetValue(QStringLiteral("7"));
    TMCfgParam& item = *module().PobierzParametr(31, true);
    for (const char* stored : {"-1", "0", "x"}) {
        item.SetValue(QLatin1String(stored));
        EXPECT_EQ(item.GetAsInteger(), 7) << stored;
    }
    item.SetValue(QStringLiteral("3"));
    EXPECT_EQ(item.GetAsInteger(), 3);
}

// --- pickers with a stand-in list ----------------------------------------------------------------------------------

// A window that ends as the test says, with the marks it is given.
class ScriptedWindow : public IORXOknoWykazu {
public:
    ScriptedWindow(int result, std::vector<int> marks) : result_(result), marks_(std::move(marks)) {}
    void SetPustyWyborDozwolony(bool) override {}
    TMacSetOfCoords& GetZaznaczone() override { return zaznaczone_; }
    void UstawStaleZaznaczenia(const TMacSetOfCoords*, const TMacSetOfCoords*) override {}
    void PrzywrocStaleZaznaczenia() override {}
    bool CzyZaznaczanieDozwolone() override { return true; }
    void Przygotuj(bool) override {}
    void UstawTekstWszystko(const QString&) override {}
    int ShowModal() override {
        received_ = zaznaczone_.GetCount();
        zaznaczone_.Clear();
        for (int id : marks_) zaznaczone_.Add(-1, id);
        return result_;
    }
    void ZapiszUstawieniaOkna() override {}
    int received_ = 0;

private:
    int result_;
    std::vector<int> marks_;
    TMacSetOfCoords zaznaczone_{16};
};

// Units 3 "kg" and 4 "szt", read from the server; a refresh fails while `failing` is set.
class StandInUnits : public TDmORXListaElementow {
public:
    StandInUnits(QObject* owner, TORXKontekst* context) : TDmORXListaElementow(owner, context, false) {}
    static inline bool failing = false;
    static inline int refreshes = 0;
    static inline int windowResult = mrOk;
    static inline std::vector<int> windowMarks;

    bool CzyMoznaSortowacWg(QString&) override { return false; }
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int) override {
        return std::make_unique<ScriptedWindow>(windowResult, windowMarks);
    }
    void PrzygotujSQL() override {
        ++refreshes;
        Query.GetSQL() = failing ? QStringLiteral("select * from NoSuchTable")
                                 : QStringLiteral("select * from (values (3, 'kg'), (4, 'szt')) as j(JMId, Nazwa)");
    }
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("JM"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("JMId"); }
    void PobierzNazweBiezacego(QString& name) override {
        name = Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString();
    }
    void WypelnijWiersz(TDmORXElement*) override {}
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement*) override { return nullptr; }
    void UsunElement(int) override {}
    void PrzywrocElement(int) override {}
};

class UnitPickers : public ModuleOnDatabase {
protected:
    void SetUp() override {
        ModuleOnDatabase::SetUp();
        StandInUnits::failing = false;
        StandInUnits::refreshes = 0;
        StandInUnits::windowResult = mrOk;
        StandInUnits::windowMarks = {};
        UstawFabrykeListy(TORXListaWyboru::Jednostki, [](TDmORXWDWykazy& context, int) {
            return TORXModul<TDmORXListaElementow>(TDmORXWDBase::Create<StandInUnits>(nullptr, &context));
        });
    }
};

TEST_F(UnitPickers, WeighedUnitsShowNamesAndQuestionMarks) {
    TMCfgParam& weighed = *module().PobierzParametr(36, true);
    weighed.SetValue(QStringLiteral("3;x;5"));
    EXPECT_EQ(Shown(weighed, true), QStringLiteral("kg;?"));
    weighed.SetValue(QString());
    EXPECT_EQ(Shown(weighed, true), QStringLiteral("<nie wybrane>"));
    EXPECT_EQ(Shown(weighed, false), QString());
    EXPECT_EQ(StandInUnits::refreshes, 1);  // made and refreshed once
}

TEST_F(UnitPickers, WeighedUnitsChosenAreStoredInOrder) {
    TMCfgParam& weighed = *module().PobierzParametr(36, true);
    weighed.SetValue(QStringLiteral("3"));
    StandInUnits::windowMarks = {4, 3};
    weighed.OnBtnClick(weighed, 0);
    EXPECT_EQ(weighed.GetValue(), QStringLiteral("3;4"));
    StandInUnits::windowResult = mrCancel;
    StandInUnits::windowMarks = {};
    weighed.OnBtnClick(weighed, 0);
    EXPECT_EQ(weighed.GetValue(), QStringLiteral("3;4"));
}

TEST_F(UnitPickers, DefaultUnitShowsItsNameAndTakesTheChoice) {
    TMCfgParam& unit = *module().PobierzParametr(35, true);
    unit.SetValue(QStringLiteral("4"));
    EXPECT_EQ(Shown(unit, true), QStringLiteral("szt"));
    unit.SetValue(QStringLiteral("9"));
    EXPECT_EQ(Shown(unit, true), QStringLiteral("?"));
    unit.SetValue(QStringLiteral("-1"));
    EXPECT_EQ(Shown(unit, true), QString());
}

TEST_F(UnitPickers, AListThatFailsShowsQuestionMarksAndTheNextClickLoadsItAgain) {
    StandInUnits::failing = true;
    TMCfgParam& unit = *module().PobierzParametr(35, true);
    unit.SetValue(QStringLiteral("4"));
    EXPECT_EQ(Shown(unit, true), QStringLiteral("?"));
    EXPECT_ANY_THROW(unit.OnBtnClick(unit, 0));  // the failure goes to the grid
    EXPECT_EQ(unit.GetValue(), QStringLiteral("4"));
    StandInUnits::failing = false;
    StandInUnits::windowResult = mrCancel;
    unit.OnBtnClick(unit, 0);
    EXPECT_EQ(Shown(unit, true), QStringLiteral("szt"));
    EXPECT_EQ(StandInUnits::refreshes, 3);
}

TEST_F(UnitPickers, WithoutASlotTheHandlerNamesTheSubsystem) {
    UstawFabrykeListy(TORXListaWyboru::Asortymenty, {});
    TMCfgParam& assortment = *module().PobierzParametr(33, true);
    assortment.SetValue(QStringLiteral("1"));
    try {
        assortment.OnBtnClick(assortment, 0);
        ADD_FAILURE() << "no error";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("asortymentów"))) << e.Message().toStdString();
    }
    EXPECT_EQ(assortment.GetValue(), QStringLiteral("1"));
}

// --- on the server -----------------------------------------------------------------------------------------------------

using HandlersOnDatabase = ModuleOnDatabase;

TEST_F(HandlersOnDatabase, VatDropListHoldsTheRatesHighestFirst) {
    exec("insert into Vat (Stawka) values (800), (2300), (-1), (0), (500)");
    TMCfgParam& rate = *module().PobierzParametr(26, true);
    rate.DropList() = QStringList{QStringLiteral("stare")};
    rate.OnPrepareDropList(rate);
    EXPECT_EQ(rate.GetDropList(), (QStringList{QStringLiteral("<brak domyślnej>"), QStringLiteral("23"),
                                                QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("0"),
                                                QStringLiteral("ZW")}));
}

TEST_F(HandlersOnDatabase, AShopWhoseHeadOfficeImposesLossesKeepsThem) {
    module().UstawRoleSieci(false, 3, false, false);
    module().PobierzParametr(389, true)->SetValue(QStringLiteral("2"));  // NrSklepu
    TMCfgParam& losses = *module().PobierzParametr(79, true);
    losses.SetValue(QStringLiteral("0"));
    EXPECT_EQ(losses.GetAsInteger(), 1);
    TMMessageBoxScript boxes{IDOK};
    losses.OnSetText(losses, QStringLiteral("nie"), 0);
    EXPECT_EQ(losses.GetValue(), QStringLiteral("1"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Centrala narzuca wartość tego parametru"));
    EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Blokada dla sklepu w sieci"));
    EXPECT_EQ(boxes.Shown()[0].Flags, MB_ICONINFORMATION);
}

}  // namespace
