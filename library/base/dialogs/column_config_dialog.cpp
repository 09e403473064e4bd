#include "library/base/dialogs/column_config_dialog.h"

#include "library/base/dialogs/small_dialog.h"
#include "library/base/modules/modal_result.h"
#include "library/base/settings_root.h"
#include "platform/foundation/language_texts.h"
#include "platform/system/registry.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FKolKonf");
const QString kPlacementKey = QStringLiteral("Formularze\\UstawieniaKolumnWykazu");
const QString kOptionsKey = QStringLiteral("Wykazy");
const QString kSearchValue = QStringLiteral("WyszukiwanieWSortowanejKolumnie");
const QString kTimeoutValue = QStringLiteral("Timeout");
const QString kExtendedValue = QStringLiteral("RozszerzoneWarunkiLiczbowe");
constexpr int kMaxSize = 10000;

QString tekst(const QString& key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, key, 0, defaultText);
}

int clampTimeout(int seconds) { return std::clamp(seconds, 1, 59); }

// An integer value of the open key, or the default when it is missing or of another type.
int readInteger(const TMRegistry& registry, const QString& name, int defaultValue) {
    if (registry.GetDataType(name) != TRegDataType::rdInteger) return defaultValue;
    return registry.ReadInteger(name);
}

void writeInteger(TMRegistry& registry, const QString& name, int value) {
    if (registry.ValueExists(name)) registry.DeleteValue(name);
    registry.WriteInteger(name, value);
}

bool inList(const QStringList* names, const std::function<bool(const QString&)>& matches) {
    if (names == nullptr) return false;
    return std::any_of(names->begin(), names->end(), [&](const QString& n) { return matches(n.trimmed()); });
}

void ustawTekstyKombi(QComboBox* combo, const QString& key, const QStringList& defaults) {
    const QString joined = tekst(key, defaults.join(QLatin1Char('\n')));
    combo->clear();
    combo->addItems(joined.split(QLatin1Char('\n')));
}

}  // namespace

// ---- common search options ----

TORXOpcjeWyszukiwania& OpcjeWyszukiwania() {
    static TORXOpcjeWyszukiwania options;
    return options;
}

void WczytajOpcjeWyszukiwania() {
    TMRegistry registry;
    if (!registry.OpenKeyReadOnly(OrxSettingsKey(kOptionsKey))) return;
    TORXOpcjeWyszukiwania& options = OpcjeWyszukiwania();
    options.WyszukiwanieWSortowanejKolumnie = readInteger(registry, kSearchValue, 0) != 0;
    options.Timeout = clampTimeout(readInteger(registry, kTimeoutValue, 10));
    options.RozszerzoneWarunkiLiczbowe = readInteger(registry, kExtendedValue, 0) != 0;
}

void ZapiszOpcjeWyszukiwania() {
    TMRegistry registry;
    registry.OpenKey(OrxSettingsKey(kOptionsKey), true);
    const TORXOpcjeWyszukiwania& options = OpcjeWyszukiwania();
    writeInteger(registry, kSearchValue, options.WyszukiwanieWSortowanejKolumnie ? 1 : 0);
    writeInteger(registry, kTimeoutValue, options.Timeout);
    writeInteger(registry, kExtendedValue, options.RozszerzoneWarunkiLiczbowe ? 1 : 0);
}

// ---- columns ----

void TORXKonfKolumna::UstawWidocznosc(bool widoczna) {
    if (ZawszeWidoczna && !ZawszeUkryta) Widoczna = true;
    else if (ZawszeUkryta && !ZawszeWidoczna) Widoczna = false;
    else Widoczna = widoczna;
}

bool TORXKonfKolumny::Dodaj(const QString& nazwa, const QString& tytul, bool zawszeUkryta, bool zawszeWidoczna,
                            bool przypieta, int rozmiar, bool widoczna) {
    if (Znajdz(nazwa) >= 0) return false;
    auto kolumna = std::make_unique<TORXKonfKolumna>();
    kolumna->Nazwa = nazwa;
    kolumna->Tytul = tytul;
    kolumna->Rozmiar = std::clamp(rozmiar, 0, kMaxSize);
    kolumna->Przypieta = przypieta;
    kolumna->ZawszeWidoczna = zawszeWidoczna;
    kolumna->ZawszeUkryta = zawszeUkryta;
    kolumna->UstawWidocznosc(widoczna);
    kolumny_.push_back(std::move(kolumna));
    Uporzadkuj();
    return true;
}

