// library/base/dialogs/page_range_dialog.cpp
#include "library/base/dialogs/page_range_dialog.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/widgets/status_button_bar.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <memory>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxPRng");
const QString kPolozenie = QStringLiteral("Okna\\ZakresStron");

QString tekst(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcja, QString::fromLatin1(key), defaultText);
}

}  // namespace

TFmORXPageRange::TFmORXPageRange(QWidget* owner, int liczbaKopii, bool eksport, int liczbaStron, int doStrony,
                                 int odStrony)
    : TFmORXWDDlgBase(owner) {
    setObjectName(QStringLiteral("FmORXPageRange"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    StatBar->AddButton(QStringLiteral("OK"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2));
    StatBar->AddButton(QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape));

    QWidget* area = ClientArea();
    auto label = [area](const char* name, const QString& text, int left, int top) {
        auto* l = new QLabel(text, area);
        l->setObjectName(QString::fromLatin1(name));
        l->move(left, top);
        return l;
    };
    auto edit = [this, area](const char* name, int left, int top) {
        auto* e = new QLineEdit(area);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(left, top, 57, 24);
        PodlaczKontrolke(e);
        return e;
    };
    LblOdStrony = label("LblOdStrony", QStringLiteral("Wydruk &od strony"), 8, 12);
    EdOdStrony = edit("EdOdStrony", 120, 8);
    LblDoStrony = label("LblDoStrony", QStringLiteral("&do"), 184, 12);
    EdDoStrony = edit("EdDoStrony", 208, 8);
    LblIleKopii = label("LblIleKopii", QStringLiteral("Liczba &kopii"), 8, 36);
    EdIleKopii = edit("EdIleKopii", 120, 32);
    LblOdStrony->setBuddy(EdOdStrony);
    LblDoStrony->setBuddy(EdDoStrony);
    LblIleKopii->setBuddy(EdIleKopii);

    setWindowTitle(tekst("Caption", QStringLiteral("Podaj zakres stron")));
    LblOdStrony->setText(tekst("LblOdStrCaption", LblOdStrony->text()));
    LblDoStrony->setText(tekst("LblDoStrCaption", LblDoStrony->text()));
    UstawTekstyPrzyciskow(*StatBar, kSekcja, {"PrevCtrl", "NextCtrl", "Enter", "CtrlEnter", "OK", "Anuluj"});
    LblIleKopii->setText(tekst("LblIleKoCaption", LblIleKopii->text()));

    LiczbaStron = std::max(liczbaStron, 1);
    Eksport = eksport;
    UstawOdStrony(odStrony);
    UstawDoStrony(doStrony);
    LiczbaKopii = liczbaKopii;

    // The designed window holds the page row; a printout grows by the copies row.
    int clientHeight = 61 - 24;
    LblIleKopii->setVisible(!Eksport);
    EdIleKopii->setVisible(!Eksport);
    if (!Eksport) {
        clientHeight += EdIleKopii->height() + TORXBazaDanych::SkalujOdleglosc(12);
        const int down = TORXBazaDanych::SkalujOdleglosc(6);
        LblIleKopii->move(LblIleKopii->x(), LblIleKopii->y() + down);
        EdIleKopii->move(EdIleKopii->x(), EdIleKopii->y() + down);
    }
    // The design places the fields for its own font; a wider font moves them right of the longest label (the
    // export's text included, set after construction).
    const int labels = std::max({LblOdStrony->sizeHint().width(), LblIleKopii->sizeHint().width(),
                                 LblOdStrony->fontMetrics().horizontalAdvance(QStringLiteral("Eksport od strony"))});
    const int dx = std::max(0, 8 + labels + 6 - EdOdStrony->x());
    for (QWidget* w : std::initializer_list<QWidget*>{EdOdStrony, LblDoStrony, EdDoStrony, EdIleKopii})
        w->move(w->x() + dx, w->y());
    SetSizeable(false);
    ClientArea()->setFixedSize(std::max(275, EdDoStrony->geometry().right() + 11), clientHeight);
}

void TFmORXPageRange::UstawOdStrony(int page) {
    OdStrony = std::clamp(page, 0, LiczbaStron - 1);
    if (DoStrony < OdStrony) DoStrony = OdStrony;
}

void TFmORXPageRange::UstawDoStrony(int page) {
    DoStrony = std::clamp(page, 0, LiczbaStron - 1);
    if (OdStrony > DoStrony) OdStrony = DoStrony;
}

void TFmORXPageRange::UstawLiczbeKopii(int count) { LiczbaKopii = std::clamp(count, 1, 100); }

QLineEdit* TFmORXPageRange::OstatniePole() const { return Eksport ? EdDoStrony : EdIleKopii; }

void TFmORXPageRange::ZapiszKontrolke(QWidget* control) {
    // Page numbers are shown from 1; a text that is no whole number gives the page shown before.
    auto page = [](QLineEdit* edit, int current) {
        int shown = current + 1;
        CzytajLiczbeCalkowita(edit->text().trimmed(), shown);
        return shown - 1;
    };
    if (control == EdOdStrony) {
        UstawOdStrony(page(EdOdStrony, OdStrony));
        if (!GetOdswiezanieTekstow()) PoZmianieKontrolki(EdDoStrony);
    } else if (control == EdDoStrony) {
        UstawDoStrony(page(EdDoStrony, DoStrony));
        if (!GetOdswiezanieTekstow()) PoZmianieKontrolki(EdOdStrony);
    } else if (control == EdIleKopii) {
        // Copies are read as typed: a blank after the digits makes the text no number.
        int count = LiczbaKopii;
        CzytajLiczbeCalkowita(EdIleKopii->text(), count);
        UstawLiczbeKopii(count);
        PoZmianieKontrolki(EdIleKopii);
    }
    TFmORXWDDlgBase::ZapiszKontrolke(control);
}

void TFmORXPageRange::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (control == OstatniePole() && !withCtrl) {
        goToNext = false;
        StatBar->ButtonByName(QStringLiteral("OK"))->DoClick();
        return;
    }
    TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
}

