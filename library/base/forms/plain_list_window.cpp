// library/base/forms/plain_list_window.cpp
#include "library/base/forms/plain_list_window.h"

#include "library/base/dialogs/column_config_dialog.h"
#include "library/base/forms/element_icon.h"
#include "library/base/modules/context.h"
#include "library/base/modules/list_module.h"
#include "library/base/modules/modal_result.h"
#include "library/base/printing/list_printing.h"
#include "library/base/search/header_layout.h"
#include "platform/foundation/config.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMetaObject>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxWyk1");

// The system parameter that names the characters the database skips when it sorts.
constexpr int kParametrZnakowPomijanych = 57;
// Keys typed this soon after a change of marks are the marking "+" and "-": they never reach the search.
constexpr qint64 kOchronaZaznaczania = 500;
// An Enter this soon after a search keystroke belongs to the typing and chooses nothing.
constexpr qint64 kOchronaEnter = 200;

qint64 teraz() { return QDateTime::currentMSecsSinceEpoch(); }

// The first shown clickable section with a name, and whether a shown clickable section is the field.
TMSection* pierwszaDoSortowania(const TMHeader& header) {
    for (int k = 0; k < header.GetActiveCount(); ++k) {
        TMSection* s = header.GetActiveSection(k);
        if (s->GetAllowClick() && !s->GetName().trimmed().isEmpty()) return s;
    }
    return nullptr;
}

bool mozeSortowac(const TMHeader& header, const QString& pole) {
    for (int k = 0; k < header.GetActiveCount(); ++k) {
        const TMSection* s = header.GetActiveSection(k);
        if (s->GetAllowClick() && !s->GetName().trimmed().isEmpty() && s->HasName(pole)) return true;
    }
    return false;
}

}  // namespace

