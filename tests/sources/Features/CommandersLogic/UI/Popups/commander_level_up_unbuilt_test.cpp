// The commander level-up popup opened over a page for a commander the
// player does not hold: it cannot be built, and the page beneath takes the
// next touch as if the popup had never been asked for.
#include "sources/Features/CommandersLogic/UI/Popups/CommanderLevelUpPopup.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace commander_level_up_unbuilt_test {
namespace {

using commanders_logic::ui::CommanderLevelUpPopup;

class UnbuiltLevelUp : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        commanders_logic::ui::registerPopups();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        PageEngine::TearDown();
    }
};

TEST_F(UnbuiltLevelUp, TheScreenBeneathStaysUsable) {
    page_test::TestPage* page = openPage<page_test::TestPage>("TestPage");
    ASSERT_NE(page, nullptr);
    test_support::logs().expectLog(test_support::checkReport("!\"PlayerProfile is not ready!\""));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(CommanderLevelUpPopup::getPageName(),
                                 Page::Params(CommanderLevelUpPopup::PopupParam{0, 777}), nullptr));
    run(30);
    EXPECT_TRUE(test_support::logs().contains("Name: 'CommanderLevelUpPopup'"));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(UIElement::getScreen()->findChild(PopupPage::kBackLayerName), nullptr);
    const int before = page->clicksA;
    page_test::tap(page->getRoot()->getChild("A"));
    EXPECT_EQ(page->clicksA, before + 1);
}

} // namespace
} // namespace commander_level_up_unbuilt_test