const TORXKonfKolumna* TORXKonfKolumny::Pobierz(int index) const {
    return index >= 0 && index < Liczba() ? kolumny_[static_cast<std::size_t>(index)].get() : nullptr;
}

int TORXKonfKolumny::Znajdz(const QString& nazwa) const {
    for (int i = 0; i < Liczba(); ++i)
        if (kolumny_[static_cast<std::size_t>(i)]->Nazwa == nazwa) return i;
    return -1;
}

int TORXKonfKolumny::Przesun(int from, int to, bool keepPinned) {
    if (from < 0 || from >= Liczba()) return from;
    to = std::clamp(to, 0, Liczba() - 1);
    auto at = [this](int i) -> TORXKonfKolumna& { return *kolumny_[static_cast<std::size_t>(i)]; };
    int i = from;
    while (i < to && !(keepPinned && at(i).Przypieta && !at(i + 1).Przypieta)) {
        std::swap(kolumny_[static_cast<std::size_t>(i)], kolumny_[static_cast<std::size_t>(i + 1)]);
        ++i;
    }
    while (i > to && !(keepPinned && !at(i).Przypieta && at(i - 1).Przypieta)) {
        std::swap(kolumny_[static_cast<std::size_t>(i)], kolumny_[static_cast<std::size_t>(i - 1)]);
        --i;
    }
    if (!keepPinned) return i;
    const TORXKonfKolumna* moved = &at(i);
    Uporzadkuj();
    for (int k = 0; k < Liczba(); ++k)
        if (&at(k) == moved) return k;
    return i;
}

bool TORXKonfKolumny::UstawWidocznosc(int index, bool widoczna) {
    if (index < 0 || index >= Liczba()) return false;
    kolumny_[static_cast<std::size_t>(index)]->UstawWidocznosc(widoczna);
    return true;
}

bool TORXKonfKolumny::UstawRozmiar(int index, int rozmiar) {
    if (index < 0 || index >= Liczba()) return false;
    kolumny_[static_cast<std::size_t>(index)]->Rozmiar = std::clamp(rozmiar, 0, kMaxSize);
    return true;
}

void TORXKonfKolumny::Uporzadkuj() {
    for (const auto& kolumna : kolumny_) kolumna->UstawWidocznosc(kolumna->Widoczna);
    std::stable_partition(kolumny_.begin(), kolumny_.end(), [](const auto& k) { return k->Przypieta; });
}

void TORXKonfKolumny::Kopiuj(TORXKonfKolumny& target, const TORXKonfKolumny& source) {
    if (&target == &source) return;
    target.Wyczysc();
    for (const auto& k : source.kolumny_)
        target.Dodaj(k->Nazwa, k->Tytul, k->ZawszeUkryta, k->ZawszeWidoczna, k->Przypieta, k->Rozmiar, k->Widoczna);
    target.Uporzadkuj();
}

bool TORXKonfKolumny::CzyJestWidoczna() const {
    return std::any_of(kolumny_.begin(), kolumny_.end(), [](const auto& k) { return k->Widoczna; });
}

// ---- the dialog ----

