// library/common/tests/database_context.h
#pragma once

#include "library/base/modules/context.h"
#include "platform/database/connection.h"

// A context over a test database connection with no system parameters, for the helpers that only read the
// database through their context.
class DatabaseContext : public TORXKontekst {
public:
    explicit DatabaseContext(TORXBazaDanych& db) : db_(db) {}
    TORXBazaDanych* GetBazaDanych() const override { return &db_; }
    TMCfgParam* PobierzParametr(int, bool) override { return nullptr; }

private:
    TORXBazaDanych& db_;
};
