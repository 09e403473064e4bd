// library/parameters/tests/change_markers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/parameters/handlers/change_markers.h"
#include "library/parameters/handlers/konfig_rows.h"
#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/date_tools.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

class ChangeMarkers : public ModuleOnDatabase {
protected:
    QString marker(const char* name) {
        return scalar(QStringLiteral("select ParWartosc from Konfig where ParGrupa = 'ZmianyKonfiguracji' and ParNazwa = '%1'")
                          .arg(QLatin1String(name)));
    }
    QString markerRows() { return scalar("select count(*) from Konfig where ParGrupa = 'ZmianyKonfiguracji'"); }
};

TEST_F(ChangeMarkers, TheFirstStampInsertsAndTheNextUpdates) {
    const std::pair<void (*)(TORXBazaDanych&), const char*> writers[] = {
        {&OznaczZmianeKategoriiIParametrow, "KategorieIParametry"},
        {&OznaczZmianeAsortymentow, "Asortymenty"},
        {&OznaczZmianeKompletow, "Komplety"},
        {&OznaczZmianeParametrow, "Parametry"},
    };
    for (const auto& [write, name] : writers) {
        write(db());
        const QString first = marker(name);
        EXPECT_EQ(first.size(), 14) << name;
        store("ZmianyKonfiguracji", name, QStringLiteral("20000101000000"));
        write(db());
        EXPECT_NE(marker(name), QStringLiteral("20000101000000")) << name;
        EXPECT_FALSE(db().GetCzyWTransakcji());
    }
    EXPECT_EQ(markerRows(), QStringLiteral("4"));
}

TEST_F(ChangeMarkers, InsideTheCallersTransactionTheStampGoesWithItsChange) {
    db().StartTransakcji();
    OznaczZmianeAsortymentow(db());
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(markerRows(), QStringLiteral("0"));
}

TEST_F(ChangeMarkers, AssortmentReaderSeesTheFirstLookAndLaterStamps) {
    TDmORXWDWykazy& context = module();
    TDateTime stamp = 0;
    EXPECT_TRUE(context.CzyZmienionoAsortymenty(stamp));
    EXPECT_GT(stamp, 0.1);
    EXPECT_FALSE(context.CzyZmienionoAsortymenty(stamp));
    // A stamp written in the same second as the look is still seen.
    OznaczZmianeAsortymentow(db());
    EXPECT_TRUE(context.CzyZmienionoAsortymenty(stamp));
}

TEST_F(ChangeMarkers, AMarkerThatDoesNotReadCountsAsChangedNow) {
    store("ZmianyKonfiguracji", "Asortymenty", QStringLiteral("wczoraj"));
    TDmORXWDWykazy& context = module();
    TDateTime stamp = 0;
    context.CzyZmienionoAsortymenty(stamp);
    EXPECT_TRUE(context.CzyZmienionoAsortymenty(stamp));
}

TEST_F(ChangeMarkers, WithoutTrustInTheMarkerEveryLookReloads) {
    TDmORXWDWykazy& context = module();
    context.PobierzParametr(71, true)->SetValue(QStringLiteral("0"));
    TDateTime stamp = 45000;
    EXPECT_TRUE(context.CzyZmienionoAsortymenty(stamp));
    EXPECT_EQ(stamp, 0);
    EXPECT_TRUE(context.CzyZmienionoAsortymenty(stamp));
}

TEST_F(ChangeMarkers, AStampCommittedLongAfterItsTimeIsSeenByTheNextLook) {
    // Another program stamps inside a transaction that commits 2.5 s after the stamp's time; this reader looks
    // in between (the marker is not visible yet) and again after the commit.
    using namespace std::chrono_literals;
    TDmORXWDWykazy& context = module();
    TDateTime stamp = 0;
    context.CzyZmienionoAsortymenty(stamp);
    TORXBazaDanych other(4, QString(), 0);
    other.PolaczBezOkna(databaseName(), QString(), true);
    other.StartTransakcji();
    OznaczZmianeAsortymentow(other);
    std::this_thread::sleep_for(1200ms);
    EXPECT_FALSE(context.CzyZmienionoAsortymenty(stamp));
    std::this_thread::sleep_for(1300ms);
    other.KoniecTransakcji();
    EXPECT_TRUE(context.CzyZmienionoAsortymenty(stamp));
    EXPECT_FALSE(context.CzyZmienionoAsortymenty(stamp));
}

using ThreadedChangeMarkers = ChangeMarkers;

TEST_F(ThreadedChangeMarkers, AStampOfAnotherThreadIsNotUndoneByAFailedTransactionOnTheSharedConnection) {
    // One thread's transaction fails while another thread stamps a marker on the same connection: the stamp,
    // reported as done, stays; the failed transaction's row goes.
    std::mutex mutex;
    std::condition_variable changed;
    bool bodyStarted = false;
    bool stampDone = false;
    std::thread failing([&] {
        try {
            TORXZakresTransakcji transakcja(db());
            db().ExecSQL(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Test', 'A', '1')"));
            std::unique_lock lock(mutex);
            bodyStarted = true;
            changed.notify_all();
            // Gives the stamp every chance to run inside this transaction; it waits for its own turn instead.
            changed.wait_for(lock, std::chrono::seconds(1), [&] { return stampDone; });
            throw std::runtime_error("the transaction fails");
        } catch (const std::runtime_error&) {
        }
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return bodyStarted; });
    }
    OznaczZmianeAsortymentow(db());
    {
        std::lock_guard lock(mutex);
        stampDone = true;
    }
    changed.notify_all();
    failing.join();

    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(marker("Asortymenty").size(), 14);
    EXPECT_EQ(scalar("select count(*) from Konfig where ParGrupa = 'Test'"), QStringLiteral("0"));
}

}  // namespace
