// library/contractors/countries/country_form.cpp
#include "library/contractors/countries/country_form.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/common/helpers/head_office_instructions.h"
#include "library/common/helpers/vat_rate_helpers.h"
#include "library/contractors/countries/country.h"
#include "library/contractors/countries/currency_choice.h"
#include "library/contractors/countries/flag_picture.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxFmKr");

QString tekst(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcja, QString::fromLatin1(key), defaultText);
}

// The right to change countries.
constexpr int kPrawoEdycji = 1;
// System parameter: VAT rates may have a fractional part.
constexpr int kParametrUlamkoweStawkiVat = 59;

}  // namespace

TFmORXFormularzKraju::TFmORXFormularzKraju(QWidget* owner, TDmORXKraj* kraj)
    : TFmORXFormularzElementu(owner, kraj), kraj_(kraj) {
    setObjectName(QStringLiteral("FmORXFormularzKraju"));
    StatBar->AddButton(QStringLiteral("Zdjecie"), QStringLiteral("Zdjęcie"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_F11), false);
    UstawTekstyPrzyciskow(*StatBar, kSekcja,
                          {"OK", "Zastosuj", "Anuluj", "PrevCtrl", "NextCtrl", "Enter", "CtrlEnter", "Zdjecie"});

    auto* uklad = new QVBoxLayout(ControlsArea());
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(4);
    auto* gora = new QWidget(ControlsArea());
    auto* siatka = new QGridLayout(gora);
    siatka->setContentsMargins(0, 0, 0, 0);
    siatka->setHorizontalSpacing(8);
    siatka->setVerticalSpacing(4);
    auto etykieta = [&](const char* name, const char* key, const char* text, int row) {
        auto* l = new QLabel(tekst(key, QString::fromUtf8(text)), gora);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        siatka->addWidget(l, row, 0);
        return l;
    };
    auto pole = [&](const char* name, int maks, int row) {
        auto* e = new QLineEdit(gora);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maks);
        PodlaczKontrolke(e);
        siatka->addWidget(e, row, 1);
        return e;
    };
    auto przycisk = [&](const char* name, const QString& hint) {
        auto* b = new TORXSpeedButton(gora);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("…"));
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    LblNazwa = etykieta("LblNazwa", "LblNazwaCaption", "Nazwa:", 0);
    EdNazwa = pole("EdNazwa", 60, 0);
    LblKod = etykieta("LblKod", "LblKodCaption", "Kod:", 1);
    EdKod = pole("EdKod", 10, 1);
    EdKod->setMaximumWidth(120);
    LblWaluta = etykieta("LblWaluta", "LblWalutaCaption", "Waluta:", 2);
    EdWaluta = pole("EdWaluta", 60, 2);
    EdWaluta->setReadOnly(true);
    SbWaluta = przycisk("SbWaluta", tekst("SbWalutaHint", QStringLiteral("Wybór waluty kraju")));
    siatka->addWidget(SbWaluta, 2, 2);
    SbZdjecie = przycisk("SbZdjecie", QStringLiteral("Powiększ flagę / Wybór pliku flagi"));
    SbZdjecie->setText(QStringLiteral("Ctrl+F11"));
    LblZdjecie = new QLabel(gora);
    LblZdjecie->setObjectName(QStringLiteral("LblZdjecie"));
    LblZdjecie->setAlignment(Qt::AlignCenter);
    LblZdjecie->setFixedWidth(160);
    QFont maly = LblZdjecie->font();
    maly.setPointSizeF(maly.pointSizeF() * 0.85);
    LblZdjecie->setFont(maly);
    siatka->addWidget(LblZdjecie, 0, 3);
    siatka->addWidget(SbZdjecie, 1, 3, Qt::AlignCenter);
    siatka->setColumnStretch(1, 1);
    uklad->addWidget(gora);

    PanDolny = new QWidget(ControlsArea());
    PanDolny->setObjectName(QStringLiteral("PanDolny"));
    auto* dol = new QVBoxLayout(PanDolny);
    dol->setContentsMargins(0, 0, 0, 0);
    dol->setSpacing(2);
    LblStawki = new QLabel(tekst("LblStawkiCaption", QStringLiteral("Stawki VAT w tym kraju:")), PanDolny);
    LblStawki->setObjectName(QStringLiteral("LblStawki"));
    dol->addWidget(LblStawki);
    PanStawki = new QWidget(PanDolny);
    PanStawki->setObjectName(QStringLiteral("PanStawki"));
    auto* stawki = new QVBoxLayout(PanStawki);
    stawki->setContentsMargins(0, 0, 0, 0);
    stawki->setSpacing(0);
    HdStawki = new TMHeader(PanStawki);
    HdStawki->setObjectName(QStringLiteral("HdStawki"));
    TMSection* sekcja = HdStawki->Sections().Add(
        QStringLiteral("Stawka"), tekst("HdStawkiSections1Title", QStringLiteral("Stawka podatku")), 160);
    sekcja->SetTitleAlignment(Qt::AlignCenter);
    sekcja->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GrStawki = new TMTextGrid(PanStawki);
    GrStawki->setObjectName(QStringLiteral("GrStawki"));
    GrStawki->SetHeader(HdStawki);
    GrStawki->setMinimumSize(200, 140);
    HdStawki->SetFocusControl(GrStawki);
    stawki->addWidget(HdStawki);
    stawki->addWidget(GrStawki, 1);
    dol->addWidget(PanStawki, 1);
    uklad->addWidget(PanDolny, 1);

    GrStawki->OnGetText = [this](TMCustomGrid&, int col, int row, QString& text) { GrStawkiGetText(col, row, text); };
    GrStawki->OnGetEditText = [this](TMCustomGrid&, int col, int row, QString& text) {
        GrStawkiGetEditText(col, row, text);
    };
    GrStawki->OnGetEditStyle = [this](TMCustomGrid&, int col, int row, int& style, bool& allowEdit) {
        GrStawkiGetEditStyle(col, row, style, allowEdit);
    };
    GrStawki->OnAcceptText = [this](TMCustomGrid&, int col, int row, const QString& text) {
        GrStawkiAcceptText(col, row, text);
    };
    // The rows are the rates: Down on the last one asks for nothing.
    GrStawki->OnNavigation = [](TMCustomGrid&, int kind, bool& handled) {
        if (kind == mnkAppend) handled = true;
    };
    SbWaluta->OnClick = [this] { SbWalutaClick(); };
    SbZdjecie->OnClick = [this] { SbZdjecieClick(); };

    QWidget::setTabOrder(EdNazwa, EdKod);
    QWidget::setTabOrder(EdKod, EdWaluta);
    QWidget::setTabOrder(EdWaluta, GrStawki);
}

