// library/base/dialogs/dialog_support.h
#pragma once

#include <QString>

#include <functional>
#include <vector>

class TFmORXWDBase;
class TMStatusButton;
class TMStatusButtonBar;

// The language text of `key` in a dialog's section, the form's own text as the default.
QString TekstDialogu(const QString& section, const QString& key, const QString& defaultText);

// The language texts of a bar's buttons: the buttons of the dialog's design in bar order, the position in the
// key ("StatBarButtons1Text_00005") counting every one of them, hidden ones too. A button the bar does not hold
// is passed over; the text it has is the default.
void UstawTekstyPrzyciskow(TMStatusButtonBar& bar, const QString& section, const std::vector<const char*>& names);

// Shows a small dialog modally between reading and writing its placement under `key` (the controls filled
// from the dialog's data, `beforeShow` run just before it appears); the placement is written whatever the
// result. The modal result.
int PokazZPolozeniem(TFmORXWDBase& dialog, const QString& key, const std::function<void()>& beforeShow = {});

// The two buttons that end a small dialog: "OK" commits every control and ends it with mrOk (or, when `accept`
// is given, runs it instead: a dialog that checks or connects before it ends), "Anuluj" ends it with mrCancel.
// False for any other button.
bool ZakonczPrzyciskiem(TFmORXWDBase& dialog, const TMStatusButton& button, const std::function<void()>& accept = {});

// A whole number as the dialogs read what is typed: blanks in front and a sign allowed, nothing after the digits.
// False (and `value` untouched) for anything else, an empty text or a number beyond the int range included.
bool CzytajLiczbeCalkowita(const QString& text, int& value);
