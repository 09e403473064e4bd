// library/base/dialogs/date_range_dialog.cpp
#include "library/base/dialogs/date_range_dialog.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/status_button_bar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <memory>

using Preset = TORXUstawieniaZakresuDat;

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxFt");

QString tekst(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcja, QString::fromLatin1(key), defaultText);
}

}  // namespace

void TORXRadioButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || isChecked()) return;
    // click() reports the selection as the user's click; the focus event itself must not throw.
    RunGuarded([this] { click(); });
}

// One preset row: its radio button, its key label, its bar button and its range type.
struct TFmORXZakresDat::Wiersz {
    TORXRadioButton* Radio;
    QLabel* KeyLabel;
    const char* Button;
    std::int32_t Type;
    bool Payment;
};

TFmORXZakresDat::TFmORXZakresDat(QWidget* owner, bool zPlatnosciami, const QString& klucz, const Preset& preset)
    : TFmORXWDDlgBase(owner) {
    setObjectName(QStringLiteral("FmORXZakresDat"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    struct Przycisk {
        const char* name;
        const char* text;
        QKeyCombination key;
        bool visible;
    };
    static const Przycisk kPrzyciski[] = {
        {"OK", "OK", QKeyCombination(Qt::Key_F2), true},
        {"Anuluj", "Anuluj", QKeyCombination(Qt::Key_Escape), true},
        {"Zapisz", "Zapisz jako domyślny", QKeyCombination(Qt::AltModifier, Qt::Key_F2), true},
        {"Wszystkie", "Wszystkie", QKeyCombination(Qt::ControlModifier, Qt::Key_W), false},
        {"Wczorajszy", "Wczorajszy", QKeyCombination(Qt::ControlModifier, Qt::Key_Y), false},
        {"Dzisiaj", "Dzisiaj", QKeyCombination(Qt::ControlModifier, Qt::Key_D), false},
        {"OstatnieDni", "OstatnieDni", QKeyCombination(Qt::ControlModifier, Qt::Key_O), false},
        {"OdDaty", "OdDaty", QKeyCombination(Qt::ControlModifier, Qt::Key_A), false},
        {"Zakres", "Zakres", QKeyCombination(Qt::ControlModifier, Qt::Key_Z), false},
        {"PlatneDoTerminu", "PlatneDoTerminu", QKeyCombination(Qt::ControlModifier, Qt::Key_P), false},
        {"PlatneDoDnia", "PlatneDoDnia", QKeyCombination(Qt::ControlModifier, Qt::Key_T), false},
        {"Przyszlosc", "Przyszlosc", QKeyCombination(Qt::ControlModifier, Qt::Key_F), false},
    };
    for (const Przycisk& p : kPrzyciski)
        StatBar->AddButton(QString::fromLatin1(p.name), QString::fromUtf8(p.text), p.key, p.visible);

    QWidget* area = ClientArea();
    QFont keyFont(QStringLiteral("Arial"));
    keyFont.setPixelSize(13);
    QFont boldKeyFont = keyFont;
    boldKeyFont.setBold(true);
    auto label = [&](const char* name, const char* textKey, const QString& text, int left, int top, bool bold) {
        auto* l = new QLabel(textKey != nullptr ? tekst(textKey, text) : text, area);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(bold ? boldKeyFont : keyFont);
        l->move(left, top + 4);
        l->adjustSize();
        return l;
    };
    auto radio = [&](const char* name, const char* textKey, const char* text, int top) {
        auto* r = new TORXRadioButton(tekst(textKey, QString::fromUtf8(text)), area);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(56, top, 157, 24);
        PodlaczKontrolke(r);
        return r;
    };
    auto picker = [&](const char* name, int left, int top) {
        auto* p = new QDateEdit(area);
        p->setObjectName(QString::fromLatin1(name));
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        p->setGeometry(left, top, 97, 24);
        PodlaczKontrolke(p);
        // A date picked from the calendar counts as soon as the calendar closes.
        connect(p->calendarWidget(), &QCalendarWidget::clicked, this, [this, p] {
            QMetaObject::invokeMethod(this, [this, p] { ZmianaKontrolki(p); }, Qt::QueuedConnection);
        });
        return p;
    };
    auto number = [&](const char* name, int top) {
        auto* e = new TMEditor(area);
        e->setObjectName(QString::fromLatin1(name));
        e->SetEditStyle(gesUpDown);
        e->setGeometry(220, top, 97, 24);
        PodlaczEdytor(e);
        return e;
    };

    LblWybor = label("LblWybor", "LblWyborCaption", QStringLiteral("Pokazać dokumenty:"), 8, 4, false);
    // The preset rows, top to bottom: the key label, the radio button (its language key and text) and the row's
    // bar button and range type. The parameters follow below.
    struct WierszProjektu {
        QLabel* TFmORXZakresDat::*keyLabel;
        const char* keyLabelName;
        const char* keyText;
        TORXRadioButton* TFmORXZakresDat::*radio;
        const char* radioName;
        const char* textKey;
        const char* text;
        const char* button;
        std::int32_t type;
        bool payment;
    };
    using F = TFmORXZakresDat;
    static const WierszProjektu kWiersze[] = {
        {&F::LblWszystkie, "LblWszystkie", "Ctrl+W", &F::RbWszystkie, "RbWszystkie", "RbWszystCaption", "WSZYSTKIE",
         "Wszystkie", Preset::Wszystkie, false},
        {&F::LblWczorajszy, "LblWczorajszy", "Ctrl+Y", &F::RbWczorajszy, "RbWczorajszy", "RbWczoraCaption",
         "WCZORAJSZE", "Wczorajszy", Preset::Wczorajszy, false},
        {&F::LblDzisiaj, "LblDzisiaj", "Ctrl+D", &F::RbDzisiaj, "RbDzisiaj", "RbDzisiaCaption", "DZISIEJSZE",
         "Dzisiaj", Preset::Dzisiaj, false},
        {&F::LblOstatnieDni, "LblOstatnieDni", "Ctrl+O", &F::RbOstatnieDni, "RbOstatnieDni", "RbOstatnCaption",
         "Z OSTATNICH", "OstatnieDni", Preset::OstatnieDni, false},
        {&F::LblOdDaty, "LblOdDaty", "Ctrl+A", &F::RbOdDaty, "RbOdDaty", "RbOdDatyCaption", "OD DATY", "OdDaty",
         Preset::OdDaty, false},
        {&F::LblZakres, "LblZakres", "Ctrl+Z", &F::RbZakres, "RbZakres", "RbZakresCaption", "Z OKRESU OD", "Zakres",
         Preset::Zakres, false},
        {&F::LblPlatneDoTerminu, "LblPlatneDoTerminu", "Ctrl+P", &F::RbPlatneDoTerminu, "RbPlatneDoTerminu",
         "RbPlatneCaption", "PŁATNE DO DZISIAJ", "PlatneDoTerminu", Preset::PlatneDoTerminu, true},
        {&F::LblPlatneDoDaty, "LblPlatneDoDaty", "Ctrl+T", &F::RbPlatneDoDaty, "RbPlatneDoDaty",
         "RbPlatneCaption_00001", "PŁATNE DO DNIA", "PlatneDoDnia", Preset::PlatneDoDnia, true},
    };
    int top = 32;
    for (const WierszProjektu& row : kWiersze) {
        QLabel* keyLabel = label(row.keyLabelName, nullptr, QString::fromLatin1(row.keyText), 8, top, true);
        TORXRadioButton* rowRadio = radio(row.radioName, row.textKey, row.text, top);
        this->*row.keyLabel = keyLabel;
        this->*row.radio = rowRadio;
        wiersze_.push_back({rowRadio, keyLabel, row.button, row.type, row.payment});
        top += 32;
    }
    MEdIleDni = number("MEdIleDni", 128);
    LblOstatnichDni = label("LblOstatnichDni", "LblOstatCaption", QStringLiteral("DNI"), 324, 128, false);
    DtpOdDaty = picker("DtpOdDaty", 220, 160);
    LblDoDzisiaj = label("LblDoDzisiaj", "LblDoDziCaption", QStringLiteral("DO DZISIAJ"), 324, 160, false);
    DtpPoczatek = picker("DtpPoczatek", 220, 192);
    LblKoniec = label("LblKoniec", "LblKonieCaption", QStringLiteral("DO"), 324, 192, false);
    DtpKoniec = picker("DtpKoniec", 364, 192);
    MEdTermin = number("MEdTermin", 224);
    LblPlatne = label("LblPlatne", "LblPlatnCaption", QStringLiteral("DNI"), 324, 224, false);
    DtpDataPlat = picker("DtpDataPlat", 220, 256);
    BvPrzyszlosc = new QFrame(area);
    BvPrzyszlosc->setObjectName(QStringLiteral("BvPrzyszlosc"));
    BvPrzyszlosc->setFrameShape(QFrame::HLine);
    BvPrzyszlosc->setFrameShadow(QFrame::Sunken);
    BvPrzyszlosc->setGeometry(8, 286, 453, 2);
    LblPrzyszlosc = label("LblPrzyszlosc", nullptr, QStringLiteral("Ctrl+F"), 8, 296, true);
    CbPrzyszlosc = new QCheckBox(
        tekst("CbPrzyszCaption", QStringLiteral("pokazać też dokumenty z datą późniejszą niż dzisiejsza")), area);
    CbPrzyszlosc->setObjectName(QStringLiteral("CbPrzyszlosc"));
    CbPrzyszlosc->setGeometry(56, 296, 405, 24);
    CbPrzyszlosc->setFocusPolicy(Qt::ClickFocus);
    PodlaczKontrolke(CbPrzyszlosc);
    LblPlatne->setMinimumWidth(QFontMetrics(keyFont).horizontalAdvance(QStringLiteral("DZIEŃ")) + 4);

    setWindowTitle(tekst("Caption", QStringLiteral("Wybierz zakres przeszukiwania")));
    UstawTekstyPrzyciskow(*StatBar, kSekcja,
                          {"PrevCtrl", "NextCtrl", "Enter", "CtrlEnter", "OK", "Anuluj", "Zapisz", "Wszystkie",
                           "Dzisiaj", "OstatnieDni", "OdDaty", "Zakres", "PlatneDoTerminu", "PlatneDoDnia",
                           "Przyszlosc"});
    if (TMStatusButton* b = StatBar->FindButton(QStringLiteral("Wczorajszy")))
        b->SetText(tekst("StatBarButtonsWczorajsText", b->GetText()));

    Ustawienia.Kopiuj(preset);
    Klucz = klucz.trimmed();
    ZPlatnosciami = zPlatnosciami;
    Ustawienia.Popraw(ZPlatnosciami);

    const int gap = TORXBazaDanych::SkalujOdleglosc(8);
    for (QWidget* w : std::initializer_list<QWidget*>{LblPlatneDoTerminu, RbPlatneDoTerminu, MEdTermin, LblPlatne,
                                                      LblPlatneDoDaty, RbPlatneDoDaty, DtpDataPlat})
        w->setVisible(ZPlatnosciami);
    const QWidget* above = ZPlatnosciami ? DtpDataPlat : DtpPoczatek;
    BvPrzyszlosc->move(BvPrzyszlosc->x(), above->geometry().bottom() + 1 + gap);
    LblPrzyszlosc->move(LblPrzyszlosc->x(), BvPrzyszlosc->geometry().bottom() + 1 + gap);
    CbPrzyszlosc->move(CbPrzyszlosc->x(), LblPrzyszlosc->y() - 4);
    const int clientHeight = gap + CbPrzyszlosc->geometry().bottom() + 1;

    QWidget* const tabOrder[] = {RbWszystkie, RbWczorajszy, RbDzisiaj, RbOstatnieDni, MEdIleDni,
                                 RbOdDaty,    DtpOdDaty,    RbZakres,  DtpPoczatek,   DtpKoniec,
                                 RbPlatneDoTerminu, MEdTermin, RbPlatneDoDaty, DtpDataPlat, CbPrzyszlosc};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    MEdIleDni->OnButtonClick = [this](TMCustomGrid&, int, int, bool down) { MEdIleDniButtonClick(down); };
    MEdTermin->OnButtonClick = [this](TMCustomGrid&, int, int, bool down) { MEdTerminButtonClick(down); };

    // The design places the columns for its own font; a wider font moves them right of the widest key label.
    int keyWidth = 0;
    for (const Wiersz& w : wiersze_) keyWidth = std::max(keyWidth, w.KeyLabel->width());
    keyWidth = std::max(keyWidth, LblPrzyszlosc->width());
    const int secondColumn = RbWszystkie->x();
    const int dx = std::max(0, 8 + keyWidth + 4 - secondColumn);
    int right = 0;
    for (QWidget* w : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->x() >= secondColumn) w->move(w->x() + dx, w->y());
        right = std::max(right, w->geometry().right());
    }
    SetSizeable(false);
    ClientArea()->setFixedSize(std::max(474, right + 1 + 8), clientHeight);
}

TFmORXZakresDat::~TFmORXZakresDat() = default;

bool TFmORXZakresDat::BroadcastDialogKey(QWidget* form, QKeyCombination key) {
    const bool arrow = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
    if (arrow && CzyZachowujeStrzalki(PobierzAktywnaKontrolke())) return false;
    return TFmORXWDDlgBase::BroadcastDialogKey(form, key);
}

void TFmORXZakresDat::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    if (event->modifiers() & Qt::AltModifier) RunGuarded([&] { used = StatBar->HandleShortCut(KeyOfEvent(*event)); });
    if (used) {
        event->accept();
        return;
    }
    TFmORXWDDlgBase::keyPressEvent(event);
}

