// library/base/dialogs/dialog_support.cpp
#include "library/base/dialogs/dialog_support.h"

#include "library/base/forms/root_form.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/language_texts.h"
#include "platform/widgets/status_button_bar.h"

#include <limits>

QString TekstDialogu(const QString& section, const QString& key, const QString& defaultText) {
    return TMLgTools::GetString(section, key, 0, defaultText);
}

void UstawTekstyPrzyciskow(TMStatusButtonBar& bar, const QString& section, const std::vector<const char*>& names) {
    int position = 0;
    for (const char* name : names) {
        ++position;
        TMStatusButton* button = bar.FindButton(QString::fromLatin1(name));
        if (button == nullptr) continue;
        const QString key = QStringLiteral("StatBarButtons1Text_%1").arg(position, 5, 10, QLatin1Char('0'));
        button->SetText(TekstDialogu(section, key, button->GetText()));
    }
}

int PokazZPolozeniem(TFmORXWDBase& dialog, const QString& key, const std::function<void()>& beforeShow) {
    dialog.WczytajPolozenieOkna(key, nullptr);
    dialog.OdswiezKontrolki();
    if (beforeShow) beforeShow();
    const int result = dialog.ShowModal();
    dialog.ZapiszPolozenieOkna(key, nullptr);
    return result;
}

bool ZakonczPrzyciskiem(TFmORXWDBase& dialog, const TMStatusButton& button, const std::function<void()>& accept) {
    if (button.HasName(QStringLiteral("OK"))) {
        if (accept) {
            accept();
            return true;
        }
        dialog.OdswiezTekstyEdytorow();
        dialog.SetModalResult(mrOk);
        return true;
    }
    if (button.HasName(QStringLiteral("Anuluj"))) {
        dialog.SetModalResult(mrCancel);
        return true;
    }
    return false;
}

bool CzytajLiczbeCalkowita(const QString& text, int& value) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (i == text.size()) return false;
    qint64 number = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') return false;
        number = number * 10 + (c.unicode() - u'0');
        if (number > qint64(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) number = -number;
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min()) return false;
    value = static_cast<int>(number);
    return true;
}
