// library/common/filters/filter_kind_dropdown.cpp
#include "library/common/filters/filter_kind_dropdown.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/modal_result.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxFiKK");
constexpr int kSprawdzanieMyszyMs = 100;

QString tekst(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcja, QString::fromLatin1(key), defaultText);
}

}  // namespace

TFmORXTypIKolumnyFiltraKontekstowego::TFmORXTypIKolumnyFiltraKontekstowego(const TORXFiltrKontekstowy& filtr,
                                                                           TORXPolaFiltrowane* listaTekstowe,
                                                                           TORXPolaFiltrowane* listaLiczbowe)
    : TFmORXWDDlgBase(nullptr), listaTekstowe_(listaTekstowe), listaLiczbowe_(listaLiczbowe) {
    setObjectName(QStringLiteral("FmORXTypIKolumnyFiltraKontekstowego"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    StatBar->AddButton(QStringLiteral("OK"), tekst("OK", QStringLiteral("Zastosuj")), QKeyCombination(Qt::Key_F2));
    StatBar->AddButton(QStringLiteral("Anuluj"), tekst("Anuluj", QStringLiteral("Rezygnacja")),
                       QKeyCombination(Qt::Key_Escape));
    StatBar->AddButton(QStringLiteral("ZapiszJakoDomyslne"),
                       tekst("ZapiszJakoDomyslne", QStringLiteral("Zapisz jako kolumny domyślne")),
                       QKeyCombination(Qt::Key_F3));
    StatBar->AddButton(QStringLiteral("Wszystkie"), tekst("Wszystkie", QStringLiteral("Zazn. wsz.")),
                       QKeyCombination(Qt::Key_Insert));
    StatBar->AddButton(QStringLiteral("Zadne"), tekst("Zadne", QStringLiteral("Odzn. wsz.")),
                       QKeyCombination(Qt::Key_Delete));
    setWindowTitle(tekst("Caption", QStringLiteral("Typ i kolumny")));

    Rodzaj = filtr.Rodzaj;
    PolaTekstowe.Kopiuj(&filtr.PolaTekstowe);
    PolaLiczbowe.Kopiuj(&filtr.PolaLiczbowe);

    Siatka = new QListWidget(ClientArea());
    Siatka->setObjectName(QStringLiteral("Siatka"));
    Siatka->setMouseTracking(true);
    Siatka->installEventFilter(this);
    setMouseTracking(true);
    // Moves alone do not tell when the pointer left without crossing a child; the timer does.
    myszPozaOknem_ = new QTimer(this);
    myszPozaOknem_->setInterval(kSprawdzanieMyszyMs);
    connect(myszPozaOknem_, &QTimer::timeout, this, [this] { sledzMysz(QCursor::pos()); });
    auto* layout = new QVBoxLayout(ClientArea());  // the grid fills the area above the bar
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Siatka);
    connect(Siatka, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { klikniety(item); });
    connect(Siatka, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { podwojnieKlikniety(item); });
    connect(Siatka, &QListWidget::currentRowChanged, this, [this](int row) {
        // Headings are passed over in the direction of the move, or back when nothing follows.
        if (row == RowKindHeading || row == RowColumnsHeading) {
            const int step = row >= poprzedniWiersz_ ? 1 : -1;
            int next = row + step;
            if (next < 0 || next >= Siatka->count()) next = row - step;
            if (next >= 0 && next < Siatka->count()) Siatka->setCurrentRow(next);
            return;
        }
        poprzedniWiersz_ = row;
        OdswiezStan();
    });
    Wypelnij();
}

bool TFmORXTypIKolumnyFiltraKontekstowego::MoznaZastosowac() const {
    const TORXPolaFiltrowane& pola = Rodzaj == TORXFiltrKontekstowy::KindText ? PolaTekstowe : PolaLiczbowe;
    return pola.GetIleDostepnych() > 0 && pola.GetIleWybranych() > 0;
}

void TFmORXTypIKolumnyFiltraKontekstowego::UstawRodzaj(int rodzaj) {
    const TORXPolaFiltrowane& pola = rodzaj == TORXFiltrKontekstowy::KindText ? PolaTekstowe : PolaLiczbowe;
    if (pola.GetIleDostepnych() == 0) return;
    Rodzaj = rodzaj;
    Wypelnij();
}

void TFmORXTypIKolumnyFiltraKontekstowego::Wypelnij() {
    const int current = Siatka->currentRow();
    const QSignalBlocker block(Siatka);
    Siatka->clear();
    auto heading = [this](const QString& text) {
        auto* item = new QListWidgetItem(text, Siatka);
        item->setFlags(Qt::ItemIsEnabled);
        item->setForeground(palette().color(QPalette::Highlight));
    };
    auto option = [this](const QString& text, bool chosen, bool usable) {
        auto* item = new QListWidgetItem((chosen ? QStringLiteral("(\u2022) ") : QStringLiteral("( ) ")) + text, Siatka);
        item->setFlags(usable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    };
    heading(tekst("RodzajFiltra", QStringLiteral("rodzaj filtra:")));
    option(tekst("WyszukiwanieTekstu", QStringLiteral("wyszukiwanie tekstu")), Rodzaj == TORXFiltrKontekstowy::KindText,
           PolaTekstowe.GetIleDostepnych() > 0);
    option(tekst("WyszukiwanieLiczb", QStringLiteral("wyszukiwanie liczb")), Rodzaj == TORXFiltrKontekstowy::KindNumber,
           PolaLiczbowe.GetIleDostepnych() > 0);
    heading(tekst("WKolumnach", QStringLiteral("wyszukiwanie w kolumnach:")));
    const TORXPolaFiltrowane& pola = PolaRodzaju();
    for (int i = 0; i < pola.GetIleDostepnych(); ++i) {
        auto* item = new QListWidgetItem(pola.GetOpis(i).isEmpty() ? pola.GetKolejneDostepne(i) : pola.GetOpis(i),
                                         Siatka);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(pola.GetWybrane(i) ? Qt::Checked : Qt::Unchecked);
    }
    Siatka->setCurrentRow(std::min(current, Siatka->count() - 1));
    OdswiezStan();
}

void TFmORXTypIKolumnyFiltraKontekstowego::wszystkie(bool chosen) {
    TORXPolaFiltrowane& pola = PolaRodzaju();
    for (int i = 0; i < pola.GetIleDostepnych(); ++i) pola.SetWybrane(i, chosen);
    Wypelnij();
}

void TFmORXTypIKolumnyFiltraKontekstowego::zastosuj() {
    if (MoznaZastosowac()) SetModalResult(mrOk);
}

void TFmORXTypIKolumnyFiltraKontekstowego::klikniety(QListWidgetItem* item) {
    const int row = Siatka->row(item);
    if (row == RowText) UstawRodzaj(TORXFiltrKontekstowy::KindText);
    if (row == RowNumber) UstawRodzaj(TORXFiltrKontekstowy::KindNumber);
    if (row >= FirstColumnRow) {
        TORXPolaFiltrowane& pola = PolaRodzaju();
        pola.SetWybrane(row - FirstColumnRow, !pola.GetWybrane(row - FirstColumnRow));
        Wypelnij();
    }
}

void TFmORXTypIKolumnyFiltraKontekstowego::podwojnieKlikniety(QListWidgetItem* item) {
    const int row = Siatka->row(item);
    if ((row == RowText && Rodzaj == TORXFiltrKontekstowy::KindText) ||
        (row == RowNumber && Rodzaj == TORXFiltrKontekstowy::KindNumber)) {
        zastosuj();
    } else if (row >= FirstColumnRow) {
        TORXPolaFiltrowane& pola = PolaRodzaju();
        for (int i = 0; i < pola.GetIleDostepnych(); ++i) pola.SetWybrane(i, i == row - FirstColumnRow);
        Wypelnij();
    }
}

bool TFmORXTypIKolumnyFiltraKontekstowego::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Siatka || event->type() != QEvent::KeyPress) return TFmORXWDDlgBase::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return TFmORXWDDlgBase::eventFilter(watched, event);
    const int row = Siatka->currentRow();
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (row == RowText || row == RowNumber) {
            const int kind = row == RowText ? TORXFiltrKontekstowy::KindText : TORXFiltrKontekstowy::KindNumber;
            if (kind == Rodzaj) zastosuj();
            else UstawRodzaj(kind);
        } else if (row >= FirstColumnRow) {
            podwojnieKlikniety(Siatka->item(row));
        }
        return true;
    }
    if (keypad && (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus)) {
        const bool chosen = key->key() == Qt::Key_Plus;
        if (mods & Qt::ShiftModifier) {
            wszystkie(chosen);
        } else if (row == RowText || row == RowNumber) {
            if (chosen) UstawRodzaj(row == RowText ? TORXFiltrKontekstowy::KindText : TORXFiltrKontekstowy::KindNumber);
        } else if (row >= FirstColumnRow) {
            PolaRodzaju().SetWybrane(row - FirstColumnRow, chosen);
            Wypelnij();
            Siatka->setCurrentRow(std::min(row + 1, Siatka->count() - 1));
        }
        return true;
    }
    if (keypad && key->key() == Qt::Key_Asterisk) {
        TORXPolaFiltrowane& pola = PolaRodzaju();
        for (int i = 0; i < pola.GetIleDostepnych(); ++i) pola.SetWybrane(i, !pola.GetWybrane(i));
        Wypelnij();
        return true;
    }
    return TFmORXWDDlgBase::eventFilter(watched, event);
}

