// library/contractors/currencies/currency_form.cpp
#include "library/contractors/currencies/currency_form.h"

#include "library/common/helpers/number_helpers.h"
#include "library/contractors/currencies/currency.h"
#include "library/contractors/currencies/rate_dialog.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/foundation/number_tools.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxFmWa");

QString Tekst(const char* key, const QString& text) {
    return TMLgTools::GetString(kSekcja, QString::fromLatin1(key), 0, text);
}

// The kind of grid move the card takes for itself: the grid never leaves its rows by it.
constexpr int kNawigacjaPochlonieta = 4;

}  // namespace

TFmORXFormularzWaluty::TFmORXFormularzWaluty(QWidget* owner, TDmORXWaluta* waluta)
    : TFmORXFormularzElementu(owner, waluta), waluta_(waluta) {
    setObjectName(QStringLiteral("FmORXFormularzWaluty"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    StatBar->AddButton(QStringLiteral("KursZak"), Tekst("StatBarButtons1Text_00008", QStringLiteral("Kurs zakupu")),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_Z), true);
    StatBar->AddButton(QStringLiteral("KursSp"), Tekst("StatBarButtons1Text_00009", QStringLiteral("Kurs sprzedaży")),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_S), true);

    auto* uklad = new QVBoxLayout(ControlsArea());
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(6);

    PanOgolne = new QWidget(ControlsArea());
    PanOgolne->setObjectName(QStringLiteral("PanOgolne"));
    auto* siatka = new QGridLayout(PanOgolne);
    siatka->setContentsMargins(0, 0, 0, 0);
    siatka->setHorizontalSpacing(6);
    siatka->setVerticalSpacing(3);
    const auto label = [&](const char* name, const char* key, const QString& text) {
        auto* l = new QLabel(key ? Tekst(key, text) : text, PanOgolne);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto edit = [&](const char* name, int limit) {
        auto* e = new QLineEdit(PanOgolne);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(limit);
        PodlaczKontrolke(e);
        return e;
    };
    const auto check = [&](const char* name, const char* key, const QString& text) {
        auto* c = new QCheckBox(Tekst(key, text), PanOgolne);
        c->setObjectName(QString::fromLatin1(name));
        PodlaczKontrolke(c);
        return c;
    };
    const auto editor = [&](const char* name) {
        auto* e = new TMEditor(PanOgolne);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedSize(110, 22);
        PodlaczEdytor(e);
        return e;
    };

    LblNazwa = label("LblNazwa", "LblNazwaCaption", QStringLiteral("Nazwa:"));
    EdNazwa = edit("EdNazwa", 40);
    LblKod = label("LblKod", "LblKodCaption", QStringLiteral("Kod:"));
    EdKod = edit("EdKod", 10);
    LblSkrot1 = label("LblSkrot1", "LblSkrot1Caption", QStringLiteral("Skrót jednostki walutowej:"));
    EdSkrot1 = edit("EdSkrot1", 10);
    LblSkrot100 = label("LblSkrot100", "LblSkrot100Caption", QStringLiteral("Skrót 1/00 jedn. wal.:"));
    EdSkrot100 = edit("EdSkrot100", 10);
    CbDomyslna = check("CbDomyslna", "CbDomyslnCaption", QStringLiteral("Waluta domyślna (może być tylko jedna)"));
    CbReszta = check("CbReszta", "CbResztaCaption", QStringLiteral("Można wydawać resztę w tej walucie"));
    CbDlaZakupu = check("CbDlaZakupu", "CbDlaZakuCaption", QStringLiteral("Używać waluty na dokumentach zakupu"));
    CbDlaSprzedazy =
        check("CbDlaSprzedazy", "CbDlaSprzCaption", QStringLiteral("Używać waluty na dokumentach sprzedaży"));
    CbImportKursuZakupu =
        check("CbImportKursuZakupu", "CbImportKCaption", QStringLiteral("Importować kurs dla dokumentów zakupu"));
    CbImportKursuSprzedazy = check("CbImportKursuSprzedazy", "CbImportKCaption_00001",
                                   QStringLiteral("Importować kurs dla dokumentów sprzedaży"));
    CbUkryjNaTILLAN = check("CbUkryjNaTILLAN", "CbUkryjNCaption", QStringLiteral("Ukryj na Tillan"));

    LblSprzedaz = label("LblSprzedaz", "LblSprzedCaption", QStringLiteral("DOKUMENTY SPRZEDAŻY"));
    LblKurs = label("LblKurs", "LblKursCaption", QStringLiteral("Kurs:"));
    MEdPLN = editor("MEdPLN");
    LblPLN = label("LblPLN", nullptr, QString());
    Lbl1PLN = label("Lbl1PLN", nullptr, QString());
    MEdEUR = editor("MEdEUR");
    LblEUR = label("LblEUR", nullptr, QString());
    LblSpread = label("LblSpread", "LblSpreadCaption", QStringLiteral("Domyślny spread:"));
    MEdSpread = editor("MEdSpread");
    LblZakupy = label("LblZakupy", "LblZakupyCaption", QStringLiteral("DOKUMENTY ZAKUPU"));
    LblKursZak = label("LblKursZak", "LblKursZakCaption", QStringLiteral("Kurs:"));
    MEdPLNZak = editor("MEdPLNZak");
    LblPLNZak = label("LblPLNZak", nullptr, QString());
    Lbl1PLNZak = label("Lbl1PLNZak", nullptr, QString());
    MEdEURZak = editor("MEdEURZak");
    LblEURZak = label("LblEURZak", nullptr, QString());
    LblSpreadZak = label("LblSpreadZak", "LblSpreadZakCaption", QStringLiteral("Domyślny spread:"));
    MEdSpreadZak = editor("MEdSpreadZak");
    for (QLabel* l : {LblSprzedaz, LblZakupy}) {
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
    }

    siatka->addWidget(LblNazwa, 0, 0);
    siatka->addWidget(EdNazwa, 0, 1, 1, 3);
    siatka->addWidget(LblKod, 1, 0);
    siatka->addWidget(EdKod, 1, 1);
    siatka->addWidget(LblSkrot1, 2, 0);
    siatka->addWidget(EdSkrot1, 2, 1);
    siatka->addWidget(LblSkrot100, 2, 2, Qt::AlignRight);
    siatka->addWidget(EdSkrot100, 2, 3);
    siatka->addWidget(CbDomyslna, 3, 0, 1, 2);
    siatka->addWidget(CbReszta, 3, 2, 1, 2);
    siatka->addWidget(CbDlaSprzedazy, 4, 0, 1, 2);
    siatka->addWidget(CbDlaZakupu, 4, 2, 1, 2);
    siatka->addWidget(CbImportKursuSprzedazy, 5, 0, 1, 2);
    siatka->addWidget(CbImportKursuZakupu, 5, 2, 1, 2);
    siatka->addWidget(CbUkryjNaTILLAN, 6, 0, 1, 2);
    siatka->setColumnStretch(1, 1);
    siatka->setColumnStretch(3, 1);
    // Sale on the left, purchase on the right: heading, rate, inverse rate, spread.
    auto* strony = new QHBoxLayout();
    strony->setSpacing(24);
    const auto kolumna = [&](QLabel* naglowek, QLabel* lblKurs, TMEditor* kurs, QLabel* lblPln, QLabel* lbl1Pln,
                             TMEditor* odwrotny, QLabel* lblEur, QLabel* lblSpread, TMEditor* spread) {
        auto* g = new QGridLayout();
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(3);
        g->addWidget(naglowek, 0, 0, 1, 3);
        g->addWidget(lblKurs, 1, 0);
        g->addWidget(kurs, 1, 1);
        g->addWidget(lblPln, 1, 2);
        g->addWidget(lbl1Pln, 2, 0, Qt::AlignRight);
        g->addWidget(odwrotny, 2, 1);
        g->addWidget(lblEur, 2, 2);
        g->addWidget(lblSpread, 3, 0);
        g->addWidget(spread, 3, 1);
        g->setColumnStretch(2, 1);
        strony->addLayout(g, 1);
    };
    kolumna(LblSprzedaz, LblKurs, MEdPLN, LblPLN, Lbl1PLN, MEdEUR, LblEUR, LblSpread, MEdSpread);
    kolumna(LblZakupy, LblKursZak, MEdPLNZak, LblPLNZak, Lbl1PLNZak, MEdEURZak, LblEURZak, LblSpreadZak,
            MEdSpreadZak);
    siatka->addLayout(strony, 7, 0, 1, 4);
    uklad->addWidget(PanOgolne);

    PanKursy = new QWidget(ControlsArea());
    PanKursy->setObjectName(QStringLiteral("PanKursy"));
    auto* kursy = new QVBoxLayout(PanKursy);
    kursy->setContentsMargins(0, 0, 0, 0);
    kursy->setSpacing(0);
    HdCeny = new TMHeader(PanKursy);
    HdCeny->setObjectName(QStringLiteral("HdCeny"));
    HdCeny->setFixedHeight(20);
    struct Kolumna {
        const char* name;
        const char* key;
        const char* title;
        int width;
    };
    static const Kolumna kKolumny[] = {
        {"Data", "HdCenySections1Title", "Data", 90},
        {"KursZakZr", "HdCenySections1Title_00001", "Kurs zak. źr.", 85},
        {"SpreadZak", "HdCenySections1Title_00002", "Spread zak.", 85},
        {"KursZak", "HdCenySections1Title_00003", "Kurs zak.", 85},
        {"KursZr", "HdCenySections1Title_00004", "Kurs sp. źr.", 85},
        {"Spread", "HdCenySections1Title_00005", "Spread sp.", 85},
        {"Kurs", "HdCenySections1Title_00006", "Kurs sp.", 85},
    };
    for (const Kolumna& k : kKolumny)
        HdCeny->Sections().Add(QString::fromLatin1(k.name), Tekst(k.key, QString::fromUtf8(k.title)), k.width);
    GrKursy = new TMDataGrid(PanKursy);
    GrKursy->setObjectName(QStringLiteral("GrKursy"));
    GrKursy->SetHeader(HdCeny);
    GrKursy->SetRowSelect(true);
    HdCeny->SetFocusControl(GrKursy);
    GrKursy->OnGetEditStyle = [](TMCustomGrid&, int, int, int& style, bool& allowEdit) {
        style = gesNone;
        allowEdit = false;
    };
    GrKursy->OnNavigation = [](TMCustomGrid&, int kind, bool& handled) {
        if (kind == kNawigacjaPochlonieta) handled = true;
    };
    GrKursy->OnSelectCell = [this](TMCustomGrid&, int, int, bool&) {
        // The row moves after this answer: the state follows once it has.
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { OdswiezStan(); }); }, Qt::QueuedConnection);
    };
    GrKursy->OnCellClick = [this](TMCustomGrid&, int, int row, const TMCellClick& click) {
        if (click.Button != Qt::RightButton) return;
        GrKursy->setFocus(Qt::MouseFocusReason);
        if (row >= 0 && row < waluta_->QKursy.GetCount()) waluta_->QKursy.SetPosition(row);
        OdswiezStan();
        PopMen->popup(GrKursy->mapToGlobal(click.Position));
    };
    kursy->addWidget(HdCeny);
    kursy->addWidget(GrKursy, 1);

    PanOpisy = new QWidget(PanKursy);
    PanOpisy->setObjectName(QStringLiteral("PanOpisy"));
    auto* opisy = new QGridLayout(PanOpisy);
    opisy->setContentsMargins(0, 4, 0, 0);
    const auto opis = [&](const char* name) {
        auto* e = new QLineEdit(PanOpisy);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        e->setPalette(p);
        return e;
    };
    LblNrTabeliZak = new QLabel(
        Tekst("LblNrTabeliZakCaption", QStringLiteral("Nr tabeli kursowej dla kursu zakupowego:")), PanOpisy);
    LblNrTabeliZak->setObjectName(QStringLiteral("LblNrTabeliZak"));
    MEdNrTabeliZak = opis("MEdNrTabeliZak");
    LblNrTabeli = new QLabel(
        Tekst("LblNrTabeliCaption", QStringLiteral("Nr tabeli kursowej dla kursu sprzedażowego:")), PanOpisy);
    LblNrTabeli->setObjectName(QStringLiteral("LblNrTabeli"));
    MEdNrTabeli = opis("MEdNrTabeli");
    opisy->addWidget(LblNrTabeliZak, 0, 0);
    opisy->addWidget(MEdNrTabeliZak, 0, 1);
    opisy->addWidget(LblNrTabeli, 1, 0);
    opisy->addWidget(MEdNrTabeli, 1, 1);
    kursy->addWidget(PanOpisy);
    uklad->addWidget(PanKursy, 1);

    PopMen = new QMenu(this);
    PopMen->setObjectName(QStringLiteral("PopMen"));
    PMIKursZak = PopMen->addAction(Tekst("PMIKursZakCaption", QStringLiteral("Dodaj / edytuj kurs dla dokumentów &ZAKUPU")));
    PMIKursZak->setObjectName(QStringLiteral("PMIKursZak"));
    PMIKursZak->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Z));
    PMIKursSp =
        PopMen->addAction(Tekst("PMIKursSpCaption", QStringLiteral("Dodaj / edytuj kurs dla dokumentów &SPRZEDAŻY")));
    PMIKursSp->setObjectName(QStringLiteral("PMIKursSp"));
    PMIKursSp->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_S));
    connect(PMIKursZak, &QAction::triggered, this, [this] { RunGuarded([this] { PMIKursZakClick(); }); });
    connect(PMIKursSp, &QAction::triggered, this, [this] { RunGuarded([this] { PMIKursSpClick(); }); });

    QWidget* const kolejnosc[] = {EdNazwa,    EdKod,         EdSkrot1,    EdSkrot100,  CbDomyslna, CbReszta,
                                  CbDlaSprzedazy, CbDlaZakupu, CbImportKursuSprzedazy, CbImportKursuZakupu,
                                  CbUkryjNaTILLAN, MEdPLN,   MEdEUR,      MEdSpread,   MEdPLNZak,  MEdEURZak,
                                  MEdSpreadZak, GrKursy};
    for (size_t i = 1; i < std::size(kolejnosc); ++i) QWidget::setTabOrder(kolejnosc[i - 1], kolejnosc[i]);

    SetSizeable(true);
    setMinimumSize(656, 440);
    resize(760, 580);

    // EdKod shows the code in the rate labels as it is typed.
    connect(EdKod, &QLineEdit::textEdited, this, [this] { RunGuarded([this] { ZmianaKontrolki(EdKod); }); });

    int id = -1;
    bool aktywna = false;
    QString nazwa;
    QString skrot1;
    QString skrot100;
    ZnajdzWaluteKrajowa(Wykazy, id, aktywna, nazwa, KodWalutyKrajowej, skrot1, skrot100, -1);

    if (!waluta_->QKursy.IsOpen()) {
        waluta_->QKursy.Open();
        waluta_->QKursy.FetchAll();
        waluta_->QKursy.Last();
    }
    GrKursy->SetDataSet(&waluta_->QKursy);
}