void TFmORXPageRange::PoZmianieKontrolki(QWidget* control) {
    if (control == EdOdStrony) EdOdStrony->setText(QString::number(OdStrony + 1));
    if (control == EdDoStrony) EdDoStrony->setText(QString::number(DoStrony + 1));
    if (control == EdIleKopii) EdIleKopii->setText(QString::number(LiczbaKopii));
    TFmORXWDDlgBase::PoZmianieKontrolki(control);
}

void TFmORXPageRange::UstawPasekStanu(TMStatusButtonBar* bar) {
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK")))
        ok->SetShortCutText(PobierzAktywnaKontrolke() == OstatniePole() ? QStringLiteral("F2, Enter") : QString());
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXPageRange::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (mayAct && ZakonczPrzyciskiem(*this, *button)) return true;
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

bool PodajZakresStron(int& odStrony, int& doStrony, int liczbaStron, int& liczbaKopii, bool eksport) {
    const auto dialog =
        std::make_unique<TFmORXPageRange>(nullptr, liczbaKopii, eksport, liczbaStron, doStrony, odStrony);
    dialog->LblOdStrony->setText(eksport ? tekst("FmLblOdStrCaption", QStringLiteral("Eksport &od strony"))
                                         : tekst("FmLblOdStrCaption_00001", QStringLiteral("Wydruk &od strony")));
    dialog->EdOdStrony->setFocus(Qt::OtherFocusReason);
    if (PokazZPolozeniem(*dialog, kPolozenie) != mrOk) return false;
    odStrony = dialog->OdStrony;
    doStrony = dialog->DoStrony;
    liczbaKopii = dialog->LiczbaKopii;
    return true;
}
