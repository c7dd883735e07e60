// The player's own popup over the typical base entered through real libcurl
// at the loopback fixture server: each change away from the invite-friends
// tab reaches the server as one page visit, as protoc reads the batches it
// recorded.
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/popup_loopback.h"

#include <iterator>
#include <string>

namespace main_player_info_popup_integration {
namespace {

using player_info::ui::MainPlayerInfoPopup;
using Tab = MainPlayerInfoPopup::TabType;

constexpr const char* kAtlases[] = {"player_profile", "player_popups",     "rating_arena",
                                    "ui_marks",       "ui_library_extras", "economy"};

class PlayerPopupLoopback : public game_test::PopupLoopback {
protected:
    void SetUp() override {
        PopupLoopback::SetUp();
        player_info::api::InviteFriendsLogic::registerFeature();
        ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
        ASSERT_NO_FATAL_FAILURE(startPopupUi({std::begin(kAtlases), std::end(kAtlases)}));
        player_info::ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }
    void TearDown() override {
        PopupLoopback::TearDown();
        player_info::api::InviteFriendsLogic::registerFeature(false);
    }
};

TEST_F(PlayerPopupLoopback, EachChangeAwayFromInviteIsOnePageVisit) {
    ASSERT_TRUE(
        PopupPage::show(MainPlayerInfoPopup::getPageName(), Page::Params(Tab::InviteFriends), nullptr));
    for (int i = 0; i < 60; ++i)
        frames.frame();
    auto* popup = dynamic_cast<MainPlayerInfoPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    popup->_selectTab(Tab::InviteFriends, false);
    popup->_selectTab(Tab::Settings, false);
    popup->_selectTab(Tab::Profile, false);
    popup->_selectTab(Tab::InviteFriends, false);
    popup->_selectTab(Tab::Profile, false);

    gameAPI::protocol::flushUserActions();
    constexpr const char* kVisit = "page: PAGE_INVITE_FRIEND";
    std::string actions;
    size_t visits = 0;
    ASSERT_TRUE(pumpUntil([&] {
        actions.clear();
        for (const auto& record : recordsOf(game_test::kApplyPath))
            actions += proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                                  messageOf(record))
                           .value_or("");
        visits = 0;
        for (size_t at = actions.find(kVisit); at != std::string::npos; at = actions.find(kVisit, at + 1))
            ++visits;
        return visits >= 2;
    }));
    EXPECT_EQ(visits, 2u) << actions;
}

} // namespace
} // namespace main_player_info_popup_integration
