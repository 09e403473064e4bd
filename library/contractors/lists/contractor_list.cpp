// library/contractors/lists/contractor_list.cpp
#include "library/contractors/lists/contractor_list.h"

#include "library/base/forms/list_window.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"

#include <QStringList>

#include <utility>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxLiKo");
const QString kCRLF = QStringLiteral("\r\n");

// The right that lets a user choose the person filter.
constexpr int kPrawoFiltraOsob = 268;
// System parameters: colour the VAT status by the freshness of its check; franchise head offices for shops.
constexpr int kParametrSwiezosciVat = 96;
constexpr int kParametrCentraliBR = 513;
// A longer id limit is not sent to the server: the rows are dropped after loading.
constexpr int kNajwiecejIdWZapytaniu = 255;
constexpr int kIdWLinii = 16;

// KontrOpis meanings.
constexpr int kWojewodztwo = 115, kPowiat = 116, kGmina = 117, kWiek = 5, kDataUrodzenia = 119,
              kTypDokOdbiorcy = 141, kOdbiorcaPlatnik = 123, kDostawcaPlatnik = 124, kCentralaBR = 125,
              kSklepInternetowy = 126, kPodatnikUE = 127, kPodatnikNonUE = 129, kPodatnikVat = 130,
              kDataSprawdzeniaVat = 133, kZobowDost = 136, kZobowOdb = 137, kPracownik = 140,
              kDataWykreslenia = 144;

QString Tekst(const char* key, const char* byDefault) {
    return TMLgTools::GetString(kSekcja, QLatin1String(key), 0, QString::fromUtf8(byDefault));
}

QString Liczba(int n) { return QString::number(n); }

// The first text of a meaning, as a column.
QString Opis(int meaning, const char* alias) {
    return QStringLiteral(" (select top 1  Tekst from KontrOpis where KontrId = K.KontrId and Znaczenie = ") +
           Liczba(meaning) + QStringLiteral(") as ") + QLatin1String(alias) + QLatin1Char(',');
}

QString OpisKO(int meaning, const char* alias) {
    return QStringLiteral(" (Select top 1 Tekst From KontrOpis ko where KO.KontrId = K.KontrId and Znaczenie =") +
           Liczba(meaning) + QStringLiteral(") as ") + QLatin1String(alias) + QLatin1Char(',');
}

// exists / not exists of a meaning, with or without its text.
QString E(int meaning, const QString& value = {}, bool negated = false) {
    QString text = negated ? QStringLiteral("not exists") : QStringLiteral("exists");
    text += QStringLiteral(" (select top 1 KO.KontrId from KontrOpis KO where KO.KontrId = K.KontrId and KO.Znaczenie = ") +
            Liczba(meaning);
    if (!value.isNull()) text += QStringLiteral(" and KO.Tekst = '") + value + QLatin1Char('\'');
    return text + QLatin1Char(')');
}
QString NotE(int meaning) { return E(meaning, {}, true); }

// The ids of a set written into the text, `perLine` to a line.
QString ListaId(const std::vector<int>& ids, const QString& lineStart) {
    QString text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += (i % kIdWLinii == 0) ? QStringLiteral(",\r\n") + lineStart : QStringLiteral(", ");
        text += Liczba(ids[i]);
    }
    return text;
}

const char* const kKolumnySortowania[] = {
    "KontrId", "Nazwa", "Skrot", "Staly", "Osoba", "Dostawca", "Odbiorca", "NIP", "NrSklepu", "NazwaKraju",
    "KontrNazwaKraju", "NrSeryjny", "KodKarty", "NrAnalityki", "KodKontr", "Adres", "Ulica", "NrDomu", "NrLokalu",
    "Poczta", "Gmina", "Powiat", "Miasto", "Wojewodztwo", "Rezerwa2", "Wiek", "DataUrodzenia", "EMail", "Telefon",
    "Zmiana", "Bank", "Konto", "Kod", "NrSeryjnyCentraliBR", "PochodzenieKthSklepInt", "PodatnikVat", "PodatnikUE",
    "PodatnikNonUE"};

QString Przytnij(const TMField* field) {
    return field == nullptr || field->GetIsNull() ? QString() : field->GetAsString().trimmed();
}

}  // namespace

