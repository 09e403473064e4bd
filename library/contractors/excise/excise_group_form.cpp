// library/contractors/excise/excise_group_form.cpp
#include "library/contractors/excise/excise_group_form.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/common/helpers/number_helpers.h"
#include "library/contractors/excise/excise_group.h"
#include "library/contractors/excise/excise_period_dialog.h"
#include "platform/database/connection.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/foundation/number_tools.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include <array>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxFmGA");

QString tekst(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcja, QString::fromLatin1(key), defaultText);
}

// The right to change excise groups.
constexpr int kPrawoEdycjiGrup = 1;

const QString kPoleOdDaty = QStringLiteral("OdDaty");
const QString kPoleStawkaAkc = QStringLiteral("StawkaAkc");
const QString kPoleProcCenyMax = QStringLiteral("ProcCenyMax");
const QString kPoleMinStawkaAkc = QStringLiteral("MinStawkaAkc");

// Formula kinds 1 and 2 add a percentage of the maximum price; kind 2 also a minimum rate.
bool CzyProcentWe(int wzor) { return wzor == 1 || wzor == 2; }
bool CzyMinimumWe(int wzor) { return wzor == 2; }

bool ZaczynaSieCyfra(const QString& text) { return !text.isEmpty() && text[0] >= u'0' && text[0] <= u'9'; }

// The rates a period dialog starts from and gives back; 1 where a period has none.
struct Stawki {
    long double StawkaAkc = 1;
    long double ProcCenyMax = 1;
    long double MinStawkaAkc = 1;
};

Stawki StawkiOkresu(const TMDataSet& okresy) {
    auto stawka = [&](const QString& pole) {
        const TMField* f = okresy.FieldByName(pole);
        return f->GetIsNull() ? 1.0L : f->GetAsExtended();
    };
    return {stawka(kPoleStawkaAkc), stawka(kPoleProcCenyMax), stawka(kPoleMinStawkaAkc)};
}

// Writes the rate and the rates formula kind `wzor` uses into the current period; the others stay as they are.
void ZapiszStawkiOkresu(TMDataSet& okresy, const Stawki& stawki, int wzor) {
    okresy.FieldByName(kPoleStawkaAkc)->SetAsExtended(stawki.StawkaAkc);
    if (CzyProcentWe(wzor)) okresy.FieldByName(kPoleProcCenyMax)->SetAsExtended(stawki.ProcCenyMax);
    if (CzyMinimumWe(wzor)) okresy.FieldByName(kPoleMinStawkaAkc)->SetAsExtended(stawki.MinStawkaAkc);
}

}  // namespace

