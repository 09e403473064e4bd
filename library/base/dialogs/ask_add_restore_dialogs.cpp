// library/base/dialogs/ask_add_restore_dialogs.cpp
#include "library/base/dialogs/ask_add_restore_dialogs.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/context.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace {

// The right under which deleted goods may be restored.
constexpr int kPrawoPrzywracaniaTowarow = 296;

const QString kSekcjaDodaj = QStringLiteral("OrxWyDok_FOrxCzyD");
const QString kSekcjaPrzywroc = QStringLiteral("OrxWyDok_FOrxCzyP");

const std::vector<TFmORXPytanieImportu::Odpowiedz> kOdpowiedziDodaj = {
    {"Dodaj", "Dodaj towar", QKeyCombination(Qt::Key_F2), mrOk},
    {"Pomin", "Pomiń", QKeyCombination(Qt::Key_F5), mrIgnore},
    {"PominWszystkie", "Zawsze pomijaj", QKeyCombination(Qt::ControlModifier, Qt::Key_F5), mrNo},
    {"Przerwij", "Przerwij import", QKeyCombination(Qt::Key_Escape), mrCancel},
};

const std::vector<TFmORXPytanieImportu::Odpowiedz> kOdpowiedziPrzywroc = {
    {"Przywroc", "Przywróć", QKeyCombination(Qt::Key_F3), mrOk},
    {"PrzywrocWszystkie", "Zawsze przywracaj", QKeyCombination(Qt::ControlModifier, Qt::Key_F3), mrYes},
    {"Pomin", "Pomiń", QKeyCombination(Qt::Key_F5), mrIgnore},
    {"PominWszystkie", "Zawsze pomijaj", QKeyCombination(Qt::ControlModifier, Qt::Key_F5), mrNo},
    {"Przerwij", "Przerwij import", QKeyCombination(Qt::Key_Escape), mrCancel},
};

// What a modal result answers: go on with the import, take the line (add or restore), and always.
struct Decyzja {
    int ModalResult;
    bool GoOn;
    bool Take;
    bool Always;
};

constexpr Decyzja kDecyzje[] = {
    {mrOk, true, true, false},
    {mrYes, true, true, true},
    {mrIgnore, true, false, false},
    {mrNo, true, false, true},
};

bool odpowiedz(int modalResult, bool& take, bool& always) {
    for (const Decyzja& d : kDecyzje) {
        if (d.ModalResult != modalResult) continue;
        take = d.Take;
        always = d.Always;
        return d.GoOn;
    }
    take = false;
    always = false;
    return false;
}

// Runs one question: the caller's description, the placement under `key`, the modal showing.
int zapytaj(TFmORXPytanieImportu& dialog, const QString& opis, const QString& key, bool beep) {
    dialog.LblOpis->setText(opis);
    return PokazZPolozeniem(dialog, key, [beep] {
        if (beep) QApplication::beep();
    });
}

}  // namespace

TFmORXPytanieImportu::TFmORXPytanieImportu(QWidget* owner, const QString& section, const QString& caption,
                                           const QString& question, const std::vector<Odpowiedz>& answers,
                                           QColor descriptionColor, QSize clientSize)
    : TFmORXWDDlgBase(owner), answers_(answers) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    for (const Odpowiedz& answer : answers_)
        StatBar->AddButton(QString::fromLatin1(answer.Name), QString::fromUtf8(answer.Text), answer.Key, true);

    setWindowTitle(TekstDialogu(section, QStringLiteral("Caption"), caption));
    std::vector<const char*> names = {"PrevCtrl", "NextCtrl", "Enter", "CtrlEnter"};
    for (const Odpowiedz& answer : answers_) names.push_back(answer.Name);
    UstawTekstyPrzyciskow(*StatBar, section, names);

    const int width = clientSize.width();
    LblOpis = new QLabel(ClientArea());
    LblOpis->setObjectName(QStringLiteral("LblOpis"));
    LblOpis->setTextFormat(Qt::PlainText);
    LblOpis->setWordWrap(true);
    LblOpis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont italic(QStringLiteral("Arial"));
    italic.setPixelSize(13);
    italic.setItalic(true);
    LblOpis->setFont(italic);
    QPalette palette = LblOpis->palette();
    palette.setColor(QPalette::WindowText, descriptionColor);
    LblOpis->setPalette(palette);
    // Two lines high: a longer description is cut off at the bottom, never grows the window.
    const int lineHeight = QFontMetrics(italic).lineSpacing();
    LblOpis->setGeometry(8, 6, width - 16, 2 * lineHeight);

    LblWybor = new QLabel(TekstDialogu(section, QStringLiteral("LblWyborCaption"), question), ClientArea());
    LblWybor->setObjectName(QStringLiteral("LblWybor"));
    LblWybor->setGeometry(8, 12 + 2 * lineHeight, width - 16, lineHeight + 4);

    SetSizeable(false);
    const int clientHeight = LblWybor->geometry().bottom() + 8;
    ClientArea()->setFixedSize(width, std::max(clientHeight, clientSize.height() - StatBar->sizeHint().height()));
}

bool TFmORXPytanieImportu::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (mayAct) {
        for (const Odpowiedz& answer : answers_) {
            if (!button->HasName(QString::fromLatin1(answer.Name))) continue;
            SetModalResult(answer.ModalResult);
            return true;
        }
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

TFmORXCzyDodac::TFmORXCzyDodac(QWidget* owner)
    : TFmORXPytanieImportu(owner, kSekcjaDodaj, QStringLiteral("Brak kodu w bazie - czy dodać towar?"),
                           QStringLiteral("Czy dodać ten towar i linię dokumentu, czy też pominąć tą linię importu?"),
                           kOdpowiedziDodaj, QColor(0x00, 0x00, 0x80), QSize(445, 92)) {
    setObjectName(QStringLiteral("FmORXCzyDodac"));
}

TFmORXCzyPrzywrocic::TFmORXCzyPrzywrocic(QWidget* owner)
    : TFmORXPytanieImportu(
          owner, kSekcjaPrzywroc, QStringLiteral("Towar usunięty - czy przywrócić?"),
          QStringLiteral("Czy przywrócić ten towar i dodać linię dokumentu, czy też pominąć tą linię importu?"),
          kOdpowiedziPrzywroc, QColor(0x80, 0x00, 0x00), QSize(601, 90)) {
    setObjectName(QStringLiteral("FmORXCzyPrzywrocic"));
}

bool ZapytajCzyDodacTowar(TORXKontekst*, bool& dodac, bool& zawsze, const QString& opis) {
    dodac = false;
    zawsze = false;
    int result = mrCancel;
    {
        const auto dialog = std::make_unique<TFmORXCzyDodac>();
        result = zapytaj(*dialog, opis, QStringLiteral("Okna\\CzyDodacTowar"), true);
    }
    return odpowiedz(result, dodac, zawsze);
}

bool ZapytajCzyPrzywrocicTowar(TORXKontekst* context, bool& przywrocic, bool& zawsze, const QString& opis) {
    przywrocic = false;
    zawsze = false;
    const TORXBazaDanych* db = context != nullptr ? context->GetBazaDanych() : nullptr;
    if (db == nullptr || !db->GetUprawnienia().Contains(kPrawoPrzywracaniaTowarow))
        return odpowiedz(mrNo, przywrocic, zawsze);
    int result = mrCancel;
    {
        const auto dialog = std::make_unique<TFmORXCzyPrzywrocic>();
        result = zapytaj(*dialog, opis, QStringLiteral("Okna\\CzyPrzywrocicTowar"), false);
    }
    return odpowiedz(result, przywrocic, zawsze);
}