TFmORXFormularzWaluty::~TFmORXFormularzWaluty() { GrKursy->SetDataSet(nullptr); }

bool TFmORXFormularzWaluty::Prawo1() const { return CzyPrawoEdycjiWalut(Wykazy); }

bool TFmORXFormularzWaluty::Prawo42() const { return CzyPrawoEdycjiKursow(Wykazy); }

int TFmORXFormularzWaluty::ShowModal() {
    if (!waluta_->CzyNowy() && !waluta_->CzyKopia() && Prawo42())
        QMetaObject::invokeMethod(this, [this] { PokazKontrolke(MEdPLN); }, Qt::QueuedConnection);
    return TFmORXFormularzElementu::ShowModal();
}

void TFmORXFormularzWaluty::PobierzTekstKontrolki(QString& text, QWidget* control, bool display) {
    const QString procent = display ? QStringLiteral(" %") : QString();
    if (control == MEdPLN)
        text = FormatujKurs(display, waluta_->GetKurs());
    else if (control == MEdEUR)
        text = FormatujKurs(display, OdwrocKurs(waluta_->GetKurs()));
    else if (control == MEdSpread)
        text = FormatujSpread(2, waluta_->GetSpread()) + procent;
    else if (control == MEdPLNZak)
        text = FormatujKurs(display, waluta_->GetKursZak());
    else if (control == MEdEURZak)
        text = FormatujKurs(display, OdwrocKurs(waluta_->GetKursZak()));
    else if (control == MEdSpreadZak)
        text = FormatujSpread(2, waluta_->GetSpreadZak()) + procent;
    TFmORXFormularzElementu::PobierzTekstKontrolki(text, control, display);
}