TDmORXListaKontrahentow::TDmORXListaKontrahentow(QObject* owner, bool bezCachedUpdates, TDmORXWDWykazy* wykazy)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates), wykazy_(wykazy) {
    struct Kolumna {
        const char* name;
        TMFieldType type;
    };
    const TMFieldType I = TMFieldType::ftInteger;
    const TMFieldType S = TMFieldType::ftString;
    const Kolumna kolumny[] = {
        {"KontrId", I}, {"Nazwa", S}, {"Skrot", S}, {"Staly", I}, {"Osoba", I}, {"Dostawca", I},
        {"Aktywny", I}, {"Odbiorca", I}, {"NIP", S}, {"Kod", S}, {"KodKarty", S}, {"Ulica", S},
        {"SklepId", I}, {"Miasto", S}, {"NrSeryjny", S}, {"NrAnalityki", S}, {"NrSklepu", I}, {"KodKontr", S},
        {"Adres", S}, {"Rezerwa2", S}, {"Bank", S}, {"Konto", S}, {"NrDomu", S}, {"NrLokalu", S},
        {"Poczta", S}, {"Gmina", S}, {"Powiat", S}, {"Wojewodztwo", S}, {"DataUrodzenia", S},
        {"NrSeryjnyCentraliBR", S}, {"PochodzenieKthSklepInt", S}, {"DomyslneZobowDost", S},
        {"DomyslneZobowOdb", S}, {"TypDokOdbiorcy", S}, {"PodatnikVat", S}, {"PodatnikUE", S},
        {"PodatnikNonUE", S}};
    static const QStringList kZeSlowami = {
        QStringLiteral("Staly"), QStringLiteral("Osoba"), QStringLiteral("Dostawca"), QStringLiteral("Odbiorca"),
        QStringLiteral("Adres"), QStringLiteral("DataUrodzenia"), QStringLiteral("PochodzenieKthSklepInt"),
        QStringLiteral("DomyslneZobowDost"), QStringLiteral("DomyslneZobowOdb"), QStringLiteral("PodatnikVat"),
        QStringLiteral("PodatnikUE"), QStringLiteral("PodatnikNonUE")};
    for (const Kolumna& k : kolumny) {
        TMField* field = Query.Fields().Add(QLatin1String(k.name), k.type);
        const QString name = QLatin1String(k.name);
        if (kZeSlowami.contains(name))
            field->SetOnGetText([this, name](const TMField&, QString& text, bool) { text = TekstKolumny(name); });
    }
    UstawWszystkieTypyPodatnika();
    TylkoSklepyOpiekuna = wykazy_ != nullptr && wykazy_->OgraniczenieDoSklepowOpiekuna &&
                          wykazy_->GetBazaDanych() != nullptr &&
                          (wykazy_->GetBazaDanych()->GetTypAplikacji() >= 3 &&
                           wykazy_->GetBazaDanych()->GetTypAplikacji() <= 5);
}

void TDmORXListaKontrahentow::UstawRodzajListy(int rodzaj) {
    RodzajListy = rodzaj;
    auto dla = [rodzaj](std::initializer_list<int> kinds) {
        for (int k : kinds)
            if (k == rodzaj) return true;
        return false;
    };
    Dostawcy = dla({0, 1, 3});
    StaliKlienci = dla({0, 2, 3, 4});
    Odbiorcy = dla({0, 2, 3});
    Producenci = dla({0, 5});
    Sklepy = dla({0, 6});
    Pozostali = dla({0});
    OdbiorcaPlatnik = dla({7});
    DostawcaPlatnik = dla({8});
    CentralaBR = dla({0});
    KthSklepuInt = dla({0});
    Pracownicy = dla({9});
}

void TDmORXListaKontrahentow::UstawTylkoStali(bool tylko) {
    for (std::size_t i = 0; i < RodzajeKontaktu.size(); ++i) RodzajeKontaktu[i] = !tylko || i == 1;
}

void TDmORXListaKontrahentow::UstawWszystkieTypyPodatnika() {
    for (int i = 0; i <= 7; ++i) TypyPodatnika.Add(i);
}

bool TDmORXListaKontrahentow::CzyFiltrOsobDostepny() const {
    return BazaDanych().GetUprawnienia().Contains(kPrawoFiltraOsob);
}

int TDmORXListaKontrahentow::PobierzFiltrOsob() const { return CzyFiltrOsobDostepny() ? FiltrOsob : 1; }

bool TDmORXListaKontrahentow::CzyParametr(int numer) const {
    if (wykazy_ == nullptr) return false;
    TMCfgParam* parametr = wykazy_->PobierzParametr(numer, false);
    return parametr != nullptr && parametr->GetAsInteger() != 0;
}

bool TDmORXListaKontrahentow::CzyOgraniczenieOpiekuna() const {
    if (!TylkoSklepyOpiekuna || wykazy_ == nullptr || !wykazy_->OgraniczenieDoSklepowOpiekuna) return false;
    int sklepy = 0;
    return wykazy_->CzyCentralaSieci(sklepy, false);
}

void TDmORXListaKontrahentow::ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* pola, TORXPolaFiltrowane*) {
    rodzaj = 0;
    if (pola == nullptr) return;
    auto opis = [](int meaning) {
        return QStringLiteral("(select top 1 Tekst from KontrOpis where KontrId = K.KontrId and Znaczenie = ") +
               Liczba(meaning) + QLatin1Char(')');
    };
    pola->DodajDostepne(QStringLiteral("Nazwa"), true, {}, Tekst("zDosAPolaTekDodajDostrue_00003", "Nazwa kontrahenta"));
    pola->DodajDostepne(QStringLiteral("Skrot"), true, {}, Tekst("zDosAPolaTekDodajDostrue_00004", "Nazwa skrócona"));
    pola->DodajDostepne(QStringLiteral("NIP"), false, {}, {});
    pola->DodajDostepne(QStringLiteral("NrAnalityki"), true, {}, Tekst("zDosAPolaTekDodajDostrue_00005", "Nr analityki"));
    pola->DodajDostepne(QStringLiteral("EMail"), false, {}, {});
    pola->DodajDostepne(QStringLiteral("Telefon"), false, {}, {});
    pola->DodajDostepne(QStringLiteral("KodKontr"), false, {}, Tekst("DosAPolaTekDodajDosfalse_00007", "Kod kontrahenta"));
    pola->DodajDostepne(QStringLiteral("KodKarty"), false, {},
                        Tekst("DosAPolaTekDodajDosfalse_00008", "Kod karty st. klienta"));
    for (const char* name : {"Bank", "Konto", "Ulica", "NrDomu", "NrLokalu", "Kod", "Poczta", "Miasto"})
        pola->DodajDostepne(QLatin1String(name), false, {}, {});
    pola->DodajDostepne(QStringLiteral("Gmina"), false, opis(kGmina), Tekst("DosAPolaTekDodajDosfalse_00009", "Gmina"));
    pola->DodajDostepne(QStringLiteral("Powiat"), false, opis(kPowiat), Tekst("DosAPolaTekDodajDosfalse_00010", "Powiat"));
    pola->DodajDostepne(QStringLiteral("Wojewodztwo"), false, opis(kWojewodztwo),
                        Tekst("DosAPolaTekDodajDosfalse_00011", "Województwo"));
    pola->DodajDostepne(QStringLiteral("KontrNazwaKraju"), false, {}, Tekst("DosAPolaTekDodajDosfalse_00012", "Nazwa kraju"));
    pola->DodajDostepne(QStringLiteral("NazwaKraju"), false, {}, Tekst("SpiszDosAPolaTekDodajDos_00001", "Nazwa kraju sklepu"));
    if (CzyParametr(kParametrCentraliBR))
        pola->DodajDostepne(QStringLiteral("NrSeryjnyCentraliBR"), false, {},
                            Tekst("DosAPolaTekDodajDosfalse_00013", "Centrala Brinmo"));
}

