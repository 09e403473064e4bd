// library/users/tests/role_windows_test.cpp
#include "library/users/roles/role_form.h"
#include "library/users/roles/role_list.h"
#include "library/users/roles/role_list_window.h"

#include "library/base/tests/modal_dialog_script.h"
#include "library/users/tests/role_fixture.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The list window refreshes in the progress window's worker: the connection is shared across threads.
class ThreadedRoleWindows : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        EnsureOffscreenApplication();
        builtIn();
    }
    void show(TDmORXListaRol& list, int mode, const std::function<void(TFmORXWykazRol&)>& script) {
        std::unique_ptr<IORXOknoWykazu> okno = list.UtworzOknoWykazu(mode);
        auto* window = dynamic_cast<TFmORXWykazRol*>(okno.get());
        ASSERT_NE(window, nullptr);
        window->Przygotuj(true);
        WhenShown<TFmORXWykazRol>([script](TFmORXWykazRol& w) {
            FocusOn(w.GrDane);
            script(w);
            if (w.isVisible()) Press(w, Qt::Key_Escape);
        });
        window->ShowModal();
        window->ZapiszUstawieniaOkna();
    }
    static TMStatusButton* button(TFmORXWykazRol& w, const char* name) { return w.StatBar->ButtonByName(name); }
    static void go(TFmORXWykazRol& w, int id) {
        ASSERT_TRUE(w.Lista->Znajdz(id, -1));
        w.GrDane->SetRow(w.Lista->PobierzPozycje());
        w.OdswiezStan();
    }
    TORXModul<TDmORXListaRol> list(int kind, int filter = 0) {
        auto l = TDmORXWDBase::Create<TDmORXListaRol>(nullptr, false, kind, &context());
        l->FiltrAktywnosci = filter;
        return l;
    }
    // This database as shop 1 of a network whose head office imposes the cashier roles.
    void shopWithImposedCashierRoles() {
        context().UstawRoleSieci(false, 3, false, false);
        context().PobierzParametr(389, true)->SetAsInteger(1);
        exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('PoleceniaZCentrali', "
             "'NarzucacRoleKasjerow', '1')");
    }

    TemporaryConfigFolders folders_;
};

