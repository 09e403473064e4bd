// library/base/dialogs/memo_dialog.cpp
#include "library/base/dialogs/memo_dialog.h"

#include "library/base/dialogs/small_dialog.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/text_file.h"
#include "platform/widgets/status_button_bar.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxMemo");
const QString kPlacementKey = QStringLiteral("Formularze\\Memo");

QString tekst(const QString& key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, key, 0, defaultText);
}

}  // namespace

TFmORXMemo::TFmORXMemo(QWidget* owner) : TFmORXWDDlgBase(owner) {
    setObjectName(QStringLiteral("FmORXMemo"));
    setWindowTitle(QStringLiteral("Memo"));
    StatBar->AddButton(QStringLiteral("OK"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2), true);
    StatBar->AddButton(QStringLiteral("Wyjscie"), QStringLiteral("Wyjście"), QKeyCombination(Qt::Key_Escape), true);
    StatBar->AddButton(QStringLiteral("Zapisz"), QStringLiteral("Zapisz tekst do pliku"), QKeyCombination(Qt::Key_F3),
                       true);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    Memo = new QPlainTextEdit(ClientArea());
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setPlainText(QStringLiteral("Memo"));
    layout->addWidget(Memo);
    resize(820, 452);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    SaveDlg.DefaultExt = QStringLiteral("txt");
    SaveDlg.Filter = QStringLiteral("pliki tekstowe (*.TXT)|*.txt|wszystkie pliki (*.*)|*.*");
    SaveDlg.Title = QStringLiteral("Wpisz nazwę pliku");
    SaveDlg.Options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing;

    setWindowTitle(tekst(QStringLiteral("Caption"), windowTitle()));
    UstawTekstyPrzyciskow(*StatBar, kSection,
                          {{"PrevCtrl", "StatBarButtons1Text_00001"},
                           {"NextCtrl", "StatBarButtons1Text_00002"},
                           {"Enter", "StatBarButtons1Text_00003"},
                           {"CtrlEnter", "StatBarButtons1Text_00004"},
                           {"Wyjscie", "StatBarButtons1Text_00005"},
                           {"OK", "StatBarButtonsOKText"},
                           {"Zapisz", "StatBarButtonsZapiszText"}});
    SaveDlg.Filter = tekst(QStringLiteral("SaveDlgFilter_00001"), SaveDlg.Filter);
    SaveDlg.Title = tekst(QStringLiteral("SaveDlgTitle_00001"), SaveDlg.Title);
}

bool TFmORXMemo::Pokaz(const QString& tekstMemo, const QString& tytul, bool zatwierdzanie, bool zapisywanie,
                       bool stalaCzcionka, const QString& tekstOK, bool tylkoPionowyPasek) {
    const auto dialog = std::make_unique<TFmORXMemo>(nullptr);
    if (stalaCzcionka) {
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
        dialog->Memo->setFont(font);
    }
    dialog->Memo->setLineWrapMode(tylkoPionowyPasek ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    dialog->Memo->setHorizontalScrollBarPolicy(tylkoPionowyPasek ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    dialog->Memo->setPlainText(tekstMemo);
    dialog->setWindowTitle(tytul);

    TMStatusButtonBar* bar = dialog->StatBar;
    if (zatwierdzanie)
        bar->ButtonByName(QStringLiteral("Wyjscie"))->SetText(tekst(QStringLiteral("TFmORXMePokazText"),
                                                                    QStringLiteral("Anuluj")));
    TMStatusButton* ok = bar->ButtonByName(QStringLiteral("OK"));
    ok->SetEnabled(zatwierdzanie);
    ok->SetVisible(zatwierdzanie);
    ok->SetText(tekstOK);
    TMStatusButton* save = bar->ButtonByName(QStringLiteral("Zapisz"));
    save->SetEnabled(zapisywanie);
    save->SetVisible(zapisywanie);

    return PokazMalyDialog(*dialog, kPlacementKey) == mrOk;
}

void TFmORXMemo::ZapiszDoPliku() {
    SaveDlg.FileName.clear();
    if (!SaveDlg.Execute(this)) return;
    // The memo's lines end in LF; the file's in CR LF, as the programs that read it expect.
    QString text = Memo->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    TMFile file;
    file.SetPath(SaveDlg.FileName);
    file.SetReadOnly(false);
    file.Open();
    // Appended to what the file holds, never over it.
    file.SetPointer(file.GetSize());
    file.WriteLine(ToCp1250(text));
    file.Close();
}

bool TFmORXMemo::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("Wyjscie"))) {
        if (!mayAct) return false;
        SetModalResult(mrCancel);
        return true;
    }
    if (button->HasName(QStringLiteral("OK"))) {
        if (!mayAct) return false;
        SetModalResult(mrOk);
        return true;
    }
    if (button->HasName(QStringLiteral("Zapisz"))) {
        if (!mayAct) return false;
        ZapiszDoPliku();
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}