TFmORXWykazZwykly::TFmORXWykazZwykly(QWidget* owner, TDmORXListaElementow* lista, int tryb)
    : TFmORXWykazElementow(owner, lista, tryb) {
    setObjectName(QStringLiteral("FmORXWykazZwykly"));
    if (StatBar->FindButton(QStringLiteral("Kolumny")) == nullptr)
        StatBar->AddButton("Kolumny", "Ustawienia", QKeyCombination(Qt::ControlModifier, Qt::Key_F8));
    UstawTekstyPrzyciskowWykazu(kSection);

    auto* layout = new QVBoxLayout(ObszarListy());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Header = new TMHeader(ObszarListy());
    Header->setObjectName(QStringLiteral("Header"));
    Header->OnSectionClick = [this](TMHeader&, TMSection& sekcja, Qt::MouseButton button) {
        HeaderSectionClick(sekcja, button);
    };
    layout->addWidget(Header);

    GrZnajdz = new TMTextGrid(ObszarListy());
    GrZnajdz->setObjectName(QStringLiteral("GrZnajdz"));
    GrZnajdz->SetHeader(Header);
    GrZnajdz->SetMode(mgmStatic);
    GrZnajdz->SetRowSelect(true);
    GrZnajdz->SetScrollBars(false);
    GrZnajdz->SetRowCount(1);
    GrZnajdz->setFocusPolicy(Qt::NoFocus);
    GrZnajdz->setEnabled(false);
    GrZnajdz->setFixedHeight(GrZnajdz->GetDefaultRowHeight() + 2);
    GrZnajdz->hide();
    GrZnajdz->OnGetText = [this](TMCustomGrid&, int col, int, QString& text) {
        text.clear();
        if (col != KolumnaSzukania) return;
        text = TekstSzukania;
        if (KursorWidoczny && CzySzukanieAktywne(true)) text += QLatin1Char('|');
    };
    GrZnajdz->OnGetColors = [this](TMCustomGrid&, int col, int, bool, QColor& font, QColor& background) {
        font = QColor(255, 0, 0);
        background = col == KolumnaSzukania ? palette().color(QPalette::Base) : palette().color(QPalette::Button);
    };
    layout->addWidget(GrZnajdz);

    GrDane = new TMDataGrid(ObszarListy());
    GrDane->setObjectName(QStringLiteral("GrDane"));
    GrDane->SetHeader(Header);
    GrDane->SetMode(mgmStatic);
    GrDane->SetRowSelect(true);
    GrDane->OnKeyDown = [this](TMCustomGrid&, int& key, Qt::KeyboardModifiers shift) { GrDaneKeyDown(key, shift); };
    GrDane->OnKeyPress = [this](TMCustomGrid&, QChar& key) { GrDaneKeyPress(key); };
    GrDane->OnCanProcessKeyDown = [this](TMCustomGrid&, int key, Qt::KeyboardModifiers, bool& canProcess) {
        if (key == Qt::Key_Space && !TekstSzukania.trimmed().isEmpty()) canProcess = false;
    };
    GrDane->OnGetEditStyle = [this](TMCustomGrid&, int col, int row, int& style, bool&) {
        if (CzyTrybZaznaczania() && col == 0 && row >= 0 && row < Lista->PobierzLiczbe()) style = gesCheckBox;
    };
    GrDane->OnGetCheckState = [this](TMCustomGrid&, int, int row, TMCheckState& state) { GrDaneCheckState(row, state); };
    GrDane->OnButtonClick = [this](TMCustomGrid&, int, int, bool state) { GrDaneButtonClick(state); };
    GrDane->OnGetColors = [this](TMCustomGrid&, int col, int row, bool selected, QColor& font, QColor& background) {
        GrDaneColors(col, row, selected, font, background);
    };
    GrDane->OnGetGraphicNames = [this](TMCustomGrid&, int col, int row, TMCellGraphics& graphics) {
        GrDaneGraphicNames(col, row, graphics);
    };
    GrDane->OnCellClick = [this](TMCustomGrid&, int col, int row, const TMCellClick& click) {
        GrDaneCellClick(col, row, click);
    };
    GrDane->OnSelectCell = [this](TMCustomGrid&, int, int, bool&) {
        // The grid moves after this event: what follows the move runs once it is done, knowing whether the
        // search caused it.
        const bool wSzukaniu = WTrakcieSzukania;
        QMetaObject::invokeMethod(this, [this, wSzukaniu] { GrDaneSelectCell(wSzukaniu); }, Qt::QueuedConnection);
    };
    GrDane->OnTopLeftChanged = [this](TMCustomGrid&) { OdlozJesliTrzeba(); };
    GrDane->OnExit = [this](TMCustomGrid&) {
        if (!CzySzukanieAktywne(false)) PrzedAkcja(false);
    };
    GrDane->OnNavigation = [this](TMCustomGrid&, int kind, bool& handled) {
        handled = true;
        if (kind == mnkAppend) return;
        const int przed1 = GrDane->GetRow();
        const int przed2 = GrDane->GetTopRow();
        GrDane->DoNavigation(kind, QApplication::keyboardModifiers());
        if (PobierzAktywnaKontrolke() != GrDane) return;
        const int ostatni = std::max(0, Lista->PobierzLiczbe() - 1);
        auto przytnij = [ostatni](int r) { return std::clamp(r, 0, ostatni); };
        PoNawigacji(GrDane, kind, przytnij(przed1), przytnij(przed2), przytnij(GrDane->GetRow()),
                    przytnij(GrDane->GetTopRow()));
        PoZmianieWSiatce(GrDane);
    };
    layout->addWidget(GrDane, 1);
    GrDane->SetDataSet(&Lista->Query);
    if (Tryb == 3 || Tryb == 4) GrDane->SetMultiSelect(true);

    TimerKasowaniePrzeszukiwarki = new QTimer(this);
    TimerKasowaniePrzeszukiwarki->setInterval(300);
    connect(TimerKasowaniePrzeszukiwarki, &QTimer::timeout, this,
            &TFmORXWykazZwykly::TimerKasowaniePrzeszukiwarkiTimer);

    OstatniaSiatka = GrDane;
    setMinimumSize(500, 250);
    resize(611, 211 + StatBar->sizeHint().height());
    PrzedAkcja(true);
}

TFmORXWykazZwykly::~TFmORXWykazZwykly() = default;

void TFmORXWykazZwykly::UstawTekstyPrzyciskowWykazu(const QString& sekcja,
                                                    std::initializer_list<TORXTekstPrzycisku> dodatkowe) {
    UstawTekstyWspolnychPrzyciskow(sekcja);
    UstawTekstyPrzyciskow(sekcja, {{"Szczegoly", "StatBarButtons1Text_00011"},
                                   {"Odswiez", "StatBarButtons1Text_00012"},
                                   {"KontekstKol", "StatBarButtonsKontekstText"},
                                   {"Kolumny", "StatBarButtons1Text_00014"}});
    UstawTekstyPrzyciskow(sekcja, dodatkowe);
}