TORXRadioButton* TFmORXZakresDat::WybranyPrzycisk() const {
    for (const Wiersz& w : wiersze_)
        if (w.Type == Ustawienia.JakiZakres && (!w.Payment || ZPlatnosciami)) return w.Radio;
    return RbWszystkie;
}

bool TFmORXZakresDat::CzyParametrowa(QWidget* control) const {
    return control == MEdIleDni || control == DtpOdDaty || control == DtpPoczatek || control == DtpKoniec ||
           control == MEdTermin || control == DtpDataPlat;
}

bool TFmORXZakresDat::CzyOstatniaWWierszu(QWidget* control) const {
    return control == RbWszystkie || control == RbWczorajszy || control == RbDzisiaj || control == MEdIleDni ||
           control == DtpOdDaty || control == DtpKoniec || control == MEdTermin || control == DtpDataPlat;
}

bool TFmORXZakresDat::CzyZachowujeStrzalki(QWidget* control) const {
    return control == MEdIleDni || control == DtpOdDaty || control == MEdTermin || control == DtpDataPlat;
}

void TFmORXZakresDat::UstawDate(QDateEdit* picker, TDateTime date) { picker->setDate(QDateFromDateTime(date)); }

TDateTime TFmORXZakresDat::DataZ(QDateEdit* picker) const { return DateTimeFromQDate(picker->date()); }