bool TFmORXFormularzKraju::CzyMoznaZapisac() {
    TORXBazaDanych* db = Wykazy != nullptr ? Wykazy->GetBazaDanych() : nullptr;
    return db != nullptr && db->GetUprawnienia().Contains(kPrawoEdycji) && kraj_->GetEdytowalny();
}

void TFmORXFormularzKraju::PobierzNazwyIkon(QString& main, QString& overlay) {
    main = QStringLiteral("Waluta");
    if (!kraj_->GetAktywny()) overlay = QStringLiteral("ElementUsuniety");
}

void TFmORXFormularzKraju::PokazElement() {
    if (kraj_->CzyNowy()) setWindowTitle(tekst("str", QStringLiteral("Nowy kraj")));
    else
        setWindowTitle(tekst("str_00001", QStringLiteral("Kraj [")) + QString::number(kraj_->PobierzId()) +
                       QStringLiteral("]"));
}

QLabel* TFmORXFormularzKraju::PobierzObrazek() {
    Image->setFixedSize(25, 25);
    return Image;
}

void TFmORXFormularzKraju::UstawIkone() {
    auto* system = dynamic_cast<TDmORXWDWykazy*>(Wykazy);
    const bool jestKatalog = system != nullptr && system->PobierzKatalogZdjec(kRodzajZdjeciaFlaga, nullptr);
    LblZdjecie->setVisible(jestKatalog);
    SbZdjecie->setVisible(jestKatalog);
    SbZdjecie->setEnabled(jestKatalog && (CzyMoznaZapisac() || !kraj_->GetZdjecieFlagi().isEmpty()));
    if (TMStatusButton* zdjecie = StatBar->FindButton(QStringLiteral("Zdjecie"))) zdjecie->SetEnabled(jestKatalog);
    Image->setScaledContents(true);

    QPixmap flaga;
    if (jestKatalog &&
        system->WczytajZdjecie(kRodzajZdjeciaFlaga, kraj_->GetZdjecieFlagi(), QString(), false, &flaga)) {
        Image->setFixedSize(40, 25);
        Image->setPixmap(flaga);
        LblZdjecie->setText(kraj_->GetZdjecieFlagi());
        return;
    }
    TFmORXFormularzElementu::UstawIkone();
    if (jestKatalog)
        LblZdjecie->setText(kraj_->GetZdjecieFlagi().isEmpty()
                                ? tekst("str_00002", QStringLiteral("<nie wybrano flagi>"))
                                : tekst("str_00003", QStringLiteral("<błąd odczytu flagi>")));
}

