// library/base/modules/context_filter_editor.cpp
#include "library/base/modules/context_filter_editor.h"

#include "platform/foundation/exception.h"

#include <utility>

namespace {
// Set once at start-up, in the user-interface thread, where the list modules also run.
TORXEdytorFiltrowKontekstowych& edytor() {
    static TORXEdytorFiltrowKontekstowych registered;
    return registered;
}
}  // namespace

TORXEdytorFiltrowKontekstowych UstawEdytorFiltrowKontekstowych(TORXEdytorFiltrowKontekstowych nowy) {
    return std::exchange(edytor(), std::move(nowy));
}

bool EdytujFiltryKontekstowe(TDmORXListaElementow* lista, const QString& klucz, const QString& pole,
                             int indeksFiltra, const QString& tekstStartowy) {
    if (!edytor()) throw EMException(QStringLiteral("The context filter dialog is not available"));
    return edytor()(lista, klucz, pole, indeksFiltra, tekstStartowy);
}