TFmORXKonfiguracjaKolumn::TFmORXKonfiguracjaKolumn(QWidget* owner)
    : TFmORXWDDlgBase(owner,
                      {{QStringLiteral("OK"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2)},
                       {QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape)},
                       {QStringLiteral("Blizej"), QStringLiteral("Bliżej"), QKeyCombination(Qt::ShiftModifier, Qt::Key_Up)},
                       {QStringLiteral("Dalej"), QStringLiteral("Dalej"), QKeyCombination(Qt::ShiftModifier, Qt::Key_Down)},
                       {QStringLiteral("Domyslne"), QStringLiteral("Domyślne"), QKeyCombination(Qt::Key_F5)}}) {
    setObjectName(QStringLiteral("FmORXKonfiguracjaKolumn"));
    setWindowTitle(QStringLiteral("Konfiguracja kolumn wykazu"));
    StatBar->AddButton(QStringLiteral("Wszystkie"), QStringLiteral("Wszystkie"), QKeyCombination(Qt::Key_Insert), false);
    StatBar->AddButton(QStringLiteral("Zadna"), QStringLiteral("Żadna"), QKeyCombination(Qt::Key_Delete), false);
    StatBar->ButtonByName(QStringLiteral("Blizej"))
        ->SetShortCutText(tekst(QStringLiteral("TFmORXKoShortCut"), QStringLiteral("Shift+Góra")));
    StatBar->ButtonByName(QStringLiteral("Dalej"))
        ->SetShortCutText(tekst(QStringLiteral("TFmORXKoShortCut_00001"), QStringLiteral("Shift+Dół")));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);

    PanKolumny = new QFrame(ClientArea());
    PanKolumny->setObjectName(QStringLiteral("PanKolumny"));
    static_cast<QFrame*>(PanKolumny)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panel = new QVBoxLayout(PanKolumny);
    panel->setContentsMargins(1, 1, 1, 1);
    panel->setSpacing(0);
    HdKolumny = new TMHeader(PanKolumny);
    HdKolumny->setObjectName(QStringLiteral("HdKolumny"));
    HdKolumny->SetStretchLast(true);
    TMSection* section = HdKolumny->Sections().Add(QStringLiteral("Kolumny"), QStringLiteral("Dostępne kolumny wykazu"), 50);
    section->SetTitleAlignment(Qt::AlignHCenter);
    section->SetAllowClick(false);
    GrKolumny = new TMTextGrid(PanKolumny);
    GrKolumny->setObjectName(QStringLiteral("GrKolumny"));
    GrKolumny->SetHeader(HdKolumny);
    GrKolumny->SetMode(mgmStatic);
    GrKolumny->SetRowSelect(true);
    HdKolumny->SetFocusControl(GrKolumny);
    panel->addWidget(HdKolumny);
    panel->addWidget(GrKolumny, 1);
    layout->addWidget(PanKolumny, 1);

    auto* options = new QGridLayout();
    auto addRow = [&](int row, QLabel*& label, const char* labelName, const QString& text, QWidget* control) {
        label = new QLabel(text, ClientArea());
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(control);
        // Each row sizes by itself: the long labels keep their whole text, the choices take the rest.
        auto* line = new QHBoxLayout();
        line->addWidget(label);
        line->addWidget(control, 1);
        if (control == EdTimeout) {
            control->setFixedWidth(40);
            line->setStretch(1, 0);
            line->addStretch(1);
        }
        options->addLayout(line, row, 0, 1, 2);
    };
    CbDrzewkoAsPoLewej = new QComboBox(ClientArea());
    CbDrzewkoAsPoLewej->setObjectName(QStringLiteral("CbDrzewkoAsPoLewej"));
    addRow(0, LblDrzewkoAsPoLewej, "LblDrzewkoAsPoLewej", QStringLiteral("Wybór asortymentu na wykazie towarów:"),
           CbDrzewkoAsPoLewej);
    LblWspolne = new QLabel(QStringLiteral("opcje wyszukiwania wspólne dla wszystkich wykazów"), ClientArea());
    LblWspolne->setObjectName(QStringLiteral("LblWspolne"));
    LblWspolne->setAlignment(Qt::AlignHCenter);
    options->addWidget(LblWspolne, 1, 0, 1, 2);
    auto* bevel = new QFrame(ClientArea());
    bevel->setObjectName(QStringLiteral("BvKarta"));
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    options->addWidget(bevel, 2, 0, 1, 2);
    CbWyszukiwarka = new QComboBox(ClientArea());
    CbWyszukiwarka->setObjectName(QStringLiteral("CbWyszukiwarka"));
    addRow(3, LblWyszukiwarka, "LblWyszukiwarka", QStringLiteral("Rozpoczęcie wpisywania tekstu:"), CbWyszukiwarka);
    EdTimeout = new QLineEdit(ClientArea());
    EdTimeout->setObjectName(QStringLiteral("EdTimeout"));
    EdTimeout->setMaxLength(2);
    addRow(4, LblTimeout, "LblTimeout", QStringLiteral("Automatyczne czyszczenie tekstu wyszukiwarki [1..59 sekund]:"),
           EdTimeout);
    CbRozszerzoneWarunkiLiczbowe = new QComboBox(ClientArea());
    CbRozszerzoneWarunkiLiczbowe->setObjectName(QStringLiteral("CbRozszerzoneWarunkiLiczbowe"));
    addRow(5, LblRozszerzoneWarunkiLiczbowe, "LblRozszerzoneWarunkiLiczbowe",
           QStringLiteral("Edycja warunków liczbowych w filtrach kontekstowych:"), CbRozszerzoneWarunkiLiczbowe);
    layout->addLayout(options);

    // The language texts, the design's texts being the defaults.
    setWindowTitle(tekst(QStringLiteral("Caption"), windowTitle()));
    LblTimeout->setText(tekst(QStringLiteral("LblTimeoCaption"), LblTimeout->text()));
    LblDrzewkoAsPoLewej->setText(tekst(QStringLiteral("LblDrzewCaption"), LblDrzewkoAsPoLewej->text()));
    ustawTekstyKombi(CbDrzewkoAsPoLewej, QStringLiteral("CbDrzewkItems"),
                     {QStringLiteral("w osobnym oknie"), QStringLiteral("drzewko w oknie towarów")});
    UstawTekstyPrzyciskow(*StatBar, kSection,
                          {{"OK", "StatBarButtons1Text_00001"}, {"Anuluj", "StatBarButtons1Text_00002"},
                           {"Blizej", "StatBarButtons1Text_00003"}, {"Dalej", "StatBarButtons1Text_00004"},
                           {"Domyslne", "StatBarButtons1Text_00005"}, {"PrevCtrl", "StatBarButtons1Text_00006"},
                           {"NextCtrl", "StatBarButtons1Text_00007"}, {"Enter", "StatBarButtons1Text_00008"},
                           {"CtrlEnter", "StatBarButtons1Text_00009"}, {"Wszystkie", "StatBarButtons1Text_00010"},
                           {"Zadna", "StatBarButtons1Text_00011"}});
    section->SetTitle(tekst(QStringLiteral("HdKolumnSections1Title"), section->GetTitle()));
    LblWspolne->setText(tekst(QStringLiteral("LblWspolCaption_00001"), LblWspolne->text()));
    LblWyszukiwarka->setText(tekst(QStringLiteral("LblWyszuCaption_00001"), LblWyszukiwarka->text()));
    LblRozszerzoneWarunkiLiczbowe->setText(
        tekst(QStringLiteral("LblRozszCaption_00001"), LblRozszerzoneWarunkiLiczbowe->text()));
    ustawTekstyKombi(CbWyszukiwarka, QStringLiteral("CbWyszukItems_00001"),
                     {QStringLiteral("otwiera okno filtru kontekstowego"),
                      QStringLiteral("wyszukuje w sortowanej kolumnie")});
    ustawTekstyKombi(CbRozszerzoneWarunkiLiczbowe, QStringLiteral("CbRozszeItems_00001"),
                     {QStringLiteral("uproszczona"), QStringLiteral("rozszerzona")});

    GrKolumny->OnGetText = [this](TMCustomGrid&, int, int row, QString& text) {
        const TORXKonfKolumna* k = KolumnyRobocze.Pobierz(row);
        text = k != nullptr ? k->Tytul : QString();
    };
    GrKolumny->OnGetEditStyle = [](TMCustomGrid&, int, int, int& style, bool&) { style = gesCheckBox; };
    GrKolumny->OnGetCheckState = [this](TMCustomGrid&, int, int row, TMCheckState& state) {
        const TORXKonfKolumna* k = KolumnyRobocze.Pobierz(row);
        if (k == nullptr) {
            state.Shown = false;
            return;
        }
        state.Checked = k->Widoczna;
        state.CanChange = k->CzyMoznaZmienic();
    };
    GrKolumny->OnButtonClick = [this](TMCustomGrid&, int, int row, bool state) {
        KolumnyRobocze.UstawWidocznosc(row, state);
        OdswiezStan();
    };
    GrKolumny->OnSelectCell = [this](TMCustomGrid&, int, int, bool&) { OdswiezStan(); };
    GrKolumny->OnKeyDown = [this](TMCustomGrid&, int& key, Qt::KeyboardModifiers shift) { KlawiszSiatki(key, shift); };

    connect(EdTimeout, &QLineEdit::textEdited, this, [this] { EdTimeoutChange(); });
    PodlaczKontrolke(CbWyszukiwarka);
    PodlaczKontrolke(EdTimeout);
    PodlaczKontrolke(CbRozszerzoneWarunkiLiczbowe);

    setMinimumSize(600, 400);
    setMaximumWidth(600);
    resize(600, 430);
}

