// library/lists/filters_dialog.cpp
#include "library/lists/filters_dialog.h"
#include "library/base/modules/modal_result.h"
#include "library/lists/background_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TORXPrzyciskPaska przycisk(const char* name, const char* text, QKeyCombination key, bool visible) {
    return TORXPrzyciskPaska{QString::fromLatin1(name), QString::fromUtf8(text), key, visible};
}

std::vector<TORXPrzyciskPaska> dialogButtons() {
    return {
        przycisk("OK", "Zastosuj", QKeyCombination(Qt::Key_F2), true),
        przycisk("Anuluj", "Rezygnacja", QKeyCombination(Qt::Key_Escape), true),
        przycisk("DodajFiltr", "Dodaj filtr", QKeyCombination(Qt::ControlModifier, Qt::Key_Insert), true),
        przycisk("FiltrWGore", "FiltrWGore", QKeyCombination(Qt::ControlModifier, Qt::Key_Up), false),
        przycisk("FiltrWDol", "FiltrWDol", QKeyCombination(Qt::ControlModifier, Qt::Key_Down), false),
        przycisk("UsunFiltr", "UsunFiltr", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete), false),
        przycisk("PrzywrocDomyslne", "Przywróć domyślne", QKeyCombination(Qt::ControlModifier, Qt::Key_F3), true),
    };
}

}  // namespace

void WypelnijSkrotyFiltrow(QStringList& keys) {
    keys.clear();
    keys << "F5" << "F6" << "F9" << "F10" << "F11";
    for (int f = 1; f <= 7; ++f) keys << "Ctrl+F" + QString::number(f);
    for (int f = 9; f <= 12; ++f) keys << "Ctrl+F" + QString::number(f);
}

