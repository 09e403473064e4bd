// library/contractors/excise/excise_group.cpp
#include "library/contractors/excise/excise_group.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/number_helpers.h"
#include "library/contractors/excise/excise_group_form.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/number_tools.h"

#include <algorithm>
#include <array>

namespace {

const QString kPoleKod = QStringLiteral("Kod");
const QString kPoleNazwa = QStringLiteral("Nazwa");
const QString kPoleAkcJM = QStringLiteral("AkcJM");
const QString kPoleDodJM = QStringLiteral("DodJM");
const QString kPoleIle = QStringLiteral("IleDodJMWAkcJM");
const QString kPoleOpcje = QStringLiteral("OpcjeWzoru");
const QString kPolePrefiksy = QStringLiteral("PrefiksyCN");
const QString kPoleCentrId = QStringLiteral("CentrGrAkcId");

const QString kPoleOdDaty = QStringLiteral("OdDaty");
// The three rates of a period, in the order of the table's columns.
const std::array<QString, 3> kPolaStawek = {QStringLiteral("StawkaAkc"), QStringLiteral("ProcCenyMax"),
                                            QStringLiteral("MinStawkaAkc")};
// The stored date as the server writes it, to match the stored row exactly.
const QString kPoleOdDatyTekst = QStringLiteral("OdDatyTekst");

// The mode in which the database changes the groups a head office imposed.
constexpr int kTrybZmianGrupCentrali = 6;

QString Liczba(long long value) { return QString::number(value); }

std::optional<QString> WartoscTekstu(const TMField& pole) {
    if (pole.GetIsNull()) return std::nullopt;
    return pole.GetAsString();
}

std::optional<QString> WartoscLiczby(const TMField& pole) {
    if (pole.GetIsNull()) return std::nullopt;
    return TxfTools::ToDBField(pole.GetAsExtended(), 1, 10);
}

// At a shop of a network whose database mode is not 6, a group the head office imposed may be neither changed
// nor deleted (2951).
void SprawdzBlokadeCentrali(TORXKontekst* wykazy, int grAkcId) {
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    auto* system = dynamic_cast<TDmORXWDWykazy*>(wykazy);
    int nrSklepu = 0;
    int liczbaSklepow = 0;
    if (system == nullptr || !system->PobierzNrSklepu(nrSklepu, liczbaSklepow, false)) return;
    if (db.GetTrybBazy() == kTrybZmianGrupCentrali) return;
    const TORXResult r = db.Execute(QStringLiteral("select CentrGrAkcId from GrupaAkcyzowa where GrAkcId = $1"),
                                    {Liczba(grAkcId)});
    if (!r.rows.empty() && !r.rows.front().empty() && r.rows.front().front().has_value()) throw EORXWDError(2951);
}

void PrzygotujPolaTabeli(TMDataSet& tabela) {
    auto pole = [&](const QString& name, TMFieldType type) {
        if (TMField* f = tabela.FindField(name)) {
            if (f->GetType() != type) f->SetType(type);
        } else {
            tabela.Fields().Add(name, type);
        }
    };
    pole(kPoleOdDaty, TMFieldType::ftDateTime);
    for (const QString& stawka : kPolaStawek) pole(stawka, TMFieldType::ftExtended);
}

}  // namespace

TDmORXGrupaAkcyzowa::TDmORXGrupaAkcyzowa(QObject* owner, TORXKontekst* wykazy) : TDmORXElement(owner, wykazy) {
    Query.Fields().Add(QStringLiteral("GrAkcId"), TMFieldType::ftInteger);
    Query.Fields().Add(kPoleKod, TMFieldType::ftString);
    Query.Fields().Add(kPoleNazwa, TMFieldType::ftString);
    Query.Fields().Add(kPoleAkcJM, TMFieldType::ftString);
    Query.Fields().Add(kPoleOpcje, TMFieldType::ftString);
    Query.Fields().Add(kPolePrefiksy, TMFieldType::ftString);
    Query.Fields().Add(kPoleCentrId, TMFieldType::ftInteger);
    Query.Fields().Add(kPoleDodJM, TMFieldType::ftString);
    Query.Fields().Add(kPoleIle, TMFieldType::ftExtended);
}