void TFmORXZakresDat::OdswiezStan() {
    TFmORXWDDlgBase::OdswiezStan();
    QWidget* focused = PobierzAktywnaKontrolke();
    if (CzyParametrowa(focused)) OstatniaKontrolka = focused;
}

bool TFmORXZakresDat::ObsluzNawigacje(QWidget* control, bool forward) {
    // Up and Down walk the column of presets; the two ends of a period swap between themselves.
    std::vector<QWidget*> column;
    for (const Wiersz& w : wiersze_)
        if (!w.Payment || ZPlatnosciami) column.push_back(w.Radio);
    for (size_t i = 0; i < column.size(); ++i) {
        if (column[i] != control) continue;
        const size_t target = forward ? std::min(i + 1, column.size() - 1) : (i == 0 ? 0 : i - 1);
        if (target != i) PokazKontrolke(column[target]);
        return true;
    }
    if (control == DtpPoczatek || control == DtpKoniec) {
        ZatwierdzAktywnaKontrolke();
        PokazKontrolke(control == DtpPoczatek ? DtpKoniec : DtpPoczatek);
        return true;
    }
    if (CzyZachowujeStrzalki(control)) return true;
    return TFmORXWDDlgBase::ObsluzNawigacje(control, forward);
}

void TFmORXZakresDat::PobierzTekstKontrolki(QString& text, QWidget* control, bool display) {
    if (control == MEdIleDni) text = QString::number(Ustawienia.IleOstatnichDni);
    if (control == MEdTermin)
        text = (Ustawienia.TerminPlatnosci >= 0 ? QStringLiteral("+") : QString()) +
               QString::number(Ustawienia.TerminPlatnosci);
    TFmORXWDDlgBase::PobierzTekstKontrolki(text, control, display);
}

