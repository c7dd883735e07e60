// The push reminder over an entered owner whose one automatic attempt is
// due: showing it uses the attempt, reject only closes, accept opens the
// player popup on its settings tab.
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/PushNotificationsLogic/UI/AutoRequestPushPopup.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/saved_data.h"

#include <gtest/gtest.h>

namespace auto_request_push_popup_test {
namespace {

using player_info::ui::MainPlayerInfoPopup;
using push_notifications_logic::api::PushNotificationsLogic;
using push_notifications_logic::ui::AutoRequestPushPopup;

class PushReminder : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        PushNotificationsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner(proto_vantor::OwnerEnterResponse()));
        ASSERT_NO_FATAL_FAILURE(
            startStage({"player_popups", "player_profile", "rating_arena", "ui_marks", "ui_library_extras",
                        "warbase_main_popups", "units_ui", "units_presentation", "commanders"}));
        push_notifications_logic::ui::registerPopups();
        player_info::ui::registerPopups();
        logic = PushNotificationsLogic::get();
        ASSERT_NE(logic, nullptr);
        ASSERT_EQ(logic->getAccessState(), PushNotificationsLogic::AccessState::NotRequested);
        PushNotificationsLogic::testing::makeAutoRequestDue(*logic);
        ASSERT_TRUE(logic->canAutoRequestPermission());
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        run(2);
        stopStage();
        PopupStageTest::TearDown();
        PushNotificationsLogic::registerFeature(false);
    }
    // The two buttons under "Screen": reject, then accept.
    std::vector<UIElement*> buttons(const Page* popup) {
        std::vector<UIElement*> found;
        UIElement* screen = dynamic_cast<const PopupPage*>(popup)->getRoot()->getChild("Screen");
        for (UIElement* child = screen->getFirstChild(); child; child = child->getNext())
            if (child->getName() == "Button")
                found.push_back(child);
        return found;
    }
    static Page* top() { return page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr; }

    PushNotificationsLogic* logic = nullptr;
};

TEST_F(PushReminder, ShowingUsesTheAttemptAndRejectOnlyCloses) {
    auto* popup = showFor<AutoRequestPushPopup>(Page::Params(), 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(game_test::savedFeatureData("PushNotifications")["used_attempts"], 1);
    EXPECT_FALSE(logic->canAutoRequestPermission()) << "the queue no longer offers the reminder";
    run(60);
    const auto pair = buttons(popup);
    ASSERT_EQ(pair.size(), 2u);
    test_support::tapOnScreen(pair[0]);
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(logic->getAccessState(), PushNotificationsLogic::AccessState::NotRequested);
}

TEST_F(PushReminder, AcceptOpensThePlayerPopupOnSettings) {
    auto* popup = showFor<AutoRequestPushPopup>(Page::Params(), 60);
    ASSERT_NE(popup, nullptr);
    test_support::tapOnScreen(buttons(popup).at(1));
    run(60);
    auto* shown = dynamic_cast<MainPlayerInfoPopup*>(top());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTab(), MainPlayerInfoPopup::TabType::Settings);
}

} // namespace
} // namespace auto_request_push_popup_test