TDmORXGrupaAkcyzowa::~TDmORXGrupaAkcyzowa() = default;

QString TDmORXGrupaAkcyzowa::GetKod() const { return Query.FieldByName(kPoleKod)->GetAsString(); }
void TDmORXGrupaAkcyzowa::SetKod(const QString& kod) { Query.FieldByName(kPoleKod)->SetAsString(kod.trimmed()); }
QString TDmORXGrupaAkcyzowa::GetNazwa() const { return Query.FieldByName(kPoleNazwa)->GetAsString(); }
void TDmORXGrupaAkcyzowa::SetNazwa(const QString& nazwa) {
    Query.FieldByName(kPoleNazwa)->SetAsString(nazwa.trimmed());
}
QString TDmORXGrupaAkcyzowa::GetAkcJM() const { return Query.FieldByName(kPoleAkcJM)->GetAsString(); }
void TDmORXGrupaAkcyzowa::SetAkcJM(const QString& jm) { Query.FieldByName(kPoleAkcJM)->SetAsString(jm.trimmed()); }
QString TDmORXGrupaAkcyzowa::GetDodJM() const { return Query.FieldByName(kPoleDodJM)->GetAsString(); }
void TDmORXGrupaAkcyzowa::SetDodJM(const QString& jm) { Query.FieldByName(kPoleDodJM)->SetAsString(jm.trimmed()); }

long double TDmORXGrupaAkcyzowa::GetIleDodJMWAkcJM() const {
    const TMField* ile = Query.FieldByName(kPoleIle);
    return ile->GetIsNull() ? 1.0L : PobierzKursZPola(*ile);
}

void TDmORXGrupaAkcyzowa::SetIleDodJMWAkcJM(long double ile) { UstawKursWPolu(*Query.FieldByName(kPoleIle), ile); }

QString TDmORXGrupaAkcyzowa::GetPrefiksyCN() const {
    return NormalizujPrefiksyCN(Query.FieldByName(kPolePrefiksy)->GetAsString());
}

void TDmORXGrupaAkcyzowa::SetPrefiksyCN(const QString& prefiksy) {
    Query.FieldByName(kPolePrefiksy)->SetAsString(NormalizujPrefiksyCN(prefiksy));
}

int TDmORXGrupaAkcyzowa::GetWzor() const {
    int wzor = 0;
    int parametr = 0;
    OdkodujOpcjeWzoru(Query.FieldByName(kPoleOpcje)->GetAsString(), wzor, parametr);
    return wzor;
}

void TDmORXGrupaAkcyzowa::SetWzor(int wzor) { UstawOpcje(wzor, GetDodParametr()); }

int TDmORXGrupaAkcyzowa::GetDodParametr() const {
    int wzor = 0;
    int parametr = 0;
    OdkodujOpcjeWzoru(Query.FieldByName(kPoleOpcje)->GetAsString(), wzor, parametr);
    return parametr;
}

void TDmORXGrupaAkcyzowa::SetDodParametr(int parametr) { UstawOpcje(GetWzor(), parametr); }

void TDmORXGrupaAkcyzowa::UstawOpcje(int wzor, int parametr) {
    Query.FieldByName(kPoleOpcje)->SetAsString(ZakodujOpcjeWzoru(wzor, parametr));
}

bool TDmORXGrupaAkcyzowa::CzyZCentrali() const { return !Query.FieldByName(kPoleCentrId)->GetIsNull(); }

TMDataSet& TDmORXGrupaAkcyzowa::GetTabelaAkcyzowa() {
    if (!tabela_) {
        auto tabela = std::make_unique<TMDataSet>();
        WczytajTabeleAkcyzowa(*tabela, Wykazy, CzyNowy() ? -1 : PobierzId(), true);
        tabela_ = std::move(tabela);
    }
    return *tabela_;
}

