// library/parameters/handlers/pictures.cpp
// The picture services of the system data module and the element pictures it draws.
#include "library/parameters/registry/system_module.h"

#include "platform/foundation/exception.h"
#include "platform/widgets/picture_list.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

// The artwork of one element picture: a 16 x 16 badge of one colour with a short white mark. Pictures of one
// family share the colour, so a list reads at a glance.
struct ElementPicture {
    const char* name;
    QRgb colour;
    const char* mark;
    bool round;  // a disc instead of a rounded square (people and states)
};

constexpr QRgb kRed = 0xffc62828, kGreen = 0xff2e7d32, kBlue = 0xff1565c0, kTeal = 0xff00838f,
               kBrown = 0xff6d4c41, kOrange = 0xffef6c00, kPurple = 0xff6a1b9a, kGrey = 0xff546e7a,
               kOlive = 0xff827717, kPink = 0xffad1457;

constexpr std::array<ElementPicture, 41> kElementPictures = {{
    {"ElementUsuniety", kRed, "×", true},
    {"ElementDodawany", kGreen, "+", true},
    {"Uzytkownik", kBlue, "U", true},
    {"UzytkownikBiezacy", kGreen, "U", true},
    {"Uprawnienie", kBlue, "✓", false},
    {"Asortyment", kBrown, "A", false},
    {"AsortymentOtwarty", kOrange, "A", false},
    {"AsortymentZawartosc", kBrown, "≡", false},
    {"Towar", kTeal, "T", false},
    {"Opakowanie", kTeal, "O", false},
    {"Usluga", kTeal, "S", false},
    {"Prepaid", kTeal, "P", false},
    {"JednostkaMiary", kGrey, "kg", false},
    {"Magazyn", kBrown, "M", false},
    {"KodWazony", kGrey, "W", false},
    {"Kontrahent", kBlue, "K", false},
    {"Dokument", kGrey, "D", false},
    {"Kasa", kPurple, "K", false},
    {"Waga", kPurple, "W", false},
    {"VeduVazi", kPurple, "V", false},
    {"ParametrLista", kOlive, "L", false},
    {"ParametrZakres", kOlive, "Z", false},
    {"Kategoria", kOlive, "C", false},
    {"GrupaTowarowa", kTeal, "G", false},
    {"Receptura", kOrange, "R", false},
    {"Sprawdzarka", kPurple, "?", false},
    {"Waluta", kGreen, "¤", false},
    {"ZmianaCeny", kOrange, "±", false},
    {"PolitykaCenowa", kOrange, "%", false},
    {"Licznik", kGrey, "#", false},
    {"Artykul", kPink, "a", false},
    {"BlokadaBrak", kGreen, "○", true},
    {"BlokadaWylacznosc", kOrange, "◐", true},
    {"BlokadaCalkowita", kRed, "●", true},
    {"Partia", kBrown, "P", false},
    {"RegulaPunktowa", kPink, "★", false},
    {"PlatnoscNiemozliwa", kRed, "!", true},
    {"PlatnoscPrzeterminowana", kOrange, "!", true},
    {"TypOsobyFizycznej", kBlue, "F", true},
    {"ZgodaOsobyFizycznej", kGreen, "✓", true},
    {"GlownyTowar", kTeal, "★", false},
}};

QPixmap DrawElementPicture(const ElementPicture& picture) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(picture.colour).darker(140), 1));
    painter.setBrush(QColor(picture.colour));
    const QRectF badge(0.5, 0.5, 15, 15);
    if (picture.round) painter.drawEllipse(badge);
    else painter.drawRoundedRect(badge, 3, 3);
    const QString mark = QString::fromUtf8(picture.mark);
    QFont font = painter.font();
    font.setPixelSize(mark.size() > 1 ? 8 : 11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return pixmap;
}

// File names come from the database (flags of countries, goods photos): only a plain name inside the folder is
// opened, never one with a folder part or a step up out of it.
bool CzyNazwaZdjeciaBezpieczna(const QString& name) {
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral(".."));
}

}  // namespace

TMPicList* TDmORXWDWykazy::GetPicListElementy() const {
    if (!picListElementy_) {
        auto pictures = std::make_unique<TMPicList>();
        for (const ElementPicture& picture : kElementPictures) {
            pictures->Add(QLatin1String(picture.name), DrawElementPicture(picture));
        }
        picListElementy_ = std::move(pictures);
    }
    return picListElementy_.get();
}

bool TDmORXWDWykazy::PobierzKatalogZdjec(TORXTypZdjec kind, QString* directory) {
    if (directory != nullptr) directory->clear();
    const QString found = BazaDanych->OdczytajKatalogZdjec(kind).trimmed();
    if (found.isEmpty() || !QFileInfo(found).isDir()) return false;
    if (directory != nullptr) *directory = found;
    return true;
}

bool TDmORXWDWykazy::WczytajZdjecie(TORXTypZdjec kind, const QString& fileName, const QString& directory,
                                    bool raiseErrors, QPixmap* picture) {
    const QString name = fileName.trimmed();
    if (name.isEmpty()) return false;
    QString folder = directory.trimmed();
    if (folder.isEmpty() && !PobierzKatalogZdjec(kind, &folder)) return false;
    const QString path = QDir(folder).filePath(name);
    if (!CzyNazwaZdjeciaBezpieczna(name) || !QFileInfo(path).isFile()) {
        if (raiseErrors) throw EMException(QStringLiteral("Nie znaleziono pliku zdjęcia"));
        return false;
    }
    if (picture == nullptr) return false;
    // Qt reads JPEG, PNG and GIF through its image plugins, so no format has to be registered first.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (raiseErrors) {
            throw EMException(
                QStringLiteral("Nie można wczytać zdjęcia \"%1\": %2").arg(path, reader.errorString()));
        }
        return false;
    }
    *picture = QPixmap::fromImage(image);
    return true;
}

void TDmORXWDWykazy::RysujIkoneElementu(QLabel& image, const QString& first, const QColor& background,
                                        const QString& second) {
    ::RysujIkoneElementu(this, &image, first, background, second);
}
