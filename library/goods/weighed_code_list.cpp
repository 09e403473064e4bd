// library/goods/weighed_code_list.cpp
#include "library/goods/weighed_code_list.h"

#include "library/goods/unit_list.h"
#include "library/goods/weighed_code.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/number_tools.h"

#include <algorithm>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxLiKw");

constexpr const char* kPola[] = {"KWId",           "Prefix",      "Nazwa",           "CzescStala",
                                 "WartoscWKodzie", "DodKontrola", "PrecyzjaWKodzie", "JMId"};

int KodWlasny(int value) { return value == 1 || value == 2 ? value : 0; }

}  // namespace

TDmORXListaKodowWazonych::TDmORXListaKodowWazonych(QObject* owner, bool bezCachedUpdates, TDmORXWDWykazy* wykazy)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates), wykazy_(wykazy) {
    for (const char* nazwa : kPola) {
        const QString pole = QLatin1String(nazwa);
        TMField* field =
            Query.Fields().Add(pole, pole == QLatin1String("Nazwa") ? TMFieldType::ftString : TMFieldType::ftInteger);
        if (pole == QLatin1String("KWId") || pole == QLatin1String("Nazwa") || pole == QLatin1String("CzescStala"))
            continue;
        field->SetOnGetText(
            [this, pole](const TMField& f, QString& text, bool) { text = TekstKolumny(f, pole); });
    }
    WczytajUstawieniaKodow();
    WczytajNazwyJednostek();
}

TDateTime TDmORXListaKodowWazonych::Teraz() const {
    return wykazy_->ZegarLokalny ? wykazy_->ZegarLokalny() : Now();
}

void TDmORXListaKodowWazonych::WczytajUstawieniaKodow() {
    if (wykazy_->PobierzCzasWczytaniaParametrow() < czasUstawien_) return;
    czasUstawien_ = Teraz();
    auto wartosc = [this](int numer) { return wykazy_->PobierzParametr(numer, true)->GetAsInteger(); };
    TORXUstawieniaKodow& u = ustawienia_;
    u.LiteryWKodzieKreskowym = wartosc(8) != 0;
    u.KodyZaczynajaceSieOdZera = wartosc(9) != 0;
    u.SprawdzacSumeKoduEAN = wartosc(14) != 0;
    u.SprawdzacSumeKoduUPCA = wartosc(15) != 0;
    u.MinKodKreskowy = wartosc(6);
    u.MaxKodKreskowy = wartosc(7);
    u.MinKodKreskowy = std::min(u.MinKodKreskowy, u.MaxKodKreskowy);
    u.AutomatyczneWazone = wartosc(16) != 0;
    u.TworzycWlasneWazone = KodWlasny(wartosc(17));
    u.JakTworzycKodWlasny = KodWlasny(wartosc(10));
    u.PrefixKoduWlasnego = std::clamp(wartosc(12), 200, 209);
    u.PierwszyKodWlasny = std::clamp(wartosc(13), 1, 9999999);
    u.GKTJakTworzycKodWlasny = KodWlasny(wartosc(75));
    u.GKTPrefixKoduWlasnego = std::clamp(wartosc(76), 200, 209);
    u.GKTPierwszyKodWlasny = std::clamp(wartosc(77), 1, 9999999);
    u.PierwszyKodWazony = std::clamp(wartosc(84), 1, 9999999);
    u.OstatniKodWazony = std::clamp(wartosc(85), 1, 9999999);
    u.WykorzystanieZwolnionychKodow = wartosc(11) != 0;
    u.KodyKrotkieDoWazonych = wartosc(19);
    u.MinKodKrotkiDoWazonego = wartosc(20);
    u.MaxKodKrotkiDoWazonego = wartosc(21);
}

