// platform/database/goods_buffer.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QChar>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

class TORXBazaDanych;
class TMacIntegerIndex;
class TMacSetOfIntegers;

// An index from goods id to a row position. Ids that were never added answer the "not found" value given at
// construction.
class TORXBufTowIdxTowId {
public:
    explicit TORXBufTowIdxTowId(int notFound = -1) : notFound_(notFound) {}

    void Clear() { positions_.clear(); }
    // A second Add of one id replaces its position.
    void Add(int towId, int position) { positions_[towId] = position; }
    // True when the id is in the index; `position` is its position, or the "not found" value.
    bool Contains(int towId, int& position) const;
    bool Contains(int towId) const { return positions_.count(towId) != 0; }
    int GetCount() const { return static_cast<int>(positions_.size()); }

private:
    int notFound_;
    std::unordered_map<int, int> positions_;
};

// Reports the progress of a long load: the caller's data, a position from 0 to 100 and a text saying what is
// being done. An exception thrown by it stops the load and reaches the caller of the load.
using TORXPostepWczytywania = std::function<void(void* data, int position, const QString& text)>;

class TORXBuforTowarow;

// One column of the goods item a hold has made current. Reading it without a current item, or a column the
// buffer does not hold, raises the database error.
class TORXPoleTowaru {
public:
    TORXPoleTowaru(const TORXBuforTowarow& buffer, int column) : buffer_(buffer), column_(column) {}

    bool GetIsNull() const;
    int GetAsInteger() const;
    long double GetAsExtended() const;
    QString GetAsString() const;
    TDateTime GetAsDateTime() const;

private:
    const TORXBuforTowarow& buffer_;
    int column_;
};

// The session's in-memory copy of the goods: lists, grid cells, documents and group runs read a goods item's
// columns from here instead of asking the database. One buffer serves the whole session and every thread of
// it; it is freed only by the one who made it.
//
// Loading: the first WczytajZmiany loads every goods item; each later one loads the goods stamped (Towar.Zmiana,
// or the stock rows' stamp) since a watermark taken before the previous read, those with ids above the highest
// held, and reconciles rows inserted without a stamp and rows deleted outright by comparing counts. Rows are
// fetched without holding the buffer's lock and put in under it a few hundred at a time, so readers wait only
// for short stretches.
//
// Reading: a reader holds the buffer on one goods item (ZablokujNaTowarze, or TORXBlokadaTowaru), reads its
// columns by name and releases it (Odblokuj). Holds nest on one thread; the lock is never held while the
// buffer waits for the database.
class TORXBuforTowarow {
public:
    // Sends nothing to the database: the goods are loaded by the first WczytajZmiany (or the first read that
    // needs them all).
    explicit TORXBuforTowarow(TORXBazaDanych& db);
    ~TORXBuforTowarow();
    TORXBuforTowarow(const TORXBuforTowarow&) = delete;
    TORXBuforTowarow& operator=(const TORXBuforTowarow&) = delete;

    // The collation value of a character: two characters have the same value exactly when the database's sort
    // treats them as the same letter, and a lower value sorts before a higher one.
    //
    // The databases sort text columns (citext) with ICU's Polish collation ("pl"); citext compares the lower
    // case forms, so letter case never matters. The values are the primary classes of that collation:
    //  - the Polish letters follow their base letters as letters of their own: a < ą < b < c < ć < d < e < ę ...
    //    ł < m < n < ń < o < ó < p ... s < ś < t ... z < ź < ż;
    //  - other accented letters are their base letter (é = e, ü = u, š = s, ç = c, ř = r);
    //  - blanks (also the no-break space), punctuation and symbols each are a class of their own and sort
    //    before the digits, the digits before the letters; nothing printable is ignored;
    //  - control and format characters (the soft hyphen among them) and combining marks, which the collation
    //    ignores, have value 0, the value of "no character" (QChar(0)); the tab and line-break controls are
    //    blanks of their own, sorted before the blank.
    // Characters outside code page 1250 take the value of the letter they decompose to when they are a letter
    // with accents; any other character matches only itself (in either case), with a value above all others.
    //
    // A few characters of code page 1250 stand for two letters in the collation ("ß" is "ss", "…" is "...",
    // "™" is "tm"); as single characters they get the place the collation gives them alone.
    static int WartoscZnakuDoPorownania(QChar c);

