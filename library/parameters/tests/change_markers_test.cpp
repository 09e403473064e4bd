// library/parameters/tests/change_markers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/parameters/handlers/change_markers.h"
#include "platform/foundation/date_tools.h"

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

}  // namespace
