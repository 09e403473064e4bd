#include "library/base/printing/list_printing.h"

#include "platform/foundation/data_set.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/header.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxWyk");

// The engine and the mail factory are installed once at start-up and used on the user-interface thread only.
std::shared_ptr<TORXSilnikWydruku>& silnikGlobalny() {
    static std::shared_ptr<TORXSilnikWydruku> silnik;
    return silnik;
}

TORXFabrykaPoczty& fabrykaGlobalna() {
    static TORXFabrykaPoczty fabryka;
    return fabryka;
}

QString tekst(const QString& key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, key, 0, defaultText);
}

// Runs `after` when the scope ends, whichever way.
// A failure of `after` itself passes on, unless the scope is already left by another one.
template <typename F>
class NaKoniec {
public:
    explicit NaKoniec(F f) : f_(std::move(f)), wyjatki_(std::uncaught_exceptions()) {}
    ~NaKoniec() noexcept(false) {
        if (std::uncaught_exceptions() == wyjatki_) {
            f_();
            return;
        }
        try {
            f_();
        } catch (...) {
        }
    }
    NaKoniec(const NaKoniec&) = delete;
    NaKoniec& operator=(const NaKoniec&) = delete;

private:
    F f_;
    int wyjatki_;
};

void wywolaj(const std::function<void()>& f) {
    if (f) f();
}