void TFmORXFormularzKraju::ZapiszKontrolke(QWidget* control) {
    if (CzyMoznaZapisac()) {
        if (control == EdNazwa) kraj_->SetNazwa(EdNazwa->text());
        else if (control == EdKod) kraj_->SetKod(EdKod->text());
    }
    TFmORXFormularzElementu::ZapiszKontrolke(control);
}

QString TFmORXFormularzKraju::NazwaWaluty() {
    const int walId = kraj_->GetWalId();
    if (walId < 0) return {};
    try {
        const TORXResult r = kraj_->BazaDanych().Execute(QStringLiteral("select Nazwa from Waluta where WalId = $1"),
                                                         {QString::number(walId)});
        if (!r.rows.empty()) return r.Scalar();
    } catch (const std::exception&) {
        // Shown as unreadable below.
    }
    return QStringLiteral("???");
}

void TFmORXFormularzKraju::PoZmianieKontrolki(QWidget* control) {
    const bool edycja = CzyMoznaZapisac();
    if (control == EdNazwa) {
        EdNazwa->setText(kraj_->GetNazwa());
        EdNazwa->setEnabled(edycja);
    } else if (control == EdKod) {
        EdKod->setText(kraj_->GetKod());
        EdKod->setEnabled(edycja);
    } else if (control == EdWaluta) {
        EdWaluta->setText(NazwaWaluty());
        EdWaluta->setEnabled(edycja);
        SbWaluta->setEnabled(edycja);
    } else if (control == GrStawki) {
        PokazStawki();
    }
    TFmORXFormularzElementu::PoZmianieKontrolki(control);
}

void TFmORXFormularzKraju::PokazStawki() {
    const bool edycja = CzyMoznaZapisac();
    GrStawki->SetMode(edycja ? mgmPreferEdit : mgmStatic);
    GrStawki->SetRowCount(kraj_->GetLiczbaStawek() + (edycja ? 1 : 0));
    GrStawki->InvalidateCol(0);
}

void TFmORXFormularzKraju::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (control == EdWaluta && CzyMoznaZapisac()) {
        const bool wybrano = KliknijPrzycisk(SbWaluta);
        goToNext = wybrano && !withCtrl;
        return;
    }
    if (control == GrStawki) {
        GrStawki->HideEditorNoMove();
        GrStawki->DoNavigation(mnkRowDown);
        goToNext = false;
        return;
    }
    TFmORXFormularzElementu::ObsluzEnter(control, goToNext, withCtrl);
}

bool TFmORXFormularzKraju::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("Zdjecie"))) {
        if (!mayAct || !SbZdjecie->isEnabled()) return false;
        KliknijPrzycisk(SbZdjecie);
        return true;
    }
    return TFmORXFormularzElementu::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXFormularzKraju::SbWalutaClick() {
    SbWaluta->Tag = 0;
    if (!CzyMoznaZapisac()) return;
    PokazKontrolke(EdWaluta);
    const TORXWyborWaluty wybor = PobierzWyborWaluty();
    if (!wybor) return;
    int walId = kraj_->GetWalId();
    if (!wybor(*Wykazy, walId) || walId < 0) return;
    kraj_->SetWalId(walId);
    PoZmianieKontrolki(EdWaluta);
    SbWaluta->Tag = 1;
}

