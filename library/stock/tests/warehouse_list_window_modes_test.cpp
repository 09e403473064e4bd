// library/stock/tests/warehouse_list_window_modes_test.cpp
#include "library/stock/warehouse_list_window.h"

#include "library/base/errors/wd_error.h"
#include "library/base/modules/modal_result.h"
#include "library/stock/tests/warehouse_list_window_fixture.h"
#include "library/stock/warehouse_form.h"
#include "platform/database/connection.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/message_box.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

namespace {

// The refresh runs the list's query in the progress window's worker: the connection is shared across threads.
class ThreadedWarehouseListWindowModes : public WarehouseListWindowTest {
protected:
    int id(const char* nazwa) {
        return scalar(QStringLiteral("select MagId from Magazyn where Nazwa = '%1'").arg(QString::fromUtf8(nazwa)))
            .toInt();
    }
    // Marks are (second id, id) pairs; the database's own rows have the second id -1.
    TMacSetOfCoords pairs(std::initializer_list<const char*> names) {
        TMacSetOfCoords set(200);
        for (const char* n : names) set.Add(-1, id(n));
        return set;
    }

    // Chooses through the list module in mode 5 (or 6) with the window driven by `script`; Escape when it is left
    // open.
    bool chooseMany(TMacSetOfCoords& chosen, bool allowEmpty, const TMacSetOfCoords* fixed, bool mode6,
                    const std::function<void(TFmORXWykazMagazynow&)>& script) {
        whenShown(script);
        return list_->WybierzWielePar(chosen, allowEmpty, fixed, mode6);
    }