bool TDmORXListaKontrahentow::CzyKolumnaParametru(const QString& pole, int& parametr) const {
    const QString name = pole.trimmed();
    if (!name.startsWith(QStringLiteral("KPWTekst"), Qt::CaseInsensitive)) return false;
    bool ok = false;
    parametr = name.mid(8).trimmed().toInt(&ok);
    if (!ok) parametr = -1;
    return parametr >= 0 && ParametryWKolumnach.Contains(parametr);
}

bool TDmORXListaKontrahentow::CzyMoznaSortowacWg(QString& pole) {
    for (const char* name : kKolumnySortowania) {
        if (TMField::IsTheSameName(pole, QLatin1String(name))) {
            if (QLatin1String(name) == QLatin1String("NrSeryjnyCentraliBR") && !CzyParametr(kParametrCentraliBR))
                break;
            pole = QLatin1String(name);
            return true;
        }
    }
    int parametr = -1;
    if (CzyKolumnaParametru(pole, parametr)) {
        pole = QStringLiteral("KPWTekst") + Liczba(parametr);
        return true;
    }
    return false;
}

std::unique_ptr<IORXOknoWykazu> TDmORXListaKontrahentow::UtworzOknoWykazu(int) { return nullptr; }

QString TDmORXListaKontrahentow::WarunekPodatnikaVat(const TORXSqlDialect&) const {
    const auto has = [this](int entry) { return TypyPodatnika.Contains(entry); };
    QString text;
    auto add = [&text](const QString& part) {
        if (!text.isEmpty()) text += QStringLiteral("or ");
        text += part;
    };
    if (has(0) && has(1) && has(2) && has(3)) {
        add(QStringLiteral("( ") + NotE(kPodatnikVat) + QStringLiteral(" or ") + E(kPodatnikVat) + QStringLiteral(" ) "));
        return text;
    }
    if (has(0) && has(1)) {
        add(E(kPodatnikVat, QStringLiteral("0"), true) + QLatin1Char(' '));
    } else {
        if (has(0))
            add(QStringLiteral("( ") + E(kPodatnikVat, QStringLiteral("1")) + QStringLiteral(" or ") + NotE(kPodatnikVat) +
                QStringLiteral(" ) "));
        if (has(1)) add(E(kPodatnikVat, QStringLiteral("2")) + QLatin1Char(' '));
    }
    if (has(2))
        add(QStringLiteral("( ") + E(kPodatnikVat, QStringLiteral("0")) + QStringLiteral(" and ") +
            NotE(kDataWykreslenia) + QStringLiteral(" ) "));
    if (has(3)) add(E(kDataWykreslenia) + QLatin1Char(' '));
    return text;
}

namespace {

QString WarunekDwochStatusow(bool active, bool unregistered, int meaning) {
    if (active && unregistered)
        return QStringLiteral("( ") + E(meaning) + QStringLiteral(" or ") + NotE(meaning) + QStringLiteral(" ) ");
    if (active)
        return QStringLiteral("( ") + E(meaning, QStringLiteral("1")) + QStringLiteral(" or ") + NotE(meaning) +
               QStringLiteral(" ) ");
    if (unregistered) return E(meaning, QStringLiteral("0")) + QLatin1Char(' ');
    return {};
}

}  // namespace

QString TDmORXListaKontrahentow::WarunekPodatnikaUE(const TORXSqlDialect&) const {
    return WarunekDwochStatusow(TypyPodatnika.Contains(4), TypyPodatnika.Contains(5), kPodatnikUE);
}

QString TDmORXListaKontrahentow::WarunekPodatnikaNonUE(const TORXSqlDialect&) const {
    return WarunekDwochStatusow(TypyPodatnika.Contains(6), TypyPodatnika.Contains(7), kPodatnikNonUE);
}