TFmORXFormularzGrupyAkcyzowej::TFmORXFormularzGrupyAkcyzowej(QWidget* owner, TDmORXGrupaAkcyzowa* grupa)
    : TFmORXFormularzElementu(owner, grupa), grupa_(grupa) {
    setObjectName(QStringLiteral("FmORXFormularzGrupyAkcyzowej"));
    StatBar->AddButton(QStringLiteral("Dodaj"), QStringLiteral("Dodaj"), QKeyCombination(Qt::Key_Insert), false);
    StatBar->AddButton(QStringLiteral("Usun"), QStringLiteral("Usuń"), QKeyCombination(Qt::Key_Delete), false);
    UstawTekstyPrzyciskow(*StatBar, kSekcja,
                          {"OK", "Zastosuj", "Anuluj", "PrevCtrl", "NextCtrl", "Enter", "CtrlEnter", "Dodaj", "Usun"});

    auto* uklad = new QVBoxLayout(ControlsArea());
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(4);

    PanOgolne = new QWidget(ControlsArea());
    PanOgolne->setObjectName(QStringLiteral("PanOgolne"));
    PanOgolne->setFixedHeight(201);
    auto* siatka = new QGridLayout(PanOgolne);
    siatka->setContentsMargins(0, 0, 0, 0);
    siatka->setHorizontalSpacing(8);
    siatka->setVerticalSpacing(4);
    auto etykieta = [&](const char* name, const char* key, const char* text) {
        auto* l = new QLabel(tekst(key, QString::fromUtf8(text)), PanOgolne);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto pole = [&](const char* name, int maks) {
        auto* e = new QLineEdit(PanOgolne);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maks);
        PodlaczKontrolke(e);
        return e;
    };
    auto lista = [&](const char* name, const char* key, std::initializer_list<const char*> items) {
        auto* c = new QComboBox(PanOgolne);
        c->setObjectName(QString::fromLatin1(name));
        QStringList teksty;
        for (const char* item : items) teksty << QString::fromUtf8(item);
        // The language gives all the items in one text, a line each.
        const QString jezyk = tekst(key, teksty.join(QLatin1Char('\n')));
        c->addItems(jezyk.split(QLatin1Char('\n')));
        PodlaczKontrolke(c);
        return c;
    };

    LblNazwa = etykieta("LblNazwa", "LblNazwaCaption", "Nazwa:");
    EdNazwa = pole("EdNazwa", 120);
    LblKod = etykieta("LblKod", "LblKodCaption", "Kod:");
    EdKod = pole("EdKod", 20);
    LblAkcJM = etykieta("LblAkcJM", "LblAkcJMCaption", "Akcyzowa jednostka miary:");
    EdAkcJM = pole("EdAkcJM", 20);
    LblDodJM = etykieta("LblDodJM", "LblDodJMCaption", "Dodatkowa jednostka miary dla przelicznika w karcie towaru:");
    EdDodJM = pole("EdDodJM", 20);
    LblIleDodJMWAkcJM1 = etykieta("LblIleDodJMWAkcJM1", "LblIleDoCaption", "");
    MEdIleDodJMWAkcJM = new TMEditor(PanOgolne);
    MEdIleDodJMWAkcJM->setObjectName(QStringLiteral("MEdIleDodJMWAkcJM"));
    MEdIleDodJMWAkcJM->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MEdIleDodJMWAkcJM->setFixedWidth(121);
    PodlaczEdytor(MEdIleDodJMWAkcJM);
    LblIleDodJMWAkcJM2 = new QLabel(PanOgolne);
    LblIleDodJMWAkcJM2->setObjectName(QStringLiteral("LblIleDodJMWAkcJM2"));
    LblWzor = etykieta("LblWzor", "LblWzorCaption", "Wzór:");
    CbWzor = lista("CbWzor", "CbWzorItems",
                   {"stawka1 x ilość", "stawka1 x ilość + X proc. wartości maksymalnej",
                    "stawka1 x ilość + X proc. wart. max, nie mniej niż stawka2 x ilość"});
    LblSklad = etykieta("LblSklad", "LblSkladCaption", "Dod. parametr:");
    CbSklad = lista("CbSklad", "CbSkladItems", {"<brak>", "zawartość alkoholu 100%", "stopień plato", "wartość opałowa"});
    LblPrefiksyCN = etykieta("LblPrefiksyCN", "LblPrefiCaption", "Prefiksy CN:");
    EdPrefiksyCN = pole("EdPrefiksyCN", 255);

    auto* przelicznik = new QHBoxLayout();
    przelicznik->setSpacing(6);
    przelicznik->addWidget(MEdIleDodJMWAkcJM);
    przelicznik->addWidget(LblIleDodJMWAkcJM2, 1);
    const std::array<std::pair<QLabel*, QWidget*>, 8> wiersze = {{{LblNazwa, EdNazwa},
                                                                  {LblKod, EdKod},
                                                                  {LblAkcJM, EdAkcJM},
                                                                  {LblDodJM, EdDodJM},
                                                                  {LblIleDodJMWAkcJM1, nullptr},
                                                                  {LblWzor, CbWzor},
                                                                  {LblSklad, CbSklad},
                                                                  {LblPrefiksyCN, EdPrefiksyCN}}};
    for (int i = 0; i < static_cast<int>(wiersze.size()); ++i) {
        siatka->addWidget(wiersze[i].first, i, 0);
        if (wiersze[i].second != nullptr) siatka->addWidget(wiersze[i].second, i, 1);
        else siatka->addLayout(przelicznik, i, 1);
    }
    siatka->setColumnStretch(1, 1);
    EdKod->setMaximumWidth(160);
    EdAkcJM->setMaximumWidth(160);
    EdDodJM->setMaximumWidth(160);
    uklad->addWidget(PanOgolne);

    LblTabele = new QLabel(tekst("LblTabelCaption", QStringLiteral("Historia zmian stawek akcyzowych:")),
                           ControlsArea());
    LblTabele->setObjectName(QStringLiteral("LblTabele"));
    uklad->addWidget(LblTabele);

    PanTabele = new QWidget(ControlsArea());
    PanTabele->setObjectName(QStringLiteral("PanTabele"));
    auto* tabele = new QVBoxLayout(PanTabele);
    tabele->setContentsMargins(0, 0, 0, 0);
    tabele->setSpacing(0);
    HdTabele = new TMHeader(PanTabele);
    HdTabele->setObjectName(QStringLiteral("HdTabele"));
    struct Kolumna {
        const char* Pole;
        const char* Klucz;
        const char* Tytul;
        int Szerokosc;
    };
    static const Kolumna kKolumny[] = {
        {"OdDaty", "HdTabeleSections1Title_00001", "Od daty", 110},
        {"StawkaAkc", "HdTabeleSections1Title_00002", "Stawka akcyzy", 130},
        {"ProcCenyMax", "HdTabeleSections1Title_00003", "Proc. ceny max", 130},
        {"MinStawkaAkc", "HdTabeleSections1Title_00004", "Min stawka akcyzy", 130},
    };
    for (const Kolumna& k : kKolumny) {
        TMSection* s = HdTabele->Sections().Add(QString::fromLatin1(k.Pole), tekst(k.Klucz, QString::fromUtf8(k.Tytul)),
                                                k.Szerokosc);
        s->SetTitleAlignment(Qt::AlignCenter);
        s->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    GrTabele = new TMTextGrid(PanTabele);
    GrTabele->setObjectName(QStringLiteral("GrTabele"));
    GrTabele->SetHeader(HdTabele);
    GrTabele->SetMode(mgmStatic);
    GrTabele->SetRowSelect(true);
    GrTabele->setMinimumSize(520, 150);
    HdTabele->SetFocusControl(GrTabele);
    tabele->addWidget(HdTabele);
    tabele->addWidget(GrTabele, 1);
    uklad->addWidget(PanTabele, 1);

    GrTabele->OnGetText = [this](TMCustomGrid&, int col, int row, QString& text) { text = TekstKomorki(col, row); };
    // Down on the last row would ask for a new row: the periods come only through the dialog.
    GrTabele->OnNavigation = [](TMCustomGrid&, int kind, bool& handled) {
        if (kind == mnkAppend) handled = true;
    };
    GrTabele->OnSelectCell = [this](TMCustomGrid&, int, int, bool&) { OdswiezStan(); };
    GrTabele->OnCellClick = [this](TMCustomGrid&, int, int row, const TMCellClick& click) {
        if (click.Button == Qt::RightButton) {
            PokazKontrolke(GrTabele);
            if (row >= 0 && row < GrTabele->GetRowCount()) GrTabele->SetRow(row);
            OdswiezStan();
            PokazMenuTabel(click.Position);
        } else if (click.Button == Qt::LeftButton && click.DoubleClick) {
            if (CzyMoznaZapisac() && grupa_->GetTabelaAkcyzowa().GetCount() > 0) PMIEdytujClick();
        }
    };

    PopMen = new QMenu(this);
    PopMen->setObjectName(QStringLiteral("PopMen"));
    PMIEdytuj = PopMen->addAction(tekst("PMIEdytuCaption", QStringLiteral("&Edytuj stawki akcyzy")));
    PMIEdytuj->setObjectName(QStringLiteral("PMIEdytuj"));
    PMIEdytuj->setShortcut(QKeySequence(Qt::Key_Return));
    PopMen->setDefaultAction(PMIEdytuj);
    PMIDodaj = PopMen->addAction(tekst("PMIDodajCaption", QStringLiteral("&Dodaj stawki akcyzy")));
    PMIDodaj->setObjectName(QStringLiteral("PMIDodaj"));
    PMIDodaj->setShortcut(QKeySequence(Qt::Key_Insert));
    PMIUsun = PopMen->addAction(tekst("PMIUsunCaption", QStringLiteral("&Usuń stawki akcyzy")));
    PMIUsun->setObjectName(QStringLiteral("PMIUsun"));
    PMIUsun->setShortcut(QKeySequence(Qt::Key_Delete));
    // The menu's keys only name the bar's keys; the bar acts on them.
    for (QAction* a : {PMIEdytuj, PMIDodaj, PMIUsun}) a->setShortcutContext(Qt::WidgetShortcut);
    connect(PMIEdytuj, &QAction::triggered, this, [this] { RunGuarded([this] { PMIEdytujClick(); }); });
    connect(PMIDodaj, &QAction::triggered, this, [this] { RunGuarded([this] { PMIDodajClick(); }); });
    connect(PMIUsun, &QAction::triggered, this, [this] { RunGuarded([this] { PMIUsunClick(); }); });

    QWidget::setTabOrder(EdNazwa, EdKod);
    QWidget::setTabOrder(EdKod, EdAkcJM);
    QWidget::setTabOrder(EdAkcJM, EdDodJM);
    QWidget::setTabOrder(EdDodJM, MEdIleDodJMWAkcJM);
    QWidget::setTabOrder(MEdIleDodJMWAkcJM, CbWzor);
    QWidget::setTabOrder(CbWzor, CbSklad);
    QWidget::setTabOrder(CbSklad, EdPrefiksyCN);
    QWidget::setTabOrder(EdPrefiksyCN, GrTabele);
}

bool TFmORXFormularzGrupyAkcyzowej::CzyMoznaZapisac() {
    TORXBazaDanych* db = Wykazy != nullptr ? Wykazy->GetBazaDanych() : nullptr;
    return db != nullptr && db->GetUprawnienia().Contains(kPrawoEdycjiGrup) &&
           (grupa_->CzyNowy() || !grupa_->CzyZCentrali());
}

void TFmORXFormularzGrupyAkcyzowej::PokazElement() {
    if (grupa_->CzyNowy()) setWindowTitle(tekst("str", QStringLiteral("Nowa grupa akcyzowa")));
    else
        setWindowTitle(tekst("str_00001", QStringLiteral("Grupa akcyzowa [")) + QString::number(grupa_->PobierzId()) +
                       QStringLiteral("]"));
}

void TFmORXFormularzGrupyAkcyzowej::PobierzTekstKontrolki(QString& text, QWidget* control, bool display) {
    if (control == MEdIleDodJMWAkcJM) {
        text = display && grupa_->GetDodJM().trimmed().isEmpty() ? QString()
                                                                  : FormatujKurs(display, grupa_->GetIleDodJMWAkcJM());
    }
    TFmORXFormularzElementu::PobierzTekstKontrolki(text, control, display);
}

void TFmORXFormularzGrupyAkcyzowej::ZapiszKontrolke(QWidget* control) {
    if (CzyMoznaZapisac()) {
        const bool odswiezanie = GetOdswiezanieTekstow();
        if (control == EdNazwa) {
            grupa_->SetNazwa(EdNazwa->text());
        } else if (control == EdKod) {
            grupa_->SetKod(EdKod->text());
        } else if (control == EdAkcJM) {
            grupa_->SetAkcJM(EdAkcJM->text());
            if (!odswiezanie) PoZmianieKontrolki(MEdIleDodJMWAkcJM);
        } else if (control == EdDodJM) {
            const bool bylPusty = grupa_->GetDodJM().trimmed().isEmpty();
            grupa_->SetDodJM(EdDodJM->text());
            if (bylPusty && !grupa_->GetDodJM().trimmed().isEmpty()) {
                // A conversion has just become possible: its factor is what the user types next.
                PoZmianieKontrolki(MEdIleDodJMWAkcJM);
                PokazKontrolke(MEdIleDodJMWAkcJM);
            } else if (!odswiezanie) {
                PoZmianieKontrolki(MEdIleDodJMWAkcJM);
            }
        } else if (control == MEdIleDodJMWAkcJM) {
            const QString typed = MEdIleDodJMWAkcJM->GetText().trimmed();
            grupa_->SetIleDodJMWAkcJM(typed.isEmpty() ? 1.0L : PobierzKursZTekstu(typed));
        } else if (control == CbWzor) {
            const int item = CbWzor->currentIndex();
            grupa_->SetWzor(item == 1 || item == 2 ? item : 0);
            if (!odswiezanie) PoZmianieKontrolki(GrTabele);
        } else if (control == CbSklad) {
            const int item = CbSklad->currentIndex();
            grupa_->SetDodParametr(item >= 1 && item <= 3 ? item : 0);
        } else if (control == EdPrefiksyCN) {
            grupa_->SetPrefiksyCN(EdPrefiksyCN->text());
        }
    }
    TFmORXFormularzElementu::ZapiszKontrolke(control);
}

void TFmORXFormularzGrupyAkcyzowej::PoZmianieKontrolki(QWidget* control) {
    const bool edycja = CzyMoznaZapisac();
    const std::array<std::pair<QLineEdit*, QString (TDmORXGrupaAkcyzowa::*)() const>, 5> pola = {{
        {EdNazwa, &TDmORXGrupaAkcyzowa::GetNazwa},
        {EdKod, &TDmORXGrupaAkcyzowa::GetKod},
        {EdAkcJM, &TDmORXGrupaAkcyzowa::GetAkcJM},
        {EdDodJM, &TDmORXGrupaAkcyzowa::GetDodJM},
        {EdPrefiksyCN, &TDmORXGrupaAkcyzowa::GetPrefiksyCN},
    }};
    for (const auto& [edit, getter] : pola) {
        if (control != edit) continue;
        edit->setText((grupa_->*getter)());
        edit->setEnabled(edycja);
    }
    if (control == MEdIleDodJMWAkcJM) {
        const QString dodJM = grupa_->GetDodJM().trimmed();
        const QString opis = tekst("str_00002", QStringLiteral("Przelicznik jednostki akcyzowej na dodatkową:"));
        if (dodJM.isEmpty()) {
            LblIleDodJMWAkcJM1->setText(opis);
            LblIleDodJMWAkcJM2->clear();
        } else {
            const QString akcJM = grupa_->GetAkcJM().trimmed();
            LblIleDodJMWAkcJM1->setText(opis + QStringLiteral(" ") +
                                        (ZaczynaSieCyfra(akcJM) ? QString() : QStringLiteral("1 ")) + akcJM +
                                        QStringLiteral(" ="));
            LblIleDodJMWAkcJM2->setText((ZaczynaSieCyfra(dodJM) ? QStringLiteral("x ") : QString()) + dodJM);
        }
        LblIleDodJMWAkcJM1->setEnabled(!dodJM.isEmpty());
        LblIleDodJMWAkcJM2->setEnabled(!dodJM.isEmpty());
        MEdIleDodJMWAkcJM->setEnabled(!dodJM.isEmpty() && edycja);
        QString text;
        PobierzTekstKontrolki(text, MEdIleDodJMWAkcJM, false);
        MEdIleDodJMWAkcJM->SetText(text);
        MEdIleDodJMWAkcJM->update();
    } else if (control == CbWzor) {
        CbWzor->setCurrentIndex(grupa_->GetWzor());
        CbWzor->setEnabled(edycja);
    } else if (control == CbSklad) {
        CbSklad->setCurrentIndex(grupa_->GetDodParametr());
        CbSklad->setEnabled(edycja);
    } else if (control == GrTabele) {
        PokazTabele();
    }
    TFmORXFormularzElementu::PoZmianieKontrolki(control);
}

void TFmORXFormularzGrupyAkcyzowej::PokazTabele() {
    const int wzor = grupa_->GetWzor();
    HdTabele->FindSection(kPoleProcCenyMax)->SetActive(CzyProcentWe(wzor));
    HdTabele->FindSection(kPoleMinStawkaAkc)->SetActive(CzyMinimumWe(wzor));
    GrTabele->SetMode(mgmStatic);
    GrTabele->SetRowSelect(true);
    GrTabele->SetRowCount(grupa_->GetTabelaAkcyzowa().GetCount());
    const int ostatnia = wzor == 2 ? 3 : wzor == 1 ? 2 : 1;
    if (GrTabele->GetRowCount() > 0 && GrTabele->GetCol() > ostatnia) GrTabele->SetCol(ostatnia);
    GrTabele->update();
}

void TFmORXFormularzGrupyAkcyzowej::OdswiezTekstyEdytorow() {
    const bool bylPusty = grupa_->GetDodJM().trimmed().isEmpty();
    TFmORXFormularzElementu::OdswiezTekstyEdytorow();
    if (bylPusty && !grupa_->GetDodJM().trimmed().isEmpty()) {
        // The additional unit was typed just now: the factor is shown and asked for before anything goes on.
        OdswiezKontrolki();
        throw EMAbort();
    }
}

void TFmORXFormularzGrupyAkcyzowej::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (control == GrTabele && !withCtrl && CzyMoznaZapisac() && grupa_->GetTabelaAkcyzowa().GetCount() > 0) {
        goToNext = false;
        PMIEdytujClick();
        return;
    }
    TFmORXFormularzElementu::ObsluzEnter(control, goToNext, withCtrl);
}

