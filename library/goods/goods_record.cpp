// library/goods/goods_record.cpp
#include "library/goods/goods_record.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/head_office_control.h"
#include "library/common/helpers/head_office_instructions.h"
#include "library/common/helpers/number_helpers.h"
#include "library/common/helpers/vat_rate_helpers.h"
#include "library/common/prices/price_modifiers.h"
#include "library/contractors/excise/excise_group.h"
#include "library/contractors/lists/contractor_list.h"
#include "library/goods/assortment_list.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/database/goods_buffer.h"
#include "platform/foundation/config.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/number_tools.h"

#include <algorithm>
#include <utility>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxTow");

// Application types of the connection with rules of their own: 6 saves goods without the checks and takes the
// send-to-devices default of replicated goods at a shop; 2 and 6 make typed short names unique at once.
constexpr int kAplikacjaReplikacji = 6;
constexpr int kAplikacjaBezSprawdzaniaSkrotu = 2;

// Rights tested before a new goods card is made.
constexpr int kPrawoNowychTowarow = 12;
constexpr int kPrawoNowejPrasy = 78;

constexpr int kDlugoscOpisu = 60;
constexpr int kNajwiekszaDrukarka = 10;

// The fields of the record's row, in the order of the columns of Towar, then the joined ones.
struct Kolumna {
    const char* nazwa;
    TMFieldType typ;
};
constexpr Kolumna kKolumny[] = {
    {"TowId", TMFieldType::ftInteger},
    {"AsId", TMFieldType::ftInteger},
    {"ArtId", TMFieldType::ftInteger},
    {"JMId", TMFieldType::ftInteger},
    {"KatId", TMFieldType::ftInteger},
    {"Producent", TMFieldType::ftInteger},
    {"Nazwa", TMFieldType::ftString},
    {"Skrot", TMFieldType::ftString},
    {"Kod", TMFieldType::ftString},
    {"SubsysKoduGlownego", TMFieldType::ftString},
    {"KodGlownyCentralny", TMFieldType::ftInteger},
    {"TypTowaru", TMFieldType::ftInteger},
    {"Indeks1", TMFieldType::ftString},
    {"Indeks2", TMFieldType::ftString},
    {"Opis1", TMFieldType::ftString},
    {"Opis2", TMFieldType::ftString},
    {"Opis3", TMFieldType::ftString},
    {"Opis4", TMFieldType::ftString},
    {"TermWazn", TMFieldType::ftInteger},
    {"Marza", TMFieldType::ftExtended},
    {"HurtRabat", TMFieldType::ftExtended},
    {"NocNarzut", TMFieldType::ftExtended},
    {"OpcjaMarzy", TMFieldType::ftInteger},
    {"OpcjaRabatu", TMFieldType::ftInteger},
    {"OpcjaNarzutu", TMFieldType::ftInteger},
    {"CenaEw", TMFieldType::ftExtended},
    {"CenaDet", TMFieldType::ftExtended},
    {"CenaHurt", TMFieldType::ftExtended},
    {"CenaNoc", TMFieldType::ftExtended},
    {"CenaDod", TMFieldType::ftExtended},
    {"CenaOtwarta", TMFieldType::ftInteger},
    {"PoziomCen", TMFieldType::ftInteger},
    {"PrefPLU", TMFieldType::ftInteger},
    {"Stawka", TMFieldType::ftInteger},
    {"IleWZgrzewce", TMFieldType::ftExtended},
    {"IleWCalosci", TMFieldType::ftExtended},
    {"KodZgrzewki", TMFieldType::ftString},
    {"Aktywny", TMFieldType::ftInteger},
    {"Zmiana", TMFieldType::ftDateTime},
    {"OpakId", TMFieldType::ftInteger},
    {"IleWOpak", TMFieldType::ftExtended},
    {"Tandem", TMFieldType::ftInteger},
    {"Waga", TMFieldType::ftInteger},
    {"Szerokosc", TMFieldType::ftInteger},
    {"Wysokosc", TMFieldType::ftInteger},
    {"Glebokosc", TMFieldType::ftInteger},
    {"CKU", TMFieldType::ftString},
    {"KodCN", TMFieldType::ftString},
    {"BlokDostawcow", TMFieldType::ftInteger},
    {"BlokCenyZak", TMFieldType::ftInteger},
    {"BlokCenSp", TMFieldType::ftInteger},
    {"BlokZmian", TMFieldType::ftInteger},
    {"Rezerwa1", TMFieldType::ftString},
    {"Rezerwa2", TMFieldType::ftString},
    {"NrDrukarki", TMFieldType::ftInteger},
    {"SledzPartii", TMFieldType::ftInteger},
    {"KCStatus", TMFieldType::ftString},
    {"KCCenySp", TMFieldType::ftString},
    {"ObslugaPartii", TMFieldType::ftInteger},
    {"Akcyzowy", TMFieldType::ftInteger},
    {"Przeznaczenie", TMFieldType::ftInteger},
    {"UkrycNaKasie", TMFieldType::ftInteger},
    {"NrDrukarek", TMFieldType::ftString},
    {"StatusZam", TMFieldType::ftInteger},
    {"NowoscOd", TMFieldType::ftDateTime},
    {"NowoscPrzez", TMFieldType::ftInteger},
    {"WysylacNaSklepInternetowy", TMFieldType::ftInteger},
    {"MinCenaSp", TMFieldType::ftExtended},
    {"GrupaGTU", TMFieldType::ftString},
    {"Lokalizacja", TMFieldType::ftString},
    {"KrajIdPochodzenia", TMFieldType::ftInteger},
};

void Deklaruj(TKMQuery& query, std::initializer_list<Kolumna> kolumny) {
    for (const Kolumna& k : kolumny) query.Fields().Add(QString::fromLatin1(k.nazwa), k.typ);
    query.SetCachedUpdates(true);
}

TDmORXTowar::TFabrykaFormularza& Fabryka() {
    static TDmORXTowar::TFabrykaFormularza fabryka;
    return fabryka;
}