std::unique_ptr<IORXFormularzElementu> TDmORXGrupaAkcyzowa::UtworzFormularz() {
    return std::make_unique<TFmORXFormularzGrupyAkcyzowej>(nullptr, this);
}

void TDmORXGrupaAkcyzowa::PrzygotujWczytanie(int id) {
    Query.GetSQL() = QStringLiteral(
        "select GrAkcId, Kod, Nazwa, AkcJM, DodJM, IleDodJMWAkcJM, OpcjeWzoru, PrefiksyCN, CentrGrAkcId "
        "from GrupaAkcyzowa where GrAkcId = $1");
    Query.Params() = {TMQueryParam::Integer(id)};
}

void TDmORXGrupaAkcyzowa::ZamknijPowiazane() {
    tabela_.reset();
    TDmORXElement::ZamknijPowiazane();
}

void TDmORXGrupaAkcyzowa::PoOtwarciu(bool nowy, int) {
    if (!nowy) return;
    SetKod(QString());
    SetNazwa(QString());
    SetAkcJM(QString());
    SetDodJM(QString());
    UstawOpcje(0, 0);
}

void TDmORXGrupaAkcyzowa::SprawdzWymagane() const {
    if (GetKod().trimmed().isEmpty()) throw EORXWDError(2947);
    if (GetNazwa().trimmed().isEmpty()) throw EORXWDError(2949);
}

void TDmORXGrupaAkcyzowa::SprawdzUnikalnosc(const QString& kolumna, const QString& wartosc, int pomijaneId,
                                           int kod) const {
    // The column is one of the record's own names, never outside input.
    const QString select = QStringLiteral("select GrAkcId from GrupaAkcyzowa where ") + kolumna + QStringLiteral(" = $1");
    const TORXResult r =
        pomijaneId < 0 ? BazaDanych().Execute(select, {wartosc})
                       : BazaDanych().Execute(select + QStringLiteral("\r\nand GrAkcId <> $2"),
                                              {wartosc, Liczba(pomijaneId)});
    if (!r.rows.empty()) throw EORXWDError(kod);
}

std::vector<std::optional<QString>> TDmORXGrupaAkcyzowa::WartosciKolumn() const {
    // Without an additional unit there is no conversion: the factor is written as NULL.
    const bool bezDodJM = GetDodJM().trimmed().isEmpty();
    return {WartoscTekstu(*Query.FieldByName(kPoleKod)),
            WartoscTekstu(*Query.FieldByName(kPoleNazwa)),
            WartoscTekstu(*Query.FieldByName(kPoleAkcJM)),
            WartoscTekstu(*Query.FieldByName(kPoleDodJM)),
            bezDodJM ? std::nullopt : WartoscLiczby(*Query.FieldByName(kPoleIle)),
            WartoscTekstu(*Query.FieldByName(kPoleOpcje)),
            WartoscTekstu(*Query.FieldByName(kPolePrefiksy))};
}

int TDmORXGrupaAkcyzowa::DodajRekord() {
    SprawdzWymagane();
    SprawdzUnikalnosc(kPoleKod, GetKod(), -1, 2948);
    SprawdzUnikalnosc(kPoleNazwa, GetNazwa(), -1, 2950);

    TORXBazaDanych& db = BazaDanych();
    db.ExecSQL(QStringLiteral("insert into GrupaAkcyzowa (Kod, Nazwa, AkcJM, DodJM, IleDodJMWAkcJM, OpcjeWzoru, "
                              "PrefiksyCN, Zmiana)\r\nvalues ($1, $2, $3, $4, $5, $6, $7, getdate())"),
               WartosciKolumn());
    const int id = db.PobierzAutoId();
    if (tabela_) ZapiszTabeleAkcyzowa(*tabela_, Wykazy, id);
    return id;
}