template <class F>
auto TFmORXWykazZwykly::NaWierszu(int wiersz, F f) {
    TMCustomDataSet& dane = Lista->Query;
    dane.BeginScrollUpdate();
    const int biezacy = Lista->PobierzPozycje();
    struct Powrot {
        TDmORXListaElementow* lista;
        int wiersz;
        ~Powrot() {
            if (wiersz >= 0) lista->Query.SetPosition(wiersz);
            lista->Query.EndScrollUpdate();
        }
    } powrot{Lista, biezacy};
    Lista->UstawPozycje(wiersz);
    return f();
}

// ---- hooks ---------------------------------------------------------------------------------------------------

void TFmORXWykazZwykly::OdswiezWyszukiwarke() { PoZmianieKontrolki(GrZnajdz); }

bool TFmORXWykazZwykly::CzySzukanieAktywne(bool sprawdzFokus) {
    return !(PobierzAktywnaKontrolke() == GrDane && sprawdzFokus && !GrDane->hasFocus());
}

bool TFmORXWykazZwykly::PobierzOpisKolumny(const TMSection& sekcja, QString& tytul, int, int& wyrownanie,
                                           int& typWartosci) {
    tytul = sekcja.GetTitle();
    typWartosci = wtTekst;
    wyrownanie = static_cast<int>(sekcja.GetAlignment());
    return true;
}

bool TFmORXWykazZwykly::PobierzOpisPodsumowania(const TMSection& sekcja, QString& tytul, int cel, int& wyrownanie,
                                                int& typWartosci) {
    PobierzOpisKolumny(sekcja, tytul, cel, wyrownanie, typWartosci);
    return false;
}

QWidget* TFmORXWykazZwykly::ZapamietajAktywnaSiatke() {
    QWidget* aktywna = PobierzAktywnaKontrolke();
    if (aktywna == GrDane) OstatniaSiatka = GrDane;
    return aktywna;
}

bool TFmORXWykazZwykly::CzyMoznaSzukacWKolumnie(const QString&) { return false; }
bool TFmORXWykazZwykly::CzyUkrycWyszukiwarke() { return true; }

const unsigned char* TFmORXWykazZwykly::PobierzZnakiPomijane() {
    if (!ZnakiPomijaneGotowe) {
        QString znaki;
        if (TORXKontekst* wykazy = PobierzWykazy())
            if (TMCfgParam* parametr = wykazy->PobierzParametr(kParametrZnakowPomijanych, true))
                znaki = parametr->GetAsString().trimmed();
        // Tax numbers are stored with and without dashes: they compare alike.
        if (Lista->PoleSortowania == QLatin1String("NIP") && !znaki.contains(QLatin1Char('-')))
            znaki += QLatin1Char('-');
        ZnakiPomijane.fill(0);
        OznaczZnakiPomijane(ZnakiPomijane, znaki);
        ZnakiPomijaneGotowe = true;
    }
    return ZnakiPomijane.data();
}

void TFmORXWykazZwykly::PobierzKoloryWiersza(int, int, bool, QColor&, QColor&) {}

void TFmORXWykazZwykly::UstawObrazki() {
    if (TMPicList* obrazki = PicListElementy(PobierzWykazy())) GrDane->SetPicList(obrazki);
}

void TFmORXWykazZwykly::PoWyborzeKomorki() {}
bool TFmORXWykazZwykly::ObsluzPodwojneKlikniecie(int, int, bool) { return false; }
bool TFmORXWykazZwykly::CzyZapisacWidocznoscKolumny(const QString&) { return true; }
void TFmORXWykazZwykly::PoZmianieWSiatce(QWidget*) {}

bool TFmORXWykazZwykly::CzyOdlozycObsluge(int& parametr, QWidget*) {
    parametr = 0;
    return false;
}