void TFmORXFormularzWaluty::ZapiszOdwrotnosc(TMEditor* editor, bool sprzedaz) {
    const long double odwrotny = PobierzKursZTekstu(editor->GetText());
    const long double kurs = sprzedaz ? waluta_->GetKurs() : waluta_->GetKursZak();
    if (TxfTools::Round(odwrotny - OdwrocKurs(kurs), 4) == 0) return;
    if (sprzedaz)
        waluta_->SetKurs(OdwrocKurs(odwrotny));
    else
        waluta_->SetKursZak(OdwrocKurs(odwrotny));
    if (!GetOdswiezanieTekstow()) PoZmianieKontrolki(sprzedaz ? MEdPLN : MEdPLNZak);
}

void TFmORXFormularzWaluty::ZapiszKontrolke(QWidget* control) {
    // An editor left as it was shown stores nothing: a rate of 0 (none set yet) is shown but could not be typed,
    // and must not stop the save that moves every editor's text.
    if (auto* editor = qobject_cast<TMEditor*>(control); editor != nullptr && CzyEdytorBezZmian(*this, editor)) {
        TFmORXFormularzElementu::ZapiszKontrolke(control);
        return;
    }
    const bool prawo1 = Prawo1();
    const bool kursy = Prawo42() && !waluta_->GetDomyslna();
    const bool spready = prawo1 && !waluta_->GetDomyslna();
    const bool odswiezac = !GetOdswiezanieTekstow();
    if (control == EdNazwa && prawo1) {
        waluta_->SetNazwa(EdNazwa->text());
    } else if (control == EdKod && prawo1) {
        waluta_->SetKod(EdKod->text());
        if (odswiezac)
            for (TMEditor* e : {MEdPLN, MEdEUR, MEdPLNZak, MEdEURZak}) PoZmianieKontrolki(e);
    } else if (control == CbDomyslna && prawo1) {
        waluta_->SetDomyslna(CbDomyslna->isChecked());
        if (odswiezac)
            for (TMEditor* e : {MEdPLN, MEdEUR, MEdSpread, MEdPLNZak, MEdEURZak, MEdSpreadZak}) PoZmianieKontrolki(e);
    } else if (control == CbReszta && prawo1) {
        waluta_->SetReszta(CbReszta->isChecked());
    } else if (control == CbDlaZakupu && prawo1) {
        waluta_->SetDlaZakupu(CbDlaZakupu->isChecked());
    } else if (control == CbDlaSprzedazy && prawo1) {
        waluta_->SetDlaSprzedazy(CbDlaSprzedazy->isChecked());
    } else if (control == CbImportKursuZakupu && prawo1) {
        waluta_->SetImportKursuZakupu(CbImportKursuZakupu->isChecked());
    } else if (control == CbImportKursuSprzedazy && prawo1) {
        waluta_->SetImportKursuSprzedazy(CbImportKursuSprzedazy->isChecked());
    } else if (control == CbUkryjNaTILLAN && prawo1) {
        waluta_->SetUkrycNaKasie(CbUkryjNaTILLAN->isChecked());
    } else if (control == MEdPLN && kursy) {
        waluta_->SetKurs(PobierzKursZTekstu(MEdPLN->GetText()));
        if (odswiezac) PoZmianieKontrolki(MEdEUR);
    } else if (control == MEdEUR && kursy) {
        ZapiszOdwrotnosc(MEdEUR, true);
    } else if (control == MEdSpread && spready) {
        waluta_->SetSpread(PobierzSpreadZTekstu(MEdSpread->GetText()));
    } else if (control == MEdPLNZak && kursy) {
        waluta_->SetKursZak(PobierzKursZTekstu(MEdPLNZak->GetText()));
        if (odswiezac) PoZmianieKontrolki(MEdEURZak);
    } else if (control == MEdEURZak && kursy) {
        ZapiszOdwrotnosc(MEdEURZak, false);
    } else if (control == MEdSpreadZak && spready) {
        waluta_->SetSpreadZak(PobierzSpreadZTekstu(MEdSpreadZak->GetText()));
    } else if (control == EdSkrot1 && prawo1) {
        waluta_->SetSkrot1(EdSkrot1->text());
    } else if (control == EdSkrot100 && prawo1) {
        waluta_->SetSkrot100(EdSkrot100->text());
    }
    TFmORXFormularzElementu::ZapiszKontrolke(control);
}