void TDmORXListaKontrahentow::WarunekFiltruKontekstowego(QString& przed, QString& po, const QString& pole, int, int) {
    if (TMField::IsTheSameName(pole, QStringLiteral("KodKarty"))) {
        przed = QStringLiteral("exists (select top 1 KO.KontoId from KartaLoj KL, KontoLoj KO where KL.KodKarty");
        po = QStringLiteral("\r\n and KO.KontoId = KL.KontoId and KO.Aktywne <> 0 and KO.KontrId = K.KontrId)");
    } else if (TMField::IsTheSameName(pole, QStringLiteral("NazwaKraju"))) {
        przed = QStringLiteral("exists (select top 1 KR.KrajId from Kraj KR where KR.KrajId = S.KrajId and KR.Nazwa");
        po = QStringLiteral(")");
    } else if (TMField::IsTheSameName(pole, QStringLiteral("KontrNazwaKraju"))) {
        przed = QStringLiteral(
            "exists (select top 1 KR.KrajId from Kraj KR where KR.KrajId = K.KontrKrajId and KR.Nazwa");
        po = QStringLiteral(")");
    }
}

QString TDmORXListaKontrahentow::ZbudujSQL(const TORXSqlDialect& dialect, bool& pusta) {
    pusta = false;
    QString sql;
    if (KomentarzSQL) sql += QStringLiteral("/* Wczytywanie kontrahentow */") + kCRLF;
    sql += QStringLiteral("select K.KontrId, K.Zmiana, K.Nazwa, K.Skrot, K.NIP, K.KodKarty, K.Staly, K.Osoba,") + kCRLF;
    sql += QStringLiteral(" K.Dostawca, K.Odbiorca, K.Producent, K.Aktywny, K.Rezerwa2, K.Bank, K.Konto,") + kCRLF;
    sql += QStringLiteral(" S.SklepId, S.NrSklepu, S.NrSeryjny,") + kCRLF;
    sql += QStringLiteral(" (select Nazwa from Kraj where KrajId = S.KrajId) as NazwaKraju,") + kCRLF;
    sql += QStringLiteral(" (select Nazwa from Kraj where KrajId = K.KontrKrajId) as KontrNazwaKraju,") + kCRLF;
    sql += QStringLiteral(" K.Kod, K.Ulica, K.Miasto, K.NrAnalityki, K.KodKontr, K.NrDomu, K.NrLokalu, K.Poczta,") + kCRLF;
    sql += OpisKO(kGmina, "Gmina ") + kCRLF;
    sql += OpisKO(kPowiat, "Powiat") + kCRLF;
    sql += OpisKO(kWojewodztwo, "Wojewodztwo") + kCRLF;
    sql += Opis(kWiek, "Wiek") + kCRLF;
    sql += Opis(kDataUrodzenia, "DataUrodzenia") + kCRLF;
    sql += Opis(kTypDokOdbiorcy, "TypDokOdbiorcy") + kCRLF;
    if (IdTowaru >= 0 && PowiazanieZTowarem == 0) {
        for (const auto& [column, alias] : {std::pair{"CenaZak", "ZDO"}, std::pair{"RabatOdWart", "ZmianaZDO"},
                                            std::pair{"Narzucany", "Narzucany"}})
            sql += QStringLiteral(" (select %1 from Dostawca where KontrId = K.KontrId and TowId = %2) as %3,")
                       .arg(QLatin1String(column), Liczba(IdTowaru), QLatin1String(alias)) +
                   kCRLF;
    }
    for (int n : ParametryWKolumnach.Values()) {
        for (const auto& [column, alias] : {std::pair{"KPW.Tekst", "KPWTekst"}, std::pair{"KPW.Kolejnosc", "KPWKolejnosc"},
                                            std::pair{"KPW.KPWId", "KPWId"}}) {
            sql += QStringLiteral(" (select top 1 %1 from KthParWartosc KPW, KthWartosc KW").arg(QLatin1String(column)) + kCRLF;
            sql += QStringLiteral("  where KPW.KPWId = KW.KPWId and KPW.KthParId = ") + Liczba(n) + kCRLF;
            sql += QStringLiteral("  and   KW.KontrId = K.KontrId) as ") + QLatin1String(alias) + Liczba(n) +
                   QLatin1Char(',') + kCRLF;
        }
    }
    if (CzyParametr(kParametrCentraliBR)) sql += OpisKO(kCentralaBR, "NrSeryjnyCentraliBR") + kCRLF;
    sql += Opis(kSklepInternetowy, "PochodzenieKthSklepInt") + kCRLF;
    sql += Opis(kZobowDost, "DomyslneZobowDost") + kCRLF;
    sql += Opis(kZobowOdb, "DomyslneZobowOdb") + kCRLF;
    for (const auto& [meaning, alias] : {std::pair{kPodatnikVat, "PodatnikVat"}, std::pair{kPodatnikUE, "PodatnikUE"},
                                         std::pair{kPodatnikNonUE, "PodatnikNonUE"}})
        sql += QStringLiteral(" (COALESCE((Select top 1 Tekst From KontrOpis KO where KO.KontrId = K.KontrId and "
                              "Znaczenie = ") +
               Liczba(meaning) + QStringLiteral("),'1')) as ") + QLatin1String(alias) + QLatin1Char(',') + kCRLF;
    sql += Opis(kDataWykreslenia, "DataWykresleniaVat") + kCRLF;
    if (CzyParametr(kParametrSwiezosciVat)) {
        const QString digits = dialect.Function(QStringLiteral("SetNumberOnly")) + QStringLiteral("(KO.Tekst)");
        // A text of eight digits that is no date must not fail the whole list: it reads as no date.
        const QString day = dialect.Dialect() == TMSqlDialect::PostgreSQL
                                ? QStringLiteral("DataZCyfr(") + digits + QLatin1Char(')')
                                : QStringLiteral("try_cast(") + digits + QStringLiteral(" as date)");
        const QString plus7 = dialect.DateAdd(day, QStringLiteral("7"), false);
        sql += QStringLiteral(" (COALESCE((select top 1") + kCRLF;
        sql += QStringLiteral(" (case") + kCRLF;
        sql += QStringLiteral("  when datalength(") + digits + QStringLiteral(") <> 8 then '2'") + kCRLF;
        sql += QStringLiteral("  when ") + plus7 + QStringLiteral(" >= cast(GETDATE() as date) then '1'") + kCRLF;
        sql += QStringLiteral("  when ") + plus7 + QStringLiteral(" < cast(GETDATE() as date) then '0'") + kCRLF;
        sql += QStringLiteral(" end) ") + kCRLF;
        sql += QStringLiteral(" from KontrOpis KO where KO.KontrId = K.KontrId and KO.Znaczenie = ") +
               Liczba(kDataSprawdzeniaVat) + QStringLiteral("),'2')) as Diff7,") + kCRLF;
    } else {
        sql += QStringLiteral(" (select 2) as Diff7,") + kCRLF;
    }
    sql += QStringLiteral(" K.EMail, K.Telefon") + kCRLF;
    sql += QStringLiteral("from Kontrahent K left outer join Sklep S on (K.KontrId = S.SklepId)") + kCRLF;

    sql += FiltrStatusu == 0   ? QStringLiteral("where Aktywny <> 0")
           : FiltrStatusu == 1 ? QStringLiteral("where Aktywny = 0")
                               : QStringLiteral("where Aktywny = Aktywny");
    sql += kCRLF;

    if (IdKontrahentow != nullptr) {
        if (IdKontrahentow->GetIsEmpty()) pusta = true;
        else if (IdKontrahentow->GetCount() <= kNajwiecejIdWZapytaniu)
            sql += QStringLiteral("and   KontrId in (") + ListaId(IdKontrahentow->Values(), QString(18, QLatin1Char(' '))) +
                   QLatin1Char(')') + kCRLF;
    }

    if (!WartosciParametrow.GetIsEmpty()) {
        TMacSetOfIntegers parametry;
        for (int i = 0; i < WartosciParametrow.GetCount(); ++i) parametry.Add(WartosciParametrow.GetValues(i));
        for (int parametr : parametry.Values()) {
            std::vector<int> wartosci;
            for (int i = 0; i < WartosciParametrow.GetCount(); ++i)
                if (WartosciParametrow.GetValues(i) == parametr) wartosci.push_back(WartosciParametrow.GetKeys(i));
            sql += QStringLiteral("and   exists (select KontrId from KthWartosc where KontrId = K.KontrId and KPWId in (") +
                   kCRLF + QLatin1Char(' ') + ListaId(wartosci, QStringLiteral(" ")) + QStringLiteral("))") + kCRLF;
        }
    }

    const bool zadnejKategorii = !Dostawcy && !StaliKlienci && !Odbiorcy && !Producenci && !Pracownicy && !Sklepy &&
                                 !Pozostali && !OdbiorcaPlatnik && !DostawcaPlatnik && !CentralaBR && !KthSklepuInt;
    const bool zadnegoRodzaju = std::none_of(RodzajeKontaktu.begin(), RodzajeKontaktu.end(), [](bool b) { return b; });
    if (zadnejKategorii || zadnegoRodzaju) {
        pusta = true;
    } else {
        const bool wszystkie = Dostawcy && StaliKlienci && Odbiorcy && Producenci && Pracownicy && Sklepy && Pozostali &&
                               OdbiorcaPlatnik && DostawcaPlatnik && CentralaBR;
        if (!wszystkie) {
            const QString kontoLoj =
                QStringLiteral("exists (select top 1 KontoId from KontoLoj where KontrId = K.KontrId and Aktywne <> 0)");
            const QString pracownik =
                QStringLiteral("exists (select top 1 KO.KontrId from KontrOpis KO where KO.KontrId = K.KontrId and "
                               "KO.Znaczenie = ") +
                Liczba(kPracownik) + QStringLiteral(" and KO.Tekst = '1') ");
            const QString sklep = QStringLiteral("exists (select SklepId from Sklep where SklepId = K.KontrId)");
            auto opisIstnieje = [](int meaning) {
                return QStringLiteral("exists(select top 1 KontrId from KontrOpis where KontrId = K.KontrId and Znaczenie = ") +
                       Liczba(meaning) + QLatin1Char(')');
            };
            QStringList warunki;
            if (Dostawcy) warunki << QStringLiteral("(Dostawca <> 0)");
            if (StaliKlienci) warunki << QLatin1Char('(') + kontoLoj + QLatin1Char(')');
            if (Odbiorcy) warunki << QStringLiteral("(Odbiorca <> 0)");
            if (Producenci) warunki << QStringLiteral("(Producent <> 0)");
            if (Sklepy) warunki << sklep;
            if (Pracownicy) warunki << pracownik;
            if (Pozostali)
                warunki << QStringLiteral("((Dostawca = 0) and (not ") + kontoLoj +
                               QStringLiteral(") and (Odbiorca = 0) and (Producent = 0) ") + kCRLF +
                               QStringLiteral("        and not ") + pracownik + kCRLF +
                               QStringLiteral("        and not ") + sklep + QLatin1Char(')');
            if (OdbiorcaPlatnik)
                warunki << QStringLiteral("((Odbiorca <> 0) and (") + opisIstnieje(kOdbiorcaPlatnik) + QStringLiteral("))");
            if (DostawcaPlatnik)
                warunki << QStringLiteral("((Dostawca <> 0) and (") + opisIstnieje(kDostawcaPlatnik) + QStringLiteral("))");
            if (CentralaBR)
                warunki << QStringLiteral("exists (select top 1 KontrId from KontrOpis where KontrId = K.KontrId and "
                                          "Znaczenie = ") +
                               Liczba(kCentralaBR) + QLatin1Char(')');
            if (KthSklepuInt)
                warunki << QStringLiteral("((Odbiorca <> 0) and (") + opisIstnieje(kSklepInternetowy) +
                               QStringLiteral("))");
            sql += QStringLiteral("and   (") + warunki.join(QStringLiteral(" or\r\n       ")) + QLatin1Char(')') + kCRLF;
        }
        if (!std::all_of(RodzajeKontaktu.begin(), RodzajeKontaktu.end(), [](bool b) { return b; })) {
            QStringList rodzaje;
            for (std::size_t i = 0; i < RodzajeKontaktu.size(); ++i)
                if (RodzajeKontaktu[i]) rodzaje << Liczba(static_cast<int>(i));
            sql += QStringLiteral("and   Staly in (") + rodzaje.join(QStringLiteral(", ")) + QLatin1Char(')') + kCRLF;
        }
    }

    if (CzyOgraniczenieOpiekuna()) {
        sql += QStringLiteral("and   KontrId not in (select SklepId from Sklep");
        if (!wykazy_->SklepyOpiekuna.GetIsEmpty()) {
            QStringList sklepy;
            for (int id : wykazy_->SklepyOpiekuna.Values()) sklepy << Liczba(id);
            sql += QStringLiteral(" where SklepId not in(") + sklepy.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        sql += QLatin1Char(')') + kCRLF;
    }

    // Typed filter values reach the text only as literals of the dialect's quoting.
    TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, false, &WarunekFiltruKontekstowego, 0, 0, dialect);

    if (IdTowaru >= 0) {
        const QString id = Liczba(IdTowaru);
        switch (PowiazanieZTowarem) {
        case 1: sql += QStringLiteral("and   KontrId not in (select KontrId from Dostawca where TowId = ") + id; break;
        case 2: sql += QStringLiteral("and   KontrId in (select KontrId from Odbiorca where TowId = ") + id; break;
        case 3: sql += QStringLiteral("and   KontrId not in (select KontrId from Odbiorca where TowId = ") + id; break;
        default: sql += QStringLiteral("and   KontrId in (select KontrId from Dostawca where TowId = ") + id; break;
        }
        sql += QLatin1Char(')') + kCRLF;
    }

    const int osoby = PobierzFiltrOsob();
    if (osoby == 0) {
        sql += QStringLiteral("and   (Osoba is not null and Osoba <> 0)") + kCRLF;
    } else if (osoby == 1) {
        sql += QStringLiteral("and   ((Osoba is null or Osoba = 0) OR (Osoba is not null and Osoba <> 0 and") + kCRLF +
               E(kPodatnikVat, QStringLiteral("1")) + QStringLiteral(" or") + kCRLF + NotE(kPodatnikVat) +
               QStringLiteral("))") + kCRLF;
    }

    if (TypyPodatnika.GetCount() < 8) {
        QStringList czesci;
        for (const QString& part :
             {WarunekPodatnikaVat(dialect), WarunekPodatnikaUE(dialect), WarunekPodatnikaNonUE(dialect)})
            if (!part.isEmpty()) czesci << part;
        if (!czesci.isEmpty()) sql += QStringLiteral("and (") + czesci.join(QStringLiteral(" or \r\n")) + QStringLiteral(") ") + kCRLF;
    }

    sql += QStringLiteral("order by ");
    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    QString pole = PoleSortowania;
    int parametr = -1;
    if (TMField::IsTheSameName(pole, QStringLiteral("KontrId"))) {
        sql += QStringLiteral("KontrId") + kierunek;
    } else if (TMField::IsTheSameName(pole, QStringLiteral("Adres"))) {
        sql += QStringLiteral("Miasto") + kierunek + QStringLiteral(", Ulica") + kierunek + QStringLiteral(", KontrId asc");
    } else if (TMField::IsTheSameName(pole, QStringLiteral("PodatnikVat"))) {
        sql += QStringLiteral("PodatnikVat") + kierunek + QStringLiteral(", DataWykresleniaVat") + kierunek +
               QStringLiteral(", KontrId asc");
    } else if (CzyKolumnaParametru(pole, parametr)) {
        sql += QStringLiteral("KPWKolejnosc") + Liczba(parametr) + kierunek + QStringLiteral(", KontrId asc");
    } else if (!pole.isEmpty() && CzyMoznaSortowacWg(pole)) {
        sql += pole + kierunek + QStringLiteral(", KontrId asc");
    } else {
        sql += QStringLiteral("KontrId asc");
    }
    return dialect.ZamienTopNaLimit(sql);
}

