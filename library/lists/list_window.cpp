// library/lists/list_window.cpp
#include "library/lists/list_window.h"
#include "library/base/dialogs/column_config_dialog.h"
#include "library/base/modules/modal_result.h"
#include "library/base/printing/list_printing.h"
#include "library/base/settings_root.h"
#include "library/lists/background_list.h"
#include "library/lists/filters_dialog.h"
#include "library/lists/find_id_dialog.h"
#include "library/lists/list_clock.h"
#include "library/lists/text_range_filters.h"
#include "platform/widgets/filter_panel.h"
#include "platform/database/connection.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

TORXPrzyciskPaska przycisk(const char* name, const char* text, QKeyCombination key, bool visible = true) {
    return TORXPrzyciskPaska{QString::fromLatin1(name), QString::fromUtf8(text), key, visible};
}

std::vector<TORXPrzyciskPaska> windowButtons() {
    return {
        przycisk("OK", "OK", QKeyCombination(Qt::Key_F2)),
        przycisk("BezWyboru", "Bez wyboru", QKeyCombination(Qt::Key_F3)),
        przycisk("Anuluj", "Anuluj", QKeyCombination(Qt::Key_Escape)),
        przycisk("Drukuj", "Drukuj", QKeyCombination(Qt::Key_F4)),
        przycisk("Ins", "Dodaj", QKeyCombination(Qt::Key_Insert)),
        przycisk("Klonuj", "Klonuj", QKeyCombination(Qt::ControlModifier, Qt::Key_Insert)),
        przycisk("Del", "Usuń", QKeyCombination(Qt::Key_Delete)),
        przycisk("Szczegoly", "Szczegóły", QKeyCombination(Qt::Key_F7)),
        przycisk("Odswiez", "Odśwież", QKeyCombination(Qt::Key_F8)),
        przycisk("Kolumny", "Ustawienia", QKeyCombination(Qt::ControlModifier, Qt::Key_F8)),
        przycisk("PokazFiltry", "PokazFiltry", QKeyCombination(Qt::Key_F12), false),
        przycisk("ZnajdzId", "Znajdź Id", QKeyCombination(Qt::ControlModifier, Qt::Key_I)),
    };
}

Qt::Alignment wyrownanie(int alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Print kinds: the menu item, its caption, the engine's output, the title and the verb of the questions.
struct RodzajWydruku {
    const char* pozycja;
    const char* podpis;
    int cel;
    const char* tytul;
    const char* czasownik;
};
constexpr RodzajWydruku kRodzaje[7] = {
    {"PMIDrukujWgSzablonu", "Wydruk wg &szablonu", -1, "Wydruk listy", "drukować"},
    {"PMIDrukujNaDrukarce", "Wydruk na &drukarce", cwDrukarka, "Wydruk listy", "drukować"},
    {"PMIDrukujDoExcel", "Eksport do &Excel", cwArkusz, "Eksport listy", "eksportować"},
    {"PMIDrukujDoPliku", "Eksport do pliku &TXT", cwPlikTekstowy, "Eksport listy", "eksportować"},
    {"PMIDrukujDoOpenOffice", "Eksport do &OpenOffice", cwOpenOffice, "Eksport listy", "eksportować"},
    {"PMIDrukujEksportPdfNaEmail", "Eksport pdf na Email", cwPdf, "Eksport listy", "eksportować"},
    {"PMIDrukujEksportXlsNaEmail", "Eksport xls na Email", cwArkuszEmail, "Eksport listy", "eksportować"},
};

const QString kSufiksPodsumowania = QStringLiteral("_Podsumowanie");

// The list's columns as the column configuration dialog reads its defaults.
class DomyslneKolumny : public TORXDomyslneKolumnyWTle {
public:
    explicit DomyslneKolumny(const TORXWykLadWTle_Ustawienia& settings) {
        for (int i = 0; i < settings.PobierzLiczbeKolumn(); ++i) {
            const TORXWykLadWTle_Kolumna& column = *settings.PobierzKolumne(i);
            kolumny_.push_back({column.Nazwa, column.Opis, column.Szerokosc, column.DomyslnieWidoczna});
        }
    }
    int LiczbaKolumn() const override { return static_cast<int>(kolumny_.size()); }
    const TORXDomyslnaKolumnaWTle* PobierzKolumne(int n) const override {
        return n >= 0 && n < LiczbaKolumn() ? &kolumny_[static_cast<std::size_t>(n)] : nullptr;
    }

private:
    std::vector<TORXDomyslnaKolumnaWTle> kolumny_;
};

}  // namespace