void TFmORXFormularzWaluty::OdswiezEdytor(TMEditor* editor, bool tylkoOdczyt) {
    editor->SetReadOnly(tylkoOdczyt);
    QPalette p = editor->palette();
    p.setColor(QPalette::Text, tylkoOdczyt ? p.color(QPalette::Disabled, QPalette::Text)
                                           : p.color(QPalette::Active, QPalette::WindowText));
    editor->setPalette(p);
    editor->DiscardEditor();
    editor->InvalidateGrid();
}

void TFmORXFormularzWaluty::PoZmianieKontrolki(QWidget* control) {
    const bool prawo1 = Prawo1();
    const bool tylkoOdczyt = !Prawo42() || waluta_->GetDomyslna();
    const QString kod = waluta_->GetKod();
    const auto tekst = [&](QLineEdit* e, const QString& value) {
        if (e->text() != value) e->setText(value);
        e->setEnabled(prawo1);
    };
    const auto flaga = [&](QCheckBox* c, bool value) {
        c->setChecked(value);
        c->setEnabled(prawo1);
    };
    if (control == EdNazwa) {
        tekst(EdNazwa, waluta_->GetNazwa());
    } else if (control == EdKod) {
        // While the code is typed the edit keeps what was typed (blanks included).
        if (EdKod->text().trimmed() != kod) EdKod->setText(kod);
        EdKod->setEnabled(prawo1);
    } else if (control == EdSkrot1) {
        tekst(EdSkrot1, waluta_->GetSkrot1());
    } else if (control == EdSkrot100) {
        tekst(EdSkrot100, waluta_->GetSkrot100());
    } else if (control == CbDomyslna) {
        flaga(CbDomyslna, waluta_->GetDomyslna());
    } else if (control == CbReszta) {
        flaga(CbReszta, waluta_->GetReszta());
    } else if (control == CbDlaZakupu) {
        flaga(CbDlaZakupu, waluta_->GetDlaZakupu());
    } else if (control == CbDlaSprzedazy) {
        flaga(CbDlaSprzedazy, waluta_->GetDlaSprzedazy());
    } else if (control == CbImportKursuZakupu) {
        flaga(CbImportKursuZakupu, waluta_->GetImportKursuZakupu());
    } else if (control == CbImportKursuSprzedazy) {
        flaga(CbImportKursuSprzedazy, waluta_->GetImportKursuSprzedazy());
    } else if (control == CbUkryjNaTILLAN) {
        flaga(CbUkryjNaTILLAN, waluta_->GetUkrycNaKasie());
    } else if (control == MEdPLN || control == MEdPLNZak) {
        OdswiezEdytor(static_cast<TMEditor*>(control), tylkoOdczyt);
        (control == MEdPLN ? LblPLN : LblPLNZak)->setText(KodWalutyKrajowej + QStringLiteral(" = 1.00 ") + kod);
    } else if (control == MEdEUR || control == MEdEURZak) {
        OdswiezEdytor(static_cast<TMEditor*>(control), tylkoOdczyt);
        (control == MEdEUR ? Lbl1PLN : Lbl1PLNZak)->setText(QStringLiteral("1.00 ") + KodWalutyKrajowej +
                                                            QStringLiteral(" = "));
        (control == MEdEUR ? LblEUR : LblEURZak)->setText(kod);
    } else if (control == MEdSpread || control == MEdSpreadZak) {
        auto* e = static_cast<TMEditor*>(control);
        e->DiscardEditor();
        e->InvalidateGrid();
    } else if (control == GrKursy) {
        if (!waluta_->QKursy.IsOpen()) {
            waluta_->QKursy.Open();
            waluta_->QKursy.Last();
        }
        if (GrKursy->GetDataSet() == nullptr) GrKursy->SetDataSet(&waluta_->QKursy);
    }
    TFmORXFormularzElementu::PoZmianieKontrolki(control);
}