void TFmORXFormularzGrupyAkcyzowej::UstawPasekStanu(TMStatusButtonBar* bar) {
    const bool wTabeli = PobierzAktywnaKontrolke() == GrTabele && CzyMoznaZapisac();
    const bool usun = wTabeli && CzyBiezacyOkres();
    if (TMStatusButton* dodaj = bar->FindButton(QStringLiteral("Dodaj"))) {
        dodaj->SetEnabled(wTabeli);
        dodaj->SetVisible(wTabeli);
    }
    if (TMStatusButton* b = bar->FindButton(QStringLiteral("Usun"))) {
        b->SetEnabled(usun);
        b->SetVisible(usun);
    }
    TFmORXFormularzElementu::UstawPasekStanu(bar);
}

bool TFmORXFormularzGrupyAkcyzowej::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    const bool dodaj = button->HasName(QStringLiteral("Dodaj"));
    if (dodaj || button->HasName(QStringLiteral("Usun"))) {
        const bool wTabeli = PobierzAktywnaKontrolke() == GrTabele && CzyMoznaZapisac();
        if (!mayAct || !wTabeli || (!dodaj && !CzyBiezacyOkres())) return false;
        if (dodaj) PMIDodajClick();
        else PMIUsunClick();
        return true;
    }
    return TFmORXFormularzElementu::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXFormularzGrupyAkcyzowej::SprawdzPrzedZapisem() {
    TMDataSet& okresy = grupa_->GetTabelaAkcyzowa();
    const int wzor = grupa_->GetWzor();
    bool brak = false;
    okresy.BeginScrollUpdate();
    for (okresy.First(); !okresy.Eof() && !brak; okresy.Next()) {
        brak = okresy.FieldByName(kPoleStawkaAkc)->GetIsNull() ||
               (CzyProcentWe(wzor) && okresy.FieldByName(kPoleProcCenyMax)->GetIsNull()) ||
               (CzyMinimumWe(wzor) && okresy.FieldByName(kPoleMinStawkaAkc)->GetIsNull());
    }
    okresy.EndScrollUpdate();
    if (brak) {
        TxTools::MsgBox(tekst("str_00003", QStringLiteral("We wszystkich okresach ważności stawek akcyzowych powinny "
                                                          "być wypełnione odpowiednie stawki akcyzy")),
                        tekst("str_00004", QStringLiteral("Brak danych w historii zmian stawek akcyzowych")),
                        MB_ICONEXCLAMATION);
        throw EMAbort();
    }
    TFmORXFormularzElementu::SprawdzPrzedZapisem();
}

