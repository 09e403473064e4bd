// library/base/modules/context.h
#pragma once

class TORXBazaDanych;
class TMCfgParam;

// What the base modules, forms and dialogs need of the context of one database session. The system data module
// (TDmORXWDWykazy, built above this library) implements it; every library data module, window and dialog
// function receives the context and reads it, never changes it.
class TORXKontekst {
public:
    virtual ~TORXKontekst() = default;

    // The session's database connection: queries are bound to it, transactions run on it. Never none while
    // the context lives.
    virtual TORXBazaDanych* GetBazaDanych() const = 0;

    // The system parameter with this id (0..761), made on first use and kept by the context. With must-exist
    // true an id that names no parameter raises EORXWDError 2008; with it false such an id gives none.
    virtual TMCfgParam* PobierzParametr(int id, bool mustExist) = 0;

protected:
    TORXKontekst() = default;
    TORXKontekst(const TORXKontekst&) = default;
    TORXKontekst& operator=(const TORXKontekst&) = default;
};
