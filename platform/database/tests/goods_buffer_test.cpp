// platform/database/tests/goods_buffer_test.cpp
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/database/goods_buffer.h"
#include "platform/foundation/integer_sets.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

class GoodsBuffer : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("insert into Asort (AsId, Nazwa) values (1, 'Nabiał'), (2, 'Pieczywo'), (3, 'Mleko UHT')");
        exec("insert into JM (JMId, Nazwa, Precyzja) values (1, 'szt', 0), (2, 'kg', 3)");
        exec("insert into Kategoria (KatId, Nazwa) values (7, 'Świeże')");
        exec("insert into Kontrahent (KontrId, Nazwa) values (40, 'Mleczarnia Łowicz')");
        exec("insert into Artykul (ArtId, ArtNazwa) values (5, 'Koszulka')");
        exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep'), (2, 'Zaplecze'), (3, 'Hurtownia')");
        exec("insert into Towar (TowId, Kod, Nazwa, AsId, JMId, KatId, Producent, ArtId, CenaDet, CenaEw, Rezerwa2, "
             "Zmiana) values "
             "(10, '5900001', 'Mleko 2%', 1, 1, 7, 40, 5, 3.49, 2.10, '0.01;0.05;0.02;0.15', getdate()), "
             "(20, '2000020', 'Ser żółty', 1, 2, null, null, null, 29.90, 20, null, getdate())");
        exec("insert into Notatki (TowId, Kolejnosc, Tekst) values (10, 2, '3.19'), (10, 4, '1.99'), "
             "(10, 140, '1'), (10, 143, 'T')");
        exec("insert into KodDod (TowId, Kolejnosc, Kod) values (10, 1, '5900002'), (10, 2, '5900003')");
        exec("insert into Istw (MagId, TowId, StanMag, BlokadaMag) values (1, 10, 5, 1), (2, 10, 7, -3), "
             "(3, 10, 100, 0)");
    }

    TORXBuforTowarow& buffer() {
        if (!buffer_) buffer_ = std::make_unique<TORXBuforTowarow>(db());
        return *buffer_;
    }
    void refresh() { buffer().WczytajZmiany({}, nullptr); }

    QString text(int towId, const char* column) {
        TORXBlokadaTowaru hold(buffer(), towId);
        return buffer().FieldByName(QString::fromLatin1(column)).GetAsString();
    }
    long double number(int towId, const char* column) {
        TORXBlokadaTowaru hold(buffer(), towId);
        return buffer().FieldByName(QString::fromLatin1(column)).GetAsExtended();
    }
    int integer(int towId, const char* column) {
        TORXBlokadaTowaru hold(buffer(), towId);
        return buffer().FieldByName(QString::fromLatin1(column)).GetAsInteger();
    }
    std::vector<int> held() {
        TMacSetOfIntegers ids;
        buffer().SpiszTowary(ids);
        return ids.Values();
    }

    std::unique_ptr<TORXBuforTowarow> buffer_;
};

TEST(GoodsBufferAlone, AFreshBufferHoldsNothingAndSendsNoStatement) {
    // Not connected: any statement would raise.
    TORXBazaDanych connection(4, QString(), 0);
    TORXBuforTowarow buffer(connection);
    EXPECT_EQ(buffer.IleJestTowarow(), 0);
    EXPECT_FALSE(buffer.GetCzyWczytany());
    buffer.ZablokujNaTowarze(1);
    EXPECT_FALSE(buffer.GetCzyJestBiezacy());
    buffer.Odblokuj();
}

TEST(GoodsBufferIndex, GivesPositionsAndTheNotFoundValue) {
    TORXBufTowIdxTowId index(-1);
    index.Add(7, 3);
    index.Add(9, 0);
    int position = 0;
    EXPECT_TRUE(index.Contains(7, position));
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(index.Contains(8, position));
    EXPECT_EQ(position, -1);
    index.Clear();
    EXPECT_FALSE(index.Contains(7, position));
    EXPECT_EQ(index.GetCount(), 0);
}