    // --- loading ---------------------------------------------------------------------------------------------

    // Loads the goods changed since the last load (all of them the first time). `progress` (may be empty) is
    // called often enough for the user to stop the load; its exception stops the load, reaches the caller and
    // leaves the watermark as it was, so the next load delivers every change again. Goods already put in stay
    // whole. Database errors propagate the same way.
    void WczytajZmiany(const TORXPostepWczytywania& progress, void* data);
    // Reloads one goods item. A change time of 0 always reloads; otherwise an item held with exactly that
    // stamp is left as it is. An item reloaded inside an open transaction may still be rolled back: it is
    // read again by the next WczytajZmiany. A goods item the database no longer has leaves the buffer.
    void WczytajTowar(int towId, TDateTime zmiana);
    // Whether the goods were loaded whole at least once.
    bool GetCzyWczytany() const;
    // The number of goods held; never loads.
    int IleJestTowarow() const;

    // --- holding one goods item --------------------------------------------------------------------------------

    // Holds the buffer's lock with goods item `towId` current. Waits while another thread holds it; on the
    // holding thread it nests, and the matching Odblokuj makes the outer item current again. An id the buffer
    // does not hold leaves no item current: reads then raise the database error.
    void ZablokujNaTowarze(int towId);
    // Releases the calling thread's innermost hold; nothing when the thread holds none.
    void Odblokuj();
    // Whether the calling thread holds the buffer and an item is current.
    bool GetCzyJestBiezacy() const;
    // A column of the current item, by name (letter case ignored): the Towar columns, the joined names
    // (Asortyment, Kategoria, JM, Precyzja, NazwaProducenta, ArtNazwa), IleWOpak, IleKodowDodatkowych, the note
    // slots (StareCeny = slot 2, StaraCenaZak = slot 4, PodlegaMPP = slot 140, TowarZTarmik = slot 143, and
    // NotatkaN for each of the slots 2, 4, 135, 138, 140, 143), the register discounts (DodRabatNaKasach,
    // MinRabatZReki, MaxRabatZReki), the stock of the current warehouses (Ilosc, IloscZBlokada), CzyNowosc
    // and the columns library code installs (UstawPoleWyliczane). Raises the database error for any other
    // name or without a current item.
    TORXPoleTowaru FieldByName(const QString& name) const;
    // Whether the current item is a novelty today: NowoscOd <= today < NowoscOd + NowoscPrzez days.
    bool GetCzyNowosc() const;

    // A column computed from the current item by code above this layer (gross prices, effective margins),
    // installed once at start-up; called with the buffer held. Replaces an earlier one of that name.
    using TORXPoleWyliczane = std::function<long double(const TORXBuforTowarow& buffer)>;
    static void UstawPoleWyliczane(const QString& name, TORXPoleWyliczane compute);
    // Tells a weighed code from others, for the counts of WypelnijIlosciKodow; installed at start-up. Without
    // it no code counts as weighed.
    using TORXTestKoduWazonego = std::function<bool(const QString& code)>;
    static void UstawTestKoduWazonego(TORXTestKoduWazonego test);

    // --- stock -----------------------------------------------------------------------------------------------

    // Fills `warehouses` with the warehouses whose stock is summed into Ilosc: `effective` the warehouses in
    // force (all warehouses when none was chosen), otherwise the chosen ones as given (empty: all). Returns
    // their number.
    int SpiszStanyDlaMagazynow(TMacSetOfIntegers& warehouses, bool effective);
    // Chooses the warehouses whose stock is summed (empty: all), limited to `allowed` when given: a choice with
    // nothing allowed in it takes the allowed warehouses. Reloads the stock of the goods held.
    void ZmienStanyDlaMagazynow(const TMacSetOfIntegers& chosen, const TMacSetOfIntegers* allowed);

