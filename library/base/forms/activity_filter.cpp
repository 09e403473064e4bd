// library/base/forms/activity_filter.cpp
#include "library/base/forms/activity_filter.h"

#include "library/base/forms/plain_list_window.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/status_button_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kPrzycisk = QStringLiteral("FiltrAktywne");

}  // namespace

TORXFiltrAktywnosciWykazu::TORXFiltrAktywnosciWykazu(TFmORXWykazZwykly& okno, const QString& rdzen,
                                                     const QString& etykieta, const QStringList& pozycje)
    : okno_(okno) {
    okno.StatBar->AddButton(kPrzycisk, kPrzycisk, QKeyCombination(Qt::Key_F6), false);
    QWidget* panel = okno.PanFiltry;
    panel->setFixedHeight(33);
    panel->show();
    auto* uklad = new QHBoxLayout(panel);
    uklad->setContentsMargins(8, 4, 8, 4);
    Klawisz = new QLabel(QStringLiteral("F6"), panel);
    Klawisz->setObjectName(QStringLiteral("Lbl") + rdzen + QStringLiteral("1"));
    QFont pogrubiona = Klawisz->font();
    pogrubiona.setBold(true);
    Klawisz->setFont(pogrubiona);
    Etykieta = new QLabel(etykieta, panel);
    Etykieta->setObjectName(QStringLiteral("Lbl") + rdzen + QStringLiteral("2"));
    Wybor = new QComboBox(panel);
    Wybor->setObjectName(QStringLiteral("Cb") + rdzen);
    Wybor->addItems(pozycje);
    Wybor->setFocusPolicy(Qt::ClickFocus);
    Etykieta->setBuddy(Wybor);
    okno.PodlaczKontrolke(Wybor);
    uklad->addWidget(Klawisz);
    uklad->addWidget(Etykieta);
    uklad->addWidget(Wybor);
    uklad->addStretch(1);
}

void TORXFiltrAktywnosciWykazu::UstawPasekStanu(TMStatusButtonBar* bar, bool dostepny) {
    if (TMStatusButton* filtr = bar->FindButton(kPrzycisk)) {
        filtr->SetEnabled(dostepny);
        filtr->SetVisible(false);
    }
}

bool TORXFiltrAktywnosciWykazu::CzyPrzyciskFiltru(TMStatusButton* button) { return button->HasName(kPrzycisk); }

bool TORXFiltrAktywnosciWykazu::Otworz(bool mayAct, bool dostepny) {
    if (!mayAct || okno_.PobierzAktywnaKontrolke() != okno_.GrDane || !dostepny) return false;
    Wybor->setFocus();
    Wybor->showPopup();
    return true;
}

void TORXFiltrAktywnosciWykazu::Pokaz(int filtr, bool dostepny) {
    for (QWidget* w : {static_cast<QWidget*>(Klawisz), static_cast<QWidget*>(Etykieta), static_cast<QWidget*>(Wybor)})
        w->setEnabled(dostepny);
    Wybor->setCurrentIndex(filtr == 0 ? 0 : filtr == 1 ? 1 : 2);
}

void TORXFiltrAktywnosciWykazu::Zapisz(int& filtr) {
    const int pozycja = Wybor->currentIndex();
    const int wybrany = pozycja == 0 ? 0 : pozycja == 1 ? 1 : 2;
    if (wybrany == filtr) {
        okno_.GrDane->setFocus();
        return;
    }
    filtr = wybrany;
    // The refresh runs once the change of the combo has been taken in.
    TFmORXWykazZwykly* okno = &okno_;
    QMetaObject::invokeMethod(
        okno,
        [okno] {
            RunGuarded([okno] {
                okno->Odswiez(true);
                okno->GrDane->setFocus();
            });
        },
        Qt::QueuedConnection);
}
