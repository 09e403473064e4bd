// library/parameters/registry/shared_assortment.cpp
#include "library/parameters/registry/shared_assortment.h"

#include "library/base/modules/root_module.h"

#include <mutex>

namespace {

struct Stan {
    std::mutex mutex;
    std::shared_ptr<TDmORXWDBase> tree;
    const TDmORXWDWykazy* treeContext = nullptr;
    int defaultAssortment = -1;
};

Stan& stan() {
    static Stan s;
    return s;
}

}  // namespace

namespace WspolneAsortymenty {

std::shared_ptr<TDmORXWDBase> PobierzListe(const TDmORXWDWykazy* context) {
    Stan& s = stan();
    std::lock_guard lock(s.mutex);
    return s.treeContext == context ? s.tree : nullptr;
}

void UstawListe(const TDmORXWDWykazy* context, std::shared_ptr<TDmORXWDBase> tree) {
    std::shared_ptr<TDmORXWDBase> replaced;  // let go outside the lock: freeing a module may take long
    Stan& s = stan();
    std::lock_guard lock(s.mutex);
    replaced = std::exchange(s.tree, std::move(tree));
    s.treeContext = s.tree ? context : nullptr;
}

void Zapomnij() {
    std::shared_ptr<TDmORXWDBase> dropped;
    Stan& s = stan();
    std::lock_guard lock(s.mutex);
    dropped = std::exchange(s.tree, nullptr);
    s.treeContext = nullptr;
}

void Zwolnij(const TDmORXWDWykazy* context) {
    std::shared_ptr<TDmORXWDBase> dropped;
    Stan& s = stan();
    std::lock_guard lock(s.mutex);
    if (s.treeContext != context) return;
    dropped = std::exchange(s.tree, nullptr);
    s.treeContext = nullptr;
}

bool JestLista() {
    Stan& s = stan();
    std::lock_guard lock(s.mutex);
    return s.tree != nullptr;
}

int PobierzDomyslnyAsortyment() {
    Stan& s = stan();
    std::lock_guard lock(s.mutex);
    return s.defaultAssortment;
}

void UstawDomyslnyAsortyment(int id) {
    Stan& s = stan();
    std::lock_guard lock(s.mutex);
    s.defaultAssortment = id;
}

}  // namespace WspolneAsortymenty
