// library/common/dictionaries/documents_to_pay.h
#pragma once

#include <QString>
#include <deque>
#include <memory>

// One document that a document pays. Records may be extended by the code that fills them, so they are
// destroyed through this class.
class TORXDaneDokDoZaplaty {
public:
    TORXDaneDokDoZaplaty() = default;
    explicit TORXDaneDokDoZaplaty(QString tekst) : Tekst(std::move(tekst)) {}
    virtual ~TORXDaneDokDoZaplaty() = default;

    TORXDaneDokDoZaplaty(const TORXDaneDokDoZaplaty&) = delete;
    TORXDaneDokDoZaplaty& operator=(const TORXDaneDokDoZaplaty&) = delete;

    QString Tekst;
};

// The documents a document pays. The first queue owns its records; the second and the third only refer to
// records of the first, so every record is freed exactly once, with the first queue.
class TORXListaDokDoZaplaty {
public:
    TORXListaDokDoZaplaty() = default;
    ~TORXListaDokDoZaplaty() { Wyczysc(); }

    TORXListaDokDoZaplaty(const TORXListaDokDoZaplaty&) = delete;
    TORXListaDokDoZaplaty& operator=(const TORXListaDokDoZaplaty&) = delete;

    // Takes a record into the first queue and returns it for the other two.
    TORXDaneDokDoZaplaty* Add(std::unique_ptr<TORXDaneDokDoZaplaty> record);
    // Refers to a record of the first queue from the second or the third; false (nothing added) for a record
    // the list does not own, which the list could not keep alive.
    bool AddToSecond(TORXDaneDokDoZaplaty* record);
    bool AddToThird(TORXDaneDokDoZaplaty* record);

    // Empties the three queues and frees the records.
    void Wyczysc();

    const std::deque<std::unique_ptr<TORXDaneDokDoZaplaty>>& Owned() const { return owned_; }
    const std::deque<TORXDaneDokDoZaplaty*>& Second() const { return second_; }
    const std::deque<TORXDaneDokDoZaplaty*>& Third() const { return third_; }

private:
    bool Owns(const TORXDaneDokDoZaplaty* record) const;

    // Declared first so that it is destroyed last, after the queues that refer to its records.
    std::deque<std::unique_ptr<TORXDaneDokDoZaplaty>> owned_;
    std::deque<TORXDaneDokDoZaplaty*> second_;
    std::deque<TORXDaneDokDoZaplaty*> third_;
};