TFmORXWykLadWTleOkno::TFmORXWykLadWTleOkno(QWidget* owner, TORXWykLadWTle_Abstrakcyjny* list)
    : TFmORXWDDlgBase(owner, windowButtons()), Lista(list) {
    setObjectName(QStringLiteral("FmORXWykLadWTleOkno"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanGora = new QWidget(ClientArea());
    PanGora->setObjectName(QStringLiteral("PanGora"));
    PanGora->setFixedHeight(TORXBazaDanych::SkalujOdleglosc(65));
    auto* topLayout = new QVBoxLayout(PanGora);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    PanFiltryKontekstowe = new QWidget(PanGora);
    PanFiltryKontekstowe->setObjectName(QStringLiteral("PanFiltryKontekstowe"));
    auto* filterLayout = new QHBoxLayout(PanFiltryKontekstowe);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->setSpacing(0);
    FiltPan = new TMAdvFilterPanel(PanFiltryKontekstowe);
    FiltPan->setObjectName(QStringLiteral("FiltPan"));
    filterLayout->addWidget(FiltPan, 1);
    FiltTools = new TMAdvFilterPanel(PanFiltryKontekstowe);
    FiltTools->setObjectName(QStringLiteral("FiltTools"));
    const int tools = FiltTools->AddButton();
    FiltTools->Button(tools).Caption = QStringLiteral("Filtry");
    FiltTools->Button(tools).ShortCutText = QStringLiteral("F12");
    FiltTools->Button(tools).Hint = QStringLiteral("Pokaż wszystkie filtry");
    FiltTools->Button(tools).Closable = false;
    FiltTools->ButtonWidget(tools)->setObjectName(QStringLiteral("PokazFiltry"));
    FiltTools->UpdateButton(tools);
    FiltTools->setFixedWidth(TORXBazaDanych::SkalujOdleglosc(74));
    filterLayout->addWidget(FiltTools);
    topLayout->addWidget(PanFiltryKontekstowe, 1);
    FiltPan->OnFilterButtonClick = [this](int index) { RunGuarded([&] { FiltPanFilterButtonClick(index); }); };
    FiltPan->OnFilterButtonClose = [this](int index) { RunGuarded([&] { FiltPanFilterButtonClose(index); }); };
    FiltPan->OnFilterButtonEdit = [this](int index, int notification, QString& text) {
        RunGuarded([&] { FiltPanFilterButtonEdit(index, notification, text); });
    };
    FiltPan->OnGetNextFilterEditOnKey = [this](int index, int key) {
        int next = -1;
        RunGuarded([&] { next = FiltPanGetNextFilterEditOnKey(index, key); });
        return next;
    };
    FiltTools->OnFilterButtonClick = [this](int) { RunGuarded([this] { PokazOknoFiltrowWykLad(); }); };
    BvGora = new QFrame(PanGora);
    BvGora->setObjectName(QStringLiteral("BvGora"));
    BvGora->setFrameShape(QFrame::HLine);
    BvGora->setFixedHeight(2);
    topLayout->addWidget(BvGora);
    layout->addWidget(PanGora);

    PanSrodek = new QWidget(ClientArea());
    PanSrodek->setObjectName(QStringLiteral("PanSrodek"));
    auto* middle = new QHBoxLayout(PanSrodek);
    middle->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Horizontal, PanSrodek);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    PanDrzewko = new QWidget(Splitter);
    PanDrzewko->setObjectName(QStringLiteral("PanDrzewko"));
    PanDrzewko->resize(TORXBazaDanych::SkalujOdleglosc(120), PanDrzewko->height());
    PanTabela = new QWidget(Splitter);
    PanTabela->setObjectName(QStringLiteral("PanTabela"));
    Splitter->addWidget(PanDrzewko);
    Splitter->addWidget(PanTabela);
    middle->addWidget(Splitter);
    layout->addWidget(PanSrodek, 1);

    auto* table = new QVBoxLayout(PanTabela);
    table->setContentsMargins(0, 0, 0, 0);
    table->setSpacing(0);
    HdTabela = new TMHeader(PanTabela);
    HdTabela->setObjectName(QStringLiteral("HdTabela"));
    HdTabela->setFixedHeight(TORXBazaDanych::SkalujOdleglosc(20));
    table->addWidget(HdTabela);
    GrTabela = new TMTextGrid(PanTabela);
    GrTabela->setObjectName(QStringLiteral("GrTabela"));
    GrTabela->SetMode(mgmStatic);
    GrTabela->SetRowSelect(true);
    GrTabela->SetHeader(HdTabela);
    table->addWidget(GrTabela, 1);
    GrSumy = new TMTextGrid(PanTabela);
    GrSumy->setObjectName(QStringLiteral("GrSumy"));
    GrSumy->SetRowCount(1);
    GrSumy->SetMode(mgmStatic);
    GrSumy->SetReadOnly(true);
    GrSumy->SetScrollBars(false);
    GrSumy->SetHeader(HdTabela);
    GrSumy->setEnabled(false);
    GrSumy->setFixedHeight(TORXBazaDanych::SkalujOdleglosc(19));
    table->addWidget(GrSumy);
    HdTabela->SetFocusControl(GrTabela);

    PanDol = new QWidget(ClientArea());
    PanDol->setObjectName(QStringLiteral("PanDol"));
    PanDol->hide();
    layout->addWidget(PanDol);

    TimerWykLadWTle = new QTimer(this);
    TimerWykLadWTle->setObjectName(QStringLiteral("TimerWykLadWTle"));
    TimerWykLadWTle->setInterval(100);
    connect(TimerWykLadWTle, &QTimer::timeout, this, [this] { TimerWykLadWTleTimer(); });

    PopMen = new QMenu(this);
    PopMen->setObjectName(QStringLiteral("PopMen"));
    auto item = [this](QMenu* menu, const char* name, const char* text, std::function<void()> click) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [click] { RunGuarded(click); });
        return action;
    };
    PMISzczegoly = item(PopMen, "PMISzczegoly", "&Szczegóły", [this] { akcjaMenu(0); });
    PMIDodaj = item(PopMen, "PMIDodaj", "&Dodaj", [this] { akcjaMenu(1); });
    PMIKlonuj = item(PopMen, "PMIKlonuj", "Klo&nuj", [this] { akcjaMenu(2); });
    PMIUsun = item(PopMen, "PMIUsun", "&Usuń", [this] { akcjaMenu(3); });
    PMIPrzywroc = item(PopMen, "PMIPrzywroc", "&Przywróć", [this] { akcjaMenu(4); });
    PMIKopiujTekstKomorki = item(PopMen, "PMIKopiujTekstKomorki", "&Kopiuj tekst komórki", [this] { akcjaMenu(5); });

    PopMenDrukuj = new QMenu(this);
    PopMenDrukuj->setObjectName(QStringLiteral("PopMenDrukuj"));
    for (int kind = 0; kind < 7; ++kind)
        PMIDrukuj[kind] = item(PopMenDrukuj, kRodzaje[kind].pozycja, kRodzaje[kind].podpis, [this, kind] {
            try {
                DrukujLubEksportuj(kind);
            } catch (const EMAbort&) {
            }
        });

    GrTabela->OnGetText = [this](TMCustomGrid&, int col, int row, QString& text) {
        text.clear();
        const int id = idKolumnyWGridzie(col);
        if (row < 0 || row >= GrTabela->GetRowCount() || id < 0) return;
        text = Lista->PobierzTekstKomorkiWiersza(row, id);
    };
    GrTabela->OnGetColors = [this](TMCustomGrid& grid, int col, int row, bool selected, QColor& font,
                                   QColor& background) {
        const int id = idKolumnyWGridzie(col);
        if (row < 0 || row >= GrTabela->GetRowCount() || id < 0 || !IndeksWczytany) return;
        if (Lista->DzialanieOkna.Tryb == 2 && !Lista->CzyZaznaczony(row))
            font = selected && grid.GetDrawState() != 1 ? QColor(192, 192, 192)
                                                        : QApplication::palette().color(QPalette::Disabled,
                                                                                         QPalette::Text);
        Lista->PobierzKoloryKomorkiWiersza(row, id, selected, font, background);
    };
    GrTabela->OnGetGraphicNames = [this](TMCustomGrid&, int col, int row, TMCellGraphics& graphics) {
        graphics = TMCellGraphics{};
        if (col != 0 || row < 0 || row >= GrTabela->GetRowCount()) return;
        TORXGrafikiWiersza pictures;
        Lista->PobierzGrafikiWierszaNr(row, pictures);
        if (pictures.Jest[0]) {
            graphics.Name1 = pictures.Nazwa[0];
            graphics.Size1 = QSize(16, 16);
        }
        if (pictures.Jest[1]) {
            graphics.Name2 = pictures.Nazwa[1];
            graphics.Size2 = QSize(16, 16);
        }
    };
    GrTabela->OnGetEditStyle = [this](TMCustomGrid&, int col, int row, int& style, bool& allowEdit) {
        style = gesNone;
        allowEdit = false;
        if (Lista->DzialanieOkna.Tryb == 2 && col == 0 && row >= 0 && row < Lista->PobierzLiczbeWierszy())
            style = gesCheckBox;
    };
    GrTabela->OnGetCheckState = [this](TMCustomGrid&, int, int row, TMCheckState& state) {
        state.Checked = Lista->CzyZaznaczony(row);
        state.CanChange = Lista->DzialanieOkna.ZatwierdzanieDozwolone;
    };
    GrTabela->OnButtonClick = [this](TMCustomGrid&, int col, int row, bool state) {
        if (col == 0) zaznaczenieCheckBoxem(row, state);
    };
    GrTabela->OnKeyDown = [this](TMCustomGrid&, int& key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_V && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            bool taken = false;
            RunGuarded([&] { taken = GrTabelaKeyPress(QString(), true); });
            if (taken) key = 0;
            return;
        }
        klawiszTabeli(key, modifiers);
    };
    GrTabela->OnKeyPress = [this](TMCustomGrid&, QChar& key) {
        if (key.unicode() < 32) return;
        bool taken = false;
        RunGuarded([&] { taken = GrTabelaKeyPress(QString(key), false); });
        if (taken) key = QChar();
    };
    GrTabela->OnCellClick = [this](TMCustomGrid&, int col, int row, const TMCellClick& click) {
        kliknietoKomorke(col, row, click.DoubleClick, click.Button, click.Modifiers, click.Position);
    };
    GrTabela->OnSelectCell = [this](TMCustomGrid&, int, int, bool&) {
        QTimer::singleShot(0, this, [this] { RunGuarded([this] { OdswiezStan(); }); });
    };
    GrTabela->OnNavigation = [this](TMCustomGrid&, int, bool& handled) {
        // A user who moves gives up the remembered position.
        handled = false;
        Lista->PorzucPozycjonowanie();
    };
    GrSumy->OnGetText = [this](TMCustomGrid&, int col, int, QString& text) {
        const int id = idKolumnyWGridzie(col);
        text = id < 0 ? QString() : Lista->PobierzTekstPodsumowaniaKolumny(id);
    };
    GrSumy->OnGetColors = [this](TMCustomGrid&, int, int, bool selected, QColor& font, QColor& background) {
        // The summary row never shows a selection.
        if (!selected) return;
        font = GrSumy->palette().color(QPalette::WindowText);
        background = GrSumy->palette().color(QPalette::Button);
    };
    HdTabela->OnSectionClick = [this](TMHeader&, TMSection& section, Qt::MouseButton button) {
        RunGuarded([&] { HdTabelaSectionClick(section, button); });
    };

    resize(818, 455 + StatBar->sizeHint().height());
}

TFmORXWykLadWTleOkno::~TFmORXWykLadWTleOkno() {
    TimerWykLadWTle->stop();
    // Nothing may paint from a list that stops with this window.
    GrTabela->OnGetText = {};
    GrTabela->OnGetColors = {};
    GrTabela->OnGetGraphicNames = {};
    GrSumy->OnGetText = {};
    // Hiding the window closes an open filter editor, which must not reach this half-destroyed window.
    FiltPan->OnFilterButtonEdit = {};
    FiltPan->OnFilterButtonClick = {};
    FiltPan->OnFilterButtonClose = {};
    FiltPan->OnGetNextFilterEditOnKey = {};
    FiltTools->OnFilterButtonClick = {};
}

TORXKontekst* TFmORXWykLadWTleOkno::PobierzKontekst() const { return Lista->Kontekst; }

// ---- columns and layout

int TFmORXWykLadWTleOkno::idKolumnyWGridzie(int col) const {
    const TMSection* section = HdTabela->GetActiveSection(col);
    if (!section) return -1;
    const TORXWykLadWTle_Kolumna* column = Lista->Ustawienia.ZnajdzKolumnePoNazwie(section->GetName());
    return column ? column->Id : -1;
}

void TFmORXWykLadWTleOkno::zbudujSekcje() {
    TMSections& sections = HdTabela->Sections();
    sections.Clear();
    for (int i = 0; i < Lista->Ustawienia.PobierzLiczbeKolumn(); ++i) {
        const TORXWykLadWTle_Kolumna& column = *Lista->Ustawienia.PobierzKolumne(i);
        TMSection* section = sections.Add(column.Nazwa, column.Opis);
        section->SetTitleAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        section->SetAlignment(wyrownanie(column.Wyrownanie));
        section->SetAllowClick(column.Sortowalna && !column.Techniczna);
        section->SetActive(column.DomyslnieWidoczna);
        section->SetMinSize(0);
        section->SetMaxSize(10000);
        section->SetSize(TORXBazaDanych::SkalujOdleglosc(column.Szerokosc));
    }
}