void TDmORXListaKodowWazonych::WczytajNazwyJednostek() {
    auto jednostki = TDmORXWDBase::Create<TDmORXListaJednostek>(nullptr, false, Wykazy);
    jednostki->UstawPoleSortowania(QStringLiteral("Nazwa"));
    jednostki->UstawSortowanieRosnace(true);
    jednostki->Odswiez();
    if (jednostki->PobierzLiczbe() == 0) return;
    for (int i = 0; i < jednostki->PobierzLiczbe(); ++i) {
        jednostki->UstawPozycje(i);
        nazwyJednostek_.insert(jednostki->PobierzId(), jednostki->PobierzNazwe());
    }
    const int domyslna = DomyslnaJednostkaKoduWazonego(
        *jednostki, TMLgTools::GetString(kSekcja, QStringLiteral("isiflistaJedOpisLowerCas"), 0, QStringLiteral("kg")));
    nazwyJednostek_.insert(-1, nazwyJednostek_.value(domyslna));
}

QString TDmORXListaKodowWazonych::TekstKolumny(const TMField& pole, const QString& nazwa) const {
    if (nazwa == QLatin1String("JMId")) {
        if (nazwyJednostek_.isEmpty()) return {};
        if (!pole.GetIsNull()) {
            const auto znaleziona = nazwyJednostek_.constFind(pole.GetAsInteger());
            if (znaleziona != nazwyJednostek_.constEnd()) return znaleziona.value();
        }
        return nazwyJednostek_.value(-1);
    }
    if (pole.GetIsNull()) return {};
    const int wartosc = pole.GetAsInteger();
    if (nazwa == QLatin1String("Prefix")) {
        const TMField* stala = Query.FieldByName(QStringLiteral("CzescStala"));
        const TMField* dodKontrola = Query.FieldByName(QStringLiteral("DodKontrola"));
        const int czescStala = stala->GetIsNull() ? 0 : stala->GetAsInteger();
        int plu = 0;
        bool dodatkowa = false;
        RozlozDodKontrola(dodKontrola->GetIsNull() ? 0 : dodKontrola->GetAsInteger(), czescStala, plu, dodatkowa);
        return UtworzFormatKoduWazonego(wartosc, czescStala, plu, dodatkowa);
    }
    if (nazwa == QLatin1String("WartoscWKodzie"))
        return wartosc != 0 ? TMLgTools::GetString(kSekcja, QStringLiteral("Text"), 0, QStringLiteral("wartość"))
                            : TMLgTools::GetString(kSekcja, QStringLiteral("Text_00001"), 0,
                                                   QStringLiteral("ilość / waga"));
    if (nazwa == QLatin1String("DodKontrola"))
        return wartosc % 10 != 0 ? TMLgTools::GetString(kSekcja, QStringLiteral("Text_00002"), 0, QStringLiteral("tak"))
                                 : TMLgTools::GetString(kSekcja, QStringLiteral("Text_00003"), 0, QStringLiteral("nie"));
    // PrecyzjaWKodzie: one unit of the last decimal place.
    long double krok = 1;
    for (int i = 0; i < std::clamp(wartosc, 0, 3); ++i) krok /= 10;
    return TxfTools::ToString(krok, 0, 3);
}

QString TDmORXListaKodowWazonych::PobierzFormatBiezacego() {
    return Query.FieldByName(QStringLiteral("Prefix"))->GetDisplayText();
}

int TDmORXListaKodowWazonych::PobierzJednostkeKoduWazonego(int prefix) {
    std::optional<int> jmId = 0;
    const int pozycja = PobierzPozycje();
    for (int i = 0; i < PobierzLiczbe(); ++i) {
        UstawPozycje(i);
        const TMField* pole = Query.FieldByName(QStringLiteral("Prefix"));
        if (pole->GetIsNull() || pole->GetAsInteger() != prefix) continue;
        const TMField* jm = Query.FieldByName(QStringLiteral("JMId"));
        jmId = jm->GetIsNull() ? std::nullopt : std::optional<int>(jm->GetAsInteger());
        break;
    }
    if (pozycja >= 0) UstawPozycje(pozycja);
    return JednostkaKoduWazonego(Wykazy, jmId, kSekcja, QStringLiteral("niiflistaJedOpisLowerCas"));
}

