// library/common/helpers/head_office_control.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QString>

#include <functional>

class TORXKontekst;

// The head office's control of a shop's master data (goods, suppliers, receivers, users, suppliers of goods) for
// one database session, as the head office stored it in `Konfig` group "KontrolaCentralna". The system data
// module owns the one instance of its session and reloads it with every parameter reload. Whenever the control
// is not in force every flag is false, so a reader that tests a flag alone sees no control.
class TORXKontrolaCentralna {
public:
    // `czyAktywna` answers whether this database works under head-office control (an installation setting the
    // system data module holds); no database access here.
    TORXKontrolaCentralna(TORXKontekst& context, std::function<bool()> czyAktywna);

    // No control: the five flags false, both day counts 0, no last change.
    void Wyczysc();
    bool CzyAktywna() const;
    // Reloads the settings when the control is in force, else clears them without reading. A database failure
    // passes on and leaves the settings as they were.
    void Wczytaj();
    // The same as Wczytaj.
    void WczytajUstawienia() { Wczytaj(); }

    bool ZarzDostK = false;    // suppliers are managed by the head office
    bool ZarzOdbK = false;     // receivers (customers) are managed by the head office
    bool ZarzTowK = false;     // goods are managed by the head office
    bool ZarzUzytK = false;    // users are managed by the head office
    bool ZarzZrDostK = false;  // the suppliers of goods are managed by the head office
    int IlDniTowarK = 0;       // days for goods, as configured (never negative)
    int IlDniDostK = 0;        // days for suppliers, as configured (never negative)
    TDateTime OstZmiana = 0;   // the last change, as configured; 0 when none

private:
    TORXKontekst& context_;
    std::function<bool()> czyAktywna_;
};

// The status mark `KCStatus` that the head office leaves on goods and contractors: "status;date;origin;verified;
// main code", for example "D;20000101;L;N;C". Status below 0 is written "Z" (forbidden), 0 "D" (allowed), above 0
// "O" (mandatory).
QString FormatujZnacznikKontroliCentralnej(int status, bool statusZCentrali, bool zweryfikowany, TDateTime data,
                                            bool kodGlownyZCentrali);
// Reads a status mark; every output first gets its default (status 0, date 0, flags false), fields beyond the
// end keep it, a date that does not read gives 0. Letters are read in either case.
void RozbierzZnacznikKontroliCentralnej(const QString& text, int& status, TDateTime& data, bool& statusZCentrali,
                                        bool& zweryfikowany, bool& kodGlownyZCentrali);

// The price mark `KCCenySp` of goods: "kind;price;min margin;max margin;flag 1;margin;flag 2". Margins are
// fractions, written as per cent with 2 decimals; the price with 4 decimals.
QString FormatujZnacznikCenKontroliCentralnej(int rodzaj, bool flaga1, bool flaga2, long double cena,
                                              long double marzaMin, long double marzaMax, long double marza);
// Reads a price mark; defaults: kind -1 (anything but 2 and 3 reads -1), numbers 0, flags false.
void RozbierzZnacznikCenKontroliCentralnej(const QString& text, int& rodzaj, long double& cena, long double& marzaMin,
                                           long double& marzaMax, bool& flaga1, long double& marza, bool& flaga2);
