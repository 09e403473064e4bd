// library/base/modules/context_filter_editor.h
#pragma once

#include <QString>

#include <functional>

class TDmORXListaElementow;

// The context-filter dialog of list modules lives with the shared back-office helpers, above this library; they
// register it here at start-up and the list modules open it through EdytujFiltryKontekstowe.
//
// The dialog shows the list's context filters (FiltryKontekstowe), focuses the filter with `indeksFiltra`
// (-1 none), or a text filter for `tekstStartowy`, or one over the field `pole`; on OK it replaces the list's
// filters and gives true. It stores its placement under "Wykazy\" + key + "\Filtry".
using TORXEdytorFiltrowKontekstowych = std::function<bool(TDmORXListaElementow* lista, const QString& klucz,
                                                          const QString& pole, int indeksFiltra,
                                                          const QString& tekstStartowy)>;

// Registers the dialog (an empty function removes it). Gives back the one registered before, so a test can put
// it back.
TORXEdytorFiltrowKontekstowych UstawEdytorFiltrowKontekstowych(TORXEdytorFiltrowKontekstowych edytor);

// Opens the registered dialog; raises EMException when none is registered.
bool EdytujFiltryKontekstowe(TDmORXListaElementow* lista, const QString& klucz, const QString& pole,
                             int indeksFiltra, const QString& tekstStartowy);
