// library/base/dialogs/notes_dialog.cpp
#include "library/base/dialogs/notes_dialog.h"

#include "library/base/dialogs/small_dialog.h"
#include "library/base/modules/goods_notes.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/status_button_bar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxNot");
const QString kPlacementKey = QStringLiteral("Okna\\Notatki");

QString tekst(const QString& key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, key, 0, defaultText);
}

const char* const kEditButtons[] = {"Ok", "Pogrubienie", "Podkreslenie", "FormatujHTML"};

// A multi-line text box that takes no more typed or pasted text than the limit, a line break counting two.
// Text the program sets is not cut.
class LimitedMemo : public QPlainTextEdit {
public:
    LimitedMemo(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = lineBreak ? QStringLiteral("\n") : event->text();
        const bool adds = !isReadOnly() && !typed.isEmpty() && (lineBreak || typed.at(0).isPrint()) &&
                          !event->modifiers().testFlag(Qt::ControlModifier);
        if (adds && Room() < TFmORXNotatkiTxt::Dlugosc(typed)) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (source == nullptr || !source->hasText()) return;
        QString text = source->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const int room = Room();
        // Cut to what fits, never through a line break's two characters.
        qsizetype take = 0;
        int used = 0;
        while (take < text.size()) {
            const int size = text.at(take) == QLatin1Char('\n') ? 2 : 1;
            if (used + size > room) break;
            used += size;
            ++take;
        }
        if (take > 0) textCursor().insertText(text.left(take));
    }

private:
    // What may still be typed in place of the selection.
    int Room() const {
        const QString all = toPlainText();
        const QTextCursor cursor = textCursor();
        const QString selected = all.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
        return limit_ - TFmORXNotatkiTxt::Dlugosc(all) + TFmORXNotatkiTxt::Dlugosc(selected);
    }

    int limit_;
};

// The memo's text from a text whose lines end in CR LF.
QString memoForm(const QString& text) {
    QString memo = text;
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return memo;
}

// Without leading and trailing blanks and control characters (line breaks included).
QString trimmedOfControls(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32) ++start;
    while (end > start && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(start, end - start);
}

}  // namespace

TFmORXNotatkiTxt::TFmORXNotatkiTxt(QWidget* owner, TORXNotatkiTowaru* towar, const QString& tekstWywolujacego,
                                   bool tylkoDoOdczytu)
    : TFmORXWDDlgBase(owner), TylkoDoOdczytu(tylkoDoOdczytu), Towar(towar) {
    setObjectName(QStringLiteral("FmORXNotatkiTxt"));
    setWindowTitle(QStringLiteral("Notatka"));
    StatBar->AddButton(QStringLiteral("Ok"), QStringLiteral("Zapisz"), QKeyCombination(Qt::Key_F2), true);
    StatBar->AddButton(QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape), true);
    StatBar->AddButton(QStringLiteral("FormatujHTML"), QStringLiteral("Formatuj <HTML>"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_H), true);
    StatBar->AddButton(QStringLiteral("Pogrubienie"), QStringLiteral("Pogrubienie <B>"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_B), true);
    StatBar->AddButton(QStringLiteral("Podkreslenie"), QStringLiteral("Podkreślenie <U>"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_U), true);

    QVBoxLayout* panel = UtworzPanelTla(*this, PanTlo);
    NotatkiTxt = new LimitedMemo(MaksymalnaDlugosc, PanTlo);
    NotatkiTxt->setObjectName(QStringLiteral("NotatkiTxt"));
    NotatkiTxt->setFrameShape(QFrame::NoFrame);
    NotatkiTxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NotatkiTxt->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    panel->addWidget(NotatkiTxt, 1);
    PanLiczZnaki = new QWidget(PanTlo);
    PanLiczZnaki->setObjectName(QStringLiteral("PanLiczZnaki"));
    PanLiczZnaki->setFixedHeight(23);
    lblLiczZnaki = new QLabel(QStringLiteral("-"), PanLiczZnaki);
    lblLiczZnaki->setObjectName(QStringLiteral("lblLiczZnaki"));
    lblLiczZnaki->move(10, 2);
    panel->addWidget(PanLiczZnaki);
    resize(661, 605);

    setWindowTitle(tekst(QStringLiteral("Caption"), windowTitle()));
    UstawTekstyPrzyciskow(*StatBar, kSection,
                          {{"PrevCtrl", "StatBarButtonsPrevCtrlText"},
                           {"NextCtrl", "StatBarButtonsNextCtrlText"},
                           {"Ok", "StatBarButtonsOkText"},
                           {"Enter", "StatBarButtonsEnterText"},
                           {"CtrlEnter", "StatBarButtonsCtrlEnteText"},
                           {"Anuluj", "StatBarButtonsAnulujText"},
                           {"FormatujHTML", "StatBarButtonsFormatujText"},
                           {"Pogrubienie", "StatBarButtonsPogrubieText"},
                           {"Podkreslenie", "StatBarButtonsPodkreslText"}});

    OdswiezLicznik();
    NotatkiTxt->setPlainText(memoForm(TylkoDoOdczytu ? Towar->GetNotatki() : tekstWywolujacego));
    NotatkiTxt->setReadOnly(TylkoDoOdczytu);
    setWindowTitle(tekst(QStringLiteral("TFmORXNoCaption"), QStringLiteral("Notatki TowId:[")) +
                   QString::number(Towar->PobierzId()) + QStringLiteral("]"));
    connect(NotatkiTxt, &QPlainTextEdit::textChanged, this, [this] { OdswiezLicznik(); });
    OdswiezLicznik();
    NotatkiTxt->setFocus(Qt::OtherFocusReason);
}