TEST_F(GoodsBuffer, TheFirstLoadHoldsTheColumnsJoinedNamesNotesAndDiscounts) {
    refresh();
    EXPECT_TRUE(buffer().GetCzyWczytany());
    EXPECT_EQ(buffer().IleJestTowarow(), 2);
    const struct {
        const char* column;
        const char* value;
    } texts[] = {
        {"Kod", "5900001"},      {"nazwa", "Mleko 2%"},   {"Asortyment", "Nabiał"},
        {"Kategoria", "Świeże"}, {"JM", "szt"},           {"NazwaProducenta", "Mleczarnia Łowicz"},
        {"ArtNazwa", "Koszulka"}, {"StareCeny", "3.19"},  {"StaraCenaZak", "1.99"},
        {"PodlegaMPP", "1"},     {"TowarZTarmik", "T"},   {"Notatka135", ""},
    };
    for (const auto& c : texts) EXPECT_EQ(text(10, c.column), QString::fromUtf8(c.value)) << c.column;
    EXPECT_EQ(number(10, "CenaDet"), 3.49L);
    EXPECT_EQ(integer(10, "IleKodowDodatkowych"), 2);
    EXPECT_EQ(integer(20, "Precyzja"), 3);
    EXPECT_EQ(number(10, "DodRabatNaKasach"), 0.05L);
    EXPECT_EQ(number(10, "MinRabatZReki"), 0.02L);
    EXPECT_EQ(number(10, "MaxRabatZReki"), 0.15L);
    EXPECT_EQ(number(20, "MaxRabatZReki"), 0.0L);
    // All warehouses: stock summed, blocked quantities counted only when positive.
    EXPECT_EQ(number(10, "Ilosc"), 112.0L);
    EXPECT_EQ(number(10, "IloscZBlokada"), 113.0L);
    TORXBlokadaTowaru hold(buffer(), 20);
    EXPECT_TRUE(buffer().FieldByName("KatId").GetIsNull());
    EXPECT_TRUE(buffer().FieldByName("Kategoria").GetIsNull());
    EXPECT_THROW(buffer().FieldByName("NieMaTakiego"), EORXDBError);
}

TEST_F(GoodsBuffer, ChangesByPlainSqlInsertsWithoutStampAndDeletesAreSeenAfterARefresh) {
    refresh();
    exec("update Towar set CenaDet = 3.99, Zmiana = getdate() where TowId = 10");
    exec("insert into Towar (TowId, Nazwa) values (15, 'Bez stempla')");  // below the highest id, no stamp
    exec("insert into Towar (TowId, Nazwa) values (30, 'Nowy')");
    exec("delete from Towar where TowId = 20");
    EXPECT_EQ(number(10, "CenaDet"), 3.49L);
    refresh();
    EXPECT_EQ(number(10, "CenaDet"), 3.99L);
    EXPECT_EQ(held(), (std::vector<int>{10, 15, 30}));
    EXPECT_EQ(text(15, "Nazwa"), "Bez stempla");
}

TEST_F(GoodsBuffer, AReloadWithTheHeldStampSkipsAndZeroAlwaysReloads) {
    refresh();
    TDateTime stamp = 0;
    {
        TORXBlokadaTowaru hold(buffer(), 10);
        stamp = buffer().FieldByName("Zmiana").GetAsDateTime();
    }
    exec("update Towar set CenaDet = 4.50 where TowId = 10");
    buffer().WczytajTowar(10, stamp);
    EXPECT_EQ(number(10, "CenaDet"), 3.49L);
    buffer().WczytajTowar(10, 0);
    EXPECT_EQ(number(10, "CenaDet"), 4.50L);
}

