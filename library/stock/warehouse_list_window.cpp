// library/stock/warehouse_list_window.cpp
#include "library/stock/warehouse_list_window.h"

#include "library/base/modules/list_module.h"
#include "library/stock/warehouse_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxWyMg");

// The right to add, edit and delete warehouses.
constexpr int kPrawoEdycjiMagazynow = 1;

QString tekst(const char* key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, QString::fromLatin1(key), 0, defaultText);
}

}  // namespace

TFmORXWykazMagazynow::TFmORXWykazMagazynow(QWidget* owner, int tryb, TDmORXListaMagazynow* lista)
    : TFmORXWykazZwykly(owner, lista, tryb) {
    setObjectName(QStringLiteral("FmORXWykazMagazynow"));
    UstawTekstyPrzyciskowWykazu(kSection, {{"Kontekst", "StatBarButtons1Text_00013"}});
    if (TMStatusButton* kontekst = StatBar->FindButton(QStringLiteral("Kontekst"))) kontekst->SetVisible(false);

    TMSection* id = Header->Sections().Add("MagId", tekst("HeaderSections1Title_00001", QStringLiteral("Id")), 50);
    id->SetTitleAlignment(Qt::AlignCenter);
    id->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    id->SetActive(false);
    TMSection* nazwa =
        Header->Sections().Add("Nazwa", tekst("HeaderSections1Title_00002", QStringLiteral("Nazwa")), 300);
    nazwa->SetTitleAlignment(Qt::AlignCenter);
    PanFiltry->hide();
    setWindowTitle(tekst("Caption", QStringLiteral("Magazyny")));
}

void TFmORXWykazMagazynow::PobierzNazweKlucza(QString& key) { key = QStringLiteral("Magazyny"); }

bool TFmORXWykazMagazynow::PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) {
    if (secondCall) return false;
    first = QStringLiteral("Magazyn");
    second.clear();
    return true;
}

void TFmORXWykazMagazynow::UstawKolumny(bool poOdswiezeniu) {
    if (!poOdswiezeniu) {
        setWindowTitle(tekst("Caption", QStringLiteral("Magazyny")));
        return;
    }
    QString caption;
    if (Tryb == 0) caption = tekst("str", QStringLiteral("Magazyny"));
    else if (Tryb == 1 || Tryb == 2) caption = tekst("str_00001", QStringLiteral("Wybierz magazyn"));
    else caption = tekst("str_00002", QStringLiteral("Wybierz magazyny"));
    caption += tekst("str_00003", QStringLiteral(" / znaleziono: ")) + QString::number(Lista->PobierzLiczbe());
    setWindowTitle(caption);
}

bool TFmORXWykazMagazynow::CzyMaPrawoEdycji() const {
    return Lista->BazaDanych().GetUprawnienia().Contains(kPrawoEdycjiMagazynow);
}

bool TFmORXWykazMagazynow::CzyMoznaDodac() { return TFmORXWykazZwykly::CzyMoznaDodac() && CzyMaPrawoEdycji(); }

bool TFmORXWykazMagazynow::CzyMoznaUsunac() { return TFmORXWykazZwykly::CzyMoznaUsunac() && CzyMaPrawoEdycji(); }

bool TFmORXWykazMagazynow::Usun() {
    if (TxTools::MsgBox(tekst("ifmrYesTxToolsMsgBox", QStringLiteral("Czy na pewno chcesz usunąć ten magazyn?")),
                        tekst("ifmrYesTxToolsMsgBox_00001", QStringLiteral("Magazyny")),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    return TFmORXWykazZwykly::Usun();
}

bool TFmORXWykazMagazynow::CzyMoznaSzukacWKolumnie(const QString& pole) {
    return TMSection::IsTheSameName(pole, QStringLiteral("Nazwa"));
}

bool TFmORXWykazMagazynow::PobierzNaglowekWydruku(QString& tytul, QString& podtytul, QString& klucz) {
    TFmORXWykazZwykly::PobierzNaglowekWydruku(tytul, podtytul, klucz);
    tytul = tekst("str", QStringLiteral("Magazyny"));
    return true;
}