void TFmORXWykLadWTleOkno::wczytajUklad() {
    const QString key = OrxSettingsKey(Lista->PobierzKluczOkna() + "\\Columns");
    TMSections& sections = HdTabela->Sections();
    const int n = sections.GetCount();
    std::vector<std::pair<QString, int>> order;
    for (int i = 0; i < n; ++i) {
        TMSection* section = sections.GetItem(i);
        const QString name = section->GetName().trimmed();
        int position = n + i;
        TMRegistry registry;
        if (registry.OpenKeyReadOnly(key + "\\" + name)) {
            if (registry.GetDataType("Index") == TRegDataType::rdInteger) position = registry.ReadInteger("Index");
            if (registry.GetDataType("Size") == TRegDataType::rdInteger) section->SetSize(registry.ReadInteger("Size"));
            if (registry.GetDataType("Active") == TRegDataType::rdInteger)
                section->SetActive(registry.ReadInteger("Active") != 0);
        }
        order.emplace_back(name, position);
    }
    // A stable order by position: sections without a stored position follow, in their present order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        if (TMSection* section = sections.Find(order[static_cast<std::size_t>(i)].first)) section->SetIndex(i);

    QString sortName;
    bool ascending = true;
    TMRegistry registry;
    if (registry.OpenKeyReadOnly(key)) {
        const TRegDataType sortType = registry.GetDataType("Sort");
        if ((sortType == TRegDataType::rdString || sortType == TRegDataType::rdExpandString) &&
            registry.GetDataType("Order") == TRegDataType::rdInteger) {
            sortName = registry.ReadString("Sort");
            ascending = registry.ReadInteger("Order") != 0;
        }
    }
    Lista->Ustawienia.UstawSortowaniePoNazwie(sortName, ascending);
    if (n > 0 && HdTabela->GetActiveCount() == 0) sections.GetItem(0)->SetActive(true);
}

void TFmORXWykLadWTleOkno::PrzygotujOkno() {
    const QString key = Lista->PobierzKluczOkna();
    WczytajPolozenieOkna(key, nullptr);
    TMSections& sections = HdTabela->Sections();
    sections.BeginUpdate();
    try {
        zbudujSekcje();
        wczytajUklad();
    } catch (...) {
        sections.EndUpdate();
        throw;
    }
    sections.EndUpdate();
    PrzebudujPanelFiltrow(true, true);
    PoZmianieKontrolki(PanDrzewko);
}

void TFmORXWykLadWTleOkno::ZapiszUkladOkna() {
    const QString key = OrxSettingsKey(Lista->PobierzKluczOkna() + "\\Columns");
    TMSections& sections = HdTabela->Sections();
    TMRegistry registry;
    for (int i = 0; i < sections.GetCount(); ++i) {
        const TMSection* section = sections.GetItem(i);
        registry.OpenKey(key + "\\" + section->GetName(), true);
        const std::pair<const char*, int> values[] = {
            {"Index", section->GetIndex()}, {"Size", section->GetSize()}, {"Active", section->GetActive() ? 1 : 0}};
        for (const auto& [name, value] : values) {
            registry.DeleteValue(QString::fromLatin1(name));
            registry.WriteInteger(QString::fromLatin1(name), value);
        }
    }
    registry.OpenKey(key, true);
    registry.DeleteValue("Sort");
    registry.DeleteValue("Order");
    const QString sortName = Lista->Ustawienia.PobierzNazweKolumnySortowania().trimmed();
    if (!sortName.isEmpty()) {
        registry.WriteString("Sort", sortName);
        registry.WriteInteger("Order", Lista->Ustawienia.CzySortowanieRosnace() ? 1 : 0);
    }
    registry.CloseKey();
    ZapiszPolozenieOkna(Lista->PobierzKluczOkna(), nullptr);
}

void TFmORXWykLadWTleOkno::PrzebudujPanelFiltrow(bool refreshFilters, bool withoutStatusRefresh) {
    const TORXWykLadWTle_ListaFiltrow& filters = Lista->Ustawienia.Filtry;
    int p = 0;
    for (int j = 0; j < filters.PobierzLiczbe(); ++j) {
        TORXWykLadWTle_Filtr* filter = filters.PobierzPozycje(j);
        if (refreshFilters) filter->Odswiez(Lista);
        TORXOpisPrzyciskuFiltra opis;
        for (int n = 0; filter->OpisPrzycisku(n, opis); ++n) {
            // Buttons whose (filter, sub-id) is unchanged are kept, so an open editor survives the rebuild.
            while (p < FiltPan->ButtonCount() &&
                   (FiltPan->Button(p).Tag != j || FiltPan->Button(p).Tag2 != opis.PodId))
                FiltPan->DeleteButton(p);
            if (p >= FiltPan->ButtonCount()) FiltPan->AddButton();
            TMFilterButton& button = FiltPan->Button(p);
            button.ShortCutText = opis.Skrot ? QKeySequence(opis.Skrot).toString(QKeySequence::PortableText) : QString();
            button.Picture = opis.Obrazek;
            button.Caption = opis.Etykieta;
            button.Text = opis.Tekst;
            button.Hint = opis.Podpowiedz;
            button.Closable = opis.Zamykalny && !filter->CzyZablokowany();
            button.Editable = opis.Edytowalny && !filter->CzyZablokowany();
            button.MinTextSpace = button.Editable ? TORXBazaDanych::SkalujOdleglosc(40) : 0;
            button.Tag = j;
            button.Tag2 = opis.PodId;
            FiltPan->UpdateButton(p);
            ++p;
        }
    }
    while (FiltPan->ButtonCount() > p) FiltPan->DeleteButton(FiltPan->ButtonCount() - 1);
    DopasujPanelGorny();
    if (!withoutStatusRefresh) OdswiezStan();
}

void TFmORXWykLadWTleOkno::DopasujPanelGorny() {
    FiltTools->setFixedWidth(FiltTools->ButtonCount() > 0
                                 ? FiltTools->ButtonWidget(0)->sizeHint().width() + 2 * FiltTools->ButtonSpacing()
                                 : TORXBazaDanych::SkalujOdleglosc(74));
    int height = BvGora->height();
    if (Lista->Ustawienia.Filtry.PobierzLiczbe() > 0) {
        const int one = std::max(FiltPan->NeedsHeightForFilterButtons(1, 1), FiltTools->NeedsHeightForFilterButtons(1, 1));
        height += std::clamp(FiltPan->NeedsHeightForFilterButtons(0, 0), one,
                             std::max(one, FiltPan->NeedsHeightForFilterButtons(0, 3)));
    }
    PanGora->setFixedHeight(height);
}

int TFmORXWykLadWTleOkno::ZnajdzPrzyciskKontekstowy() const {
    for (int i = 0; i < FiltPan->ButtonCount(); ++i) {
        const TORXWykLadWTle_Filtr* filter = filtrPrzycisku(i);
        if (filter && filter->PobierzIdFiltra() == TORXWykLadWTle_FiltrKontekstowy::kId) return i;
    }
    return -1;
}

TORXWykLadWTle_Filtr* TFmORXWykLadWTleOkno::filtrPrzycisku(int index) const {
    if (index < 0 || index >= FiltPan->ButtonCount()) return nullptr;
    return Lista->Ustawienia.Filtry.PobierzPozycje(FiltPan->Button(index).Tag);
}

void TFmORXWykLadWTleOkno::zapiszFiltr(int filterIndex) {
    Lista->Ustawienia.Filtry.ZapiszUstawieniaFiltrow(Lista->PobierzKluczOkna(), filterIndex);
}

void TFmORXWykLadWTleOkno::FiltPanFilterButtonClick(int index) {
    TORXWykLadWTle_Filtr* filter = filtrPrzycisku(index);
    if (!filter || filter->CzyZablokowany()) return;
    if (filter->Kliknij(FiltPan->Button(index).Tag2, Lista)) {
        zapiszFiltr(FiltPan->Button(index).Tag);
        if (!GrTabela->hasFocus()) GrTabela->setFocus();
        OdswiezWykaz(false);
    }
}

void TFmORXWykLadWTleOkno::FiltPanFilterButtonClose(int index) {
    TORXWykLadWTle_Filtr* filter = filtrPrzycisku(index);
    if (!filter || filter->CzyZablokowany()) return;
    if (!filter->Wyczysc(FiltPan->Button(index).Tag2)) {
        FiltPan->CancelEdit(index, 1);
        return;
    }
    zapiszFiltr(FiltPan->Button(index).Tag);
    FiltPan->CancelEdit(index, 0);
    GrTabela->setFocus();
    OdswiezWykaz(false);
}

