// library/parameters/registry/shared_assortment.h
#pragma once

#include <memory>

class TDmORXWDBase;
class TDmORXWDWykazy;

// The assortment state that the whole process shares: one assortment tree (a list module that the subtree and
// path look-ups of the assortment subsystem make on first use) and the remembered default assortment (the
// verified value of parameter 33; -1 while it must be verified again).
//
// Every system data module of the process reaches this state, from any thread (each export worker makes a
// module of its own), so it is guarded by a lock, and the tree is shared: a look-up holds its own reference
// while it works, so dropping the tree from here never frees it under a user. The tree reads the database
// through the module it was made for; a module is only ever given the tree made for it, and a module that goes
// drops the tree made for it.
namespace WspolneAsortymenty {

// The shared tree when it was made for `context`, else none (the caller makes one and hands it over).
std::shared_ptr<TDmORXWDBase> PobierzListe(const TDmORXWDWykazy* context);
// Makes `tree` the shared tree, made for `context`; the tree it replaces goes once its last user lets it go.
void UstawListe(const TDmORXWDWykazy* context, std::shared_ptr<TDmORXWDBase> tree);
// Drops the shared tree, whichever module it was made for (a new module starts from a fresh tree).
void Zapomnij();
// Drops the shared tree when it was made for `context`.
void Zwolnij(const TDmORXWDWykazy* context);
// Whether any shared tree is held.
bool JestLista();

int PobierzDomyslnyAsortyment();
void UstawDomyslnyAsortyment(int id);

}  // namespace WspolneAsortymenty
