// library/base/forms/operation_status_window.cpp
#include "library/base/forms/operation_status_window.h"

#include "library/base/modules/modal_result.h"
#include "platform/foundation/language_texts.h"
#include "platform/widgets/status_button_bar.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <memory>

TFmORXStatusListyUrzadzenSerKas* FmORXStatusListyUrzadzenSerKas = nullptr;

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxStatusOperacji");
const QString kPlacementKey = QStringLiteral("Okna\\StatusOperacji");

std::vector<TORXPrzyciskPaska> statusButtons() {
    return {
        {QStringLiteral("Odswiez"),
         TMLgTools::GetString(kSection, QStringLiteral("StatBarButtons1Text_00001"), 0, QStringLiteral("Odśwież")),
         QKeyCombination(Qt::Key_F8), true},
        {QStringLiteral("Wyjscie"),
         TMLgTools::GetString(kSection, QStringLiteral("StatBarButtons1Text_00002"), 0, QStringLiteral("Wyjście")),
         QKeyCombination(Qt::Key_Escape), true},
    };
}

}  // namespace

TFmORXStatusListyUrzadzenSerKas::TFmORXStatusListyUrzadzenSerKas(QWidget* owner)
    : TFmORXWDDlgBase(owner, statusButtons()) {
    setObjectName(QStringLiteral("FmORXStatusListyUrzadzenSerKas"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    MemStatus = new QPlainTextEdit(ClientArea());
    MemStatus->setObjectName(QStringLiteral("MemStatus"));
    MemStatus->setReadOnly(true);
    MemStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(MemStatus);
    resize(640, 420);
    FmORXStatusListyUrzadzenSerKas = this;
}

TFmORXStatusListyUrzadzenSerKas::~TFmORXStatusListyUrzadzenSerKas() {
    if (FmORXStatusListyUrzadzenSerKas == this) FmORXStatusListyUrzadzenSerKas = nullptr;
}

void TFmORXStatusListyUrzadzenSerKas::PoZmianieKontrolki(QWidget* control) {
    if (control == MemStatus) {
        QString text;
        if (ZrodloTekstu) ZrodloTekstu(*this, text);
        MemStatus->setPlainText(text);
        return;
    }
    TFmORXWDDlgBase::PoZmianieKontrolki(control);
}

bool TFmORXStatusListyUrzadzenSerKas::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("Odswiez"))) {
        if (!mayAct) return false;
        OdswiezKontrolki();
        return true;
    }
    if (button->HasName(QStringLiteral("Wyjscie"))) {
        if (!mayAct) return false;
        SetModalResult(mrCancel);
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void PokazStatusOperacji(const QString& caption, TORXZrodloStatusu source) {
    const auto window = std::make_unique<TFmORXStatusListyUrzadzenSerKas>(nullptr);
    window->setWindowTitle(caption);
    window->ZrodloTekstu = std::move(source);
    window->WczytajPolozenieOkna(kPlacementKey, nullptr);
    window->OdswiezKontrolki();
    window->ShowModal();
    window->ZapiszPolozenieOkna(kPlacementKey, nullptr);
}
