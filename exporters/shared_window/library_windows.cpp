// exporters/shared_window/library_windows.cpp
#include "exporters/shared_window/library_windows.h"

#include "library/base/forms/login_dialog.h"
#include "library/common/filters/context_filter_dialog.h"

void ZainstalujOknaBiblioteki() {
    TFmORXLogowanie::Zainstaluj();
    ZarejestrujFiltryKontekstowe();
}
