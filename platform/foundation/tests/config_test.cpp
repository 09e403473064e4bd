// platform/foundation/tests/config_test.cpp
#include "platform/foundation/config.h"

#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"

#include <gtest/gtest.h>

namespace {

TMCfgParam& AddItem(TMConfig& group, const char* name, const char* value) {
    TMCfgParam& item = group.GetParams().Add();
    item.SetName(QString::fromUtf8(name));
    item.SetValue(QString::fromUtf8(value));
    return item;
}

TEST(Config, ItemsKeepTheirOrderAndAreFoundByNameWhateverTheCase) {
    TMConfig group;
    group.setObjectName(QStringLiteral("CfgWykazy"));
    AddItem(group, "MinKodKreskowy", "6");
    AddItem(group, "MaxKodKreskowy", "13");
    ASSERT_EQ(group.GetParams().GetCount(), 2);
    EXPECT_EQ(group.GetParams()[1].GetName(), QStringLiteral("MaxKodKreskowy"));
    EXPECT_EQ(group.FindParam(QStringLiteral("maxkodkreskowy")), &group.GetParams()[1]);
    EXPECT_EQ(group.FindParam(QStringLiteral("Brak")), nullptr);
    EXPECT_EQ(&group.ParamByName(QStringLiteral("MINKODKRESKOWY")), &group.GetParams()[0]);
    EXPECT_EQ(group.GetParams()[0].GetConfig(), &group);
    try {
        group.ParamByName(QStringLiteral("Brak"));
        FAIL() << "no exception";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Brak")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("CfgWykazy")));
    }
    EXPECT_THROW(group.GetParams().GetItem(2), EMException);
    group.GetParams().Clear();
    EXPECT_EQ(group.GetParams().GetCount(), 0);
}

TEST(Config, NewItemHasThePlainDefaults) {
    TMConfig group;
    const TMCfgParam& item = group.Params().Add();
    EXPECT_EQ(item.GetEditStyle(), mesText);
    EXPECT_EQ(item.GetEditStyle(), 1);
    EXPECT_TRUE(item.GetAllowEdit());
    EXPECT_EQ(item.GetImposed(), 0);
    EXPECT_EQ(item.GetEditLimit(), 0);
    EXPECT_TRUE(item.GetDropList().isEmpty());
    EXPECT_TRUE(item.GetValue().isEmpty());
}

TEST(Config, DefaultDecodingReadsTheStoredText) {
    struct Case { const char* value; int integer; long double extended; TDateTime date; };
    TDateTime day = 0, moment = 0;
    TryEncodeDateTime(2024, 3, 5, 0, 0, 0, 0, day);
    TryEncodeDateTime(2024, 3, 5, 14, 30, 5, 0, moment);
    const Case cases[] = {
        {"42", 42, 42.0L, 0},         {" -7 ", -7, -7.0L, 0},         {"abc", 0, 0.0L, 0},
        {"", 0, 0.0L, 0},             {"12.5", 0, 12.5L, 0},          {"0,05", 0, 0.05L, 0},
        {"20240305", 20240305, 20240305.0L, day},                     {"20240305143005", 0, 20240305143005.0L, moment},
        {"99999999999", 0, 99999999999.0L, 0},
    };
    for (const Case& c : cases) {
        TMConfig group;
        TMCfgParam& item = AddItem(group, "P", c.value);
        EXPECT_EQ(item.GetAsInteger(), c.integer) << c.value;
        EXPECT_EQ(item.GetAsExtended(), c.extended) << c.value;
        EXPECT_EQ(item.GetAsDateTime(), c.date) << c.value;
        EXPECT_EQ(item.GetAsString(), QString::fromUtf8(c.value));
    }
}

TEST(Config, DefaultEncodingWritesLocaleFreeTexts) {
    TMConfig group;
    TMCfgParam& item = AddItem(group, "P", "");
    item.SetAsInteger(-15);
    EXPECT_EQ(item.GetValue(), QStringLiteral("-15"));
    item.SetAsExtended(0.0525L);
    EXPECT_EQ(item.GetValue(), QStringLiteral("0.0525"));
    EXPECT_EQ(item.GetAsExtended(), 0.0525L);
    item.SetAsString(QStringLiteral(" as it is "));
    EXPECT_EQ(item.GetValue(), QStringLiteral(" as it is "));
    TDateTime moment = 0;
    TryEncodeDateTime(2024, 1, 10, 8, 5, 0, 0, moment);
    item.SetAsDateTime(moment);
    EXPECT_EQ(item.GetValue(), QStringLiteral("20240110080500"));
    EXPECT_EQ(item.GetAsDateTime(), moment);
    item.SetValue(QStringLiteral("not decoded 12"));
    EXPECT_EQ(item.GetValue(), QStringLiteral("not decoded 12"));
}

TEST(Config, BoundHandlersTakeOverDecodingAndEncoding) {
    TMConfig group;
    TMCfgParam& max = AddItem(group, "MaxKodKreskowy", "13");
    TMCfgParam& min = AddItem(group, "MinKodKreskowy", "25");
    // A decoder that clamps the integer to 1..20, the others by the default.
    min.OnDecode = [](TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer, double& number,
                      long double& extended, TDateTime& dateTime) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        if (kind == cvkInteger) integer = std::clamp(integer, 1, 20);
    };
    // An encoder that refuses a minimum above the group's maximum.
    min.OnEncode = [](TMCfgParam& sender, TMCfgValueKind kind, const QString& text, int integer, double number,
                      long double extended, TDateTime dateTime) {
        if (kind == cvkInteger && sender.GetConfig()->ParamByName(QStringLiteral("MaxKodKreskowy")).GetAsInteger() < integer) {
            return;
        }
        sender.DefaultEncode(kind, text, integer, number, extended, dateTime);
    };
    EXPECT_EQ(min.GetAsInteger(), 20);
    EXPECT_EQ(min.GetValue(), QStringLiteral("25"));  // reading never changes the stored text
    min.SetAsInteger(14);
    EXPECT_EQ(min.GetValue(), QStringLiteral("25"));  // refused
    min.SetAsInteger(12);
    EXPECT_EQ(min.GetValue(), QStringLiteral("12"));
    min.SetAsInteger(min.GetAsInteger());
    EXPECT_EQ(min.GetValue(), QStringLiteral("12"));
    EXPECT_EQ(max.GetAsInteger(), 13);  // the neighbour keeps the default conversion