    // --- summaries -------------------------------------------------------------------------------------------

    // For each of the `n` assortment ids (ascending) the counts of the active goods assigned to it directly:
    // goods, extra codes, returnable packages, services, goods with a weighed main code, goods sent to the
    // e-shop. One pass over the goods held; loads them first when they were never loaded.
    void WypelnijIlosciKodow(const int* asIds, int* ileGlownych, int* ileDodatkowych, int* ileOpakowan,
                             int* ileUslug, int* ileWazonych, int n, int* ileWysylanychNaSI);
    // Fills the index (emptied first) with every goods id and its category id, -1 without a category.
    void SpiszSlownikTowId2KatId(TMacIntegerIndex& index);
    // Fills the set (emptied first) with the ids of every goods item held.
    void SpiszTowary(TMacSetOfIntegers& towIds);

    // Inner parts, defined in the source.
    struct Item;
    struct Dictionaries;
    struct Fetched;
    struct Value;

private:
    friend class TORXPoleTowaru;

    // Fetching (no lock held).
    Fetched Fetch(const QString& condition, const std::vector<std::optional<QString>>& params, int afterId,
                  int limit);
    void LoadAll(const TORXPostepWczytywania& progress, void* data);
    void LoadChanges(const TORXPostepWczytywania& progress, void* data, bool inTransaction);
    QString TakeWatermark();
    void RefreshDictionaries(bool force);
    void UpdateEffectiveWarehouses();
    QString StockCondition() const;
    void EnsureLoaded();
    // Applying (under the lock).
    void Apply(Fetched& rows, const std::vector<int>& gone, const TORXPostepWczytywania& progress, void* data,
               int fromPosition, int toPosition);
    void Remove(int towId);
    const Item& Current() const;
    Value Read(int column) const;

    TORXBazaDanych& db_;

    // The lock and the holds of the thread that owns it, innermost last.
    mutable std::recursive_mutex lock_;
    std::atomic<std::thread::id> owner_{};
    std::vector<int> holds_;

    // Guarded by lock_.
    std::vector<std::unique_ptr<Item>> items_;
    std::unordered_map<int, int> positions_;   // goods id to index in items_
    std::unique_ptr<Dictionaries> names_;
    std::atomic<int> count_{0};
    std::atomic<bool> loaded_{false};
    QString stockCondition_;  // the warehouses' condition of the stock sums; empty: all warehouses

    // Used only by the loading thread (loads run one at a time).
    std::mutex loading_;
    QString watermark_;          // the server time the next load asks from, as the server's text
    int highestId_ = 0;
    std::atomic<bool> blindLogged_{false};  // the fallback of a role that cannot see other sessions is logged once
    bool loadedInTransaction_ = false;  // the whole load ran inside a transaction: the next one loads whole again
    std::vector<int> tentative_;  // reloaded inside a transaction that may still be rolled back
    std::vector<int> chosenWarehouses_;
    std::vector<int> allowedWarehouses_;
    bool limited_ = false;
    std::vector<int> effectiveWarehouses_;
    bool allWarehouses_ = true;
};

// A hold on one goods item for the life of the object: the buffer is released on every way out.
class TORXBlokadaTowaru {
public:
    TORXBlokadaTowaru(TORXBuforTowarow& buffer, int towId) : buffer_(buffer) { buffer_.ZablokujNaTowarze(towId); }
    ~TORXBlokadaTowaru() { buffer_.Odblokuj(); }
    TORXBlokadaTowaru(const TORXBlokadaTowaru&) = delete;
    TORXBlokadaTowaru& operator=(const TORXBlokadaTowaru&) = delete;

private:
    TORXBuforTowarow& buffer_;
};
