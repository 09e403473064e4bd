// library/base/tests/start_text_filter_editor.h
#pragma once

// A context filter editor for tests: every call records the text the window started it with and adds a text
// filter of exactly that text, as a user who accepts it would. Installed for as long as the object lives.

#include "library/base/modules/context_filter.h"
#include "library/base/modules/context_filter_editor.h"
#include "library/base/modules/list_module.h"

#include <QString>

#include <vector>

class StartTextFilterEditor {
public:
    StartTextFilterEditor()
        : previous_(UstawEdytorFiltrowKontekstowych(
              [this](TDmORXListaElementow* lista, const QString&, const QString&, int, const QString& start) {
                  Starts.push_back(start);
                  TORXFiltrKontekstowy::DodajFiltr(lista->FiltryKontekstowe, lista->PolaTekstowe.get(),
                                                   lista->PolaLiczbowe.get(), nullptr)
                      ->Tekst.SetSekwencja(start);
                  return true;
              })) {}
    ~StartTextFilterEditor() { UstawEdytorFiltrowKontekstowych(previous_); }
    StartTextFilterEditor(const StartTextFilterEditor&) = delete;
    StartTextFilterEditor& operator=(const StartTextFilterEditor&) = delete;

    std::vector<QString> Starts;

private:
    TORXEdytorFiltrowKontekstowych previous_;
};