TDmORXTowar::TNazwySkrocone& NazwySkrocone() {
    static TDmORXTowar::TNazwySkrocone nazwy;
    return nazwy;
}

int Parametr(TDmORXWDWykazy* wykazy, int numer) { return wykazy->PobierzParametr(numer, true)->GetAsInteger(); }

bool CzyPendingi(const TKMQuery& query) { return query.IsOpen() && query.GetUpdatesPending(); }

QString BladOdczytu(const char* klucz) {
    return TMLgTools::GetString(kSekcja, QString::fromLatin1(klucz), 0, QStringLiteral("<błąd odczytu>"));
}

}  // namespace

// A dictionary record the goods item names (its article or unit), read again only when the id changes.
struct TDmORXTowar::Slowo {
    bool wczytane = false;
    int id = -1;
    QString nazwa;
    int precyzja = 3;
};

TDmORXTowar::TDmORXTowar(QObject* owner, TDmORXWDWykazy* wykazy)
    : TDmORXElement(owner, wykazy),
      kontekst_(wykazy),
      artykul_(std::make_unique<Slowo>()),
      jednostka_(std::make_unique<Slowo>()) {
    for (const Kolumna& k : kKolumny) Query.Fields().Add(QString::fromLatin1(k.nazwa), k.typ);
    Query.SetCachedUpdates(true);
    Deklaruj(QStany, {{"MagId", TMFieldType::ftInteger},
                      {"Nazwa", TMFieldType::ftString},
                      {"StanMag", TMFieldType::ftExtended},
                      {"BlokadaMag", TMFieldType::ftExtended},
                      {"CenaMag", TMFieldType::ftExtended},
                      {"StanMin", TMFieldType::ftExtended},
                      {"StanMax", TMFieldType::ftExtended}});
    Deklaruj(QDodKody, {{"Kolejnosc", TMFieldType::ftInteger},
                        {"Skrot", TMFieldType::ftString},
                        {"Kod", TMFieldType::ftString},
                        {"PoziomCen", TMFieldType::ftInteger},
                        {"PrefPLU", TMFieldType::ftInteger},
                        {"IleWKodzie", TMFieldType::ftExtended},
                        {"Wyslany", TMFieldType::ftInteger},
                        {"SubsysKoduDod", TMFieldType::ftString},
                        {"KodCentralny", TMFieldType::ftInteger}});
    Deklaruj(QWartosci, {{"ParId", TMFieldType::ftInteger}, {"Wartosc", TMFieldType::ftInteger}});
    Deklaruj(QDodatki, {{"Kolejnosc", TMFieldType::ftInteger},
                        {"DodTowId", TMFieldType::ftInteger},
                        {"Ilosc", TMFieldType::ftExtended},
                        {"Cena", TMFieldType::ftExtended},
                        {"Domyslny", TMFieldType::ftInteger},
                        {"Obowiazkowy", TMFieldType::ftInteger},
                        {"Param1", TMFieldType::ftInteger},
                        {"NazwaDodatku", TMFieldType::ftString},
                        {"StawkaDodatku", TMFieldType::ftInteger}});

    MarzeZAsortymentu = Parametr(wykazy, 91) != 0;
    WszystkieCenySpLiczoneOdCenyZak = Parametr(wykazy, 4) != 0;
    SprzedazKontenerow = Parametr(wykazy, 82) != 0;
}

TDmORXTowar::~TDmORXTowar() = default;

void TDmORXTowar::AfterConstruction() {
    // A user who may add main assortments never meets a goods card without a valid default assortment.
    if (BazaDanych().GetUprawnienia().Contains(133)) ZapewnijDomyslnyAsortyment(kontekst_);
    DomyslnyAsortyment = Parametr(kontekst_, 33);
    DomyslnaJM = Parametr(kontekst_, 35);
    DomyslnaStawka = kontekst_->PobierzParametr(26, true)->GetAsString().trimmed();
    DomyslnyRabatNaKasach = kontekst_->PobierzParametr(27, true)->GetAsExtended();
    UlamkoweStawkiVat = Parametr(kontekst_, 59) != 0;
    PrefixCKU = kontekst_->PobierzParametr(418, true)->GetAsString().trimmed();
    AutomatycznePLU = Parametr(kontekst_, 39) != 0;
    BlokadaSkrotu = Parametr(kontekst_, 37) != 0;
    BlokadaStawki = Parametr(kontekst_, 38) != 0;
    BlokadaKodu = true;
    RachunekMarzy = Parametr(kontekst_, 1) != 0 ? 1 : 0;
    RachunekRabatuHurtowego = Parametr(kontekst_, 2) != 0 ? 1 : 0;
    RachunekNarzutuNocnego = Parametr(kontekst_, 3) != 0 ? 1 : 0;
    const int cenaOtwarta = Parametr(kontekst_, 5);
    DomyslnieCenaOtwarta = cenaOtwarta == 1 || cenaOtwarta == 2 ? cenaOtwarta : 0;
    const bool replikacjaWSklepie = BazaDanych().GetTypAplikacji() == kAplikacjaReplikacji && CzySklep();
    WysNaKasyNowyTowar = Parametr(kontekst_, replikacjaWSklepie ? 51 : 50) != 0;
    TDmORXElement::AfterConstruction();
}

// --- element operations --------------------------------------------------------------------------------------

void TDmORXTowar::UstawFabrykeFormularza(TFabrykaFormularza fabryka) { Fabryka() = std::move(fabryka); }

void TDmORXTowar::UstawNazwySkrocone(TNazwySkrocone nazwy) { NazwySkrocone() = std::move(nazwy); }

std::unique_ptr<IORXFormularzElementu> TDmORXTowar::UtworzFormularz() {
    if (!Fabryka()) throw EMException(QStringLiteral("Okno karty towaru nie zostało zainstalowane w programie."));
    return Fabryka()(*this);
}