namespace {

// A number typed into a days editor: blanks and one leading "+" dropped; no number keeps `value`.
void czytajLiczbe(const QString& typed, std::int32_t& value) {
    QString text = typed.trimmed();
    if (text.startsWith(u'+')) text = text.mid(1).trimmed();
    int number = value;
    if (CzytajLiczbeCalkowita(text, number)) value = number;
}

}  // namespace

void TFmORXZakresDat::ZapiszKontrolke(QWidget* control) {
    const std::int32_t type = Ustawienia.JakiZakres;
    if (qobject_cast<TORXRadioButton*>(control) != nullptr) {
        std::int32_t chosen = type;
        for (const Wiersz& w : wiersze_) {
            if (w.Radio->isChecked() && (!w.Payment || ZPlatnosciami)) {
                chosen = w.Type;
                break;
            }
        }
        if (chosen != type) {
            Ustawienia.JakiZakres = chosen;
            Ustawienia.Popraw(ZPlatnosciami);
            if (!GetOdswiezanieTekstow()) OdswiezKontrolki();
        }
    } else if (control == MEdIleDni && type == Preset::OstatnieDni) {
        czytajLiczbe(MEdIleDni->GetText(), Ustawienia.IleOstatnichDni);
        Ustawienia.Popraw(ZPlatnosciami);
    } else if (control == DtpOdDaty && type == Preset::OdDaty) {
        Ustawienia.DataPoczatkowa = DataZ(DtpOdDaty);
        Ustawienia.Popraw(ZPlatnosciami);
    } else if (control == DtpPoczatek && type == Preset::Zakres) {
        Ustawienia.PoczatekZakresu = DataZ(DtpPoczatek);
        Ustawienia.KoniecZakresu = std::max(Ustawienia.KoniecZakresu, Ustawienia.PoczatekZakresu);
        Ustawienia.Popraw(ZPlatnosciami);
        if (!GetOdswiezanieTekstow()) PoZmianieKontrolki(DtpKoniec);
    } else if (control == DtpKoniec && type == Preset::Zakres) {
        Ustawienia.KoniecZakresu = DataZ(DtpKoniec);
        Ustawienia.PoczatekZakresu = std::min(Ustawienia.PoczatekZakresu, Ustawienia.KoniecZakresu);
        Ustawienia.Popraw(ZPlatnosciami);
        if (!GetOdswiezanieTekstow()) PoZmianieKontrolki(DtpPoczatek);
    } else if (control == MEdTermin && type == Preset::PlatneDoTerminu) {
        czytajLiczbe(MEdTermin->GetText(), Ustawienia.TerminPlatnosci);
        Ustawienia.Popraw(ZPlatnosciami);
    } else if (control == DtpDataPlat && type == Preset::PlatneDoDnia) {
        Ustawienia.DataPlatnosci = DataZ(DtpDataPlat);
        Ustawienia.Popraw(ZPlatnosciami);
    } else if (control == CbPrzyszlosc && type >= Preset::Wczorajszy && type <= Preset::OdDaty) {
        Ustawienia.PrzyszloscTez = CbPrzyszlosc->isChecked();
        if (PobierzAktywnaKontrolke() == CbPrzyszlosc) {
            // The check box is no stop of its own: the focus goes back to the row it belongs to.
            QWidget* back = type == Preset::Wczorajszy ? static_cast<QWidget*>(RbWczorajszy)
                            : type == Preset::Dzisiaj  ? static_cast<QWidget*>(RbDzisiaj)
                            : type == Preset::OstatnieDni
                                ? (OstatniaKontrolka == MEdIleDni ? static_cast<QWidget*>(MEdIleDni) : RbOstatnieDni)
                                : (OstatniaKontrolka == DtpOdDaty ? static_cast<QWidget*>(DtpOdDaty) : RbOdDaty);
            PokazKontrolke(back);
        }
    }
    TFmORXWDDlgBase::ZapiszKontrolke(control);
}

