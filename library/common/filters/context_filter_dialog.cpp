// library/common/filters/context_filter_dialog.cpp
#include "library/common/filters/context_filter_dialog.h"

#include "library/common/filters/filter_kind_dropdown.h"

#include "library/base/dialogs/column_config_dialog.h"
#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/context_filter_editor.h"
#include "library/base/modules/list_module.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/foundation/message_box.h"
#include "platform/foundation/number_tools.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QString kSekcjaRamki = QStringLiteral("OrxWyDok_FORXFiK1");
const QString kSekcjaDialogu = QStringLiteral("OrxWyDok_FOrxFiKo_001");

QString tekstRamki(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcjaRamki, QString::fromLatin1(key), defaultText);
}
QString tekstDialogu(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcjaDialogu, QString::fromLatin1(key), defaultText);
}

// Row heights of a frame's design; the widths follow the frame.
constexpr int kGora = 4;
constexpr int kWysokoscPola = 24;
constexpr int kLewaEtykiet = 8;
constexpr int kLewaPol = 128;
constexpr int kSzerokoscOperatora = 72;

bool operatorUstawiony(int op) { return op >= 1 && op <= 6; }

}  // namespace

// ---- the frame --------------------------------------------------------------------------------------------------

TFmORXFiltrKontekstowy::TFmORXFiltrKontekstowy(QWidget* owner, TFmORXFiltryKontekstowe* dialog, int rodzaj,
                                               const TORXPolaFiltrowane* polaTekstowe,
                                               const TORXPolaFiltrowane* polaLiczbowe,
                                               const TORXFiltrKontekstowy* zrodlo)
    : TFmORXWDBase(owner), dialog_(dialog) {
    setObjectName(QStringLiteral("FmORXFiltrKontekstowy%1").arg(dialog->Ramki.size() + 1));
    Filtr.SkopiujDaneZ(polaTekstowe, polaLiczbowe, zrodlo);
    Filtr.Rodzaj = rodzaj;

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        PodlaczKontrolke(e);
        return e;
    };
    auto combo = [this](const char* name, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        PodlaczKontrolke(c);
        return c;
    };
    const QStringList operatory = {QStringLiteral("<brak>"), QStringLiteral(">"),  QStringLiteral(">="),
                                   QStringLiteral("<"),      QStringLiteral("<="), QStringLiteral("="),
                                   QStringLiteral("<>")};
    LblTekst = label("LblTekst", tekstRamki("LblTekstCaption", QStringLiteral("Szukaj  tekstu:")));
    EdTekst = edit("EdTekst");
    LblLiczby = label("LblLiczby", tekstRamki("LblLiczbyCaption", QStringLiteral("Szukaj wartości:")));
    CbOperator1 = combo("CbOperator1", operatory);
    LblOd = label("LblOd", tekstRamki("LblOdCaption", QStringLiteral("od")));
    EdWartosc1 = edit("EdWartosc1");
    CbLub = combo("CbLub", {QStringLiteral("i"), QStringLiteral("lub"), QString()});
    CbOperator2 = combo("CbOperator2", operatory);
    LblDo = label("LblDo", tekstRamki("LblDoCaption", QStringLiteral("do")));
    EdWartosc2 = edit("EdWartosc2");
    LblKolumny = label("LblKolumny", tekstRamki("LblKolumnyCaption", QStringLiteral("w kolumnach:")));
    LblWybraneKolumny = label("LblWybraneKolumny", QString());
    LblWybraneKolumny->setFrameShape(QFrame::StyledPanel);
    SbGdzie = new QToolButton(this);
    SbGdzie->setObjectName(QStringLiteral("SbGdzie"));
    SbGdzie->setToolTip(tekstRamki("SbGdzieHint", QStringLiteral("Rodzja filtru i wybór kolumn")));
    SbGdzie->setFocusPolicy(Qt::NoFocus);
    connect(SbGdzie, &QToolButton::clicked, this, [this] { WybierzKolumny(); });
    LblOd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblDo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QWidget* last = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{EdTekst, CbOperator1, EdWartosc1, CbLub, CbOperator2, EdWartosc2}) {
        if (last != nullptr) setTabOrder(last, w);
        last = w;
    }

    // Under the last frame, or at the top for the first.
    if (!dialog->Ramki.empty()) {
        const TFmORXFiltrKontekstowy* previous = dialog->Ramki.back();
        move(previous->x(), previous->y() + previous->height());
    } else {
        move(0, 0);
    }
    dialog->Ramki.push_back(this);
    UstawWidoczneKontrolki(false);
}

