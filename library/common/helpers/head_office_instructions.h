// library/common/helpers/head_office_instructions.h
#pragma once

#include "platform/foundation/date_time.h"
#include "platform/foundation/integer_sets.h"

#include <QString>

#include <memory>

class TMCustomDataSet;
class TORXKontekst;

// The head office's instructions for a shop of its network, as it left them in the shop's `Konfig` group
// "PoleceniaZCentrali": what is replicated and how, what is imposed on the shop, which codes it may add, and the
// margins that lock purchase prices. Short-lived: created, loaded, read and freed by its caller.
class TORXPoleceniaCentraliDlaSklepu {
public:
    // Keeps the context; sets every field to its default. No database access.
    explicit TORXPoleceniaCentraliDlaSklepu(TORXKontekst& context);

    // Reads the group and sets every field: a missing key, or a stored value that does not read as the key's
    // kind, gives the key's default; numbers are held within their ranges. A database failure passes on.
    void Wczytaj();

    TDateTime OstatniEksportZeSklepu = 0;
    TDateTime PotwierdzenieEksportuZeSklepu = 0;
    TDateTime OstatniImportZCentrali = 0;
    bool EksportPelny = true;
    bool ReplikacjaSzyfrowana = false;
    int ReplikacjaParagonow = 0;  // 0, 1 or 2
    bool ReplikacjaSzablonowMenu = true;
    bool ReplikacjaRegulPunktowych = false;
    bool SumowaniePunktowWCentrali = false;
    bool NaliczaniePktLojWCentrali = false;
    bool CentralnaObslugaReklamacji = false;
    bool WyborWSklepieReplikowanychTypowDok = false;
    bool HZCPromocjaWSklepieZnosiBlokadeCenSp = false;
    bool BlokadaWzorcowPrzesuniec = true;
    bool BlokadaWzorcowReceptur = true;
    bool BlokadaWzorcowZbiorczychReceptur = true;
    bool DokPrzesunieciaTylkoWzorce = false;
    bool StaleTekstyDokZCentrali = false;
    int StaleTekstyDokParamZCentrali = 0;
    long double MarginesProcBlokCenyZak = 0;  // a percentage margin that locks purchase prices
    long double MarginesPLNBlokCenyZak = 0;   // an amount margin in the national currency
    bool ReplikacjaTowarowWTrybieZgodnosci = true;
    int JakaBlokadaMarzy = 0;  // 0..1
    QString SpecjalneBlokadyWSklepie;
    bool ReplikowacMniejDanychDoCentrali = false;
    bool WolnoDodawacKodyEAN = true;
    bool WolnoDodawacKodyWazone = true;
    bool WolnoDodawacKodyInne = true;
    bool NarzucacSklepomBlokadeWydrukuEtykiet = true;
    bool NarzucacSklepomStraty = true;
    bool NarzucacSklepomZapasGenZamAsort = true;
    int NarzucacSklepomUzycieZapasuZAsort = 0;  // 0, 1 or 2
    bool NarzucacUzytkownikowNaSklepy = false;
    bool NarzucacRoleUzytkownikow = false;
    bool NarzucacRoleKasjerow = false;
    bool NarzucacPasekNarzedziowy = false;
    int NarzucacWymuszanieZmianyHaslaUz = 0;  // 0..9999
    bool NarzucacSklepomKontroleStatusuDoZam = true;
    int NarzucacSklepomCzasAlarmuReplikacji = 0;  // 0 or more
    bool NarzucacSklepomUzywanieAlarmuReplikacji = false;
    bool NarzucacSklepomPowodyKorekty = false;
    bool NarzucacSklepomJednostkiMiary = false;
    bool NarzucacWzorceGrupowegoGenReceptur = false;
    bool NarzucacUstawieniaAutoLogout = false;
    bool NarzucacUstawieniaHaselUz = false;
    bool NarzucacDodatkiDoWynagrodzen = false;
    bool NarzucacBankiIKontaBankowe = false;
    bool NarzucacProwizjeIOdsetki = false;
    bool NarzucacDefinicjeKodow = false;
    bool NarzucacMarzownik = false;
    bool NarzucacFlagiKrajow = false;

private:
    TORXKontekst& context_;
};

// The head office's prices of one shop with indexed access by goods id. Nothing here loads such a set: the
// current instance pointer stays empty unless a loader registers one.
class TORXCenySklepuCentraliNaModemach {
public:
    TORXCenySklepuCentraliNaModemach();
    ~TORXCenySklepuCentraliNaModemach();
    TORXCenySklepuCentraliNaModemach(const TORXCenySklepuCentraliNaModemach&) = delete;
    TORXCenySklepuCentraliNaModemach& operator=(const TORXCenySklepuCentraliNaModemach&) = delete;

    // Moves the price rows to `row`; whether they stand on that row afterwards.
    bool IdzDoWiersza(int row);
    // Looks the goods id up in the index and moves to its row; false when the goods have no row.
    bool ZnajdzTowar(int towId);

    unsigned Tryb = 0;
    std::unique_ptr<TMCustomDataSet> Ceny;  // the price rows of the shop
    TMacIntegerIndex IndeksTowarow;          // goods id -> row of Ceny
};

// The current set of head-office prices, or none.
extern TORXCenySklepuCentraliNaModemach* AktualneCenySklepuCentraliNaModemach;
