// library/base/dialogs/small_dialog.cpp
#include "library/base/dialogs/small_dialog.h"

#include "library/base/forms/dialog_form.h"
#include "platform/foundation/language_texts.h"
#include "platform/widgets/status_button_bar.h"

#include <QVBoxLayout>

int PokazMalyDialog(TFmORXWDDlgBase& dialog, const QString& key) {
    // Without a key the window opens centred and nothing is stored: an empty key would put the values at the
    // top of the program's settings.
    const bool placed = !key.trimmed().isEmpty();
    if (placed) dialog.WczytajPolozenieOkna(key, nullptr);
    dialog.OdswiezKontrolki();
    const int result = dialog.ShowModal();
    if (placed) dialog.ZapiszPolozenieOkna(key, nullptr);
    return result;
}

void UstawTekstyPrzyciskow(TMStatusButtonBar& bar, const QString& section,
                           std::initializer_list<TORXTekstPrzycisku> buttons) {
    for (const TORXTekstPrzycisku& b : buttons)
        if (TMStatusButton* button = bar.FindButton(QString::fromLatin1(b.Name)))
            button->SetText(TMLgTools::GetString(section, QString::fromLatin1(b.Key), 0, button->GetText()));
}

QVBoxLayout* UtworzPanelTla(TFmORXWDDlgBase& dialog, QWidget*& panel) {
    auto* layout = new QVBoxLayout(dialog.ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    panel = new QWidget(dialog.ClientArea());
    panel->setObjectName(QStringLiteral("PanTlo"));
    layout->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    return inner;
}
