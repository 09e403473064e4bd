// library/goods/tests/goods_context_test.h
#pragma once

#include "library/parameters/registry/system_module.h"
#include "platform/testing/database_test.h"

#include <QString>

// A database of its own with the session context that the goods modules are made with.
class GoodsContextTest : public DatabaseTest {
public:
    TDmORXWDWykazy& context() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *context_;
    }

protected:
    // A unit row made directly; its id.
    int insertUnit(const QString& name, const QString& code) {
        return scalar("insert into JM (Nazwa, Precyzja) values ($$" + name + "$$, " + code + ") returning JMId").toInt();
    }
    // Registered changes of one table, oldest first, as "action:id:text" separated by "|".
    QString changes(int table) {
        return scalar("select string_agg(Akcja || ':' || TabId || ':' || coalesce(Tekst, ''), '|' order by ZmId) "
                      "from Zmiana where Tabela = " +
                      QString::number(table));
    }
    // Makes inserts into `table` meet a twin with the same `column` value saved just before them, as when another
    // user saves the same value after this one's check.
    void addTwinBeforeInsert(const QString& table, const QString& column) {
        exec("create function twin() returns trigger language plpgsql as $$ begin "
             "if pg_trigger_depth() < 2 then insert into " + table + " (" + column + ") values (new." + column +
             "); end if; return new; end $$");
        exec("create trigger twin before insert on " + table + " for each row execute function twin()");
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }

    TORXModul<TDmORXWDWykazy> context_;
};
