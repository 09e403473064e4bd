// library/users/roles/role.h
#pragma once

#include "library/base/modules/element_module.h"

#include <QString>

class TORXBazaDanych;

// One user role (Typ 0) or cashier role (Typ 1): its row of Rola (RolaId, Typ, Nazwa, Domyslna, Aktywna).
// Ids 1..4 are the built-in user roles and 5..8 the built-in cashier roles; their names are kept in step with the
// system parameters that name them.
//
// A save refuses an empty name (2958) and a name an active role of the same kind has (2959), keeps one default
// per kind, stamps Zmiana and registers the change (280 added, 281 changed; 282/283 when only the active mark
// moved). A new role takes the first free id above the built-in roles; an id taken meanwhile by another session
// is noticed by the primary key and the insert tries once more with the next free id.
class TDmORXRola : public TDmORXElement {
public:
    // The table code of roles in the change register, and the change codes.
    static constexpr int kTabelaZmian = 27;
    static constexpr int kZmianaDodana = 280;
    static constexpr int kZmianaZmieniona = 281;
    static constexpr int kZmianaDezaktywowana = 282;
    static constexpr int kZmianaAktywowana = 283;

    TDmORXRola(QObject* owner, TORXKontekst* wykazy);

    QString GetNazwa() const;
    // Stores the name trimmed.
    void SetNazwa(const QString& nazwa);
    int GetTyp() const;
    void SetTyp(int typ);
    // Stored 0/1; NULL reads false.
    bool GetDomyslna() const;
    void SetDomyslna(bool domyslna);
    bool GetAktywna() const;
    void SetAktywna(bool aktywna);

    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override;
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("RolaId"); }
    void PrzygotujWczytanie(int id) override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;

private:
    // The trimmed name after the checks: 2958 when empty, 2959 when another active role of the kind has it.
    QString SprawdzNazwe(int pomijaneId) const;
    void WyczyscInneDomyslne(int id) const;
    void RejestrujZapis(int kod, int id) const;
};

// The id of a role with this name (trimmed, compared without letter case) and kind, other than `pomijaneId`
// (below 0: none), only among the active roles when `tylkoAktywne`; -1 when there is none.
int ZnajdzRoleONazwie(TORXKontekst* wykazy, const QString& nazwa, int typ, bool tylkoAktywne, int pomijaneId);

// The first gap above the smallest id of Rola (1 for an empty table). No lock is taken: the primary key turns an
// id another session took meanwhile into an error of the insert.
int PierwszyWolnyIdRoli(TORXKontekst* wykazy);

// "name/kind/active/default", as registered with a role's change: KASJER/1/1/1.
QString OpisZmianyRoli(const QString& nazwa, int typ, bool aktywna, bool domyslna);

// Creates the missing built-in roles and derives the users' roles from their rights. With `tylkoGdyBrakRol` and 8
// or more roles in the table it only gives a cashier role to users that have none. Each statement runs on its own
// (in the caller's transaction when one is open); the first failing one stops it, what ran before stays.
void UzupelnijRoleStandardowe(TORXKontekst* wykazy, bool tylkoGdyBrakRol);

// Inserts built-in role `id` (its own CentrRolaId, active, Domyslna NULL).
void DodajRoleStandardowa(TORXKontekst* wykazy, int id, const QString& nazwa, int typ);

// "Kasjera" for kind 1, "Użytkownika" for any other.
QString NazwaTypuRoli(int typ);

// The default role of a kind regardless of its active mark; 5 for kind 1 and 1 for any other when none is set.
int PobierzDomyslnaRole(TORXKontekst* wykazy, int typ);
int PobierzDomyslnaRole(TORXBazaDanych& bazaDanych, int typ);

// The head-office role standing for the role a store's user has there (SklepRola through SklepUzytkownik); the
// default role of the kind when the store's role has no head-office counterpart.
int PobierzRoleCentralnaUzytkownikaSklepu(TORXKontekst* wykazy, int sklepId, int sklepUzId, int typ);

// Deactivates the role (Zmiana untouched) and moves the users and imposed users that carry it to the default
// role of its kind. Runs in the caller's transaction or in one of its own.
void DezaktywujRole(TORXBazaDanych& bazaDanych, int id);
// Sets the role active again. Runs in the caller's transaction or in one of its own.
void AktywujRole(TORXBazaDanych& bazaDanych, int id);
