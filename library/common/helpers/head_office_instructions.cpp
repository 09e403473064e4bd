// library/common/helpers/head_office_instructions.cpp
#include "library/common/helpers/head_office_instructions.h"

#include "library/base/modules/context.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/number_tools.h"

#include <algorithm>
#include <limits>

namespace {

const QString kGrupa = QStringLiteral("PoleceniaZCentrali");

// Reads the items of one loaded group. A value that does not read as the key's kind counts as missing, so the
// key's default stays: a damaged row must not switch an instruction the other way.
class Odczyt {
public:
    explicit Odczyt(TMConfig& group) : group_(group) {}

    void Flaga(const char* key, bool& out, bool byDefault) const {
        int value = 0;
        out = Liczba(key, value) ? value != 0 : byDefault;
    }
    // A whole number (0 when missing); `hold` turns what was stored into what the field takes.
    template <typename Hold>
    void Calkowita(const char* key, int& out, Hold hold) const {
        int value = 0;
        out = Liczba(key, value) ? hold(value) : 0;
    }
    void Rozszerzona(const char* key, long double& out) const {
        out = 0;
        if (TMCfgParam* item = group_.FindParam(QLatin1String(key))) {
            try {
                out = TxfTools::FromDBField(item->GetValue());
            } catch (const EMException&) {
                out = 0;
            }
        }
    }
    void Data(const char* key, TDateTime& out) const {
        out = 0;
        if (TMCfgParam* item = group_.FindParam(QLatin1String(key))) out = item->GetAsDateTime();
    }
    void Tekst(const char* key, QString& out) const {
        TMCfgParam* item = group_.FindParam(QLatin1String(key));
        out = item != nullptr ? item->GetAsString().trimmed() : QString();
    }

private:
    bool Liczba(const char* key, int& value) const {
        TMCfgParam* item = group_.FindParam(QLatin1String(key));
        if (item == nullptr) return false;
        bool ok = false;
        const qlonglong stored = item->GetValue().trimmed().toLongLong(&ok);
        if (!ok) return false;
        value = static_cast<int>(std::clamp<qlonglong>(stored, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
        return true;
    }

    TMConfig& group_;
};

int JedenLubDwa(int value) { return value == 1 || value == 2 ? value : 0; }

}  // namespace

TORXPoleceniaCentraliDlaSklepu::TORXPoleceniaCentraliDlaSklepu(TORXKontekst& context) : context_(context) {}

void TORXPoleceniaCentraliDlaSklepu::Wczytaj() {
    TMConfig group;
    context_.GetBazaDanych()->WczytajKonfiguracje(group, kGrupa);
    const Odczyt r(group);
    r.Data("OstatniEksportZeSklepu", OstatniEksportZeSklepu);
    r.Data("PotwierdzenieEksportuZeSklepu", PotwierdzenieEksportuZeSklepu);
    r.Data("OstatniImportZCentrali", OstatniImportZCentrali);
    r.Flaga("EksportPelny", EksportPelny, true);
    r.Flaga("ReplikacjaSzyfrowana", ReplikacjaSzyfrowana, false);
    r.Calkowita("ReplikacjaParagonow", ReplikacjaParagonow, JedenLubDwa);
    r.Flaga("ReplikacjaSzablonowMenu", ReplikacjaSzablonowMenu, true);
    r.Flaga("ReplikacjaRegulPunktowych", ReplikacjaRegulPunktowych, false);
    r.Flaga("SumowaniePunktowWCentrali", SumowaniePunktowWCentrali, false);
    r.Flaga("NaliczaniePktLojWCentrali", NaliczaniePktLojWCentrali, false);
    r.Flaga("CentralnaObslugaReklamacji", CentralnaObslugaReklamacji, false);
    r.Flaga("WyborWSklepieReplikowanychTypowDok", WyborWSklepieReplikowanychTypowDok, false);
    r.Flaga("HZCPromocjaWSklepieZnosiBlokadeCenSp", HZCPromocjaWSklepieZnosiBlokadeCenSp, false);
    r.Flaga("BlokadaWzorcowPrzesuniec", BlokadaWzorcowPrzesuniec, true);
    r.Flaga("BlokadaWzorcowReceptur", BlokadaWzorcowReceptur, true);
    r.Flaga("BlokadaWzorcowZbiorczychReceptur", BlokadaWzorcowZbiorczychReceptur, true);
    r.Flaga("DokPrzesunieciaTylkoWzorce", DokPrzesunieciaTylkoWzorce, false);
    r.Flaga("StaleTekstyDokZCentrali", StaleTekstyDokZCentrali, false);
    r.Calkowita("StaleTekstyDokParamZCentrali", StaleTekstyDokParamZCentrali, [](int v) { return v; });
    r.Rozszerzona("MarginesProcBlokCenyZak", MarginesProcBlokCenyZak);
    r.Rozszerzona("MarginesPLNBlokCenyZak", MarginesPLNBlokCenyZak);
    r.Flaga("ReplikacjaTowarowWTrybieZgodnosci", ReplikacjaTowarowWTrybieZgodnosci, true);
    r.Calkowita("JakaBlokadaMarzy", JakaBlokadaMarzy, [](int v) { return std::clamp(v, 0, 1); });
    r.Tekst("SpecjalneBlokadyWSklepie", SpecjalneBlokadyWSklepie);
    r.Flaga("ReplikowacMniejDanychDoCentrali", ReplikowacMniejDanychDoCentrali, false);
    r.Flaga("WolnoDodawacKodyEAN", WolnoDodawacKodyEAN, true);
    r.Flaga("WolnoDodawacKodyWazone", WolnoDodawacKodyWazone, true);
    r.Flaga("WolnoDodawacKodyInne", WolnoDodawacKodyInne, true);
    r.Flaga("NarzucacSklepomBlokadeWydrukuEtykiet", NarzucacSklepomBlokadeWydrukuEtykiet, true);
    r.Flaga("NarzucacSklepomStraty", NarzucacSklepomStraty, true);
    r.Flaga("NarzucacSklepomZapasGenZamAsort", NarzucacSklepomZapasGenZamAsort, true);
    r.Calkowita("NarzucacSklepomUzycieZapasuZAsort", NarzucacSklepomUzycieZapasuZAsort,
                [](int v) { return v >= 0 && v <= 2 ? v : 0; });
    r.Flaga("NarzucacUzytkownikowNaSklepy", NarzucacUzytkownikowNaSklepy, false);
    r.Flaga("NarzucacRoleUzytkownikow", NarzucacRoleUzytkownikow, false);
    r.Flaga("NarzucacRoleKasjerow", NarzucacRoleKasjerow, false);
    r.Flaga("NarzucacPasekNarzedziowy", NarzucacPasekNarzedziowy, false);
    r.Calkowita("NarzucacWymuszanieZmianyHaslaUz", NarzucacWymuszanieZmianyHaslaUz,
                [](int v) { return std::clamp(v, 0, 9999); });
    r.Flaga("NarzucacSklepomKontroleStatusuDoZam", NarzucacSklepomKontroleStatusuDoZam, true);
    r.Calkowita("NarzucacSklepomCzasAlarmuReplikacji", NarzucacSklepomCzasAlarmuReplikacji,
                [](int v) { return std::max(v, 0); });
    r.Flaga("NarzucacSklepomUzywanieAlarmuReplikacji", NarzucacSklepomUzywanieAlarmuReplikacji, false);
    r.Flaga("NarzucacSklepomPowodyKorekty", NarzucacSklepomPowodyKorekty, false);
    r.Flaga("NarzucacSklepomJednostkiMiary", NarzucacSklepomJednostkiMiary, false);
    r.Flaga("NarzucacWzorceGrupowegoGenReceptur", NarzucacWzorceGrupowegoGenReceptur, false);
    r.Flaga("NarzucacUstawieniaAutoLogout", NarzucacUstawieniaAutoLogout, false);
    r.Flaga("NarzucacUstawieniaHaselUz", NarzucacUstawieniaHaselUz, false);
    r.Flaga("NarzucacDodatkiDoWynagrodzen", NarzucacDodatkiDoWynagrodzen, false);
    r.Flaga("NarzucacBankiIKontaBankowe", NarzucacBankiIKontaBankowe, false);
    r.Flaga("NarzucacProwizjeIOdsetki", NarzucacProwizjeIOdsetki, false);
    r.Flaga("NarzucacDefinicjeKodow", NarzucacDefinicjeKodow, false);
    r.Flaga("NarzucacMarzownik", NarzucacMarzownik, false);
    r.Flaga("NarzucacFlagiKrajow", NarzucacFlagiKrajow, false);
}

// --- TORXCenySklepuCentraliNaModemach ----------------------------------------------------------------------------

TORXCenySklepuCentraliNaModemach* AktualneCenySklepuCentraliNaModemach = nullptr;

TORXCenySklepuCentraliNaModemach::TORXCenySklepuCentraliNaModemach() : Ceny(std::make_unique<TMDataSet>()) {}

TORXCenySklepuCentraliNaModemach::~TORXCenySklepuCentraliNaModemach() {
    if (Ceny) Ceny->Close();
}

bool TORXCenySklepuCentraliNaModemach::IdzDoWiersza(int row) {
    Ceny->SetPosition(row);
    return Ceny->GetPosition() == row;
}

bool TORXCenySklepuCentraliNaModemach::ZnajdzTowar(int towId) {
    int row = -1;
    if (!IndeksTowarow.Contains(towId, row)) return false;
    return IdzDoWiersza(row);
}
