// library/contractors/countries/country.h
#pragma once

#include "library/base/modules/element_module.h"
#include "library/common/helpers/vat_rate_helpers.h"

#include <QString>

#include <optional>
#include <vector>

// One country: its row of Kraj (code, name, basic currency, active flag, flag picture file) and the VAT rates
// that apply in it (KrajStawka), held in memory as a rate set and written on save only when they differ from the
// stored ones, so that an unchanged country keeps its rate rows as they are.
//
// Saving refuses an empty name (2934) or code (2935), a missing currency (2937), a code another country has,
// deleted ones included (2936), and a currency id that names no currency (2938). Every write registers its change
// for other programs (165 insert, 166 update, 167 delete, 168 restore; table code 19).
class TDmORXKraj : public TDmORXElement {
public:
    // `edytowalny` clear keeps the edit form from saving (the contractor card opens countries that way).
    TDmORXKraj(QObject* owner, TORXKontekst* wykazy, bool edytowalny = true);

    // -1 when NULL; a negative id stores NULL.
    int GetWalId() const;
    void SetWalId(int walId);
    // Texts as stored; the setters trim, cut to the column's length (10, 60, 100) and trim again.
    QString GetKod() const;
    void SetKod(const QString& kod);
    QString GetNazwa() const;
    void SetNazwa(const QString& nazwa);
    QString GetZdjecieFlagi() const;
    void SetZdjecieFlagi(const QString& plik);
    bool GetAktywny() const;
    void SetAktywny(bool aktywny);
    bool GetEdytowalny() const { return edytowalny_; }

    // The country's rates, highest first (exempt last).
    int GetLiczbaStawek() const { return stawki_.GetIlosc(); }
    qint16 GetStawka(int index) const { return stawki_.GetStawka(index); }
    const TORXStawkiVat& Stawki() const { return stawki_; }
    // Adds the rate (held within -1..10000) / removes the rate at the index; either marks the rates changed.
    void DodajStawke(int stawka);
    void UsunStawke(int index);
    // Empties `stawki` and fills it with the stored rates of country `krajId`.
    void WczytajStawki(TORXStawkiVat& stawki, int krajId) const;

    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override;
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("KrajId"); }
    bool CzySaZmianyWBuforze() override;
    void PrzygotujWczytanie(int id) override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;

private:
    // The checks before every write; `id` is the row being updated, -1 for an insert.
    void SprawdzPrzedZapisem(int id) const;
    // WalId, Kod, Nazwa, Aktywny, ZdjecieFlagi as bound to the insert and the update.
    std::vector<std::optional<QString>> WartosciKolumn() const;
    void ZapiszStawki(int id) const;

    TORXStawkiVat stawki_;
    bool stawkiZmienione_ = false;
    const bool edytowalny_;
};

// Deletes (deactivates) the country after its in-use checks, in the caller's transaction or one of its own:
// 2939 when a shop, 2940 when a price change schedule entry, 2962 when a contractor refers to it.
void UsunKraj(TORXBazaDanych& db, int krajId);
// Makes a deleted country active again, with no check.
void PrzywrocKraj(TORXBazaDanych& db, int krajId);
// The change description: the trimmed code, "/WalId=", the currency id, "/" and the name.
QString OpisKraju(int walId, const QString& kod, const QString& nazwa);
// The country of that code (trimmed), deleted ones included, and its name; -1 and an empty name when none.
int ZnajdzKrajPoKodzie(TORXKontekst* wykazy, const QString& kod, QString& nazwa);
// The country of that name, and its code; -1 and an empty code when none. Of several countries of one name, the
// one the database gives first.
int ZnajdzKrajPoNazwie(TORXKontekst* wykazy, const QString& nazwa, QString& kod);