void TFmORXWykLadWTleOkno::FiltPanFilterButtonEdit(int index, int notification, QString& text) {
    TORXWykLadWTle_Filtr* filter = filtrPrzycisku(index);
    if (!filter || filter->CzyZablokowany()) return;
    const int subId = FiltPan->Button(index).Tag2;
    switch (notification) {
    case 0:
        filter->PobierzTekstDoEdycji(subId, text);
        FiltPan->Button(index).Text = text;
        return;
    case 1:
        if (text == FiltPan->Button(index).Text) return;
        FiltPan->Button(index).Text = text;
        if (filter->UstawTekst(subId, text, false)) CzasEdycjiFiltra = TORXZegarWykazow::Teraz();
        return;
    case 2: {
        const bool changed = filter->UstawTekst(subId, text, true);
        zapiszFiltr(FiltPan->Button(index).Tag);
        if (changed)
            OdswiezWykaz(false);
        else
            PrzebudujPanelFiltrow(false, false);
        return;
    }
    default:
        if (filter->ZatwierdzTekst(subId))
            OdswiezWykaz(false);
        else
            PrzebudujPanelFiltrow(false, false);
    }
}

int TFmORXWykLadWTleOkno::FiltPanGetNextFilterEditOnKey(int index, int key) {
    TORXWykLadWTle_Filtr* filter = filtrPrzycisku(index);
    if (!filter || filter->CzyZablokowany()) return -1;
    int subId = FiltPan->Button(index).Tag2;
    const int qtKey = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
    if (!filter->ObsluzKlawisz(subId, qtKey)) return -1;
    const int count = FiltPan->ButtonCount();
    for (int step = 1; step < count; ++step) {
        const int i = (index + step) % count;
        if (FiltPan->Button(i).Tag == FiltPan->Button(index).Tag && FiltPan->Button(i).Tag2 == subId) return i;
    }
    return -1;
}

void TFmORXWykLadWTleOkno::PokazOknoFiltrowWykLad() {
    if (Lista->Ustawienia.Filtry.PobierzLiczbe() == 0 || !PokazOknoFiltrow(Lista, -1, -1)) return;
    Lista->Ustawienia.Filtry.ZapiszUstawieniaFiltrow(Lista->PobierzKluczOkna(), -1);
    OdswiezWykaz(true);
}

bool TFmORXWykLadWTleOkno::GrTabelaKeyPress(const QString& typed, bool paste) {
    // Characters right after a numpad marking key belong to the marking, not to the filter.
    if (TORXZegarWykazow::Teraz() < CzasZmianyZaznaczenia + 500) return false;
    const int button = ZnajdzPrzyciskKontekstowy();
    if (button < 0) return false;
    const QString text = paste ? QGuiApplication::clipboard()->text() : typed;
    if (text.isEmpty()) return true;
    auto* filter = dynamic_cast<TORXWykLadWTle_FiltrKontekstowy*>(filtrPrzycisku(button));
    if (!filter) return true;
    QString old;
    filter->PobierzSekwencje(old);
    filter->UstawSekwencje(text);
    FiltPan->Button(button).Text = text;
    FiltPan->UpdateButton(button);
    FiltPan->StartEdit(button);
    if (text != old) CzasEdycjiFiltra = TORXZegarWykazow::Teraz();
    return true;
}

// ---- showing and closing

bool TFmORXWykLadWTleOkno::PokazModalnie(bool& noChoice) {
    setWindowTitle(Lista->PobierzTytulOkna(IndeksWczytany, WierszeWTytule));
    OdswiezKontrolki();
    const int result = ShowModal();
    noChoice = result == mrBrakWyboru;
    return result == mrOk || result == mrBrakWyboru;
}

void TFmORXWykLadWTleOkno::showEvent(QShowEvent* event) {
    TFmORXWDDlgBase::showEvent(event);
    RunGuarded([this] { FormShow(); });
}

void TFmORXWykLadWTleOkno::FormShow() {
    if (!PierwszePokazanie) return;
    PierwszePokazanie = false;
    OdswiezWykaz(false);
}

void TFmORXWykLadWTleOkno::closeEvent(QCloseEvent* event) { TFmORXWDDlgBase::closeEvent(event); }

void TFmORXWykLadWTleOkno::done(int result) {
    TFmORXWDDlgBase::done(result);
    if (GetModalResult() != mrNone) RunGuarded([this] { FormClose(); });
}

void TFmORXWykLadWTleOkno::FormClose() {
    TimerWykLadWTle->stop();
    IndeksWczytany = false;
    Lista->Zatrzymaj();
}

void TFmORXWykLadWTleOkno::FormCloseQuery(bool& canClose) {
    if (poczta_ && poczta_->CzyWysylanieTrwa()) {
        TxTools::MsgBox(QStringLiteral("Aktywne okno wysyłania wiadomości Email, zamknij okno wiadomości."),
                        QStringLiteral("Uwaga"), MB_ICONEXCLAMATION);
        canClose = false;
    }
}

void TFmORXWykLadWTleOkno::resizeEvent(QResizeEvent* event) { TFmORXWDDlgBase::resizeEvent(event); }

// ---- refresh and tick

void TFmORXWykLadWTleOkno::OdswiezWykaz(bool refreshFilters) {
    if (GetOdswiezanieTekstow()) return;
    PrzebudujPanelFiltrow(refreshFilters, false);
    GrTabela->SetRow(GrTabela->GetRow());
    for (int i = 0; i < Lista->Ustawienia.PobierzLiczbeKolumn(); ++i) {
        TORXWykLadWTle_Kolumna* column = Lista->Ustawienia.PobierzKolumne(i);
        const TMSection* section = HdTabela->FindSection(column->Nazwa);
        column->Widoczna = section && section->GetActive();
    }
    CzasEdycjiFiltra = 0;
    IndeksWczytany = false;
    WierszeWTytule = 0;
    setWindowTitle(Lista->PobierzTytulOkna(IndeksWczytany, WierszeWTytule));
    PoZmianieKontrolki(GrTabela);

    int current = GrTabela->GetRow();
    int top = GrTabela->GetTopRow();
    int count = GrTabela->GetRowCount();
    Lista->Uruchom(current, top, GrTabela->GetVisibleRows(), count);
    GrTabela->SetRowCount(count);
    GrTabela->SetTopRow(top);
    GrTabela->SetRow(current);
    OdswiezStan();
    TimerWykLadWTle->start();
}

void TFmORXWykLadWTleOkno::TimerWykLadWTleTimer() {
    if (GetOdswiezanieTekstow()) return;
    TimerWykLadWTle->stop();
    try {
        tyknij();
        ostatniBladTyku_.clear();
    } catch (const EMAbort&) {
    } catch (const std::exception& error) {
        // A failure that repeats every tick (a server that stopped) is shown once; the list recovers on its
        // own when the server answers again, and a different failure is shown again.
        const QString text = QString::fromUtf8(error.what());
        if (text != ostatniBladTyku_) {
            ostatniBladTyku_ = text;
            EMException::ShowExceptionNow(&error);
        }
    }
    TimerWykLadWTle->start();
    if (CzasEdycjiFiltra > 0 && TORXZegarWykazow::Teraz() >= CzasEdycjiFiltra + 1000)
        RunGuarded([this] { OdswiezWykaz(false); });
}

void TFmORXWykLadWTleOkno::tyknij() {
    bool changed = false;
    int current = GrTabela->GetRow();
    int top = GrTabela->GetTopRow();
    int count = GrTabela->GetRowCount();
    bool summariesChanged = false;
    bool repaint = false;
    Lista->Synchronizuj(current, top, GrTabela->GetVisibleRows(), summariesChanged, repaint, count);
    if (count != GrTabela->GetRowCount()) {
        GrTabela->SetRowCount(count);
        changed = true;
    }
    if (top != GrTabela->GetTopRow()) {
        GrTabela->SetTopRow(top);
        changed = true;
    }
    if (current != GrTabela->GetRow()) {
        GrTabela->SetRow(current);
        changed = true;
    }
    if (repaint) GrTabela->InvalidateGrid();
    if (summariesChanged) {
        PoZmianieKontrolki(GrSumy);
        changed = true;
    }
    const bool loading = Lista->CzyWczytywanieIndeksu();
    if (IndeksWczytany == !loading) {
        const int rows = Lista->PobierzLiczbeWierszy();
        if (rows != WierszeWTytule) {
            WierszeWTytule = rows;
            setWindowTitle(Lista->PobierzTytulOkna(IndeksWczytany, WierszeWTytule));
        }
    } else {
        IndeksWczytany = !loading;
        WierszeWTytule = Lista->PobierzLiczbeWierszy();
        setWindowTitle(Lista->PobierzTytulOkna(IndeksWczytany, WierszeWTytule));
        PoZmianieKontrolki(GrTabela);
        changed = true;
    }
    Lista->SprawdzWatki();
    bool hint = false;
    if (Lista->DzialanieOkna.PodpowiedzCtrl && GrTabela->hasFocus() && isActiveWindow()) {
        const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
        hint = (mods & Qt::ControlModifier) && !(mods & (Qt::ShiftModifier | Qt::AltModifier));
    }
    if (hint != PodpowiedzCtrlPokazana) {
        PodpowiedzCtrlPokazana = hint;
        PoZmianieKontrolki(HdTabela);
    }
    if (changed) OdswiezStan();
}