bool TDmORXTowar::CzySaZmianyWBuforze() {
    if (CzyPendingi(QStany) || CzyPendingi(QDodKody) || CzyPendingi(QDodatki)) return true;
    if (Dostawcy && Dostawcy->Query.GetUpdatesPending()) return true;
    if (Odbiorcy && Odbiorcy->Query.GetUpdatesPending()) return true;
    if (SkladnikiAkcyzyZmienione) return true;
    return TDmORXElement::CzySaZmianyWBuforze();
}

void TDmORXTowar::PrzygotujWczytanie(int id) {
    const QString towId = QString::number(id);
    QString sql = QStringLiteral("select T.*,\r\n");
    // The control marks are read only while head-office control is in force. Notatki holds one row per slot
    // (its key), so these sub-selects need no row limit.
    if (kontekst_->KontrolaCentralna && kontekst_->KontrolaCentralna->CzyAktywna()) {
        sql += QStringLiteral(" (select Tekst from Notatki\r\n  where TowId = ") + towId +
               QStringLiteral(" and Kolejnosc = ") + QString::number(kSlotKCStatus) +
               QStringLiteral(") as KCStatus,\r\n (select Tekst from Notatki\r\n  where TowId = ") + towId +
               QStringLiteral(" and Kolejnosc = ") + QString::number(kSlotKCCenySp) +
               QStringLiteral(") as KCCenySp,\r\n");
    }
    sql += QStringLiteral(" (select top 1 Tekst from Notatki where TowId = ") + towId +
           QStringLiteral(" and Kolejnosc = ") + QString::number(kSlotDrukarek) +
           QStringLiteral(") as NrDrukarek,\r\n (select top 1 Tekst from Notatki where TowId = ") + towId +
           QStringLiteral(" and Kolejnosc = ") + QString::number(kSlotLokalizacji) +
           QStringLiteral(") as Lokalizacja,\r\n P.OpakId, P.IleWOpak, P.Tandem\r\n");
    if (BazaDanych().Sql().UsesAnsiJoins()) {
        sql += QStringLiteral("from Towar T left outer join Powiazanie P on (T.TowId = P.TowId)\r\nwhere T.TowId = ") +
               towId;
    } else {
        sql += QStringLiteral("from Towar T, Powiazanie P\r\nwhere T.TowId *= P.TowId\r\nand   T.TowId = ") + towId;
    }
    Query.GetSQL() = BazaDanych().ZamienTopNaLimit(sql);
    Query.Params() = {};
}

void TDmORXTowar::ZapomnijPowiazane() {
    SkladnikiAkcyzyZmienione = false;
    Dostawcy.reset();
    Odbiorcy.reset();
    for (TKMQuery* q : {&QDodKody, &QStany, &QWartosci, &QDodatki}) q->Close();
}

void TDmORXTowar::ZamknijPowiazane() { ZapomnijPowiazane(); }

void TDmORXTowar::PoOtwarciu(bool nowy, int id) {
    KCStatusZmieniony = false;
    KCCenySpZmienione = false;
    ZapomnijPowiazane();
    for (TKMQuery* q : {&QDodKody, &QStany, &QWartosci, &QDodatki}) BazaDanych().PowiazQuery(*q);
    if (!nowy) {
        if (kontekst_->BuforTowarow != nullptr) {
            const TMField* zmiana = Pole(QStringLiteral("Zmiana"));
            kontekst_->BuforTowarow->WczytajTowar(id, zmiana->GetIsNull() ? 0 : zmiana->GetAsDateTime());
        }
        return;
    }
    WpiszDomyslne();
}

void TDmORXTowar::WpiszDomyslne() {
    SetAsId(DomyslnyAsortyment);
    SetArtId(-1);
    SetJMId(DomyslnaJM);
    SetKatId(-1);
    SetProducent(-1);
    // A default rate that is no rate leaves the item without one; the save refuses it then, not the card.
    try {
        Pole(QStringLiteral("Stawka"))->SetAsInteger(TekstNaStawkeVat(DomyslnaStawka, UlamkoweStawkiVat));
    } catch (const EMException&) {
        Pole(QStringLiteral("Stawka"))->SetNull();
    }

    SetNazwa(QString());
    SetSkrot(QString());
    SetKod(QString());
    SetTypTowaru(0);
    SetIndeks1(QString());
    SetIndeks2(QString());
    SetOpis1(QString());
    SetOpis2(QString());
    SetOpis3(QString());
    SetOpis4(QString());
    SetTermWazn(0);

    // A percentage of 0 is the same in both calculation kinds: it is kept in the kind the card shows.
    auto zeroProcent = [this](const char* kolumna, const char* opcja, int rachunek) {
        Pole(QString::fromLatin1(kolumna))->SetAsExtended(0);
        Pole(QString::fromLatin1(opcja))->SetAsInteger(rachunek);
    };
    zeroProcent("Marza", "OpcjaMarzy", RachunekMarzy);
    if (WszystkieCenySpLiczoneOdCenyZak) {
        zeroProcent("HurtRabat", "OpcjaRabatu", RachunekMarzy);
        zeroProcent("NocNarzut", "OpcjaNarzutu", RachunekMarzy);
    } else {
        zeroProcent("HurtRabat", "OpcjaRabatu", RachunekRabatuHurtowego);
        zeroProcent("NocNarzut", "OpcjaNarzutu", RachunekNarzutuNocnego);
    }
    for (const char* cena : {"CenaEw", "CenaDet", "CenaHurt", "CenaNoc", "CenaDod"})
        UstawCeneWPolu(*Pole(QString::fromLatin1(cena)), 0);

    Pole(QStringLiteral("CenaOtwarta"))->SetAsInteger(DomyslnieCenaOtwarta);
    Pole(QStringLiteral("PoziomCen"))->SetAsInteger(WysNaKasyNowyTowar ? 0 : 1);  // stored inverted
    Pole(QStringLiteral("PrefPLU"))->SetAsInteger(0);
    UstawIloscWPolu(*Pole(QStringLiteral("IleWZgrzewce")), 0);
    UstawIloscWPolu(*Pole(QStringLiteral("IleWCalosci")), 0);

    SetAktywny(true);
    SetWaga(0);
    SetSzerokosc(0);
    SetWysokosc(0);
    SetGlebokosc(0);
    SetStatusZam(0);

    Pole(QStringLiteral("Rezerwa1"))->SetAsString(FormatujRezerwe1(0, QString(), 1));
    TORXRabatKontrahenta rabatKasowy(false, false);
    rabatKasowy.UstawWartosc(DomyslnyRabatNaKasach);
    Pole(QStringLiteral("Rezerwa2"))->SetAsString(FormatujRezerwe2(0, rabatKasowy.PobierzWartosc(), 0, 0));

    SetSledzPartii(0);
    SetObslugaPartii(0);
    SetCKU(QString());
    SetKodCN(QString());
    SetGrupaGTU(QString());
    SetLokalizacja(QString());
    SetBlokDostawcow(false);
    SetBlokCenyZak(false);
    SetBlokCenSp(false);
    SetBlokZmian(false);
    SetNrDrukarki(0);
    SetAkcyzowy(0);
    SetPrzeznaczenieUE(true);
    SetPrzeznaczeniePozaUE(true);
    SetUkrycNaKasie(0);
    SetMinCenaSp(0);
    SetKrajIdPochodzenia(-1);
}