void TFmORXTypIKolumnyFiltraKontekstowego::showEvent(QShowEvent* event) {
    TFmORXWDDlgBase::showEvent(event);
    myszPozaOknem_->start();
}

void TFmORXTypIKolumnyFiltraKontekstowego::hideEvent(QHideEvent* event) {
    myszPozaOknem_->stop();
    if (QWidget::mouseGrabber() == this) releaseMouse();
    TFmORXWDDlgBase::hideEvent(event);
}

void TFmORXTypIKolumnyFiltraKontekstowego::sledzMysz(const QPointF& global) {
    if (!isVisible()) return;
    const bool poza = !rect().contains(mapFromGlobal(global).toPoint());
    const bool trzyma = QWidget::mouseGrabber() == this;
    if (poza && !trzyma) grabMouse();
    if (!poza && trzyma) releaseMouse();
}

void TFmORXTypIKolumnyFiltraKontekstowego::mouseMoveEvent(QMouseEvent* event) {
    sledzMysz(event->globalPosition());
    TFmORXWDDlgBase::mouseMoveEvent(event);
}

void TFmORXTypIKolumnyFiltraKontekstowego::mousePressEvent(QMouseEvent* event) { kliknietoMysza(event); }

void TFmORXTypIKolumnyFiltraKontekstowego::mouseDoubleClickEvent(QMouseEvent* event) { kliknietoMysza(event); }