void TFmORXKonfiguracjaKolumn::UkryjWyborDrzewka() {
    // The hidden row gives its room to the column list, which the layout stretches.
    LblDrzewkoAsPoLewej->hide();
    CbDrzewkoAsPoLewej->hide();
}

void TFmORXKonfiguracjaKolumn::OdswiezSiatke() {
    GrKolumny->SetRowCount(KolumnyRobocze.Liczba());
    GrKolumny->viewport()->update();
}

bool TFmORXKonfiguracjaKolumn::CzySiatkaAktywna() const { return PobierzAktywnaKontrolke() == GrKolumny; }

void TFmORXKonfiguracjaKolumn::EdTimeoutChange() {
    const QString text = EdTimeout->text();
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    if (digits != text) EdTimeout->setText(digits);
}

void TFmORXKonfiguracjaKolumn::ZapiszKontrolke(QWidget* control) {
    if (control == CbWyszukiwarka) {
        if (CbWyszukiwarka->currentIndex() >= 0) SzukanieWKolumnie = CbWyszukiwarka->currentIndex() == 1;
    } else if (control == EdTimeout) {
        bool ok = false;
        const int seconds = EdTimeout->text().trimmed().toInt(&ok);
        const int value = ok ? seconds : CzasCzyszczenia;
        CzasCzyszczenia = value <= 0 ? 1 : (value >= 60 ? 59 : value);
    } else if (control == CbRozszerzoneWarunkiLiczbowe) {
        if (CbRozszerzoneWarunkiLiczbowe->currentIndex() >= 0)
            WarunkiRozszerzone = CbRozszerzoneWarunkiLiczbowe->currentIndex() == 1;
    }
    TFmORXWDDlgBase::ZapiszKontrolke(control);
}