void TDmORXListaKontrahentow::PrzygotujSQL() {
    bool pusta = false;
    Query.GetSQL() = ZbudujSQL(BazaDanych().Sql(), pusta);
    if (pusta) Query.SetOpenEmpty(true);
}

void TDmORXListaKontrahentow::PobierzNazweBiezacego(QString& name) {
    name = Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
}

void TDmORXListaKontrahentow::WypelnijWiersz(TDmORXElement* element) {
    if (element != nullptr && OnWypelnijWiersz) OnWypelnijWiersz(*this, element);
}

namespace {

// Set once at start-up, in the user-interface thread, where the list windows also run.
TORXZmianaParametruKontrahentow& zmianaParametru() {
    static TORXZmianaParametruKontrahentow registered;
    return registered;
}

}  // namespace

TORXZmianaParametruKontrahentow UstawZmianeParametruKontrahentow(TORXZmianaParametruKontrahentow zmiana) {
    return std::exchange(zmianaParametru(), std::move(zmiana));
}

bool ZmienParametrKontrahentow(TDmORXKthParam& parametr, const TMacSetOfIntegers& kontrahenci) {
    if (!zmianaParametru()) {
        throw EMException(QStringLiteral("The group change of contractor parameters is not available"));
    }
    return zmianaParametru()(parametr, kontrahenci);
}

