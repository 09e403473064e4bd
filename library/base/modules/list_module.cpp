// library/base/modules/list_module.cpp
#include "library/base/modules/list_module.h"

#include "library/base/errors/wd_error.h"
#include "library/base/modules/context_filter_editor.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

namespace {

const QString kSekcjaTekstow = QStringLiteral("OrxWyDok_DOrxList");
const QString kZnacznikListy = QStringLiteral("ORX7_Lista");
const QString kKoniecLinii = QStringLiteral("\r\n");

// The update bracket of a data set, closed on every path.
class UpdateBracket {
public:
    explicit UpdateBracket(TMCustomDataSet& dataSet) : dataSet_(dataSet) { dataSet_.BeginUpdate(); }
    ~UpdateBracket() { dataSet_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TMCustomDataSet& dataSet_;
};

class ScrollUpdateBracket {
public:
    explicit ScrollUpdateBracket(TMCustomDataSet& dataSet) : dataSet_(dataSet) { dataSet_.BeginScrollUpdate(); }
    ~ScrollUpdateBracket() { dataSet_.EndScrollUpdate(); }
    ScrollUpdateBracket(const ScrollUpdateBracket&) = delete;
    ScrollUpdateBracket& operator=(const ScrollUpdateBracket&) = delete;

private:
    TMCustomDataSet& dataSet_;
};

// The clipboard exists only in a program with a graphical application object; a service has none.
QClipboard* schowek() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                    : nullptr;
}

// A whole trimmed text as an id of 0 or more; -1 when it is not one.
int czytajId(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

std::shared_ptr<const EMException> jakoWewnetrzny(const std::exception& e) {
    if (const auto* own = dynamic_cast<const EMException*>(&e)) return std::shared_ptr<const EMException>(own->Clone());
    return std::make_shared<EMException>(QString::fromUtf8(e.what()));
}

}  // namespace

// --- free functions --------------------------------------------------------------------------------------------

bool CzyTeSameId(int drugieIdA, int idA, int drugieIdB, int idB) {
    return idA >= 0 && idA == idB && ((drugieIdA < 0 && drugieIdB < 0) || drugieIdA == drugieIdB);
}

bool WczytajZbiorIdZTekstu(TMacSetOfIntegers& ids, const QString& text) {
    ids.Clear();
    if (text.trimmed().isEmpty()) return false;
    for (const QString& pole : text.split(QLatin1Char(';'))) {
        const int id = czytajId(pole);
        if (id >= 0) ids.Add(id);
    }
    return !ids.GetIsEmpty();
}

QString ZapiszZbiorIdWTekscie(const TMacSetOfIntegers& ids) {
    QStringList pola;
    for (int id : ids.Values()) {
        if (id >= 0) pola << QString::number(id);
    }
    return pola.join(QLatin1Char(';'));
}

// --- creation and destruction ----------------------------------------------------------------------------------

TDmORXListaElementow::TDmORXListaElementow(QObject* owner, TORXKontekst* wykazy, bool bezCachedUpdates)
    : TDmORXWDBase(owner),
      Wykazy(wykazy),
      PolaTekstowe(std::make_unique<TORXPolaFiltrowane>()),
      PolaLiczbowe(std::make_unique<TORXPolaFiltrowane>()) {
    Query.SetCachedUpdates(!bezCachedUpdates);
}

TDmORXListaElementow::~TDmORXListaElementow() {
    TORXFiltrKontekstowy::WyczyscFiltry(FiltryKontekstowe);
}

void TDmORXListaElementow::AfterConstruction() {
    ZdefiniujFiltry();
    OtworzPusta();
    TDmORXWDBase::AfterConstruction();
}

void TDmORXListaElementow::BeforeDestruction() {
    Query.Close();  // frees every row's element while the derived parts still exist
    TDmORXWDBase::BeforeDestruction();
}

TORXBazaDanych& TDmORXListaElementow::BazaDanych() const {
    if (Wykazy == nullptr || Wykazy->GetBazaDanych() == nullptr) {
        throw EMException(QStringLiteral("The data module has no database context"));
    }
    return *Wykazy->GetBazaDanych();
}

QString TDmORXListaElementow::NazwaPolaId() {
    QString name;
    PobierzNazwePolaId(name);
    return name;
}

// --- hooks with a base behaviour -------------------------------------------------------------------------------

void TDmORXListaElementow::WczytajBiezacy(TDmORXElement* element) {
    if (CzyBrakId()) return;
    element->Wczytaj(PobierzId());
}

void TDmORXListaElementow::PowiazZapytanie() { BazaDanych().PowiazQuery(Query); }

void TDmORXListaElementow::PoOdswiezeniu(bool odswiezenie) {
    if (OnPoOdswiezeniu) OnPoOdswiezeniu(this, odswiezenie);
}

void TDmORXListaElementow::UstawPoleSortowania(QString pole) {
    pole = pole.trimmed();
    if (TMField::IsTheSameName(pole, PoleSortowania)) return;
    if (pole.isEmpty()) {
        PoleSortowania.clear();
    } else if (CzyMoznaSortowacWg(pole)) {
        PoleSortowania = pole;
    }
}

bool TDmORXListaElementow::PobierzIdBiezacego(int& drugieId, int& id) {
    drugieId = -1;
    id = -1;
    if (PobierzPozycje() < 0) return false;
    id = PobierzId();
    return id >= 0;
}

QString TDmORXListaElementow::KlauzulaSortowania() {
    const QString idColumn = NazwaPolaId();
    if (PoleSortowania.isEmpty()) return QStringLiteral("order by ") + idColumn + QStringLiteral(" asc");
    return QStringLiteral("order by ") + PoleSortowania + (SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc")) +
           QStringLiteral(", ") + idColumn + QStringLiteral(" asc");
}

// --- opening ---------------------------------------------------------------------------------------------------

void TDmORXListaElementow::OtworzZapytanie() {
    // The row limit is the database's: rows past it are never read.
    Query.SetMaxRows(limitWierszy_);
    Query.Open();
}

void TDmORXListaElementow::OtworzPusta() {
    Query.Close();
    PowiazZapytanie();
    Query.SetOpenEmpty(true);
    PrzygotujZapytanie(false);
    limitWierszy_ = MaksWierszy;
    OtworzZapytanie();
    PowiazPoleId();
    PoOtwarciu(false);
    PoOdswiezeniu(false);
}

void TDmORXListaElementow::Odswiez() {
    do {
        Query.Close();
        PowiazZapytanie();
        Query.SetOpenEmpty(false);
        if (OnPrzygotujSQL) {
            OnPrzygotujSQL(this, &Query);
        } else {
            PrzygotujSQL();
        }
        PrzygotujZapytanie(true);
        OtworzZapytanie();
        PowiazPoleId();
    } while (PoOtwarciu(true));
    PoOdswiezeniu(true);
}

// --- positions and ids -----------------------------------------------------------------------------------------

int TDmORXListaElementow::PobierzPozycje() const { return Query.IsOpen() ? Query.GetPosition() : -1; }

void TDmORXListaElementow::UstawPozycje(int n) {
    const bool maWiersze = Query.IsOpen() && !Query.IsEmpty();
    if (maWiersze && n >= 0 && n < Query.GetCount()) {
        Query.SetPosition(n);
        return;
    }
    if (!maWiersze && n < 0) return;
    throw EORXWDError(2003, QString::number(n));
}

int TDmORXListaElementow::PobierzLiczbe() const { return Query.IsOpen() ? Query.GetCount() : 0; }

int TDmORXListaElementow::PobierzId() const {
    if (PoleId == nullptr || PoleId->GetIsNull()) return -1;
    return PoleId->GetAsInteger();
}

bool TDmORXListaElementow::CzyBrakId() const { return PoleId == nullptr || PoleId->GetIsNull(); }

TMField* TDmORXListaElementow::PoleIdDoZapisu() {
    if (PoleId == nullptr) PowiazPoleId();
    return PoleId != nullptr ? PoleId : Query.FieldByName(NazwaPolaId());  // raises naming the missing field
}

void TDmORXListaElementow::UstawId(int id) { PoleIdDoZapisu()->SetAsInteger(id); }

void TDmORXListaElementow::UstawIdNull() { PoleIdDoZapisu()->SetNull(); }

void TDmORXListaElementow::PowiazPoleId() { PoleId = Query.FindField(NazwaPolaId()); }

bool TDmORXListaElementow::CzyBiezacyTo(int drugieId, int id) {
    int biezacyDrugi = -1;
    int biezacy = -1;
    return PobierzIdBiezacego(biezacyDrugi, biezacy) && CzyTeSameId(biezacyDrugi, biezacy, drugieId, id);
}

bool TDmORXListaElementow::Znajdz(int id, int drugieId) {
    if (CzyBiezacyTo(drugieId, id)) return true;
    const int count = PobierzLiczbe();
    for (int n = 0; n < count; ++n) {
        Query.SetPosition(n);
        if (CzyBiezacyTo(drugieId, id)) return true;
    }
    return false;
}

// --- names and elements ----------------------------------------------------------------------------------------

void TDmORXListaElementow::PobierzNazwe(QString& name) {
    PobierzNazweBiezacego(name);
    if (OnPobierzNazwe) OnPobierzNazwe(this, name);
}

bool TDmORXListaElementow::CzyElementWBuforze() const {
    const auto* wiersz = Query.GetRowObjectAs<TORXElementWiersza>();
    return wiersz != nullptr && wiersz->Element != nullptr;
}

TDmORXElement* TDmORXListaElementow::PobierzElement() {
    if (auto* wiersz = Query.GetRowObjectAs<TORXElementWiersza>(); wiersz != nullptr && wiersz->Element) {
        return wiersz->Element.get();
    }
    // Without a current row there is nowhere to keep the element.
    if (PobierzPozycje() < 0) throw EORXWDError(2004);

    TORXModul<TDmORXElement> element;
    try {
        element = UtworzElement(nullptr);
        if (element) WczytajBiezacy(element.get());
    } catch (const EMAbort&) {
        throw;  // the user turned the operation down; nothing to report
    } catch (const std::exception& e) {
        throw EORXWDError(2004, QString(), jakoWewnetrzny(e));
    } catch (...) {
        throw EORXWDError(2004);
    }
    if (!element) throw EORXWDError(2004);

    TDmORXElement* result = element.get();
    Query.SetRowObject(std::make_unique<TORXElementWiersza>(std::move(element)));
    return result;
}

// --- rows ------------------------------------------------------------------------------------------------------

int TDmORXListaElementow::DodajElement(int id) {
    TORXModul<TDmORXElement> element = UtworzElement(nullptr);
    if (!element) throw EORXWDError(2004);
    element->Wczytaj(id);
    Query.Append();
    try {
        UstawId(id);
        WypelnijWiersz(element.get());
    } catch (...) {
        Query.Delete();  // no half-filled row stays behind
        throw;
    }
    return Query.GetPosition();
}

int TDmORXListaElementow::DodajPustyWiersz() {
    Query.Append();
    return Query.GetPosition();
}

int TDmORXListaElementow::DodajWiersz(TORXModul<TDmORXElement> element) {
    const int n = DodajPustyWiersz();
    if (element) {
        Query.SetPosition(n);
        Query.SetRowObject(std::make_unique<TORXElementWiersza>(std::move(element)));
        OdswiezWiersz(false);
    }
    return n;
}

void TDmORXListaElementow::UsunWiersz() { Query.Delete(); }

void TDmORXListaElementow::OdswiezWiersz(bool ponownie) {
    TDmORXElement* element = PobierzElement();
    if (element->CzyNowy()) {
        UstawIdNull();
    } else {
        if (ponownie) element->Wczytaj(element->PobierzId());
        // A saved element always gives its row its id, so that the row can be found and chosen.
        UstawId(element->PobierzId());
    }
    WypelnijWiersz(element);
}

// --- the list window -------------------------------------------------------------------------------------------

std::unique_ptr<IORXOknoWykazu> TDmORXListaElementow::UtworzOkno(int tryb) {
    std::unique_ptr<IORXOknoWykazu> okno = UtworzOknoWykazu(tryb);
    if (!okno) throw EORXWDError(2010);
    IdDodanego = -1;
    return okno;
}

void TDmORXListaElementow::Przegladaj() {
    const std::unique_ptr<IORXOknoWykazu> okno = UtworzOkno(0);
    okno->Przygotuj(true);
    okno->ShowModal();
    okno->ZapiszUstawieniaOkna();
}

bool TDmORXListaElementow::Wybierz(int* wiersz, int* id) { return WybierzZDrugimId(wiersz, nullptr, id); }

bool TDmORXListaElementow::WybierzZDrugimId(int* wiersz, int* drugieId, int* id) {
    if (wiersz) *wiersz = -1;
    if (drugieId) *drugieId = -1;
    if (id) *id = -1;
    const std::unique_ptr<IORXOknoWykazu> okno = UtworzOkno(1);
    okno->Przygotuj(true);
    const int wynik = okno->ShowModal();
    okno->ZapiszUstawieniaOkna();

    if (wynik != mrOk || PobierzPozycje() < 0 || CzyBrakId()) return false;
    if (wiersz) *wiersz = PobierzPozycje();
    if (drugieId || id) {
        int biezacyDrugi = -1;
        int biezacy = -1;
        PobierzIdBiezacego(biezacyDrugi, biezacy);
        if (drugieId) *drugieId = biezacyDrugi;
        if (id) *id = biezacy;
    }
    return true;
}

bool TDmORXListaElementow::WybierzZSzukaniem(bool& brakWyboru, const QString& tekstSzukania, int* wiersz, int* id) {
    brakWyboru = false;
    if (wiersz) *wiersz = -1;
    if (id) *id = -1;
    const std::unique_ptr<IORXOknoWykazu> okno = UtworzOkno(2);
    okno->Przygotuj(true);
    okno->UstawTekstWszystko(tekstSzukania);
    const int wynik = okno->ShowModal();
    okno->ZapiszUstawieniaOkna();

    if (wynik == mrBrakWyboru) {
        brakWyboru = true;
        return true;
    }
    if (wynik != mrOk || PobierzPozycje() < 0 || CzyBrakId()) return false;
    if (wiersz) *wiersz = PobierzPozycje();
    if (id) *id = PobierzId();
    return true;
}

int TDmORXListaElementow::WybierzZaznaczone(TMacSetOfIntegers* wiersze, TMacSetOfIntegers* ids) {
    // The sets are results only: what they held before is no choice of this window.
    if (wiersze) wiersze->Clear();
    if (ids) ids->Clear();
    const std::unique_ptr<IORXOknoWykazu> okno = UtworzOkno(3);
    okno->Przygotuj(true);
    const int wynik = okno->ShowModal();
    okno->ZapiszUstawieniaOkna();

    if (wynik != mrOk) return 0;
    if (ids) {
        UpdateBracket bracket(Query);
        int liczba = 0;
        for (bool jest = Query.GotoFirstBookmark(); jest; jest = Query.GotoNextBookmark()) {
            const int n = PobierzPozycje();
            if (n < 0 || CzyBrakId()) continue;
            ++liczba;
            if (wiersze) wiersze->Add(n);
            ids->Add(PobierzId());
        }
        return liczba;
    }
    if (wiersze) {
        const std::vector<int> pozycje = Query.GetBookmarkPositions();
        for (int n : pozycje) wiersze->Add(n);
        return static_cast<int>(pozycje.size());
    }
    return Query.GetBookmarkCount();
}

bool TDmORXListaElementow::WybierzWielePar(TMacSetOfCoords& pary, bool pustyDozwolony, const TMacSetOfCoords* stale,
                                           bool tryb6) {
    const std::unique_ptr<IORXOknoWykazu> okno = UtworzOkno(tryb6 ? 6 : 5);
    okno->SetPustyWyborDozwolony(pustyDozwolony);
    okno->GetZaznaczone().CopySet(pary);
    if (stale) okno->UstawStaleZaznaczenia(stale, &okno->GetZaznaczone());
    okno->Przygotuj(true);
    const int wynik = okno->ShowModal();
    okno->ZapiszUstawieniaOkna();

    const bool przyjete = wynik == mrOk && (tryb6 || okno->CzyZaznaczanieDozwolone());
    if (przyjete) {
        if (stale) okno->PrzywrocStaleZaznaczenia();
        pary.CopySet(okno->GetZaznaczone());
    }
    return przyjete;
}

bool TDmORXListaElementow::WybierzWiele(TMacSetOfIntegers& ids, bool pustyDozwolony, const TMacSetOfIntegers* stale,
                                        bool tryb6) {
    TMacSetOfCoords pary(200);
    for (int id : ids.Values()) pary.Add(-1, id);
    TMacSetOfCoords stalePary(200);
    if (stale) {
        for (int id : stale->Values()) stalePary.Add(-1, id);
    }
    if (!WybierzWielePar(pary, pustyDozwolony, &stalePary, tryb6)) return false;

    // Rows of shops' replicas (second id 0 or more) are not ids of this database.
    ids.Clear();
    int drugieId = -1;
    int id = -1;
    for (int i = 0; pary.GetValues(i, drugieId, id); ++i) {
        if (drugieId == -1) ids.Add(id);
    }
    return true;
}

// --- ids and the clipboard -------------------------------------------------------------------------------------

int TDmORXListaElementow::PobierzWszystkieId(TMacSetOfIntegers& ids) {
    ids.Clear();
    if (!Query.IsOpen()) return 0;
    ScrollUpdateBracket bracket(Query);
    for (Query.First(); !Query.Eof(); Query.Next()) {
        if (!CzyBrakId()) ids.Add(PobierzId());
    }
    return ids.GetCount();
}

QString TDmORXListaElementow::TekstListyId(const TMacSetOfIntegers& ids) {
    QString rodzaj;
    PobierzRodzajListy(rodzaj);
    QString text = kZnacznikListy + kKoniecLinii + rodzaj + kKoniecLinii;
    for (int id : ids.Values()) {
        if (id >= 0) text += QString::number(id) + kKoniecLinii;
    }
    return text;
}

void TDmORXListaElementow::KopiujIdDoSchowka(const TMacSetOfIntegers& ids) {
    QClipboard* clipboard = schowek();
    if (clipboard == nullptr) throw EMException(QStringLiteral("The clipboard is not available in this program"));
    clipboard->setText(TekstListyId(ids));
}

bool TDmORXListaElementow::CzyWSchowkuTekst() const {
    const QClipboard* clipboard = schowek();
    return clipboard != nullptr && !clipboard->text().isEmpty();
}

bool TDmORXListaElementow::WczytajIdZTekstuListy(const QString& text, TMacSetOfIntegers& ids, QString& blad) {
    ids.Clear();
    blad.clear();
    const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
    QString rodzaj;
    PobierzRodzajListy(rodzaj);
    if (lines.size() < 2 || lines[0].trimmed().compare(kZnacznikListy, Qt::CaseInsensitive) != 0) {
        blad = TMLgTools::GetString(kSekcjaTekstow, QStringLiteral("AOpisBle_00001"), 0,
                                    QStringLiteral("Zły format danych"));
    } else if (lines[1].trimmed().compare(rodzaj.trimmed(), Qt::CaseInsensitive) != 0) {
        blad = TMLgTools::GetString(kSekcjaTekstow, QStringLiteral("AOpisBle_00002"), 0,
                                    QStringLiteral("Zły rodzaj danych"));
    } else {
        for (qsizetype i = 2; i < lines.size(); ++i) {
            const int id = czytajId(lines[i]);
            if (id < 0) break;
            ids.Add(id);
        }
    }
    return blad.isEmpty();
}

bool TDmORXListaElementow::WczytajIdZeSchowka(TMacSetOfIntegers& ids, QString& blad) {
    ids.Clear();
    blad.clear();
    if (!CzyWSchowkuTekst()) {
        blad = TMLgTools::GetString(kSekcjaTekstow, QStringLiteral("AOpisBle"), 0,
                                    QStringLiteral("Schowek pusty lub zły format danych"));
        return false;
    }
    return WczytajIdZTekstuListy(schowek()->text(), ids, blad);
}

// --- filters ---------------------------------------------------------------------------------------------------

void TDmORXListaElementow::ZdefiniujFiltry() {
    TrybFiltra = TORXFiltrKontekstowy::KindText;
    PolaTekstowe->Wyczysc();
    PolaLiczbowe->Wyczysc();
    ZdefiniujPolaFiltrowane(TrybFiltra, PolaTekstowe.get(), PolaLiczbowe.get());
    const bool saTekstowe = PolaTekstowe->GetIleDostepnych() > 0;
    const bool saLiczbowe = PolaLiczbowe->GetIleDostepnych() > 0;
    if (TrybFiltra == TORXFiltrKontekstowy::KindText && !saTekstowe && saLiczbowe) {
        TrybFiltra = TORXFiltrKontekstowy::KindNumber;
    } else if (TrybFiltra == TORXFiltrKontekstowy::KindNumber && saTekstowe && !saLiczbowe) {
        TrybFiltra = TORXFiltrKontekstowy::KindText;
    }
}

bool TDmORXListaElementow::CzyMoznaFiltrowac(bool wgPolaSortowania) const {
    if (!wgPolaSortowania) return PolaTekstowe->GetIleDostepnych() > 0 || PolaLiczbowe->GetIleDostepnych() > 0;
    if (PoleSortowania.isEmpty()) return false;
    return PolaTekstowe->Znajdz(PoleSortowania) >= 0 || PolaLiczbowe->Znajdz(PoleSortowania) >= 0;
}

bool TDmORXListaElementow::EdytujFiltry(const QString& klucz, bool wgPolaSortowania, const QString& tekstStartowy,
                                        int indeksFiltra) {
    if (!CzyMoznaFiltrowac(wgPolaSortowania)) return false;
    QString pole;
    QString tekst;
    int indeks = -1;
    if (wgPolaSortowania) {
        pole = PoleSortowania;
    } else if (tekstStartowy.isEmpty()) {
        indeks = indeksFiltra;
    } else {
        tekst = tekstStartowy;
    }
    if (!tekst.isEmpty() && PolaTekstowe->GetIleDostepnych() == 0) return false;
    return EdytujFiltryKontekstowe(this, klucz, pole, indeks, tekst);
}
