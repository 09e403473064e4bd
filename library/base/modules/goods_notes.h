// library/base/modules/goods_notes.h
#pragma once

#include <QString>

#include <functional>
#include <vector>

class TORXBazaDanych;

// The free-text notes of one goods item, as the goods record holds them: read from the item's text slots in
// table Notatki at the first request, changed in memory, and written back at once for an item that is already
// in the database. The record owns this object and gives it the item's identifier (-1 while the item is new);
// the notes of a new item wait in memory until the record inserts the item.
//
// The notes occupy the slots 0, 22, 31, 32 and 34 to 129 (100 slots of 255 characters: 25500 characters); the
// slots between them hold other values of the item and are never touched here. The notes are 8-bit text: a
// character the code page 1250 lacks becomes '?' when it is set.
class TORXNotatkiTowaru {
public:
    static constexpr int MaksymalnaDlugosc = 25500;
    static constexpr int DlugoscSlotu = 255;

    // `towId` gives the item's identifier when asked (-1: not in the database yet).
    TORXNotatkiTowaru(TORXBazaDanych& db, std::function<int()> towId);

    // The notes slots in the order the text fills them.
    static const std::vector<int>& Sloty();

    int PobierzId() const { return towId_(); }
    TORXBazaDanych& BazaDanych() const { return db_; }

    // The notes: read from the database at the first request for a stored item, afterwards the text held.
    // Database errors pass to the caller (and the notes stay unread).
    QString GetNotatki();
    // Holds the text, cut to its first 25500 characters, as the item's notes; nothing is written.
    void SetNotatki(const QString& tekst);
    // Whether the notes were read or set (only then do they replace the stored ones).
    bool CzyWczytane() const { return wczytane_; }

    // Writes the held notes of a stored item: registers the change (206) and replaces its notes slots, in a
    // transaction of its own when none is open. Notes never read nor set leave the slots as they are. Errors roll
    // back the transaction opened here and pass to the caller; a caller's transaction stays open. An item not yet
    // in the database is not written (its notes go in with the item).
    void ZapiszNotatki();

    // Replaces the notes slots of the item `towId` by the text (the record's insert of a new item uses it too).
    static void ZapiszDoSlotow(TORXBazaDanych& db, int towId, const QString& tekst);

private:
    TORXBazaDanych& db_;
    std::function<int()> towId_;
    QString tekst_;
    bool wczytane_ = false;
};