TEST_F(ThreadedRoleWindows, BuiltInRolesAreNeverDeletedAndOthersAfterTheQuestion) {
    const int id = save("Kasa", 1);
    auto l = list(1);
    show(*l, 0, [&](TFmORXWykazRol& w) {
        EXPECT_EQ(w.windowTitle(), "Role / znaleziono: 5");
        EXPECT_TRUE(button(w, "Ins")->GetVisible());
        EXPECT_FALSE(button(w, "Ins")->GetEnabled()) << "cashier roles are not added here";
        go(w, 5);
        {
            TMMessageBoxScript ok{IDOK};
            Press(w, Qt::Key_Delete);
            ASSERT_EQ(ok.Shown().size(), 1u);
            EXPECT_EQ(ok.Shown()[0].Text,
                      "Dla zgodności z poprzednimi wersjami programu roli o id niższym niż 9 nie można usunąć.");
            EXPECT_EQ(ok.Shown()[0].Caption, "Nie można usunąć roli");
        }
        go(w, id);
        TMMessageBoxScript yes{IDYES};
        Press(w, Qt::Key_Delete);
        ASSERT_EQ(yes.Shown().size(), 1u);
        EXPECT_EQ(yes.Shown()[0].Text,
                  "Czy na pewno chcesz usunąć tą rolę?\nUżytkownicy mający tą rolę będą mieli ustawioną rolę domyślną.");
        EXPECT_EQ(yes.Shown()[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        SaveDocsPicture(w, "role_list.png");
    });
    EXPECT_EQ(scalar("select string_agg(RolaId || ':' || Aktywna, ',' order by RolaId) from Rola where Typ = 1"),
              QString("5:1,6:1,7:1,8:1,%1:0").arg(id));
}

TEST_F(ThreadedRoleWindows, RestoreIsRefusedWhileAnActiveRoleOfTheKindHasTheName) {
    const int old = save("ROLA");
    DezaktywujRole(db(), old);
    const int current = save("rola");
    auto l = list(0, 1);
    show(*l, 0, [&](TFmORXWykazRol& w) {
        EXPECT_EQ(w.CbFiltrAktywni->currentText(), "usunięte");
        go(w, old);
        EXPECT_EQ(button(w, "Del")->GetText(), "Przywróć");
        TMMessageBoxScript boxes{IDYES, IDOK};
        Press(w, Qt::Key_Delete);
        EXPECT_EQ(boxes.Texts(), (std::vector<QString>{"Czy na pewno chcesz przywrócić tą rolę?",
                                                       "Nie można przywrócić roli ponieważ jest już aktywna rola o "
                                                       "takiej nazwie."}));
        EXPECT_EQ(boxes.Shown()[1].Caption, "Rola już istnieje");
    });
    EXPECT_EQ(scalar(QString("select Aktywna from Rola where RolaId = %1").arg(old)), "0");
    // Once the other one is gone the restore goes through.
    DezaktywujRole(db(), current);
    show(*l, 0, [&](TFmORXWykazRol& w) {
        go(w, old);
        TMMessageBoxScript yes{IDYES};
        Press(w, Qt::Key_Delete);
    });
    EXPECT_EQ(scalar(QString("select Aktywna from Rola where RolaId = %1").arg(old)), "1");
}

TEST_F(ThreadedRoleWindows, TheStatusFilterRefreshesOnANewChoiceAndF6OpensIt) {
    const int id = save("stara");
    DezaktywujRole(db(), id);
    auto l = list(0);
    auto window = l->UtworzOknoWykazu(0);
    EXPECT_EQ(dynamic_cast<TFmORXWykazRol&>(*window).windowTitle(), "Role");
    window.reset();
    show(*l, 0, [&](TFmORXWykazRol& w) {
        EXPECT_EQ(w.windowTitle(), "Role / znaleziono: 4");
        EXPECT_FALSE(w.Header->FindSection("RolaId")->GetActive());
        EXPECT_FALSE(button(w, "FiltrAktywne")->GetVisible());
        Press(w, Qt::Key_F6);
        EXPECT_TRUE(w.CbFiltrAktywni->view()->isVisible()) << "the list drops down";
        w.CbFiltrAktywni->hidePopup();
        ProcessPendingEvents();
        for (const auto& [item, caption] : {std::pair{1, "Role / znaleziono: 1"}, std::pair{2, "Role / znaleziono: 5"}}) {
            FocusOn(w.CbFiltrAktywni);
            w.CbFiltrAktywni->setCurrentIndex(item);
            w.ZmianaKontrolki(w.CbFiltrAktywni);
            ProcessPendingEvents();
            EXPECT_EQ(w.windowTitle(), caption);
        }
    });
    EXPECT_EQ(l->FiltrAktywnosci, 2);
    l->MoznaZmieniacFiltrAktywnosci = false;
    show(*l, 0, [&](TFmORXWykazRol& w) {
        EXPECT_FALSE(w.CbFiltrAktywni->isEnabled());
        EXPECT_EQ(w.CbFiltrAktywni->currentText(), "wszystkie");
    });
}

TEST_F(ThreadedRoleWindows, RestoringNeedsRight294) {
    const int id = save("stara");
    DezaktywujRole(db(), id);
    db().GetUprawnienia().Exclude(294);
    auto l = list(0, 2);
    show(*l, 1, [&](TFmORXWykazRol& w) {
        EXPECT_EQ(w.windowTitle(), "Wybierz rolę / znaleziono: 5");
        go(w, id);
        EXPECT_FALSE(button(w, "Del")->GetEnabled());
        go(w, 2);
        EXPECT_TRUE(button(w, "Del")->GetEnabled());
    });
}

TEST_F(ThreadedRoleWindows, TheCardIsCaptionedByKindAndSavesTheTypedName) {
    auto r = record();
    r->SetTyp(1);
    TMMessageBoxScript boxes{IDYES};
    WhenShown<TFmORXFormularzRoli>([](TFmORXFormularzRoli& f) {
        EXPECT_EQ(f.windowTitle(), "Nowa rola Kasjera");
        FocusOn(f.EdNazwa);
        QTest::keyClicks(f.EdNazwa, "  Zmiana nocna ");
        FocusOn(f.CbDomyslna);
        QTest::keyClick(f.CbDomyslna, Qt::Key_Space);
        SaveDocsPicture(f, "role_form.png");
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(r->PokazFormularz());
    EXPECT_EQ(scalar("select Nazwa || ':' || Typ || ':' || Domyslna from Rola where RolaId = 9"), "Zmiana nocna:1:1");
    EXPECT_EQ(scalar("select Domyslna from Rola where RolaId = 5"), "0");
    WhenShown<TFmORXFormularzRoli>([](TFmORXFormularzRoli& f) {
        EXPECT_EQ(f.windowTitle(), "Rola Kasjera [5]");
        Press(f, Qt::Key_Escape);
    });
    loaded(5)->PokazFormularz();
}

TEST_F(ThreadedRoleWindows, WithoutRightOneOrForImposedRolesTheCardIsReadOnly) {
    struct Case {
        int id;
        bool right;
        bool editable;
    } cases[] = {{1, false, false}, {5, true, false}, {1, true, true}};
    shopWithImposedCashierRoles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.right)
            db().GetUprawnienia().Include(1);
        else
            db().GetUprawnienia().Exclude(1);
        WhenShown<TFmORXFormularzRoli>([&](TFmORXFormularzRoli& f) {
            EXPECT_EQ(f.EdNazwa->isEnabled(), c.editable);
            EXPECT_EQ(f.CbDomyslna->isEnabled(), c.editable);
            EXPECT_EQ(f.StatBar->ButtonByName("OK")->GetEnabled(), c.right);
            Press(f, Qt::Key_Escape);
        });
        loaded(c.id)->PokazFormularz();
    }
    auto cashier = list(1);
    show(*cashier, 0, [&](TFmORXWykazRol& w) {
        go(w, 6);
        EXPECT_FALSE(button(w, "Szczegoly")->GetEnabled());
        EXPECT_FALSE(button(w, "Del")->GetEnabled());
    });
}

}  // namespace
