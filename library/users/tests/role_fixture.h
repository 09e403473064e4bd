// library/users/tests/role_fixture.h
#pragma once

#include "library/base/errors/wd_error.h"
#include "library/parameters/registry/system_module.h"
#include "library/users/roles/role.h"
#include "platform/database/connection.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <functional>

// A session on the test's database with rights 1 and 294.
class RoleTest : public DatabaseTest {
protected:
    TDmORXWDWykazy& context() {
        if (!context_) {
            db().GetUprawnienia() << 1 << 294;
            context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        }
        return *context_;
    }
    TORXModul<TDmORXRola> record(TDmORXWDWykazy* on = nullptr) {
        return TDmORXWDBase::Create<TDmORXRola>(nullptr, on ? on : &context());
    }
    TORXModul<TDmORXRola> loaded(int id) {
        auto r = record();
        r->Wczytaj(id);
        return r;
    }
    // The eight built-in roles as the set-up makes them.
    void builtIn() { UzupelnijRoleStandardowe(&context(), false); }
    // A role row written directly.
    void role(int id, int kind, const QString& name, int active = 1, const QString& isDefault = "null") {
        exec(QString("insert into Rola (RolaId, Typ, Nazwa, Domyslna, Aktywna, Zmiana) values (%1, %2, '%3', %4, %5, "
                     "'2020-01-01')")
                 .arg(id)
                 .arg(kind)
                 .arg(name)
                 .arg(isDefault)
                 .arg(active));
    }
    int save(const QString& name, int kind = 0, bool isDefault = false) {
        auto r = record();
        r->SetTyp(kind);
        r->SetNazwa(name);
        r->SetDomyslna(isDefault);
        return r->Zapisz();
    }
    // A user with the roles given (NULL cashier role: -1) and an old change stamp.
    void user(int id, int role, int cashierRole) {
        exec(QString("insert into Uzytkownik (UzId, Identyfikator, Rola, RolaKasjera, Zmiana) values (%1, 'u%1', %2, "
                     "%3, '2020-01-01')")
                 .arg(id)
                 .arg(role)
                 .arg(cashierRole < 0 ? QString("null") : QString::number(cashierRole)));
    }
    static int codeOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const EORXWDError& e) {
            return e.MacCode();
        }
        return 0;
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }

    TORXModul<TDmORXWDWykazy> context_;
};