void TFmORXKonfiguracjaKolumn::PoZmianieKontrolki(QWidget* control) {
    if (control == CbWyszukiwarka) CbWyszukiwarka->setCurrentIndex(SzukanieWKolumnie ? 1 : 0);
    else if (control == EdTimeout) EdTimeout->setText(QString::number(CzasCzyszczenia));
    else if (control == CbRozszerzoneWarunkiLiczbowe) CbRozszerzoneWarunkiLiczbowe->setCurrentIndex(WarunkiRozszerzone ? 1 : 0);
    else if (control == GrKolumny) OdswiezSiatke();
    TFmORXWDDlgBase::PoZmianieKontrolki(control);
}

void TFmORXKonfiguracjaKolumn::UstawPasekStanu(TMStatusButtonBar* bar) {
    const int row = GrKolumny->GetRow();
    const int count = KolumnyRobocze.Liczba();
    const bool grid = CzySiatkaAktywna();
    bar->ButtonByName(QStringLiteral("OK"))->SetEnabled(KolumnyRobocze.CzyJestWidoczna());
    bar->ButtonByName(QStringLiteral("Blizej"))->SetEnabled(grid && row >= 1 && row <= count - 1);
    bar->ButtonByName(QStringLiteral("Dalej"))->SetEnabled(grid && row >= 0 && row <= count - 2);
    bar->ButtonByName(QStringLiteral("Domyslne"))->SetEnabled(SaDomyslne);
}

void TFmORXKonfiguracjaKolumn::UstawWszystkie(bool widoczna) {
    for (int i = 0; i < KolumnyRobocze.Liczba(); ++i) KolumnyRobocze.UstawWidocznosc(i, widoczna);
    OdswiezSiatke();
    OdswiezStan();
}

