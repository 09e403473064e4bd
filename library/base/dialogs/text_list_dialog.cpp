// library/base/dialogs/text_list_dialog.cpp
#include "library/base/dialogs/text_list_dialog.h"

#include "library/base/dialogs/small_dialog.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QCollator>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

QString buttonTextKey(int position) {
    return QStringLiteral("StatBarButtons1Text_%1").arg(position, 5, 10, QLatin1Char('0'));
}

bool zapytaj(const QString& text, const QString& caption) {
    return TxTools::MsgBox(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

const TORXOpisListyTekstow& OpisListyTekstow() {
    static const TORXOpisListyTekstow opis{
        .Sekcja = QStringLiteral("OrxWyDok_FOrxKLT"),
        .NazwaOkna = QStringLiteral("FmORXKonfiguracjaListyTekstow"),
        .NazwaSiatki = QStringLiteral("GrTeksty"),
        .KluczOkna = QStringLiteral("Formularze\\ListaTekstow"),
        .Tytul = QStringLiteral("Konfiguracja listy tekstów"),
        .TytulKolumny = QStringLiteral("Tekst"),
        .Przyciski = {{QStringLiteral("OK"), QStringLiteral("Zapisz"), QKeyCombination(Qt::Key_F2), true},
                      {QStringLiteral("Dodaj"), QStringLiteral("Dodaj"), QKeyCombination(Qt::Key_Insert), true},
                      {QStringLiteral("Usun"), QStringLiteral("Usuń"), QKeyCombination(Qt::Key_Delete), true},
                      {QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape), true}},
        .NazwaPrzyciskuZapisu = QStringLiteral("OK"),
        .PytanieUsuniecia = QStringLiteral("Czy na pewno usunąć : "),
        .TytulZmian = QStringLiteral("UWAGA: zmiana tekstów"),
    };
    return opis;
}

QString TFmORXKonfiguracjaListyTekstow::tekst(const QString& key, const QString& defaultText) const {
    return TMLgTools::GetString(opis_.Sekcja, key, 0, defaultText);
}

void TFmORXKonfiguracjaListyTekstow::Sortuj(QStringList& teksty) {
    QCollator collator{QLocale(QLocale::Polish, QLocale::Poland)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(teksty.begin(), teksty.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

TFmORXKonfiguracjaListyTekstow::TFmORXKonfiguracjaListyTekstow(QWidget* owner, const QStringList& zrodlo, bool edycja,
                                                               TORXSprawdzenieUsuniecia sprawdzenie,
                                                               const TORXOpisListyTekstow& opis)
    : TFmORXWDDlgBase(owner), opis_(opis), edycja_(edycja), sprawdzenie_(std::move(sprawdzenie)) {
    setObjectName(opis_.NazwaOkna);
    setWindowTitle(opis_.Tytul);
    for (const TORXPrzyciskPaska& button : opis_.Przyciski)
        StatBar->AddButton(button.Name, button.Text, button.ShortCut, button.Visible);

    QVBoxLayout* panel = UtworzPanelTla(*this, PanTlo);
    Header = new TMHeader(PanTlo);
    Header->setObjectName(QStringLiteral("Header"));
    Header->SetStretchLast(true);
    Header->Sections().Add(QStringLiteral("Tekst"), opis_.TytulKolumny, 200)->SetTitleAlignment(Qt::AlignHCenter);
    GrTeksty = new TMTextGrid(PanTlo);
    GrTeksty->setObjectName(opis_.NazwaSiatki);
    GrTeksty->SetHeader(Header);
    GrTeksty->SetMode(mgmPreferEdit);
    Header->SetFocusControl(GrTeksty);
    panel->addWidget(Header);
    panel->addWidget(GrTeksty, 1);
    resize(295, 259);

    auto addRow = [this](int col, int row) { return col == 0 && edycja_ && row == teksty_.size(); };
    GrTeksty->OnGetText = [this](TMCustomGrid&, int col, int row, QString& text) {
        if (col != 0 || row < 0) return;
        if (row < teksty_.size()) text = teksty_.at(row);
        else if (row == teksty_.size()) text = tekst(QStringLiteral("Txt"), QStringLiteral("<dodaj>"));
    };
    GrTeksty->OnGetEditText = [this](TMCustomGrid&, int col, int row, QString& text) {
        if (col != 0 || row < 0) return;
        if (row < teksty_.size()) text = teksty_.at(row);
        else if (row == teksty_.size()) text.clear();
    };
    // Without renaming only the add row takes an editor; a check-box cell without its box is the grid's cell
    // that opens none.
    GrTeksty->OnGetEditStyle = [this, addRow](TMCustomGrid&, int col, int row, int& style, bool&) {
        if (col == 0 && row >= 0 && row < teksty_.size()) style = opis_.ZmianaWMiejscu ? gesNone : gesCheckBox;
        else if (addRow(col, row)) style = gesNone;
    };
    GrTeksty->OnGetCheckState = [](TMCustomGrid&, int, int, TMCheckState& state) { state.Shown = false; };
    GrTeksty->OnAcceptText = [this](TMCustomGrid&, int col, int row, const QString& text) {
        PrzyjmijTekst(col, row, text);
    };
    // The add row's text stands in the middle of the column.
    GrTeksty->OnGetFirstColTab = [this](TMCustomGrid& grid, int row, int& indent) {
        if (row != teksty_.size() || Header->GetActiveCount() == 0) return;
        const int width = Header->GetSectionWidth(Header->GetActiveSection(0));
        const int textWidth = grid.fontMetrics().horizontalAdvance(tekst(QStringLiteral("Txt"), QStringLiteral("<dodaj>")));
        indent = std::max(0, (width - textWidth) / 2 - 4);
    };
    GrTeksty->OnGetColors = [this, addRow](TMCustomGrid& grid, int col, int row, bool selected, QColor& font,
                                           QColor&) {
        if (!addRow(col, row)) return;
        font = selected && grid.GetDrawState() == 1 ? QColor(0, 255, 0) : QColor(0, 128, 0);
    };
    // The cell changes after this event: the bar follows the new row once the move is done.
    GrTeksty->OnSelectCell = [this](TMCustomGrid&, int, int, bool&) {
        OdswiezStan();
        QTimer::singleShot(0, this, [this] { RunGuarded([this] { OdswiezStan(); }); });
    };

    setWindowTitle(tekst(QStringLiteral("Caption"), windowTitle()));
    for (int i = 0; i < StatBar->GetButtonCount(); ++i) {
        TMStatusButton* button = StatBar->GetButton(i);
        button->SetText(tekst(buttonTextKey(i + 1), button->GetText()));
    }
    if (TMSection* section = Header->FindSection(QStringLiteral("Tekst")))
        section->SetTitle(tekst(QStringLiteral("HeaderSections1Title"), section->GetTitle()));

    teksty_ = zrodlo;
    Sortuj(teksty_);
    OdswiezSiatke();
    zmieniona_ = false;
    GrTeksty->setFocus(Qt::OtherFocusReason);
}

void TFmORXKonfiguracjaListyTekstow::UstawTytulKolumny(const QString& tytul) {
    TMSection* section = Header->FindSection(QStringLiteral("Tekst"));
    if (section != nullptr && !tytul.isEmpty()) section->SetTitle(tytul);
}

void TFmORXKonfiguracjaListyTekstow::OdswiezSiatke() {
    // Where texts are renamed in place, typing opens the editor, so that Del stays the deletion of a row.
    GrTeksty->SetMode(!edycja_ ? mgmStatic : opis_.ZmianaWMiejscu ? mgmEdit : mgmPreferEdit);
    GrTeksty->SetRowCount(static_cast<int>(teksty_.size()) + (edycja_ ? 1 : 0));
    GrTeksty->InvalidateCol(0);
}

void TFmORXKonfiguracjaListyTekstow::ZlecPrzejscieDoWiersza(int wiersz) {
    QTimer::singleShot(0, this, [this, wiersz] {
        // Runs from the event loop: an error is shown here, never passed on.
        try {
            ObsluzPrzejscieDoWiersza(wiersz);
        } catch (...) {
            EMException::ShowExceptionNow(nullptr);
        }
    });
}

void TFmORXKonfiguracjaListyTekstow::ObsluzPrzejscieDoWiersza(int wiersz) {
    const int rows = GrTeksty->GetRowCount();
    if (rows == 0) return;
    GrTeksty->SetRow(std::clamp(wiersz, 0, rows - 1));
    const bool onAddRow = edycja_ && GrTeksty->GetRow() == teksty_.size();
    if (onAddRow && (GrTeksty->hasFocus() || GrTeksty->isAncestorOf(QApplication::focusWidget())))
        GrTeksty->ShowEditor();
    OdswiezStan();
}

void TFmORXKonfiguracjaListyTekstow::PrzyjmijTekst(int col, int row, const QString& text) {
    const int n = static_cast<int>(teksty_.size());
    if (!edycja_ || col != 0 || row < 0 || row > n || (row < n && !opis_.ZmianaWMiejscu)) return;
    // The blank test comes after the ";" are gone: " ; ;" is as empty as "".
    QString nowy = text;
    nowy.remove(QLatin1Char(';'));
    nowy = nowy.trimmed();
    if (nowy.isEmpty()) return;
    if (row < n) teksty_[row] = nowy;
    else teksty_.append(nowy);
    zmieniona_ = true;
    OdswiezSiatke();
    OdswiezStan();
    ZlecPrzejscieDoWiersza(row + 1);
}

void TFmORXKonfiguracjaListyTekstow::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (control != GrTeksty) {
        TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
        return;
    }
    goToNext = false;
    if (GrTeksty->GetEditing()) {
        // The typed text is added; the cursor then goes to the new add row by itself.
        GrTeksty->HideEditorNoMove();
        return;
    }
    GrTeksty->DoNavigation(mnkRowDown);
}

void TFmORXKonfiguracjaListyTekstow::UstawPasekStanu(TMStatusButtonBar* bar) {
    const int row = GrTeksty->GetRow();
    if (TMStatusButton* save = bar->FindButton(opis_.NazwaPrzyciskuZapisu)) save->SetEnabled(edycja_);
    if (TMStatusButton* remove = bar->FindButton(QStringLiteral("Usun")))
        remove->SetEnabled(edycja_ && row >= 0 && row < teksty_.size());
    if (TMStatusButton* add = bar->FindButton(QStringLiteral("Dodaj"))) add->SetEnabled(edycja_);
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

void TFmORXKonfiguracjaListyTekstow::Usun() {
    const int row = GrTeksty->GetRow();
    if (row < 0 || row >= teksty_.size()) return;
    const QString text = teksty_.at(row);
    if (!zapytaj(tekst(QStringLiteral("str"), opis_.PytanieUsuniecia) + text + QStringLiteral("?"),
                 tekst(QStringLiteral("ifTxToolsMsgBoxstrc_str"), QStringLiteral("Usuwanie pozycji"))))
        return;
    if (sprawdzenie_) {
        QString komunikat;
        if (sprawdzenie_(text, komunikat)) {
            TxTools::MsgBox(komunikat, tekst(QStringLiteral("ToolsMsgBoxkomunikac_str"), QStringLiteral("Usuwanie pozycji")),
                            MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    teksty_.removeAt(row);
    PoZmianieKontrolki(GrTeksty);
    OdswiezSiatke();
    zmieniona_ = true;
    OdswiezStan();
}

bool TFmORXKonfiguracjaListyTekstow::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    // Text being typed into the add row keeps the grid from passing keys on, but saving takes that text in
    // first, so OK acts then too.
    const bool typing = GrTeksty->GetEditing() && PobierzAktywnaKontrolke() == GrTeksty;
    if (button->HasName(opis_.NazwaPrzyciskuZapisu)) {
        if (!(mayAct || typing) || !edycja_) return false;
        OdswiezTekstyEdytorow();
        if (!zmieniona_) {
            SetModalResult(mrCancel);
        } else if (zapytaj(tekst(QStringLiteral("ifmrYesTxToolsMsgBox"), QStringLiteral("Czy na pewno zapisać?")),
                           tekst(QStringLiteral("ifmrYesTxToolsMsgBox_00001"), opis_.TytulZmian))) {
            mozeZamknac_ = true;
            SetModalResult(mrOk);
        }
        return true;
    }
    if (button->HasName(QStringLiteral("Anuluj"))) {
        if (!mayAct) return false;
        OdswiezTekstyEdytorow();
        if (ZgodaNaAnulowanie()) SetModalResult(mrCancel);
        return true;
    }
    if (button->HasName(QStringLiteral("Dodaj"))) {
        GrTeksty->setFocus(Qt::OtherFocusReason);
        GrTeksty->SetRow(GrTeksty->GetRowCount() - 1);
        GrTeksty->ShowEditor();
        OdswiezStan();
        return true;
    }
    if (button->HasName(QStringLiteral("Usun")) && !GrTeksty->GetEditing()) {
        Usun();
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

bool TFmORXKonfiguracjaListyTekstow::ZgodaNaAnulowanie() {
    if (zmieniona_ &&
        !zapytaj(tekst(QStringLiteral("ifmrYesTxToolsMsgBox_00002"),
                       QStringLiteral("Czy na pewno anulować wprowadzone zmiany?")),
                 tekst(QStringLiteral("ifmrYesTxToolsMsgBox_00003"), opis_.TytulZmian)))
        return false;
    mozeZamknac_ = true;
    return true;
}

void TFmORXKonfiguracjaListyTekstow::FormCloseQuery(bool& canClose) {
    TFmORXWDDlgBase::FormCloseQuery(canClose);
    if (canClose && opis_.ZamykanieJakAnuluj && !mozeZamknac_) canClose = ZgodaNaAnulowanie();
}

bool PokazKonfiguracjeListy(TFmORXKonfiguracjaListyTekstow& dialog, QStringList& lista) {
    dialog.OdswiezSiatke();
    const bool saved = PokazMalyDialog(dialog, dialog.Opis().KluczOkna) == mrOk;
    if (saved) {
        QStringList teksty = dialog.Teksty();
        TFmORXKonfiguracjaListyTekstow::Sortuj(teksty);
        lista = teksty;
    }
    return saved;
}

bool KonfigurujListeTekstow(QStringList& lista, const QString& tytulOkna, const QString& tytulKolumny,
                            const TORXSprawdzenieUsuniecia& sprawdzenie, bool edycja) {
    const auto dialog = std::make_unique<TFmORXKonfiguracjaListyTekstow>(nullptr, lista, edycja, sprawdzenie);
    if (!tytulOkna.isEmpty()) dialog->setWindowTitle(tytulOkna);
    if (!tytulKolumny.isEmpty()) dialog->UstawTytulKolumny(tytulKolumny);
    return PokazKonfiguracjeListy(*dialog, lista);
}