void TFmORXWykLadWTleOkno::OdswiezWiersze(int row) {
    CzasZmianyZaznaczenia = TORXZegarWykazow::Teraz();
    if (GetOdswiezanieTekstow()) return;
    if (row >= 0)
        GrTabela->InvalidateRow(row);
    else
        GrTabela->InvalidateGrid();
    OdswiezStan();
}

void TFmORXWykLadWTleOkno::PoZmianieKontrolki(QWidget* control) {
    if (control == HdTabela) {
        int counted = 0;
        for (int i = 0; i < HdTabela->Sections().GetCount(); ++i) {
            TMSection* section = HdTabela->Sections().GetItem(i);
            const TORXWykLadWTle_Kolumna* column = Lista->Ustawienia.ZnajdzKolumnePoNazwie(section->GetName());
            if (!section->GetActive() || !section->GetAllowClick() || !column || !column->Sortowalna ||
                column->Techniczna) {
                section->SetImageIndex(-1);
                section->SetImageIndex2(-1);
                continue;
            }
            ++counted;
            section->SetImageIndex(PodpowiedzCtrlPokazana && counted <= 10 ? counted % 10 : -1);
            const bool sorted = Lista->Ustawienia.PobierzKolumneSortowania() == column->Id;
            section->SetImageIndex2(!sorted ? -1
                                            : (Lista->Ustawienia.CzySortowanieRosnace() ? kObrazekRosnaco
                                                                                        : kObrazekMalejaco));
        }
    } else if (control == GrTabela) {
        GrTabela->setCursor(IndeksWczytany ? Qt::ArrowCursor : Qt::WaitCursor);
    } else if (control == GrSumy) {
        GrSumy->setVisible(Lista->PokazujPodsumowania);
        GrSumy->InvalidateGrid();
    } else if (control == PanDrzewko || control == Splitter) {
        const bool side = Lista->DzialanieOkna.PanelBoczny && Lista->CzyPokazacPanelBoczny();
        PanDrzewko->setVisible(side);
    }
    TFmORXWDDlgBase::PoZmianieKontrolki(control);
}

// ---- sorting

void TFmORXWykLadWTleOkno::HdTabelaSectionClick(TMSection& section, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !section.GetActive() || !section.GetAllowClick()) return;
    const TORXWykLadWTle_Kolumna* column = Lista->Ustawienia.ZnajdzKolumnePoNazwie(section.GetName());
    if (!column || !column->Sortowalna || column->Techniczna) return;
    const bool ascending = Lista->Ustawienia.PobierzKolumneSortowania() == column->Id
                               ? !Lista->Ustawienia.CzySortowanieRosnace()
                               : column->DomyslnieRosnaco;
    Lista->Ustawienia.UstawSortowanie(column->Id, ascending);
    OdswiezWykaz(false);
    PoZmianieKontrolki(HdTabela);
    przewinNaglowekDoSortowania();
    OdswiezStan();
}

void TFmORXWykLadWTleOkno::sortujWgNumeru(int number) {
    if (TMSection* section = HdTabela->GetActiveSection(number)) HdTabelaSectionClick(*section, Qt::LeftButton);
}

void TFmORXWykLadWTleOkno::przewinNaglowekDoSortowania() {
    const int sortId = Lista->Ustawienia.PobierzKolumneSortowania();
    const TORXWykLadWTle_Kolumna* column = Lista->Ustawienia.ZnajdzKolumne(sortId);
    TMSection* section = column ? HdTabela->FindSection(column->Nazwa) : nullptr;
    if (!section || !section->GetActive() || !section->GetAllowClick()) return;
    for (int guard = 0; guard < HdTabela->GetActiveCount(); ++guard) {
        const int left = HdTabela->GetSectionLeft(section);
        if (left >= 0 && left + section->GetSize() <= HdTabela->width()) return;
        const int first = HdTabela->GetFirstVisible();
        const int next = left < 0 ? first - 1 : first + 1;
        if (next < 0 || next >= HdTabela->GetActiveCount()) return;
        HdTabela->SetFirstVisible(next);
        if (HdTabela->GetFirstVisible() == first) return;
    }
}

// ---- the rows under the user's hand

bool TFmORXWykLadWTleOkno::jestBiezacyWiersz() const {
    const int row = GrTabela->GetRow();
    return GrTabela->hasFocus() && GrTabela->GetRowCount() > 0 && row >= 0 && row < GrTabela->GetRowCount() &&
           row < Lista->PobierzLiczbeWierszy();
}

bool TFmORXWykLadWTleOkno::jedenBiezacyWiersz() const { return jestBiezacyWiersz(); }

void TFmORXWykLadWTleOkno::wybraneWiersze(TMacSetOfIntegers& rows) const {
    rows.Clear();
    if (jestBiezacyWiersz()) rows.Add(GrTabela->GetRow());
}

bool TFmORXWykLadWTleOkno::edycjaFiltra() const {
    const QWidget* focused = QApplication::focusWidget();
    return focused && focused->inherits("TMFilterEdit");
}

bool TFmORXWykLadWTleOkno::CzyFokusWPaneluBocznym(QWidget*) { return false; }

// ---- status bar