bool TDmORXListaKontrahentow::CzyAkceptowacWybor(IORXOknoWykazu* okno, TMacSetOfCoords* zaznaczone) {
    auto* wykaz = dynamic_cast<TFmORXWykazElementow*>(okno);
    if (wykaz == nullptr || wykaz->Tryb != 5 || UstawianyParametr == nullptr) {
        return TDmORXListaElementow::CzyAkceptowacWybor(okno, zaznaczone);
    }
    TMacSetOfIntegers kontrahenci(100);
    for (int i = 0; zaznaczone != nullptr && i < zaznaczone->GetCount(); ++i) {
        int drugieId = 0;
        int id = 0;
        if (zaznaczone->GetValues(i, drugieId, id) && drugieId == -1) kontrahenci.Add(id);
    }
    if (!kontrahenci.GetIsEmpty() && ZmienParametrKontrahentow(*UstawianyParametr, kontrahenci)) wykaz->Odswiez(true);
    return false;
}

void TDmORXListaKontrahentow::PoOdswiezeniu(bool odswiezenie) {
    TDmORXListaElementow::PoOdswiezeniu(odswiezenie);
    if (IdKontrahentow == nullptr || IdKontrahentow->GetCount() <= kNajwiecejIdWZapytaniu || !Query.IsOpen()) return;
    TMField* id = Query.FieldByName(QStringLiteral("KontrId"));
    Query.BeginUpdate();
    for (int row = Query.GetCount() - 1; row >= 0; --row) {
        Query.SetPosition(row);
        if (id->GetIsNull() || !IdKontrahentow->Contains(id->GetAsInteger())) Query.Delete();
    }
    Query.EndUpdate();
    if (Query.GetCount() > 0) Query.First();
}