void TDmORXListaKodowWazonych::ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                                       TORXPolaFiltrowane* polaLiczbowe) {
    rodzaj = 0;
    if (polaTekstowe)
        polaTekstowe->DodajDostepne(
            QStringLiteral("Nazwa"), true, QString(),
            TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaTekDodajDostrue_00001"), 0, QStringLiteral("Nazwa")));
    if (polaLiczbowe)
        polaLiczbowe->DodajDostepne(
            QStringLiteral("KWId"), true, QString(),
            TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaLicDodajDostrue_00001"), 0, QStringLiteral("Id")));
}

bool TDmORXListaKodowWazonych::CzyMoznaSortowacWg(QString& pole) {
    for (const char* name : {"KWId", "Prefix", "Nazwa", "WartoscWKodzie", "PrecyzjaWKodzie"}) {
        if (TMField::IsTheSameName(pole, QLatin1String(name))) {
            pole = QLatin1String(name);
            return true;
        }
    }
    return false;
}

QString TDmORXListaKodowWazonych::ZbudujSQL() {
    QString sql = QStringLiteral(
        "select KWId, Prefix, Nazwa, CzescStala, WartoscWKodzie, Dodkontrola, PrecyzjaWKodzie, JMId\r\n"
        "from KodWazony\r\n");
    sql += QStringLiteral("where Prefix >= ") + QString::number(CzyNietypowyKodWaga(BazaDanych()) ? 20 : 21) +
           QStringLiteral("\r\nand   Prefix <= 29\r\n");
    TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, false, {}, 0, 0, BazaDanych().Sql());
    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("KWId"))) return sql + "order by KWId" + kierunek;
    for (const char* name : {"Prefix", "Nazwa", "WartoscWKodzie", "PrecyzjaWKodzie", "JMId"})
        if (TMField::IsTheSameName(PoleSortowania, QLatin1String(name)))
            return sql + QStringLiteral("order by ") + QLatin1String(name) + kierunek + QStringLiteral(", KWId asc");
    return sql + QStringLiteral("order by KWId asc");
}

void TDmORXListaKodowWazonych::PrzygotujSQL() { Query.GetSQL() = ZbudujSQL(); }

void TDmORXListaKodowWazonych::PobierzNazweBiezacego(QString& name) { name = PobierzFormatBiezacego(); }

void TDmORXListaKodowWazonych::WypelnijWiersz(TDmORXElement* element) {
    auto* kod = dynamic_cast<TDmORXKodWazony*>(element);
    if (!kod) return;
    auto ustaw = [this](const char* pole, int wartosc) { Query.FieldByName(QLatin1String(pole))->SetAsInteger(wartosc); };
    ustaw("Prefix", kod->GetPrefix());
    Query.FieldByName(QStringLiteral("Nazwa"))->SetAsString(kod->GetNazwa());
    ustaw("CzescStala", kod->GetCzescStala());
    ustaw("DodKontrola", SpakujDodKontrola(kod->GetCyfryPLU(), kod->GetDodatkowaCyfraKontrolna()));
    ustaw("WartoscWKodzie", kod->GetWartoscWKodzie());
    ustaw("PrecyzjaWKodzie", kod->GetPrecyzjaWKodzie());
    ustaw("JMId", kod->GetJMId());
}

TORXModul<TDmORXElement> TDmORXListaKodowWazonych::UtworzElement(TDmORXElement*) {
    return TDmORXWDBase::Create<TDmORXKodWazony>(nullptr, Wykazy);
}

void TDmORXListaKodowWazonych::UsunElement(int id) { UsunKodWazony(BazaDanych(), id); }