void TFmORXWykLadWTleOkno::UstawPasekStanu(TMStatusButtonBar* bar) {
    const TORXWykLadWTle_DzialanieOkna& action = Lista->DzialanieOkna;
    const int mode = action.Tryb;
    const bool one = jedenBiezacyWiersz();
    const int row = GrTabela->GetRow();
    auto set = [bar](const char* name, bool visible, bool enabled) {
        TMStatusButton* button = bar->FindButton(QString::fromLatin1(name));
        if (button) {
            button->SetVisible(visible);
            button->SetEnabled(visible && enabled);
        }
        return button;
    };
    if (TMStatusButton* b = set("Anuluj", true, true)) b->SetText(mode == 0 ? action.TekstPowrot : action.TekstAnuluj);

    bool okEnabled = false;
    bool enterAccepts = false;
    if (mode == 1) {
        okEnabled = one;
        enterAccepts = okEnabled;
    } else if (mode == 2) {
        okEnabled = IndeksWczytany && action.CzyMoznaZatwierdzic(Lista->PobierzLiczbeZaznaczonych());
        enterAccepts = okEnabled && one && Lista->PobierzLiczbeZaznaczonych() == 1 && Lista->CzyZaznaczony(row);
    }
    if (TMStatusButton* b = set("OK", mode != 0, okEnabled)) {
        b->SetText(action.TekstOK);
        b->SetShortCutText(enterAccepts ? QStringLiteral("F2, Enter") : QString());
    }
    if (TMStatusButton* b = set("BezWyboru", mode == 1 && action.MoznaBezWyboru, IndeksWczytany))
        b->SetText(action.TekstBezWyboru);
    set("Drukuj", CzyDrukowanieMozliwe(false),
        IndeksWczytany && !Lista->CzyWczytywanieIndeksu() && !Lista->CzyPodsumowaniaWToku() &&
            CzyDrukowanieMozliwe(true));

    QString caption;
    bool enabled = false;
    if (mode == 2) {
        const bool markEnabled = GrTabela->hasFocus() && IndeksWczytany && action.ZatwierdzanieDozwolone;
        if (TMStatusButton* b = set("Ins", action.DozwolonychWiele, markEnabled))
            b->SetText(QStringLiteral("Zaznacz wszystko"));
        set("Klonuj", false, false);
        if (TMStatusButton* b = set("Del", action.DozwolonychWiele, markEnabled))
            b->SetText(QStringLiteral("Odznacz wszystko"));
    } else {
        bool shown = Lista->PobierzTekstDodaj(caption, false, enabled);
        if (TMStatusButton* b = set("Ins", shown, enabled)) b->SetText(caption);
        shown = Lista->PobierzTekstKlonuj(caption, false, enabled);
        if (TMStatusButton* b = set("Klonuj", shown, enabled && one)) b->SetText(caption);
        if (one && Lista->CzyWierszDoPrzywrocenia(row) && Lista->PobierzTekstPrzywroc(caption, false, enabled)) {
            if (TMStatusButton* b = set("Del", true, enabled)) b->SetText(caption);
        } else {
            shown = Lista->PobierzTekstUsun(caption, false, enabled);
            if (TMStatusButton* b = set("Del", shown, enabled && one && Lista->CzyWierszDoUsuniecia(row)))
                b->SetText(caption);
        }
    }
    {
        const bool shown = Lista->PobierzTekstSzczegoly(caption, false, enabled);
        TMStatusButton* b = set("Szczegoly", shown, enabled && one);
        if (b) {
            b->SetText(shown ? caption : QString());
            b->SetShortCutText(b->GetEnabled() && mode == 0 ? QStringLiteral("F7, Enter") : QString());
        }
    }
    if (TMStatusButton* b = set("Odswiez", true, true)) b->SetText(QStringLiteral("Odśwież"));
    set("ZnajdzId", true, GrTabela->GetRowCount() > 0);
    set("PokazFiltry", false, true);
    if (TMStatusButton* b = bar->FindButton(QStringLiteral("PokazFiltry"))) b->SetEnabled(true);

    // One hidden button per filter button with a shortcut, so the key reaches the filter from anywhere.
    auto keyOf = [this](int n) {
        const QString text = n >= 0 && n < FiltPan->ButtonCount() ? FiltPan->Button(n).ShortCutText : QString();
        const QKeySequence sequence(text, QKeySequence::PortableText);
        return text.isEmpty() || sequence.count() != 1 ? QKeyCombination(Qt::Key_unknown) : sequence[0];
    };
    const QString prefix = QStringLiteral("Filtr_");
    for (int i = bar->GetButtonCount() - 1; i >= 0; --i) {
        TMStatusButton* b = bar->GetButton(i);
        if (!b->GetName().startsWith(prefix)) continue;
        bool ok = false;
        const int n = b->GetName().mid(prefix.size()).toInt(&ok);
        const QKeyCombination key = keyOf(ok ? n : -1);
        if (key.key() == Qt::Key_unknown) {
            bar->DeleteButton(b);
            continue;
        }
        b->SetShortCut(key);
        b->SetVisible(false);
        b->SetEnabled(true);
    }
    for (int n = 0; n < FiltPan->ButtonCount(); ++n) {
        const QKeyCombination key = keyOf(n);
        if (key.key() != Qt::Key_unknown && !bar->FindButton(prefix + QString::number(n)))
            bar->AddButton(prefix + QString::number(n), prefix + QString::number(n), key, false);
    }
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

// ---- commands

void TFmORXWykLadWTleOkno::kliknijPrzycisk(const char* name) {
    if (TMStatusButton* button = StatBar->FindButton(QString::fromLatin1(name)))
        if (button->GetEnabled()) KliknietoPrzyciskPaska(button, true, true);
}

bool TFmORXWykLadWTleOkno::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    TORXWykLadWTle_DzialanieOkna& action = Lista->DzialanieOkna;
    const int mode = action.Tryb;
    const bool editing = edycjaFiltra();
    auto is = [button](const char* name) { return button->HasName(QString::fromLatin1(name)); };

    if (is("Ins")) {
        if (mode == 2) {
            if (!GrTabela->hasFocus() || !IndeksWczytany || !action.ZatwierdzanieDozwolone) return false;
            if (action.DozwolonychWiele) {
                Lista->ZaznaczWszystkie();
            } else if (jestBiezacyWiersz()) {
                Lista->OdznaczWszystkie();
                Lista->Zaznacz(GrTabela->GetRow());
            }
            OdswiezWiersze(-1);
            return true;
        }
        QString caption;
        bool enabled = false;
        if (!Lista->PobierzTekstDodaj(caption, false, enabled) || !enabled) return false;
        if (Lista->Dodaj()) OdswiezWykaz(true);
        return true;
    }
    if (is("Klonuj")) {
        QString caption;
        bool enabled = false;
        if (mode == 2 || !Lista->PobierzTekstKlonuj(caption, false, enabled) || !enabled || !jedenBiezacyWiersz())
            return false;
        if (Lista->KlonujWiersz(GrTabela->GetRow())) OdswiezWykaz(true);
        return true;
    }
    if (is("Del")) {
        if (mode == 2) {
            if (!GrTabela->hasFocus() || !IndeksWczytany || !action.ZatwierdzanieDozwolone) return false;
            Lista->OdznaczWszystkie();
            OdswiezWiersze(-1);
            return true;
        }
        if (!jedenBiezacyWiersz()) return false;
        const int row = GrTabela->GetRow();
        QString caption;
        bool enabled = false;
        if (Lista->CzyWierszDoPrzywrocenia(row) && Lista->PobierzTekstPrzywroc(caption, false, enabled)) {
            if (!enabled) return false;
            if (Lista->PrzywrocWiersz(row)) OdswiezWykaz(true);
            return true;
        }
        if (Lista->CzyWierszDoUsuniecia(row) && Lista->PobierzTekstUsun(caption, false, enabled) && enabled) {
            if (Lista->UsunWiersz(row)) OdswiezWykaz(true);
            return true;
        }
        return false;
    }
    if (!mayAct || editing) return false;

    if (is("Anuluj")) {
        SetModalResult(mrCancel);
        return true;
    }
    if (is("OK") || is("BezWyboru") || is("Szczegoly") || is("ZnajdzId")) OdswiezTekstyEdytorow();
    if (is("OK")) {
        if (mode == 1) {
            if (jedenBiezacyWiersz() && Lista->ZatwierdzWyborJednego(GrTabela->GetRow(), this)) SetModalResult(mrOk);
            return true;
        }
        if (mode == 2 && IndeksWczytany) {
            if (action.CzyMoznaZatwierdzic(Lista->PobierzLiczbeZaznaczonych()) && Lista->ZatwierdzWyborWielu(this))
                SetModalResult(mrOk);
            return true;
        }
        return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
    }
    if (is("BezWyboru")) {
        if (mode == 1 && action.MoznaBezWyboru && IndeksWczytany) SetModalResult(mrBrakWyboru);
        return true;
    }
    if (is("Drukuj")) {
        if (IndeksWczytany && !Lista->CzyWczytywanieIndeksu() && !Lista->CzyPodsumowaniaWToku() &&
            CzyDrukowanieMozliwe(true))
            PokazMenuWydruku(button);
        return true;
    }
    if (is("Szczegoly")) {
        QString caption;
        bool enabled = false;
        if (Lista->PobierzTekstSzczegoly(caption, false, enabled) && enabled && jedenBiezacyWiersz() &&
            Lista->PokazSzczegolyWiersza(GrTabela->GetRow()))
            OdswiezWykaz(true);
        return true;
    }
    if (is("Odswiez")) {
        OdswiezWykaz(true);
        return true;
    }
    if (is("Kolumny")) {
        bool changed = false;
        HdTabela->Sections().BeginUpdate();
        try {
            const DomyslneKolumny defaults(Lista->Ustawienia);
            changed = KonfigurujKolumnyWTle(HdTabela, &defaults);
        } catch (...) {
            HdTabela->Sections().EndUpdate();
            throw;
        }
        HdTabela->Sections().EndUpdate();
        if (changed) OdswiezWykaz(true);
        return true;
    }
    if (is("ZnajdzId")) {
        znajdzId();
        return true;
    }
    if (button->GetName().startsWith(QStringLiteral("Filtr_"))) {
        bool ok = false;
        const int n = button->GetName().mid(6).toInt(&ok);
        if (ok && n >= 0 && n < FiltPan->ButtonCount() &&
            QKeySequence(FiltPan->Button(n).ShortCutText, QKeySequence::PortableText) ==
                QKeySequence(button->GetShortCut()))
            FiltPan->ButtonWidget(n)->click();
        return true;
    }
    if (is("PokazFiltry")) {
        PokazOknoFiltrowWykLad();
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXWykLadWTleOkno::znajdzId() {
    GrTabela->setFocus();
    const int scope = Lista->PobierzZakresSzukaniaId();
    if (!PokazSzukajId(PobierzKontekst(), SzukaneIdSklepu, SzukaneId, scope)) return;
    const bool loading = Lista->CzyWczytywanieIndeksu();
    int row = Lista->ZnajdzWiersz(true, SzukaneIdSklepu, SzukaneId);
    bool notShownYet = false;
    if (row >= GrTabela->GetRowCount()) {
        notShownYet = true;
        row = -1;
    }
    if (row >= 0) {
        GrTabela->SetRow(row);
        OdswiezStan();
        return;
    }
    QString text = QStringLiteral("W wyświetlanym wyniku nie ma wiersza z identyfikatorem ");
    if (SzukaneIdSklepu >= 0) text += QString::number(SzukaneIdSklepu) + "/";
    text += QString::number(SzukaneId) + ".\r\n";
    if (loading || notShownYet)
        text += QStringLiteral("Indeks wykazu jest jeszcze przesyłany z bazy danych\r\n"
                               "i ten identyfikator może się jeszcze pojawić w wyniku.\r\n"
                               "Można za chwilę ponowić wyszukiwanie.");
    TxTools::MsgBox(text, QStringLiteral("Nie znaleziono Id"), MB_ICONINFORMATION);
}

void TFmORXWykLadWTleOkno::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (control == GrTabela) {
        goToNext = false;
        if (jedenBiezacyWiersz()) aktywujWiersz(GrTabela->GetRow(), withCtrl);
        return;
    }
    TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
}

void TFmORXWykLadWTleOkno::aktywujWiersz(int row, bool details) {
    TORXWykLadWTle_DzialanieOkna& action = Lista->DzialanieOkna;
    if (details || action.Tryb == 0) {
        QString caption;
        bool enabled = false;
        if (Lista->PobierzTekstSzczegoly(caption, false, enabled) && enabled) kliknijPrzycisk("Szczegoly");
        return;
    }
    if (action.Tryb == 1) {
        kliknijPrzycisk("OK");
        return;
    }
    if (action.Tryb == 2 && IndeksWczytany) {
        if (Lista->PobierzLiczbeZaznaczonych() == 1 && Lista->CzyZaznaczony(row)) {
            if (action.CzyMoznaZatwierdzic(1)) kliknijPrzycisk("OK");
            return;
        }
        Lista->OdznaczWszystkie();
        Lista->Zaznacz(row);
        OdswiezWiersze(-1);
    }
}

void TFmORXWykLadWTleOkno::zaznaczenieCheckBoxem(int row, bool state) {
    const TORXWykLadWTle_DzialanieOkna& action = Lista->DzialanieOkna;
    if (action.Tryb != 2 || !action.ZatwierdzanieDozwolone || !IndeksWczytany) return;
    if (row < 0 || row >= GrTabela->GetRowCount()) return;
    if (action.DozwolonychWiele) {
        if (state)
            Lista->Zaznacz(row);
        else
            Lista->Odznacz(row);
        OdswiezWiersze(row);
        return;
    }
    Lista->OdznaczWszystkie();
    if (state) Lista->Zaznacz(row);
    OdswiezWiersze(-1);
}

void TFmORXWykLadWTleOkno::klawiszTabeli(int& key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers plain = modifiers & ~Qt::KeypadModifier;
    if (plain == Qt::ControlModifier && key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int number = key == Qt::Key_0 ? 9 : key - Qt::Key_1;
        key = 0;
        RunGuarded([&] { sortujWgNumeru(number); });
        return;
    }
    const TORXWykLadWTle_DzialanieOkna& action = Lista->DzialanieOkna;
    if (!(modifiers & Qt::KeypadModifier) || action.Tryb != 2) return;
    if (key != Qt::Key_Plus && key != Qt::Key_Minus && key != Qt::Key_Asterisk) return;
    if (plain & (Qt::ControlModifier | Qt::AltModifier)) return;
    if (key == Qt::Key_Asterisk && plain != Qt::NoModifier) return;
    const int pressed = key;
    key = 0;
    if (!action.ZatwierdzanieDozwolone || !IndeksWczytany) return;
    const bool shift = plain & Qt::ShiftModifier;
    const int row = GrTabela->GetRow();
    RunGuarded([&] {
        TMacSetOfIntegers rows;
        wybraneWiersze(rows);
        auto moveOn = [&] {
            if (!shift && row + 1 < GrTabela->GetRowCount()) GrTabela->SetRow(row + 1);
        };
        if (pressed == Qt::Key_Plus) {
            if (action.DozwolonychWiele) {
                if (shift)
                    Lista->ZaznaczWszystkie();
                else if (rows.GetCount() > 0) {
                    Lista->ZaznaczWiersze(rows);
                    moveOn();
                }
            } else if (jestBiezacyWiersz()) {
                Lista->OdznaczWszystkie();
                Lista->Zaznacz(row);
                moveOn();
            }
        } else if (pressed == Qt::Key_Minus) {
            if (action.DozwolonychWiele) {
                if (shift)
                    Lista->OdznaczWszystkie();
                else if (rows.GetCount() > 0) {
                    Lista->OdznaczWiersze(rows);
                    moveOn();
                }
            } else if (jestBiezacyWiersz()) {
                Lista->OdznaczWszystkie();
                moveOn();
            }
        } else if (action.DozwolonychWiele) {
            Lista->OdwrocZaznaczenie();
        } else if (jestBiezacyWiersz()) {
            const bool was = Lista->CzyZaznaczony(row);
            Lista->OdznaczWszystkie();
            if (!was) Lista->Zaznacz(row);
        }
        OdswiezWiersze(-1);
    });
}

void TFmORXWykLadWTleOkno::kliknietoKomorke(int col, int row, bool doubleClick, Qt::MouseButton button,
                                           Qt::KeyboardModifiers mods, const QPoint& position) {
    if (col < 0 || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    GrTabela->setFocus();
    if (row >= GrTabela->GetRowCount()) row = -1;
    if (row >= 0) GrTabela->SetRow(row);
    RunGuarded([&] {
        if (doubleClick && button == Qt::LeftButton && row >= 0) {
            if (!jedenBiezacyWiersz()) return;
            if (!(mods & Qt::ControlModifier)) {
                bool close = false;
                if (Lista->ObsluzPodwojneKlikniecie(row, idKolumnyWGridzie(col), close)) {
                    if (close) SetModalResult(mrOk);
                    return;
                }
            }
            aktywujWiersz(row, mods & Qt::ControlModifier);
        } else if (button == Qt::RightButton) {
            UstawMenuPodreczne(row, idKolumnyWGridzie(col));
            PopMen->popup(GrTabela->viewport()->mapToGlobal(position));
        }
    });
}

// ---- row menu

void TFmORXWykLadWTleOkno::UstawMenuPodreczne(int row, int columnId) {
    PopupIdSklepu = PopupId = -1;
    PopupUsuniety = false;
    PopupTekstKomorki.clear();
    if (row >= 0 && Lista->PobierzIdWiersza(row, PopupIdSklepu, PopupUsuniety, PopupId)) {
        PopupTekstKomorki = Lista->PobierzTekstKomorkiWiersza(row, columnId);
    } else {
        PopupIdSklepu = PopupId = -1;
        PopupUsuniety = false;
    }
    auto set = [](QAction* item, bool shown, bool enabled, const QString& caption) {
        item->setText(caption);
        item->setVisible(shown);
        item->setEnabled(shown && enabled);
    };
    QString caption;
    bool enabled = false;
    caption = PMISzczegoly->text();
    bool shown = Lista->PobierzTekstSzczegoly(caption, true, enabled);
    set(PMISzczegoly, shown, enabled && PopupId >= 0, caption);
    caption = PMIDodaj->text();
    shown = Lista->PobierzTekstDodaj(caption, true, enabled);
    set(PMIDodaj, shown, enabled, caption);
    caption = PMIKlonuj->text();
    shown = Lista->PobierzTekstKlonuj(caption, true, enabled);
    set(PMIKlonuj, shown, enabled && PopupId >= 0, caption);
    caption = PMIUsun->text();
    shown = Lista->PobierzTekstUsun(caption, true, enabled);
    set(PMIUsun, shown, enabled && PopupId >= 0 && !PopupUsuniety, caption);
    caption = PMIPrzywroc->text();
    shown = Lista->PobierzTekstPrzywroc(caption, true, enabled);
    set(PMIPrzywroc, shown, enabled && PopupId >= 0 && PopupUsuniety, caption);
    PMIKopiujTekstKomorki->setVisible(true);
    PMIKopiujTekstKomorki->setEnabled(!PopupTekstKomorki.isEmpty());
}

void TFmORXWykLadWTleOkno::akcjaMenu(int which) {
    QString caption;
    bool enabled = false;
    bool refresh = false;
    switch (which) {
    case 0:
        if (Lista->PobierzTekstSzczegoly(caption, true, enabled) && enabled && PopupId >= 0)
            refresh = Lista->PokazSzczegoly(PopupIdSklepu, PopupId);
        break;
    case 1:
        if (Lista->PobierzTekstDodaj(caption, true, enabled) && enabled) refresh = Lista->Dodaj();
        break;
    case 2:
        if (Lista->PobierzTekstKlonuj(caption, true, enabled) && enabled && PopupId >= 0)
            refresh = Lista->Klonuj(PopupIdSklepu, PopupId);
        break;
    case 3:
        if (Lista->PobierzTekstUsun(caption, true, enabled) && enabled && PopupId >= 0 && !PopupUsuniety)
            refresh = Lista->Usun(PopupIdSklepu, PopupId);
        break;
    case 4:
        if (Lista->PobierzTekstPrzywroc(caption, true, enabled) && enabled && PopupId >= 0 && PopupUsuniety)
            refresh = Lista->Przywroc(PopupIdSklepu, PopupId);
        break;
    default:
        if (!PopupTekstKomorki.isEmpty()) QGuiApplication::clipboard()->setText(PopupTekstKomorki);
        return;
    }
    if (refresh) OdswiezWykaz(true);
}

// ---- print and export

bool TFmORXWykLadWTleOkno::CzyDrukowanieMozliwe(bool forEnabling) {
    for (int kind : {1, 2, 3, 4})
        if (Lista->CzyWydrukDozwolony(kind, forEnabling)) return true;
    if (Lista->CzyWydrukDozwolony(0, forEnabling) && Lista->OnDrukujWgSzablonu) return true;
    return Lista->CzyWydrukDozwolony(5, forEnabling) || Lista->CzyWydrukDozwolony(6, forEnabling);
}

void TFmORXWykLadWTleOkno::PokazMenuWydruku(TMStatusButton* button) {
    for (int kind = 0; kind < 7; ++kind) {
        const bool enabled = Lista->CzyWydrukDozwolony(kind, true) && (kind != 0 || Lista->OnDrukujWgSzablonu);
        PMIDrukuj[kind]->setEnabled(enabled);
        if (kind == 0) PMIDrukuj[kind]->setVisible(enabled);
    }
    PopMenDrukuj->popup(button ? button->mapToGlobal(QPoint(0, 0)) : QCursor::pos());
}

void TFmORXWykLadWTleOkno::DrukujLubEksportuj(int kind) {
    if (kind < 0 || kind > 6 || !IndeksWczytany || Lista->CzyWczytywanieIndeksu() || Lista->CzyPodsumowaniaWToku() ||
        !Lista->CzyWydrukDozwolony(kind, true))
        Abort();
    const RodzajWydruku& rodzaj = kRodzaje[kind];
    const QString title = QString::fromUtf8(rodzaj.tytul);
    const QString verb = QString::fromUtf8(rodzaj.czasownik);
    QString name = QStringLiteral("Wykaz");
    QString description;
    const QString key = Lista->PobierzKluczOkna();
    Lista->PobierzNazweListy(name, description, key);
    wierszeDoWydruku_.reset();

    const int rows = Lista->PobierzLiczbeWierszy();
    if (rows < 1) {
        if (TxTools::MsgBox("Lista jest pusta. Czy " + verb + "?", title,
                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            Abort();
    } else if (Lista->DzialanieOkna.Tryb == 2) {
        const int marked = Lista->PobierzLiczbeZaznaczonych();
        QString text = "Lista zawiera elementów: " + QString::number(rows) + "\r\n";
        if (marked > 0)
            text += "Zaznaczono elementów: " + QString::number(marked) + ". Czy " + verb + " tylko zaznaczone?\r\n" +
                    "[tak] - " + verb + " tylko zaznaczone\r\n" + "[nie] - " + verb + " całą listę\r\n" +
                    "[anuluj] - rezygnacja\r\n";
        else
            text += "Nie zaznaczono ani jednego elementu. Czy " + verb + " pustą listę?\r\n" + "[tak] - " + verb +
                    " pustą listę\r\n" + "[nie] - " + verb + " całą listę\r\n" + "[anuluj] - rezygnacja\r\n";
        const int answer = TxTools::MsgBox(text, title, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES) {
            wierszeDoWydruku_ = std::make_unique<TMacSetOfIntegers>();
            Lista->PobierzWierszeZaznaczonych(*wierszeDoWydruku_);
        } else if (answer != IDNO) {
            Abort();
        }
    }

    const bool email = kind == 5 || kind == 6;
    if (email) {
        poczta_ = UtworzPoczte(PobierzKontekst());
        if (!poczta_) Abort();
    }
    struct Cleanup {
        TFmORXWykLadWTleOkno& window;
        bool email;
        ~Cleanup() {
            if (email)
                if (auto engine = SilnikWydruku()) engine->UstawEksportDoEmail(window.PobierzKontekst(), false);
            window.wierszeDoWydruku_.reset();
        }
    } cleanup{*this, email};

    QString path;
    if (kind == 0) {
        Lista->OnDrukujWgSzablonu(this, wierszeDoWydruku_.get());
    } else {
        if (email)
            if (auto engine = SilnikWydruku()) engine->UstawEksportDoEmail(PobierzKontekst(), true);
        TORXZadanieWydruku job;
        job.Tytul = name;
        job.Podtytul = description;
        job.Klucz = key;
        job.Cel = rodzaj.cel;
        job.LiczbaWierszy = wierszeDoWydruku_ ? wierszeDoWydruku_->GetCount() : rows;
        TORXWywolaniaWydruku calls;
        calls.DefiniujKolumnyWydruku = [this](TORXListaDanychKolumnyTabeli& fields, TORXListaKolumnTabeli& columns,
                                              int) { opiszKolumnyWydruku(fields, columns); };
        calls.PowiazPoleWydruku = [this](TORXDaneKolumnyTabeli& field) { powiazPoleWydruku(field); };
        calls.UstawWierszWydruku = [this](int n) { pobierzWierszWydruku(n); };
        calls.PobierzWartoscKolumny = [this](const TORXDaneKolumnyTabeli& field, TORXWartoscKolumny& value) {
            pobierzWartoscPolaWydruku(field, value);
        };
        path = DrukujTabele(PobierzKontekst(), job, calls);
    }
    if (email && !path.trimmed().isEmpty()) {
        poczta_->WyczyscWiadomosc();
        poczta_->UstawKonfiguracje(false);
        poczta_->UstawRodzajDokumentu(description);
        poczta_->UstawTemat(name);
        poczta_->UstawTresc(description);
        poczta_->UstawOdbiorceKontrahenta(-1);
        poczta_->DodajZalacznik(path.trimmed());
        poczta_->WyslijEmail();
    }
}

void TFmORXWykLadWTleOkno::opiszKolumnyWydruku(TORXListaDanychKolumnyTabeli& fields, TORXListaKolumnTabeli& columns) {
    TMSections& sections = HdTabela->Sections();
    int total = 0;
    std::vector<std::pair<const TMSection*, const TORXWykLadWTle_Kolumna*>> ordered;
    for (int i = 0; i < sections.GetCount(); ++i) {
        const TMSection* section = sections.GetItem(i);
        const TORXWykLadWTle_Kolumna* column = Lista->Ustawienia.ZnajdzKolumnePoNazwie(section->GetName());
        if (!column) continue;
        ordered.emplace_back(section, column);
        const int align = static_cast<int>(wyrownanie(column->Wyrownanie));
        fields.DodajPole(column->Nazwa, column->Opis, nullptr, align, column->RodzajWartosci);
        if (Lista->PokazujPodsumowania && column->Sumowana)
            fields.DodajPole(column->Nazwa + kSufiksPodsumowania, column->Opis, nullptr, align, wtTekst);
        if (section->GetActive()) total += section->GetSize();
    }
    total = std::max(total, 1);
    for (const auto& [section, column] : ordered) {
        if (!section->GetActive()) continue;
        TORXKolumnaTabeli* printed = columns.PobierzKolumne(columns.DodajKolumne(column->Opis));
        printed->DodajPoleZListy(column->Nazwa, fields);
        printed->UstawSzerokoscProcentowa(section->GetSize() * 100 / total);
        if (Lista->PokazujPodsumowania && column->Sumowana)
            printed->UstawPolePodsumowania(column->Nazwa + kSufiksPodsumowania, fields);
    }
    powiazania_.clear();
    rekord_ = std::make_unique<TORXWykLadWTle_RekDlaDrukEksp>(*Lista);
}

void TFmORXWykLadWTleOkno::powiazPoleWydruku(TORXDaneKolumnyTabeli& field) {
    const TORXWykLadWTle_Kolumna* column = Lista->Ustawienia.ZnajdzKolumnePoNazwie(field.Nazwa());
    if (!column || !rekord_) return;
    for (const auto& binding : powiazania_)
        if (binding.first.compare(field.Nazwa(), Qt::CaseInsensitive) == 0) return;
    rekord_->DodajPowiazanie(column->Id);
    powiazania_.emplace_back(field.Nazwa(), column->Id);
}

int TFmORXWykLadWTleOkno::pobierzWierszWydruku(int n) {
    int row = -1;
    if (n >= 0) {
        if (wierszeDoWydruku_)
            row = n < wierszeDoWydruku_->GetCount() ? wierszeDoWydruku_->GetValues(n) : -1;
        else
            row = n;
        if (row >= Lista->PobierzLiczbeWierszy()) row = -1;
    }
    if (!rekord_) return -1;
    if (!rekord_->UstawWiersz(row) && rekord_->CzasMinal())
        // A row whose data never came is a failure, not a blank row in the printout.
        throw EMException(QStringLiteral("Dane wiersza %1 wykazu nie nadeszły z bazy danych w ciągu %2 sekund; "
                                         "wydruk przerwano.")
                              .arg(row + 1)
                              .arg(TORXWykLadWTle_RekDlaDrukEksp::kLimitCzekaniaMs / 1000));
    return row;
}

void TFmORXWykLadWTleOkno::pobierzWartoscPolaWydruku(const TORXDaneKolumnyTabeli& field, TORXWartoscKolumny& value) {
    for (const auto& [name, columnId] : powiazania_) {
        if (name.compare(field.Nazwa(), Qt::CaseInsensitive) != 0) continue;
        if (field.CzyCalkowita())
            value.Calkowita = rekord_->Calkowita(columnId);
        else if (field.CzyLiczba())
            value.Liczba = rekord_->Liczba(columnId);
        else if (field.CzyData())
            value.Data = static_cast<double>(rekord_->Liczba(columnId));
        else
            value.Tekst = rekord_->Tekst(columnId);
        return;
    }
    const int suffix = field.Nazwa().indexOf(kSufiksPodsumowania, 0, Qt::CaseInsensitive);
    if (suffix < 0) return;
    const TORXWykLadWTle_Kolumna* column = Lista->Ustawienia.ZnajdzKolumnePoNazwie(field.Nazwa().left(suffix));
    if (column) value.Tekst = Lista->PobierzTekstPodsumowaniaKolumny(column->Id);
}