void TFmORXTypIKolumnyFiltraKontekstowego::kliknietoMysza(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!rect().contains(pos)) {
        event->accept();
        if (event->button() != Qt::LeftButton) SetModalResult(mrCancel);
        else zastosuj();
        return;
    }
    // Held, the mouse reaches the window itself even over its rows: the click goes on to the control under it,
    // and the controls take the mouse back.
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
        if (QWidget* cel = childAt(pos)) {
            QMouseEvent kopia(event->type(), cel->mapFrom(this, event->position()), event->scenePosition(),
                              event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                              event->pointingDevice());
            QApplication::sendEvent(cel, &kopia);
            return;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) TFmORXWDDlgBase::mouseDoubleClickEvent(event);
    else TFmORXWDDlgBase::mousePressEvent(event);
}

void TFmORXTypIKolumnyFiltraKontekstowego::UstawPasekStanu(TMStatusButtonBar* bar) {
    const bool mozna = MoznaZastosowac();
    const int naOpcji = Rodzaj == TORXFiltrKontekstowy::KindText ? RowText : RowNumber;
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK"))) {
        ok->SetEnabled(mozna);
        ok->SetShortCutText(mozna && Siatka->currentRow() == naOpcji ? QStringLiteral("F2, Enter") : QStringLiteral("F2"));
    }
    if (TMStatusButton* b = bar->FindButton(QStringLiteral("ZapiszJakoDomyslne"))) b->SetEnabled(mozna);
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXTypIKolumnyFiltraKontekstowego::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree,
                                                                 bool mayAct) {
    if (!mayAct) return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
    if (button->HasName(QStringLiteral("OK"))) {
        zastosuj();
        return true;
    }
    if (button->HasName(QStringLiteral("ZapiszJakoDomyslne"))) {
        if (!MoznaZastosowac()) return true;
        TORXPolaFiltrowane* lista = Rodzaj == TORXFiltrKontekstowy::KindText ? listaTekstowe_ : listaLiczbowe_;
        if (lista != nullptr) {
            TORXPolaFiltrowane domyslne;
            domyslne.Kopiuj(lista, &PolaRodzaju());
            *lista = domyslne;
        }
        return true;
    }
    if (button->HasName(QStringLiteral("Wszystkie")) || button->HasName(QStringLiteral("Zadne"))) {
        wszystkie(button->HasName(QStringLiteral("Wszystkie")));
        return true;
    }
    if (ZakonczPrzyciskiem(*this, *button)) return true;
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

bool WybierzTypIKolumny(TORXFiltrKontekstowy& filtr, int left, int top, int width, TORXPolaFiltrowane* listaTekstowe,
                        TORXPolaFiltrowane* listaLiczbowe) {
    const int tekstowe = filtr.PolaTekstowe.GetIleDostepnych();
    const int liczbowe = filtr.PolaLiczbowe.GetIleDostepnych();
    const int n = std::max(tekstowe, liczbowe);
    if (n == 0) return false;
    auto d = std::make_unique<TFmORXTypIKolumnyFiltraKontekstowego>(filtr, listaTekstowe, listaLiczbowe);
    if (tekstowe == 0) d->UstawRodzaj(TORXFiltrKontekstowy::KindNumber);
    if (liczbowe == 0) d->UstawRodzaj(TORXFiltrKontekstowy::KindText);
    const int wiersz = std::max(1, d->Siatka->sizeHintForRow(0));
    const int height = std::min(400, wiersz * (n + 4) + d->StatBar->sizeHint().height() + 12);
    d->setGeometry(left, top, width, height);
    d->Siatka->setCurrentRow(d->Rodzaj == TORXFiltrKontekstowy::KindText ? d->RowText : d->RowNumber);
    d->OdswiezStan();
    if (d->ShowModal() != mrOk) return false;
    if (d->Rodzaj == TORXFiltrKontekstowy::KindText && tekstowe > 0) {
        filtr.Rodzaj = TORXFiltrKontekstowy::KindText;
        filtr.PolaTekstowe = d->PolaTekstowe;
        return true;
    }
    if (d->Rodzaj == TORXFiltrKontekstowy::KindNumber && liczbowe > 0) {
        filtr.Rodzaj = TORXFiltrKontekstowy::KindNumber;
        filtr.PolaLiczbowe = d->PolaLiczbowe;
        return true;
    }
    return false;
}
