// platform/foundation/tests/text_file_test.cpp
#include "platform/foundation/text_file.h"

#include "platform/foundation/exception.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TextFile : public testing::Test {
protected:
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    static QByteArray Content(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static QList<QByteArray> ReadAll(TMFile& file) {
        QList<QByteArray> lines;
        QByteArray line("stale");
        while (file.ReadLine(line)) lines << line;
        EXPECT_TRUE(line.isEmpty());
        return lines;
    }

    QTemporaryDir dir_;
};

TEST_F(TextFile, OpenCreatesAMissingFileAndWriteLineEndsLinesWithCrLf) {
    const QString path = Path("new.txt");
    TMFile file;
    file.SetPath(path);
    file.Open();
    EXPECT_EQ(file.GetSize(), 0);
    file.WriteLine("INFO;1");
    file.WriteLine("Za\xbf\xf3\xb3\xe6");  // bytes as given (here "Zażółć" in code page 1250)
    file.WriteLine({});
    file.Close();
    EXPECT_EQ(Content(path), QByteArray("INFO;1\r\nZa\xbf\xf3\xb3\xe6\r\n\r\n"));
}

TEST_F(TextFile, ReadLineGivesLinesWithoutEndingsAndFalseAtTheEnd) {
    const QString path = Path("in.txt");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("first\r\n\r\nunix\nlast without ending");
    raw.close();

    TMFile file;
    file.SetPath(path);
    file.SetReadOnly(true);
    file.Open();
    EXPECT_EQ(file.GetSize(), 33);
    EXPECT_EQ(ReadAll(file), (QList<QByteArray>{"first", "", "unix", "last without ending"}));
    file.SetPointer(7);
    EXPECT_EQ(ReadAll(file), (QList<QByteArray>{"", "unix", "last without ending"}));
}

TEST_F(TextFile, SetEofCutsAtThePointer) {
    const QString path = Path("cut.txt");
    TMFile file;
    file.SetPath(path);
    file.Open();
    file.WriteLine("one");
    file.WriteLine("two");
    file.SetPointer(5);
    file.SetEof();
    EXPECT_EQ(file.GetSize(), 5);
    EXPECT_EQ(file.GetPointer(), 5);
    file.WriteLine("2");
    file.SetPointer(0);
    EXPECT_EQ(ReadAll(file), (QList<QByteArray>{"one", "2"}));
    file.Close();

    file.Open();  // an existing file is opened as it is, pointer at its start
    file.SetPointer(0);
    file.SetEof();
    file.Close();
    EXPECT_EQ(Content(path), QByteArray());
}

TEST_F(TextFile, FailuresRaiseNamingThePath) {
    const QString missing = Path("missing/none.txt");
    auto expectFailure = [&](const std::function<void(TMFile&)>& action, const char* what) {
        TMFile file;
        file.SetPath(missing);
        try {
            action(file);
            ADD_FAILURE() << "no exception: " << what;
        } catch (const EMException& e) {
            EXPECT_TRUE(e.Message().contains(missing)) << what << ": " << e.Message().toStdString();
        }
    };
    expectFailure([](TMFile& f) { f.Open(); }, "open in a missing folder");
    expectFailure([](TMFile& f) { f.SetReadOnly(true); f.Open(); }, "open read-only");
    expectFailure([](TMFile& f) { f.GetSize(); }, "size of a closed file");
    expectFailure([](TMFile& f) { QByteArray l; f.ReadLine(l); }, "read from a closed file");
    expectFailure([](TMFile& f) { f.WriteLine("x"); }, "write to a closed file");
}

TEST_F(TextFile, WritingAReadOnlyFileRaises) {
    const QString path = Path("ro.txt");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.close();
    TMFile file;
    file.SetPath(path);
    file.SetReadOnly(true);
    file.Open();
    EXPECT_THROW(file.WriteLine("x"), EMException);
    EXPECT_THROW(file.SetEof(), EMException);
}

}  // namespace