TORXModul<TDmORXElement> TDmORXListaKontrahentow::UtworzElement(TDmORXElement*) {
    if (!OnUtworzElement) throw EMException(QStringLiteral("Nie można utworzyć kontrahenta: brak formularza kontrahenta."));
    return OnUtworzElement(*this);
}

void TDmORXListaKontrahentow::UsunElement(int id) {
    if (!OnZmienAktywnosc) throw EMException(QStringLiteral("Nie można dezaktywować kontrahenta: brak obsługi kontrahenta."));
    OnZmienAktywnosc(*this, id, false);
}

void TDmORXListaKontrahentow::PrzywrocElement(int id) {
    if (!OnZmienAktywnosc) throw EMException(QStringLiteral("Nie można przywrócić kontrahenta: brak obsługi kontrahenta."));
    OnZmienAktywnosc(*this, id, true);
}

// --- display texts -----------------------------------------------------------------------------------------------

QString TDmORXListaKontrahentow::NazwaStatusuPodatnika(int status) {
    switch (status) {
    case 0: return QStringLiteral("niezarejestrowany");
    case 1: return QStringLiteral("czynny");
    case 2: return QStringLiteral("zwolniony");
    case 3: return QStringLiteral("wykreslony");
    default: return {};
    }
}

QString TDmORXListaKontrahentow::TekstKolumny(const QString& kolumna) {
    TMField* field = Query.FindField(kolumna);
    if (field == nullptr) return {};
    auto is = [&kolumna](const char* name) { return kolumna == QLatin1String(name); };
    auto intOf = [this](const char* name) {
        const TMField* f = Query.FindField(QLatin1String(name));
        return f == nullptr || f->GetIsNull() ? 0 : f->GetAsInteger();
    };

    if (is("Dostawca") || is("Odbiorca")) {
        if (field->GetIsNull()) return {};
        return field->GetAsInteger() != 0 ? Tekst("Text_00001", "tak") : Tekst("Text", "nie");
    }
    if (is("Staly")) {
        if (field->GetIsNull()) return {};
        switch (field->GetAsInteger()) {
        case 0: return Tekst("Text_00002", "tymczasowy");
        case 1: return Tekst("Text_00003", "stały");
        case 2: return Tekst("Text_00004", "umowa");
        case 3: return Tekst("TDmORXLiQueryFieText", "centrala zatwierdzony");
        case 4: return Tekst("TDmORXLiQueryFieText_00001", "centrala umowa");
        default: return {};
        }
    }
    if (is("Osoba")) {
        const int osoba = field->GetIsNull() ? 0 : field->GetAsInteger();
        if (osoba == 0) return Tekst("TDmORXLiQueryFieText_00005", "firma");
        return osoba < 0 ? Tekst("TDmORXLiQueryFieText_00006", "(osoba fizyczna)")
                         : Tekst("TDmORXLiQueryFieText_00007", "osoba fizyczna");
    }
    if (is("Adres")) {
        if (!field->GetIsNull()) return field->GetAsString();
        const TMField* miasto = Query.FindField(QStringLiteral("Miasto"));
        if (miasto == nullptr || miasto->GetIsNull()) return {};
        QString text = miasto->GetAsString().trimmed();
        const TMField* ulica = Query.FindField(QStringLiteral("Ulica"));
        if (ulica == nullptr || ulica->GetIsNull()) return text;
        text += QStringLiteral(", ") + ulica->GetAsString().trimmed();
        const QString dom = Przytnij(Query.FindField(QStringLiteral("NrDomu")));
        if (!dom.isEmpty()) text += QLatin1Char(' ') + dom;
        const QString lokal = Przytnij(Query.FindField(QStringLiteral("NrLokalu")));
        if (!lokal.isEmpty()) text += QLatin1Char('/') + lokal;
        return text;
    }
    if (is("DataUrodzenia")) {
        const QString stored = Przytnij(field);
        if (stored.isEmpty()) return {};
        try {
            return TdtTools::ToString(TdtTools::FromString(stored, TdtTools::kFormCompact), TdtTools::kFormDate);
        } catch (const EMException&) {
            return {};
        }
    }
    if (is("PochodzenieKthSklepInt")) return Przytnij(field).isEmpty() ? QString() : QStringLiteral("Sklep internetowy");
    if (is("DomyslneZobowDost") || is("DomyslneZobowOdb")) {
        const bool dost = is("DomyslneZobowDost");
        if (intOf(dost ? "Dostawca" : "Odbiorca") == 0) return {};
        const QString stored = Przytnij(field);
        bool ok = true;
        const int value = stored.isEmpty() ? 0 : stored.toInt(&ok);
        if (!ok) return {};
        switch (value) {
        case 0: return dost ? Tekst("TDmORXLiQueryFieText_00002", "zwykła płatność")
                            : Tekst("TDmORXLiQueryFieText_00009", "zwykła płatność");
        case 1: return dost ? Tekst("TDmORXLiQueryFieText_00003", "mechanizmem podzielonej płatności")
                            : Tekst("TDmORXLiQueryFieText_00010", "mechanizmem podzielonej płatności");
        case 2: return dost ? Tekst("TDmORXLiQueryFieText_00004", "pytać, domyślnie zwykła płatność")
                            : Tekst("TDmORXLiQueryFieText_00011", "pytać, domyślnie zwykła płatność");
        case 3: return dost ? Tekst("TDmORXLiQueryFieText_00008", "pytać, domyślnie mechanizmem podzielonej płatności")
                            : Tekst("TDmORXLiQueryFieText_00012", "pytać, domyślnie mechanizmem podzielonej płatności");
        default: return {};
        }
    }
    if (is("PodatnikVat")) {
        const QString stored = Przytnij(field);
        if (stored.isEmpty() || stored == QLatin1String("1")) return NazwaStatusuPodatnika(1);
        if (stored == QLatin1String("2")) return NazwaStatusuPodatnika(2);
        if (stored == QLatin1String("0"))
            return NazwaStatusuPodatnika(Przytnij(Query.FindField(QStringLiteral("DataWykresleniaVat"))).isEmpty() ? 0 : 3);
        return {};
    }
    if (is("PodatnikUE") || is("PodatnikNonUE")) {
        const QString stored = Przytnij(field);
        if (stored.isEmpty() || stored == QLatin1String("1")) return NazwaStatusuPodatnika(1);
        if (stored == QLatin1String("0")) return NazwaStatusuPodatnika(0);
        return {};
    }
    return field->GetIsNull() ? QString() : field->GetAsString();
}

