// library/parameters/tests/goods_buffer_refresh_test.cpp
#include "library/base/dialogs/progress_window.h"
#include "library/parameters/tests/system_module_fixture.h"
#include "platform/database/goods_buffer.h"
#include "platform/foundation/exception.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

class ThreadedGoodsBufferRefresh : public ModuleOnDatabase {
protected:
    void SetUp() override {
        ModuleOnDatabase::SetUp();
        EnsureOffscreenApplication();
        TFmORXProgress::ZapomnijStanProcesu();
        // Every look at the clock moves it on by a second, so the window unfolds after a few ticks.
        TFmORXProgress::UstawZegar([this] { return now_.fetch_add(1000); });
        exec("insert into Towar (TowId, Nazwa, Zmiana) values (1, 'Chleb', getdate()), (2, 'Bułka', getdate())");
    }
    void TearDown() override {
        TFmORXProgress::UstawZegar({});
        TFmORXProgress::ZapomnijStanProcesu();
        ModuleOnDatabase::TearDown();
    }

    static TFmORXProgress* progressWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<TFmORXProgress*>(widget)) return window;
        return nullptr;
    }

    std::atomic<std::int64_t> now_{1'000'000};
};

TEST_F(ThreadedGoodsBufferRefresh, MakingTheModuleReadsNoGoods) {
    module();
    EXPECT_EQ(module().BuforTowarow->IleJestTowarow(), 0);
    EXPECT_FALSE(db().KontekstDump().contains("Towar", Qt::CaseInsensitive)) << db().KontekstDump().toStdString();
}

TEST_F(ThreadedGoodsBufferRefresh, WithoutAWindowTheChangedGoodsAreLoaded) {
    module().OdswiezBuforTowarow(false);
    exec("update Towar set Nazwa = 'Chleb razowy', Zmiana = getdate() where TowId = 1");
    module().OdswiezBuforTowarow(false);
    TORXBlokadaTowaru hold(*module().BuforTowarow, 1);
    EXPECT_EQ(module().BuforTowarow->FieldByName("Nazwa").GetAsString(), "Chleb razowy");
}

TEST_F(ThreadedGoodsBufferRefresh, WithAWindowTheLoadReportsThereAndAStopThereEndsItSilently) {
    TORXBuforTowarow& buffer = *module().BuforTowarow;
    // A reader holds the buffer, so the load waits inside until "Przerwij" has been pressed.
    std::atomic<bool> pressed{false};
    std::atomic<bool> holding{false};
    std::thread reader([&] {
        TORXBlokadaTowaru hold(buffer, 1);
        holding = true;
        while (!pressed) std::this_thread::yield();
    });
    while (!holding) std::this_thread::yield();

    QString firstLine;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        TFmORXProgress* window = progressWindow();
        if (window == nullptr || !window->isVisible() || window->Lbl1->text().isEmpty() || pressed) return;
        firstLine = window->Lbl1->text();
        window->StatBar->FindButton("Przerwij")->DoClick();
        pressed = true;
    });
    press.start(5);
    EXPECT_THROW(module().OdswiezBuforTowarow(true), EMAbort);
    press.stop();
    reader.join();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(firstLine, QString::fromUtf8("Odświeżanie bufora towarów"));

    // Not stopped, the same refresh loads everything.
    module().OdswiezBuforTowarow(true);
    EXPECT_EQ(buffer.IleJestTowarow(), 2);
}

}  // namespace