void TFmORXFormularzWaluty::OdswiezStan() {
    // The table numbers of the history row under the grid's cursor.
    const TKMQuery& kursy = waluta_->QKursy;
    const bool wiersz = kursy.IsOpen() && kursy.GetPosition() >= 0;
    MEdNrTabeliZak->setText(wiersz ? kursy.FieldByName(QStringLiteral("NrTabeliZak"))->GetAsString() : QString());
    MEdNrTabeli->setText(wiersz ? kursy.FieldByName(QStringLiteral("NrTabeli"))->GetAsString() : QString());
    TFmORXFormularzElementu::OdswiezStan();
}

void TFmORXFormularzWaluty::UstawPasekStanu(TMStatusButtonBar* bar) {
    TFmORXFormularzElementu::UstawPasekStanu(bar);
    const bool widoczne = PobierzAktywnaKontrolke() == GrKursy;
    const bool dostepne = widoczne && !waluta_->GetDomyslna() && Prawo42();
    for (const char* name : {"KursZak", "KursSp"}) {
        if (TMStatusButton* b = bar->FindButton(QString::fromLatin1(name))) {
            b->SetVisible(widoczne);
            b->SetEnabled(dostepne);
        }
    }
    PMIKursZak->setEnabled(dostepne);
    PMIKursSp->setEnabled(dostepne);
}