TFmORXWykLadWTleFiltry::TFmORXWykLadWTleFiltry(QWidget* owner, int initialFilter, int initialParameter,
                                               TORXWykLadWTle_Abstrakcyjny* list)
    : TFmORXWDDlgBase(owner, dialogButtons()), Lista(list), FiltrPoczatkowy(initialFilter),
      ParametrPoczatkowy(initialParameter) {
    setObjectName(QStringLiteral("FmORXWykLadWTleFiltry"));
    setWindowTitle(QStringLiteral("Filtry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(640, 250);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    SBox = new QScrollArea(ClientArea());
    SBox->setObjectName(QStringLiteral("SBox"));
    SBox->setFrameShape(QFrame::NoFrame);
    SBox->setWidgetResizable(false);
    SBoxContents = new QWidget(SBox);
    SBox->setWidget(SBoxContents);
    layout->addWidget(SBox);
    WypelnijSkrotyFiltrow(TekstySkrotow);
    resize(624, 211 + StatBar->sizeHint().height());
    Lista->DefiniujFiltry(Dostepne);
}

TFmORXWykLadWTleFiltry::~TFmORXWykLadWTleFiltry() {
    // The frames are the filters' own: they go with the filters, before the scroll box.
    Robocze.Wyczysc();
}

int TFmORXWykLadWTleFiltry::IndeksRamki(const QWidget* frame) const {
    for (int i = 0; i < Robocze.PobierzLiczbe(); ++i)
        if (frame && Robocze.PobierzPozycje(i)->Ramka == frame) return i;
    return -1;
}

void TFmORXWykLadWTleFiltry::WczytajFiltryListy() {
    Robocze.Wyczysc();
    Robocze.Uzgodnij(Lista->Ustawienia.Filtry, true, &Dostepne, false);
    for (int i = 0; i < Robocze.PobierzLiczbe(); ++i) Robocze.PobierzPozycje(i)->Przygotuj(Lista);
}

void TFmORXWykLadWTleFiltry::PrzywrocDomyslneFiltry() {
    Robocze.Wyczysc();
    Robocze.Uzgodnij(Dostepne, true, nullptr, true);
    for (int i = 0; i < Robocze.PobierzLiczbe(); ++i) Robocze.PobierzPozycje(i)->Przygotuj(Lista);
}

void TFmORXWykLadWTleFiltry::ZastosujFiltry() { Lista->Ustawienia.Filtry.Uzgodnij(Robocze, true, nullptr, false); }

int TFmORXWykLadWTleFiltry::DodajFiltrWgId(int filterId) {
    const int model = Dostepne.ZnajdzPoId(filterId);
    if (model < 0) return -1;
    const TORXWykLadWTle_Filtr& source = *Dostepne.PobierzPozycje(model);
    if (!source.CzyWielokrotny() && Robocze.ZnajdzPoId(filterId) >= 0) return -1;
    const int k = Robocze.DodajKopie(source);
    Robocze.PobierzPozycje(k)->Przypisz(source);
    Robocze.WczytajUstawieniaFiltrow(Dostepne, Lista->PobierzKluczOkna(), k);
    Robocze.PobierzPozycje(k)->Przygotuj(Lista);
    UlozRamki(false);
    return k;
}

bool TFmORXWykLadWTleFiltry::UsunFiltrNr(int index) {
    TORXWykLadWTle_Filtr* filter = Robocze.PobierzPozycje(index);
    if (!filter || !filter->CzyMoznaUsunac()) return false;
    if (Robocze.PobierzLiczbe() > 1)
        WybierzFiltr(index + 1 < Robocze.PobierzLiczbe() ? index + 1 : index - 1, false, false, 0);
    if (filter->Ramka) filter->Ramka->hide();
    Robocze.Usun(index);
    UlozRamki(false);
    return true;
}

bool TFmORXWykLadWTleFiltry::PrzesunFiltr(int index, bool down) {
    if (index < 0 || index >= Robocze.PobierzLiczbe()) return false;
    WybierzFiltr(index, false, false, 0);
    if (!Robocze.Przesun(index, down)) return false;
    UlozRamki(false);
    return true;
}

void TFmORXWykLadWTleFiltry::UlozRamki(bool onlyAfterResize) {
    const int width = SBox->viewport()->width();
    const int height = SBox->viewport()->height();
    if (onlyAfterResize && ostatniaSzerokosc_ >= 0 && ostatniaWysokosc_ >= 0 && width == ostatniaSzerokosc_ &&
        height == ostatniaWysokosc_)
        return;
    ostatniaSzerokosc_ = width;
    ostatniaWysokosc_ = height;
    const int active = IndeksAktywnego();
    const int frameWidth = std::max(0, width - SBox->verticalScrollBar()->sizeHint().width() -
                                           TORXBazaDanych::SkalujOdleglosc(5));
    int top = 0;
    for (int i = 0; i < Robocze.PobierzLiczbe(); ++i) {
        TORXWykLadWTle_Filtr* filter = Robocze.PobierzPozycje(i);
        if (!filter->Ramka) {
            filter->UtworzRamkeFiltra(this);
            if (!filter->Ramka) {
                // A filter without a frame of its own is shown by its caption.
                auto* frame = new QLabel(filter->PobierzOpis());
                frame->setFocusPolicy(Qt::StrongFocus);
                frame->setFixedHeight(TORXBazaDanych::SkalujOdleglosc(28));
                filter->Ramka = frame;
            }
        }
        QWidget* frame = filter->Ramka;
        frame->hide();
        frame->setParent(SBoxContents);
        frame->setGeometry(0, top, frameWidth, frame->height());
        frame->show();
        top += frame->height();
    }
    SBoxContents->resize(frameWidth, top);
    WybierzFiltr(active, false, true, 0);
    OdswiezStan();
}

int TFmORXWykLadWTleFiltry::IndeksAktywnego() const {
    const QWidget* focused = QApplication::focusWidget();
    for (int i = 0; i < Robocze.PobierzLiczbe(); ++i) {
        const QWidget* frame = Robocze.PobierzPozycje(i)->Ramka;
        if (frame && focused && (frame == focused || frame->isAncestorOf(focused))) return i;
    }
    return -1;
}

void TFmORXWykLadWTleFiltry::WybierzFiltr(int index, bool open, bool ignoreCurrent, int) {
    if (Robocze.PobierzLiczbe() == 0) return;
    const int current = ignoreCurrent ? -1 : IndeksAktywnego();
    if (!ignoreCurrent && (index < 0 || index >= Robocze.PobierzLiczbe()) && current >= 0) index = current;
    index = std::clamp(index, 0, Robocze.PobierzLiczbe() - 1);
    QWidget* frame = Robocze.PobierzPozycje(index)->Ramka;
    if (!frame) return;
    SBox->ensureWidgetVisible(frame);
    if (open || index != current) frame->setFocus();
}

int TFmORXWykLadWTleFiltry::ZbudujMenuFiltrow() {
    if (!MenuFiltrow) {
        MenuFiltrow = new QMenu(this);
        MenuFiltrow->setObjectName(QStringLiteral("MenuFiltrow"));
    }
    MenuFiltrow->clear();
    for (int i = 0; i < Dostepne.PobierzLiczbe(); ++i) {
        const TORXWykLadWTle_Filtr& filter = *Dostepne.PobierzPozycje(i);
        const int id = filter.PobierzIdFiltra();
        if (!filter.CzyWielokrotny() && Robocze.ZnajdzPoId(id) >= 0) continue;
        QAction* item = MenuFiltrow->addAction(filter.PobierzOpis());
        item->setObjectName("MIFiltr" + QString::number(id));
        connect(item, &QAction::triggered, this, [this, id] {
            const int k = DodajFiltrWgId(id);
            if (k >= 0) WybierzFiltr(k, true, false, 0);
        });
    }
    return static_cast<int>(MenuFiltrow->actions().size());
}

bool TFmORXWykLadWTleFiltry::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    auto is = [button](const char* name) { return button->HasName(QString::fromLatin1(name)); };
    const bool own = is("OK") || is("Anuluj") || is("FiltrWGore") || is("FiltrWDol") || is("UsunFiltr") ||
                     is("DodajFiltr") || is("PrzywrocDomyslne");
    if (!own) return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
    if (!keysFree) return false;
    const int i = IndeksAktywnego();
    const int n = Robocze.PobierzLiczbe();
    if (is("OK")) {
        OdswiezTekstyEdytorow();
        ZastosujFiltry();
        SetModalResult(mrOk);
        return true;
    }
    if (is("Anuluj")) {
        SetModalResult(mrCancel);
        return true;
    }
    if (is("FiltrWGore")) return i > 0 && i < n && PrzesunFiltr(i, false);
    if (is("FiltrWDol")) return i >= 0 && i < n - 1 && PrzesunFiltr(i, true);
    if (is("UsunFiltr")) return i >= 0 && i < n && UsunFiltrNr(i);
    if (is("DodajFiltr")) {
        if (ZbudujMenuFiltrow() == 0)
            TxTools::MsgBox(QStringLiteral("Wszystkie dostępne filtry są już na liście"),
                            QStringLiteral("Brak dostępnych filtrów"), MB_ICONINFORMATION);
        else
            MenuFiltrow->popup(button->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (TxTools::MsgBox(QStringLiteral("Czy na pewno przywrócić domyślne ustawienia filtrów?"),
                        QStringLiteral("Przywracanie ustawień domyślnych"),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
        PrzywrocDomyslneFiltry();
        OdswiezKontrolki();
        UlozRamki(false);
    }
    return true;
}

void TFmORXWykLadWTleFiltry::showEvent(QShowEvent* event) {
    TFmORXWDDlgBase::showEvent(event);
    if (!PierwszePokazanie) return;
    PierwszePokazanie = false;
    QTimer::singleShot(0, this, [this] { WybierzFiltr(FiltrPoczatkowy, FiltrPoczatkowy >= 0, true, ParametrPoczatkowy); });
}

bool PokazOknoFiltrow(TORXWykLadWTle_Abstrakcyjny* list, int initialFilter, int initialParameter) {
    TFmORXWykLadWTleFiltry dialog(nullptr, initialFilter, initialParameter, list);
    dialog.WczytajPolozenieOkna(QStringLiteral("WykLadWTle\\Filtry"), nullptr);
    dialog.WczytajFiltryListy();
    dialog.OdswiezKontrolki();
    dialog.UlozRamki(false);
    const bool ok = dialog.ShowModal() == mrOk;
    dialog.ZapiszPolozenieOkna(QStringLiteral("WykLadWTle\\Filtry"), nullptr);
    return ok;
}
