// library/parameters/tests/system_pictures_test.cpp
// (named to run after the test that makes the module without any application object)
#include "library/parameters/tests/system_module_fixture.h"

#include "platform/foundation/exception.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/picture_list.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

constexpr TORXTypZdjec kGoods{1};
constexpr TORXTypZdjec kFlags{2};

class Pictures : public ModuleWithoutDatabase {
protected:
    Pictures() { EnsureOffscreenApplication(); }

    // A 3 x 2 PNG in `folder`.
    static void WritePng(const QString& folder, const QString& name) {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(folder + QLatin1Char('/') + name, "PNG"));
    }

    QTemporaryDir databaseFolder_;
    QTemporaryDir givenFolder_;
};

const char* const kNames[] = {
    "ElementUsuniety", "ElementDodawany", "Uzytkownik", "UzytkownikBiezacy", "Uprawnienie", "Asortyment",
    "AsortymentOtwarty", "AsortymentZawartosc", "Towar", "Opakowanie", "Usluga", "Prepaid", "JednostkaMiary",
    "Magazyn", "KodWazony", "Kontrahent", "Dokument", "Kasa", "Waga", "VeduVazi", "ParametrLista", "ParametrZakres",
    "Kategoria", "GrupaTowarowa", "Receptura", "Sprawdzarka", "Waluta", "ZmianaCeny", "PolitykaCenowa", "Licznik",
    "Artykul", "BlokadaBrak", "BlokadaWylacznosc", "BlokadaCalkowita", "Partia", "RegulaPunktowa",
    "PlatnoscNiemozliwa", "PlatnoscPrzeterminowana", "TypOsobyFizycznej", "ZgodaOsobyFizycznej", "GlownyTowar"};

TEST_F(Pictures, TheElementPicturesAreAllThere) {
    TMPicList& pictures = *module().GetPicListElementy();
    EXPECT_EQ(pictures.GetCount(), 41);
    for (const char* name : kNames) {
        const QPixmap* picture = pictures.FindPicture(QLatin1String(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->size(), QSize(16, 16)) << name;
    }
    EXPECT_EQ(module().GetPicListElementy(), &pictures);

    // The sheet in the docs folder is made by running this test with the variable naming the file.
    const QByteArray sheetPath = qgetenv("ORX_ELEMENT_PICTURE_SHEET");
    if (!sheetPath.isEmpty()) {
        QImage sheet(6 * 180, 7 * 24, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int i = 0; i < pictures.GetCount(); ++i) {
            const QPoint at((i % 6) * 180 + 4, (i / 6) * 24 + 4);
            painter.drawPixmap(at, *pictures.GetPicture(i));
            painter.drawText(at + QPoint(22, 12), pictures.GetName(i));
        }
        painter.end();
        EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(sheetPath), "PNG"));
    }
}

TEST_F(Pictures, IconWithoutPicturesIsTheImageFilledWithTheColour) {
    QLabel image;
    image.resize(20, 10);
    module().RysujIkoneElementu(image, QStringLiteral(" "), QColor(Qt::blue), QString());
    const QImage drawn = image.pixmap().toImage();
    EXPECT_EQ(drawn.size(), QSize(20, 10));
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(drawn.pixelColor(19, 9), QColor(Qt::blue));
    EXPECT_TRUE(image.hasScaledContents());
}

TEST_F(Pictures, IconDrawsTheSecondPictureOverTheFirst) {
    QLabel image;
    image.resize(40, 40);
    module().RysujIkoneElementu(image, QStringLiteral("Towar"), QColor(Qt::white), QStringLiteral("ElementUsuniety"));
    const QImage drawn = image.pixmap().toImage();
    EXPECT_EQ(drawn.size(), QSize(16, 16));
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::white));  // the disc's corner shows the background
    QImage expected(16, 16, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.drawPixmap(0, 0, *module().GetPicListElementy()->FindPicture(QStringLiteral("Towar")));
        painter.drawPixmap(0, 0, *module().GetPicListElementy()->FindPicture(QStringLiteral("ElementUsuniety")));
    }
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32), expected);
    // An unknown first name counts as none: the second picture's size.
    module().RysujIkoneElementu(image, QStringLiteral("Brak"), QColor(Qt::white), QStringLiteral("Kasa"));
    EXPECT_EQ(image.pixmap().size(), QSize(16, 16));
}