bool potwierdz(const QString& text, const QString& caption) {
    return TxTools::MsgBox(text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The numbers of the marked rows, ascending; the data set's scroll bracket keeps the grid still meanwhile.
std::vector<int> zaznaczoneWiersze(const TORXWierszeListy& wiersze, int liczba) {
    std::vector<int> wybrane;
    TMCustomDataSet& dane = *wiersze.Dane;
    dane.BeginScrollUpdate();
    NaKoniec koniec([&] { dane.EndScrollUpdate(); });
    for (int i = 0; i < liczba; ++i) {
        dane.SetPosition(i);
        if (wiersze.CzyBiezacyZaznaczony()) wybrane.push_back(i);
    }
    return wybrane;
}

QString wydrukuj(TORXKontekst* kontekst, const TORXNaglowekWydruku& naglowek, const TORXKolumnyWydruku& kolumny,
                 const TORXWierszeListy& wiersze, int cel, const TORXZdarzeniaWydruku& zdarzenia) {
    wywolaj(zdarzenia.PrzedWydrukiem);
    NaKoniec poWydruku([&] { wywolaj(zdarzenia.PoWydruku); });

    const bool eksport = !zdarzenia.DrukujWgSzablonu && cel != cwDrukarka;
    const QString tytulPytania =
        eksport ? tekst(QStringLiteral("tytDlg"), QStringLiteral("Eksport listy"))
                : tekst(QStringLiteral("tytDlg_00001"), QStringLiteral("Wydruk listy"));
    const QString czyDalej = eksport ? QStringLiteral(" Czy eksportować?") : QStringLiteral(" Czy drukować?");

    TMCustomDataSet& dane = *wiersze.Dane;
    const int liczba = dane.GetCount();
    std::optional<std::vector<int>> wybrane;
    if (liczba > 0) {
        if (wiersze.CzyBiezacyZaznaczony) wybrane.emplace();
    } else if (!potwierdz(QStringLiteral("Lista jest pusta.") + czyDalej, tytulPytania)) {
        Abort();
    }

    if (wybrane) {
        *wybrane = zaznaczoneWiersze(wiersze, liczba);
        const QString crlf = QStringLiteral("\r\n");
        QString pytanie = QStringLiteral("Lista zawiera elementów: ") + QString::number(liczba) + crlf +
                          QStringLiteral("Zaznaczono elementów: ") + QString::number(wybrane->size()) + crlf;
        pytanie += eksport ? QStringLiteral("Czy eksportować tylko zaznaczone ?\r\n[tak] - eksport tylko zaznaczonych"
                                            "\r\n[nie] - eksport całej listy\r\n[anuluj] - rezygnacja")
                           : QStringLiteral("Czy drukować tylko zaznaczone ?\r\n[tak] - wydruk tylko zaznaczonych"
                                            "\r\n[nie] - wydruk całej listy\r\n[anuluj] - rezygnacja");
        switch (TxTools::MsgBox(pytanie, tytulPytania, MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDNO:
                wybrane.reset();
                break;
            case IDYES:
                if (wybrane->empty() &&
                    !potwierdz(QStringLiteral("Nie zaznaczono ani jednego elementu!") + czyDalej, tytulPytania))
                    Abort();
                break;
            default:
                Abort();
        }
    }

    const std::vector<int>* lista = wybrane ? &*wybrane : nullptr;
    wywolaj(zdarzenia.ZablokujOdswiezanie);
    NaKoniec odblokuj([&] { wywolaj(zdarzenia.OdblokujOdswiezanie); });
    dane.BeginScrollUpdate();
    NaKoniec wroc([&] { dane.EndScrollUpdate(); });
    if (zdarzenia.DrukujWgSzablonu) {
        zdarzenia.DrukujWgSzablonu(lista);
        return {};
    }

    TORXZadanieWydruku zadanie{naglowek.Tytul, naglowek.Podtytul, naglowek.Klucz, cel,
                               wybrane ? static_cast<int>(wybrane->size()) : liczba};
    TORXWywolaniaWydruku wywolania;
    wywolania.DefiniujKolumnyWydruku = [&kolumny](TORXListaDanychKolumnyTabeli& pola, TORXListaKolumnTabeli& k,
                                                  int c) { kolumny.DefiniujKolumny(pola, k, c); };
    wywolania.UstawWierszWydruku = [&dane, lista](int n) {
        const int wiersz = TORXWydrukListy::WierszListy(n, dane.GetCount(), lista);
        if (wiersz >= 0) dane.SetPosition(wiersz);
    };
    wywolania.PobierzWartoscKolumny = &TORXKolumnyWydruku::PobierzWartosc;
    wywolania.PowiazPoleWydruku = [&kolumny](TORXDaneKolumnyTabeli& pole) { kolumny.PowiazPole(pole); };
    wywolania.DefiniujKolumnyDodatkowe = kolumny.DefiniujKolumnyDodatkowe;
    wywolania.PobierzWartoscKolumnyDodatkowej = kolumny.PobierzWartoscKolumnyDodatkowej;
    return DrukujTabele(kontekst, zadanie, wywolania);
}

}  // namespace

void UstawSilnikWydruku(std::shared_ptr<TORXSilnikWydruku> silnik) { silnikGlobalny() = std::move(silnik); }

std::shared_ptr<TORXSilnikWydruku> SilnikWydruku() { return silnikGlobalny(); }

QString DrukujTabele(TORXKontekst* kontekst, const TORXZadanieWydruku& zadanie,
                     const TORXWywolaniaWydruku& wywolania) {
    const std::shared_ptr<TORXSilnikWydruku> silnik = SilnikWydruku();
    if (!silnik || !wywolania.DefiniujKolumnyWydruku || !wywolania.UstawWierszWydruku ||
        !wywolania.PobierzWartoscKolumny)
        Abort();
    return silnik->DrukujTabele(kontekst, zadanie, wywolania);
}

QString NazwaPlikuZKlucza(const QString& klucz) {
    static const QString zakazane = QStringLiteral("\\/:*<>|\"'&^");
    QString nazwa = klucz;
    for (QChar& c : nazwa)
        if (zakazane.contains(c)) c = QLatin1Char('_');
    return nazwa;
}

void UstawFabrykePoczty(TORXFabrykaPoczty fabryka) { fabrykaGlobalna() = std::move(fabryka); }

std::unique_ptr<TORXPoczta> UtworzPoczte(TORXKontekst* kontekst) {
    const TORXFabrykaPoczty& fabryka = fabrykaGlobalna();
    return fabryka ? fabryka(kontekst) : nullptr;
}

TORXKolumnyWydruku::TORXKolumnyWydruku(const TMHeader& naglowek, const TMCustomDataSet* dane)
    : naglowek_(naglowek), dane_(dane) {}

bool TORXKolumnyWydruku::Opisz(const Opis& opis, bool podsumowanie, const TMSection& sekcja, QString& tytul, int cel,
                               int& wyrownanie, int& typWartosci) const {
    tytul = sekcja.GetTitle();
    wyrownanie = static_cast<int>(sekcja.GetAlignment());
    typWartosci = wtTekst;
    if (opis) return opis(sekcja, tytul, cel, wyrownanie, typWartosci);
    return !podsumowanie;
}

void TORXKolumnyWydruku::DefiniujKolumny(TORXListaDanychKolumnyTabeli& pola, TORXListaKolumnTabeli& kolumny,
                                         int cel) const {
    const TMSections& sekcje = naglowek_.Sections();
    auto nazwaPodsumowania = [](const TMSection& s) { return s.GetName().trimmed() + QStringLiteral("_Podsumowanie"); };
    QString tytul;
    int wyrownanie = 0;
    int typ = 0;
    long long razem = 0;
    for (int i = 0; i < sekcje.GetCount(); ++i) {
        const TMSection& s = *sekcje.GetItem(i);
        if (!Opisz(OpisKolumny, false, s, tytul, cel, wyrownanie, typ)) continue;
        pola.DodajPole(s.GetName(), tytul, nullptr, wyrownanie, typ);
        if (s.GetActive()) razem += s.GetSize();
        if (Opisz(OpisPodsumowania, true, s, tytul, cel, wyrownanie, typ))
            pola.DodajPole(nazwaPodsumowania(s), tytul, nullptr, wyrownanie, typ);
    }
    razem = std::max(razem, 1LL);
    for (int i = 0; i < sekcje.GetCount(); ++i) {
        const TMSection& s = *sekcje.GetItem(i);
        if (!s.GetActive() || !Opisz(OpisKolumny, false, s, tytul, cel, wyrownanie, typ)) continue;
        TORXKolumnaTabeli& kolumna = *kolumny.PobierzKolumne(kolumny.DodajKolumne(tytul));
        kolumna.DodajPoleZListy(s.GetName(), pola);
        kolumna.UstawSzerokoscProcentowa(static_cast<int>(s.GetSize() * 100LL / razem));
        if (Opisz(OpisPodsumowania, true, s, tytul, cel, wyrownanie, typ))
            kolumna.UstawPolePodsumowania(nazwaPodsumowania(s), pola);
    }
}

void TORXKolumnyWydruku::PowiazPole(TORXDaneKolumnyTabeli& pole) const {
    pole.UstawObiekt(dane_ != nullptr ? dane_->FindField(pole.Nazwa()) : nullptr);
}

void TORXKolumnyWydruku::PobierzWartosc(const TORXDaneKolumnyTabeli& pole, TORXWartoscKolumny& wartosc) {
    const TMField* field = pole.Obiekt();
    if (field == nullptr) return;
    if (pole.CzyCalkowita()) wartosc.Calkowita = field->GetAsInteger();
    else if (pole.CzyLiczba()) wartosc.Liczba = field->GetAsExtended();
    else if (pole.CzyData()) wartosc.Data = field->GetAsDateTime();
    else wartosc.Tekst = field->GetDisplayText();
}

int TORXWydrukListy::WierszListy(int n, int liczbaWierszy, const std::vector<int>* wybrane) {
    const int ostatni = liczbaWierszy - 1;
    if (ostatni < 0) return -1;
    n = std::max(n, 0);
    if (wybrane != nullptr) {
        if (wybrane->empty()) return -1;
        n = (*wybrane)[static_cast<std::size_t>(std::min(n, static_cast<int>(wybrane->size()) - 1))];
    }
    return std::clamp(n, 0, ostatni);
}

QString TORXWydrukListy::Drukuj(TORXKontekst* kontekst, const TORXNaglowekWydruku& naglowek,
                                const TORXKolumnyWydruku& kolumny, const TORXWierszeListy& wiersze, int cel,
                                bool email, TORXPoczta* poczta, const TORXZdarzeniaWydruku& zdarzenia) {
    const std::shared_ptr<TORXSilnikWydruku> silnik = SilnikWydruku();
    const bool szablon = static_cast<bool>(zdarzenia.DrukujWgSzablonu);
    // A template print writes no file to send.
    if ((!silnik && !szablon) || wiersze.Dane == nullptr || (email && (poczta == nullptr || szablon))) Abort();
    if (!email) return wydrukuj(kontekst, naglowek, kolumny, wiersze, cel, zdarzenia);

    QString plik;
    if (silnik) silnik->UstawEksportDoEmail(kontekst, true);
    {
        NaKoniec wyczysc([&] {
            if (silnik) silnik->UstawEksportDoEmail(kontekst, false);
        });
        plik = wydrukuj(kontekst, naglowek, kolumny, wiersze, cel, zdarzenia);
    }
    poczta->WyczyscWiadomosc();
    poczta->UstawKonfiguracje(false);
    if (cel == cwPdf) poczta->UstawRodzajDokumentu(naglowek.Podtytul);
    poczta->UstawTemat(naglowek.Tytul);
    poczta->UstawTresc(naglowek.Podtytul);
    poczta->UstawOdbiorceKontrahenta(-1);
    poczta->DodajZalacznik(plik);
    poczta->WyslijEmail();
    return plik;
}