bool TFmORXFormularzGrupyAkcyzowej::CzyBiezacyOkres() {
    const int row = GrTabele->GetRow();
    return row >= 0 && row < grupa_->GetTabelaAkcyzowa().GetCount();
}

QString TFmORXFormularzGrupyAkcyzowej::TekstKomorki(int col, int row) {
    TMDataSet& okresy = grupa_->GetTabelaAkcyzowa();
    TMSection* sekcja = GrTabele->GetColumnSection(col);
    if (row < 0 || row >= okresy.GetCount() || sekcja == nullptr) return {};
    const int wzor = grupa_->GetWzor();
    okresy.BeginScrollUpdate();
    okresy.SetPosition(row);
    QString text;
    if (sekcja->HasName(kPoleOdDaty)) {
        const TMField* poleDaty = okresy.FieldByName(kPoleOdDaty);
        if (!poleDaty->GetIsNull() && !IsEmptyDate(poleDaty->GetAsDateTime()))
            text = TdtTools::ToString(poleDaty->GetAsDateTime(), TdtTools::kFormDate);
    } else {
        const bool pokazana = sekcja->HasName(kPoleStawkaAkc) ||
                              (sekcja->HasName(kPoleProcCenyMax) && CzyProcentWe(wzor)) ||
                              (sekcja->HasName(kPoleMinStawkaAkc) && CzyMinimumWe(wzor));
        const TMField* f = okresy.FindField(sekcja->GetName());
        if (pokazana && f != nullptr && !f->GetIsNull()) text = TxfTools::ToString(f->GetAsExtended(), 2, 4);
    }
    okresy.EndScrollUpdate();
    return text;
}

