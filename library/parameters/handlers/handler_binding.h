// library/parameters/handlers/handler_binding.h
#pragma once

#include "library/parameters/registry/system_module.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

// What the parameter handlers of the system data module share: binding a member as an item event, the user
// texts and the reading of typed numbers.

// A member of the module as an event of a parameter item (the item is always the first argument).
template <class... Args>
auto MetodaModulu(TDmORXWDWykazy* module, void (TDmORXWDWykazy::*handler)(TMCfgParam&, Args...)) {
    return [module, handler](TMCfgParam& sender, Args... args) { (module->*handler)(sender, args...); };
}

// The user text number `key` of the handlers, `polish` when the language texts have none.
QString TekstObslugiParametrow(int key, const char* polish);
// The same under a key of its own.
QString TekstObslugiParametrow(const char* key, const char* polish);

// The trimmed text as a decimal integer, `fallback` when it is none.
int LiczbaZTekstu(const QString& text, int fallback);

// Writes the item's own integer back, so that its decoder's clamps reach the stored text.
void Normalizuj(TMCfgParam& item);

// Whether `index` is a position of the item's drop list.
bool WLiscie(const TMCfgParam& item, int index);

// The warning box (style 48) captioned "UWAGA!".
void Uwaga(const QString& text);

// The line breaks of the messages.
inline constexpr const char* kLF = "\n";
inline constexpr const char* kLF2 = "\n\n";
inline constexpr const char* kCRLF = "\r\n";
inline constexpr const char* kCRLF2 = "\r\n\r\n";

// One piece of a message: its language key, its Polish default and the line breaks that belong to it.
struct Kawalek {
    const char* key;
    const char* text;
    const char* end = "";
    const char* start = "";
};
// Shows the pieces joined in order in a box of `style` with the caption under `titleKey`; gives the answer.
int PokazKawalki(std::initializer_list<Kawalek> pieces, const char* titleKey, const char* title, int style);

// Fills every output of a decode with the number `n`.
void WypelnijLiczba(int n, QString& text, int& integer, double& number, long double& extended,
                    TDateTime& dateTime);

// The unit word after a number in the grid's list: `one` for 1, `few` for 2..4, `many` for any other number.
QString SlowoLiczby(int n, const QString& one, const QString& few, const QString& many);

// The role-name decoder: the trimmed stored text, or for an empty one the default name of the role the item's
// name ends with (`prefix` followed by 1 to 4: "KASJER", "NADZÓR", "MENADŻER", "SERWIS").
void DekodujNazweRoli(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer, double& number,
                      long double& extended, TDateTime& dateTime, const char* prefix);
// Tells that the role names are edited with the roles now, at `where` (language key `key`).
void RoleEdytowaneGdzieIndziej(int key, const char* where);

// The date of a date item: its stored yyyymmdd, 2 January 2006 when it holds none.
TDateTime DataOdKtorej(const TMCfgParam& item);
// The date as shown, with the Polish name of its weekday.
QString DataZDniemTygodnia(TDateTime date);
// The stored form of a day: yyyymmdd.
QString DzienDoZapisu(TDateTime date);

class TCfgHandlerRegistry;
enum class TCfgHandlerId : std::uint16_t;

// Binds a member of the module to the handler id, as the event its signature serves.
void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, QString&, bool));
void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, const QString&, int));
void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, unsigned char));
void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, TMCfgValueKind, QString&, int&, double&,
                                                  long double&, TDateTime&));
void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, TMCfgValueKind, const QString&, int, double,
                                                  long double, TDateTime));
void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&));
void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, TDateTime&));
void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, TDateTime));
