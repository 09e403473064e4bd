// library/goods/assortment.cpp
#include "library/goods/assortment.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/head_office_control.h"
#include "library/common/helpers/head_office_instructions.h"
#include "library/common/prices/price_modifiers.h"
#include "library/goods/assortment_list.h"
#include "library/parameters/handlers/change_markers.h"
#include "library/parameters/registry/shared_assortment.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/text_tools.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <set>

namespace {

constexpr int kTabelaRodzica = 1052;
constexpr int kTabelaKategorii = 1051;
constexpr int kAplikacjaBezKontroli = 6;  // the connection kind that saves without the name and loop checks
// Ids per statement when hiding sub-assortments.
constexpr int kIdowNaPolecenie = 255;
// A category row stays shorter than this.
constexpr int kDlugoscWiersza = 255;

const QString kTypRodzica = QStringLiteral("TREE_PARENT");
const QString kNl = QStringLiteral("\r\n");

int parametr(TDmORXWDWykazy* wykazy, int numer) { return wykazy->PobierzParametr(numer, true)->GetAsInteger(); }

// A trimmed text as an integer; -1 when it is not one.
int liczbaLubMinus1(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

TDmORXAsortyment::TFabrykaFormularza& fabryka() {
    static TDmORXAsortyment::TFabrykaFormularza f;
    return f;
}

// The stored parent id of an assortment, from its parent row; -1 without a row or with a text that does not
// read.
int czytajRodzica(TORXBazaDanych& baza, int asId) {
    const TORXResult r = baza.Execute(QStringLiteral("select Sciezka as RodzicAsId from Zasob") + kNl +
                                      QStringLiteral("where Tabela = ") + QString::number(kTabelaRodzica) + kNl +
                                      QStringLiteral("and   Id = ") + QString::number(asId) + kNl +
                                      QStringLiteral("and   Typ = ") + TxTools::ToDBField(kTypRodzica));
    if (r.rows.empty() || !r.rows.front().front().has_value()) return -1;
    return liczbaLubMinus1(*r.rows.front().front());
}

// The stored pair (value column, kind column) read as modifier M in the configured kind. A negative stored
// value counts as 0.
template <class M>
M odczytaj(const TKMQuery& q, const char* pole, const char* opcja, int rodzajDocelowy) {
    const TMField* kind = q.FieldByName(QString::fromLatin1(opcja));
    const TMField* value = q.FieldByName(QString::fromLatin1(pole));
    M m(0);
    m.UstawTrybNarzutu(!kind->GetIsNull() && kind->GetAsInteger() != 0);
    long double v = value->GetIsNull() ? 0 : value->GetAsExtended();
    if (v < 0) v = 0;
    m.UstawWartosc(v);
    m.UstawTrybNarzutu(rodzajDocelowy != 0);
    return m;
}

// Stores a value given in the configured kind. When the stored pair already reads as that value nothing is
// written, so that a value kept in the other kind survives a read-and-save round trip.
template <class M>
void zapisz(TKMQuery& q, const char* pole, const char* opcja, int rodzaj, long double wartosc) {
    M b(rodzaj != 0 ? 1 : 0);
    b.UstawWartosc(wartosc < 0 ? 0 : wartosc);
    TMField* value = q.FieldByName(QString::fromLatin1(pole));
    if (!value->GetIsNull()) {
        const M a = odczytaj<M>(q, pole, opcja, rodzaj);
        if (a.PobierzWartosc() == b.PobierzWartosc()) return;
    }
    value->SetAsExtended(b.PobierzWartosc());
    q.FieldByName(QString::fromLatin1(opcja))->SetAsInteger(b.CzyNarzut() ? 1 : 0);
}

bool maPrawaAsortymentow(TDmORXWDWykazy* wykazy) {
    const TORXUprawnienia& prawa = wykazy->GetBazaDanych()->GetUprawnienia();
    return prawa.Contains(7) || prawa.Contains(133) || prawa.Contains(134);
}

bool towaryZCentrali(TDmORXWDWykazy* wykazy) {
    return wykazy->KontrolaCentralna != nullptr && wykazy->KontrolaCentralna->ZarzTowK;
}

// The rule shared by the two settings a head office may impose on its shops.
bool czyWolnoWSklepie(TDmORXWDWykazy* wykazy, bool TORXPoleceniaCentraliDlaSklepu::*narzucane) {
    int nrSklepu = 0;
    int liczbaSklepow = 0;
    if (!wykazy->PobierzNrSklepu(nrSklepu, liczbaSklepow, false)) return true;
    TORXPoleceniaCentraliDlaSklepu polecenia(*wykazy);
    polecenia.Wczytaj();
    return !(polecenia.*narzucane);
}

}  // namespace

int ObetnijDoInt(long double wartosc) {
    // A numeric column may hold more than an int: the stored value is held at the int range, never wrapped.
    const long double obciete = std::trunc(wartosc);
    if (obciete >= static_cast<long double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (obciete <= static_cast<long double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(obciete);
}

// --- allowed categories ----------------------------------------------------------------------------------------

TORXPrzydzialKategoriiDoAsortymentu::TORXPrzydzialKategoriiDoAsortymentu(TDmORXWDWykazy* wykazy) : wykazy_(wykazy) {
    wlaczony_ = parametr(wykazy_, 70) != 0;
}

void TORXPrzydzialKategoriiDoAsortymentu::Resetuj() {
    kategorie_.Clear();
    wlaczony_ = parametr(wykazy_, 70) != 0;
}

bool TORXPrzydzialKategoriiDoAsortymentu::CzyKategoriaDozwolona(int katId) const {
    return !wlaczony_ || kategorie_.Contains(katId);
}

void TORXPrzydzialKategoriiDoAsortymentu::PobierzKategorie(TMacSetOfIntegers& ids) const { ids.CopySet(kategorie_); }

void TORXPrzydzialKategoriiDoAsortymentu::UstawKategorie(const TMacSetOfIntegers& ids) { kategorie_.CopySet(ids); }

void TORXPrzydzialKategoriiDoAsortymentu::DodajKategorie(int katId) { kategorie_.Add(katId); }

void TORXPrzydzialKategoriiDoAsortymentu::Wczytaj(int asId) {
    Resetuj();
    if (!wlaczony_ || asId < 0) return;
    const TORXResult r = wykazy_->GetBazaDanych()->Execute(
        QStringLiteral("select Sciezka from Zasob") + kNl + QStringLiteral("where Tabela = ") +
        QString::number(kTabelaKategorii) + kNl + QStringLiteral("and   Id = ") + QString::number(asId));
    for (const TMRawRow& row : r.rows) {
        if (!row.front().has_value()) continue;
        for (const QString& part : row.front()->trimmed().split(QLatin1Char(';'))) {
            const QString entry = part.trimmed();
            if (entry.size() < 2 || (entry[0] != QLatin1Char('Y') && entry[0] != QLatin1Char('y'))) continue;
            const int id = liczbaLubMinus1(entry.mid(1));
            if (id >= 0) kategorie_.Add(id);
        }
    }
}

void TORXPrzydzialKategoriiDoAsortymentu::Zapisz(int asId) {
    if (!wlaczony_) return;
    TORXBazaDanych& baza = *wykazy_->GetBazaDanych();
    TORXZakresTransakcji transakcja(baza);
    baza.ExecSQL(QStringLiteral("delete from Zasob") + kNl + QStringLiteral("where Tabela = ") +
                 QString::number(kTabelaKategorii) + kNl + QStringLiteral("and   Id = ") + QString::number(asId));
    int numer = 0;
    auto wstaw = [&](const QString& tekst) {
        baza.ExecSQL(QStringLiteral("insert into Zasob (Tabela, Id, Typ, Sciezka)") + kNl + QStringLiteral("values (") +
                     QString::number(kTabelaKategorii) + QStringLiteral(", ") + QString::number(asId) +
                     QStringLiteral(", ") + TxTools::ToDBField(QStringLiteral("Kategorie_") + QString::number(numer++)) +
                     QStringLiteral(", ") + TxTools::ToDBField(tekst) + QStringLiteral(")"));
    };
    QString wiersz;
    for (int id : kategorie_.Values()) {
        const QString wpis = (wiersz.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("Y") +
                             QString::number(id);
        if (wiersz.size() + wpis.size() < kDlugoscWiersza) {
            wiersz += wpis;
        } else {
            wstaw(wiersz);
            wiersz = QStringLiteral("Y") + QString::number(id);
        }
    }
    if (!wiersz.isEmpty()) wstaw(wiersz);
    OznaczZmianeAsortymentow(baza);
    transakcja.Zatwierdz();
}

// --- the record ------------------------------------------------------------------------------------------------

TDmORXAsortyment::TDmORXAsortyment(QObject* owner, TDmORXWDWykazy* wykazy)
    : TDmORXElement(owner, wykazy), wykazy_(wykazy) {
    struct Kolumna {
        const char* nazwa;
        TMFieldType typ;
    };
    static const Kolumna kKolumny[] = {
        {"AsId", TMFieldType::ftInteger},          {"Nazwa", TMFieldType::ftString},
        {"Marza", TMFieldType::ftExtended},        {"OpcjaMarzy", TMFieldType::ftInteger},
        {"HurtRabat", TMFieldType::ftExtended},    {"OpcjaRabatu", TMFieldType::ftInteger},
        {"NocNarzut", TMFieldType::ftExtended},    {"OpcjaNarzutu", TMFieldType::ftInteger},
        {"UkrytyNaPanelach", TMFieldType::ftInteger}, {"UkrytyNaBonowniku", TMFieldType::ftInteger},
        {"BezAutoEtykiet", TMFieldType::ftInteger}, {"Param1", TMFieldType::ftExtended},
        {"RodzicAsId", TMFieldType::ftString},
    };
    for (const Kolumna& k : kKolumny) Query.Fields().Add(QString::fromLatin1(k.nazwa), k.typ);
    hurtowaINocnaJakoMarze_ = parametr(wykazy_, 4) != 0;
}

TDmORXAsortyment::~TDmORXAsortyment() = default;

int TDmORXAsortyment::Parametr(int numer) const { return parametr(wykazy_, numer); }

void TDmORXAsortyment::UstawFabrykeFormularza(TFabrykaFormularza f) { fabryka() = std::move(f); }

std::unique_ptr<IORXFormularzElementu> TDmORXAsortyment::UtworzFormularz() {
    return fabryka() ? fabryka()(*this) : nullptr;
}

bool TDmORXAsortyment::PokazFormularz() {
    wFormularzu_ = true;
    struct Wylacz {
        bool& flaga;
        ~Wylacz() { flaga = false; }
    } wylacz{wFormularzu_};
    return TDmORXElement::PokazFormularz();
}

void TDmORXAsortyment::PrzygotujWczytanie(int id) {
    const QString asId = QString::number(id);
    Query.SetSQL(QStringLiteral("select A.*,") + kNl + QStringLiteral(" (select Sciezka from Zasob") + kNl +
                 QStringLiteral("  where Tabela = ") + QString::number(kTabelaRodzica) + kNl +
                 QStringLiteral("  and   Id = ") + asId + kNl + QStringLiteral("  and   Typ = ") +
                 TxTools::ToDBField(kTypRodzica) + QStringLiteral(") as RodzicAsId") + kNl +
                 QStringLiteral("from Asort A") + kNl + QStringLiteral("where A.AsId = ") + asId);
}

void TDmORXAsortyment::ZapomnijRodzica() {
    rodzicWczytany_ = false;
    rodzicId_ = -1;
    rodzicNazwa_.clear();
    rodzicUkryty_ = false;
}

void TDmORXAsortyment::ZamknijPowiazane() {
    ZapomnijRodzica();
    kategorie_.reset();
}

void TDmORXAsortyment::PoOtwarciu(bool nowy, int /*id*/) {
    ZapomnijRodzica();
    kategorie_.reset();
    if (!nowy) return;
    UstawNazwe(QString());
    UstawMarze(0);
    if (hurtowaINocnaJakoMarze_) {
        UstawMarzeHurtowa(0);
        UstawMarzeNocna(0);
    } else {
        UstawRabatHurtowy(0);
        UstawNarzutNocny(0);
    }
}

// --- fields ----------------------------------------------------------------------------------------------------

QString TDmORXAsortyment::PobierzNazwe() const { return Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString(); }

void TDmORXAsortyment::UstawNazwe(const QString& nazwa) {
    Query.FieldByName(QStringLiteral("Nazwa"))->SetAsString(nazwa.trimmed());
}

bool TDmORXAsortyment::CzyMarzaOd100() const { return Parametr(1) != 0; }
bool TDmORXAsortyment::CzyRabatHurtowyOd100() const { return Parametr(2) != 0; }
bool TDmORXAsortyment::CzyNarzutNocnyOd100() const { return Parametr(3) != 0; }

long double TDmORXAsortyment::PobierzMarze() const {
    return odczytaj<TORXMarza>(Query, "Marza", "OpcjaMarzy", Parametr(1)).PobierzWartosc();
}
long double TDmORXAsortyment::PobierzMarzeHurtowa() const {
    return odczytaj<TORXMarza>(Query, "HurtRabat", "OpcjaRabatu", Parametr(1)).PobierzWartosc();
}
long double TDmORXAsortyment::PobierzMarzeNocna() const {
    return odczytaj<TORXMarza>(Query, "NocNarzut", "OpcjaNarzutu", Parametr(1)).PobierzWartosc();
}
long double TDmORXAsortyment::PobierzRabatHurtowy() const {
    return odczytaj<TORXRabatHurtowy>(Query, "HurtRabat", "OpcjaRabatu", Parametr(2)).PobierzWartosc();
}
long double TDmORXAsortyment::PobierzNarzutNocny() const {
    return odczytaj<TORXNarzutNocny>(Query, "NocNarzut", "OpcjaNarzutu", Parametr(3)).PobierzWartosc();
}
void TDmORXAsortyment::UstawMarze(long double v) { zapisz<TORXMarza>(Query, "Marza", "OpcjaMarzy", Parametr(1), v); }
void TDmORXAsortyment::UstawMarzeHurtowa(long double v) {
    zapisz<TORXMarza>(Query, "HurtRabat", "OpcjaRabatu", Parametr(1), v);
}
void TDmORXAsortyment::UstawMarzeNocna(long double v) {
    zapisz<TORXMarza>(Query, "NocNarzut", "OpcjaNarzutu", Parametr(1), v);
}
void TDmORXAsortyment::UstawRabatHurtowy(long double v) {
    zapisz<TORXRabatHurtowy>(Query, "HurtRabat", "OpcjaRabatu", Parametr(2), v);
}
void TDmORXAsortyment::UstawNarzutNocny(long double v) {
    zapisz<TORXNarzutNocny>(Query, "NocNarzut", "OpcjaNarzutu", Parametr(3), v);
}

void TDmORXAsortyment::UstawUkrytyNaPanelach(bool ukryty) {
    Query.FieldByName(QStringLiteral("UkrytyNaPanelach"))->SetAsInteger(ukryty ? 1 : 0);
}
bool TDmORXAsortyment::CzyUkrytyNaPanelach() const {
    const TMField* f = Query.FieldByName(QStringLiteral("UkrytyNaPanelach"));
    return !f->GetIsNull() && f->GetAsInteger() != 0;
}
void TDmORXAsortyment::UstawDostepnyNaBonowniku(bool dostepny) {
    Query.FieldByName(QStringLiteral("UkrytyNaBonowniku"))->SetAsInteger(dostepny ? 0 : 1);
}
bool TDmORXAsortyment::CzyDostepnyNaBonowniku() const {
    const TMField* f = Query.FieldByName(QStringLiteral("UkrytyNaBonowniku"));
    return f->GetIsNull() || f->GetAsInteger() == 0;
}
void TDmORXAsortyment::UstawAutoEtykiety(bool autoEtykiety) {
    Query.FieldByName(QStringLiteral("BezAutoEtykiet"))->SetAsInteger(autoEtykiety ? 0 : 1);
}
bool TDmORXAsortyment::CzyAutoEtykiety() const {
    const TMField* f = Query.FieldByName(QStringLiteral("BezAutoEtykiet"));
    return f->GetIsNull() || f->GetAsInteger() == 0;
}
void TDmORXAsortyment::UstawZapasGenZam(int dni) { Query.FieldByName(QStringLiteral("Param1"))->SetAsInteger(dni); }
int TDmORXAsortyment::PobierzZapasGenZam() const {
    const TMField* f = Query.FieldByName(QStringLiteral("Param1"));
    return f->GetIsNull() ? 0 : ObetnijDoInt(f->GetAsExtended());
}

// --- rights ----------------------------------------------------------------------------------------------------

bool TDmORXAsortyment::CzyMoznaEdytowac() {
    const TORXUprawnienia& prawa = Baza().GetUprawnienia();
    return prawa.Contains(7) || prawa.Contains(PobierzRodzica() < 0 ? 133 : 134);
}

bool TDmORXAsortyment::CzyMoznaZmieniacAutoEtykiety() {
    if (CzyNowy()) return !towaryZCentrali(wykazy_);
    if (mozeAutoEtykiety_ == 0) mozeAutoEtykiety_ = CzyWolnoZmieniacAutoEtykiety(wykazy_) ? 1 : -1;
    return mozeAutoEtykiety_ > 0;
}

bool TDmORXAsortyment::CzyMoznaZmieniacZapasGenZam() {
    if (CzyNowy()) return !towaryZCentrali(wykazy_);
    if (mozeZapasGenZam_ == 0) mozeZapasGenZam_ = CzyWolnoZmieniacZapasGenZam(wykazy_) ? 1 : -1;
    return mozeZapasGenZam_ > 0;
}

bool CzyWolnoZmieniacAutoEtykiety(TDmORXWDWykazy* wykazy) {
    if (wykazy->GetBazaDanych()->GetTypAplikacji() == kAplikacjaBezKontroli) return true;
    if (!maPrawaAsortymentow(wykazy)) return false;
    if (towaryZCentrali(wykazy)) return false;
    return czyWolnoWSklepie(wykazy, &TORXPoleceniaCentraliDlaSklepu::NarzucacSklepomBlokadeWydrukuEtykiet);
}

bool CzyWolnoZmieniacZapasGenZam(TDmORXWDWykazy* wykazy) {
    if (!maPrawaAsortymentow(wykazy)) return false;
    return czyWolnoWSklepie(wykazy, &TORXPoleceniaCentraliDlaSklepu::NarzucacSklepomZapasGenZamAsort);
}

// --- categories and parent ---------------------------------------------------------------------------------------

TORXPrzydzialKategoriiDoAsortymentu* TDmORXAsortyment::PobierzPrzydzialKategorii() {
    if (!kategorie_) {
        auto przydzial = std::make_unique<TORXPrzydzialKategoriiDoAsortymentu>(wykazy_);
        if (!CzyNowy()) przydzial->Wczytaj(PobierzId());
        kategorie_ = std::move(przydzial);
    }
    return kategorie_.get();
}

void TDmORXAsortyment::WczytajDaneRodzica() {
    ZapomnijRodzica();
    const TMField* pole = Query.FieldByName(QStringLiteral("RodzicAsId"));
    const int id = pole->GetIsNull() ? -1 : liczbaLubMinus1(pole->GetAsString());
    rodzicWczytany_ = true;
    if (id < 0) return;
    const TORXResult r = Baza().Execute(QStringLiteral("select Nazwa, UkrytyNaPanelach from Asort where AsId = ") +
                                        QString::number(id));
    if (r.rows.empty()) return;  // a parent deleted elsewhere: a main assortment
    rodzicId_ = id;
    rodzicNazwa_ = r.rows.front()[0].value_or(QString()).trimmed();
    const std::optional<QString>& ukryty = r.rows.front()[1];
    rodzicUkryty_ = ukryty.has_value() && ukryty->trimmed().toInt() != 0;
}

int TDmORXAsortyment::PobierzRodzica() {
    if (!rodzicWczytany_) WczytajDaneRodzica();
    return rodzicId_;
}

void TDmORXAsortyment::UstawRodzica(int rodzic) {
    if (rodzic < 0) rodzic = -1;
    if (rodzic == PobierzRodzica()) return;
    ZapomnijRodzica();
    TMField* pole = Query.FieldByName(QStringLiteral("RodzicAsId"));
    if (rodzic < 0) {
        pole->SetNull();
    } else {
        pole->SetAsString(QString::number(rodzic));
    }
}

QString TDmORXAsortyment::PobierzNazweRodzica() {
    if (!rodzicWczytany_) WczytajDaneRodzica();
    return rodzicNazwa_;
}

bool TDmORXAsortyment::CzyRodzicUkryty() {
    if (!rodzicWczytany_) WczytajDaneRodzica();
    return rodzicUkryty_;
}

int TDmORXAsortyment::CzyNazwaZajeta(const QString& nazwa, int pominietyId) {
    QString sql = QStringLiteral("select AsId from Asort where Nazwa = ") + TxTools::ToDBField(nazwa.trimmed());
    if (pominietyId >= 0) sql += kNl + QStringLiteral("and AsId <> ") + QString::number(pominietyId);
    const TORXResult r = Baza().Execute(sql);
    if (r.rows.empty() || !r.rows.front().front().has_value()) return -1;
    return liczbaLubMinus1(*r.rows.front().front());
}

// --- saving ----------------------------------------------------------------------------------------------------

void TDmORXAsortyment::SprawdzDane(int pominietyId) {
    if (Baza().GetTypAplikacji() == kAplikacjaBezKontroli) return;
    if (PobierzNazwe().trimmed().isEmpty()) throw EORXWDError(2833);
    if (CzyNazwaZajeta(PobierzNazwe(), pominietyId) >= 0) throw EORXWDError(2834);
    if (CzyRodzicUkryty() && !CzyUkrytyNaPanelach()) UstawUkrytyNaPanelach(true);
    if (CzyUkrytyNaPanelach() && !CzyNowy() && PobierzId() >= 0) UkryjPodasortymenty(PobierzId());
}

void TDmORXAsortyment::UkryjPodasortymenty(int id) {
    TMacSetOfIntegers ponizej(100, 100);
    TMacSetOfIntegers ukryte(100, 100);
    const int ile = PobierzPodasortymenty(wykazy_, ponizej, id, &ukryte, false);
    if (ukryte.GetCount() >= ile) return;
    QStringList ids;
    auto wyslij = [&] {
        Baza().ExecSQL(QStringLiteral("update Asort set UkrytyNaPanelach = 1 where AsId in (") +
                       ids.join(QStringLiteral(", ")) + QStringLiteral(")"));
        ids.clear();
    };
    for (int podId : ponizej.Values()) {
        if (ukryte.Contains(podId)) continue;
        ids << QString::number(podId);
        if (ids.size() == kIdowNaPolecenie) wyslij();
    }
    if (!ids.isEmpty()) wyslij();
}

void TDmORXAsortyment::SprawdzRodzica(int id) {
    if (Baza().GetTypAplikacji() == kAplikacjaBezKontroli) return;
    if (!CzyMoznaPrzypisacDoRodzica(wykazy_, PobierzRodzica(), id)) throw EORXWDError(2931, PobierzNazweRodzica());
}

int TDmORXAsortyment::DodajRekord() {
    SprawdzDane(-1);
    auto pole = [this](const char* name) { return Query.FieldByName(QString::fromLatin1(name)); };
    const QString sql =
        QStringLiteral("insert into Asort (Nazwa, Marza, OpcjaMarzy, HurtRabat, OpcjaRabatu, NocNarzut, OpcjaNarzutu,") +
        kNl + QStringLiteral(" UkrytyNaPanelach, UkrytyNaBonowniku, BezAutoEtykiet, Param1)") + kNl +
        QStringLiteral("values (") + pole("Nazwa")->ToStringSQL() + QStringLiteral(", ") +
        pole("Marza")->ToExtendedSQL(0, 4) + QStringLiteral(", ") + pole("OpcjaMarzy")->ToIntegerSQL() +
        QStringLiteral(", ") + pole("HurtRabat")->ToExtendedSQL(0, 4) + QStringLiteral(", ") +
        pole("OpcjaRabatu")->ToIntegerSQL() + QStringLiteral(", ") + pole("NocNarzut")->ToExtendedSQL(0, 4) +
        QStringLiteral(", ") + pole("OpcjaNarzutu")->ToIntegerSQL() + QStringLiteral(",") + kNl + QStringLiteral(" ") +
        pole("UkrytyNaPanelach")->ToIntegerSQL() + QStringLiteral(", ") + pole("UkrytyNaBonowniku")->ToIntegerSQL() +
        QStringLiteral(", ") + pole("BezAutoEtykiet")->ToIntegerSQL() + QStringLiteral(", ") +
        pole("Param1")->ToExtendedSQL(0, 4) + QStringLiteral(")");
    Baza().ExecSQL(sql);
    const int id = Baza().PobierzAutoId();
    if (kategorie_) kategorie_->Zapisz(id);
    SprawdzRodzica(id);

    const QString warunek = QStringLiteral("where Tabela = ") + QString::number(kTabelaRodzica) + kNl +
                            QStringLiteral("and   Id = ") + QString::number(id) + kNl +
                            QStringLiteral("and   Typ = ") + TxTools::ToDBField(kTypRodzica);
    Baza().ExecSQL(QStringLiteral("delete from Zasob") + kNl + warunek);
    if (PobierzRodzica() >= 0) {
        Baza().ExecSQL(QStringLiteral("insert into Zasob (Tabela, Id, Typ, Sciezka)") + kNl +
                       QStringLiteral("values (") + QString::number(kTabelaRodzica) + QStringLiteral(", ") +
                       QString::number(id) + QStringLiteral(", ") + TxTools::ToDBField(kTypRodzica) + QStringLiteral(", ") +
                       TxTools::ToDBField(QString::number(PobierzRodzica())) + QStringLiteral(")"));
    }
    Baza().RejestrujZmiane(kZmianaDodania, PobierzNazwe(), kTabelaZmian, id, -1, QString());
    OznaczZmianeAsortymentow(Baza());
    return id;
}

void TDmORXAsortyment::AktualizujRekord(int id) {
    SprawdzDane(id);
    auto pole = [this](const char* name) { return Query.FieldByName(QString::fromLatin1(name)); };
    QString sql = QStringLiteral("update Asort set") + kNl + QStringLiteral(" Nazwa = ") +
                  pole("Nazwa")->ToStringSQL() + QStringLiteral(",") + kNl + QStringLiteral(" Marza = ") +
                  pole("Marza")->ToExtendedSQL(0, 4) + QStringLiteral(", OpcjaMarzy = ") +
                  pole("OpcjaMarzy")->ToIntegerSQL() + QStringLiteral(",") + kNl + QStringLiteral(" HurtRabat = ") +
                  pole("HurtRabat")->ToExtendedSQL(0, 4) + QStringLiteral(", OpcjaRabatu = ") +
                  pole("OpcjaRabatu")->ToIntegerSQL() + QStringLiteral(",") + kNl + QStringLiteral(" NocNarzut = ") +
                  pole("NocNarzut")->ToExtendedSQL(0, 4) + QStringLiteral(", OpcjaNarzutu = ") +
                  pole("OpcjaNarzutu")->ToIntegerSQL() + QStringLiteral(",") + kNl;
    if (CzyMoznaZmieniacAutoEtykiety())
        sql += QStringLiteral(" BezAutoEtykiet = ") + pole("BezAutoEtykiet")->ToIntegerSQL() + QStringLiteral(",") + kNl;
    if (CzyMoznaZmieniacZapasGenZam())
        sql += QStringLiteral(" Param1 = ") + pole("Param1")->ToExtendedSQL(0, 4) + QStringLiteral(",") + kNl;
    sql += QStringLiteral(" UkrytyNaPanelach = ") + pole("UkrytyNaPanelach")->ToIntegerSQL() +
           QStringLiteral(", UkrytyNaBonowniku = ") + pole("UkrytyNaBonowniku")->ToIntegerSQL() + kNl +
           QStringLiteral("where AsId = ") + QString::number(id);
    Baza().ExecSQL(sql);
    if (kategorie_) kategorie_->Zapisz(id);

    // The form never changes the parent: a card open for long must not undo a move made meanwhile in the tree.
    if (!wFormularzu_) {
        SprawdzRodzica(id);
        const QString warunek = QStringLiteral("where Tabela = ") + QString::number(kTabelaRodzica) + kNl +
                                QStringLiteral("and   Id = ") + QString::number(id) + kNl +
                                QStringLiteral("and   Typ = ") + TxTools::ToDBField(kTypRodzica);
        const TORXResult r = Baza().Execute(QStringLiteral("select Sciezka as RodzicAsId from Zasob") + kNl + warunek);
        const int rodzic = PobierzRodzica();
        if (r.rows.empty()) {
            if (rodzic >= 0) {
                Baza().ExecSQL(QStringLiteral("insert into Zasob (Tabela, Id, Typ, Sciezka)") + kNl +
                               QStringLiteral("values (") + QString::number(kTabelaRodzica) + QStringLiteral(", ") +
                               QString::number(id) + QStringLiteral(", ") + TxTools::ToDBField(kTypRodzica) +
                               QStringLiteral(", ") + TxTools::ToDBField(QString::number(rodzic)) + QStringLiteral(")"));
            }
        } else {
            const QString zapisany = r.rows.front().front().value_or(QString()).trimmed();
            const QString nowy = rodzic < 0 ? QString() : QString::number(rodzic);
            if (zapisany.compare(nowy, Qt::CaseInsensitive) != 0) {
                Baza().ExecSQL(QStringLiteral("update Zasob set Sciezka = ") + TxTools::ToDBField(nowy) + kNl + warunek);
            }
        }
    }
    Baza().RejestrujZmiane(kZmianaZmiany, PobierzNazwe(), kTabelaZmian, id, -1, QString());
    OznaczZmianeAsortymentow(Baza());
}

// --- free functions --------------------------------------------------------------------------------------------

bool CzyMoznaPrzypisacDoRodzica(TDmORXWDWykazy* wykazy, int rodzic, int asId) {
    if (rodzic < 0 || asId < 0) return true;
    if (rodzic == asId) return false;
    // Stored rows may already form a loop above the proposed parent (written by programs that skip this
    // test); the walk ends when it meets a node again, as the loop then does not pass through asId.
    std::set<int> odwiedzone;
    for (int wezel = rodzic; odwiedzone.insert(wezel).second;) {
        wezel = czytajRodzica(*wykazy->GetBazaDanych(), wezel);
        if (wezel < 0) return true;
        if (wezel == asId) return false;
    }
    return true;
}

int ZnajdzAsortymentPoNazwie(TDmORXWDWykazy* wykazy, const QString& nazwa) {
    auto rekord = TDmORXWDBase::Create<TDmORXAsortyment>(nullptr, wykazy);
    return rekord->CzyNazwaZajeta(nazwa, -1);
}

void UsunAsortyment(TORXBazaDanych& baza, int asId) {
    const QString id = QString::number(asId);
    {
        TORXZakresTransakcji transakcja(baza);
        const TORXResult towary =
            baza.Execute(QStringLiteral("select min(AsId) as MinAsId from Towar where AsId = ") + id);
        if (!towary.rows.empty() && towary.rows.front().front().has_value()) throw EORXWDError(2809);

        const TORXResult rodzice = baza.Execute(
            QStringLiteral("select Sciezka as RodzicAsId, Id as DzieckoAsId from Zasob") + kNl +
            QStringLiteral("where Tabela = ") + QString::number(kTabelaRodzica) + kNl +
            QStringLiteral("order by Tabela, Id, Typ"));
        for (const TMRawRow& row : rodzice.rows) {
            if (!row[0].has_value() || liczbaLubMinus1(*row[0]) != asId) continue;
            if (row[1].has_value() && liczbaLubMinus1(*row[1]) != asId) throw EORXWDError(2932);
        }

        baza.ExecSQL(QStringLiteral("delete from Przydzial where AsId = ") + id);
        baza.ExecSQL(QStringLiteral("update Regula set Zmiana = getDate() where RegulaId in (select RA.RegulaId from "
                                    "RegulaAsort RA where RA.AsId = ") +
                     id + QStringLiteral(")"));
        baza.ExecSQL(QStringLiteral("delete from RegulaAsort where AsId = ") + id);
        baza.ExecSQL(QStringLiteral("delete from Asort where AsId = ") + id);
        baza.ExecSQL(QStringLiteral("delete from Zasob") + kNl + QStringLiteral("where Tabela = ") +
                     QString::number(kTabelaKategorii) + kNl + QStringLiteral("and   Id = ") + id);
        baza.ExecSQL(QStringLiteral("delete from Zasob") + kNl + QStringLiteral("where Tabela = ") +
                     QString::number(kTabelaRodzica) + kNl + QStringLiteral("and   Id = ") + id + kNl +
                     QStringLiteral("and   Typ = ") + TxTools::ToDBField(kTypRodzica));
        baza.RejestrujZmiane(TDmORXAsortyment::kZmianaUsuniecia, QString(), TDmORXAsortyment::kTabelaZmian, asId, -1,
                             QString());
        OznaczZmianeAsortymentow(baza);
        transakcja.Zatwierdz();
    }
    if (WspolneAsortymenty::PobierzDomyslnyAsortyment() == asId) WspolneAsortymenty::UstawDomyslnyAsortyment(-1);
}