    int decodedKind = -1;
    max.OnDecode = [&](TMCfgParam&, TMCfgValueKind kind, QString& text, int&, double&, long double&, TDateTime&) {
        decodedKind = kind;
        text = QStringLiteral("<bez limitu>");
    };
    EXPECT_EQ(max.GetAsString(), QStringLiteral("<bez limitu>"));
    EXPECT_EQ(decodedKind, cvkString);
}

TEST(Config, DropListWholeTextReadsAndReplacesTheList) {
    TMCfgParam item;
    item.SetDropList({QStringLiteral("nie"), QStringLiteral("tak")});
    EXPECT_EQ(item.GetDropListText(), QStringLiteral("nie\r\ntak\r\n"));
    struct Case { const char* text; QStringList list; };
    const Case cases[] = {
        {"no\r\nyes\r\n", {"no", "yes"}}, {"no\nyes", {"no", "yes"}}, {"one", {"one"}},
        {"", {}},                         {"\n", {""}},               {"a\n\nb\n", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        item.SetDropListText(QString::fromUtf8(c.text));
        EXPECT_EQ(item.GetDropList(), c.list) << c.text;
    }
}

TEST(Config, ValidateNameKeepsLettersDigitsAndUnderscores) {
    EXPECT_EQ(TMCfgParam::ValidateName(QStringLiteral("Data wysyłki-2 (a_b)")), QStringLiteral("Datawysylki2a_b"));
}

}  // namespace