void TDmORXGrupaAkcyzowa::AktualizujRekord(int id) {
    SprawdzWymagane();
    SprawdzUnikalnosc(kPoleKod, GetKod(), id, 2948);
    SprawdzUnikalnosc(kPoleNazwa, GetNazwa(), id, 2950);
    SprawdzBlokadeCentrali(Wykazy, id);

    if (tabela_) ZapiszTabeleAkcyzowa(*tabela_, Wykazy, id);
    TORXParameters wartosci = WartosciKolumn();
    wartosci.push_back(Liczba(id));
    BazaDanych().ExecSQL(QStringLiteral("update GrupaAkcyzowa\r\nset Kod = $1,\r\n    Nazwa = $2,\r\n"
                                        "    AkcJM = $3,\r\n    DodJM = $4,\r\n    IleDodJMWAkcJM = $5,\r\n"
                                        "    OpcjeWzoru = $6,\r\n    PrefiksyCN = $7,\r\n    Zmiana = getdate()\r\n"
                                        "where GrAkcId = $8"),
                         wartosci);
}

void UsunGrupeAkcyzowa(TORXKontekst* wykazy, int grAkcId) {
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    TORXZakresTransakcji transakcja(db);
    const TORXParameters id = {Liczba(grAkcId)};
    auto uzywana = [&](const QString& sql) {
        const TORXResult r = db.Execute(sql, id);
        return !r.rows.empty() && !r.rows.front().empty() && r.rows.front().front().has_value();
    };
    if (uzywana(QStringLiteral("select min(TowId) as MinTowId from TowAkcyza where GrAkcId = $1")))
        throw EORXWDError(2952);
    if (uzywana(QStringLiteral("select min(DokId) as MinDokId from PozAkcyza where GrAkcId = $1")))
        throw EORXWDError(2952);
    SprawdzBlokadeCentrali(wykazy, grAkcId);
    db.ExecSQL(QStringLiteral("delete from TabelaAkcyzowa where GrAkcId = $1"), id);
    db.ExecSQL(QStringLiteral("delete from GrupaAkcyzowa where GrAkcId = $1"), id);
    transakcja.Zatwierdz();
}

int WczytajTabeleAkcyzowa(TMDataSet& tabela, TORXKontekst* wykazy, int grAkcId, bool tylkoDzien) {
    tabela.Close();
    PrzygotujPolaTabeli(tabela);
    tabela.Open();
    if (grAkcId < 0) return 0;

    const TORXResult r = wykazy->GetBazaDanych()->Execute(
        QStringLiteral("select OdDaty, StawkaAkc, ProcCenyMax, MinStawkaAkc\r\nfrom TabelaAkcyzowa\r\n"
                       "where GrAkcId = $1"),
        {Liczba(grAkcId)});
    for (const TMRawRow& wiersz : r.rows) {
        if (wiersz.size() < 4 || !wiersz[0].has_value()) continue;
        TDateTime data = TdtTools::FromString(*wiersz[0], TdtTools::kFormSqlDateTime);
        if (tylkoDzien) data = TdtTools::Date(data);
        bool rowny = false;
        int miejsce = ZnajdzMiejsceOkresu(tabela, data, rowny);
        // Of two periods of one day, the one read first stays; dates with their times keep both, in the order
        // read.
        if (tylkoDzien && rowny) continue;
        while (rowny && miejsce < tabela.GetCount()) {
            tabela.SetPosition(miejsce);
            if (TdtTools::DateCompare(tabela.FieldByName(kPoleOdDaty)->GetAsDateTime(), data) != 0) break;
            ++miejsce;
        }
        WstawOkres(tabela, miejsce, data);
        for (size_t i = 0; i < kPolaStawek.size(); ++i)
            if (wiersz[i + 1].has_value()) tabela.FieldByName(kPolaStawek[i])->SetAsString(*wiersz[i + 1]);
    }
    tabela.First();
    return tabela.GetCount();
}

