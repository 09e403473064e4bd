// library/base/tests/progress_window_test.cpp
#include "library/base/dialogs/progress_window.h"

#include "library/base/forms/operation_status_window.h"
#include "library/base/modules/context.h"
#include "library/base/modules/modal_result.h"
#include "library/base/tests/sample_bank_modules.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

const QString kInstallationKey = "\\SOFTWARE\\KALDOR\\ORXWin\\Instalacja";
const QString kPlacementKey = "\\SOFTWARE\\KALDOR\\ORXWin\\Okna\\Progress";

// Counts the showings of progress windows, unfolded or collapsed, and tells whether one is on the screen now.
class ShownWindows : public QObject {
public:
    std::atomic<int> shows{0};
    std::atomic<int> unfolded{0};
    std::atomic<bool> visible{false};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* window = qobject_cast<TFmORXProgress*>(watched)) {
            if (event->type() == QEvent::Show) {
                ++shows;
                if (!window->GetZwiniete()) ++unfolded;
                visible = true;
            } else if (event->type() == QEvent::Hide) {
                visible = false;
            }
        }
        return false;
    }
};

// Worker side: asks the window, in the user-interface thread, until `condition` holds there. The limit only
// keeps a broken run from hanging.
bool WaitInWindow(TFmORXProgress& window, std::function<bool(TFmORXProgress&)> condition) {
    const QDeadlineTimer limit(std::chrono::seconds(10));
    while (!limit.hasExpired()) {
        auto answer = std::make_shared<std::atomic<int>>(0);
        QMetaObject::invokeMethod(
            &window, [answer, condition, &window] { *answer = condition(window) ? 2 : 1; }, Qt::QueuedConnection);
        while (*answer == 0 && !limit.hasExpired()) QThread::msleep(2);
        if (*answer == 2) return true;
    }
    return false;
}

bool WaitUntilShown(TFmORXProgress& window) {
    return WaitInWindow(window, [](TFmORXProgress& w) { return w.isVisible(); });
}

// A step procedure that never ends, for windows driven by hand.
void NeverEnds(TFmORXProgress&, bool&) {}

class ProgressWindow : public testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        TFmORXProgress::ZapomnijStanProcesu();
        // Time passes a millisecond per look; tests move it on by whole seconds where the delays matter.
        TFmORXProgress::UstawZegar([this] { return now_.fetch_add(1); });
        qApp->installEventFilter(&windows_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&windows_);
        TFmORXProgress::UstawZegar({});
        TFmORXProgress::ZapomnijStanProcesu();
    }

    void Advance(std::int64_t ms) { now_ += ms; }

    TemporaryConfigFolders folders_;
    std::atomic<std::int64_t> now_{1'000'000};
    ShownWindows windows_;
};

// ---- the delay ----