// Saving a goods item (the checks, the insert and the update with their satellites) is built on top of this
// record; until it is there a save is refused rather than half done.
int TDmORXTowar::DodajRekord() { throw EORXWDError(2007); }

void TDmORXTowar::AktualizujRekord(int) { throw EORXWDError(2007); }

// --- field helpers ------------------------------------------------------------------------------------------

TMField* TDmORXTowar::Pole(const QString& name) const { return Query.FieldByName(name); }

int TDmORXTowar::Odwolanie(const QString& name) const {
    const TMField* f = Pole(name);
    return f->GetIsNull() ? -1 : f->GetAsInteger();
}

void TDmORXTowar::UstawOdwolanie(const QString& name, int value) {
    if (value < 0)
        Pole(name)->SetNull();
    else
        Pole(name)->SetAsInteger(value);
}

int TDmORXTowar::LiczbaNieujemna(const QString& name) const {
    const TMField* f = Pole(name);
    return f->GetIsNull() ? 0 : std::max(0, f->GetAsInteger());
}

void TDmORXTowar::UstawLiczbeNieujemna(const QString& name, int value) { Pole(name)->SetAsInteger(std::max(0, value)); }

void TDmORXTowar::UstawTekst(const QString& name, const QString& value) { Pole(name)->SetAsString(value); }

void TDmORXTowar::UstawFlage(const QString& name, bool value) { Pole(name)->SetAsInteger(value ? 1 : 0); }

bool TDmORXTowar::CzySklep() {
    int nrSklepu = 0;
    int liczbaSklepow = 0;
    return kontekst_->PobierzNrSklepu(nrSklepu, liczbaSklepow, false);
}

// --- identity, name and code ---------------------------------------------------------------------------------

int TDmORXTowar::GetAsId() const { return Odwolanie(QStringLiteral("AsId")); }
void TDmORXTowar::SetAsId(int value) { UstawOdwolanie(QStringLiteral("AsId"), value); }
int TDmORXTowar::GetArtId() const { return Odwolanie(QStringLiteral("ArtId")); }
void TDmORXTowar::SetArtId(int value) { UstawOdwolanie(QStringLiteral("ArtId"), value); }
int TDmORXTowar::GetJMId() const { return Odwolanie(QStringLiteral("JMId")); }
// A negative unit is kept as given: the checks before saving refuse it with their own message.
void TDmORXTowar::SetJMId(int value) { Pole(QStringLiteral("JMId"))->SetAsInteger(value); }
int TDmORXTowar::GetKatId() const { return Odwolanie(QStringLiteral("KatId")); }
void TDmORXTowar::SetKatId(int value) { UstawOdwolanie(QStringLiteral("KatId"), value); }
int TDmORXTowar::GetProducent() const { return Odwolanie(QStringLiteral("Producent")); }
void TDmORXTowar::SetProducent(int value) { UstawOdwolanie(QStringLiteral("Producent"), value); }

QString TDmORXTowar::GetNazwa() const { return Pole(QStringLiteral("Nazwa"))->GetAsString(); }

void TDmORXTowar::SetNazwa(const QString& value) {
    const QString nowa = value.trimmed();
    const bool inna = nowa != GetNazwa().trimmed();
    UstawTekst(QStringLiteral("Nazwa"), nowa);
    if (inna && GetSkrot().trimmed().isEmpty() && NazwySkrocone().Utworz) {
        UstawTekst(QStringLiteral("Skrot"), NazwySkrocone().Utworz(GetNazwa(), *this, CzyNowy() ? -1 : PobierzId(), true));
    }
}

QString TDmORXTowar::GetSkrot() const { return Pole(QStringLiteral("Skrot"))->GetAsString(); }

void TDmORXTowar::SetSkrot(const QString& value) {
    const TNazwySkrocone& nazwy = NazwySkrocone();
    QString skrot = value.trimmed();
    if (nazwy.Przygotuj) {
        const int aplikacja = BazaDanych().GetTypAplikacji();
        skrot = aplikacja == kAplikacjaReplikacji || aplikacja == kAplikacjaBezSprawdzaniaSkrotu
                    ? nazwy.Przygotuj(value, this, CzyNowy() ? -1 : PobierzId(), true)
                    : nazwy.Przygotuj(value, nullptr, -1, false);
    }
    if (skrot.trimmed().isEmpty() && nazwy.Utworz)
        skrot = nazwy.Utworz(GetNazwa(), *this, CzyNowy() ? -1 : PobierzId(), true);
    UstawTekst(QStringLiteral("Skrot"), skrot);
}

