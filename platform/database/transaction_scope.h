// platform/database/transaction_scope.h
#pragma once

class TORXPgLink;
class TORXBazaDanych;

// Work that must be one transaction: it joins the calling thread's open transaction or begins one of its own.
// From its creation to its end it holds the link's statement turn, so no other thread's statement runs between
// the test for an open transaction, the work and the commit.
//
//     TORXZakresTransakcji transakcja(db);
//     ... statements ...
//     transakcja.Zatwierdz();
//
// A transaction of its own is committed by Zatwierdz and rolled back when the scope ends without it (a
// failure of the work); a joined transaction belongs to its opener, which alone commits or rolls it back.
class TORXZakresTransakcji {
public:
    explicit TORXZakresTransakcji(TORXPgLink& link);
    explicit TORXZakresTransakcji(TORXBazaDanych& connection);
    ~TORXZakresTransakcji();
    TORXZakresTransakcji(const TORXZakresTransakcji&) = delete;
    TORXZakresTransakcji& operator=(const TORXZakresTransakcji&) = delete;

    // The scope began the transaction (it was not the caller's).
    bool Wlasna() const { return own_; }
    // Commits a transaction of its own; nothing for a joined one. A failed commit raises, and the transaction
    // has ended all the same.
    void Zatwierdz();

private:
    TORXPgLink& link_;
    bool own_ = false;
    bool ended_ = false;
};
