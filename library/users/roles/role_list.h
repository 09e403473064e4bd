// library/users/roles/role_list.h
#pragma once

#include "library/base/modules/list_module.h"

#include <QString>

class TORXKontekst;

// The roles of one kind (Rola.Typ: 0 user roles, 1 cashier roles) as a list module (RolaId, Nazwa, Domyslna,
// Aktywna). Building the query first makes the built-in roles (UzupelnijRoleStandardowe). Deleting deactivates
// a role and moves its users to the default role; restoring activates it again.
class TDmORXListaRol : public TDmORXListaElementow {
public:
    TDmORXListaRol(QObject* owner, bool bezCachedUpdates, int typRoli, TORXKontekst* wykazy);

    // The kind of the listed roles.
    int TypRoli;
    // 0 active roles only, 1 deleted ones only, any other value all.
    int FiltrAktywnosci = 0;
    // Whether the list window offers the activity filter.
    bool MoznaZmieniacFiltrAktywnosci = true;

    // Nazwa of the current row, trimmed.
    void PobierzNazweRoli(QString& nazwa);
    // Aktywna of the current row is not 0.
    bool CzyRolaAktywna();
    // Whether the head office imposes this list's kind of roles on this shop; asked once, then kept.
    bool CzyRoleNarzucaneZCentrali();

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                 TORXPolaFiltrowane* polaLiczbowe) override;
    // RolaId and Nazwa in any letter case, written back in their own spelling.
    bool CzyMoznaSortowacWg(QString& pole) override;
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override;
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("Rola"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("RolaId"); }
    void PobierzNazweBiezacego(QString& name) override { PobierzNazweRoli(name); }
    // Only the name is taken from the record.
    void WypelnijWiersz(TDmORXElement* element) override;
    void PrzygotujZapytanie(bool odswiezenie) override;
    // A new role of the given record's kind, or of this list's kind.
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    void UsunElement(int id) override;
    void PrzywrocElement(int id) override;

    // The list statement as PrzygotujSQL sets it.
    QString ZbudujSQL();

private:
    bool narzucaneZnane_ = false;
    bool narzucane_ = false;
};

// Whether this database is a shop of a network whose head office imposes the roles of this kind (1 cashier
// roles, any other user roles).
bool CzyCentralaNarzucaRole(TORXKontekst* wykazy, int typRoli);
