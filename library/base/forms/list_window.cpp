// library/base/forms/list_window.cpp
#include "library/base/forms/list_window.h"

#include "library/base/dialogs/progress_window.h"
#include "library/base/errors/wd_error.h"
#include "library/base/modules/context.h"
#include "library/base/modules/context_filter.h"
#include "library/base/modules/element_module.h"
#include "library/base/modules/list_module.h"
#include "library/base/modules/modal_result.h"
#include "library/base/printing/list_printing.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QMetaObject>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <exception>
#include <thread>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxWyk");

QString tekst(const char* key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, QString::fromLatin1(key), 0, defaultText);
}
QString tekst(const char* key, const char* defaultText) { return tekst(key, QString::fromUtf8(defaultText)); }

// The right that lets a user change the columns of a list.
constexpr int kPrawoKolumn = 156;
constexpr int kMaksWysokoscFiltrow = 240;
constexpr int kPojemnoscPar = 200;

std::vector<TORXPrzyciskPaska> listButtons() {
    auto b = [](const char* name, const char* text, QKeyCombination key) {
        return TORXPrzyciskPaska{QString::fromLatin1(name), QString::fromUtf8(text), key, true};
    };
    return {
        b("OK", "OK", QKeyCombination(Qt::Key_F2)),
        b("Wszystko", "Wszystko", QKeyCombination(Qt::Key_F3)),
        b("Anuluj", "Anuluj", QKeyCombination(Qt::Key_Escape)),
        b("Drukuj", "Drukuj", QKeyCombination(Qt::Key_F4)),
        b("Ins", "Dodaj", QKeyCombination(Qt::Key_Insert)),
        b("Klonuj", "Klonuj", QKeyCombination(Qt::ControlModifier, Qt::Key_Insert)),
        b("Del", "Usuń", QKeyCombination(Qt::Key_Delete)),
        b("Kontekst", "Kontekst - nazwa", QKeyCombination(Qt::Key_F9)),
        b("Szczegoly", "Szczegóły", QKeyCombination(Qt::Key_F7)),
        b("Odswiez", "Odswież", QKeyCombination(Qt::Key_F8)),
        b("KontekstKol", "Kontekst", QKeyCombination(Qt::ControlModifier, Qt::Key_F9)),
    };
}

bool trybZaznaczania(int tryb) { return tryb == 5 || tryb == 6; }
bool trybZakladek(int tryb) { return tryb == 3 || tryb == 4; }

void dodajPary(TMacSetOfCoords& cel, const TMacSetOfCoords* zrodlo) {
    if (zrodlo == nullptr) return;
    int drugieId = -1;
    int id = -1;
    for (int i = 0; zrodlo->GetValues(i, drugieId, id); ++i) cel.Add(drugieId, id);
}

void usunPary(TMacSetOfCoords& cel, const TMacSetOfCoords* zrodlo) {
    if (zrodlo == nullptr) return;
    int drugieId = -1;
    int id = -1;
    for (int i = 0; zrodlo->GetValues(i, drugieId, id); ++i) cel.Remove(drugieId, id);
}

}  // namespace

// ---- the filter panel ----------------------------------------------------------------------------------------

namespace {
constexpr int kOdstep = 2;
constexpr int kWysokoscPrzycisku = 24;
}  // namespace

TORXPanelFiltrow::TORXPanelFiltrow(QWidget* parent) : QWidget(parent) {}

void TORXPanelFiltrow::AdjustFilterButtons() {
    // The panel is rebuilt from inside a button's own click (a filter closed or edited): the old buttons go once
    // the click is over.
    for (const Pair& p : buttons_) {
        for (QToolButton* b : {p.button, p.close}) {
            b->hide();
            b->disconnect(this);
            b->deleteLater();
        }
    }
    buttons_.clear();
    for (int index = 0; OnGetFilterInfo; ++index) {
        TORXInfoFiltra info;
        if (!OnGetFilterInfo(index, info) || !info.Shown) break;
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Filtr%1").arg(index));
        button->setText(info.Detail.isEmpty() ? info.Caption : info.Caption + QStringLiteral(" [") + info.Detail +
                                                                    QLatin1Char(']'));
        button->setToolTip(info.Hint);
        button->setAutoRaise(false);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("ZamknijFiltr%1").arg(index));
        close->setText(QStringLiteral("×"));
        close->setToolTip(CloseHint);
        close->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, index] {
            if (OnFilterClick) OnFilterClick(index, false);
        });
        connect(close, &QToolButton::clicked, this, [this, index] {
            if (OnFilterClick) OnFilterClick(index, true);
        });
        button->show();
        close->show();
        buttons_.push_back({button, close});
    }
    Arrange();
}

int TORXPanelFiltrow::NeedsHeightForFilterButtons() const { return neededHeight_; }

QToolButton* TORXPanelFiltrow::FilterButton(int index) const {
    return index >= 0 && index < FilterButtonCount() ? buttons_[index].button : nullptr;
}

QToolButton* TORXPanelFiltrow::CloseButton(int index) const {
    return index >= 0 && index < FilterButtonCount() ? buttons_[index].close : nullptr;
}

void TORXPanelFiltrow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void TORXPanelFiltrow::Arrange() {
    // Buttons flow left to right and wrap into the next row at the panel's width.
    const int szerokosc = std::max(width(), 1);
    int x = kOdstep;
    int y = kOdstep;
    for (const Pair& p : buttons_) {
        const int w = p.button->sizeHint().width();
        const int wZamkniecia = kWysokoscPrzycisku;
        if (x > kOdstep && x + w + wZamkniecia > szerokosc) {
            x = kOdstep;
            y += kWysokoscPrzycisku + kOdstep;
        }
        p.button->setGeometry(x, y, w, kWysokoscPrzycisku);
        p.close->setGeometry(x + w, y, wZamkniecia, kWysokoscPrzycisku);
        x += w + wZamkniecia + kOdstep;
    }
    neededHeight_ = buttons_.empty() ? 0 : y + kWysokoscPrzycisku + kOdstep;
}

// ---- the list window -----------------------------------------------------------------------------------------