TEST_F(ProgressWindow, DelayComesFromTheInstallationSettingsWithinItsLimits) {
    struct Case {
        const char* name;
        std::optional<int> integer;
        const char* text;
        int seconds;
    };
    const Case cases[] = {
        {"missing", {}, nullptr, 4}, {"negative", -1, nullptr, 4}, {"zero", 0, nullptr, 0},
        {"fifteen", 15, nullptr, 15}, {"ninety", 90, nullptr, 60}, {"a text", {}, "10", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryConfigFolders folders;
        TMRegistry registry(TMRegistryRoot::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey(kInstallationKey, true));
        if (c.integer) registry.WriteInteger("ProgressDelay", *c.integer);
        if (c.text != nullptr) registry.WriteString("ProgressDelay", c.text);
        TFmORXProgress::ZapomnijStanProcesu();
        EXPECT_EQ(TFmORXProgress::WczytajOpoznienie(), c.seconds);
    }
}

TEST_F(ProgressWindow, DelayIsReadOncePerProcess) {
    TMRegistry registry(TMRegistryRoot::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(kInstallationKey, true));
    registry.WriteInteger("ProgressDelay", 15);
    EXPECT_EQ(TFmORXProgress::WczytajOpoznienie(), 15);
    registry.WriteInteger("ProgressDelay", 30);
    EXPECT_EQ(TFmORXProgress::WczytajOpoznienie(), 15);
}

// ---- worker mode ----

TEST_F(ProgressWindow, RunnersGivenNoProcedureReturnTrueWithoutAWindow) {
    EXPECT_TRUE(UruchomZPostepem(nullptr, true, nullptr, {}));
    EXPECT_TRUE(UruchomKrokowoZPostepem(nullptr, true, 100, nullptr, {}));
    EXPECT_EQ(windows_.shows, 0);
}

TEST_F(ProgressWindow, RunnersRefuseToOpenAWindowOutsideTheUserInterfaceThread) {
    bool refused = false;
    std::thread other([&] {
        try {
            UruchomZPostepem(nullptr, false, nullptr, [](TFmORXProgress&) {});
        } catch (const EMException&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

TEST_F(ProgressWindow, ShortWorkShowsNoWindowAndItsErrorAfterwards) {
    struct Case {
        const char* name;
        std::function<void()> end;
        bool result;
        std::vector<QString> boxes;
    };
    const Case cases[] = {
        {"returns", [] {}, true, {}},
        {"raises", [] { throw EMException("Brak pliku CENY.TXT"); }, false, {"Brak pliku CENY.TXT"}},
        {"raises a standard error", [] { throw std::runtime_error("disk full"); }, false, {"disk full"}},
        {"aborts silently", [] { Abort(); }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMMessageBoxScript script;
        for (size_t i = 0; i < c.boxes.size(); ++i) script.Push(IDOK);
        const bool result = UruchomZPostepem(nullptr, true, nullptr, [&](TFmORXProgress& window) {
            window.UstawTekst1("Liczenie");
            c.end();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(script.Texts(), c.boxes);
        for (const TMMessageBoxRecord& box : script.Shown()) EXPECT_TRUE(box.OnUiThread);
        EXPECT_EQ(windows_.shows, 0);
    }
}

TEST_F(ProgressWindow, WorkerReportsTextsAndPercentageThroughTheShownWindow) {
    struct View {
        QString caption, line1, line2;
        bool line3Shown = true, barShown = false, przerwijShown = true;
        int bar = -1;
    } view;
    bool sawBar = false;
    bool sawLine3Again = false;
    const bool result = UruchomZPostepem(nullptr, false, nullptr, [&](TFmORXProgress& window) {
        Advance(5000);
        window.UstawTekst1("  Liczenie stanów\t");
        window.UstawTekst2("Magazyn główny");
        window.UstawPozycje(40);
        sawBar = WaitInWindow(window, [&](TFmORXProgress& w) {
            if (w.Lbl1->text() != "Liczenie stanów" || w.PrBar->isHidden()) return false;
            view = {w.windowTitle(), w.Lbl1->text(), w.Lbl2->text(), !w.Lbl3->isHidden(), !w.PrBar->isHidden(),
                    w.StatBar->FindButton("Przerwij")->GetVisible(), w.PrBar->value()};
            return true;
        });
        window.UstawPozycje(101);
        sawLine3Again = WaitInWindow(window, [](TFmORXProgress& w) { return w.PrBar->isHidden() && !w.Lbl3->isHidden(); });
    });
    EXPECT_TRUE(result);
    ASSERT_TRUE(sawBar);
    EXPECT_EQ(view.caption, "Czekaj na zakończenie operacji...");
    EXPECT_EQ(view.line1, "Liczenie stanów");
    EXPECT_EQ(view.line2, "Magazyn główny");
    EXPECT_FALSE(view.line3Shown);
    EXPECT_TRUE(view.barShown);
    EXPECT_EQ(view.bar, 40);
    EXPECT_FALSE(view.przerwijShown);
    EXPECT_TRUE(sawLine3Again);
    EXPECT_EQ(windows_.unfolded, 1);
}

TEST_F(ProgressWindow, PrzerwijEndsTheWorkOnlyWhereTheCallerAllowsIt) {
    struct Case {
        bool mayCancel;
        bool shown, handled, enabledAfter, cancelled, result;
    };
    const Case cases[] = {
        {true, true, true, false, true, false},
        {false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mayCancel ? "may cancel" : "may not cancel");
        TFmORXProgress::ZapomnijStanProcesu();
        bool shown = false, handled = false, enabledAfter = true, shownAfter = false, cancelled = false;
        const bool result = UruchomZPostepem(nullptr, c.mayCancel, nullptr, [&](TFmORXProgress& window) {
            Advance(5000);
            WaitInWindow(window, [&](TFmORXProgress& w) {
                if (!w.isVisible()) return false;
                TMStatusButton* przerwij = w.StatBar->FindButton("Przerwij");
                shown = przerwij->GetVisible();
                handled = przerwij->DoClick();
                shownAfter = przerwij->GetVisible();
                enabledAfter = przerwij->GetEnabled();
                return true;
            });
            cancelled = window.CzyPrzerwac();
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(shownAfter, c.shown);
        EXPECT_EQ(enabledAfter, c.enabledAfter);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(ProgressWindow, WorkerErrorIsShownAfterTheWindowHasClosed) {
    struct Box {
        QString text;
        bool windowOnScreen;
    };
    std::vector<Box> boxes;
    TMMsgBoxSynchronization uiBoxes([&](const QString& text, const QString&, int) {
        boxes.push_back({text, windows_.visible.load()});
        return IDOK;
    });
    const bool result = UruchomZPostepem(nullptr, false, nullptr, [&](TFmORXProgress& window) {
        Advance(5000);
        WaitUntilShown(window);
        throw EMException("Nie można odczytać pliku CENY.TXT");
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(windows_.unfolded, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Nie można odczytać pliku CENY.TXT");
    EXPECT_FALSE(boxes[0].windowOnScreen);
}

TEST_F(ProgressWindow, WorkerQuestionIsAnsweredInTheUiThreadWhileTheWorkerWaits) {
    TMMessageBoxScript script{IDYES};
    int answer = 0;
    const bool result = UruchomZPostepem(nullptr, false, nullptr, [&](TFmORXProgress& window) {
        Advance(5000);
        answer = TxTools::MsgBox("Zastąpić istniejący plik CENY.TXT?", "Eksport cen", MB_YESNO | MB_ICONQUESTION);
        window.UstawTekst1(answer == IDYES ? "Zapisywanie" : "Pominięto");
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(answer, IDYES);
    const std::vector<TMMessageBoxRecord> shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].OnUiThread);
    EXPECT_EQ(shown[0].Caption, "Eksport cen");
    EXPECT_EQ(shown[0].Flags, 36);
}

TEST_F(ProgressWindow, WorkerWaitingForAnAnswerEndsQuietlyWhenCancelled) {
    TFmORXProgress* running = nullptr;
    int questions = 0;
    bool wentOn = false;
    // The user presses "Przerwij" while the question is on the screen.
    TMMsgBoxSynchronization uiBoxes([&](const QString&, const QString&, int) {
        ++questions;
        running->StatBar->FindButton("Przerwij")->DoClick();
        return IDYES;
    });
    const bool result = UruchomZPostepem(nullptr, true, nullptr, [&](TFmORXProgress& window) {
        running = &window;
        Advance(5000);
        TxTools::MsgBox("Kontynuować eksport?", "Eksport cen", MB_YESNO | MB_ICONQUESTION);
        wentOn = true;
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(questions, 1);  // and no error box after it
    EXPECT_FALSE(wentOn);
}

TEST_F(ProgressWindow, OperationWithinASecondOfTheLastClosingShowsItsWindowAtOnce) {
    EXPECT_TRUE(UruchomZPostepem(nullptr, false, nullptr, [&](TFmORXProgress& window) {
        Advance(5000);
        WaitUntilShown(window);
    }));
    EXPECT_EQ(windows_.unfolded, 1);

    bool shownAtOnce = false;
    EXPECT_TRUE(UruchomZPostepem(nullptr, false, nullptr,
                                 [&](TFmORXProgress& window) { shownAtOnce = WaitUntilShown(window); }));
    EXPECT_TRUE(shownAtOnce);
    EXPECT_EQ(windows_.unfolded, 2);

    Advance(2000);
    EXPECT_TRUE(UruchomZPostepem(nullptr, false, nullptr, [](TFmORXProgress&) {}));
    EXPECT_EQ(windows_.unfolded, 2);
}

TEST_F(ProgressWindow, NextWindowOpensWhereTheUserLeftTheLastOneAndOnlyAMoveIsStored) {
    EXPECT_TRUE(UruchomZPostepem(nullptr, false, nullptr, [&](TFmORXProgress& window) {
        Advance(5000);
        WaitInWindow(window, [](TFmORXProgress& w) {
            if (!w.isVisible()) return false;
            w.move(140, 90);
            return true;
        });
    }));
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(kPlacementKey, false));
    EXPECT_EQ(registry.ReadInteger("Left"), 140);
    EXPECT_EQ(registry.ReadInteger("Top"), 90);
    registry.CloseKey();
    ASSERT_TRUE(registry.DeleteKey(kPlacementKey));

    QPoint opened;
    Advance(5000);
    EXPECT_TRUE(UruchomZPostepem(nullptr, false, nullptr, [&](TFmORXProgress& window) {
        Advance(5000);
        WaitInWindow(window, [&](TFmORXProgress& w) {
            opened = w.pos();
            return w.isVisible();
        });
    }));
    EXPECT_EQ(opened, QPoint(140, 90));
    EXPECT_FALSE(registry.KeyExists(kPlacementKey));
}

// ---- step mode ----

TEST_F(ProgressWindow, StepModeRunsAStepPerTickAndShowsItsTextsOneTickLater) {
    std::vector<QString> seen;
    bool collapsedThroughout = true;
    int steps = 0;
    const bool result = UruchomKrokowoZPostepem(nullptr, false, 10, nullptr, [&](TFmORXProgress& window, bool& done) {
        ++steps;
        seen.push_back(window.Lbl1->text());
        collapsedThroughout = collapsedThroughout && window.GetZwiniete() && window.isVisible() && window.width() <= 1;
        window.UstawTekst1(QString("Krok %1").arg(steps));
        done = steps == 4;
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(seen, (std::vector<QString>{"", "Krok 1", "Krok 2", "Krok 3"}));
    EXPECT_TRUE(collapsedThroughout);
    EXPECT_EQ(windows_.unfolded, 0);
}

TEST_F(ProgressWindow, StepModeUnfoldsAfterTheDelayAndOnlyThenTakesPrzerwij) {
    int steps = 0;
    bool handledCollapsed = true, handledUnfolded = false, unfolded = false;
    int width = 0;
    const bool result = UruchomKrokowoZPostepem(nullptr, true, 10, nullptr, [&](TFmORXProgress& window, bool& done) {
        TMStatusButton* przerwij = window.StatBar->FindButton("Przerwij");
        switch (++steps) {
        case 1:
            handledCollapsed = przerwij->DoClick();
            Advance(5000);
            break;
        case 2:
            unfolded = !window.GetZwiniete() && window.isVisible();
            width = window.width();
            handledUnfolded = przerwij->DoClick();
            break;
        default: done = window.CzyPrzerwac(); break;
        }
    });
    EXPECT_FALSE(result);
    EXPECT_FALSE(handledCollapsed);
    EXPECT_TRUE(unfolded);
    EXPECT_EQ(width, 465);
    EXPECT_TRUE(handledUnfolded);
    EXPECT_EQ(steps, 3);
}

TEST_F(ProgressWindow, FailingStepIsShownAtOnceAndEndsTheRun) {
    TMMessageBoxScript script{IDOK};
    int steps = 0;
    const bool result = UruchomKrokowoZPostepem(nullptr, false, 10, nullptr, [&](TFmORXProgress&, bool&) {
        if (++steps == 2) throw EMException("Błąd odczytu arkusza");
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(script.Texts(), (std::vector<QString>{"Błąd odczytu arkusza"}));
}

// ---- the view, tick by tick ----

TEST_F(ProgressWindow, EachTickShowsTheLastValueOfEachLineAndOfThePosition) {
    struct Message {
        int kind;
        QString text;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Message>> ticks;
        QString line1, line3;
        bool line3Shown, barShown;
        int bar;
    };
    const Case cases[] = {
        {"last text wins, trimmed", {{{0, "Pierwszy"}, {0, "  Drugi \t\r\n"}}}, "Drugi", "", true, false, 0},
        {"control characters trimmed", {{{0, "\x01Tekst\x02"}}}, "Tekst", "", true, false, 0},
        {"position replaces the third line", {{{2, "Opis"}, {3, "30"}, {3, "60"}}}, "", "Opis", false, true, 60},
        {"100 is a full bar", {{{3, "100"}}}, "", "", false, true, 100},
        {"101 brings the third line back", {{{3, "50"}}, {{3, "101"}}}, "", "", true, false, 50},
        {"-1 brings the third line back", {{{3, "50"}}, {{3, "-1"}}}, "", "", true, false, 50},
        {"a position that is no number changes nothing", {{{3, "50"}}, {{3, "pół"}}}, "", "", false, true, 50},
        {"a message of another kind is dropped", {{{9, "obcy"}, {0, "Własny"}}}, "Własny", "", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFmORXProgress window(nullptr, false, {}, NeverEnds);
        window.PrzygotujKontrolki(nullptr);
        for (const std::vector<Message>& tick : c.ticks) {
            for (const Message& m : tick) window.Queue.Put(0, m.kind, m.text);
            window.OdswiezWidok();
        }
        EXPECT_EQ(window.Lbl1->text(), c.line1);
        EXPECT_EQ(window.Lbl3->text(), c.line3);
        EXPECT_EQ(!window.Lbl3->isHidden(), c.line3Shown);
        EXPECT_EQ(!window.PrBar->isHidden(), c.barShown);
        EXPECT_EQ(window.PrBar->value(), c.bar);
        EXPECT_TRUE(window.Queue.GetIsEmpty());
    }
}

TEST_F(ProgressWindow, LongTextWidensTheWindowUpToTheScreenAndItNeverNarrows) {
    TFmORXProgress window(nullptr, false, {}, NeverEnds);
    window.PrzygotujKontrolki(nullptr);
    window.show();
    ASSERT_EQ(window.width(), 465);
    const QRect screen = window.screen()->geometry();

    window.UstawTekst1("Przeliczanie " + QString(25, 'W'));
    window.OdswiezWidok();
    const int wide = window.width();
    ASSERT_GT(wide, 465);
    ASSERT_LT(window.frameGeometry().width(), screen.width());
    EXPECT_EQ(wide, window.Lbl1->x() + window.Lbl1->width() + window.PanImage->x());
    EXPECT_EQ(window.PrBar->width(), wide - 80 - 8);

    window.UstawTekst1("Krótko");
    window.OdswiezWidok();
    EXPECT_EQ(window.width(), wide);

    // A long third line counts too; near the screen's right edge the window moves left to stay whole.
    window.move(screen.right() - window.frameGeometry().width(), 100);
    window.UstawTekst3("Plik " + QString(35, 'W'));
    window.OdswiezWidok();
    EXPECT_GT(window.width(), wide);
    EXPECT_LE(window.frameGeometry().right(), screen.right());

    window.UstawTekst2(QString(3000, 'W'));
    window.OdswiezWidok();
    EXPECT_EQ(window.frameGeometry().width(), screen.width());
    EXPECT_LE(window.frameGeometry().right(), screen.right());
}

TEST_F(ProgressWindow, TextsComeFromTheLanguageFileWithPolishDefaults) {
    {
        TFmORXProgress window(nullptr, true, {}, NeverEnds);
        EXPECT_EQ(window.windowTitle(), "Czekaj na zakończenie operacji...");
        EXPECT_EQ(window.StatBar->FindButton("Przerwij")->GetText(), "Przerwij");
        EXPECT_EQ(window.StatBar->FindButton("PrevCtrl")->GetText(), "Poprz. pole");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("texts.lng");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[OrxWyDok_FORXPrgr]\nCaption=Please wait...\nStatBarButtons1Text_00001=Previous\n"
               "StatBarButtons1Text_00005=Stop\n");
    file.close();
    TMLgTools::LoadLanguageFile(path);
    struct Reset {
        ~Reset() { TMLgTools::LoadLanguageFile({}); }
    } reset;
    TFmORXProgress window(nullptr, true, {}, NeverEnds);
    EXPECT_EQ(window.windowTitle(), "Please wait...");
    EXPECT_EQ(window.StatBar->FindButton("PrevCtrl")->GetText(), "Previous");
    EXPECT_EQ(window.StatBar->FindButton("Przerwij")->GetText(), "Stop");
    EXPECT_EQ(window.StatBar->FindButton("StatusDump")->GetText(), "StatusDump");
}

// ---- the operation status window ----

class SampleContext : public TORXKontekst {
public:
    TORXBazaDanych* GetBazaDanych() const override { return &connection; }
    TMCfgParam* PobierzParametr(int, bool) override { return nullptr; }
    mutable TORXBazaDanych connection{4, "test", 0};
};

TEST_F(ProgressWindow, SecondCtrlDWithinThreeSecondsOpensTheStatusWindowWhichHoldsTheWindowOpen) {
    SampleContext context;
    context.connection.LogujKomunikat("Wczytano cennik");

    struct Press {
        std::int64_t after;
        bool opens;
    };
    const Press presses[] = {{0, false}, {2000, true}, {500, false}, {4000, false}, {2900, true}};
    std::vector<bool> opened;
    std::vector<QString> captions;
    QString text;
    bool mayEnd = false;
    bool heldOpen = false;

    // Runs inside the status window when the press opened one, else right after the press.
    auto whileStatusShown = [&](TFmORXProgress& progress) {
        TFmORXStatusListyUrzadzenSerKas* status = FmORXStatusListyUrzadzenSerKas;
        opened.push_back(status != nullptr);
        if (status == nullptr) return;
        captions.push_back(status->windowTitle());
        text = status->MemStatus->toPlainText();
        if (!mayEnd) {
            // The work ends while the status is shown: the progress window waits for the status window.
            mayEnd = true;
            ProcessEventsUntil([&] { return progress.GetZakonczono(); });
            ProcessPendingEvents();
            heldOpen = progress.isVisible();
        }
        status->SetModalResult(mrCancel);
    };

    int steps = 0;
    const bool result = UruchomKrokowoZPostepem(&context, false, 10, nullptr, [&](TFmORXProgress& window, bool& done) {
        if (++steps == 1) {
            window.UstawTekst1("Eksport cen");
            Advance(5000);
        } else if (steps == 2) {
            // Keys arrive between ticks.
            QTimer::singleShot(0, &window, [&] {
                TMStatusButton* dump = window.StatBar->FindButton("StatusDump");
                for (const Press& press : presses) {
                    Advance(press.after);
                    const size_t before = opened.size();
                    QTimer::singleShot(0, &window, [&] { whileStatusShown(window); });
                    EXPECT_TRUE(dump->DoClick());
                    ProcessEventsUntil([&] { return opened.size() > before; });
                }
            });
        }
        done = mayEnd;
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(opened, (std::vector<bool>{false, true, false, false, true}));
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], "Ostatnie operacje bazodanowe");
    EXPECT_TRUE(text.contains("Wczytano cennik"));
    EXPECT_TRUE(context.connection.KontekstDump().contains(
        "Zrzut ostatnich operacji bazodanowych podczas wykonywania:\r\n \"Eksport cen\"\r\n"));
    EXPECT_TRUE(heldOpen);
    EXPECT_EQ(FmORXStatusListyUrzadzenSerKas, nullptr);
}

// ---- the picture in the documentation ----

TEST_F(ProgressWindow, RendersItsLinesTheBarAndPrzerwij) {
    TFmORXProgress window(nullptr, true, {}, NeverEnds);
    window.PrzygotujKontrolki(nullptr);
    window.OdswiezKontrolki();
    window.UstawTekst1("Trwa odświeżanie listy");
    window.UstawTekst2("Towary");
    window.UstawPozycje(65);
    window.show();
    for (int tick = 0; tick < 3; ++tick) window.TimerTimer();
    window.Timer->stop();
    ProcessPendingEvents();

    EXPECT_TRUE(window.StatBar->FindButton("Przerwij")->GetVisible());
    EXPECT_FALSE(window.StatBar->FindButton("StatusDump")->GetVisible());
    EXPECT_FALSE(window.Image->pixmap().isNull());
    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.size(), window.size() * picture.devicePixelRatio());
    // The documentation's picture is made by running this test with ORX_DOCS_DIR set.
    if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
        EXPECT_TRUE(picture.save(docs + "/progress_window.png"));
    }
}

}  // namespace

// ---- a worker inside a long statement ----

// The worker runs its statements on the test database's session connection, which the window reaches through
// the context; the user-interface thread looks at the server through a connection of its own.
class ThreadedProgressWindow : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        TFmORXProgress::ZapomnijStanProcesu();
        TFmORXProgress::UstawZegar([this] { return now_.fetch_add(1); });
    }
    void TearDown() override {
        TFmORXProgress::UstawZegar({});
        TFmORXProgress::ZapomnijStanProcesu();
        DatabaseTest::TearDown();
    }

    TemporaryConfigFolders folders_;
    std::atomic<std::int64_t> now_{1'000'000};
};

// The worker runs its statements on the session's connection, or on a cloned link it names to the window.
struct WorkerLinkCase {
    const char* name;
    bool cloned;
};

class ThreadedProgressWindowLinks : public ThreadedProgressWindow,
                                    public testing::WithParamInterface<WorkerLinkCase> {};

TEST_P(ThreadedProgressWindowLinks, PrzerwijCancelsTheWorkersLongStatementAndOnlyItsOpenTransactionGoes) {
    exec("create table Proba (Nr integer)");
    TestKontekst context(db());
    TMMessageBoxScript noBoxes;  // any box, an error box included, fails the test
    std::atomic<TFmORXProgress*> running{nullptr};
    bool reachedTheEnd = false;
    bool sawTheInterruption = false;
    TORXSklonowanyLink* link = GetParam().cloned ? db().WypozyczSklonowanyLink() : nullptr;
    TORXPgLink& worksOn = link != nullptr ? *link : db().GetLink();

    // "Przerwij" is pressed once the server runs the worker's long statement.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        TFmORXProgress* window = running.load();
        if (window == nullptr || !window->isVisible()) return;
        if (scalar("select count(*) from pg_stat_activity where datname = current_database() and "
                   "state = 'active' and query like 'select pg_sleep%'") != "1")
            return;
        press.stop();
        window->StatBar->FindButton("Przerwij")->DoClick();
    });
    press.start(20);

    const bool result = UruchomZPostepem(&context, true, nullptr, [&](TFmORXProgress& window) {
        window.UzywajLinku(link);
        if (link != nullptr) {
            link->ExecSQL("insert into Proba (Nr) values (1)", {});
            link->Begin();
        } else {
            db().ExecSQL("insert into Proba (Nr) values (1)");
            db().StartTransakcji();
        }
        worksOn.ExecSQL("insert into Proba (Nr) values (2)", {});
        now_ += 5000;  // past the delay: the window shows
        running = &window;
        try {
            worksOn.Execute("select pg_sleep(30)");
        } catch (...) {
            sawTheInterruption = window.CzyPrzerwac();
            throw;
        }
        reachedTheEnd = true;
    });
    press.stop();
    // A link with an open transaction is closed when it comes back, which ends the transaction on the server.
    if (link != nullptr) db().ZwrotSklonowanegoLinku(link, false);

    EXPECT_FALSE(result);
    EXPECT_TRUE(sawTheInterruption);
    EXPECT_FALSE(reachedTheEnd);
    EXPECT_TRUE(noBoxes.Shown().empty());
    // The statement was cancelled, not waited for; the connection goes on, without the worker's transaction
    // and with what it committed before.
    EXPECT_EQ(scalar("select count(*) from pg_stat_activity where datname = current_database() and "
                     "query like 'select pg_sleep%'"),
              "0");
    EXPECT_TRUE(db().KontekstDump().contains("Przerwano wykonywane polecenie"));
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(db().Execute("select string_agg(Nr::text, ',') from Proba").Scalar(), "1");
}

INSTANTIATE_TEST_SUITE_P(Links, ThreadedProgressWindowLinks,
                         testing::Values(WorkerLinkCase{"SessionConnection", false},
                                         WorkerLinkCase{"ClonedLink", true}),
                         [](const testing::TestParamInfo<WorkerLinkCase>& info) { return std::string(info.param.name); });
