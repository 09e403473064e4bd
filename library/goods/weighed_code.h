// library/goods/weighed_code.h
#pragma once

#include "library/base/modules/element_module.h"

#include <QString>

#include <optional>
#include <vector>

class TORXBazaDanych;
class TORXKontekst;
class TDmORXListaJednostek;

// A weighed-code definition: one family of in-store 13-digit codes whose two-digit prefix (21..29, also 20 where
// the installation sets NietypowyKodWaga) says that the rest carries a goods number and a quantity or value.
//
// Its DodKontrola column packs two things: 10 x the PLU subgroup digits (0..2) of the fixed part, plus 1 when an
// extra check digit stands before the variable part.

// Decodes DodKontrola against the fixed length (held within 1..8): PLU subgroup digits 2 from 20, 1 from 10, else
// 0, never more than the fixed length less one; the extra check digit when the units digit is not 0.
void RozlozDodKontrola(int wartosc, int czescStala, int& cyfryPLU, bool& dodatkowaCyfra);
// 10 x the PLU subgroup digits (held within 0..2), + 1 with the extra check digit.
int SpakujDodKontrola(int cyfryPLU, bool dodatkowaCyfra);
// The 13-character picture of a definition: the prefix, G per PLU subgroup digit, S for the rest of the fixed
// part, K for the extra check digit, ? for the variable part and the final K (21GGSSSK????K).
QString UtworzFormatKoduWazonego(int prefix, int czescStala, int cyfryPLU, bool dodatkowaCyfra);
// The installation allows prefix 20 (Konfig section ParametryZewn, key NietypowyKodWaga not 0; missing: off).
bool CzyNietypowyKodWaga(TORXBazaDanych& bazaDanych);
// Deletes a definition, stamps the configuration change marker and registers the change (152), in the caller's
// transaction or one of its own. Goods codes that follow the definition are not looked at.
void UsunKodWazony(TORXBazaDanych& bazaDanych, int id);

// The unit weighed codes default to: the unit whose name in lower case is `nazwaKg` ("kg" in Polish), else the
// first unit whose precision code is above 0, else the first unit; the list is ordered by name. Raises 2003 when
// there is no unit at all.
int DomyslnaJednostkaKoduWazonego(TDmORXListaJednostek& jednostki, const QString& nazwaKg);
// `jmId` while such a unit exists, else the default unit (the kg text taken from key `kluczKg` of the weighed-code
// texts).
int JednostkaKoduWazonego(TORXKontekst* wykazy, std::optional<int> jmId, const QString& sekcja, const QString& kluczKg);

// One weighed-code definition: its row of KodWazony. Every getter holds what it reads within the allowed range and
// every setter what it writes, so a definition never fails for an out-of-range value. Saving refuses a prefix that
// another definition has (2866 naming it, also when another user saved it at the same moment), stamps the
// configuration change marker and registers the change (151 added, 153 changed).
class TDmORXKodWazony : public TDmORXElement {
public:
    static constexpr int kTabelaZmian = 8;
    static constexpr int kZmianaDodany = 151;
    static constexpr int kZmianaUsuniety = 152;
    static constexpr int kZmianaZmieniony = 153;

    TDmORXKodWazony(QObject* owner, TORXKontekst* wykazy);

    // The lowest prefix allowed: 20 with NietypowyKodWaga, 21 without (as read at the last open).
    int NajnizszyPrefix() const { return nietypowyKodWaga_ ? 20 : 21; }

    int GetPrefix() const;
    void SetPrefix(int prefix);
    QString GetNazwa() const;
    void SetNazwa(const QString& nazwa);
    int GetCzescStala() const;
    void SetCzescStala(int czescStala);
    // 0 quantity or weight, 1 value.
    int GetWartoscWKodzie() const;
    void SetWartoscWKodzie(int wartosc);
    int GetCyfryPLU() const;
    void SetCyfryPLU(int cyfryPLU);
    bool GetDodatkowaCyfraKontrolna() const;
    void SetDodatkowaCyfraKontrolna(bool jest);
    int GetPrecyzjaWKodzie() const;
    void SetPrecyzjaWKodzie(int precyzja);
    // The stored unit while it exists, else the default unit.
    int GetJMId() const;
    // An id of 0 or less stores the first unit by name.
    void SetJMId(int jmId);
    // The definition's picture (UtworzFormatKoduWazonego).
    QString GetFormat() const;

    // The definition form is a window of its own, plugged in above this library.
    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override { return nullptr; }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("KWId"); }
    void PrzygotujWczytanie(int id) override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;

private:
    TMField& Pole(const char* nazwa) const;
    int Liczba(const char* nazwa) const;
    // Raises 2866 when a definition other than `pomijaneId` (-1 none) has the prefix.
    void SprawdzPrefix(int prefix, int pomijaneId) const;
    // The values of the insert and update, in their order: clamped prefix, name, clamped fixed length, the stored
    // WartoscWKodzie and DodKontrola, clamped precision, the unit from its getter.
    std::vector<std::optional<QString>> Wartosci() const;
    // Runs the insert or update; the prefix's unique index turns a simultaneous twin into 2866.
    void ZapiszWiersz(const QString& sql, std::vector<std::optional<QString>> wartosci, int pomijaneId);

    bool nietypowyKodWaga_ = false;
};