TFmORXFiltrKontekstowy::~TFmORXFiltrKontekstowy() {
    if (dialog_ != nullptr) dialog_->ZapomnijRamke(this);
}

bool TFmORXFiltrKontekstowy::odswiezanieTekstow() const {
    // The window commits every control at once; the frame's own flag is not set then.
    const TFmORXWDBase* top = FormularzNadrzedny();
    return top != nullptr ? top->GetOdswiezanieTekstow() : GetOdswiezanieTekstow();
}

bool TFmORXFiltrKontekstowy::rozszerzone() const { return OpcjeWyszukiwania().RozszerzoneWarunkiLiczbowe; }

QWidget* TFmORXFiltrKontekstowy::PierwszyEdytor() const {
    if (Filtr.Rodzaj == TORXFiltrKontekstowy::KindText) return EdTekst;
    return rozszerzone() ? static_cast<QWidget*>(CbOperator1) : EdWartosc1;
}

QWidget* TFmORXFiltrKontekstowy::OstatniEdytor() const {
    return Filtr.Rodzaj == TORXFiltrKontekstowy::KindText ? static_cast<QWidget*>(EdTekst) : EdWartosc2;
}

bool TFmORXFiltrKontekstowy::CzyMaFokus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && isAncestorOf(focus);
}

void TFmORXFiltrKontekstowy::UstawWidoczneKontrolki(bool fokusNaPierwszy) {
    const bool tekst = Filtr.Rodzaj == TORXFiltrKontekstowy::KindText;
    const bool ext = rozszerzone();
    QWidget* focus = QApplication::focusWidget();
    const bool fokusTutaj = focus != nullptr && isAncestorOf(focus);
    LblTekst->setVisible(tekst);
    EdTekst->setVisible(tekst);
    LblLiczby->setVisible(!tekst);
    EdWartosc1->setVisible(!tekst);
    EdWartosc2->setVisible(!tekst);
    CbOperator1->setVisible(!tekst && ext);
    CbLub->setVisible(!tekst && ext);
    CbOperator2->setVisible(!tekst && ext);
    LblOd->setVisible(!tekst && !ext);
    LblDo->setVisible(!tekst && !ext);
    if (fokusNaPierwszy || (fokusTutaj && !focus->isVisibleTo(this))) PierwszyEdytor()->setFocus(Qt::OtherFocusReason);
}

void TFmORXFiltrKontekstowy::UlozPoziomo(int szerokosc) {
    const int s = TORXBazaDanych::SkalujOdleglosc(8);
    const int top = TORXBazaDanych::SkalujOdleglosc(kGora);
    const int h = TORXBazaDanych::SkalujOdleglosc(kWysokoscPola);
    const int left = TORXBazaDanych::SkalujOdleglosc(kLewaPol);
    const int labelLeft = TORXBazaDanych::SkalujOdleglosc(kLewaEtykiet);
    const int opWidth = TORXBazaDanych::SkalujOdleglosc(kSzerokoscOperatora);
    const int labelWidth = left - labelLeft - s;

    LblTekst->setGeometry(labelLeft, top, labelWidth, h);
    LblLiczby->setGeometry(labelLeft, top, labelWidth, h);
    EdTekst->setGeometry(left, top, std::max(0, szerokosc - (s + left)), h);
    // Two value editors share what the three boxes and four gaps leave.
    const int wartosc = std::max(opWidth, (szerokosc - left - 3 * opWidth - 4 * s) / 2);
    int x = left;
    CbOperator1->setGeometry(x, top, opWidth, h);
    LblOd->setGeometry(x, top, opWidth, h);
    x += opWidth + s;
    EdWartosc1->setGeometry(x, top, wartosc, h);
    x += wartosc + s;
    CbLub->setGeometry(x, top, opWidth, h);
    x += opWidth + s;
    CbOperator2->setGeometry(x, top, opWidth, h);
    LblDo->setGeometry(x, top, opWidth, h);
    x += opWidth + s;
    EdWartosc2->setGeometry(x, top, wartosc, h);

    const int row = top + h + TORXBazaDanych::SkalujOdleglosc(4);
    LblKolumny->setGeometry(labelLeft, row, labelWidth, h);
    const int button = h;
    LblWybraneKolumny->setGeometry(left, row, std::max(0, szerokosc - (s + left) - button - 2), h);
    SbGdzie->setGeometry(LblWybraneKolumny->geometry().right() + 2, row, button, h);
    resize(szerokosc, row + h + top);
}