TEST_F(GoodsBuffer, ARolledBackSaveLeavesNoPhantomAfterTheNextRefresh) {
    // The save reloads its goods one by one, or the whole buffer is refreshed, inside the transaction.
    for (const bool wholeRefresh : {false, true}) {
        for (const bool firstLoad : {false, true}) {
            SCOPED_TRACE(testing::Message() << "whole " << wholeRefresh << " first " << firstLoad);
            buffer_.reset();
            if (!firstLoad || !wholeRefresh) refresh();
            db().StartTransakcji();
            db().ExecSQL("update Towar set CenaDet = 99, Zmiana = getdate() where TowId = 10");
            db().ExecSQL("insert into Towar (TowId, Nazwa, Zmiana) values (50, 'Widmo', getdate())");
            if (wholeRefresh) {
                refresh();
            } else {
                buffer().WczytajTowar(10, 0);
                buffer().WczytajTowar(50, 0);
            }
            EXPECT_EQ(number(10, "CenaDet"), 99.0L);
            EXPECT_EQ(held(), (std::vector<int>{10, 20, 50}));
            db().WycofTransakcji();
            refresh();
            EXPECT_EQ(number(10, "CenaDet"), 3.49L);
            EXPECT_EQ(held(), (std::vector<int>{10, 20}));
        }
    }
}

TEST_F(GoodsBuffer, ACallbackThrowingOnItsThirdCallStopsTheLoadAndTheNextRefreshDeliversEverything) {
    refresh();
    // More changed goods than one batch, so the stop falls between batches.
    exec("insert into Towar (TowId, Nazwa, CenaDet, Zmiana) select g, 'Towar ' || g, 1, getdate() "
         "from generate_series(100, 1299) g");
    exec("update Towar set CenaDet = 5, Zmiana = getdate() where TowId = 20");
    int calls = 0;
    const TORXPostepWczytywania stopOnThird = [&calls](void*, int, const QString&) {
        if (++calls == 3) throw std::runtime_error("stop");
    };
    EXPECT_THROW(buffer().WczytajZmiany(stopOnThird, nullptr), std::runtime_error);
    EXPECT_EQ(calls, 3);
    EXPECT_LT(buffer().IleJestTowarow(), 1202);
    refresh();
    EXPECT_EQ(buffer().IleJestTowarow(), 1202);
    EXPECT_EQ(number(20, "CenaDet"), 5.0L);
    EXPECT_EQ(text(1299, "Nazwa"), "Towar 1299");
}

TEST_F(GoodsBuffer, TheFirstLoadStoppedByItsCallbackLoadsWholeNextTime) {
    int calls = 0;
    EXPECT_THROW(buffer().WczytajZmiany([&calls](void*, int, const QString&) { if (++calls == 2) throw 1; }, nullptr),
                 int);
    EXPECT_FALSE(buffer().GetCzyWczytany());
    refresh();
    EXPECT_EQ(held(), (std::vector<int>{10, 20}));
}

struct StockCase {
    std::vector<int> chosen;
    std::optional<std::vector<int>> allowed;
    std::vector<int> effective;
    double ilosc;
};
class GoodsBufferStock : public GoodsBuffer, public testing::WithParamInterface<StockCase> {};

TEST_P(GoodsBufferStock, TheChosenAndAllowedWarehousesDecideWhatIsSummed) {
    const StockCase& c = GetParam();
    refresh();
    TMacSetOfIntegers chosen;
    for (int id : c.chosen) chosen.Add(id);
    TMacSetOfIntegers allowed;
    if (c.allowed)
        for (int id : *c.allowed) allowed.Add(id);
    buffer().ZmienStanyDlaMagazynow(chosen, c.allowed ? &allowed : nullptr);
    TMacSetOfIntegers effective;
    EXPECT_EQ(buffer().SpiszStanyDlaMagazynow(effective, true), static_cast<int>(c.effective.size()));
    EXPECT_EQ(effective.Values(), c.effective);
    TMacSetOfIntegers asChosen;
    buffer().SpiszStanyDlaMagazynow(asChosen, false);
    EXPECT_EQ(asChosen.Values(), c.chosen);
    EXPECT_EQ(number(10, "Ilosc"), static_cast<long double>(c.ilosc));
    // A document moving stock shows after a refresh, in the same warehouses.
    exec("update Istw set StanMag = StanMag - 2 where TowId = 10");
    refresh();
    EXPECT_EQ(number(10, "Ilosc"), static_cast<long double>(c.ilosc - 2.0 * static_cast<double>(c.effective.size())));
}

