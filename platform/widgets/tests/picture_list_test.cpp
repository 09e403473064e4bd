// platform/widgets/tests/picture_list_test.cpp
#include "platform/widgets/picture_list.h"

#include "platform/widgets/tests/widget_test_support.h"

namespace {

class PictureList : public WidgetTest {};

}  // namespace

TEST_F(PictureList, FindsPicturesByNameWhateverTheLetterCaseAndKeepsTheirPlaces) {
    TMPicList list;
    QPixmap red(4, 4);
    red.fill(Qt::red);
    QPixmap blue(6, 6);
    blue.fill(Qt::blue);
    EXPECT_EQ(list.Add("Kontrahent", red), 0);
    EXPECT_EQ(list.Add("ElementUsuniety", red), 1);
    EXPECT_EQ(list.Add("elementusuniety", blue), 1) << "the same name replaces the picture in its place";

    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.IndexOf(" KONTRAHENT "), 0);
    ASSERT_NE(list.FindPicture("ElementUsuniety"), nullptr);
    EXPECT_EQ(list.FindPicture("ElementUsuniety")->width(), 6);
    EXPECT_EQ(list.GetName(1), "ElementUsuniety");
    EXPECT_EQ(list.FindPicture(""), nullptr);
    EXPECT_EQ(list.FindPicture("Towar"), nullptr);
    EXPECT_EQ(list.GetPicture(2), nullptr);
    EXPECT_EQ(list.GetPicture(-1), nullptr);
}