bool TFmORXFiltrKontekstowy::WybierzKolumny() {
    const QPoint below = LblWybraneKolumny->mapToGlobal(QPoint(0, LblWybraneKolumny->height()));
    TDmORXListaElementow* lista = dialog_ != nullptr ? dialog_->Lista : nullptr;
    const bool applied = WybierzTypIKolumny(Filtr, below.x(), below.y(), LblWybraneKolumny->width(),
                                            lista != nullptr ? lista->PolaTekstowe.get() : nullptr,
                                            lista != nullptr ? lista->PolaLiczbowe.get() : nullptr);
    // The drop-down had the activation; the dialog takes it back so that its keys work at once.
    window()->activateWindow();
    if (!applied) return false;
    UstawWidoczneKontrolki(true);
    if (dialog_ != nullptr) dialog_->OdswiezKontrolki();
    return true;
}

void TFmORXFiltrKontekstowy::zapiszWartosc(QLineEdit* edit, int& op, long double& value, int defaultOperator,
                                           int chosenOperator) {
    const QString text = edit->text().trimmed();
    if (!rozszerzone()) {
        if (text.isEmpty()) {
            op = 0;
            return;
        }
        value = TxfTools::FromString(text, 4, true);
        op = defaultOperator;
        return;
    }
    op = chosenOperator;
    if (op != 0) value = TxfTools::FromString(text.isEmpty() ? QStringLiteral("0") : text, 4, true);
}

void TFmORXFiltrKontekstowy::ZapiszKontrolke(QWidget* control) {
    TORXFiltrowanieLiczb& liczby = Filtr.Liczby;
    // Controls of the other kind or form stay hidden and hold nothing of the filter.
    if (control != nullptr && !control->isVisibleTo(this) && isAncestorOf(control)) {
        TFmORXWDBase::ZapiszKontrolke(control);
        return;
    }
    if (control == EdTekst) {
        Filtr.Tekst.SetSekwencja(EdTekst->text().trimmed());
    } else if (control == CbOperator1) {
        const int op = std::max(0, CbOperator1->currentIndex());
        if (op != liczby.Operator1 && !odswiezanieTekstow()) {
            liczby.Operator1 = op;
            PoZmianieKontrolki(EdWartosc1);
        }
        liczby.Operator1 = op;
    } else if (control == CbOperator2) {
        const int op = std::max(0, CbOperator2->currentIndex());
        if (op != liczby.Operator2 && !odswiezanieTekstow()) {
            liczby.Operator2 = op;
            PoZmianieKontrolki(EdWartosc2);
        }
        liczby.Operator2 = op;
    } else if (control == EdWartosc1) {
        zapiszWartosc(EdWartosc1, liczby.Operator1, liczby.Wartosc1, 2, liczby.Operator1);
    } else if (control == EdWartosc2) {
        zapiszWartosc(EdWartosc2, liczby.Operator2, liczby.Wartosc2, 4, liczby.Operator2);
    } else if (control == CbLub) {
        if (CbLub->currentIndex() == 0) liczby.Lub = false;
        if (CbLub->currentIndex() == 1) liczby.Lub = true;
    }
    TFmORXWDBase::ZapiszKontrolke(control);
}

void TFmORXFiltrKontekstowy::pokazWartosc(QLineEdit* edit, int op, long double value) {
    edit->setText(operatorUstawiony(op) ? TxfTools::ToString(value, 0, 4) : QString());
    edit->setReadOnly(rozszerzone() && !operatorUstawiony(op));
}