INSTANTIATE_TEST_SUITE_P(Sets, GoodsBufferStock, testing::Values(
    StockCase{{}, std::nullopt, {1, 2, 3}, 112},
    StockCase{{1, 2}, std::vector<int>{2}, {2}, 7},
    StockCase{{}, std::vector<int>{3}, {3}, 100},
    StockCase{{1, 3}, std::nullopt, {1, 3}, 105}));

TEST_F(GoodsBuffer, CountsTheGoodsOfEachAssortmentWithoutItsSubAssortments) {
    exec("insert into Towar (TowId, Kod, Nazwa, AsId, TypTowaru, WysylacNaSklepInternetowy, Aktywny) values "
         "(21, '2100001', 'Twaróg na wagę', 1, 0, 1, 1), (22, 'OP1', 'Butelka', 1, 1, 0, 1), "
         "(23, 'US1', 'Krojenie', 1, 2, 1, 1), (24, '5900009', 'Usunięty', 1, 0, 1, 0), "
         "(25, '5900010', 'Mleko UHT', 3, 0, 1, 1)");
    exec("insert into KodDod (TowId, Kolejnosc, Kod) values (22, 1, 'OP1B')");
    TORXBuforTowarow::UstawTestKoduWazonego([](const QString& code) { return code.startsWith(u'2'); });
    const int ids[] = {1, 2, 3};
    int main[3], extra[3], packages[3], services[3], weighed[3], eshop[3];
    // Not loaded yet: the counts load the goods first.
    buffer().WypelnijIlosciKodow(ids, main, extra, packages, services, weighed, 3, eshop);
    TORXBuforTowarow::UstawTestKoduWazonego({});
    EXPECT_EQ(std::vector<int>(main, main + 3), (std::vector<int>{5, 0, 1}));
    EXPECT_EQ(std::vector<int>(extra, extra + 3), (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(std::vector<int>(packages, packages + 3), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(std::vector<int>(services, services + 3), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(std::vector<int>(weighed, weighed + 3), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(std::vector<int>(eshop, eshop + 3), (std::vector<int>{2, 0, 1}));
}

TEST_F(GoodsBuffer, ARenamedAssortmentShowsUnderItsNewNameWithTheGoodsRowUnchanged) {
    refresh();
    const QString stamp = scalar("select Zmiana::text from Towar where TowId = 10");
    exec("update Asort set Nazwa = 'Nabiał i jaja' where AsId = 1");
    exec("update JM set Precyzja = 2 where JMId = 2");
    refresh();
    EXPECT_EQ(text(10, "Asortyment"), QString::fromUtf8("Nabiał i jaja"));
    EXPECT_EQ(integer(20, "Precyzja"), 2);
    EXPECT_EQ(scalar("select Zmiana::text from Towar where TowId = 10"), stamp);
}

TEST_F(GoodsBuffer, ListsCategoriesWithMinusOneForNone) {
    TMacIntegerIndex index;
    buffer().SpiszSlownikTowId2KatId(index);
    EXPECT_EQ(index.GetCount(), 2);
    EXPECT_EQ(index.GetValue(10), 7);
    EXPECT_EQ(index.GetValue(20), -1);
}

TEST_F(GoodsBuffer, TheNoveltyMarkLastsFromItsFirstDayForItsDays) {
    struct Case {
        const char* from;  // days from today
        const char* days;
        bool novelty;
    };
    const Case cases[] = {{"0", "1", true},   {"-1", "1", false}, {"-3", "5", true},
                          {"1", "5", false},  {"0", "null", false}, {"null", "5", false}};
    for (const Case& c : cases) {
        exec(QStringLiteral("update Towar set NowoscOd = current_date + (%1)::integer, NowoscPrzez = %2, "
                            "Zmiana = getdate() where TowId = 10")
                 .arg(QString::fromLatin1(c.from), QString::fromLatin1(c.days)));
        buffer().WczytajTowar(10, 0);
        TORXBlokadaTowaru hold(buffer(), 10);
        EXPECT_EQ(buffer().GetCzyNowosc(), c.novelty) << c.from << " " << c.days;
        EXPECT_EQ(buffer().FieldByName("CzyNowosc").GetAsInteger(), c.novelty ? 1 : 0);
    }
}

TEST_F(GoodsBuffer, ColumnsComputedAboveThisLayerAreReadByName) {
    refresh();
    TORXBuforTowarow::UstawPoleWyliczane("CenaDetBrutto", [](const TORXBuforTowarow& b) {
        return b.FieldByName("CenaDet").GetAsExtended() * 1.23L;
    });
    EXPECT_NEAR(static_cast<double>(number(10, "CenaDetBrutto")), 3.49 * 1.23, 1e-9);
    TORXBuforTowarow::UstawPoleWyliczane("CenaDetBrutto", {});
    EXPECT_THROW(number(10, "CenaDetBrutto"), EORXDBError);
}

TEST_F(GoodsBuffer, AnIdTheBufferDoesNotHoldLeavesNothingCurrentAndReadsRaise) {
    refresh();
    TORXBlokadaTowaru hold(buffer(), 999);
    EXPECT_FALSE(buffer().GetCzyJestBiezacy());
    EXPECT_THROW(buffer().FieldByName("Nazwa").GetAsString(), EORXDBError);
    EXPECT_THROW(buffer().GetCzyNowosc(), EORXDBError);
}

TEST_F(GoodsBuffer, ReadsOutsideAHoldRaise) {
    refresh();
    EXPECT_THROW(buffer().FieldByName("Nazwa").GetAsString(), EORXDBError);
}

// Connection B commits, after A's refresh, a row it stamped in a transaction opened before that refresh.
class GoodsBufferLateCommit : public GoodsBuffer, public testing::WithParamInterface<bool> {};

TEST_P(GoodsBufferLateCommit, ARowCommittedAfterARefreshIsSeenByTheNextOne) {
    const bool otherRole = GetParam();
    refresh();
    std::unique_ptr<ScopedEnvironmentVariable> host, password;
    QString role;
    if (otherRole) {
        // Over TCP with a password: the local socket admits only the login user's own role.
        role = QStringLiteral("orx_buffer_%1").arg(getpid());
        exec(QStringLiteral("create role %1 login password 'orx-test-password'").arg(role));
        exec(QStringLiteral("grant all on all tables in schema public to %1").arg(role));
        host = std::make_unique<ScopedEnvironmentVariable>("PGHOST", "127.0.0.1");
        password = std::make_unique<ScopedEnvironmentVariable>("PGPASSWORD", "orx-test-password");
    }
    {
        TORXBazaDanych b(4, QString(), 0);
        b.PolaczBezOkna(databaseName(), role, true);
        b.StartTransakcji();
        b.ExecSQL("update Towar set CenaDet = 7.77, Zmiana = getdate() where TowId = 20");
        // The refresh comes well after the stamp: a watermark of the refresh's own time would pass it by.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        refresh();
        EXPECT_EQ(number(20, "CenaDet"), 29.90L);
        b.KoniecTransakcji();
    }
    host.reset();
    password.reset();
    refresh();
    EXPECT_EQ(number(20, "CenaDet"), 7.77L);
    if (otherRole) {
        exec(QStringLiteral("drop owned by %1").arg(role));
        exec(QStringLiteral("drop role %1").arg(role));
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, GoodsBufferLateCommit, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SecondRole" : "SameRole";
                         });

TEST_F(GoodsBuffer, ARoleThatCannotSeeOtherSessionsLooksBackByAMarginAndSaysSo) {
    const QString role = QStringLiteral("orx_blind_%1").arg(getpid());
    exec(QStringLiteral("create role %1 login password 'orx-test-password'").arg(role));
    exec(QStringLiteral("grant all on all tables in schema public to %1").arg(role));
    {
        ScopedEnvironmentVariable host("PGHOST", "127.0.0.1");
        ScopedEnvironmentVariable password("PGPASSWORD", "orx-test-password");
        TORXBazaDanych a(4, QString(), 0);
        a.PolaczBezOkna(databaseName(), role, true);
        TORXBuforTowarow blind(a);
        blind.WczytajZmiany({}, nullptr);
        exec("update Towar set CenaDet = 1.23, Zmiana = getdate() - interval '5 minutes' where TowId = 20");
        blind.WczytajZmiany({}, nullptr);
        TORXBlokadaTowaru hold(blind, 20);
        EXPECT_EQ(blind.FieldByName("CenaDet").GetAsExtended(), 1.23L);
        EXPECT_TRUE(a.KontekstDump().contains("pg_read_all_stats")) << a.KontekstDump().toStdString();
    }
    exec(QStringLiteral("drop owned by %1").arg(role));
    exec(QStringLiteral("drop role %1").arg(role));
}

// --- the lock ----------------------------------------------------------------------------------------------------

using ThreadedGoodsBufferLock = GoodsBuffer;

TEST_F(ThreadedGoodsBufferLock, TheUserInterfaceThreadWaitsWhileAWorkerHoldsTheBuffer) {
    refresh();
    std::promise<void> holding;
    std::promise<void> mayRelease;
    std::atomic<bool> released{false};
    QString workerRead;
    std::thread worker([&] {
        buffer().ZablokujNaTowarze(20);
        workerRead = buffer().FieldByName("Nazwa").GetAsString();
        holding.set_value();
        mayRelease.get_future().wait();
        released = true;
        buffer().Odblokuj();
    });
    holding.get_future().wait();
    mayRelease.set_value();
    {
        TORXBlokadaTowaru hold(buffer(), 10);
        // Taking the lock waited for the worker's release.
        EXPECT_TRUE(released);
        EXPECT_EQ(buffer().FieldByName("Nazwa").GetAsString(), "Mleko 2%");
    }
    worker.join();
    EXPECT_EQ(workerRead, QString::fromUtf8("Ser żółty"));
}

TEST_F(ThreadedGoodsBufferLock, NestedHoldsRestoreTheOuterItemAndAnExceptionInsideAHoldUnlocks) {
    refresh();
    {
        TORXBlokadaTowaru outer(buffer(), 10);
        {
            TORXBlokadaTowaru inner(buffer(), 20);
            EXPECT_EQ(buffer().FieldByName("TowId").GetAsInteger(), 20);
        }
        EXPECT_EQ(buffer().FieldByName("TowId").GetAsInteger(), 10);
    }
    EXPECT_THROW(
        {
            TORXBlokadaTowaru hold(buffer(), 10);
            buffer().FieldByName("NieMaTakiego");
        },
        EORXDBError);
    // A stray release does nothing; the buffer is free for another thread.
    buffer().Odblokuj();
    std::thread other([&] {
        TORXBlokadaTowaru hold(buffer(), 20);
        EXPECT_EQ(buffer().FieldByName("TowId").GetAsInteger(), 20);
    });
    other.join();
    EXPECT_FALSE(buffer().GetCzyJestBiezacy());
}

TEST_F(ThreadedGoodsBufferLock, AWorkerReadsWhileAnotherThreadRefreshes) {
    refresh();
    exec("insert into Towar (TowId, Nazwa, Zmiana) select g, 'Towar ' || g, getdate() from generate_series(100, 2099) g");
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            TORXBlokadaTowaru hold(buffer(), 10);
            EXPECT_EQ(buffer().FieldByName("Nazwa").GetAsString(), "Mleko 2%");
        }
    });
    refresh();
    done = true;
    reader.join();
    EXPECT_EQ(buffer().IleJestTowarow(), 2002);
}

}  // namespace