void TFmORXFormularzGrupyAkcyzowej::PokazMenuTabel(const QPoint& pozycja) {
    const bool edycja = CzyMoznaZapisac();
    PMIEdytuj->setEnabled(edycja && CzyBiezacyOkres());
    PMIUsun->setEnabled(edycja && CzyBiezacyOkres());
    PMIDodaj->setEnabled(edycja);
    PopMen->popup(GrTabele->viewport()->mapToGlobal(pozycja));
}

void TFmORXFormularzGrupyAkcyzowej::PMIEdytujClick() {
    if (!CzyMoznaZapisac() || !CzyBiezacyOkres()) return;
    TMDataSet& okresy = grupa_->GetTabelaAkcyzowa();
    okresy.SetPosition(GrTabele->GetRow());
    const int wzor = grupa_->GetWzor();
    const TDateTime dzien = TdtTools::Date(okresy.FieldByName(kPoleOdDaty)->GetAsDateTime());
    Stawki stawki = StawkiOkresu(okresy);
    if (EdytujOkresStawekAkcyzowych(Wykazy, stawki.StawkaAkc, stawki.ProcCenyMax, CzyMinimumWe(wzor),
                                    CzyProcentWe(wzor), stawki.MinStawkaAkc, dzien)) {
        okresy.SetPosition(GrTabele->GetRow());
        ZapiszStawkiOkresu(okresy, stawki, wzor);
    }
    PokazTabele();
    OdswiezStan();
}

