// library/contractors/countries/country_list_window.cpp
#include "library/contractors/countries/country_list_window.h"

#include "library/contractors/countries/country_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxWyKr");

// The right to add, delete and restore countries.
constexpr int kPrawoEdycji = 1;

QString tekst(const char* key, const QString& defaultText) {
    return TMLgTools::GetString(kSekcja, QString::fromLatin1(key), 0, defaultText);
}

// Yes / No with a question icon, No the default.
bool Potwierdz(const char* klucz, const char* kluczTytulu, const char* pytanie) {
    return TxTools::MsgBox(tekst(klucz, QString::fromUtf8(pytanie)), tekst(kluczTytulu, QStringLiteral("Kraje")),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

TFmORXWykazKrajow::TFmORXWykazKrajow(QWidget* owner, bool edytowalny, int tryb, TDmORXListaKrajow* lista)
    : TFmORXWykazZwykly(owner, lista, tryb), kraje_(lista), edytowalny_(edytowalny) {
    setObjectName(QStringLiteral("FmORXWykazKrajow"));
    struct Kolumna {
        const char* Pole;
        const char* Klucz;
        const char* Tytul;
        int Szerokosc;
        bool Widoczna;
    };
    static const Kolumna kKolumny[] = {
        {"KrajId", "HeaderSections1Title_00001", "Id", 90, false},
        {"Kod", "HeaderSections1Title_00002", "Kod", 140, true},
        {"Nazwa", "HeaderSections1Title_00003", "Nazwa", 240, true},
    };
    for (const Kolumna& k : kKolumny) {
        TMSection* sekcja = Header->Sections().Add(k.Pole, tekst(k.Klucz, QString::fromUtf8(k.Tytul)), k.Szerokosc);
        sekcja->SetTitleAlignment(Qt::AlignCenter);
        if (qstrcmp(k.Pole, "KrajId") == 0) sekcja->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sekcja->SetActive(k.Widoczna);
    }
    StatBar->AddButton(QStringLiteral("FiltrAktywne"), QString(), QKeyCombination(Qt::Key_F6), false);

    Panel1 = new QWidget(PanFiltry);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    auto* uklad = new QHBoxLayout(Panel1);
    uklad->setContentsMargins(8, 4, 8, 4);
    LblFiltrAktywni1 = new QLabel(tekst("LblFiltrAktywni1Caption", QStringLiteral("F6")), Panel1);
    LblFiltrAktywni1->setObjectName(QStringLiteral("LblFiltrAktywni1"));
    QFont gruby = LblFiltrAktywni1->font();
    gruby.setBold(true);
    LblFiltrAktywni1->setFont(gruby);
    LblFiltrAktywni2 = new QLabel(tekst("LblFiltrAktywni2Caption", QStringLiteral("Status:")), Panel1);
    LblFiltrAktywni2->setObjectName(QStringLiteral("LblFiltrAktywni2"));
    CbFiltrAktywni = new QComboBox(Panel1);
    CbFiltrAktywni->setObjectName(QStringLiteral("CbFiltrAktywni"));
    CbFiltrAktywni->addItems({tekst("CbFiltrAktywniItems", QStringLiteral("aktywne")),
                              tekst("CbFiltrAktywniItems_00001", QStringLiteral("usunięte")),
                              tekst("CbFiltrAktywniItems_00002", QStringLiteral("wszystkie"))});
    CbFiltrAktywni->setFocusPolicy(Qt::ClickFocus);
    PodlaczKontrolke(CbFiltrAktywni);
    uklad->addWidget(LblFiltrAktywni1);
    uklad->addWidget(LblFiltrAktywni2);
    uklad->addWidget(CbFiltrAktywni);
    uklad->addStretch(1);
    auto* panel = new QHBoxLayout(PanFiltry);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(Panel1);
    PanFiltry->show();
    setWindowTitle(tekst("str", QStringLiteral("Kraje")));
}

bool TFmORXWykazKrajow::PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) {
    if (secondCall) return false;
    first = QStringLiteral("Kontrahent");
    second = kraje_->GetAktywny() ? QString() : QStringLiteral("ElementUsuniety");
    return true;
}

void TFmORXWykazKrajow::UstawKolumny(bool poOdswiezeniu) {
    if (!poOdswiezeniu) {
        setWindowTitle(tekst("str", QStringLiteral("Kraje")));
        return;
    }
    QString caption;
    if (Tryb == 0) caption = tekst("str", QStringLiteral("Kraje"));
    else if (Tryb == 1 || Tryb == 2) caption = tekst("str_00001", QStringLiteral("Wybierz kraj"));
    else caption = tekst("str_00002", QStringLiteral("Wybierz kraje"));
    caption += tekst("str_00003", QStringLiteral(" / znaleziono: ")) + QString::number(Lista->PobierzLiczbe());
    setWindowTitle(caption);
}

bool TFmORXWykazKrajow::CzyMaPrawoEdycji() const {
    return edytowalny_ && Lista->BazaDanych().GetUprawnienia().Contains(kPrawoEdycji);
}

bool TFmORXWykazKrajow::CzyMoznaDodac() { return TFmORXWykazZwykly::CzyMoznaDodac() && CzyMaPrawoEdycji(); }

bool TFmORXWykazKrajow::CzyMoznaUsunac() { return TFmORXWykazZwykly::CzyMoznaUsunac() && CzyMaPrawoEdycji(); }

bool TFmORXWykazKrajow::Usun() {
    if (!Potwierdz("ifmrYesTxToolsMsgBox", "ifmrYesTxToolsMsgBox_00001",
                   "Czy na pewno chcesz usunąć ten kraj (z listy, oczywiście)?"))
        return false;
    return TFmORXWykazZwykly::Usun();
}

bool TFmORXWykazKrajow::CzyMoznaPrzywrocic() {
    return TFmORXWykazZwykly::CzyMoznaPrzywrocic() && !kraje_->GetAktywny() && CzyMaPrawoEdycji();
}

bool TFmORXWykazKrajow::Przywroc() {
    if (!Potwierdz("wrocifmrYesTxToolsMsgBox_00002", "wrocifmrYesTxToolsMsgBox_00003",
                   "Czy na pewno chcesz przywrócić ten kraj?"))
        return false;
    return TFmORXWykazZwykly::Przywroc();
}

bool TFmORXWykazKrajow::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("FiltrAktywne"))) {
        if (GrDane->hasFocus() && kraje_->FiltrAktywneDostepny) {
            PokazKontrolke(CbFiltrAktywni);
            CbFiltrAktywni->showPopup();
        }
        return true;
    }
    return TFmORXWykazZwykly::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXWykazKrajow::PoZmianieKontrolki(QWidget* control) {
    if (control == CbFiltrAktywni) {
        const bool dostepny = kraje_->FiltrAktywneDostepny;
        LblFiltrAktywni1->setEnabled(dostepny);
        LblFiltrAktywni2->setEnabled(dostepny);
        CbFiltrAktywni->setEnabled(dostepny);
        const int filtr = kraje_->FiltrAktywne;
        CbFiltrAktywni->setCurrentIndex(filtr == 0 || filtr == 1 ? filtr : 2);
    }
    TFmORXWykazZwykly::PoZmianieKontrolki(control);
}

void TFmORXWykazKrajow::ZapiszKontrolke(QWidget* control) {
    if (control == CbFiltrAktywni && CbFiltrAktywni->isEnabled()) {
        const int item = CbFiltrAktywni->currentIndex();
        const int filtr = item == 0 || item == 1 ? item : 2;
        if (filtr == kraje_->FiltrAktywne) {
            PokazKontrolke(GrDane);
        } else {
            kraje_->FiltrAktywne = filtr;
            Odswiez(true);
        }
    }
    TFmORXWykazZwykly::ZapiszKontrolke(control);
}
