// library/base/tests/goods_notes_test.cpp
#include "library/base/modules/goods_notes.h"

#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

namespace {

class GoodsNotes : public DatabaseTest {
protected:
    // Every slot of the item as "slot:text" lines, in slot order.
    QString slotRows(int towId) {
        return scalar(QStringLiteral("select string_agg(Kolejnosc || ':' || Tekst, E'\\n' order by Kolejnosc) "
                                     "from Notatki where TowId = %1")
                          .arg(towId));
    }
    QString count(const QString& sql) { return scalar(sql); }
};

TEST_F(GoodsNotes, ReadsTheNotesSlotsInOrderAndLeavesTheOthersOut) {
    exec("insert into Notatki (TowId, Kolejnosc, Tekst, KoniecLinii) values "
         "(7, 34, 'c', 0), (7, 0, 'a', 0), (7, 22, 'b', 0), (7, 10, 'x', 0), (7, 33, 'y', 0), (7, 129, 'd', 0), "
         "(7, 130, 'z', 0), (8, 0, 'other item', 0)");
    TORXNotatkiTowaru notes(db(), [] { return 7; });
    EXPECT_EQ(notes.GetNotatki(), "abcd");
    exec("update Notatki set Tekst = 'changed' where Kolejnosc = 0");
    EXPECT_EQ(notes.GetNotatki(), "abcd");  // read once
}

TEST_F(GoodsNotes, ANewItemReadsNothingAndHoldsWhatIsSet) {
    TORXNotatkiTowaru notes(db(), [] { return -1; });
    EXPECT_EQ(notes.GetNotatki(), "");
    EXPECT_FALSE(notes.CzyWczytane());
    notes.SetNotatki(QString(25600, QChar('x')));
    EXPECT_EQ(notes.GetNotatki().size(), 25500);
    notes.ZapiszNotatki();  // waits for the item's insert
    EXPECT_EQ(count("select count(*) from Notatki"), "0");
    EXPECT_EQ(count("select count(*) from Zmiana"), "0");
}

TEST_F(GoodsNotes, SavingWritesPiecesOf255IntoTheNotesSlotsRegistersTheChangeAndKeepsTheOtherSlots) {
    exec("insert into Notatki (TowId, Kolejnosc, Tekst, KoniecLinii) values "
         "(5, 10, 'status', 0), (5, 140, '1', 0), (5, 34, 'old', 0), (5, 35, 'old', 0), (5, 36, 'old', 0)");
    TORXNotatkiTowaru notes(db(), [] { return 5; });
    // 255 'a', 255 'b', then "ĄŚ" + 40 'c': the second piece ends exactly on a slot's limit.
    const QString text = QString(255, QChar('a')) + QString(255, QChar('b')) + QStringLiteral("ĄŚ") + QString(40, 'c');
    notes.SetNotatki(text);
    notes.ZapiszNotatki();

    EXPECT_EQ(slotRows(5), "0:" + QString(255, QChar('a')) + "\n10:status\n22:" + QString(255, QChar('b')) +
                            "\n31:ĄŚ" + QString(40, 'c') + "\n140:1");
    EXPECT_EQ(count("select count(*) from Notatki where TowId = 5 and KoniecLinii = 0 and Kolejnosc in (0, 22, 31)"), "3");
    EXPECT_EQ(count("select Akcja || '/' || Tabela || '/' || TabId || '/' || coalesce(SklepId, -1) || '/' || "
                    "coalesce(Tekst, '') from Zmiana"),
              "206/9/5/-1/");
    EXPECT_FALSE(db().GetCzyWTransakcji());

    TORXNotatkiTowaru again(db(), [] { return 5; });
    EXPECT_EQ(again.GetNotatki(), text);
}

TEST_F(GoodsNotes, TheLongestNotesFillAllHundredSlotsEndingAt129) {
    TORXNotatkiTowaru notes(db(), [] { return 3; });
    notes.SetNotatki(QString(25500, QChar('n')) + "cut");
    notes.ZapiszNotatki();
    EXPECT_EQ(count("select count(*) || ' ' || min(Kolejnosc) || ' ' || max(Kolejnosc) || ' ' || "
                    "sum(char_length(Tekst)) from Notatki where TowId = 3"),
              "100 0 129 25500");
}

TEST_F(GoodsNotes, NotesNeitherReadNorSetLeaveTheSlotsButTheChangeIsRegistered) {
    exec("insert into Notatki (TowId, Kolejnosc, Tekst, KoniecLinii) values (4, 0, 'kept', 0)");
    TORXNotatkiTowaru notes(db(), [] { return 4; });
    notes.ZapiszNotatki();
    EXPECT_EQ(slotRows(4), "0:kept");
    EXPECT_EQ(count("select count(*) from Zmiana where Akcja = 206"), "1");
}

TEST_F(GoodsNotes, EmptyNotesClearTheNotesSlots) {
    exec("insert into Notatki (TowId, Kolejnosc, Tekst, KoniecLinii) values (4, 0, 'gone', 0), (4, 29, 'kept', 0)");
    TORXNotatkiTowaru notes(db(), [] { return 4; });
    notes.SetNotatki("");
    notes.ZapiszNotatki();
    EXPECT_EQ(slotRows(4), "29:kept");
}

TEST_F(GoodsNotes, ACallersTransactionStaysOpenAndDecides) {
    TORXNotatkiTowaru notes(db(), [] { return 9; });
    notes.SetNotatki("w transakcji");
    db().StartTransakcji();
    notes.ZapiszNotatki();
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(count("select count(*) from Notatki"), "0");
    EXPECT_EQ(count("select count(*) from Zmiana"), "0");
}

TEST_F(GoodsNotes, AFailedWriteRollsBackItsOwnTransactionAndPassesTheError) {
    exec("insert into Notatki (TowId, Kolejnosc, Tekst, KoniecLinii) values (6, 0, 'before', 0)");
    // A trigger stands for any failure of the server half way through the write.
    exec("create function refuse_notes() returns trigger language plpgsql as "
         "$$ begin if new.Kolejnosc = 22 then raise exception 'no room'; end if; return new; end $$");
    exec("create trigger refuse before insert on Notatki for each row execute function refuse_notes()");
    TORXNotatkiTowaru notes(db(), [] { return 6; });
    notes.SetNotatki(QString(300, QChar('q')));
    EXPECT_THROW(notes.ZapiszNotatki(), EORXDBError);
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(slotRows(6), "0:before");
    EXPECT_EQ(count("select count(*) from Zmiana"), "0");
    EXPECT_EQ(notes.GetNotatki(), QString(300, QChar('q')));  // the module still holds the new notes
}

TEST_F(GoodsNotes, TheTableRefusesASlotOver255CharactersAndASecondRowOfASlot) {
    EXPECT_THROW(exec("insert into Notatki (TowId, Kolejnosc, Tekst) values (1, 0, repeat('x', 256))"),
                 std::runtime_error);
    exec("insert into Notatki (TowId, Kolejnosc, Tekst) values (1, 0, repeat('x', 255))");
    EXPECT_THROW(exec("insert into Notatki (TowId, Kolejnosc, Tekst) values (1, 0, 'again')"), std::runtime_error);
}

}  // namespace