void TFmORXFormularzGrupyAkcyzowej::PMIDodajClick() {
    if (!CzyMoznaZapisac()) return;
    TMDataSet& okresy = grupa_->GetTabelaAkcyzowa();
    const int wzor = grupa_->GetWzor();
    TDateTime dzien = Today();
    Stawki stawki;
    if (CzyBiezacyOkres()) {
        okresy.SetPosition(GrTabele->GetRow());
        stawki = StawkiOkresu(okresy);
    }
    if (DodajOkresStawekAkcyzowych(Wykazy, dzien, stawki.StawkaAkc, CzyMinimumWe(wzor), CzyProcentWe(wzor), &okresy,
                                   stawki.MinStawkaAkc, stawki.ProcCenyMax)) {
        bool rowny = false;
        const int miejsce = ZnajdzMiejsceOkresu(okresy, dzien, rowny);
        if (rowny) return;
        WstawOkres(okresy, miejsce, dzien);
        ZapiszStawkiOkresu(okresy, stawki, wzor);
    }
    PokazTabele();
    OdswiezStan();
}

void TFmORXFormularzGrupyAkcyzowej::PMIUsunClick() {
    if (!CzyMoznaZapisac() || !CzyBiezacyOkres()) return;
    TMDataSet& okresy = grupa_->GetTabelaAkcyzowa();
    okresy.SetPosition(GrTabele->GetRow());
    const TDateTime dzien = TdtTools::Date(okresy.FieldByName(kPoleOdDaty)->GetAsDateTime());
    const QString pytanie =
        IsEmptyDate(dzien)
            ? tekst("str_00005", QStringLiteral("Czy na pewno usunąć początkowy okres obowiązywania stawek akcyzowych?"))
            : tekst("str_00006", QStringLiteral("Czy na pewno usunąć okres obowiązywania stawek akcyzowych od daty ")) +
                  TdtTools::ToString(dzien, TdtTools::kFormDate) + QStringLiteral("?");
    if (TxTools::MsgBox(pytanie, tekst("str_00007", QStringLiteral("Usuwanie okresu obowiązywania stawek")),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    okresy.SetPosition(GrTabele->GetRow());
    okresy.Delete();
    PokazTabele();
    OdswiezStan();
}