void ZapiszTabeleAkcyzowa(TMDataSet& tabela, TORXKontekst* wykazy, int grAkcId) {
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    TORXZakresTransakcji transakcja(db);
    const QString id = Liczba(grAkcId);

    // The stored periods with their dates as the server writes them: the delete and the update name the stored
    // row by that text, so a date with a time of day or a fraction of a second is still found.
    TMDataSet zapisane;
    const TORXResult r = db.Execute(
        QStringLiteral("select cast(OdDaty as varchar(40)) as OdDatyTekst, OdDaty, StawkaAkc, ProcCenyMax, "
                       "MinStawkaAkc\r\nfrom TabelaAkcyzowa\r\nwhere GrAkcId = $1"),
        {id});
    zapisane.SetResult({{kPoleOdDatyTekst, TMFieldType::ftString},
                        {kPoleOdDaty, TMFieldType::ftDateTime},
                        {kPolaStawek[0], TMFieldType::ftExtended},
                        {kPolaStawek[1], TMFieldType::ftExtended},
                        {kPolaStawek[2], TMFieldType::ftExtended}},
                       r.rows);
    const TMField* zapisanyTekst = zapisane.FieldByName(kPoleOdDatyTekst);
    const TMField* zapisanaData = zapisane.FieldByName(kPoleOdDaty);
    // A stored date is exactly the day when it reads as that day and carries no fraction of a second.
    auto zapisanyTo = [&](TDateTime dzien) {
        return zapisanaData->GetAsDateTime() == dzien && !zapisanyTekst->GetAsString().contains(QLatin1Char('.'));
    };

    const TMField* data = tabela.FieldByName(kPoleOdDaty);
    std::vector<TDateTime> dni;
    tabela.BeginScrollUpdate();
    for (tabela.First(); !tabela.Eof(); tabela.Next()) dni.push_back(TdtTools::Date(data->GetAsDateTime()));

    try {
        for (zapisane.First(); !zapisane.Eof(); zapisane.Next()) {
            if (std::any_of(dni.begin(), dni.end(), zapisanyTo)) continue;
            db.ExecSQL(QStringLiteral("delete from TabelaAkcyzowa\r\nwhere GrAkcId = $1\r\nand   OdDaty = $2"),
                       {id, zapisanyTekst->GetAsString()});
        }
        for (int i = 0; i < tabela.GetCount(); ++i) {
            tabela.SetPosition(i);
            const TDateTime dzien = dni[static_cast<size_t>(i)];
            bool znaleziony = false;
            for (zapisane.First(); !zapisane.Eof(); zapisane.Next()) {
                if (zapisanyTo(dzien)) {
                    znaleziony = true;
                    break;
                }
            }
            TORXParameters stawki;
            bool rozne = false;
            for (const QString& pole : kPolaStawek) {
                stawki.push_back(WartoscLiczby(*tabela.FieldByName(pole)));
                if (znaleziony) rozne = rozne || CzyRozneWartosciPol(*tabela.FieldByName(pole), *zapisane.FieldByName(pole));
            }
            if (!znaleziony) {
                TORXParameters wartosci = {id, TdtTools::ToString(dzien, TdtTools::kFormSqlDateTime)};
                wartosci.insert(wartosci.end(), stawki.begin(), stawki.end());
                db.ExecSQL(QStringLiteral("insert into TabelaAkcyzowa (GrAkcId, OdDaty, StawkaAkc, ProcCenyMax, "
                                          "MinStawkaAkc)\r\nvalues ($1, $2, $3, $4, $5)"),
                           wartosci);
            } else if (rozne) {
                stawki.push_back(id);
                stawki.push_back(zapisanyTekst->GetAsString());
                db.ExecSQL(QStringLiteral("update TabelaAkcyzowa set\r\n StawkaAkc = $1,\r\n ProcCenyMax = $2,\r\n"
                                          " MinStawkaAkc = $3\r\nwhere GrAkcId = $4\r\nand   OdDaty = $5"),
                           stawki);
            }
        }
    } catch (...) {
        tabela.EndScrollUpdate();
        throw;
    }
    tabela.EndScrollUpdate();
    transakcja.Zatwierdz();
}

