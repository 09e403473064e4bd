// library/contractors/countries/flag_picture.cpp
#include "library/contractors/countries/flag_picture.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/context.h"
#include "library/base/modules/modal_result.h"
#include "library/parameters/registry/system_module.h"
#include "platform/widgets/status_button_bar.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxZdje");

QString tekst(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcja, QString::fromLatin1(key), defaultText);
}

}  // namespace

TFmORXZdjecie::TFmORXZdjecie(QWidget* owner, const QString& katalog, const QString& plik, bool wybor)
    : TFmORXWDDlgBase(owner), katalog_(katalog), wybor_(wybor) {
    setObjectName(QStringLiteral("FmORXZdjecie"));
    StatBar->AddButton(QStringLiteral("OK"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2));
    StatBar->AddButton(QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape));
    UstawTekstyPrzyciskow(*StatBar, kSekcja, {"OK", "Anuluj"});

    auto* uklad = new QHBoxLayout(ClientArea());
    LbPliki = new QListWidget(ClientArea());
    LbPliki->setObjectName(QStringLiteral("LbPliki"));
    LbPliki->setFixedWidth(180);
    ImgZdjecie = new QLabel(ClientArea());
    ImgZdjecie->setObjectName(QStringLiteral("ImgZdjecie"));
    ImgZdjecie->setMinimumSize(240, 150);
    ImgZdjecie->setAlignment(Qt::AlignCenter);
    uklad->addWidget(LbPliki);
    uklad->addWidget(ImgZdjecie, 1);

    const QStringList pliki = QDir(katalog_).entryList(
        {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.gif"),
         QStringLiteral("*.bmp")},
        QDir::Files, QDir::Name | QDir::IgnoreCase);
    LbPliki->addItems(pliki);
    const int biezacy = static_cast<int>(pliki.indexOf(plik));
    LbPliki->setCurrentRow(biezacy >= 0 ? biezacy : (wybor_ && !pliki.isEmpty() ? 0 : -1));
    // Without a choice only the picture given is shown.
    LbPliki->setEnabled(wybor_);
    connect(LbPliki, &QListWidget::currentRowChanged, this, [this] { PokazBiezace(); });
    PokazBiezace();
}

QString TFmORXZdjecie::WybranyPlik() const {
    const QListWidgetItem* item = LbPliki->currentItem();
    return item != nullptr ? item->text() : QString();
}

void TFmORXZdjecie::PokazBiezace() {
    QPixmap obraz;
    if (obraz.load(QDir(katalog_).filePath(WybranyPlik())))
        ImgZdjecie->setPixmap(obraz.scaled(ImgZdjecie->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else ImgZdjecie->clear();
}

void TFmORXZdjecie::UstawPasekStanu(TMStatusButtonBar* bar) {
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK"))) ok->SetVisible(wybor_);
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXZdjecie::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("OK")) || button->HasName(QStringLiteral("Anuluj"))) {
        if (!mayAct || (button->HasName(QStringLiteral("OK")) && !wybor_)) return false;
        return ZakonczPrzyciskiem(*this, *button);
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

bool PokazZdjecie(TORXKontekst* context, QString& plik, bool wybor, TORXTypZdjec rodzaj) {
    auto* system = dynamic_cast<TDmORXWDWykazy*>(context);
    QString katalog;
    if (system == nullptr || !system->PobierzKatalogZdjec(rodzaj, &katalog)) return false;
    // The window lists the folder's own files, so a stored name with a folder part selects none of them.
    TFmORXZdjecie okno(nullptr, katalog, plik, wybor);
    okno.setWindowTitle(rodzaj == kRodzajZdjeciaFlaga ? tekst("str", QStringLiteral("Zdjęcie flagi"))
                                                      : tekst("str_00001", QStringLiteral("Zdjęcie")));
    const QString klucz = wybor ? QStringLiteral("Okna\\ZdjecieWybor") : QStringLiteral("Okna\\ZdjeciePowiekszenie");
    okno.WczytajPolozenieOkna(klucz, nullptr);
    const int wynik = okno.ShowModal();
    okno.ZapiszPolozenieOkna(klucz, nullptr);
    if (!wybor || wynik != mrOk) return false;
    plik = okno.WybranyPlik();
    return true;
}