void TFmORXWykazZwykly::ObsluzOdlozone(int) {}
void TFmORXWykazZwykly::PoNawigacji(QWidget*, int, int, int, int, int) {}
void TFmORXWykazZwykly::OdswiezWiersz(int wiersz) { GrDane->InvalidateRow(wiersz); }

// ---- overrides -----------------------------------------------------------------------------------------------

void TFmORXWykazZwykly::OdswiezStan() {
    ZapamietajAktywnaSiatke();
    TFmORXWykazElementow::OdswiezStan();
}

void TFmORXWykazZwykly::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (control != GrDane) {
        TFmORXWykazElementow::ObsluzEnter(control, goToNext, withCtrl);
        return;
    }
    goToNext = false;
    if (teraz() - CzasOstatniegoZnaku < kOchronaEnter) return;
    WybierzWiersz(GrDane->GetRow(), withCtrl);
}

void TFmORXWykazZwykly::PoZmianieKontrolki(QWidget* control) {
    if (control == GrDane) {
        GrDane->SetMultiSelect(Tryb == 3 || Tryb == 4);
        GrDane->SetDataSet(&Lista->Query);
        GrDane->InvalidateGrid();
    } else if (control == Header) {
        UstawObrazki();
        int k = 0;
        TMSection* sortowana = nullptr;
        for (int i = 0; i < Header->Sections().GetCount(); ++i) {
            TMSection& s = *Header->Sections().GetItem(i);
            if (s.GetActive()) {
                ++k;
                s.SetImageIndex(!s.GetAllowClick() || k > 10 ? -1 : k % 10);
            }
            const bool sortuje = !Lista->PoleSortowania.trimmed().isEmpty() && s.HasName(Lista->PoleSortowania);
            s.SetImageIndex2(sortuje ? (Lista->SortowanieRosnace ? 10 : 11) : -1);
            if (sortuje) sortowana = &s;
        }
        KolumnaSzukania = -1;
        if (sortowana != nullptr && sortowana->GetActive() && OpcjeWyszukiwania().WyszukiwanieWSortowanejKolumnie &&
            CzyMoznaSzukacWKolumnie(Lista->PoleSortowania))
            KolumnaSzukania = sortowana->GetActiveIndex();
    } else if (control == GrZnajdz) {
        GrZnajdz->setVisible(!(KolumnaSzukania < 0 && CzyUkrycWyszukiwarke()));
        GrZnajdz->InvalidateGrid();
    }
    TFmORXWykazElementow::PoZmianieKontrolki(control);
}

bool TFmORXWykazZwykly::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (!button->HasName(QStringLiteral("Kolumny")))
        return TFmORXWykazElementow::KliknietoPrzyciskPaska(button, keysFree, mayAct);
    // The base refuses the button without the right to change columns.
    if (!mayAct || !button->GetEnabled() || TFmORXWykazElementow::KliknietoPrzyciskPaska(button, keysFree, mayAct))
        return mayAct;
    PrzedAkcja(false);
    bool zmieniono = false;
    Header->Sections().BeginUpdate();
    try {
        // A hidden window of the same kind holds the columns as its constructor defines them: the defaults.
        std::unique_ptr<IORXOknoWykazu> wzor = Lista->UtworzOknoWykazu(Tryb);
        auto* domyslne = dynamic_cast<TFmORXWykazZwykly*>(wzor.get());
        zmieniono = KonfigurujKolumnyWykazu(Header, domyslne != nullptr ? domyslne->Header : nullptr);
    } catch (...) {
        Header->Sections().EndUpdate();
        EMException::ShowExceptionNow();
        return true;
    }
    Header->Sections().EndUpdate();
    if (zmieniono) {
        try {
            Odswiez(CzyOdswiezycPrzyPokazaniu());
        } catch (...) {
            EMException::ShowExceptionNow();
        }
    }
    return true;
}

void TFmORXWykazZwykly::PrzedAkcja(bool reset) {
    const bool byl = !TekstSzukania.isEmpty();
    TekstSzukania.clear();
    if (reset) {
        KolumnaSzukania = -1;
        CzasOstatniegoZnaku = 0;
        KursorWidoczny = false;
    }
    if (byl && GrZnajdz != nullptr) GrZnajdz->InvalidateGrid();
}