bool TFmORXFormularzKraju::CzyMoznaZmienicFlage() {
    if (!CzyMoznaZapisac()) return false;
    if (blokadaFlag_ < 0) {
        blokadaFlag_ = 0;
        auto* system = dynamic_cast<TDmORXWDWykazy*>(Wykazy);
        int nrSklepu = 0;
        int liczbaSklepow = 0;
        if (system != nullptr && system->PobierzNrSklepu(nrSklepu, liczbaSklepow, false)) {
            TORXPoleceniaCentraliDlaSklepu polecenia(*Wykazy);
            polecenia.Wczytaj();
            blokadaFlag_ = polecenia.NarzucacFlagiKrajow ? 1 : 0;
        }
    }
    return blokadaFlag_ == 0;
}

void TFmORXFormularzKraju::SbZdjecieClick() {
    QString plik = kraj_->GetZdjecieFlagi();
    if (PokazZdjecie(Wykazy, plik, CzyMoznaZmienicFlage(), kRodzajZdjeciaFlaga)) {
        kraj_->SetZdjecieFlagi(plik);
        UstawIkone();
        OdswiezStan();
    }
}

void TFmORXFormularzKraju::GrStawkiGetText(int col, int row, QString& text) {
    text.clear();
    if (col != 0 || row < 0) return;
    if (row < kraj_->GetLiczbaStawek()) text = StawkaVatNaTekst(kraj_->GetStawka(row), true);
    else if (row == kraj_->GetLiczbaStawek() && CzyMoznaZapisac()) text = tekst("Txt", QStringLiteral("<nowa>"));
}

void TFmORXFormularzKraju::GrStawkiGetEditText(int col, int row, QString& text) {
    text.clear();
    if (col == 0 && row >= 0 && row < kraj_->GetLiczbaStawek()) text = StawkaVatNaTekst(kraj_->GetStawka(row), false);
}

void TFmORXFormularzKraju::GrStawkiGetEditStyle(int col, int row, int& style, bool& allowEdit) {
    style = gesNone;
    allowEdit = col == 0 && row >= 0 && row <= kraj_->GetLiczbaStawek() && CzyMoznaZapisac();
}

void TFmORXFormularzKraju::GrStawkiAcceptText(int col, int row, const QString& text) {
    const int liczba = kraj_->GetLiczbaStawek();
    if (!CzyMoznaZapisac() || col != 0 || row < 0 || row > liczba) return;
    const bool nowa = row == liczba;
    const QString wpisany = text.trimmed();
    if (wpisany.isEmpty()) {
        if (nowa) return;
        kraj_->UsunStawke(row);
        PoZmianieKontrolki(GrStawki);
        OdswiezStan();
        WybierzWierszPozniej(row);
        return;
    }
    const bool ulamkowe = Wykazy->PobierzParametr(kParametrUlamkoweStawkiVat, true)->GetAsInteger() != 0;
    const qint16 stawka = TekstNaStawkeVat(wpisany, ulamkowe);  // 2401 refuses the text
    if (!nowa && kraj_->GetStawka(row) == stawka) return;
    if (kraj_->Stawki().Zawiera(stawka)) {
        TxTools::MsgBox(tekst("TxToolsMsgBox", QStringLiteral("Lista zawiera już tę stawkę")),
                        tekst("TxToolsMsgBox_00001", QStringLiteral("Stawki VAT kraju")), MB_ICONINFORMATION);
        return;
    }
    if (!nowa) kraj_->UsunStawke(row);
    kraj_->DodajStawke(stawka);
    PoZmianieKontrolki(GrStawki);
    OdswiezStan();
    WybierzWierszPozniej(nowa ? row + 1 : kraj_->Stawki().IndeksStawki(stawka));
}

void TFmORXFormularzKraju::WybierzWierszPozniej(int row) {
    // The grid is still inside its own acceptance of the text: the move waits until that is over.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            const int ostatni = GrStawki->GetRowCount() - 1;
            if (ostatni >= 0) GrStawki->SetRow(std::clamp(row, 0, ostatni));
        },
        Qt::QueuedConnection);
}
