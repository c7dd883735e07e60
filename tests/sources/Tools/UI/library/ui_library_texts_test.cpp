// Text builders and the font tables.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/ui_dump.h"

namespace ui_library_texts_test {

using test_support::checkReport;
using test_support::logs;

class UILibraryTexts : public ui_library_test::UILibraryEngine {};
using ui_library_test::drawnText;

TEST_F(UILibraryTexts, SizesComeFromTheTableUnlessAPointSizeIsGiven) {
    ui_lib::text::Info style;
    UIElement* byIndex = ui_lib::text::create("A", "a", {100.0f, -1.0f}, style, {0.0f, 0.0f}, false);
    EXPECT_EQ(byIndex->findProp<UIPText>()->getFontSize(), 41);
    style.size = Font::Size::S80;
    style.pointSize = 33;
    UIElement* byPoints = ui_lib::text::create("B", "b", {100.0f, -1.0f}, style, {0.0f, 0.0f}, false);
    EXPECT_EQ(byPoints->findProp<UIPText>()->getFontSize(), 34);
    byIndex->destroy();
    byPoints->destroy();

    EXPECT_EQ(ui_lib::text::toFontSize(41), Font::Size::S40);
    EXPECT_EQ(ui_lib::text::toFontSize(11), Font::Size::S10);
    logs().expectLog(checkReport("!\"Invalid \" \"Size\" \" value!\""));
    EXPECT_EQ(ui_lib::text::toFontSize(40), Font::Size::Num);
    EXPECT_TRUE(logs().contains("value '39'"));
}

TEST_F(UILibraryTexts, FontNamesAndStylesOutsideTheTables) {
    EXPECT_EQ(ui_lib::text::toFontName("B52"), Font::Name::B52);
    EXPECT_EQ(ui_lib::text::toFontName("Tahoma-Regular"), Font::Name::TahomaRegular);
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" name!\""));
    EXPECT_EQ(ui_lib::text::toFontName("Arial"), Font::Name::Num);
    EXPECT_EQ(ui_lib::text::toFontName(nullptr), Font::Name::Num);
    EXPECT_TRUE(logs().contains("value 'null'"));

    logs().expectLog(checkReport("!\"Invalid \" \"Size\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    ui_lib::text::Info style;
    style.size = Font::Size::Num;
    EXPECT_EQ(ui_lib::text::create("x", {10.0f, 10.0f}, style, {0.0f, 0.0f}, false), nullptr);
    style.size = Font::Size::S10;
    style.font = Font::Name::Num;
    EXPECT_EQ(ui_lib::text::create("x", {10.0f, 10.0f}, style, {0.0f, 0.0f}, false), nullptr);
}

TEST_F(UILibraryTexts, ACentredTextIgnoresAnOpenAlignScope) {
    ui_tools::AlignScope topLeft(0, 0);
    ui_lib::text::Info style;
    UIElement* centred = ui_lib::text::create("c", {10.0f, 10.0f}, style, {1.0f, 2.0f}, true);
    UIElement* follows = ui_lib::text::create("f", {10.0f, 10.0f}, style, {1.0f, 2.0f}, false);
    EXPECT_EQ(centred->getAlignH() + 3 * centred->getAlignV(), 4u);
    EXPECT_EQ(centred->getAnchorH() + 3 * centred->getAnchorV(), 4u);
    EXPECT_EQ(follows->getAlignH() + 3 * follows->getAlignV(), 0u);
    EXPECT_EQ(follows->getAnchorH() + 3 * follows->getAnchorV(), 0u);
    EXPECT_EQ(centred->getPos(), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(centred->getZOrder(), 2);
    centred->destroy();
    follows->destroy();
}

TEST_F(UILibraryTexts, LocalizedTextsFollowTheLanguage) {
    ui_lib::text::Info style;
    // An empty parameter vector binds the key as the form without parameters does.
    UIElement* bound = ui_lib::text::createLocalized("IDS_COMMON_BUTTON_NO", ui_lib::text::Params(),
                                                     {100.0f, -1.0f}, style, {0.0f, 0.0f}, true);
    EXPECT_EQ(drawnText(), "No");
    ASSERT_TRUE(setLanguage("russian"));
    EXPECT_EQ(drawnText(), "Нет");
    bound->destroy();

    int updates = 0;
    UIElement* updated = ui_lib::text::createWithUpdater(
        [&updates](UIElement* e) { e->getProp<UIPText>()->setText(std::to_string(++updates).c_str()); },
        {100.0f, -1.0f}, style, {0.0f, 0.0f}, true);
    EXPECT_EQ(updates, 1);
    ASSERT_TRUE(setLanguage("english"));
    EXPECT_EQ(updates, 2);
    updated->destroy();
}

} // namespace ui_library_texts_test
