// library/contractors/countries/region_list_dialog.h
#pragma once

#include "library/base/dialogs/text_list_dialog.h"

// The configuration of the region list: the list of texts with renaming in place, whose close box asks before
// changes are dropped. The check, when given, refuses the removal of a region that is still in use.
class TFmORXKonfiguracjaListyWojewodztw : public TFmORXKonfiguracjaListyTekstow {
    Q_OBJECT
public:
    TFmORXKonfiguracjaListyWojewodztw(QWidget* owner, const QStringList& nazwy, bool edycja,
                                      TORXSprawdzenieUsuniecia sprawdzenie);

    static const TORXOpisListyTekstow& OpisListyWojewodztw();
};

// Lets the user edit the region names (or only see them, without `edycja`). True when the user saved: `nazwy`
// then holds the edited names in alphabetical order. False leaves `nazwy` as it was.
bool PokazKonfiguracjeListyWojewodztw(QStringList& nazwy, bool edycja, const TORXSprawdzenieUsuniecia& sprawdzenie);