int ZnajdzMiejsceOkresu(TMDataSet& tabela, TDateTime dzien, bool& rowny) {
    const TMField* odDaty = tabela.FieldByName(kPoleOdDaty);
    rowny = false;
    for (int i = 0; i < tabela.GetCount(); ++i) {
        tabela.SetPosition(i);
        const int porownanie = TdtTools::DateCompare(odDaty->GetAsDateTime(), dzien);
        if (porownanie >= 0) {
            rowny = porownanie == 0;
            return i;
        }
    }
    return tabela.GetCount();
}

void WstawOkres(TMDataSet& tabela, int miejsce, TDateTime dzien) {
    if (miejsce < tabela.GetCount()) {
        tabela.SetPosition(miejsce);
        tabela.Insert();
    } else {
        tabela.Append();
    }
    tabela.FieldByName(kPoleOdDaty)->SetAsDateTime(dzien);
}

bool CzyRozneWartosciPol(const TMField& a, const TMField& b) {
    if (a.GetIsNull() || b.GetIsNull()) return a.GetIsNull() != b.GetIsNull();
    return TxfTools::Round(a.GetAsExtended() - b.GetAsExtended(), 4) != 0;
}

QString ZakodujOpcjeWzoru(int wzor, int parametr) {
    const QChar rodzaj = wzor == 1 ? QLatin1Char('2') : wzor == 2 ? QLatin1Char('3') : QLatin1Char('1');
    const QChar dodatkowy = parametr == 1   ? QLatin1Char('A')
                            : parametr == 2 ? QLatin1Char('P')
                            : parametr == 3 ? QLatin1Char('K')
                                            : QLatin1Char('N');
    return QStringLiteral("0") + rodzaj + dodatkowy;
}

bool OdkodujOpcjeWzoru(const QString& opcje, int& wzor, int& parametr) {
    wzor = 0;
    parametr = 0;
    const QString tekst = opcje.trimmed();
    if (tekst.size() < 3 || tekst[0] != QLatin1Char('0')) return false;
    if (tekst[1] == QLatin1Char('2')) wzor = 1;
    else if (tekst[1] == QLatin1Char('3')) wzor = 2;
    const QChar trzeci = tekst[2].toUpper();
    if (trzeci == QLatin1Char('A')) parametr = 1;
    else if (trzeci == QLatin1Char('P')) parametr = 2;
    else if (trzeci == QLatin1Char('K')) parametr = 3;
    return true;
}

QString NormalizujKodCN(const QString& kod) {
    QString cyfry;
    for (QChar c : kod.trimmed())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) cyfry += c;
    return cyfry;
}

QString NormalizujPrefiksyCN(const QString& prefiksy) {
    static const QString kSeparatory = QStringLiteral(" ,.:/\\");
    QString wynik;
    for (QChar c : prefiksy.trimmed()) {
        if (kSeparatory.contains(c)) c = QLatin1Char(';');
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(';')) wynik += c;
    }
    while (wynik.contains(QStringLiteral(";;"))) wynik.replace(QStringLiteral(";;"), QStringLiteral(";"));
    if (wynik.startsWith(QLatin1Char(';'))) wynik.remove(0, 1);
    if (wynik.endsWith(QLatin1Char(';'))) wynik.chop(1);
    return wynik.trimmed();
}

int DopasujPrefiksCN(const QString& prefiksy, const QString& kodCN) {
    const QString lista = NormalizujPrefiksyCN(prefiksy);
    if (lista.isEmpty()) return 0;
    const QString kod = NormalizujKodCN(kodCN);
    if (kod.isEmpty()) return 0;
    int najdluzszy = 0;
    for (const QString& prefiks : lista.split(QLatin1Char(';'))) {
        const QString p = prefiks.trimmed();
        // A prefix counts wherever it stands in the code, as the groups' lists were always matched.
        if (!p.isEmpty() && kod.contains(p)) najdluzszy = std::max(najdluzszy, static_cast<int>(p.size()));
    }
    return najdluzszy;
}
