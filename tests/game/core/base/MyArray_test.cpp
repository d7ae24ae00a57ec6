/*
 * Fills a MyArray through proxyArray and then finds and removes elements by a named field, by a
 * dotted path or by identity. A hit comes back as the very pointer that was stored and a miss as
 * null; a removal takes out one element and closes the gap.
 */
#include "core/base/MyArray.h"

#include <gtest/gtest.h>

#include "model/vo/BuffVO.h"
#include "model/vo/UserPassVO.h"

namespace {

// A buff icon of the buff row: found by its buff's id through "vo.displayID".
struct Icon {
    std::shared_ptr<BuffVO> vo;
    // The table lets the path step "vo" be looked up by its text; the next step is then looked up
    // in the BuffVO it leads to.
    static const FieldTable<Icon>& fields() {
        static const FieldTable<Icon> t("Icon", {KP_FIELD(Icon, vo)});
        return t;
    }
};

std::shared_ptr<BuffVO> buff(int id, int level = 0) {
    auto b = std::make_shared<BuffVO>();
    b->displayID = id;
    b->buffLevel = level;
    return b;
}

TEST(MyArray, SearchesByValueWithNumbersEqualToTheirTexts) {
    MyArray<BuffVO> list;
    // Two buffs share the id 101 and differ only in level, so the test can tell which one was hit.
    list.proxyArray = {buff(100), buff(101, 1), buff(101, 2)};
    EXPECT_EQ(list.searchItemOf("displayID", "101"), list.proxyArray[1]);
    EXPECT_EQ(list.searchItemOf("displayID", 101.0), list.proxyArray[1]);
    EXPECT_EQ(list.searchItemOf("displayID", 102), nullptr);
    EXPECT_EQ(list.searchItemOf("displayID", ""), nullptr);  // the empty text is no number

    // Only the match nearer the front goes.
    auto second = list.proxyArray[2];
    auto removed = list.removeItemOf("displayID", 101);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->buffLevel, 1);
    EXPECT_EQ(list.length(), 2u);
    EXPECT_EQ(list.proxyArray[1], second);
    EXPECT_EQ(list.removeItemOf("displayID", 555), nullptr);
    EXPECT_EQ(list.length(), 2u);
}

TEST(MyArray, RemovesByIdentityNotByValue) {
    MyArray<UserPassVO> list;
    auto a = std::make_shared<UserPassVO>(), b = std::make_shared<UserPassVO>();
    list.proxyArray = {a, b};
    UserPassVO lookalike;  // equal fields, another object
    EXPECT_EQ(list.removeItem(&lookalike), nullptr);
    EXPECT_EQ(list.removeItem(nullptr), nullptr);
    EXPECT_EQ(list.length(), 2u);
    // a has equal fields and stands in front, so a search by value would have taken it instead of
    // b.
    EXPECT_EQ(list.removeItem(b), b);
    EXPECT_EQ(list.proxyArray, (std::vector<std::shared_ptr<UserPassVO>>{a}));
}

TEST(MyArray, DottedPathsSkipElementsThatMeetAMissingObject) {
    MyArray<Icon> icons;
    auto empty = std::make_shared<Icon>();
    auto fed = std::make_shared<Icon>();
    fed->vo = buff(1009);
    // A null element and one whose vo is null both come before the match; the search has to pass
    // over them without failing.
    icons.proxyArray = {nullptr, empty, fed};
    EXPECT_EQ(icons.searchItemOf("vo.displayID", 1009), fed);
    EXPECT_THROW(icons.searchItemOf("vo.nothing", 1), FieldError);  // a misspelt path is a program fault
    EXPECT_EQ(icons.removeItemOf("vo.displayID", "1009"), fed);
    EXPECT_EQ(icons.searchItemOf("vo.displayID", 1009), nullptr);
}

}  // namespace