TEST_F(Pictures, FolderOfAKindIsTheDatabasesWhenItExists) {
    QString folder = QStringLiteral("old");
    EXPECT_FALSE(module().PobierzKatalogZdjec(kGoods, &folder));
    EXPECT_EQ(folder, QString());
    connection_.UstawKatalogZdjec(kGoods, QStringLiteral("  ") + databaseFolder_.path() + QStringLiteral(" "));
    connection_.UstawKatalogZdjec(kFlags, databaseFolder_.path() + QStringLiteral("/none"));
    EXPECT_TRUE(module().PobierzKatalogZdjec(kGoods, &folder));
    EXPECT_EQ(folder, databaseFolder_.path());
    EXPECT_TRUE(module().PobierzKatalogZdjec(kGoods, nullptr));
    EXPECT_FALSE(module().PobierzKatalogZdjec(kFlags, &folder));
}

TEST_F(Pictures, LoadingTakesTheGivenFolderFirstAndTrimsTheName) {
    connection_.UstawKatalogZdjec(kGoods, databaseFolder_.path());
    WritePng(databaseFolder_.path(), QStringLiteral("a.png"));
    WritePng(givenFolder_.path(), QStringLiteral("b.png"));
    QPixmap picture;
    EXPECT_FALSE(module().WczytajZdjecie(kGoods, QStringLiteral("  "), QString(), true, &picture));
    EXPECT_TRUE(module().WczytajZdjecie(kGoods, QStringLiteral(" a.png "), QString(), true, &picture));
    EXPECT_EQ(picture.size(), QSize(3, 2));
    EXPECT_TRUE(module().WczytajZdjecie(kFlags, QStringLiteral("b.png"), givenFolder_.path(), false, &picture));
    EXPECT_FALSE(module().WczytajZdjecie(kGoods, QStringLiteral("b.png"), QString(), false, &picture));
    EXPECT_FALSE(module().WczytajZdjecie(kFlags, QStringLiteral("a.png"), QString(), true, &picture));  // no folder
    EXPECT_FALSE(module().WczytajZdjecie(kGoods, QStringLiteral("a.png"), QString(), true, nullptr));
}

TEST_F(Pictures, ANameWithAFolderPartIsNeverOpenedEvenWhenTheFileIsThere) {
    // The kind's folder lies inside another one that holds a picture, and has a subfolder with one.
    const QString folder = databaseFolder_.filePath(QStringLiteral("flags"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    WritePng(databaseFolder_.path(), QStringLiteral("x.png"));
    WritePng(folder + QStringLiteral("/sub"), QStringLiteral("y.png"));
    WritePng(folder, QStringLiteral("pl.png"));
    connection_.UstawKatalogZdjec(kFlags, folder);
    const QString names[] = {QStringLiteral("../x.png"), QStringLiteral("..\\x.png"), QStringLiteral("sub/y.png"),
                             QStringLiteral("sub/../pl.png"), databaseFolder_.filePath(QStringLiteral("x.png"))};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QPixmap picture;
        EXPECT_FALSE(module().WczytajZdjecie(kFlags, name, QString(), false, &picture));
        EXPECT_FALSE(module().WczytajZdjecie(kFlags, name, folder, false, &picture));
        EXPECT_THROW(module().WczytajZdjecie(kFlags, name, QString(), true, &picture), EMException);
        EXPECT_TRUE(picture.isNull());
    }
    QPixmap picture;
    EXPECT_TRUE(module().WczytajZdjecie(kFlags, QStringLiteral("pl.png"), QString(), true, &picture));
}

TEST_F(Pictures, MissingOrUnreadableFilesRaiseOnlyWhenAsked) {
    QFile notPicture(givenFolder_.filePath(QStringLiteral("x.png")));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("no picture");
    notPicture.close();
    QPixmap picture;
    EXPECT_FALSE(module().WczytajZdjecie(kGoods, QStringLiteral("y.png"), givenFolder_.path(), false, &picture));
    EXPECT_FALSE(module().WczytajZdjecie(kGoods, QStringLiteral("x.png"), givenFolder_.path(), false, &picture));
    try {
        module().WczytajZdjecie(kGoods, QStringLiteral("y.png"), givenFolder_.path(), true, &picture);
        ADD_FAILURE() << "no error";
    } catch (const EMException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono pliku zdjęcia"));
    }
    EXPECT_THROW(module().WczytajZdjecie(kGoods, QStringLiteral("x.png"), givenFolder_.path(), true, &picture),
                 EMException);
    EXPECT_TRUE(picture.isNull());
}

}  // namespace