void TFmORXWykazZwykly::WczytajPolozenie(const QString& key) {
    TFmORXWykazElementow::WczytajPolozenie(key);
    WczytajOpcjeWyszukiwania();
    QString pole = Lista->PoleSortowania;
    bool rosnaco = Lista->SortowanieRosnace;
    WczytajUkladKolumn(Header, key, pole, true, rosnaco);
    Lista->UstawPoleSortowania(pole);
    Lista->UstawSortowanieRosnace(rosnaco);
}

void TFmORXWykazZwykly::ZapiszPolozenie(const QString& key) {
    TMacSetOfIntegers bezWidocznosci;
    for (int i = 0; i < Header->Sections().GetCount(); ++i)
        if (!CzyZapisacWidocznoscKolumny(Header->Sections().GetItem(i)->GetName())) bezWidocznosci.Add(i);
    TFmORXWykazElementow::ZapiszPolozenie(key);
    ZapiszUkladKolumn(Header, key, Lista->PoleSortowania, &bezWidocznosci, Lista->SortowanieRosnace);
}

void TFmORXWykazZwykly::PrzyZamknieciuOkna() {
    TimerKasowaniePrzeszukiwarki->stop();
    TFmORXWykazElementow::PrzyZamknieciuOkna();
}

std::unique_ptr<TORXKolumnyWydruku> TFmORXWykazZwykly::KolumnyWydruku() {
    auto kolumny = std::make_unique<TORXKolumnyWydruku>(*Header, &Lista->Query);
    kolumny->OpisKolumny = [this](const TMSection& s, QString& tytul, int cel, int& wyrownanie, int& typ) {
        return PobierzOpisKolumny(s, tytul, cel, wyrownanie, typ);
    };
    kolumny->OpisPodsumowania = [this](const TMSection& s, QString& tytul, int cel, int& wyrownanie, int& typ) {
        return PobierzOpisPodsumowania(s, tytul, cel, wyrownanie, typ);
    };
    return kolumny;
}

void TFmORXWykazZwykly::ZaznaczWszystkie() {
    TFmORXWykazElementow::ZaznaczWszystkie();
    PoZmianieKontrolki(GrDane);
}
void TFmORXWykazZwykly::OdznaczWszystkie() {
    TFmORXWykazElementow::OdznaczWszystkie();
    PoZmianieKontrolki(GrDane);
}
void TFmORXWykazZwykly::OdwrocZaznaczenie() {
    TFmORXWykazElementow::OdwrocZaznaczenie();
    PoZmianieKontrolki(GrDane);
}
void TFmORXWykazZwykly::ZaznaczTylkoBiezacy() {
    TFmORXWykazElementow::ZaznaczTylkoBiezacy();
    PoZmianieKontrolki(GrDane);
}

bool TFmORXWykazZwykly::CzyEdycjaDozwolona() { return PobierzAktywnaKontrolke() == GrDane; }

void TFmORXWykazZwykly::PrzywrocFokus() {
    if (!CzyEdycjaDozwolona() && OstatniaSiatka != nullptr) PokazKontrolke(OstatniaSiatka);
}

void TFmORXWykazZwykly::Odswiez(bool full) {
    PrzedAkcja(true);
    GrDane->BeginUpdate();
    struct KoniecAktualizacji {
        TMDataGrid* grid;
        ~KoniecAktualizacji() { grid->EndUpdate(); }
    } koniec{GrDane};

    // A sort column that is hidden or gone is dropped; an unsorted list takes the first column it can sort by.
    if (!Lista->PoleSortowania.trimmed().isEmpty() && !mozeSortowac(*Header, Lista->PoleSortowania.trimmed()))
        Lista->UstawPoleSortowania(QString());
    if (Lista->PoleSortowania.trimmed().isEmpty()) {
        if (TMSection* s = pierwszaDoSortowania(*Header)) {
            Lista->UstawPoleSortowania(s->GetName().trimmed());
            Lista->UstawSortowanieRosnace(true);
        }
    }
    try {
        PoZmianieKontrolki(Header);
        OdswiezWyszukiwarke();
        TFmORXWykazElementow::Odswiez(full);
    } catch (...) {
        OdswiezWyszukiwarke();
        PrzywrocFokus();
        PoZmianieWSiatce(GrDane);
        throw;
    }
    if (Lista->PoleSortowania == QLatin1String("NIP") || PoprzedniePoleSortowania == QLatin1String("NIP")) {
        ZnakiPomijane.fill(0);
        ZnakiPomijaneGotowe = false;
    }
    PoprzedniePoleSortowania = Lista->PoleSortowania;
    GrDane->SetRow(std::max(0, Lista->PobierzPozycje()));
    OdswiezWyszukiwarke();
    PrzywrocFokus();
    PoZmianieWSiatce(GrDane);
}