TFmORXWykazElementow::TFmORXWykazElementow(QWidget* owner, TDmORXListaElementow* lista, int tryb)
    : TFmORXWDDlgBase(owner, listButtons()), Lista(lista), Tryb(tryb) {
    setObjectName(QStringLiteral("FmORXWykazElementow"));
    setWindowTitle(QStringLiteral("FmORXWykazElementow"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanFiltry = new QWidget(ClientArea());
    PanFiltry->setObjectName(QStringLiteral("PanFiltry"));
    PanFiltry->setFixedHeight(41);
    PanFiltry->hide();  // derived windows that put filter controls here show it
    layout->addWidget(PanFiltry);

    PanFiltryKontekstowe = new QWidget(ClientArea());
    PanFiltryKontekstowe->setObjectName(QStringLiteral("PanFiltryKontekstowe"));
    auto* panelLayout = new QVBoxLayout(PanFiltryKontekstowe);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    FPFiltryKontekstowe = new TORXPanelFiltrow(PanFiltryKontekstowe);
    FPFiltryKontekstowe->setObjectName(QStringLiteral("FPFiltryKontekstowe"));
    FPFiltryKontekstowe->CloseHint = tekst("FPFiltryKontekstoweCloseHint", "Usuń ten filtr");
    FPFiltryKontekstowe->OnGetFilterInfo = [this](int index, TORXInfoFiltra& info) {
        return FPFiltryKontekstoweGetFilterInfo(index, info);
    };
    FPFiltryKontekstowe->OnFilterClick = [this](int index, bool close) {
        FPFiltryKontekstoweFilterClick(index, close);
    };
    panelLayout->addWidget(FPFiltryKontekstowe, 1);
    BvFiltryKontekstowe = new QFrame(PanFiltryKontekstowe);
    BvFiltryKontekstowe->setObjectName(QStringLiteral("BvFiltryKontekstowe"));
    BvFiltryKontekstowe->setFrameShape(QFrame::HLine);
    BvFiltryKontekstowe->setFrameShadow(QFrame::Sunken);
    BvFiltryKontekstowe->setFixedHeight(2);
    panelLayout->addWidget(BvFiltryKontekstowe);
    PanFiltryKontekstowe->setFixedHeight(41);
    layout->addWidget(PanFiltryKontekstowe);

    obszarListy_ = new QWidget(ClientArea());
    obszarListy_->setObjectName(QStringLiteral("ObszarListy"));
    layout->addWidget(obszarListy_, 1);

    PopMen = new QMenu(this);
    PopMen->setObjectName(QStringLiteral("PopMen"));
    // A menu item: its caption from the language (the design text when no key), its handler.
    auto dodaj = [this](QMenu* menu, const char* name, const char* key, const char* text,
                        void (TFmORXWykazElementow::*slot)()) {
        QAction* action = menu->addAction(key != nullptr ? tekst(key, text) : QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    auto pozycja = [&](const char* name, const char* key, const char* text, void (TFmORXWykazElementow::*slot)()) {
        return dodaj(PopMen, name, key, text, slot);
    };
    PMISzczegoly = pozycja("PMISzczegoly", "PMISzczeCaption", "&Szczegóły", &TFmORXWykazElementow::PMISzczegolyClick);
    PMIDodaj = pozycja("PMIDodaj", "PMIDodajCaption", "&Dodaj", &TFmORXWykazElementow::PMIDodajClick);
    PMIUsun = pozycja("PMIUsun", "PMIUsunCaption", "&Usuń", &TFmORXWykazElementow::PMIUsunClick);
    PMIPrzywroc = pozycja("PMIPrzywroc", "PMIPrzywCaption", "&Przywróć", &TFmORXWykazElementow::PMIPrzywrocClick);
    KopiujWartoscKomorki = pozycja("KopiujWartoscKomorki", nullptr, "Kopiuj wartość komórki",
                                   &TFmORXWykazElementow::KopiujWartoscKomorkiClick);
    KopiujWartoscKomorki->setEnabled(false);

    PopMenDrukuj = new QMenu(this);
    PopMenDrukuj->setObjectName(QStringLiteral("PopMenDrukuj"));
    auto druk = [&](const char* name, const char* key, const char* text, void (TFmORXWykazElementow::*slot)()) {
        return dodaj(PopMenDrukuj, name, key, text, slot);
    };
    PMIDrukujNaDrukarce = druk("PMIDrukujNaDrukarce", "PMIDrukuCaption", "Wydruk na &drukarce",
                               &TFmORXWykazElementow::PMIDrukujNaDrukarceClick);
    PMIDrukujDoExcel = druk("PMIDrukujDoExcel", "PMIDrukuCaption_00001", "Eksport do &Excel",
                            &TFmORXWykazElementow::PMIDrukujDoExcelClick);
    PMIDrukujDoPliku = druk("PMIDrukujDoPliku", "PMIDrukuCaption_00002", "Eksport do pliku &TXT",
                            &TFmORXWykazElementow::PMIDrukujDoPlikuClick);
    PMIDrukujDoOpenOffice = druk("PMIDrukujDoOpenOffice", "PMIDrukuCaption_00003", "Eksport do &OpenOffice",
                                 &TFmORXWykazElementow::PMIDrukujDoOpenOfficeClick);
    PMIDrukujWgSzablonu = druk("PMIDrukujWgSzablonu", "PMIDrukuCaption_00004", "Wydruk wg &szablonu",
                               &TFmORXWykazElementow::PMIDrukujWgSzablonuClick);
    PMIDrukujEksportPdfNaEmail = druk("PMIDrukujEksportPdfNaEmail", "PMIDrukuCaption_00007", "Eksport pdf na Email",
                                      &TFmORXWykazElementow::PMIDrukujEksportPdfNaEmailClick);
    PMIDrukujEksportXlsNaEmail = druk("PMIDrukujEksportXlsNaEmail", "PMIDrukuCaption_00008", "Eksport xls na Email",
                                      &TFmORXWykazElementow::PMIDrukujEksportXlsNaEmailClick);

    // The buttons whose design text the language may replace at creation (Enter and Kontekst keep theirs).
    UstawTekstyWspolnychPrzyciskow(kSection);
    UstawTekstyPrzyciskow(kSection, {{"Szczegoly", "StatBarButtons1Text_00012"},
                                     {"Odswiez", "StatBarButtons1Text_00013"},
                                     {"KontekstKol", "StatBarButtonsKontekstText"}});
    resize(494, 192 + StatBar->sizeHint().height());
}

TFmORXWykazElementow::~TFmORXWykazElementow() = default;

void TFmORXWykazElementow::UstawTekstyWspolnychPrzyciskow(const QString& sekcja) {
    UstawTekstyPrzyciskow(sekcja, {{"PrevCtrl", "StatBarButtons1Text_00001"},
                                   {"NextCtrl", "StatBarButtons1Text_00002"},
                                   {"CtrlEnter", "StatBarButtons1Text_00003"},
                                   {"OK", "StatBarButtons1Text_00004"},
                                   {"Wszystko", "StatBarButtons1Text_00005"},
                                   {"Anuluj", "StatBarButtons1Text_00006"},
                                   {"Drukuj", "StatBarButtons1Text_00007"},
                                   {"Ins", "StatBarButtons1Text_00008"},
                                   {"Klonuj", "StatBarButtons1Text_00009"},
                                   {"Del", "StatBarButtons1Text_00010"}});
}

void TFmORXWykazElementow::UstawTekstyPrzyciskow(const QString& sekcja,
                                                 std::initializer_list<TORXTekstPrzycisku> teksty) {
    for (const TORXTekstPrzycisku& t : teksty) {
        if (TMStatusButton* button = StatBar->FindButton(QString::fromLatin1(t.Przycisk)))
            button->SetText(TMLgTools::GetString(sekcja, QString::fromLatin1(t.Klucz), 0, button->GetText()));
    }
}

// ---- the busy counter ----

bool TFmORXWykazElementow::RozpocznijOperacje(bool wait, int owner) {
    for (;;) {
        bool granted = false;
        {
            const std::lock_guard<std::mutex> lock(sekcjaZajetosci_);
            granted = licznikZajetosci_ <= 0 || owner == wlascicielZajetosci_;
            if (granted) {
                ++licznikZajetosci_;
                wlascicielZajetosci_ = owner;
            }
        }
        if (granted || !wait) return granted;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void TFmORXWykazElementow::ZakonczOperacje(int owner) {
    int licznik = 0;
    {
        const std::lock_guard<std::mutex> lock(sekcjaZajetosci_);
        if (owner == wlascicielZajetosci_) --licznikZajetosci_;
        licznik = licznikZajetosci_;
    }
    if (licznik > 0) return;
    if (QThread::currentThread() == thread()) {
        DopasujPanelFiltrow();
    } else {
        // The panel is a control: a background owner hands its fitting to the user-interface thread (dropped when
        // the window is gone by then).
        QMetaObject::invokeMethod(
            this,
            [this] {
                try {
                    DopasujPanelFiltrow();
                } catch (...) {
                    EMException::ShowExceptionNow();
                }
            },
            Qt::QueuedConnection);
    }
}

void TFmORXWykazElementow::ZakonczOperacjeBezWyjatku(int owner) noexcept {
    try {
        ZakonczOperacje(owner);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

bool TFmORXWykazElementow::CzyTrwaOperacja() const {
    const std::lock_guard<std::mutex> lock(sekcjaZajetosci_);
    return licznikZajetosci_ > 0;
}

template <class Work>
auto TFmORXWykazElementow::PodLicznikiem(Work work) {
    RozpocznijOperacje(true, 0);
    struct Zwolnij {
        TFmORXWykazElementow* okno;
        ~Zwolnij() { okno->ZakonczOperacjeBezWyjatku(0); }
    } zwolnij{this};
    return work();
}

// ---- the multi-select inputs ----

void TFmORXWykazElementow::UstawStaleZaznaczenia(const TMacSetOfCoords* stale, const TMacSetOfCoords* zaznaczone) {
    StaleZaznaczone.reset();
    StaleOdznaczone.reset();
    if (stale == nullptr) return;
    int drugieId = -1;
    int id = -1;
    for (int i = 0; stale->GetValues(i, drugieId, id); ++i) {
        std::unique_ptr<TMacSetOfCoords>& cel =
            zaznaczone != nullptr && zaznaczone->Contains(drugieId, id) ? StaleZaznaczone : StaleOdznaczone;
        if (!cel) cel = std::make_unique<TMacSetOfCoords>(kPojemnoscPar);
        cel->Add(drugieId, id);
    }
}

void TFmORXWykazElementow::PrzywrocStaleZaznaczenia() {
    dodajPary(Zaznaczone, StaleZaznaczone.get());
    usunPary(Zaznaczone, StaleOdznaczone.get());
}

bool TFmORXWykazElementow::CzyStaleZaznaczenie(int drugieId, int id, bool& state) const {
    if (StaleZaznaczone && StaleZaznaczone->Contains(drugieId, id)) {
        state = true;
        return true;
    }
    if (StaleOdznaczone && StaleOdznaczone->Contains(drugieId, id)) {
        state = false;
        return true;
    }
    return false;
}

bool TFmORXWykazElementow::CzyZaznaczanieDozwolone() { return Tryb != 6; }

void TFmORXWykazElementow::UstawTekstWszystko(const QString& text) {
    if (text.isEmpty()) return;
    if (TMStatusButton* button = StatBar->FindButton(QStringLiteral("Wszystko"))) button->SetText(text);
}

int TFmORXWykazElementow::ShowModal() { return TFmORXWDDlgBase::ShowModal(); }

TORXKontekst* TFmORXWykazElementow::PobierzWykazy() const { return Lista->Wykazy; }

QString TFmORXWykazElementow::KluczOkna() {
    QString key;
    PobierzNazweKlucza(key);
    return QStringLiteral("Wykazy\\") + key;
}

void TFmORXWykazElementow::ZapiszUstawieniaOkna() {
    const QString key = KluczOkna();
    ZapiszOpcjeSzukania(key);
    ZapiszPolozenie(key);
}

// ---- preparing and refreshing ----

void TFmORXWykazElementow::Przygotuj(bool full) {
    const QString key = KluczOkna();
    WczytajPolozenie(key);
    if (!full) return;
    WczytajOpcjeSzukania(key);
    OdswiezKontrolki();
    CzyOdswiezycPrzyPokazaniu();

    struct Otwieranie {
        TDmORXListaElementow* lista;
        explicit Otwieranie(TDmORXListaElementow* l) : lista(l) { lista->WOtwieraniuOkna = true; }
        ~Otwieranie() { lista->WOtwieraniuOkna = false; }
    } otwieranie(Lista);
    try {
        Odswiez(true);
    } catch (...) {
        // The window still opens, over an empty list, and the user sees why.
        const std::exception_ptr blad = std::current_exception();
        try {
            Lista->OtworzPusta();
        } catch (...) {
            EMException::ShowExceptionNow();
        }
        try {
            std::rethrow_exception(blad);
        } catch (...) {
            EMException::ShowExceptionNow();
        }
    }
}

void TFmORXWykazElementow::Odswiez(bool) {
    if (!CzyTrwaOperacja()) {
        DopasujPanelFiltrow();
        update();
    }
    UstawKolumny(false);
    podpisOdswiezania_ = windowTitle();
    Lista->Query.BeginUpdate();
    std::exception_ptr blad;
    RozpocznijOperacje(true, 0);
    try {
        UruchomZPostepem(PobierzWykazy(), false, nullptr, [this](TFmORXProgress& okno) { OdswiezListe(okno); });
    } catch (...) {
        blad = std::current_exception();
    }
    ZakonczOperacjeBezWyjatku(0);
    Lista->Query.EndUpdate();
    if (!blad) {
        if (Lista->Tytul.isEmpty()) {
            UstawKolumny(true);
        } else {
            setWindowTitle(Lista->Tytul);
        }
    }
    OdswiezStan();
    if (trybZaznaczania(Tryb)) PoZmianieZaznaczenia(false);
    if (blad) std::rethrow_exception(blad);
}

void TFmORXWykazElementow::OdswiezListe(TFmORXProgress& okno) {
    okno.UstawTekst1(tekst("AFmProgrUstawTek", "Trwa odświeżanie listy"));
    okno.UstawTekst2(podpisOdswiezania_);

    int powrotDrugieId = Lista->PowrotDrugieId;
    int powrotId = Lista->PowrotId;
    Lista->PowrotDrugieId = -1;
    Lista->PowrotId = -1;

    bool zachowajZaznaczenia = trybZaznaczania(Tryb) && CzyZaznaczanieDozwolone();
    TMacSetOfCoords poprzednie(kPojemnoscPar);
    if (zachowajZaznaczenia) {
        poprzednie.CopySet(Zaznaczone);
        Zaznaczone.Clear();
        dodajPary(poprzednie, StaleZaznaczone.get());
        usunPary(poprzednie, StaleOdznaczone.get());
    }

    const int staryWiersz = Lista->PobierzPozycje();
    if (staryWiersz >= 0 && powrotId < 0) Lista->PobierzIdBiezacego(powrotDrugieId, powrotId);
    UstawPowrot(powrotDrugieId, powrotId);

    if (Lista->CzyOdswiezacZOknem()) Lista->Odswiez();

    int cel = PobierzPozycjePowrotu();
    bool szukaj = cel < 0 && powrotId >= 0;
    TKMQuery& query = Lista->Query;
    if ((szukaj || zachowajZaznaczenia) && !query.IsEmpty()) {
        for (query.First(); !query.Eof(); query.Next()) {
            int drugieId = -1;
            int id = -1;
            if (!Lista->PobierzIdBiezacego(drugieId, id)) continue;
            if (zachowajZaznaczenia && poprzednie.Contains(drugieId, id)) {
                Zaznaczone.Add(drugieId, id);
                if (CzyJedenZaznaczony()) {
                    zachowajZaznaczenia = false;
                    poprzednie.Clear();
                }
            }
            if (szukaj && CzyTeSameId(drugieId, id, powrotDrugieId, powrotId)) {
                cel = query.GetPosition();
                szukaj = false;
            }
            if (!zachowajZaznaczenia && !szukaj) break;
        }
    } else if (!query.IsEmpty()) {
        query.First();
    }

    PrzywrocStaleZaznaczenia();

    if (cel < 0) cel = staryWiersz;
    // A refresh that shrank the list below the old row number lands on its last row.
    const int liczba = query.GetCount();
    if (cel >= liczba) cel = liczba - 1;
    if (cel >= 0) query.SetPosition(cel);
    if (trybZakladek(Tryb) && Lista->PobierzPozycje() >= 0) query.SetBookmark(true);
}

// ---- row state ----

bool TFmORXWykazElementow::ParaBiezacego(int& drugieId, int& id) {
    drugieId = -1;
    id = -1;
    if (Lista->PobierzPozycje() < 0) return false;
    return Lista->PobierzIdBiezacego(drugieId, id);
}

bool TFmORXWykazElementow::CzyWierszBiezacy() { return Lista->PobierzPozycje() >= 0; }

bool TFmORXWykazElementow::CzyWierszKopii() {
    int drugieId = -1;
    int id = -1;
    return ParaBiezacego(drugieId, id) && drugieId >= 0;
}

bool TFmORXWykazElementow::CzyBiezacyZaznaczony() {
    if (!trybZaznaczania(Tryb) || Zaznaczone.GetIsEmpty()) return false;
    int drugieId = -1;
    int id = -1;
    return ParaBiezacego(drugieId, id) && Zaznaczone.Contains(drugieId, id);
}

// ---- hooks with a base behaviour ----

void TFmORXWykazElementow::PrzedAkcja(bool) {}
bool TFmORXWykazElementow::PrzedDodaniem(TDmORXElement*) { return true; }
void TFmORXWykazElementow::PoDodaniu(TDmORXElement*) {}
void TFmORXWykazElementow::WczytajPolozenie(const QString& key) { WczytajPolozenieOkna(key, nullptr); }
void TFmORXWykazElementow::ZapiszPolozenie(const QString& key) { ZapiszPolozenieOkna(key, nullptr); }

void TFmORXWykazElementow::WczytajOpcjeSzukania(const QString& key) {
    if (Lista->PolaTekstowe && Lista->PolaTekstowe->GetIleDostepnych() > 0)
        Lista->PolaTekstowe->OdczytajWybraneZRejestru(key + QStringLiteral("\\SzukajWKolumnachTekstowych"));
    if (Lista->PolaLiczbowe && Lista->PolaLiczbowe->GetIleDostepnych() > 0)
        Lista->PolaLiczbowe->OdczytajWybraneZRejestru(key + QStringLiteral("\\SzukajWKolumnachLiczbowych"));
}

void TFmORXWykazElementow::ZapiszOpcjeSzukania(const QString& key) {
    if (Lista->PolaTekstowe && Lista->PolaTekstowe->GetIleDostepnych() > 0)
        Lista->PolaTekstowe->ZapiszWybraneDoRejestru(key + QStringLiteral("\\SzukajWKolumnachTekstowych"));
    if (Lista->PolaLiczbowe && Lista->PolaLiczbowe->GetIleDostepnych() > 0)
        Lista->PolaLiczbowe->ZapiszWybraneDoRejestru(key + QStringLiteral("\\SzukajWKolumnachLiczbowych"));
}

bool TFmORXWykazElementow::CzyOdswiezycPrzyPokazaniu() { return false; }

bool TFmORXWykazElementow::CzyWybrano() {
    if (trybZakladek(Tryb)) return Lista->Query.GetBookmarkCount() > 0;
    return CzyWierszBiezacy();
}

bool TFmORXWykazElementow::CzyDozwolonyBrakWyboru() { return false; }
bool TFmORXWykazElementow::CzyMoznaWybracWszystko() { return Tryb == 2 || Tryb == 4; }

void TFmORXWykazElementow::PobierzOpisSzczegolow(bool zAkceleratorem, QString& text) {
    text = zAkceleratorem ? tekst("return", "&Szczegóły") : tekst("return_00001", "Szczegóły");
}

bool TFmORXWykazElementow::CzyMoznaPokazacSzczegoly() { return CzyWierszBiezacy() && CzyEdycjaDozwolona(); }
bool TFmORXWykazElementow::CzyDodawanieDostepne() { return false; }
bool TFmORXWykazElementow::CzyKlonowanieDostepne() { return false; }
bool TFmORXWykazElementow::CzyMoznaDodac() { return CzyEdycjaDozwolona(); }
bool TFmORXWykazElementow::CzyMoznaKlonowac() { return CzyWierszBiezacy() && CzyMoznaDodac(); }
bool TFmORXWykazElementow::CzyUsuwanieDostepne() { return false; }
// A shop's copy is that shop's record: this database neither deletes nor restores it.
bool TFmORXWykazElementow::CzyMoznaUsunac() {
    return CzyWierszBiezacy() && CzyEdycjaDozwolona() && !CzyWierszKopii();
}
bool TFmORXWykazElementow::CzyPrzywracanieDostepne() { return false; }
bool TFmORXWykazElementow::CzyMoznaPrzywrocic() {
    return CzyWierszBiezacy() && CzyEdycjaDozwolona() && !CzyWierszKopii();
}
void TFmORXWykazElementow::PrzyZamknieciuOkna() {}
bool TFmORXWykazElementow::CzyEdycjaDozwolona() { return true; }
void TFmORXWykazElementow::PrzywrocFokus() {}
void TFmORXWykazElementow::UstawPowrot(int, int) {}
int TFmORXWykazElementow::PobierzPozycjePowrotu() { return -1; }
bool TFmORXWykazElementow::CzyJedenZaznaczony() { return false; }
void TFmORXWykazElementow::PoZmianieZaznaczenia(bool) { OdswiezStan(); }

// ---- row actions ----

bool TFmORXWykazElementow::PokazSzczegoly() {
    return PodLicznikiem([this] {
        TORXModul<TDmORXElement> element = Lista->UtworzElement(nullptr);
        if (!element) return false;
        // The list loads the row: its own record by id, a shop's row as that shop's copy.
        Lista->WczytajBiezacy(element.get());
        if (element->CzyKopia()) {
            element->Podglad();
            return false;
        }
        return element->PokazFormularz();
    });
}

// A saved new element (added or cloned) is the row the refresh lands on.
void TFmORXWykazElementow::WrocNaDodany(TDmORXElement* element) {
    if (element->CzyNowy()) return;
    Lista->PowrotDrugieId = -1;
    Lista->PowrotId = element->PobierzId();
    Lista->IdDodanego = element->PobierzId();
    PoDodaniu(element);
}

bool TFmORXWykazElementow::Dodaj() {
    return PodLicznikiem([this] {
        TORXModul<TDmORXElement> element = Lista->UtworzElement(nullptr);
        if (!element) return false;
        const bool wynik = PrzedDodaniem(element.get()) && element->PokazFormularz();
        if (wynik) WrocNaDodany(element.get());
        return wynik;
    });
}

bool TFmORXWykazElementow::Klonuj() {
    return PodLicznikiem([this] {
        TORXModul<TDmORXElement> zrodlo = Lista->UtworzElement(nullptr);
        if (!zrodlo || Lista->CzyBrakId()) return false;
        Lista->WczytajBiezacy(zrodlo.get());
        TORXModul<TDmORXElement> kopia = Lista->UtworzElement(zrodlo.get());
        if (!kopia) return false;
        const bool wynik = kopia->PokazFormularz();
        if (wynik) WrocNaDodany(kopia.get());
        return wynik;
    });
}

bool TFmORXWykazElementow::Usun() {
    return PodLicznikiem([this] {
        if (CzyWierszKopii()) throw EORXWDError(2033);
        Lista->UsunElement(Lista->PobierzId());
        return true;
    });
}

bool TFmORXWykazElementow::Przywroc() {
    return PodLicznikiem([this] {
        if (CzyWierszKopii()) throw EORXWDError(2033);
        Lista->PrzywrocElement(Lista->PobierzId());
        return true;
    });
}

// ---- marking ----

void TFmORXWykazElementow::PrzejdzWiersze(const std::function<void(int drugieId, int id)>& krok) {
    TKMQuery& query = Lista->Query;
    query.BeginScrollUpdate();
    try {
        if (!query.IsEmpty()) {
            for (query.First(); !query.Eof(); query.Next()) {
                int drugieId = -1;
                int id = -1;
                if (Lista->PobierzIdBiezacego(drugieId, id)) krok(drugieId, id);
            }
        }
    } catch (...) {
        query.EndScrollUpdate();
        PoZmianieZaznaczenia(false);
        throw;
    }
    query.EndScrollUpdate();
}

void TFmORXWykazElementow::ZaznaczWszystkie() {
    if (!CzyZaznaczanieDozwolone() || CzyJedenZaznaczony()) return;
    Zaznaczone.Clear();
    PrzejdzWiersze([this](int drugieId, int id) { Zaznaczone.Add(drugieId, id); });
    PrzywrocStaleZaznaczenia();
    PoZmianieZaznaczenia(false);
}

void TFmORXWykazElementow::OdznaczWszystkie() {
    if (!CzyZaznaczanieDozwolone()) return;
    Zaznaczone.Clear();
    PrzywrocStaleZaznaczenia();
    PoZmianieZaznaczenia(false);
}

void TFmORXWykazElementow::OdwrocZaznaczenie() {
    if (!CzyZaznaczanieDozwolone() || CzyJedenZaznaczony()) return;
    TMacSetOfCoords odwrocone(kPojemnoscPar);
    PrzejdzWiersze([&](int drugieId, int id) {
        if (!Zaznaczone.Contains(drugieId, id)) odwrocone.Add(drugieId, id);
    });
    Zaznaczone.CopySet(odwrocone);
    PrzywrocStaleZaznaczenia();
    PoZmianieZaznaczenia(false);
}

void TFmORXWykazElementow::ZaznaczTylkoBiezacy() {
    if (!CzyZaznaczanieDozwolone()) return;
    Zaznaczone.Clear();
    ZaznaczBiezacy(true);
    PrzywrocStaleZaznaczenia();
    PoZmianieZaznaczenia(false);
}

void TFmORXWykazElementow::ZaznaczBiezacy(bool on) {
    int drugieId = -1;
    int id = -1;
    if (!ParaBiezacego(drugieId, id)) return;
    bool stan = false;
    if (CzyStaleZaznaczenie(drugieId, id, stan)) return;
    if (on) {
        Zaznaczone.Add(drugieId, id);
    } else {
        Zaznaczone.Remove(drugieId, id);
    }
}

// ---- the status bar ----

void TFmORXWykazElementow::UstawPrzycisk(TMStatusButtonBar* bar, const char* name, bool enabled, bool visible) {
    if (TMStatusButton* button = bar->FindButton(QString::fromLatin1(name))) {
        button->SetEnabled(enabled);
        button->SetVisible(visible);
    }
}

void TFmORXWykazElementow::UstawPasekStanu(TMStatusButtonBar* bar) {
    const bool zaznaczanie = trybZaznaczania(Tryb);
    auto ustawTekst = [bar](const char* name, const QString& text) {
        if (TMStatusButton* button = bar->FindButton(QString::fromLatin1(name))) button->SetText(text);
    };

    bool ok = true;
    if (Tryb == 1 || Tryb == 3) {
        ok = CzyWybrano();
    } else if (Tryb == 2 || Tryb == 4) {
        ok = CzyWybrano() || CzyDozwolonyBrakWyboru();
    } else if (zaznaczanie) {
        if (!CzyZaznaczanieDozwolone()) {
            ok = false;
        } else if (Zaznaczone.GetIsEmpty()) {
            ok = PustyWyborDozwolony;
        } else {
            ok = !(Zaznaczone.GetCount() >= 2 && CzyJedenZaznaczony());
        }
    }
    UstawPrzycisk(bar, "OK", ok, Tryb != 0);
    ustawTekst("OK", tekst("BText", "OK"));

    const bool wszystko = CzyMoznaWybracWszystko() && (Tryb == 2 || Tryb == 4);
    UstawPrzycisk(bar, "Wszystko", wszystko, wszystko);
    UstawPrzycisk(bar, "Drukuj", CzyMoznaDrukowac(), CzyDrukowanieDostepne());

    UstawPrzycisk(bar, "Anuluj", true, true);
    if (Tryb == 0) {
        ustawTekst("Anuluj", tekst("BText_00001", "Powrót"));
    } else if (Tryb == 2 || zaznaczanie) {
        ustawTekst("Anuluj", tekst("BText_00002", "Anuluj"));
    } else {
        ustawTekst("Anuluj", tekst("BText_00003", "Bez wyboru"));
    }

    UstawPrzycisk(bar, "Szczegoly", CzyMoznaPokazacSzczegoly(), true);
    QString opis;
    PobierzOpisSzczegolow(false, opis);
    ustawTekst("Szczegoly", opis);

    UstawPrzycisk(bar, "Odswiez", true, true);
    ustawTekst("Odswiez", tekst("BText_00004", "Odśwież"));

    if (TMStatusButton* button = bar->FindButton(QStringLiteral("Kontekst")))
        button->SetEnabled(Lista->CzyMoznaFiltrowac(false));
    if (TMStatusButton* button = bar->FindButton(QStringLiteral("KontekstKol")))
        button->SetEnabled(Lista->CzyMoznaFiltrowac(true));

    if (zaznaczanie) {
        const bool zmiany = CzyEdycjaDozwolona() && CzyZaznaczanieDozwolone();
        UstawPrzycisk(bar, "Ins", zmiany, !CzyJedenZaznaczony());
        ustawTekst("Ins", tekst("BText_00006", "Zaznacz wszystko"));
        UstawPrzycisk(bar, "Klonuj", false, false);
        UstawPrzycisk(bar, "Del", zmiany, !CzyJedenZaznaczony());
        ustawTekst("Del", tekst("BText_00009", "Odznacz wszystko"));
    } else {
        const bool dodawanie = CzyDodawanieDostepne();
        UstawPrzycisk(bar, "Ins", dodawanie && CzyMoznaDodac(), dodawanie);
        ustawTekst("Ins", dodawanie ? tekst("BText_00007", "Dodaj") : tekst("BText_00008", "Dodaj"));
        const bool klonowanie = CzyKlonowanieDostepne();
        UstawPrzycisk(bar, "Klonuj", klonowanie && CzyMoznaKlonowac(), klonowanie);

        // One key deletes or restores, whichever the list allows for the row.
        if (CzyUsuwanieDostepne() && CzyMoznaUsunac()) {
            UstawPrzycisk(bar, "Del", true, true);
            ustawTekst("Del", tekst("BText_00010", "Usuń"));
        } else if (CzyPrzywracanieDostepne() && CzyMoznaPrzywrocic()) {
            UstawPrzycisk(bar, "Del", true, true);
            ustawTekst("Del", tekst("BText_00011", "Przywróć"));
        } else if (CzyUsuwanieDostepne()) {
            UstawPrzycisk(bar, "Del", false, true);
            ustawTekst("Del", tekst("BText_00012", "Usuń"));
        } else if (CzyPrzywracanieDostepne()) {
            UstawPrzycisk(bar, "Del", false, true);
            ustawTekst("Del", tekst("BText_00013", "Przywróć"));
        } else {
            UstawPrzycisk(bar, "Del", false, false);
            ustawTekst("Del", tekst("BText_00014", "Usuń"));
        }
    }

    if (TMStatusButton* button = bar->FindButton(QStringLiteral("Kolumny")))
        button->SetEnabled(Lista->BazaDanych().GetUprawnienia().Contains(kPrawoKolumn));

    TFmORXWDDlgBase::UstawPasekStanu(bar);
    UstawSkrotyPaska();
}

void TFmORXWykazElementow::UstawSkrotyPaska() {
    TMStatusButton* szczegoly = StatBar->FindButton(QStringLiteral("Szczegoly"));
    TMStatusButton* ok = StatBar->FindButton(QStringLiteral("OK"));
    TMStatusButton* naEnter = nullptr;
    const int pozycja = Lista->PobierzPozycje();
    if (pozycja >= 0 && pozycja < Lista->PobierzLiczbe()) {
        if (Tryb == 0) {
            naEnter = szczegoly;
        } else if (trybZaznaczania(Tryb)) {
            if (CzyZaznaczanieDozwolone() && Zaznaczone.GetCount() == 1 && CzyBiezacyZaznaczony()) naEnter = ok;
        } else {
            naEnter = ok;
        }
    }
    for (TMStatusButton* button : {szczegoly, ok}) {
        if (button == nullptr) continue;
        button->SetShortCutText(button == naEnter ? ShortCutToText(button->GetShortCut()) + QStringLiteral(", Enter")
                                                  : QString());
    }
}

// ---- button presses ----

bool TFmORXWykazElementow::EdytujFiltry(bool wgPolaSortowania, int indeks) {
    QString key;
    PobierzNazweKlucza(key);
    return Lista->EdytujFiltry(key, wgPolaSortowania, QString(), indeks);
}

bool TFmORXWykazElementow::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    const bool zaznaczanie = trybZaznaczania(Tryb);
    auto akcja = [this](bool (TFmORXWykazElementow::*dzialanie)()) {
        PrzedAkcja(false);
        if ((this->*dzialanie)()) Odswiez(true);
        return true;
    };

    if (button->HasName(QStringLiteral("OK"))) {
        if (!mayAct) return false;
        if ((Tryb == 1 || Tryb == 3) && !CzyWybrano()) return false;
        if ((Tryb == 2 || Tryb == 4) && !CzyWybrano() && !CzyDozwolonyBrakWyboru()) return false;
        if (zaznaczanie) {
            if (!CzyZaznaczanieDozwolone()) return false;
            if (Zaznaczone.GetIsEmpty() && !PustyWyborDozwolony) return false;
            if (Zaznaczone.GetCount() > 1 && CzyJedenZaznaczony()) return false;
        }
        OdswiezTekstyEdytorow();
        const bool akceptuje = PodLicznikiem([this] { return Lista->CzyAkceptowacWybor(this, &Zaznaczone); });
        if (akceptuje) {
            SetModalResult((Tryb == 2 || Tryb == 4) && CzyDozwolonyBrakWyboru() ? mrBrakWyboru : mrOk);
        } else if (zaznaczanie) {
            PoZmianieZaznaczenia(true);
        }
        return true;
    }
    if (button->HasName(QStringLiteral("Wszystko"))) {
        if (!mayAct || !CzyMoznaWybracWszystko() || (Tryb != 2 && Tryb != 4)) return false;
        SetModalResult(mrBrakWyboru);
        return true;
    }
    if (button->HasName(QStringLiteral("Drukuj"))) {
        if (!mayAct || !CzyMoznaDrukowac()) return false;
        PrzedAkcja(false);
        Drukuj();
        return true;
    }
    if (button->HasName(QStringLiteral("Anuluj"))) {
        if (!mayAct) return false;
        SetModalResult(mrCancel);
        return true;
    }
    if (button->HasName(QStringLiteral("Szczegoly"))) {
        if (!CzyMoznaPokazacSzczegoly()) return false;
        return akcja(&TFmORXWykazElementow::PokazSzczegoly);
    }
    if (button->HasName(QStringLiteral("Odswiez"))) {
        Odswiez(true);
        return true;
    }
    const bool kontekst = button->HasName(QStringLiteral("Kontekst"));
    if (kontekst || button->HasName(QStringLiteral("KontekstKol"))) {
        const bool wgPolaSortowania = !kontekst;
        if (!Lista->CzyMoznaFiltrowac(wgPolaSortowania)) return false;
        PrzedAkcja(false);
        if (EdytujFiltry(wgPolaSortowania, -1)) Odswiez(true);
        return true;
    }
    if (button->HasName(QStringLiteral("Ins"))) {
        if (zaznaczanie) {
            if (!CzyEdycjaDozwolona() || !CzyZaznaczanieDozwolone()) return false;
            if (CzyJedenZaznaczony()) {
                ZaznaczTylkoBiezacy();
            } else {
                ZaznaczWszystkie();
            }
            return true;
        }
        if (!CzyDodawanieDostepne() || !CzyMoznaDodac()) return false;
        return akcja(&TFmORXWykazElementow::Dodaj);
    }
    if (button->HasName(QStringLiteral("Klonuj"))) {
        if (zaznaczanie || !CzyKlonowanieDostepne() || !CzyMoznaKlonowac()) return false;
        return akcja(&TFmORXWykazElementow::Klonuj);
    }
    if (button->HasName(QStringLiteral("Del"))) {
        if (zaznaczanie) {
            if (!CzyEdycjaDozwolona() || !CzyZaznaczanieDozwolone()) return false;
            OdznaczWszystkie();
            return true;
        }
        if (CzyUsuwanieDostepne() && CzyMoznaUsunac()) return akcja(&TFmORXWykazElementow::Usun);
        if (CzyPrzywracanieDostepne() && CzyMoznaPrzywrocic()) return akcja(&TFmORXWykazElementow::Przywroc);
        return false;
    }
    // The column settings of derived windows need the right, whatever state the bar was last given.
    if (button->HasName(QStringLiteral("Kolumny")) &&
        !Lista->BazaDanych().GetUprawnienia().Contains(kPrawoKolumn))
        return true;
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

// ---- row activation and the row menu ----

void TFmORXWykazElementow::WybierzWiersz(int row, bool details) {
    if (row < 0 || row >= Lista->PobierzLiczbe()) return;
    Lista->UstawPozycje(row);
    const char* nazwa = nullptr;
    if (details || Tryb == 0) {
        nazwa = "Szczegoly";
    } else if (!trybZaznaczania(Tryb)) {
        nazwa = "OK";
    } else {
        if (!CzyZaznaczanieDozwolone() || !CzyWierszBiezacy()) return;
        if (Zaznaczone.GetCount() == 1 && CzyBiezacyZaznaczony()) {
            nazwa = "OK";
        } else {
            ZaznaczTylkoBiezacy();
            return;
        }
    }
    if (TMStatusButton* button = StatBar->FindButton(QString::fromLatin1(nazwa))) button->DoClick();
}

void TFmORXWykazElementow::UstawMenuPodreczne(bool) {
    PMISzczegoly->setEnabled(CzyMoznaPokazacSzczegoly());
    QString opis;
    PobierzOpisSzczegolow(true, opis);
    PMISzczegoly->setText(opis);
    auto ustaw = [](QAction* action, bool dostepne, bool mozna) {
        action->setVisible(dostepne);
        action->setEnabled(dostepne && mozna);
    };
    ustaw(PMIDodaj, CzyDodawanieDostepne(), CzyDodawanieDostepne() && CzyMoznaDodac());
    ustaw(PMIUsun, CzyUsuwanieDostepne(), CzyUsuwanieDostepne() && CzyMoznaUsunac());
    ustaw(PMIPrzywroc, CzyPrzywracanieDostepne(), CzyPrzywracanieDostepne() && CzyMoznaPrzywrocic());
}

void TFmORXWykazElementow::PokazMenuPodreczne(int row, int x, int y) {
    if (row >= 0 && row < Lista->PobierzLiczbe()) {
        Lista->UstawPozycje(row);
    } else {
        row = -1;
    }
    UstawMenuPodreczne(row >= 0);
    PopMen->popup(mapToGlobal(QPoint(x, y)));
}

void TFmORXWykazElementow::WykonajAkcje(const std::function<bool()>& akcja) {
    try {
        PrzedAkcja(false);
        if (akcja()) Odswiez(true);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXWykazElementow::PMISzczegolyClick() {
    if (!CzyMoznaPokazacSzczegoly()) return;
    WykonajAkcje([this] { return PokazSzczegoly(); });
}

void TFmORXWykazElementow::PMIDodajClick() {
    if (trybZaznaczania(Tryb) || !CzyDodawanieDostepne() || !CzyMoznaDodac()) return;
    WykonajAkcje([this] { return Dodaj(); });
}

void TFmORXWykazElementow::PMIUsunClick() {
    if (trybZaznaczania(Tryb) || !CzyUsuwanieDostepne() || !CzyMoznaUsunac()) return;
    WykonajAkcje([this] { return Usun(); });
}

void TFmORXWykazElementow::PMIPrzywrocClick() {
    if (trybZaznaczania(Tryb) || !CzyPrzywracanieDostepne() || !CzyMoznaPrzywrocic()) return;
    WykonajAkcje([this] { return Przywroc(); });
}

void TFmORXWykazElementow::KopiujWartoscKomorkiClick() {
    if (WartoscKomorki.isEmpty()) return;
    if (QClipboard* schowek = QApplication::clipboard()) schowek->setText(WartoscKomorki);
}

// ---- the context filter panel ----

bool TFmORXWykazElementow::FPFiltryKontekstoweGetFilterInfo(int index, TORXInfoFiltra& info) {
    if (Lista == nullptr || CzyTrwaOperacja()) return false;
    if (index < 0 || index >= TORXFiltrKontekstowy::IleFiltrow(Lista->FiltryKontekstowe)) return false;
    const TORXFiltrKontekstowy* filtr = TORXFiltrKontekstowy::KolejnyFiltr(Lista->FiltryKontekstowe, index);
    if (filtr == nullptr) return false;
    info.Caption = filtr->SkrotUstawien();
    const bool tekstowy = filtr->Rodzaj == TORXFiltrKontekstowy::KindText;
    const TORXPolaFiltrowane& pola = tekstowy ? filtr->PolaTekstowe : filtr->PolaLiczbowe;
    info.Detail = pola.SpiszWybrane(true);
    info.Hint = (tekstowy ? tekst("TFmORXWyFPFiltryATxtHint_00004", "Szukanie tekstu, wybrano kolumn ")
                          : tekst("TFmORXWyFPFiltryATxtHint_00006", "Szukanie liczb, wybrano kolumn ")) +
                QString::number(pola.GetIleWybranych()) +
                (tekstowy ? tekst("TFmORXWyFPFiltryATxtHint_00005", " z dostępnych ")
                          : tekst("TFmORXWyFPFiltryATxtHint_00007", " z dostępnych ")) +
                QString::number(pola.GetIleDostepnych());
    info.Shown = true;
    return true;
}

void TFmORXWykazElementow::FPFiltryKontekstoweFilterClick(int index, bool close) {
    try {
        if (Lista == nullptr || !Lista->CzyMoznaFiltrowac(false)) return;
        if (index < 0 || index >= TORXFiltrKontekstowy::IleFiltrow(Lista->FiltryKontekstowe)) return;
        PrzedAkcja(false);
        bool zmiana = false;
        if (close) {
            TORXFiltrKontekstowy::UsunFiltr(Lista->FiltryKontekstowe, index);
            zmiana = true;
        } else {
            zmiana = EdytujFiltry(false, index);
        }
        if (zmiana) Odswiez(true);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXWykazElementow::DopasujPanelFiltrow() {
    FPFiltryKontekstowe->AdjustFilterButtons();
    const int potrzeba = std::max(FPFiltryKontekstowe->NeedsHeightForFilterButtons(), 0);
    PanFiltryKontekstowe->setFixedHeight(
        std::min(potrzeba + BvFiltryKontekstowe->height(), kMaksWysokoscFiltrow));
}

// ---- closing ----

void TFmORXWykazElementow::done(int result) {
    TFmORXWDDlgBase::done(result);
    if (GetModalResult() == mrNone) return;  // the close was refused
    try {
        PrzyZamknieciuOkna();
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

// ---- printing ----------------------------------------------------------------------------------------------------

bool TFmORXWykazElementow::CzyDrukowanieDostepne() {
    if (Lista->OnDrukujWgSzablonu) return true;
    QString tytul;
    QString podtytul;
    QString klucz;
    return PobierzNaglowekWydruku(tytul, podtytul, klucz);
}

bool TFmORXWykazElementow::CzyMoznaDrukowac() { return CzyDrukowanieDostepne(); }

void TFmORXWykazElementow::Drukuj() { PokazMenuDrukowania(StatBar->FindButton(QStringLiteral("Drukuj"))); }

void TFmORXWykazElementow::PobierzOpcjeWydruku(bool& drukarka, bool& arkusz, bool& arkuszEmail, bool& szablon,
                                               bool& pdfEmail, bool& openOffice, bool& plikTekstowy) {
    drukarka = arkusz = arkuszEmail = szablon = pdfEmail = openOffice = plikTekstowy = true;
}

bool TFmORXWykazElementow::PobierzNaglowekWydruku(QString& tytul, QString& podtytul, QString& klucz) {
    tytul.clear();
    podtytul.clear();
    PobierzNazweKlucza(klucz);
    return false;
}

std::unique_ptr<TORXKolumnyWydruku> TFmORXWykazElementow::KolumnyWydruku() { return nullptr; }
void TFmORXWykazElementow::PrzedWydrukiem() {}
void TFmORXWykazElementow::PoWydruku() {}

void TFmORXWykazElementow::PokazMenuDrukowania(TMStatusButton* button) {
    QString tytul;
    QString podtytul;
    QString klucz;
    const bool naglowek = PobierzNaglowekWydruku(tytul, podtytul, klucz);
    const bool szablon = static_cast<bool>(Lista->OnDrukujWgSzablonu);
    bool drukarka = false, arkusz = false, arkuszEmail = false, wgSzablonu = false, pdfEmail = false,
         openOffice = false, plikTekstowy = false;
    PobierzOpcjeWydruku(drukarka, arkusz, arkuszEmail, wgSzablonu, pdfEmail, openOffice, plikTekstowy);
    PMIDrukujNaDrukarce->setEnabled(naglowek && drukarka);
    PMIDrukujDoExcel->setEnabled(naglowek && arkusz);
    PMIDrukujDoPliku->setEnabled(naglowek && plikTekstowy);
    PMIDrukujDoOpenOffice->setEnabled(naglowek && openOffice);
    PMIDrukujEksportPdfNaEmail->setEnabled(naglowek && pdfEmail);
    PMIDrukujEksportXlsNaEmail->setEnabled(naglowek && arkuszEmail);
    PMIDrukujWgSzablonu->setEnabled(szablon && wgSzablonu);
    PMIDrukujWgSzablonu->setVisible(szablon && wgSzablonu);
    const QPoint gdzie = button != nullptr ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    PopMenDrukuj->popup(gdzie);
}

QString TFmORXWykazElementow::DrukujEksportuj(bool szablon, int cel) { return Wydrukuj(szablon, cel, false); }

void TFmORXWykazElementow::WyslijEmailem(int cel) { Wydrukuj(false, cel, true); }

QString TFmORXWykazElementow::Wydrukuj(bool szablon, int cel, bool email) {
    if (!CzyMoznaDrukowac()) return {};
    TORXNaglowekWydruku naglowek;
    // The header is asked before anything else: a window without one offers only the list's template print.
    const bool zNaglowkiem = PobierzNaglowekWydruku(naglowek.Tytul, naglowek.Podtytul, naglowek.Klucz);
    TORXZdarzeniaWydruku zdarzenia;
    if (szablon) {
        if (!Lista->OnDrukujWgSzablonu) return {};
        zdarzenia.DrukujWgSzablonu = [this](const std::vector<int>* wiersze) {
            if (wiersze == nullptr) {
                Lista->OnDrukujWgSzablonu(Lista, nullptr);
                return;
            }
            TMacSetOfIntegers zbior(static_cast<int>(wiersze->size()) + 1);
            for (int w : *wiersze) zbior.Add(w);
            Lista->OnDrukujWgSzablonu(Lista, &zbior);
        };
    } else if (!zNaglowkiem) {
        Abort();
    }
    std::unique_ptr<TORXKolumnyWydruku> kolumny = KolumnyWydruku();
    if (!kolumny && !szablon) Abort();
    // A template print reads no columns: an empty header stands in.
    TMHeader pustyNaglowek;
    TORXKolumnyWydruku brak(pustyNaglowek, &Lista->Query);
    TORXWierszeListy wiersze;
    wiersze.Dane = &Lista->Query;
    if (trybZaznaczania(Tryb)) wiersze.CzyBiezacyZaznaczony = [this] { return CzyBiezacyZaznaczony(); };
    // The busy counter is held from before the first question to after the last call, every way out.
    zdarzenia.PrzedWydrukiem = [this] {
        PrzedWydrukiem();
        RozpocznijOperacje(true, 0);
    };
    zdarzenia.PoWydruku = [this] {
        ZakonczOperacjeBezWyjatku(0);
        PoWydruku();
    };
    zdarzenia.ZablokujOdswiezanie = [this] { RozpocznijOperacje(true, 0); };
    zdarzenia.OdblokujOdswiezanie = [this] { ZakonczOperacjeBezWyjatku(0); };
    TORXPoczta* poczta = nullptr;
    if (email) {
        if (!poczta_) poczta_ = UtworzPoczte(PobierzWykazy());
        poczta = poczta_.get();
    }
    return TORXWydrukListy::Drukuj(PobierzWykazy(), naglowek, kolumny ? *kolumny : brak, wiersze, cel, email, poczta,
                                   zdarzenia);
}

void TFmORXWykazElementow::WykonajWydruk(const std::function<void()>& wydruk) {
    try {
        PrzedAkcja(false);
        wydruk();
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXWykazElementow::PMIDrukujNaDrukarceClick() {
    WykonajWydruk([this] { DrukujEksportuj(false, cwDrukarka); });
}
void TFmORXWykazElementow::PMIDrukujDoExcelClick() {
    WykonajWydruk([this] { DrukujEksportuj(false, cwArkusz); });
}
void TFmORXWykazElementow::PMIDrukujDoPlikuClick() {
    WykonajWydruk([this] { DrukujEksportuj(false, cwPlikTekstowy); });
}
void TFmORXWykazElementow::PMIDrukujDoOpenOfficeClick() {
    WykonajWydruk([this] { DrukujEksportuj(false, cwOpenOffice); });
}
void TFmORXWykazElementow::PMIDrukujWgSzablonuClick() {
    WykonajWydruk([this] { DrukujEksportuj(true, cwDrukarka); });
}
void TFmORXWykazElementow::PMIDrukujEksportPdfNaEmailClick() {
    WykonajWydruk([this] { WyslijEmailem(cwPdf); });
}
void TFmORXWykazElementow::PMIDrukujEksportXlsNaEmailClick() {
    WykonajWydruk([this] { WyslijEmailem(cwArkuszEmail); });
}

void TFmORXWykazElementow::FormCloseQuery(bool& canClose) {
    TFmORXWDDlgBase::FormCloseQuery(canClose);
    if (!canClose || !poczta_ || !poczta_->CzyWysylanieTrwa()) return;
    TxTools::MsgBox(tekst("MsgEmailOtwarty", "Aktywne okno wysyłania wiadomości Email, zamknij okno wiadomości."),
                    tekst("MsgUwaga", "Uwaga"), MB_OK | MB_ICONEXCLAMATION);
    canClose = false;
}
