// platform/database/rights.h
#pragma once

#include <QString>
#include <bitset>
#include <set>
#include <vector>

// A right's number, 0 to TORXUprawnienia::Rozmiar - 1.
using TORXUprawnienie = int;

// A set of rights by number (0 to 299). The logged-on user's set is empty until the users subsystem loads it
// after the login; an empty set grants nothing. Numbers outside the range are never held: adding one does
// nothing, so rows of later program versions read from the database do no harm.
class TORXUprawnienia {
public:
    static constexpr int Rozmiar = 300;

    TORXUprawnienia() = default;

    static bool CzyWZakresie(int right) { return right >= 0 && right < Rozmiar; }

    bool Contains(int right) const { return CzyWZakresie(right) && bits_.test(static_cast<size_t>(right)); }
    void Include(int right) {
        if (CzyWZakresie(right)) bits_.set(static_cast<size_t>(right));
    }
    void Exclude(int right) {
        if (CzyWZakresie(right)) bits_.reset(static_cast<size_t>(right));
    }
    TORXUprawnienia& operator<<(int right) {
        Include(right);
        return *this;
    }
    TORXUprawnienia& operator>>(int right) {
        Exclude(right);
        return *this;
    }
    void Clear() { bits_.reset(); }
    bool Empty() const { return bits_.none(); }
    int Count() const { return static_cast<int>(bits_.count()); }
    // The rights held, in ascending order.
    std::set<int> Items() const;

    bool operator==(const TORXUprawnienia& other) const { return bits_ == other.bits_; }
    bool operator!=(const TORXUprawnienia& other) const { return bits_ != other.bits_; }

private:
    std::bitset<Rozmiar> bits_;
};

// The right's name as the rights grid shows it; empty outside 0..299.
QString NazwaUprawnienia(int right);
// The right concerns the work at the registers (a user restricted to register rights keeps only these).
bool CzyToJestUprawnienieKasowe(int right);

// One dependency between rights: while `Jesli` is held, `To` is held too (Wymaga) or not held (Wyklucza),
// and its box is shown locked.
struct TORXRegulaUprawnien {
    enum TRodzaj { Wymaga, Wyklucza };
    int Jesli;
    TRodzaj Rodzaj;
    int To;
};

// The dependencies the correction applies; the shipped ones unless a caller (a test) installs others.
std::vector<TORXRegulaUprawnien> RegulyUprawnien();
void UstawRegulyUprawnien(std::vector<TORXRegulaUprawnien> rules);
// Back to the shipped dependencies.
void PrzywrocRegulyUprawnien();

// Corrects `rights` in place by the dependencies and gives the rights whose boxes are locked (forced on or off
// by another right the set holds). `before` is the set as it was before one box was switched, or none: when a
// switch turns on a right that another right held excludes, the newer choice wins and the older right goes.
TORXUprawnienia LogiczniePoprawUprawnienia(TORXUprawnienia& rights, const TORXUprawnienia* before = nullptr);

// Built-in roles through the rights that code them: user roles 1..4 through 72 and 73, cashier roles 5..8
// through 58 and 59 (neither: the first role, the lower right only: the second, the higher only: the third,
// both: the fourth). `role` is the user role id, or the cashier role id minus 4, and `defaultRole` the kind's
// default role given the same way; a role that is not built in codes as the default when that is built in,
// else as the first role of the kind.
void ZakodujRoleUzytkownikaDoUprawnien(TORXUprawnienia& rights, int role, int defaultRole = 1);
void ZakodujRoleKasjeraDoUprawnien(TORXUprawnienia& rights, int role, int defaultRole = 1);
int DekodujRoleUzytkownikaZUprawnien(const TORXUprawnienia& rights);
int DekodujRoleKasjeraZUprawnien(const TORXUprawnienia& rights);