void TDmORXTowar::ClearSkrot() { UstawTekst(QStringLiteral("Skrot"), QString()); }

QString TDmORXTowar::GetKod() const { return Pole(QStringLiteral("Kod"))->GetAsString(); }
void TDmORXTowar::SetKod(const QString& value) { UstawTekst(QStringLiteral("Kod"), value.trimmed()); }

QString TDmORXTowar::GetSubsysKoduGlownego() const { return Pole(QStringLiteral("SubsysKoduGlownego"))->GetAsString(); }

void TDmORXTowar::SetSubsysKoduGlownego(const QString& value) {
    QString kod = value.trimmed();
    TMField* pole = Pole(QStringLiteral("SubsysKoduGlownego"));
    if (kod == pole->GetAsString() && kod.isEmpty() == pole->GetIsNull()) return;
    const int aplikacja = BazaDanych().GetTypAplikacji();
    // The goods item's own subsystem codes are not held by this record yet: at the other application types a
    // code can only be one the item already has.
    if (!kod.isEmpty() && aplikacja != kAplikacjaReplikacji && aplikacja != kAplikacjaBezSprawdzaniaSkrotu &&
        kod != pole->GetAsString())
        kod.clear();
    if (kod.isEmpty())
        pole->SetNull();
    else
        pole->SetAsString(kod);
}

int TDmORXTowar::GetTypTowaru() const {
    const int typ = LiczbaNieujemna(QStringLiteral("TypTowaru"));
    return typ <= 3 ? typ : 0;
}
void TDmORXTowar::SetTypTowaru(int value) { Pole(QStringLiteral("TypTowaru"))->SetAsInteger(value); }