    static void markCurrent(TFmORXWykazMagazynow& w) { Press(w, Qt::Key_Plus, Qt::KeypadModifier); }
};

TEST_F(ThreadedWarehouseListWindowModes, ButtonsByMode) {
    struct Case {
        int mode;
        const char* caption;
        bool okVisible;
        const char* cancel;
    } cases[] = {{0, "Magazyny / znaleziono: 3", false, "Powrót"},
                 {1, "Wybierz magazyn / znaleziono: 3", true, "Bez wyboru"},
                 {5, "Wybierz magazyny / znaleziono: 3", true, "Anuluj"},
                 {6, "Wybierz magazyny / znaleziono: 3", true, "Anuluj"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        show(c.mode, [&](TFmORXWykazMagazynow& w) {
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_EQ(button(w, "OK")->GetVisible(), c.okVisible);
            EXPECT_EQ(button(w, "OK")->GetText(), "OK");
            EXPECT_FALSE(button(w, "Wszystko")->GetVisible());
            EXPECT_EQ(button(w, "Anuluj")->GetText(), c.cancel);
        });
    }
}

TEST_F(ThreadedWarehouseListWindowModes, MarkedWarehousesAreTheResultAndFixedPairsKeepTheirState) {
    // Lublin is fixed as marked, Żerań as unmarked: marking or unmarking everything leaves both as they are.
    TMacSetOfCoords fixed = pairs({"Lublin", "Żerań"});
    TMacSetOfCoords chosen = pairs({"Lublin"});
    const bool ok = chooseMany(chosen, false, &fixed, false, [&](TFmORXWykazMagazynow& w) {
        EXPECT_TRUE(button(w, "OK")->GetEnabled());
        Press(w, Qt::Key_Minus, Qt::KeypadModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.Zaznaczone, pairs({"Lublin"}));
        Press(w, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.Zaznaczone, pairs({"Lublin", "Łomianki"}));
        Press(w, Qt::Key_F2);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, pairs({"Lublin", "Łomianki"}));
}

TEST_F(ThreadedWarehouseListWindowModes, OneMarkedRowByKeysAndCancelKeepsTheGivenPairs) {
    TMacSetOfCoords chosen = pairs({"Żerań"});
    const bool cancelled = chooseMany(chosen, false, nullptr, false, [&](TFmORXWykazMagazynow& w) {
        w.GrDane->SetRow(1);  // Łomianki
        markCurrent(w);
        EXPECT_EQ(w.GrDane->GetRow(), 2);  // marking moves down
        EXPECT_EQ(w.Zaznaczone, pairs({"Łomianki", "Żerań"}));
        Press(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(chosen, pairs({"Żerań"}));

    const bool ok = chooseMany(chosen, false, nullptr, false, [&](TFmORXWykazMagazynow& w) {
        w.GrDane->SetRow(2);  // Żerań
        Press(w, Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_TRUE(w.Zaznaczone.GetIsEmpty());
        w.GrDane->SetRow(0);  // Lublin
        markCurrent(w);
        Press(w, Qt::Key_F2);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, pairs({"Lublin"}));
}

TEST_F(ThreadedWarehouseListWindowModes, OkWithNothingMarkedOnlyWhenEmptyIsAllowed) {
    for (bool allowEmpty : {false, true}) {
        SCOPED_TRACE(allowEmpty);
        TMacSetOfCoords chosen(200);
        const bool ok = chooseMany(chosen, allowEmpty, nullptr, false, [&](TFmORXWykazMagazynow& w) {
            EXPECT_EQ(button(w, "OK")->GetEnabled(), allowEmpty);
            Press(w, Qt::Key_F2);
            EXPECT_EQ(w.isVisible(), !allowEmpty);
        });
        EXPECT_EQ(ok, allowEmpty);
        EXPECT_TRUE(chosen.GetIsEmpty());
    }
}

TEST_F(ThreadedWarehouseListWindowModes, ModeSixShowsTheMarksWithoutChangingThem) {
    TMacSetOfCoords chosen = pairs({"Łomianki"});
    const bool ok = chooseMany(chosen, false, nullptr, true, [&](TFmORXWykazMagazynow& w) {
        EXPECT_EQ(w.windowTitle(), "Wybierz magazyny / znaleziono: 3");
        w.GrDane->SetRow(0);
        markCurrent(w);
        Press(w, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier);
        Press(w, Qt::Key_Minus, Qt::KeypadModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.Zaznaczone, pairs({"Łomianki"}));
        // Nothing can change, so there is nothing to accept: only Anuluj ends the window.
        EXPECT_FALSE(button(w, "OK")->GetEnabled());
        Press(w, Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(chosen, pairs({"Łomianki"}));
}

// A list whose choice takes one warehouse at most.
class OneOnlyWarehouseWindow : public TFmORXWykazMagazynow {
public:
    using TFmORXWykazMagazynow::TFmORXWykazMagazynow;
    bool CzyJedenZaznaczony() override { return true; }
};

TEST_F(ThreadedWarehouseListWindowModes, OneOnlyKeepsTheFirstGivenMarkAndEveryMarkReplacesTheLast) {
    OneOnlyWarehouseWindow window(nullptr, 5, list_.get());
    window.GetZaznaczone().CopySet(pairs({"Żerań", "Lublin"}));
    window.Przygotuj(true);
    EXPECT_EQ(window.Zaznaczone, pairs({"Lublin"}));  // the first marked row in the list's order
    WhenShown<TFmORXWykazMagazynow>([&](TFmORXWykazMagazynow& w) {
        FocusOn(w.GrDane);
        EXPECT_FALSE(button(w, "Ins")->GetVisible());  // no marking of everything
        w.GrDane->SetRow(1);  // Łomianki
        markCurrent(w);
        EXPECT_EQ(w.Zaznaczone, pairs({"Łomianki"}));
        EXPECT_EQ(w.GrDane->GetRow(), 2);
        Press(w, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.Zaznaczone, pairs({"Żerań"}));
        EXPECT_EQ(w.GrDane->GetRow(), 2);  // Shift stays on the row
        Press(w, Qt::Key_Asterisk, Qt::KeypadModifier);
        EXPECT_EQ(w.Zaznaczone, pairs({"Żerań"}));
        EXPECT_TRUE(button(w, "OK")->GetEnabled());
        Press(w, Qt::Key_F2);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(window.ShowModal(), mrOk);
    window.ZapiszUstawieniaOkna();
    EXPECT_EQ(window.Zaznaczone, pairs({"Żerań"}));
}

TEST_F(ThreadedWarehouseListWindowModes, MarksStayThroughARefreshAndAVanishedCurrentRowIsLeftSafely) {
    show(5, [&](TFmORXWykazMagazynow& w) {
        Press(w, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier);
        w.GrDane->SetRow(1);  // Łomianki
        w.Odswiez(true);
        EXPECT_EQ(w.Zaznaczone, pairs({"Lublin", "Łomianki", "Żerań"}));
        EXPECT_EQ(name(w), "Łomianki");

        // Another session deletes the warehouse the user stands on.
        const int lomianki = id("Łomianki");
        exec("delete from Magazyn where Nazwa = 'Łomianki'");
        w.Odswiez(true);
        EXPECT_EQ(w.windowTitle(), "Wybierz magazyny / znaleziono: 2");
        EXPECT_TRUE(w.Zaznaczone.Contains(-1, id("Lublin")));
        EXPECT_TRUE(w.Zaznaczone.Contains(-1, id("Żerań")));
        const int row = w.GrDane->GetRow();
        EXPECT_TRUE(row == 0 || row == 1) << row;
        EXPECT_NE(w.Lista->PobierzId(), lomianki);
        EXPECT_FALSE(name(w).isEmpty());
    });
}

TEST_F(ThreadedWarehouseListWindowModes, WithoutRightOneAddAndDeleteKeysDoNothing) {
    TMMessageBoxScript none{};
    show(0, [&](TFmORXWykazMagazynow& w) {
        EXPECT_FALSE(button(w, "Ins")->GetEnabled());
        EXPECT_FALSE(button(w, "Del")->GetEnabled());
        w.GrDane->SetRow(0);
        Press(w, Qt::Key_Insert);
        Press(w, Qt::Key_Delete);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 3");
    });
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(scalar("select count(*) from Magazyn").toInt(), 3);
}

TEST_F(ThreadedWarehouseListWindowModes, DuringARefreshTheGridModelSignalsOnlyOnTheUserInterfaceThread) {
    show(0, [&](TFmORXWykazMagazynow& w) {
        auto* model = w.GrDane->findChild<QAbstractItemModel*>();
        ASSERT_NE(model, nullptr);
        std::mutex guard;
        std::vector<QThread*> threads;
        auto record = [&] {
            std::lock_guard<std::mutex> lock(guard);
            threads.push_back(QThread::currentThread());
        };
        std::vector<QMetaObject::Connection> hooks{
            QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, model, record, Qt::DirectConnection),
            QObject::connect(model, &QAbstractItemModel::modelReset, model, record, Qt::DirectConnection),
            QObject::connect(model, &QAbstractItemModel::rowsInserted, model, record, Qt::DirectConnection),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, record, Qt::DirectConnection),
            QObject::connect(model, &QAbstractItemModel::dataChanged, model, record, Qt::DirectConnection),
            QObject::connect(model, &QAbstractItemModel::layoutChanged, model, record, Qt::DirectConnection)};
        exec("insert into Magazyn (Nazwa) values ('Radom')");
        w.Odswiez(true);
        ProcessPendingEvents();
        for (const QMetaObject::Connection& c : hooks) QObject::disconnect(c);
        EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 4");
        std::lock_guard<std::mutex> lock(guard);
        EXPECT_FALSE(threads.empty());
        for (QThread* t : threads) EXPECT_EQ(t, QApplication::instance()->thread());
    });
}

TEST_F(ThreadedWarehouseListWindowModes, DeleteRefusedForADocumentOrAShopIsShownAndTheRowStays) {
    db().GetUprawnienia().Include(1);
    struct Case {
        const char* what;
        const char* insert;
        int code;
    } cases[] = {
        {"a document", "insert into Dok (TypDok, Aktywny, Data, MagId) values (1, 0, '2026-01-02', %1)", 2806},
        {"a shop record", "insert into Sklep (SklepId, MagId) values (40, %1)", 2993}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QString::fromLatin1(c.insert).arg(id("Lublin")));
        TMMessageBoxScript boxes{IDYES, IDOK};
        show(0, [&](TFmORXWykazMagazynow& w) {
            w.GrDane->SetRow(0);  // Lublin
            Press(w, Qt::Key_Delete);
            EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 3");
            EXPECT_EQ(name(w), "Lublin");
            EXPECT_EQ(w.GrDane->GetRow(), 0);
        });
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[1].Caption, EORXWDError(c.code).Title());
        EXPECT_EQ(scalar("select count(*) from Magazyn").toInt(), 3);
        exec("delete from Dok; delete from Sklep");
    }
}

TEST_F(ThreadedWarehouseListWindowModes, FormOpenedFromTheListRefusesAnEmptyOrTakenNameAndTheListStaysAsItWas) {
    db().GetUprawnienia().Include(1);
    TMMessageBoxScript boxes{IDYES, IDOK, IDYES, IDOK};
    show(0, [&](TFmORXWykazMagazynow& w) {
        w.GrDane->SetRow(1);  // Łomianki
        WhenShown<TFmORXFormularzMagazynu>([&](TFmORXFormularzMagazynu& f) {
            for (const char* text : {"   ", "lublin"}) {
                FocusOn(f.EdNazwa);
                f.EdNazwa->selectAll();
                QTest::keyClicks(f.EdNazwa, QString::fromUtf8(text));
                Press(f, Qt::Key_F2);
                EXPECT_TRUE(f.isVisible());
            }
            Press(f, Qt::Key_Escape);
        });
        Press(w, Qt::Key_F7);
        EXPECT_EQ(name(w), "Łomianki");
        EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 3");
    });
    const std::vector<TMMessageBoxRecord> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].Caption, EORXWDError(2835).Title());
    EXPECT_EQ(shown[3].Caption, EORXWDError(2836).Title());
    EXPECT_EQ(scalar("select string_agg(Nazwa::text, ',' order by MagId) from Magazyn"), "Żerań,Łomianki,Lublin");
}

}  // namespace