void TFmORXFiltrKontekstowy::PoZmianieKontrolki(QWidget* control) {
    const TORXFiltrowanieLiczb& liczby = Filtr.Liczby;
    if (control == EdTekst) {
        EdTekst->setText(Filtr.Tekst.GetSekwencja());
        if (dialog_ != nullptr && dialog_->EdytorNaKoniec == EdTekst) {
            EdTekst->deselect();
            EdTekst->setCursorPosition(EdTekst->text().size());
        }
    } else if (control == CbOperator1) {
        CbOperator1->setCurrentIndex(operatorUstawiony(liczby.Operator1) ? liczby.Operator1 : 0);
    } else if (control == CbOperator2) {
        CbOperator2->setCurrentIndex(operatorUstawiony(liczby.Operator2) ? liczby.Operator2 : 0);
    } else if (control == EdWartosc1) {
        pokazWartosc(EdWartosc1, liczby.Operator1, liczby.Wartosc1);
    } else if (control == EdWartosc2) {
        pokazWartosc(EdWartosc2, liczby.Operator2, liczby.Wartosc2);
    } else if (control == CbLub) {
        CbLub->setCurrentIndex(liczby.Lub ? 1 : 0);
    }
    const TORXPolaFiltrowane& pola =
        Filtr.Rodzaj == TORXFiltrKontekstowy::KindText ? Filtr.PolaTekstowe : Filtr.PolaLiczbowe;
    LblWybraneKolumny->setText(pola.SpiszWybrane(true));
    SbGdzie->setText(CzyMaFokus() ? QStringLiteral("F9") : QString());
    TFmORXWDBase::PoZmianieKontrolki(control);
}

// ---- the dialog -------------------------------------------------------------------------------------------------

TFmORXFiltryKontekstowe::TFmORXFiltryKontekstowe(TDmORXListaElementow* lista)
    : TFmORXWDDlgBase(nullptr), Lista(lista) {
    setObjectName(QStringLiteral("FmORXFiltryKontekstowe"));
    StatBar->AddButton(QStringLiteral("OK"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2));
    StatBar->AddButton(QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape));
    StatBar->AddButton(QStringLiteral("WyborTypuIPol"), QString(), QKeyCombination(Qt::Key_F9))->SetVisible(false);
    StatBar->AddButton(QStringLiteral("Dodaj"), QStringLiteral("Dodaj filtr"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_Insert));
    StatBar->AddButton(QStringLiteral("Usun"), QStringLiteral("Usuń filtr"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_Delete));
    setWindowTitle(tekstDialogu("Caption", QStringLiteral("Filtrowanie listy")));
    UstawTekstyPrzyciskow(*StatBar, kSekcjaDialogu,
                          {"PrevCtrl", "NextCtrl", "Enter", "CtrlEnter", "OK", "Anuluj", "WyborTypuIPol", "Dodaj", "Usun"});

    SbRamki = new QScrollArea(ClientArea());
    SbRamki->setObjectName(QStringLiteral("SbRamki"));
    SbRamki->setWidgetResizable(false);
    SbRamki->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SbRamki->setFrameShape(QFrame::NoFrame);
    tresc_ = new QWidget();
    tresc_->setObjectName(QStringLiteral("Ramki"));
    SbRamki->setWidget(tresc_);
    auto* layout = new QVBoxLayout(ClientArea());  // the scroll box fills the area above the bar
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SbRamki);
    resize(TORXBazaDanych::SkalujOdleglosc(560), TORXBazaDanych::SkalujOdleglosc(160));
}

TFmORXFiltryKontekstowe::~TFmORXFiltryKontekstowe() {
    // The frames go from the last to the first; each leaves the list as it goes.
    while (!Ramki.empty()) delete Ramki.back();
}

void TFmORXFiltryKontekstowe::ZapomnijRamke(TFmORXFiltrKontekstowy* ramka) {
    std::erase(Ramki, ramka);
    if (EdytorNaKoniec != nullptr && ramka->isAncestorOf(EdytorNaKoniec)) EdytorNaKoniec = nullptr;
}