QString TDmORXTowar::GetIndeks1() const { return Pole(QStringLiteral("Indeks1"))->GetAsString(); }
void TDmORXTowar::SetIndeks1(const QString& value) { UstawTekst(QStringLiteral("Indeks1"), value.trimmed()); }
QString TDmORXTowar::GetIndeks2() const { return Pole(QStringLiteral("Indeks2"))->GetAsString(); }
void TDmORXTowar::SetIndeks2(const QString& value) {
    UstawTekst(QStringLiteral("Indeks2"), value.trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
}

QString TDmORXTowar::GetOpis1() const { return Pole(QStringLiteral("Opis1"))->GetAsString(); }
void TDmORXTowar::SetOpis1(const QString& value) { UstawTekst(QStringLiteral("Opis1"), ObetnijTekst(value, kDlugoscOpisu)); }
QString TDmORXTowar::GetOpis2() const { return Pole(QStringLiteral("Opis2"))->GetAsString(); }
void TDmORXTowar::SetOpis2(const QString& value) { UstawTekst(QStringLiteral("Opis2"), ObetnijTekst(value, kDlugoscOpisu)); }
QString TDmORXTowar::GetOpis3() const { return Pole(QStringLiteral("Opis3"))->GetAsString(); }
void TDmORXTowar::SetOpis3(const QString& value) { UstawTekst(QStringLiteral("Opis3"), ObetnijTekst(value, kDlugoscOpisu)); }
QString TDmORXTowar::GetOpis4() const { return Pole(QStringLiteral("Opis4"))->GetAsString(); }
void TDmORXTowar::SetOpis4(const QString& value) { UstawTekst(QStringLiteral("Opis4"), ObetnijTekst(value, kDlugoscOpisu)); }

int TDmORXTowar::GetTermWazn() const { return std::min(999, LiczbaNieujemna(QStringLiteral("TermWazn"))); }
void TDmORXTowar::SetTermWazn(int value) { Pole(QStringLiteral("TermWazn"))->SetAsInteger(std::clamp(value, 0, 999)); }

int TDmORXTowar::GetAkcyzowy() const {
    const TMField* f = Pole(QStringLiteral("Akcyzowy"));
    return f->GetIsNull() ? 0 : f->GetAsInteger();
}
void TDmORXTowar::SetAkcyzowy(int value) { Pole(QStringLiteral("Akcyzowy"))->SetAsInteger(value); }

bool TDmORXTowar::GetAktywny() const {
    const TMField* f = Pole(QStringLiteral("Aktywny"));
    return !f->GetIsNull() && f->GetAsInteger() != 0;
}
void TDmORXTowar::SetAktywny(bool value) { UstawFlage(QStringLiteral("Aktywny"), value); }

TDateTime TDmORXTowar::GetZmiana() {
    if (CzyNowy()) return kontekst_->ZegarLokalny ? kontekst_->ZegarLokalny() : Now();
    const TMField* f = Pole(QStringLiteral("Zmiana"));
    return f->GetIsNull() ? 0 : f->GetAsDateTime();
}

// --- logistics ---------------------------------------------------------------------------------------------

int TDmORXTowar::GetWaga() const { return LiczbaNieujemna(QStringLiteral("Waga")); }
void TDmORXTowar::SetWaga(int value) { UstawLiczbeNieujemna(QStringLiteral("Waga"), value); }
int TDmORXTowar::GetSzerokosc() const { return LiczbaNieujemna(QStringLiteral("Szerokosc")); }
void TDmORXTowar::SetSzerokosc(int value) { UstawLiczbeNieujemna(QStringLiteral("Szerokosc"), value); }
int TDmORXTowar::GetWysokosc() const { return LiczbaNieujemna(QStringLiteral("Wysokosc")); }
void TDmORXTowar::SetWysokosc(int value) { UstawLiczbeNieujemna(QStringLiteral("Wysokosc"), value); }
int TDmORXTowar::GetGlebokosc() const { return LiczbaNieujemna(QStringLiteral("Glebokosc")); }
void TDmORXTowar::SetGlebokosc(int value) { UstawLiczbeNieujemna(QStringLiteral("Glebokosc"), value); }

int TDmORXTowar::GetStatusZam() const {
    const TMField* f = Pole(QStringLiteral("StatusZam"));
    return f->GetIsNull() ? 0 : f->GetAsInteger();
}
void TDmORXTowar::SetStatusZam(int value) { Pole(QStringLiteral("StatusZam"))->SetAsInteger(value); }

bool TDmORXTowar::HasMinCenaSp() const { return !Pole(QStringLiteral("MinCenaSp"))->GetIsNull(); }
long double TDmORXTowar::GetMinCenaSp() const {
    const TMField* f = Pole(QStringLiteral("MinCenaSp"));
    return f->GetIsNull() ? 0 : f->GetAsExtended();
}
void TDmORXTowar::SetMinCenaSp(long double value) {
    if (value <= 0)
        Pole(QStringLiteral("MinCenaSp"))->SetNull();
    else
        Pole(QStringLiteral("MinCenaSp"))->SetAsExtended(value);
}

TDateTime TDmORXTowar::GetNowoscOd() const {
    const TMField* f = Pole(QStringLiteral("NowoscOd"));
    return f->GetIsNull() ? 0 : TdtTools::Date(f->GetAsDateTime());
}
void TDmORXTowar::SetNowoscOd(TDateTime value) {
    if (IsEmptyDate(value))
        Pole(QStringLiteral("NowoscOd"))->SetNull();
    else
        Pole(QStringLiteral("NowoscOd"))->SetAsDateTime(TdtTools::Date(value));
}

int TDmORXTowar::GetNowoscPrzez() const {
    const TMField* f = Pole(QStringLiteral("NowoscPrzez"));
    return f->GetIsNull() ? 0 : f->GetAsInteger();
}
void TDmORXTowar::SetNowoscPrzez(int value) { UstawOdwolanie(QStringLiteral("NowoscPrzez"), value <= 0 ? -1 : value); }

bool TDmORXTowar::GetWysylacNaSklepInternetowy() const {
    const TMField* f = Pole(QStringLiteral("WysylacNaSklepInternetowy"));
    return !f->GetIsNull() && f->GetAsInteger() != 0;
}
void TDmORXTowar::SetWysylacNaSklepInternetowy(bool value) {
    UstawFlage(QStringLiteral("WysylacNaSklepInternetowy"), value);
}

QString TDmORXTowar::GetCKU() const { return Pole(QStringLiteral("CKU"))->GetAsString(); }
void TDmORXTowar::SetCKU(const QString& value) { UstawTekst(QStringLiteral("CKU"), value.trimmed()); }
QString TDmORXTowar::GetKodCN() const { return NormalizujKodCN(Pole(QStringLiteral("KodCN"))->GetAsString()); }
void TDmORXTowar::SetKodCN(const QString& value) { UstawTekst(QStringLiteral("KodCN"), NormalizujKodCN(value)); }
QString TDmORXTowar::GetGrupaGTU() const { return Pole(QStringLiteral("GrupaGTU"))->GetAsString(); }
void TDmORXTowar::SetGrupaGTU(const QString& value) { UstawTekst(QStringLiteral("GrupaGTU"), value); }
int TDmORXTowar::GetKrajIdPochodzenia() const { return Odwolanie(QStringLiteral("KrajIdPochodzenia")); }
void TDmORXTowar::SetKrajIdPochodzenia(int value) { UstawOdwolanie(QStringLiteral("KrajIdPochodzenia"), value); }
QString TDmORXTowar::GetLokalizacja() const { return Pole(QStringLiteral("Lokalizacja"))->GetAsString(); }
void TDmORXTowar::SetLokalizacja(const QString& value) { UstawTekst(QStringLiteral("Lokalizacja"), value); }

int TDmORXTowar::GetUkrycNaKasie() const { return std::min(2, LiczbaNieujemna(QStringLiteral("UkrycNaKasie"))); }
void TDmORXTowar::SetUkrycNaKasie(int value) { Pole(QStringLiteral("UkrycNaKasie"))->SetAsInteger(value); }

int TDmORXTowar::GetSledzPartii() const {
    const TMField* f = Pole(QStringLiteral("SledzPartii"));
    const int wartosc = f->GetIsNull() ? 0 : f->GetAsInteger();
    return wartosc >= 0 && wartosc <= 6 ? wartosc : 0;
}
void TDmORXTowar::SetSledzPartii(int value) { Pole(QStringLiteral("SledzPartii"))->SetAsInteger(value); }

int TDmORXTowar::GetObslugaPartii() const { return std::min(99, LiczbaNieujemna(QStringLiteral("ObslugaPartii"))); }
void TDmORXTowar::SetObslugaPartii(int value) {
    // The batch handling profile means something only while warehouse batch accounting is on.
    if (kontekst_->CzyRozliczaniePartii()) Pole(QStringLiteral("ObslugaPartii"))->SetAsInteger(value);
}

bool TDmORXTowar::HasStawka() const { return !Pole(QStringLiteral("Stawka"))->GetIsNull(); }
int TDmORXTowar::GetStawka() const { return PobierzStawkeVat(*Pole(QStringLiteral("Stawka"))); }

// --- packaging link ----------------------------------------------------------------------------------------

int TDmORXTowar::GetOpakId() const { return Odwolanie(QStringLiteral("OpakId")); }

void TDmORXTowar::SetOpakId(int value) {
    UstawOdwolanie(QStringLiteral("OpakId"), value);
    // A new link starts as a tandem of one.
    if (!Pole(QStringLiteral("OpakId"))->GetIsNull() && Pole(QStringLiteral("Tandem"))->GetIsNull()) {
        SetTandem(true);
        UstawIloscWPolu(*Pole(QStringLiteral("IleWOpak")), 1);
    }
}

long double TDmORXTowar::GetIleWOpak() const {
    const TMField* f = Pole(QStringLiteral("IleWOpak"));
    if ((GetTandem() && !SprzedazKontenerow) || f->GetIsNull()) return 1;
    return std::max(0.001L, PobierzIloscZPola(*f, false));
}

void TDmORXTowar::SetIleWOpak(long double value) {
    UstawIloscWPolu(*Pole(QStringLiteral("IleWOpak")), std::max(0.001L, value));
}

bool TDmORXTowar::GetTandem() const {
    const TMField* f = Pole(QStringLiteral("Tandem"));
    return !f->GetIsNull() && f->GetAsInteger() != 0;
}
void TDmORXTowar::SetTandem(bool value) { UstawFlage(QStringLiteral("Tandem"), value); }

bool TDmORXTowar::GetPrzeznaczenieUE() const { return (LiczbaNieujemna(QStringLiteral("Przeznaczenie")) & 1) != 0; }
void TDmORXTowar::SetPrzeznaczenieUE(bool value) { UstawBitPrzeznaczenia(1, value); }
bool TDmORXTowar::GetPrzeznaczeniePozaUE() const { return (LiczbaNieujemna(QStringLiteral("Przeznaczenie")) & 2) != 0; }
void TDmORXTowar::SetPrzeznaczeniePozaUE(bool value) { UstawBitPrzeznaczenia(2, value); }

void TDmORXTowar::UstawBitPrzeznaczenia(int bit, bool value) {
    TMField* f = Pole(QStringLiteral("Przeznaczenie"));
    const int wartosc = f->GetIsNull() ? 0 : f->GetAsInteger();
    f->SetAsInteger(value ? (wartosc | bit) : (wartosc & ~bit));
}

// --- head-office locks ------------------------------------------------------------------------------------

bool TDmORXTowar::Blokada(const QString& name) {
    const TMField* f = Pole(name);
    if (f->GetIsNull() || f->GetAsInteger() == 0 || GetCKU().trimmed().isEmpty()) return false;
    return CzySklep();
}

bool TDmORXTowar::GetBlokDostawcow() { return Blokada(QStringLiteral("BlokDostawcow")); }
void TDmORXTowar::SetBlokDostawcow(bool value) { UstawFlage(QStringLiteral("BlokDostawcow"), value); }
bool TDmORXTowar::GetBlokCenyZak() { return Blokada(QStringLiteral("BlokCenyZak")); }
void TDmORXTowar::SetBlokCenyZak(bool value) { UstawFlage(QStringLiteral("BlokCenyZak"), value); }
bool TDmORXTowar::GetBlokCenSp() { return Blokada(QStringLiteral("BlokCenSp")); }
void TDmORXTowar::SetBlokCenSp(bool value) { UstawFlage(QStringLiteral("BlokCenSp"), value); }
bool TDmORXTowar::GetBlokZmian() { return Blokada(QStringLiteral("BlokZmian")); }
void TDmORXTowar::SetBlokZmian(bool value) { UstawFlage(QStringLiteral("BlokZmian"), value); }

// --- kitchen printers ------------------------------------------------------------------------------------

int TDmORXTowar::GetNrDrukarki() const {
    const TMField* f = Pole(QStringLiteral("NrDrukarki"));
    const int nr = f->GetIsNull() ? 0 : f->GetAsInteger();
    return nr < 1 ? 0 : nr;
}

void TDmORXTowar::SetNrDrukarki(int value) {
    UstawOdwolanie(QStringLiteral("NrDrukarki"), value > 0 ? std::min(value, kNajwiekszaDrukarka) : -1);
}

bool TDmORXTowar::GetDrukarkiKuchenne(TMacSetOfIntegers& drukarki) const {
    drukarki.Clear();
    const QString lista = Pole(QStringLiteral("NrDrukarek"))->GetAsString().trimmed();
    auto dodaj = [&drukarki](int nr) {
        if (nr >= 1 && nr <= kNajwiekszaDrukarka) drukarki.Add(nr);
    };
    if (lista.isEmpty()) {
        dodaj(GetNrDrukarki());
    } else {
        for (const QString& pozycja : lista.split(QLatin1Char(','))) {
            bool ok = false;
            const int nr = pozycja.trimmed().toInt(&ok);
            dodaj(ok ? nr : -1);
        }
    }
    return !drukarki.GetIsEmpty();
}

void TDmORXTowar::SetDrukarkiKuchenne(const TMacSetOfIntegers& drukarki) {
    QStringList numery;
    for (int nr : drukarki.Values()) numery << QString::number(nr);
    UstawTekst(QStringLiteral("NrDrukarek"), numery.join(QLatin1Char(',')));
    UstawOdwolanie(QStringLiteral("NrDrukarki"), drukarki.GetIsEmpty() ? -1 : drukarki.GetValues(0));
}

void TDmORXTowar::DodajDrukarkeKuchenna(int nr) {
    TMacSetOfIntegers drukarki;
    GetDrukarkiKuchenne(drukarki);
    if (drukarki.Add(nr)) SetDrukarkiKuchenne(drukarki);
}

void TDmORXTowar::UsunDrukarkeKuchenna(int nr) {
    TMacSetOfIntegers drukarki;
    if (GetDrukarkiKuchenne(drukarki) && drukarki.Remove(nr)) SetDrukarkiKuchenne(drukarki);
}

bool TDmORXTowar::CzyDrukarkaKuchenna(int nr) const {
    TMacSetOfIntegers drukarki;
    return GetDrukarkiKuchenne(drukarki) && drukarki.Contains(nr);
}

// --- names of the article and the unit ----------------------------------------------------------------------

void TDmORXTowar::WczytajSlowo(Slowo& slowo, int id) {
    if (slowo.wczytane && slowo.id == id) return;
    slowo.wczytane = false;
    const bool jednostka = &slowo == jednostka_.get();
    const TORXResult wynik =
        BazaDanych().Execute(jednostka ? QStringLiteral("select Nazwa, Precyzja from JM where JMId = $1")
                                       : QStringLiteral("select ArtNazwa from Artykul where ArtId = $1"),
                             {QString::number(id)});
    if (wynik.rows.empty()) throw EORXWDError(2001);
    const auto& wiersz = wynik.rows.front();
    slowo.nazwa = wiersz.front().value_or(QString());
    if (jednostka) {
        // Halves and quarters are kept as -1 and -2 and shown with one and two decimals.
        const int precyzja = wiersz.size() > 1 && wiersz[1] ? wiersz[1]->toInt() : 0;
        slowo.precyzja = precyzja == -1 ? 1 : precyzja == -2 ? 2 : std::clamp(precyzja, 0, 3);
    }
    slowo.id = id;
    slowo.wczytane = true;
}

QString TDmORXTowar::GetNazwaArtykulu() {
    if (!Query.IsOpen() || Query.IsEmpty() || GetArtId() < 0) return QString();
    try {
        WczytajSlowo(*artykul_, GetArtId());
        return artykul_->nazwa;
    } catch (const std::exception&) {
        return BladOdczytu("return_00134");
    }
}

QString TDmORXTowar::GetNazwaJednostki() {
    if (!Query.IsOpen() || Query.IsEmpty() || Pole(QStringLiteral("JMId"))->GetIsNull()) return QString();
    try {
        WczytajSlowo(*jednostka_, GetJMId());
        return jednostka_->nazwa;
    } catch (const std::exception&) {
        return BladOdczytu("return_00135");
    }
}

int TDmORXTowar::GetPrecyzjaJednostki() {
    if (!Query.IsOpen() || Query.IsEmpty() || Pole(QStringLiteral("JMId"))->GetIsNull()) return 3;
    try {
        WczytajSlowo(*jednostka_, GetJMId());
        return jednostka_->precyzja;
    } catch (const std::exception&) {
        return 3;
    }
}

// --- head-office instructions ------------------------------------------------------------------------------

void TDmORXTowar::WczytajPoleceniaCentrali() {
    if (poleceniaWczytane_) return;
    specjalneBlokadyWSklepie_.clear();
    wolnoDodawacKodyEAN_ = true;
    wolnoDodawacKodyWazone_ = true;
    wolnoDodawacKodyInne_ = true;
    narzucacSklepomStraty_ = false;
    poleceniaWczytane_ = true;
    if (!CzySklep()) return;
    TORXPoleceniaCentraliDlaSklepu polecenia(*kontekst_);
    polecenia.Wczytaj();
    specjalneBlokadyWSklepie_ = polecenia.SpecjalneBlokadyWSklepie.trimmed();
    wolnoDodawacKodyEAN_ = polecenia.WolnoDodawacKodyEAN;
    wolnoDodawacKodyWazone_ = polecenia.WolnoDodawacKodyWazone;
    wolnoDodawacKodyInne_ = polecenia.WolnoDodawacKodyInne;
    narzucacSklepomStraty_ = polecenia.NarzucacSklepomStraty;
}

QString TDmORXTowar::GetSpecjalneBlokadyWSklepie() {
    WczytajPoleceniaCentrali();
    return specjalneBlokadyWSklepie_;
}
bool TDmORXTowar::GetWolnoDodawacKodyEAN() {
    WczytajPoleceniaCentrali();
    return wolnoDodawacKodyEAN_;
}
bool TDmORXTowar::GetWolnoDodawacKodyWazone() {
    WczytajPoleceniaCentrali();
    return wolnoDodawacKodyWazone_;
}
bool TDmORXTowar::GetWolnoDodawacKodyInne() {
    WczytajPoleceniaCentrali();
    return wolnoDodawacKodyInne_;
}

bool TDmORXTowar::CzyStratyNarzucone() {
    WczytajPoleceniaCentrali();
    // Losses are imposed only on goods that come from the head office.
    return narzucacSklepomStraty_ && !GetCKU().trimmed().isEmpty();
}

// --- free functions -----------------------------------------------------------------------------------------

void OdczytajBlokadyNowosci(bool& nwtw, bool& nwpr, const QString& tekst) {
    nwtw = tekst.contains(QStringLiteral("NWTW"));
    nwpr = tekst.contains(QStringLiteral("NWPR"));
}

bool CzyWolnoDodawacPrase(TDmORXWDWykazy* wykazy, const QString& specjalneBlokady) {
    if (!wykazy->GetBazaDanych()->GetUprawnienia().Contains(kPrawoNowejPrasy)) return false;
    bool nwtw = false;
    bool nwpr = false;
    OdczytajBlokadyNowosci(nwtw, nwpr, specjalneBlokady);
    return !nwpr;
}

bool CzyWolnoDodawacTowary(TDmORXWDWykazy* wykazy, const QString& specjalneBlokady) {
    if (!wykazy->GetBazaDanych()->GetUprawnienia().Contains(kPrawoNowychTowarow)) return false;
    bool nwtw = false;
    bool nwpr = false;
    OdczytajBlokadyNowosci(nwtw, nwpr, specjalneBlokady);
    return !nwtw;
}

QString ObetnijTekst(const QString& tekst, int n) {
    const QString obciety = tekst.trimmed();
    if (obciety.size() <= std::max(0, n)) return obciety;
    return obciety.left(std::max(0, n)).trimmed();
}

QString FormatujRezerwe1(int skladowanie, const QString& kodDlaZamowien, long double ileNaPalecie) {
    return QString::number(skladowanie) + QLatin1Char(';') + TxfTools::ToDBField(ileNaPalecie, 1, 10) +
           QLatin1Char(';') + kodDlaZamowien.trimmed();
}

QString FormatujRezerwe2(long double ubytki, long double rabatKasowy, long double minRabat, long double maxRabat) {
    return TxfTools::ToDBField(ubytki, 1, 10) + QLatin1Char(';') + TxfTools::ToDBField(rabatKasowy, 1, 10) +
           QLatin1Char(';') + TxfTools::ToDBField(minRabat, 1, 10) + QLatin1Char(';') +
           TxfTools::ToDBField(maxRabat, 1, 10);
}