// --- franchise head-office candidates ----------------------------------------------------------------------------

void PobierzSklepyDlaCentraliBR(TDmORXWDWykazy* wykazy, TMacSetOfIntegers& sklepy, int& idBiezacego,
                                const QString& nrSeryjny) {
    sklepy.Clear();
    idBiezacego = -1;
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    TKMQuery query;
    db.PowiazQuery(query);
    query.SetForwardOnly(true);
    QString sql = QStringLiteral("select S.NrSeryjny , S.SklepId from Sklep S where ((not exists (select top 1 KO.Tekst "
                                 "from KontrOpis KO where KO.KontrId = S.SklepId and KO.Znaczenie = 125)) ");
    if (!nrSeryjny.isEmpty()) {
        // The serial number is bound, never written into the text.
        sql += QStringLiteral(" or ((select top 1 KO.Tekst from KontrOpis KO where KO.KontrId = S.SklepId and "
                              "KO.Znaczenie = 125) = $1) ");
        query.Params() = {TMQueryParam::Text(nrSeryjny)};
    }
    sql += QStringLiteral(" )  and S.Rola = 0  and S.NrSeryjny <> '' ");
    query.GetSQL() = db.Sql().ZamienTopNaLimit(sql);
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        const int id = query.FieldByName(QStringLiteral("SklepId"))->GetAsInteger();
        sklepy.Add(id);
        const TMField* nr = query.FieldByName(QStringLiteral("NrSeryjny"));
        if (!nrSeryjny.isEmpty() && !nr->GetIsNull() && nr->GetAsString() == nrSeryjny) idBiezacego = id;
    }
    query.Close();
}