void TFmORXNotatkiTxt::Pokaz(TORXNotatkiTowaru* towar, QString& tekstWywolujacego, bool tylkoDoOdczytu) {
    const auto window = std::make_unique<TFmORXNotatkiTxt>(nullptr, towar, tekstWywolujacego, tylkoDoOdczytu);
    PokazMalyDialog(*window, kPlacementKey);
    tekstWywolujacego = FromCp1250(ToCp1250(window->Tekst()));
}

QString TFmORXNotatkiTxt::Tekst() const {
    QString text = NotatkiTxt->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

int TFmORXNotatkiTxt::Dlugosc(const QString& memoText) {
    return static_cast<int>(memoText.size() + memoText.count(QLatin1Char('\n')));
}

void TFmORXNotatkiTxt::OdswiezLicznik() {
    lblLiczZnaki->setText(QString::number(Dlugosc(NotatkiTxt->toPlainText())) + QStringLiteral(" / ") +
                          QString::number(MaksymalnaDlugosc));
    lblLiczZnaki->adjustSize();
}

void TFmORXNotatkiTxt::UstawPasekStanu(TMStatusButtonBar* bar) {
    for (const char* name : kEditButtons)
        if (TMStatusButton* button = bar->FindButton(QString::fromLatin1(name))) button->SetEnabled(!TylkoDoOdczytu);
}

void TFmORXNotatkiTxt::UstawTekst(const QString& memoText) {
    NotatkiTxt->setPlainText(memoText);
    OdswiezLicznik();
}

void TFmORXNotatkiTxt::OtoczZaznaczenie(const QString& open, const QString& close) {
    const QTextCursor cursor = NotatkiTxt->textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    const QString text = NotatkiTxt->toPlainText();
    // One character of room more than the two tags need, as the box has always kept.
    if (length <= 0 || Dlugosc(text) + open.size() + close.size() + 1 > MaksymalnaDlugosc) return;
    UstawTekst(text.left(start) + open + text.mid(start, length) + close + text.mid(start + length));
}

void TFmORXNotatkiTxt::OtoczCalosc(const QString& open, const QString& close) {
    const QString text = NotatkiTxt->toPlainText();
    if (Dlugosc(text) + open.size() + close.size() > MaksymalnaDlugosc) return;
    UstawTekst(open + text + close);
}

void TFmORXNotatkiTxt::Zapisz() {
    Towar->SetNotatki(trimmedOfControls(Tekst()));
    if (Towar->PobierzId() == -1) {
        TxTools::MsgBox(tekst(QStringLiteral("TFmORXNoObsluzPrmsg"),
                              QStringLiteral("Uwaga, nowy towar nie został jeszcze zapisany.\n")) +
                            tekst(QStringLiteral("TFmORXNoObsluzPrmsg_00001"),
                                  QStringLiteral("Zapis notatki nastąpi po zapisaniu towaru z poziomu karty towaru.")),
                        tekst(QStringLiteral("zPrTxToolsMsgBoxmsgc_str"), QStringLiteral("Nowy towar")),
                        MB_OK | MB_ICONEXCLAMATION);
    } else {
        Towar->ZapiszNotatki();
    }
    SetModalResult(mrOk);
}

bool TFmORXNotatkiTxt::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    const bool ours = button->HasName(QStringLiteral("Ok")) || button->HasName(QStringLiteral("Anuluj")) ||
                      button->HasName(QStringLiteral("Pogrubienie")) ||
                      button->HasName(QStringLiteral("Podkreslenie")) ||
                      button->HasName(QStringLiteral("FormatujHTML"));
    if (!ours) return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
    if (!mayAct) return false;
    if (button->HasName(QStringLiteral("Ok"))) Zapisz();
    else if (button->HasName(QStringLiteral("Anuluj"))) SetModalResult(mrCancel);
    else if (button->HasName(QStringLiteral("Pogrubienie")))
        OtoczZaznaczenie(tekst(QStringLiteral("B"), QStringLiteral("<B>")),
                         tekst(QStringLiteral("B_00001"), QStringLiteral("</B>")));
    else if (button->HasName(QStringLiteral("Podkreslenie")))
        OtoczZaznaczenie(tekst(QStringLiteral("U"), QStringLiteral("<U>")),
                         tekst(QStringLiteral("U_00001"), QStringLiteral("</U>")));
    else
        OtoczCalosc(tekst(QStringLiteral("HTML"), QStringLiteral("<HTML>")),
                    tekst(QStringLiteral("HTML_00001"), QStringLiteral("</HTML>")));
    return true;
}