void TFmORXKonfiguracjaKolumn::KlawiszSiatki(int& key, Qt::KeyboardModifiers shift) {
    if (shift & (Qt::ControlModifier | Qt::AltModifier)) return;
    if (!(shift & Qt::KeypadModifier)) return;
    const bool withShift = shift & Qt::ShiftModifier;
    const int row = GrKolumny->GetRow();
    if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
        const bool plus = key == Qt::Key_Plus;
        key = 0;
        if (withShift) {
            UstawWszystkie(plus);
            return;
        }
        KolumnyRobocze.UstawWidocznosc(row, plus);
        GrKolumny->InvalidateRow(row);
        if (row + 1 < GrKolumny->GetRowCount()) GrKolumny->SetRow(row + 1);
        OdswiezStan();
    } else if (key == Qt::Key_Asterisk && !withShift) {
        key = 0;
        for (int i = 0; i < KolumnyRobocze.Liczba(); ++i) {
            const TORXKonfKolumna* k = KolumnyRobocze.Pobierz(i);
            if (k->CzyMoznaZmienic()) KolumnyRobocze.UstawWidocznosc(i, !k->Widoczna);
        }
        OdswiezSiatke();
        OdswiezStan();
    }
}

bool TFmORXKonfiguracjaKolumn::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("OK"))) {
        if (!mayAct) return false;
        OdswiezTekstyEdytorow();
        if (KolumnyRobocze.CzyJestWidoczna()) {
            TORXOpcjeWyszukiwania& options = OpcjeWyszukiwania();
            options.WyszukiwanieWSortowanejKolumnie = SzukanieWKolumnie;
            options.Timeout = clampTimeout(CzasCzyszczenia);
            options.RozszerzoneWarunkiLiczbowe = WarunkiRozszerzone;
            ZapiszOpcjeWyszukiwania();
            SetModalResult(mrOk);
        } else {
            OdswiezStan();
        }
        return true;
    }
    if (button->HasName(QStringLiteral("Anuluj"))) {
        if (!mayAct) return false;
        SetModalResult(mrCancel);
        return true;
    }
    const bool up = button->HasName(QStringLiteral("Blizej"));
    if (up || button->HasName(QStringLiteral("Dalej"))) {
        const int r = GrKolumny->GetRow();
        const int count = KolumnyRobocze.Liczba();
        if (!CzySiatkaAktywna() || (up ? (r < 1 || r > count - 1) : (r < 0 || r > count - 2))) return false;
        const int f = KolumnyRobocze.Przesun(r, up ? r - 1 : r + 1, true);
        for (int i = std::min(r, f); i <= std::max(r, f); ++i) GrKolumny->InvalidateRow(i);
        GrKolumny->SetRow(f);
        OdswiezStan();
        return true;
    }
    if (button->HasName(QStringLiteral("Domyslne"))) {
        if (!SaDomyslne) return false;
        TORXKonfKolumny::Kopiuj(KolumnyRobocze, KolumnyDomyslne);
        OdswiezSiatke();
        OdswiezStan();
        return true;
    }
    if (button->HasName(QStringLiteral("Wszystkie")) || button->HasName(QStringLiteral("Zadna"))) {
        UstawWszystkie(button->HasName(QStringLiteral("Wszystkie")));
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

// ---- entry functions ----

namespace {

// The working columns go into the header's sections: in their order, with their visibility and size. Sections
// without a column keep their relative order after the others.
void zastosuj(const TORXKonfKolumny& kolumny, TMHeader& header) {
    TMSections& sections = header.Sections();
    sections.BeginUpdate();
    struct EndUpdate {
        TMSections& s;
        ~EndUpdate() { s.EndUpdate(); }
    } end{sections};
    int i = 0;
    for (int k = 0; k < kolumny.Liczba(); ++k) {
        const TORXKonfKolumna& kolumna = *kolumny.Pobierz(k);
        TMSection* section = sections.Find(kolumna.Nazwa);
        if (section == nullptr) continue;
        section->SetActive(kolumna.Widoczna);
        section->SetSize(kolumna.Rozmiar);
        if (section->GetIndex() > i) section->SetIndex(i);
        ++i;
    }
}

}  // namespace

bool KonfigurujKolumny(TMHeader* sekcje, const TMHeader* domyslne, const TORXDomyslneKolumnyWTle* ustawienia,
                       bool* drzewkoAsortymentu, const QStringList* ukryte, const QString& przypieta) {
    if (sekcje == nullptr) return false;
    const auto dialog = std::make_unique<TFmORXKonfiguracjaKolumn>();
    const TORXOpcjeWyszukiwania& options = OpcjeWyszukiwania();
    dialog->SzukanieWKolumnie = options.WyszukiwanieWSortowanejKolumnie;
    dialog->CzasCzyszczenia = options.Timeout;
    dialog->WarunkiRozszerzone = options.RozszerzoneWarunkiLiczbowe;

    const QString pinned = przypieta.trimmed();
    TORXKonfKolumny& defaults = dialog->KolumnyDomyslne;
    if (ustawienia != nullptr) {
        dialog->SaDomyslne = true;
        for (int n = 0; n < ustawienia->LiczbaKolumn(); ++n) {
            const TORXDomyslnaKolumnaWTle* k = ustawienia->PobierzKolumne(n);
            if (k == nullptr) continue;
            const bool isPinned = k->Nazwa == pinned;
            const bool hidden = !isPinned && inList(ukryte, [&](const QString& name) { return name == k->Nazwa; });
            defaults.Dodaj(k->Nazwa, k->Tytul, hidden, isPinned, isPinned, k->Szerokosc, k->Widoczna);
        }
    } else {
        const TMHeader& source = domyslne != nullptr ? *domyslne : *sekcje;
        dialog->SaDomyslne = domyslne != nullptr;
        for (int n = 0; n < source.Sections().GetCount(); ++n) {
            const TMSection& s = *source.Sections().GetItem(n);
            const bool isPinned = !pinned.isEmpty() && s.HasName(pinned);
            const bool hidden = !isPinned && inList(ukryte, [&](const QString& name) { return s.HasName(name); });
            defaults.Dodaj(s.GetName(), s.GetTitle(), hidden, isPinned, isPinned, s.GetSize(), s.GetActive());
        }
    }
    defaults.Uporzadkuj();
    TORXKonfKolumny::Kopiuj(dialog->KolumnyRobocze, defaults);

    TORXKonfKolumny& working = dialog->KolumnyRobocze;
    int i = 0;
    for (int n = 0; n < sekcje->Sections().GetCount(); ++n) {
        const TMSection& s = *sekcje->Sections().GetItem(n);
        int index = working.Znajdz(s.GetName());
        if (index < 0) continue;
        working.UstawWidocznosc(index, s.GetActive());
        working.UstawRozmiar(index, s.GetSize());
        if (index > i) working.Przesun(index, i, false);
        ++i;
    }
    working.Uporzadkuj();

    if (drzewkoAsortymentu != nullptr) dialog->CbDrzewkoAsPoLewej->setCurrentIndex(*drzewkoAsortymentu ? 1 : 0);
    else dialog->UkryjWyborDrzewka();
    dialog->GrKolumny->setFocus(Qt::OtherFocusReason);

    bool result = PokazMalyDialog(*dialog, kPlacementKey) == mrOk;
    if (result) {
        if (working.CzyJestWidoczna()) zastosuj(working, *sekcje);
        else result = false;
        if (drzewkoAsortymentu != nullptr) *drzewkoAsortymentu = dialog->CbDrzewkoAsPoLewej->currentIndex() == 1;
    }
    return result;
}

bool KonfigurujKolumnyWykazu(TMHeader* sekcje, const TMHeader* domyslne, const QString& przypieta,
                             bool* drzewkoAsortymentu, const QStringList* ukryte) {
    return KonfigurujKolumny(sekcje, domyslne, nullptr, drzewkoAsortymentu, ukryte, przypieta);
}

bool KonfigurujKolumnyWTle(TMHeader* sekcje, const TORXDomyslneKolumnyWTle* ustawienia, const QString& przypieta,
                           bool* drzewkoAsortymentu, const QStringList* ukryte) {
    return KonfigurujKolumny(sekcje, nullptr, ustawienia, drzewkoAsortymentu, ukryte, przypieta);
}
