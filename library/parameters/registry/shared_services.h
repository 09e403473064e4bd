// library/parameters/registry/shared_services.h
#pragma once

#include "library/parameters/registry/owned_object.h"

#include "platform/foundation/date_time.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDmORXListaElementow;
class TDmORXWDWykazy;

// The services that the system data module makes on first use and shares with the whole session. Each belongs
// to a subsystem built above this library, which says how to make it by filling the service's factory slot at
// start-up (before any module asks for it). A slot that no subsystem filled gives no service: the getter raises.
enum class TORXUslugaWspolna {
    Drukarka,              // printer data module
    Inwentaryzator,        // stocktaking terminal data module
    NumeryDokumentow,      // document numbering data module
    UstawieniaEDIOrxeon,   // EDI document-type settings of one driver kind ("TypyDokEDI")
    UstawieniaEDIOrxEDI,   // the same for the system's own EDI format ("TypyDokOrxEDI")
    DaneLogistyczne,       // shipping kinds and couriers
    DaneWojewodztw,        // voivodeships
    Schowek,               // the clipboard of user rights
    BuforyStanowMag,       // per-warehouse stock buffers; made by the module's constructor
};
inline constexpr int kLiczbaUslugWspolnych = 9;

// Makes the service for the module and hands it over; sets the object's settings reader
// (TORXObiektModulu::UstawWczytywanieUstawien) when the service has one: the getter runs it right after the
// object is stored (the first load), and the parameter reload runs it again for the printer, the stocktaking
// terminal and the two EDI settings. A failure propagates; nothing is stored then.
using TORXFabrykaUslugi = std::function<TORXObiektModulu(TDmORXWDWykazy& context)>;

// The process-wide factory slots. Setting an empty factory empties the slot.
void UstawFabrykeUslugi(TORXUslugaWspolna service, TORXFabrykaUslugi factory);
TORXFabrykaUslugi PobierzFabrykeUslugi(TORXUslugaWspolna service);

// Other process-wide slots that later subsystems fill.
// The region names of the session's region dictionary, reloaded from the database first (contractors). Empty:
// the region drop list raises, naming the subsystem.
using TORXNazwyWojewodztw = std::function<QStringList(TDmORXWDWykazy& context)>;
void UstawNazwyWojewodztw(TORXNazwyWojewodztw names);
TORXNazwyWojewodztw PobierzNazwyWojewodztw();
// Finds the contractor of the Makro wholesaler (-1 when none). Empty: none.
using TORXWyszukiwanieKontrahenta = std::function<int(TDmORXWDWykazy& context)>;
void UstawWyszukiwanieKontrahentaMakro(TORXWyszukiwanieKontrahenta find);
TORXWyszukiwanieKontrahenta PobierzWyszukiwanieKontrahentaMakro();

// The list modules that the parameter pickers open. Each belongs to a subsystem above this library, which fills
// its slot at start-up; the module keeps what the slot makes from its first use to its own end.
enum class TORXListaWyboru {
    Jednostki,             // units of measure (goods)
    Asortymenty,           // the assortment tree (goods)
    Magazyny,              // warehouses (stock)
    KontrahenciProdukcji,  // contractors of production (contractors)
    KontrahenciCentrali,   // head offices of the network (contractors)
    KontrahenciStali,      // loyalty customers (contractors)
    Kraje,                 // countries (countries and VAT)
};
inline constexpr int kLiczbaListWyboru = 7;
// Makes the list, not yet refreshed, for the module; `rodzaj` is the list kind a contractor list is set to.
using TORXFabrykaListy = std::function<TORXModul<TDmORXListaElementow>(TDmORXWDWykazy& context, int rodzaj)>;
void UstawFabrykeListy(TORXListaWyboru list, TORXFabrykaListy factory);
TORXFabrykaListy PobierzFabrykeListy(TORXListaWyboru list);
// The subsystem a picker list comes from, for the message when its slot is empty.
QString NazwaListyWyboru(TORXListaWyboru list);

// The latest day of an active opening balance over all warehouses (stock); false with the day 0 when no
// warehouse has one. A database failure passes on.
using TORXNajpozniejszyBilansOtwarcia = std::function<bool(TDmORXWDWykazy& context, TDateTime& dzien)>;
void UstawNajpozniejszyBilansOtwarcia(TORXNajpozniejszyBilansOtwarcia find);
TORXNajpozniejszyBilansOtwarcia PobierzNajpozniejszyBilansOtwarcia();
// The latest settled day (documents); 0 when none.
using TORXOstatniRozliczonyDzien = std::function<TDateTime(TDmORXWDWykazy& context)>;
void UstawOstatniRozliczonyDzien(TORXOstatniRozliczonyDzien find);
TORXOstatniRozliczonyDzien PobierzOstatniRozliczonyDzien();

// The window of the VAT rate change day (group VAT changes), opened on `dzien`; true on OK with the day chosen
// (0 when cleared) in `dzien`.
using TORXWyborDatyZmianyStawekVAT = std::function<bool(TDmORXWDWykazy& context, TDateTime& dzien)>;
void UstawWyborDatyZmianyStawekVAT(TORXWyborDatyZmianyStawekVAT window);
TORXWyborDatyZmianyStawekVAT PobierzWyborDatyZmianyStawekVAT();

// The summaries in selling prices on the document editors (documents): the names of the document groups that
// enable them, joined by ", ", and the modal window that configures them (true on OK; the window itself stores
// the parameter).
struct TORXPodsumowaniaWCenachSp {
    std::function<QString(TDmORXWDWykazy& context)> Opis;
    std::function<bool(TDmORXWDWykazy& context)> Konfiguruj;
};
void UstawPodsumowaniaWCenachSp(TORXPodsumowaniaWCenachSp services);
TORXPodsumowaniaWCenachSp PobierzPodsumowaniaWCenachSp();
