// library/contractors/currencies/currency.h
#pragma once

#include "library/base/modules/element_module.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/query.h"

#include <QString>

class TDmORXWDWykazy;
class TORXBazaDanych;

// One currency: its row of Waluta and its dated two-sided rate history in KursWaluty.
//
// A currency has a sale rate (Kurs) and a purchase rate (KursZak), each with a default spread. The history holds
// per day a source rate, a spread, the effective rate and the rate table's number for each side; a side of a day
// is NULL as a whole when that day has no rate of that side. The history is edited in QKursy (cached updates)
// and every day written there is marked per side (OznaczZmianeKursu); saving writes only the marked sides of the
// marked days, so a side another user stored for the same day meanwhile survives.
//
// The default (domestic) currency (bit 0 of Znaczenie, at most one) always has the rates 1 and the spreads 0.
class TDmORXWaluta : public TDmORXElement {
public:
    // Bits of Znaczenie.
    static constexpr int kBitDomyslna = 1;
    static constexpr int kBitReszta = 2;
    static constexpr int kBitBezSprzedazy = 4;
    static constexpr int kBitBezZakupu = 8;
    static constexpr int kBitImportKursuSprzedazy = 16;
    static constexpr int kBitImportKursuZakupu = 32;
    // The table code under which currency changes are registered, and the change codes.
    static constexpr int kTabelaZmian = 15;
    static constexpr int kZmianaDodana = 185;
    static constexpr int kZmianaUsunieta = 186;
    static constexpr int kZmianaPrzywrocona = 187;
    static constexpr int kZmianaZmieniona = 188;

    TDmORXWaluta(QObject* owner, TORXKontekst* wykazy);

    // The rate history of the loaded currency, ordered by day; opened by its user (the edit form), never here.
    TKMQuery QKursy;

    // --- fields of the row ------------------------------------------------------------------------------------
    QString GetKod() const;
    void SetKod(const QString& kod);
    QString GetNazwa() const;
    void SetNazwa(const QString& nazwa);
    QString GetSkrot1() const;
    void SetSkrot1(const QString& skrot);
    QString GetSkrot100() const;
    void SetSkrot100(const QString& skrot);
    // Rates and spreads: 1 and 0 for the default currency without reading the columns. Writes raise 2006 beyond
    // plus or minus 1e11 - 0.0001 and keep the field as it was.
    long double GetKurs() const;
    void SetKurs(long double kurs);
    long double GetKursZak() const;
    void SetKursZak(long double kurs);
    long double GetSpread() const;
    void SetSpread(long double spread);
    long double GetSpreadZak() const;
    void SetSpreadZak(long double spread);
    bool GetAktywny() const;
    void SetAktywny(bool aktywny);
    bool GetUkrycNaKasie() const;
    void SetUkrycNaKasie(bool ukryc);
    // The flags of Znaczenie; "for sale" and "for purchase" are the clear bits 2 and 3.
    bool GetDomyslna() const { return Bit(kBitDomyslna); }
    void SetDomyslna(bool value) { UstawBit(kBitDomyslna, value); }
    bool GetReszta() const { return Bit(kBitReszta); }
    void SetReszta(bool value) { UstawBit(kBitReszta, value); }
    bool GetDlaSprzedazy() const { return !Bit(kBitBezSprzedazy); }
    void SetDlaSprzedazy(bool value) { UstawBit(kBitBezSprzedazy, !value); }
    bool GetDlaZakupu() const { return !Bit(kBitBezZakupu); }
    void SetDlaZakupu(bool value) { UstawBit(kBitBezZakupu, !value); }
    bool GetImportKursuSprzedazy() const { return Bit(kBitImportKursuSprzedazy); }
    void SetImportKursuSprzedazy(bool value) { UstawBit(kBitImportKursuSprzedazy, value); }
    bool GetImportKursuZakupu() const { return Bit(kBitImportKursuZakupu); }
    void SetImportKursuZakupu(bool value) { UstawBit(kBitImportKursuZakupu, value); }

    // --- the history ------------------------------------------------------------------------------------------
    // Marks the day of `data` as changed on the sale side (`sprzedaz`) or the purchase side.
    void OznaczZmianeKursu(bool sprzedaz, TDateTime data);
    const TMacSetOfIntegers& DniZmianSprzedazy() const { return dniSprzedazy_; }
    const TMacSetOfIntegers& DniZmianZakupu() const { return dniZakupu_; }
    // Writes the marked sides of the marked days of the open history to KursWaluty. Saving calls it.
    void ZapiszKursy(int id, bool nowa);
    // The sale rate of the newest history day before the day of `moment` that holds a sale rate: its rate, table
    // number and day, true. Without such a day: the current sale rate, an empty table number, today, false.
    bool PobierzKursNaDzien(TDateTime moment, long double& kurs, QString& nrTabeli, TDateTime& data);

    // --- hooks of the element ---------------------------------------------------------------------------------
    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override;
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("WalId"); }
    bool CzySaZmianyWBuforze() override;
    void PrzygotujWczytanie(int id) override;
    void ZamknijPowiazane() override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;

private:
    bool Bit(int bit) const;
    void UstawBit(int bit, bool value);
    // The checks before a save (2918, 2919, 2920) and the purchase rate taken from the sale rate when unset.
    void SprawdzPrzedZapisem(int pomijaneId);
    // "EUR/4.3125/4.2010": code, sale and purchase rate with 4 decimals and a point.
    QString TekstZmiany() const;

    TMacSetOfIntegers dniSprzedazy_;
    TMacSetOfIntegers dniZakupu_;
};

// Bit 0 of the integer in a Znaczenie field of any data set.
bool CzyWalutaDomyslna(const TMField& znaczenie);

// The default (domestic) currency, skipping `pomijaneId` (-1 none). True only when a currency carries bit 0;
// otherwise the outputs are those of the currency coded "PLN" (any letter case, empty short names "zł" and
// "gr"), or, without one, -1, active, "Złoty", "PLN", "zł", "gr".
bool ZnajdzWaluteKrajowa(TORXKontekst* wykazy, int& id, bool& aktywna, QString& nazwa, QString& kod,
                         QString& skrot1, QString& skrot100, int pomijaneId);
// The currency with the trimmed code (or name), skipping `pomijaneId` (-1 none); without one -1, false and
// empty texts.
bool ZnajdzWaluteWgKodu(TORXKontekst* wykazy, int& id, bool& aktywna, QString& nazwa, QString& kodZnaleziony,
                        const QString& kod, int pomijaneId);
bool ZnajdzWaluteWgNazwy(TORXKontekst* wykazy, int& id, bool& aktywna, QString& nazwaZnaleziona, QString& kod,
                         const QString& nazwa, int pomijaneId);
// The text that names a currency in messages: "Euro" (id: 3, status: aktywna, kod: EUR).
QString OpisWaluty(int id, bool aktywna, const QString& nazwa, const QString& kod);
// Right 1: the identity and flags of currencies. Right 42: the entry of rates.
bool CzyPrawoEdycjiWalut(TORXKontekst* wykazy);
bool CzyPrawoEdycjiKursow(TORXKontekst* wykazy);
// Deletes (Aktywny 0, change 186) or restores (Aktywny 1, change 187) a currency, in the caller's transaction
// or one of its own.
void UsunWalute(TORXBazaDanych& bazaDanych, int id);
void PrzywrocWalute(TORXBazaDanych& bazaDanych, int id);