bool TFmORXFormularzWaluty::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    const bool zakup = button->HasName(QStringLiteral("KursZak"));
    if (zakup || button->HasName(QStringLiteral("KursSp"))) {
        if (!mayAct || waluta_->GetDomyslna() || PobierzAktywnaKontrolke() != GrKursy || !Prawo42()) return false;
        if (zakup)
            PMIKursZakClick();
        else
            PMIKursSpClick();
        return true;
    }
    return TFmORXFormularzElementu::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXFormularzWaluty::EdytujKurs(bool sprzedaz) {
    if (waluta_->GetDomyslna() || !Prawo42()) return;
    if (!EdytujKursWaluty(waluta_, sprzedaz)) return;
    OdswiezKursy();
}

void TFmORXFormularzWaluty::OdswiezKursy() {
    for (TMEditor* e : {MEdPLNZak, MEdEURZak, MEdPLN, MEdEUR}) PoZmianieKontrolki(e);
    GrKursy->InvalidateGrid();
    OdswiezStan();
}

void TFmORXFormularzWaluty::PMIKursZakClick() { EdytujKurs(false); }

void TFmORXFormularzWaluty::PMIKursSpClick() { EdytujKurs(true); }

bool TFmORXFormularzWaluty::CzyPorzucicZmiany() {
    return TxTools::MsgBox(Tekst("str", QStringLiteral("Czy na pewno wyjść bez zapisu?")),
                           Tekst("str_00001", QStringLiteral("W oknie dokonywano zmian")),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TFmORXFormularzWaluty::SprawdzPrzedZapisem() {
    TFmORXFormularzElementu::SprawdzPrzedZapisem();
    const QString nazwa = waluta_->GetNazwa();
    const int pytanie = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    if (nazwa.isEmpty()) {
        if (TxTools::MsgBox(Tekst("str_00002", QStringLiteral("Uwaga: pole nazwa nie jest wypełnione.")) +
                                QLatin1Char('\n') +
                                Tekst("str_00003", QStringLiteral("Czy na pewno zapisać walutę z pustą nazwą?")),
                            Tekst("str_00004", QStringLiteral("Zapis waluty")), pytanie) != IDYES)
            Abort();
        return;
    }
    int id = -1;
    bool aktywna = false;
    QString znaleziona;
    QString kod;
    if (!ZnajdzWaluteWgNazwy(Wykazy, id, aktywna, znaleziona, kod, nazwa, waluta_->CzyNowy() ? -1 : waluta_->PobierzId()))
        return;
    const QString tekst = Tekst("str_00005", QStringLiteral("Uwaga: nazwa")) + QStringLiteral(" \"") + nazwa +
                          QLatin1Char('"') +
                          Tekst("str_00006", QStringLiteral(" jest już używana przez inną walutę:")) +
                          QLatin1Char('\n') + OpisWaluty(id, aktywna, znaleziona, kod) + QLatin1Char('\n') +
                          Tekst("str_00007", QStringLiteral("Czy na pewno zapisać walutę z nieunikalną nazwą?"));
    if (TxTools::MsgBox(tekst, Tekst("str_00008", QStringLiteral("Zapis waluty - nieunikalna nazwa")), pytanie) != IDYES)
        Abort();
}

bool TFmORXFormularzWaluty::CzyMoznaZapisac() { return Prawo1() || Prawo42(); }

void TFmORXFormularzWaluty::PobierzNazwyIkon(QString& main, QString& overlay) {
    main = QStringLiteral("Waluta");
    if (!waluta_->GetAktywny()) overlay = QStringLiteral("ElementUsuniety");
}

void TFmORXFormularzWaluty::PokazElement() {
    if (waluta_->CzyNowy())
        setWindowTitle(Tekst("str_00009", QStringLiteral("Nowa waluta")));
    else
        setWindowTitle((waluta_->GetAktywny() ? Tekst("str_00010", QStringLiteral("Waluta ["))
                                              : Tekst("str_00011", QStringLiteral("Usunięta waluta ["))) +
                       QString::number(waluta_->PobierzId()) + QLatin1Char(']'));
}