void TFmORXWykazZwykly::PoZmianieZaznaczenia(bool repaint) {
    TFmORXWykazElementow::PoZmianieZaznaczenia(repaint);
    CzasZmianyZaznaczenia = teraz();
    if (repaint) PoZmianieKontrolki(GrDane);
}

// ---- handlers ------------------------------------------------------------------------------------------------

void TFmORXWykazZwykly::HeaderSectionClick(TMSection& sekcja, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    try {
        PrzedAkcja(true);
        const QString stare = Lista->PoleSortowania.trimmed();
        const bool staryKierunek = Lista->SortowanieRosnace;
        const QString nazwa = sekcja.GetName().trimmed();
        if (nazwa.isEmpty()) return;
        if (TMSection::IsTheSameName(nazwa, stare)) {
            Lista->UstawSortowanieRosnace(!staryKierunek);
        } else {
            Lista->UstawPoleSortowania(nazwa);
            if (TMSection::IsTheSameName(Lista->PoleSortowania, nazwa)) Lista->UstawSortowanieRosnace(true);
        }
        if (Lista->PoleSortowania != stare || Lista->SortowanieRosnace != staryKierunek) Odswiez(false);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

qint64 TFmORXWykazZwykly::LimitSzukania() {
    return static_cast<qint64>(std::clamp(OpcjeWyszukiwania().Timeout, 1, 59)) * 1000;
}

void TFmORXWykazZwykly::TimerKasowaniePrzeszukiwarkiTimer() {
    if (KolumnaSzukania < 0 || GetModalResult() != mrNone) return;
    if (QApplication::activeWindow() != this) {
        if (TekstSzukania.isEmpty() && !KursorWidoczny) return;
        PrzedAkcja(false);
        KursorWidoczny = false;
    } else {
        KursorWidoczny = !KursorWidoczny;
        if (!CzySzukanieAktywne(false) || CzasOstatniegoZnaku + LimitSzukania() < teraz()) PrzedAkcja(false);
    }
    GrZnajdz->InvalidateCell(KolumnaSzukania, 0);
}

void TFmORXWykazZwykly::showEvent(QShowEvent* event) {
    TFmORXWykazElementow::showEvent(event);
    if (!TimerKasowaniePrzeszukiwarki->isActive()) TimerKasowaniePrzeszukiwarki->start();
}

void TFmORXWykazZwykly::GrDaneKeyDown(int& key, Qt::KeyboardModifiers shift) {
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool keypad = shift.testFlag(Qt::KeypadModifier);
    // Ctrl+1 .. Ctrl+9, Ctrl+0 (the main keyboard's digits) sort by the shown column of that number.
    if (mods == Qt::ControlModifier && !keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int numer = key == Qt::Key_0 ? 10 : key - Qt::Key_0;
        key = 0;
        if (numer <= Header->GetActiveCount()) {
            TMSection* s = Header->GetActiveSection(numer - 1);
            if (s->GetAllowClick()) HeaderSectionClick(*s, Qt::LeftButton);
        }
        return;
    }
    if (!CzyTrybZaznaczania() || !keypad || !CzyZaznaczanieDozwolone()) return;
    if (key != Qt::Key_Plus && key != Qt::Key_Minus && key != Qt::Key_Asterisk) return;
    const int k = key;
    key = 0;
    try {
        if (k == Qt::Key_Asterisk) {
            if (mods == Qt::NoModifier && !CzyJedenZaznaczony()) OdwrocZaznaczenie();
            return;
        }
        if (mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier)) return;
        const bool naBiezacym = GrDane->GetRow() >= 0 && GrDane->GetRow() == Lista->PobierzPozycje();
        if (CzyJedenZaznaczony()) {
            if (k == Qt::Key_Plus) {
                ZaznaczTylkoBiezacy();
            } else if ((naBiezacym && CzyBiezacyZaznaczony()) || mods.testFlag(Qt::ShiftModifier)) {
                OdznaczWszystkie();
            }
            if (!mods.testFlag(Qt::ShiftModifier)) GrDane->DoNavigation(mnkRowDown);
            return;
        }
        if (mods.testFlag(Qt::ShiftModifier)) {
            if (k == Qt::Key_Plus) ZaznaczWszystkie();
            else OdznaczWszystkie();
            return;
        }
        if (!naBiezacym || Lista->CzyBrakId()) return;
        const int wiersz = GrDane->GetRow();
        try {
            ZaznaczBiezacy(k == Qt::Key_Plus);
            OdswiezWiersz(wiersz);
            GrDane->DoNavigation(mnkRowDown);
        } catch (...) {
            PoZmianieZaznaczenia(false);
            throw;
        }
        PoZmianieZaznaczenia(false);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXWykazZwykly::GrDaneKeyPress(QChar& key) {
    const QChar c = key;
    const bool backspace = c.unicode() == 8;
    const bool wklej = c.unicode() == 22;
    if (c.unicode() < 32 && !backspace && !wklej) return;  // left to the grid
    key = QChar(0);
    if (teraz() - CzasZmianyZaznaczenia < kOchronaZaznaczania) return;
    try {
        if (OpcjeWyszukiwania().WyszukiwanieWSortowanejKolumnie) {
            Szukaj(c);
            return;
        }
        // Typing opens the context filter with what was typed: the text reaches the query only as a filter's
        // value, which the filter quotes.
        if (!Lista->CzyMoznaFiltrowac(false) || c == QLatin1Char(' ') || backspace) return;
        const QString start = wklej ? QApplication::clipboard()->text() : QString(c);
        if (start.isEmpty()) return;
        QString klucz;
        PobierzNazweKlucza(klucz);
        if (Lista->EdytujFiltry(klucz, false, start, -1)) Odswiez(true);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXWykazZwykly::Szukaj(QChar znak) {
    TMCustomDataSet& dane = Lista->Query;
    if (KolumnaSzukania < 0 || dane.GetCount() == 0) {
        TekstSzukania.clear();
        return;
    }
    const bool backspace = znak.unicode() == 8;
    if ((znak == QLatin1Char(' ') || backspace) && TekstSzukania.isEmpty()) return;
    CzasOstatniegoZnaku = teraz();
    if (backspace) TekstSzukania.chop(1);
    else if (znak.unicode() == 22) TekstSzukania += QApplication::clipboard()->text();
    else TekstSzukania += znak;

    const unsigned char* tabela = PobierzZnakiPomijane();
    WTrakcieSzukania = true;
    int wiersz = 0;
    dane.BeginScrollUpdate();
    try {
        wiersz = SzukajWSortowanejKolumnie(&dane, Lista->PoleSortowania, TekstSzukania, tabela);
    } catch (...) {
        dane.EndScrollUpdate();
        PrzedAkcja(false);
        OdswiezWyszukiwarke();
        WTrakcieSzukania = false;
        throw;
    }
    dane.EndScrollUpdate();
    CzasOstatniegoZnaku = teraz();
    GrDane->SetRow(wiersz);
    GrDane->SetTopRow(std::min(wiersz, std::max(0, dane.GetCount() - GrDane->GetVisibleRows())));
    WTrakcieSzukania = false;
    OdswiezWyszukiwarke();
    OdswiezStan();
}

void TFmORXWykazZwykly::GrDaneCheckState(int wiersz, TMCheckState& stan) {
    stan.Shown = false;
    if (wiersz < 0 || wiersz >= Lista->PobierzLiczbe()) return;
    int drugieId = -1;
    int id = -1;
    bool zaznaczony = false;
    const bool para = NaWierszu(wiersz, [&] {
        const bool jest = Lista->PobierzIdBiezacego(drugieId, id);
        zaznaczony = jest && CzyBiezacyZaznaczony();
        return jest;
    });
    if (!para) return;
    stan.Shown = true;
    bool stale = false;
    if (CzyStaleZaznaczenie(drugieId, id, stale)) {
        stan.Checked = stale;
        stan.CanChange = false;
        return;
    }
    stan.Checked = zaznaczony;
    stan.CanChange = CzyZaznaczanieDozwolone();
}

void TFmORXWykazZwykly::GrDaneButtonClick(bool stan) {
    if (!CzyTrybZaznaczania() || !CzyZaznaczanieDozwolone()) return;
    try {
        if (CzyJedenZaznaczony()) {
            if (stan) ZaznaczTylkoBiezacy();
            else OdznaczWszystkie();
            return;
        }
        try {
            ZaznaczBiezacy(stan);
            OdswiezWiersz(GrDane->GetRow());
        } catch (...) {
            PoZmianieZaznaczenia(false);
            throw;
        }
        PoZmianieZaznaczenia(false);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXWykazZwykly::GrDaneColors(int kolumna, int wiersz, bool zaznaczony, QColor& czcionka, QColor& tlo) {
    if (wiersz < 0 || wiersz >= Lista->PobierzLiczbe()) return;
    if (CzyTrybZaznaczania()) {
        const bool oznaczony = NaWierszu(wiersz, [this] { return CzyBiezacyZaznaczony(); });
        if (!oznaczony)
            czcionka = zaznaczony && GrDane->GetDrawState() != 1 ? QColor(0xC0, 0xC0, 0xC0)
                                                                  : palette().color(QPalette::Disabled, QPalette::Text);
    }
    PobierzKoloryWiersza(kolumna, wiersz, zaznaczony, czcionka, tlo);
}

void TFmORXWykazZwykly::GrDaneGraphicNames(int kolumna, int wiersz, TMCellGraphics& obrazki) {
    if (kolumna != 0 || wiersz < 0 || wiersz >= Lista->PobierzLiczbe()) return;
    NaWierszu(wiersz, [&] {
        QString pierwsza;
        QString druga;
        PobierzNazwyObrazkow(pierwsza, druga, false);
        obrazki.Name1 = pierwsza;
        pierwsza.clear();
        druga.clear();
        PobierzNazwyObrazkow(pierwsza, druga, true);
        obrazki.Name2 = pierwsza.isEmpty() ? druga : pierwsza;
    });
    if (!obrazki.Name1.isEmpty()) obrazki.Size1 = QSize(16, 16);
    if (!obrazki.Name2.isEmpty()) obrazki.Size2 = QSize(16, 16);
}

QString TFmORXWykazZwykly::TekstKomorki(int kolumna, int wiersz) {
    if (kolumna < 0 || wiersz < 0 || kolumna >= Header->GetActiveCount()) return {};
    Lista->UstawPozycje(wiersz);
    return Lista->Query.FieldByName(Header->GetActiveSection(kolumna)->GetName())->GetDisplayText();
}

void TFmORXWykazZwykly::GrDaneCellClick(int kolumna, int wiersz, const TMCellClick& klik) {
    try {
        const bool ctrl = klik.Modifiers.testFlag(Qt::ControlModifier);
        if (klik.DoubleClick && klik.Button == Qt::LeftButton) {
            if (!ObsluzPodwojneKlikniecie(kolumna, wiersz, ctrl)) WybierzWiersz(wiersz, ctrl);
        } else if (klik.Button == Qt::RightButton) {
            const QString tekst = TekstKomorki(kolumna, wiersz);
            if (!tekst.isEmpty()) WartoscKomorki = tekst;
            KopiujWartoscKomorki->setEnabled(!tekst.isEmpty());
            const QPoint gdzie = GrDane->viewport()->mapTo(this, klik.Position);
            PokazMenuPodreczne(wiersz, gdzie.x(), gdzie.y());
        }
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXWykazZwykly::GrDaneSelectCell(bool wSzukaniu) {
    try {
        if (!wSzukaniu) PrzedAkcja(false);
        PoZmianieWSiatce(GrDane);
        OdlozJesliTrzeba();
        PoWyborzeKomorki();
        OdswiezStan();
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXWykazZwykly::OdlozJesliTrzeba() {
    int parametr = 0;
    if (!CzyOdlozycObsluge(parametr, GrDane)) return;
    QMetaObject::invokeMethod(
        this,
        [this, parametr] {
            try {
                ObsluzOdlozone(parametr);
            } catch (...) {
                EMException::ShowExceptionNow();
            }
        },
        Qt::QueuedConnection);
}
