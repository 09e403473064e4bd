// library/base/dialogs/text_list_dialog.cpp
#include "library/base/dialogs/text_list_dialog.h"

#include "library/base/dialogs/small_dialog.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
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

const QString kSection = QStringLiteral("OrxWyDok_FOrxKLT");
const QString kPlacementKey = QStringLiteral("Formularze\\ListaTekstow");

QString tekst(const QString& key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, key, 0, defaultText);
}

QString buttonTextKey(int position) {
    return QStringLiteral("StatBarButtons1Text_%1").arg(position, 5, 10, QLatin1Char('0'));
}

bool zapytaj(const QString& text, const QString& caption) {
    return TxTools::MsgBox(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

void TFmORXKonfiguracjaListyTekstow::Sortuj(QStringList& teksty) {
    QCollator collator{QLocale(QLocale::Polish, QLocale::Poland)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(teksty.begin(), teksty.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

TFmORXKonfiguracjaListyTekstow::TFmORXKonfiguracjaListyTekstow(QWidget* owner, const QStringList& zrodlo, bool edycja,
                                                               TORXSprawdzenieUsuniecia sprawdzenie)
    : TFmORXWDDlgBase(owner), edycja_(edycja), sprawdzenie_(std::move(sprawdzenie)) {
    setObjectName(QStringLiteral("FmORXKonfiguracjaListyTekstow"));
    setWindowTitle(QStringLiteral("Konfiguracja listy tekstów"));
    StatBar->AddButton(QStringLiteral("OK"), QStringLiteral("Zapisz"), QKeyCombination(Qt::Key_F2), true);
    StatBar->AddButton(QStringLiteral("Dodaj"), QStringLiteral("Dodaj"), QKeyCombination(Qt::Key_Insert), true);
    StatBar->AddButton(QStringLiteral("Usun"), QStringLiteral("Usuń"), QKeyCombination(Qt::Key_Delete), true);
    StatBar->AddButton(QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape), true);

    QVBoxLayout* panel = UtworzPanelTla(*this, PanTlo);
    Header = new TMHeader(PanTlo);
    Header->setObjectName(QStringLiteral("Header"));
    Header->SetStretchLast(true);
    Header->Sections().Add(QStringLiteral("Tekst"), QStringLiteral("Tekst"), 200)->SetTitleAlignment(Qt::AlignHCenter);
    GrTeksty = new TMTextGrid(PanTlo);
    GrTeksty->setObjectName(QStringLiteral("GrTeksty"));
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
    // Only the add row takes an editor; a check-box cell without its box is the grid's cell that opens none.
    GrTeksty->OnGetEditStyle = [this, addRow](TMCustomGrid&, int col, int row, int& style, bool&) {
        if (col == 0 && row >= 0 && row < teksty_.size()) style = gesCheckBox;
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
    GrTeksty->OnSelectCell = [this](TMCustomGrid&, int, int, bool&) { OdswiezStan(); };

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
    tytulKolumny_ = tytul;
    TMSection* section = Header->FindSection(QStringLiteral("Tekst"));
    if (section != nullptr && !tytul.isEmpty()) section->SetTitle(tytul);
}

void TFmORXKonfiguracjaListyTekstow::OdswiezSiatke() {
    GrTeksty->SetMode(edycja_ ? mgmPreferEdit : mgmStatic);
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
    if (GrTeksty->hasFocus() || GrTeksty->isAncestorOf(QApplication::focusWidget())) GrTeksty->ShowEditor();
    OdswiezStan();
}

void TFmORXKonfiguracjaListyTekstow::PrzyjmijTekst(int col, int row, const QString& text) {
    const int n = static_cast<int>(teksty_.size());
    if (!edycja_ || col != 0 || row != n) return;
    // The blank test comes after the ";" are gone: " ; ;" is as empty as "".
    QString nowy = text;
    nowy.remove(QLatin1Char(';'));
    nowy = nowy.trimmed();
    if (nowy.isEmpty()) return;
    teksty_.append(nowy);
    zmieniona_ = true;
    OdswiezSiatke();
    OdswiezStan();
    ZlecPrzejscieDoWiersza(n + 1);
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
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK"))) ok->SetEnabled(edycja_);
    if (TMStatusButton* remove = bar->FindButton(QStringLiteral("Usun")))
        remove->SetEnabled(edycja_ && row >= 0 && row < teksty_.size());
    if (TMStatusButton* add = bar->FindButton(QStringLiteral("Dodaj"))) add->SetEnabled(edycja_);
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

void TFmORXKonfiguracjaListyTekstow::Usun() {
    const int row = GrTeksty->GetRow();
    if (row < 0 || row >= teksty_.size()) return;
    const QString text = teksty_.at(row);
    if (!zapytaj(tekst(QStringLiteral("str"), QStringLiteral("Czy na pewno usunąć : ")) + text + QStringLiteral("?"),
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
    if (button->HasName(QStringLiteral("OK"))) {
        if (!(mayAct || typing) || !edycja_) return false;
        OdswiezTekstyEdytorow();
        if (!zmieniona_) SetModalResult(mrCancel);
        else if (zapytaj(tekst(QStringLiteral("ifmrYesTxToolsMsgBox"), QStringLiteral("Czy na pewno zapisać?")),
                         tekst(QStringLiteral("ifmrYesTxToolsMsgBox_00001"), QStringLiteral("UWAGA: zmiana tekstów"))))
            SetModalResult(mrOk);
        return true;
    }
    if (button->HasName(QStringLiteral("Anuluj"))) {
        if (!mayAct) return false;
        if (!zmieniona_ ||
            zapytaj(tekst(QStringLiteral("ifmrYesTxToolsMsgBox_00002"),
                          QStringLiteral("Czy na pewno anulować wprowadzone zmiany?")),
                    tekst(QStringLiteral("ifmrYesTxToolsMsgBox_00003"), QStringLiteral("UWAGA: zmiana tekstów"))))
            SetModalResult(mrCancel);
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

bool KonfigurujListeTekstow(QStringList& lista, const QString& tytulOkna, const QString& tytulKolumny,
                            const TORXSprawdzenieUsuniecia& sprawdzenie, bool edycja) {
    const auto dialog = std::make_unique<TFmORXKonfiguracjaListyTekstow>(nullptr, lista, edycja, sprawdzenie);
    if (!tytulOkna.isEmpty()) dialog->setWindowTitle(tytulOkna);
    if (!tytulKolumny.isEmpty()) dialog->UstawTytulKolumny(tytulKolumny);
    const bool saved = PokazMalyDialog(*dialog, kPlacementKey) == mrOk;
    if (saved) {
        QStringList teksty = dialog->Teksty();
        TFmORXKonfiguracjaListyTekstow::Sortuj(teksty);
        lista = teksty;
    }
    return saved;
}