void TFmORXZakresDat::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (CzyOstatniaWWierszu(control)) {
        goToNext = false;
        if (!withCtrl) StatBar->ButtonByName(QStringLiteral("OK"))->DoClick();
    }
    TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
}

void TFmORXZakresDat::PoZmianieKontrolki(QWidget* control) {
    const std::int32_t type = Ustawienia.JakiZakres;
    auto refreshEditor = [](TMEditor* editor, bool enabled) {
        editor->DiscardEditor();
        editor->InvalidateGrid();
        editor->setEnabled(enabled);
    };
    if (auto* radio = qobject_cast<TORXRadioButton*>(control)) {
        for (const Wiersz& w : wiersze_) {
            if (w.Radio != radio) continue;
            const bool selected = w.Type == type && (!w.Payment || ZPlatnosciami);
            if (selected) {
                radio->setChecked(true);
            } else if (radio->isChecked()) {
                // No preset may be left shown as chosen: the exclusive group would keep it.
                radio->setAutoExclusive(false);
                radio->setChecked(false);
                radio->setAutoExclusive(true);
            }
        }
    } else if (control == MEdIleDni) {
        refreshEditor(MEdIleDni, type == Preset::OstatnieDni);
    } else if (control == DtpOdDaty) {
        UstawDate(DtpOdDaty, Ustawienia.DataPoczatkowa);
        DtpOdDaty->setEnabled(type == Preset::OdDaty);
    } else if (control == DtpPoczatek || control == DtpKoniec) {
        UstawDate(DtpPoczatek, Ustawienia.PoczatekZakresu);
        UstawDate(DtpKoniec, Ustawienia.KoniecZakresu);
        DtpPoczatek->setEnabled(type == Preset::Zakres);
        DtpKoniec->setEnabled(type == Preset::Zakres);
    } else if (control == MEdTermin) {
        refreshEditor(MEdTermin, ZPlatnosciami && type == Preset::PlatneDoTerminu);
        const bool oneDay = Ustawienia.TerminPlatnosci == 1 || Ustawienia.TerminPlatnosci == -1;
        LblPlatne->setText(oneDay ? tekst("LblPlatnCaption_00001", QStringLiteral("DZIEŃ"))
                                  : tekst("LblPlatnCaption_00002", QStringLiteral("DNI")));
    } else if (control == DtpDataPlat) {
        if (ZPlatnosciami) UstawDate(DtpDataPlat, Ustawienia.DataPlatnosci);
        DtpDataPlat->setEnabled(ZPlatnosciami && type == Preset::PlatneDoDnia);
    } else if (control == CbPrzyszlosc) {
        const bool withFuture = type >= Preset::Wczorajszy && type <= Preset::OdDaty;
        CbPrzyszlosc->setChecked(Ustawienia.PrzyszloscTez);
        CbPrzyszlosc->setEnabled(withFuture);
        LblPrzyszlosc->setEnabled(withFuture);
    }
    TFmORXWDDlgBase::PoZmianieKontrolki(control);
}