TFmORXFiltrKontekstowy* TFmORXFiltryKontekstowe::DodajRamke(const TORXFiltrKontekstowy* zrodlo) {
    const TORXPolaFiltrowane* tekstowe = Lista->PolaTekstowe.get();
    const TORXPolaFiltrowane* liczbowe = Lista->PolaLiczbowe.get();
    const bool saTekstowe = tekstowe->GetIleDostepnych() > 0;
    const bool saLiczbowe = liczbowe->GetIleDostepnych() > 0;
    if (!saTekstowe && !saLiczbowe) return nullptr;
    int rodzaj = zrodlo != nullptr ? zrodlo->Rodzaj : Lista->TrybFiltra;
    if (!saTekstowe) rodzaj = TORXFiltrKontekstowy::KindNumber;
    if (!saLiczbowe) rodzaj = TORXFiltrKontekstowy::KindText;
    auto* ramka = new TFmORXFiltrKontekstowy(nullptr, this, rodzaj, tekstowe, liczbowe, zrodlo);
    ramka->Osadz(tresc_);
    return ramka;
}

void TFmORXFiltryKontekstowe::Uloz(bool zmienRozmiar) {
    if (ukladanie_) return;
    ukladanie_ = true;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Before the window is first shown its layout has not placed the scroll box yet: the window's width stands in.
    const int dostepna = SbRamki->isVisible() ? SbRamki->viewport()->width() : width();
    const int szerokosc = std::max(0, dostepna - scrollBar - TORXBazaDanych::SkalujOdleglosc(5));
    int top = 0;
    for (TFmORXFiltrKontekstowy* ramka : Ramki) {
        ramka->move(0, top);
        ramka->UlozPoziomo(szerokosc);
        ramka->show();
        top += ramka->height();
    }
    tresc_->resize(szerokosc, top);
    if (zmienRozmiar && GetSizeable() && !isMaximized()) {
        int client = TORXBazaDanych::SkalujOdleglosc(10) + StatBar->sizeHint().height() + top;
        if (const QScreen* screen = this->screen()) {
            const int frame = frameGeometry().height() - height();
            client = std::min(client, screen->availableGeometry().height() - frame);
        }
        resize(width(), client);
        SbRamki->resize(SbRamki->width(), ClientArea()->height());
    }
    const QWidget* focus = QApplication::focusWidget();
    if (RamkaZFokusem() == nullptr || focus == nullptr || !focus->isVisible()) {
        if (!Ramki.empty()) Ramki.front()->PierwszyEdytor()->setFocus(Qt::OtherFocusReason);
    }
    ukladanie_ = false;
    OdswiezKontrolki();
}

void TFmORXFiltryKontekstowe::resizeEvent(QResizeEvent* event) {
    TFmORXWDDlgBase::resizeEvent(event);
    // Laid out again once the resize has settled, without resizing once more.
    QTimer::singleShot(0, this, [this] { Uloz(false); });
}

TFmORXFiltrKontekstowy* TFmORXFiltryKontekstowe::RamkaZFokusem() const {
    for (TFmORXFiltrKontekstowy* ramka : Ramki)
        if (ramka->CzyMaFokus()) return ramka;
    return nullptr;
}

