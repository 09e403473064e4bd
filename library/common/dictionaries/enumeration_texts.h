// library/common/dictionaries/enumeration_texts.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QString>

// The texts of the small coded classifications that records store as integers. Every function takes any code:
// a code a table does not list (negative codes included) gets that table's default text.

QString PobierzTekstRodzajuFakturyZakupu(int kod);    // supplier invoice kind; default 0 "faktura VAT"
bool CzyNabycieZagraniczne(int kod);                   // supplier invoice kinds 3, 4 and 5
bool CzyNabycieKrajowe(int kod);                       // every other kind
QString PobierzTekstRodzajuZakupu(int kod);           // purchase kind; default 4 "inny"
QString PobierzTekstRodzajuRozliczenia(int kod);      // settlement kind; default 0 "zwyczajny"
bool CzyRozliczeniowy(int kod);                        // false for settlement kinds 0 and 2
QString PobierzTekstPoziomuCen(int kod);              // price level, long text; 0 and unlisted codes as 1
QString PobierzNazwePoziomuCen(int kod);              // price level, short name; 0 and unlisted codes as 1
QString PobierzTekstRodzajuSprzedazy(int kod);        // sales kind for VAT; default 0 "faktura VAT"
bool CzySprzedazZagraniczna(int kod);                  // sales kinds 2, 3 and 5
bool CzySprzedazKrajowa(int kod);
bool CzyZwyklaSprzedazVat(int kod);                    // false for sales kinds 2, 3, 4 and 5
QString PobierzTekstRodzajuFakturyOdbiorcy(int kod);  // customer invoice variant; default 0 "faktura VAT"
QString PobierzTekstPrzeznaczenia(int kod);           // 0 "dla kontrahenta", any other "na potrzeby własne"
QString PobierzTekstRodzajuDokPrzychodowego(int kod, bool krotki);  // income document kind; default 0
QString PobierzTekstStatusuReklamacji(int kod);       // complaint status; default 0 "przyjęta"
QString PobierzTekstStatusuZamowienia(int kod);       // customer order status; default 5 "zrealizowane"
QString PobierzTekstStatusuPlanuProdukcji(int kod);   // production plan status; default 0
QString PobierzTekstStatusuGotowosci(int kod);        // preparation status; default 0
QString PobierzTekstOperacjiKasowej(int kod, bool krotki);  // cash operation kind; default 0 "normalna"
QString PobierzTekstRodzajuPrzelewu(int kod);         // bank transfer kind 0..5, any other "Nieznany"
QString PobierzTekstStanuOtwarcia(int kod);           // 0 "otwarta", 2 "rozliczona", any other "zamknięta"
QString PobierzTekstZakresu(int kod);                 // 1 "Całościowy", any other "Cząstkowy"

// A document's reference to another document: "id;date;text". The outputs are filled as far as the fields
// read (id -1 when the first field is not a number, date 0 when the second does not read as a date); true only
// when all three are valid.
bool RozbierzOdwolanieDoDokumentu(const QString& odwolanie, int& dokId, TDateTime& data, QString& tekst);

// The third field of a ';'-separated text, only when a ';' closes it; otherwise the empty text.
QString PobierzTrzeciePoleTekstu(const QString& tekst);

// How the database values stock: 2 purchase prices by warehouse batches (batch accounting on), 1 FIFO
// purchase prices (system parameter CenaFifoWCenieMag not 0), 0 the warehouse price.
int PobierzRodzajCenyMagazynowej(bool rozliczaniePartii, int cenaFifoWCenieMag);

// The name of the warehouse price level for a stock-price source. Sources 1 and 2 have names of their own; any
// other source keeps the caller's fallback (the current caption of price level 6), or "ceny magazynowe" when
// the fallback is empty.
QString PobierzNazweCenMagazynowychWgRodzaju(int rodzaj, const QString& domyslna);
