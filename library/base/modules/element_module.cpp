// library/base/modules/element_module.cpp
#include "library/base/modules/element_module.h"

#include "library/base/errors/wd_error.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"

TDmORXElement::TDmORXElement(QObject* owner, TORXKontekst* wykazy) : TDmORXWDBase(owner), Wykazy(wykazy) {
    Query.SetCachedUpdates(true);
}

TDmORXElement::~TDmORXElement() = default;

void TDmORXElement::AfterConstruction() {
    Nowy();
    TDmORXWDBase::AfterConstruction();
}

void TDmORXElement::BeforeDestruction() {
    ZamknijPowiazane();
    Query.Close();
    TDmORXWDBase::BeforeDestruction();
}

TORXBazaDanych& TDmORXElement::BazaDanych() const {
    if (Wykazy == nullptr || Wykazy->GetBazaDanych() == nullptr) {
        throw EMException(QStringLiteral("The data module has no database context"));
    }
    return *Wykazy->GetBazaDanych();
}

QString TDmORXElement::NazwaPolaId() {
    QString name;
    PobierzNazwePolaId(name);
    return name;
}

int TDmORXElement::PobierzId() {
    const TMField* field = Query.FieldByName(NazwaPolaId());
    return field->GetIsNull() ? -1 : field->GetAsInteger();
}

bool TDmORXElement::CzySaZmianyWBuforze() { return Query.GetUpdatesPending(); }

void TDmORXElement::PrzygotujKopiowanie() { throw EORXWDError(2032); }

bool TDmORXElement::CzyNowy() { return Query.FieldByName(NazwaPolaId())->GetIsNull(); }

bool TDmORXElement::CzyZmieniony() { return CzyNowy() || CzySaZmianyWBuforze(); }

void TDmORXElement::ZamknijIPowiaz(bool openEmpty) {
    ZamknijPowiazane();
    Query.Close();
    BazaDanych().PowiazQuery(Query);
    Query.SetOpenEmpty(openEmpty);
}

void TDmORXElement::Nowy() {
    ZrodloDrugieId = -1;
    ZrodloId = -1;
    ZamknijIPowiaz(true);
    // A new record takes the fields the query has (those the derived module declared and those of its last
    // read); the SQL of that read is not run again, so a read that failed on the server cannot fail again here
    // and leave the module without its new row.
    Query.SetSQL(QString());
    Query.Open();
    Query.Append();
    PoOtwarciu(true, -1);
}

void TDmORXElement::Wczytaj(int id) {
    ZamknijIPowiaz(false);
    ZrodloDrugieId = -1;
    ZrodloId = -1;
    try {
        PrzygotujWczytanie(id);
        Query.Open();
        if (Query.IsEmpty()) throw EORXWDError(2001);
        PoOtwarciu(false, id);
    } catch (...) {
        // Never half-loaded: a failed load leaves a new empty record.
        Nowy();
        throw;
    }
}

void TDmORXElement::Kopiuj(int drugieId, int id, bool jakoNowy) {
    ZamknijIPowiaz(false);
    ZrodloDrugieId = drugieId;
    ZrodloId = id;
    try {
        if (!CzyKopia()) throw EORXWDError(2034);
        PrzygotujKopiowanie();
        Query.Open();
        if (Query.IsEmpty()) throw EORXWDError(2031);
        PoSkopiowaniu(jakoNowy);
        if (jakoNowy) {
            ZrodloDrugieId = -1;
            ZrodloId = -1;
            Query.FieldByName(NazwaPolaId())->SetNull();
        }
    } catch (...) {
        Nowy();
        throw;
    }
}

int TDmORXElement::Zapisz() {
    if (CzyKopia()) throw EORXWDError(2033);

    int id = -1;
    {
        TORXZakresTransakcji transakcja(BazaDanych());
        if (CzyNowy()) {
            id = DodajRekord();
        } else {
            id = PobierzId();
            AktualizujRekord(id);
        }
        // A failed commit ends the transaction on the server: nothing was saved, the id is not written.
        transakcja.Zatwierdz();
    }

    TMField* idField = Query.FieldByName(NazwaPolaId());
    if (idField->GetIsNull()) idField->SetAsInteger(id);
    return id;
}

bool TDmORXElement::PokazFormularzW(bool tylkoPodglad) {
    const std::unique_ptr<IORXFormularzElementu> form = UtworzFormularz();
    if (!form) return false;  // a kind of record without a card shows nothing
    form->SetTylkoPodglad(tylkoPodglad);
    form->WczytajUstawieniaFormularza();
    form->OdswiezKontrolki();
    if (!tylkoPodglad && !form->CzyMoznaPokazac()) return false;
    const int result = form->ShowModal();
    form->ZapiszUstawieniaFormularza();
    // A record saved with Zastosuj counts as saved however the window was left, so the caller shows it.
    return result == mrOk || form->CzyZapisano();
}

bool TDmORXElement::PokazFormularz() { return PokazFormularzW(false); }

bool TDmORXElement::Podglad() { return PokazFormularzW(true); }