bool TFmORXFiltryKontekstowe::UsunRamke(TFmORXFiltrKontekstowy* ramka) {
    if (ramka == nullptr || Ramki.size() < 2) return false;
    if (ramka->Filtr.CzyJestCos()) {
        const QString pytanie = tekstDialogu("CzyUsunacFiltr", QStringLiteral("Czy usunąć filtr")) +
                                QStringLiteral(" \"") + ramka->Filtr.SkrotUstawien() + QStringLiteral("\"?");
        if (TxTools::MsgBox(pytanie, windowTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    }
    const auto it = std::find(Ramki.begin(), Ramki.end(), ramka);
    const bool ostatnia = it + 1 == Ramki.end();
    TFmORXFiltrKontekstowy* nastepna = ostatnia ? nullptr : *(it + 1);
    delete ramka;
    if (nastepna != nullptr) nastepna->PierwszyEdytor()->setFocus(Qt::OtherFocusReason);
    Uloz(false);
    return true;
}

void TFmORXFiltryKontekstowe::OdswiezStan() {
    for (TFmORXFiltrKontekstowy* ramka : Ramki)
        ramka->SbGdzie->setText(ramka->CzyMaFokus() ? QStringLiteral("F9") : QString());
    TFmORXWDDlgBase::OdswiezStan();
}

void TFmORXFiltryKontekstowe::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (!withCtrl && !Ramki.empty() && control == Ramki.back()->OstatniEdytor()) {
        goToNext = false;
        StatBar->ButtonByName(QStringLiteral("OK"))->DoClick();
        return;
    }
    TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
}

void TFmORXFiltryKontekstowe::UstawPasekStanu(TMStatusButtonBar* bar) {
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK"))) {
        const bool naKoncu = !Ramki.empty() && PobierzAktywnaKontrolke() == Ramki.back()->OstatniEdytor();
        ok->SetShortCutText(naKoncu ? QStringLiteral("F2, Enter") : QStringLiteral("F2"));
    }
    if (TMStatusButton* usun = bar->FindButton(QStringLiteral("Usun"))) usun->SetEnabled(Ramki.size() > 1);
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXFiltryKontekstowe::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (!mayAct) return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
    const QString name = button->objectName();
    if (name == QLatin1String("Dodaj")) {
        OdswiezTekstyEdytorow();
        if (TFmORXFiltrKontekstowy* ramka = DodajRamke(nullptr)) {
            Uloz(true);
            ramka->PierwszyEdytor()->setFocus(Qt::OtherFocusReason);
            // A new filter starts with its kind and columns; without them it is not wanted.
            if (!ramka->WybierzKolumny()) {
                delete ramka;
                Uloz(true);
            } else {
                // Once the drop-down's window has given the activation back.
                QPointer<QWidget> editor(ramka->PierwszyEdytor());
                editor->setFocus(Qt::OtherFocusReason);
                QTimer::singleShot(0, this, [editor] {
                    if (editor) editor->setFocus(Qt::OtherFocusReason);
                });
            }
            OdswiezKontrolki();
        }
        return true;
    }
    if (name == QLatin1String("WyborTypuIPol")) {
        OdswiezTekstyEdytorow();
        if (TFmORXFiltrKontekstowy* ramka = RamkaZFokusem()) ramka->WybierzKolumny();
        return true;
    }
    if (name == QLatin1String("Usun")) {
        if (Ramki.size() < 2) return true;
        OdswiezTekstyEdytorow();
        UsunRamke(RamkaZFokusem());
        return true;
    }
    if (ZakonczPrzyciskiem(*this, *button)) return true;
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

// ---- opening ----------------------------------------------------------------------------------------------------

bool PokazFiltryKontekstowe(TDmORXListaElementow* lista, const QString& klucz, const QString& pole,
                            const QString& tekstStartowy, int indeksFiltra) {
    auto dialog = std::make_unique<TFmORXFiltryKontekstowe>(lista);
    const QString polozenie = QStringLiteral("Wykazy\\") + klucz + QStringLiteral("\\Filtry");

    TORXListaFiltrow& filtry = lista->FiltryKontekstowe;
    const TORXPolaFiltrowane& tekstowe = *lista->PolaTekstowe;
    const TORXPolaFiltrowane& liczbowe = *lista->PolaLiczbowe;
    const int ile = TORXFiltrKontekstowy::IleFiltrow(filtry);

    const TORXFiltrKontekstowy* cel = nullptr;
    const QString kolumna = pole.trimmed();
    const bool poleTekstowe = !kolumna.isEmpty() && tekstowe.Znajdz(kolumna) >= 0;
    const bool poleLiczbowe = !kolumna.isEmpty() && !poleTekstowe && liczbowe.Znajdz(kolumna) >= 0;
    if (indeksFiltra >= 0 && indeksFiltra < ile) {
        cel = TORXFiltrKontekstowy::KolejnyFiltr(filtry, indeksFiltra);
    } else if (!tekstStartowy.isEmpty() && tekstowe.GetIleDostepnych() > 0) {
        for (int i = 0; i < ile && cel == nullptr; ++i) {
            const TORXFiltrKontekstowy* f = TORXFiltrKontekstowy::KolejnyFiltr(filtry, i);
            if (f->Rodzaj == TORXFiltrKontekstowy::KindText) cel = f;
        }
    } else if (poleTekstowe || poleLiczbowe) {
        const TORXFiltrKontekstowy* pusty = nullptr;
        for (int i = 0; i < ile && cel == nullptr; ++i) {
            const TORXFiltrKontekstowy* f = TORXFiltrKontekstowy::KolejnyFiltr(filtry, i);
            const bool ten = poleTekstowe ? f->Rodzaj == TORXFiltrKontekstowy::KindText && f->PolaTekstowe.CzyWybrane(kolumna)
                                          : f->Rodzaj == TORXFiltrKontekstowy::KindNumber && f->PolaLiczbowe.CzyWybrane(kolumna);
            if (!ten) continue;
            if (f->CzyJestCos()) cel = f;
            else if (pusty == nullptr) pusty = f;
        }
        if (cel == nullptr) cel = pusty;
    }

    TFmORXFiltrKontekstowy* fokus = nullptr;
    const TORXFiltrKontekstowy* pustyBezRamki = nullptr;
    for (int i = 0; i < ile; ++i) {
        const TORXFiltrKontekstowy* f = TORXFiltrKontekstowy::KolejnyFiltr(filtry, i);
        if (f->CzyJestCos() || f == cel) {
            TFmORXFiltrKontekstowy* ramka = dialog->DodajRamke(f);
            if (ramka != nullptr && (f == cel || fokus == nullptr)) fokus = ramka;
        } else if (pustyBezRamki == nullptr) {
            pustyBezRamki = f;
        }
    }
    if ((poleTekstowe || poleLiczbowe) && cel == nullptr) {
        if (TFmORXFiltrKontekstowy* ramka = dialog->DodajRamke(nullptr)) {
            TORXFiltrKontekstowy& f = ramka->Filtr;
            f.Rodzaj = poleTekstowe ? TORXFiltrKontekstowy::KindText : TORXFiltrKontekstowy::KindNumber;
            TORXPolaFiltrowane& wybor = poleTekstowe ? f.PolaTekstowe : f.PolaLiczbowe;
            for (int i = 0; i < wybor.GetIleDostepnych(); ++i) wybor.SetWybrane(i, false);
            wybor.Wybierz(kolumna, true);
            ramka->UstawWidoczneKontrolki(false);
            fokus = ramka;
        }
    }
    if (!tekstStartowy.isEmpty() && tekstowe.GetIleDostepnych() > 0) {
        if (cel == nullptr) {
            if (TFmORXFiltrKontekstowy* ramka = dialog->DodajRamke(nullptr)) {
                ramka->Filtr.Rodzaj = TORXFiltrKontekstowy::KindText;
                ramka->UstawWidoczneKontrolki(false);
                fokus = ramka;
            }
        }
        if (fokus != nullptr && fokus->Filtr.Rodzaj == TORXFiltrKontekstowy::KindText) {
            fokus->Filtr.Tekst.SetSekwencja(tekstStartowy);
            dialog->EdytorNaKoniec = fokus->EdTekst;
        }
    }
    if (fokus == nullptr) fokus = dialog->DodajRamke(pustyBezRamki);

    const bool potwierdzone = PokazZPolozeniem(*dialog, polozenie, [&dialog, fokus] {
                                  dialog->Uloz(true);
                                  if (fokus != nullptr) fokus->PierwszyEdytor()->setFocus(Qt::OtherFocusReason);
                                  dialog->OdswiezKontrolki();
                                  dialog->EdytorNaKoniec = nullptr;
                              }) == mrOk;
    if (!potwierdzone) return false;

    TORXFiltrKontekstowy::WyczyscFiltry(filtry);
    for (const TFmORXFiltrKontekstowy* ramka : dialog->Ramki)
        if (ramka->Filtr.CzyJestCos())
            TORXFiltrKontekstowy::DodajFiltr(filtry, &tekstowe, &liczbowe, &ramka->Filtr);
    return true;
}

void ZarejestrujFiltryKontekstowe() {
    UstawEdytorFiltrowKontekstowych([](TDmORXListaElementow* lista, const QString& klucz, const QString& pole,
                                       int indeksFiltra, const QString& tekstStartowy) {
        return PokazFiltryKontekstowe(lista, klucz, pole, tekstStartowy, indeksFiltra);
    });
}
