// library/base/modules/element_module.h
#pragma once

#include "library/base/modules/context.h"
#include "library/base/modules/module_windows.h"
#include "library/base/modules/root_module.h"
#include "platform/foundation/query.h"

#include <QString>

#include <memory>

class TORXBazaDanych;

// The base of every data module that holds one record of one kind (a bank, a goods item, a contractor...).
//
// A module is always in one of four states:
//   New          - after creation, Nowy, or any failed Wczytaj or Kopiuj: one appended row, id NULL;
//                  Zapisz inserts (DodajRekord) and writes the new id into the id field;
//   Loaded       - Wczytaj succeeded, or a new record was saved: Zapisz updates (AktualizujRekord);
//   Copy view    - Kopiuj(shop, id, false) read a shop's replica of the record: Zapisz refuses (2033);
//   Copy as new  - Kopiuj(shop, id, true): the replica's values as a new record, saved like New.
//
// The query is the record buffer and nothing else: the base never writes to the database by itself and never
// applies the query's cached changes; the derived hooks write the record with SQL of their own. Fields are read
// and written through Query (FieldByName) or the derived module's typed accessors.
//
// Create modules with TDmORXWDBase::Create: the after-construction step makes every module a new empty record
// before the creator gets it.
class TDmORXElement : public TDmORXWDBase {
public:
    TDmORXElement(QObject* owner, TORXKontekst* wykazy);
    ~TDmORXElement() override;

    // The record buffer: one row of the record's table and its joined columns, with cached updates on. The
    // derived module declares its fields (Query.Fields().Add) in its constructor, so that a new record has
    // them before anything was read.
    TKMQuery Query;
    // The context given at creation; its connection is the one every operation uses. Not owned.
    TORXKontekst* Wykazy;
    // The copy source: the shop whose replica was read (-1 none) and the record's id in that replica (-1 none).
    int ZrodloDrugieId = -1;
    int ZrodloId = -1;

    // --- hooks ------------------------------------------------------------------------------------------------
    // The id field's value; -1 when it is NULL.
    virtual int PobierzId();
    // The edit form of this kind of record, made with no owner over this module.
    virtual std::unique_ptr<IORXFormularzElementu> UtworzFormularz() = 0;
    // The name of the id field of the record query ("BankId").
    virtual void PobierzNazwePolaId(QString& name) = 0;
    // Whether the buffer holds changes not yet applied. Modules with companion data sets add theirs.
    virtual bool CzySaZmianyWBuforze();
    // Puts into the query the SQL that reads the record with this id.
    virtual void PrzygotujWczytanie(int id) = 0;
    // Runs before the query is closed or read again: close or clear the companions. The base does nothing.
    virtual void ZamknijPowiazane() {}
    // Runs after the query was opened: for a new record (nowy true, id -1) fill the defaults; for a loaded one
    // load the companions.
    virtual void PoOtwarciu(bool nowy, int id) = 0;
    // Inserts the new record from the field values; the id the database gave it.
    virtual int DodajRekord() = 0;
    // Writes the field values to the row with this id.
    virtual void AktualizujRekord(int id) = 0;
    // Puts into the query the SQL that reads the copy source (the replica row of shop ZrodloDrugieId with id
    // ZrodloId). The base raises 2032: the kind of record is not replicated from shops.
    virtual void PrzygotujKopiowanie();
    // Runs after the copy source was read, before the as-new conversion. The base does nothing.
    virtual void PoSkopiowaniu(bool jakoNowy) {}
    // Shows the edit form modally for editing; true when it ended with OK or the record was saved through it.
    virtual bool PokazFormularz();
    // Shows the edit form modally for viewing only; true when it ended with OK.
    virtual bool Podglad();

    // --- state ------------------------------------------------------------------------------------------------
    // The id field is NULL.
    bool CzyNowy();
    // New, or the buffer holds changes (a new record counts as changed before anything was edited).
    bool CzyZmieniony();
    // The module shows a shop's replica.
    bool CzyKopia() const { return ZrodloDrugieId >= 0; }

    // --- the record's life ------------------------------------------------------------------------------------
    // Makes the module a new empty record.
    void Nowy();
    // Loads the record with this id. On any failure (2001 when there is no such record, a database error, a
    // hook's error) the module is made New and the error goes on.
    void Wczytaj(int id);
    // Reads the replica of shop `drugieId` with id `id`: in copy view, or with `jakoNowy` as a new record.
    // On any failure (2034 for a negative shop, 2032, 2031 when there is no such replica...) the module is made
    // New and the error goes on.
    void Kopiuj(int drugieId, int id, bool jakoNowy);
    // Saves the record and returns its id: insert when new, else update. Starts a transaction only when the
    // connection has none open and commits or rolls back only that one; a caller's transaction is left to the
    // caller. Raises 2033 in copy view, before anything else happens.
    int Zapisz();

    // The context's connection.
    TORXBazaDanych& BazaDanych() const;

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    QString NazwaPolaId();
    // Closes the companions and the query and binds it again to the context's connection.
    void ZamknijIPowiaz(bool openEmpty);
    bool PokazFormularzW(bool tylkoPodglad);
};