void TFmORXZakresDat::UstawPasekStanu(TMStatusButtonBar* bar) {
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK")))
        ok->SetShortCutText(CzyOstatniaWWierszu(PobierzAktywnaKontrolke()) ? QStringLiteral("F2, Enter") : QString());
    if (TMStatusButton* save = bar->FindButton(QStringLiteral("Zapisz")))
        save->SetText(ZPlatnosciami ? tekst("TextFDlaRozl", QStringLiteral("Zapisz jako domyślny dla rozliczeń"))
                                    : tekst("TextFDlaRozl_00001", QStringLiteral("Zapisz jako domyślny")));
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXZakresDat::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (!mayAct) return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
    if (ZakonczPrzyciskiem(*this, *button)) return true;
    if (button->HasName(QStringLiteral("Zapisz"))) {
        OdswiezTekstyEdytorow();
        Ustawienia.ZapiszWRejestrze(Klucz);
        return true;
    }
    for (const Wiersz& w : wiersze_) {
        if (!button->HasName(QString::fromLatin1(w.Button))) continue;
        if (w.Payment && !ZPlatnosciami) break;
        if (PobierzAktywnaKontrolke() != w.Radio) PokazKontrolke(w.Radio);
        return true;
    }
    if (button->HasName(QStringLiteral("Przyszlosc"))) {
        const std::int32_t type = Ustawienia.JakiZakres;
        if (type < Preset::Wczorajszy || type > Preset::OdDaty) return false;
        Ustawienia.PrzyszloscTez = !Ustawienia.PrzyszloscTez;
        PoZmianieKontrolki(CbPrzyszlosc);
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXZakresDat::PrzestawLiczbe(TMEditor* editor, std::int32_t& value, int step) {
    if (!editor->isEnabled()) return;
    editor->HideEditorNoMove();
    value += step;
    Ustawienia.Popraw(ZPlatnosciami);
    PoZmianieKontrolki(editor);
}

void TFmORXZakresDat::MEdIleDniButtonClick(bool down) {
    RunGuarded([&] { PrzestawLiczbe(MEdIleDni, Ustawienia.IleOstatnichDni, down ? -1 : 1); });
}

void TFmORXZakresDat::MEdTerminButtonClick(bool down) {
    RunGuarded([&] { PrzestawLiczbe(MEdTermin, Ustawienia.TerminPlatnosci, down ? -1 : 1); });
}

bool WybierzZakresDat(TORXUstawieniaZakresuDat& preset, const QString& klucz, bool zPlatnosciami) {
    const auto dialog = std::make_unique<TFmORXZakresDat>(nullptr, zPlatnosciami, klucz, preset);
    dialog->OdswiezKontrolki();
    dialog->WybranyPrzycisk()->setFocus(Qt::ActiveWindowFocusReason);
    if (PokazZPolozeniem(*dialog, QStringLiteral("Okna\\") + klucz) != mrOk) return false;
    preset.Kopiuj(dialog->Ustawienia);
    return true;
}

void ZarejestrujOknoZakresuDat() { TORXUstawieniaZakresuDat::UstawOknoWyboru(&WybierzZakresDat); }
