// Another player's profile popup with its squad tabs, the header rows it
// shows or leaves out and the popups its cards open, and the avatar chooser
// with the choice it sends on closing.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/PlayerInfo/UI/ChooseAvatarPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/PlayerInfo/UI/player_info_ui_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/event_sink.h"

#include <functional>
#include <memory>
#include <string>

namespace player_info_ui_test {
namespace {

namespace lib = player_info::ui::lib;
using player_info::ui::AnotherPlayerInfoPopup;
using player_info::ui::ChooseAvatarPopup;

// A profile with a second squad: the other player's first two units under
// the tab "IDS_TOPS_NAME_TANKS_POWER".
ProfileInfo withFeatureSquad(const gameAPI::AlienProfile& profile) {
    ProfileInfo info = lib::makeProfileInfo(profile);
    info.featureTabName = "IDS_TOPS_NAME_TANKS_POWER";
    info.featureTitle = "IDS_TOPS_NAME_TANKS_POWER";
    info.featureUnits.assign(info.units.begin(), info.units.begin() + 2);
    return info;
}

TEST_F(PlayerInfoUITest, FeatureSquadOpensOnItsTabAndTheProfileTabSwapsTheCards) {
    auto* popup = openProfile(withFeatureSquad(other));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Skin")->getSize(), glm::vec2(984.0f, 624.0f));
    const auto tabs = tabsOf(popup);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_TRUE(tabs[0]->getProp<UIPButton>()->isSelected());
    EXPECT_FALSE(tabs[1]->getProp<UIPButton>()->isSelected());
    EXPECT_NE(withKey(tabs[1], "IDS_PROFILE_INFO_TAB_PROFILE"), nullptr);
    EXPECT_NE(withKey(tabs[0], "IDS_TOPS_NAME_TANKS_POWER"), nullptr);

    UIElement* content = find(popup, "Skin.Paper.Content");
    EXPECT_EQ(keyOf(content->getChildByPath("Cards.Title")), "IDS_TOPS_NAME_TANKS_POWER");
    EXPECT_EQ(childrenOf(content->getChildByPath("Cards.Squad")).size(), 2u);

    test_support::tapOnScreen(tabs[1]);
    run(2);
    const UIElement* header = content->getChild("Header");
    const UIElement* cards = content->getChild("Cards");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(keyOf(cards->getChild("Title")), "IDS_PROFILE_INFO_MAIN_SQUAD");
    // The commanders, the gap and the units.
    const ProfileInfo main = lib::makeProfileInfo(other);
    EXPECT_EQ(childrenOf(cards->getChild("Squad")).size(), main.commanders.size() + 1 + main.units.size());
    // The shown tab again keeps what it shows.
    test_support::tapOnScreen(tabs[1]);
    run(2);
    EXPECT_EQ(content->getChild("Header"), header);
    EXPECT_EQ(content->getChild("Cards"), cards);
    const auto children = childrenOf(content);
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const UIElement* child) { return child->getName() == "Cards"; }),
              1);
}

// The unit popup's unit stays alive, worn items included, after the profile
// under it closed at once.
TEST_F(PlayerInfoUITest, UnitCardOpensItsOwnCopyThatOutlivesTheProfile) {
    ProfileInfo info = lib::makeProfileInfo(other);
    const gameAPI::Unit expected = info.units[0].getUnit();
    auto* popup = openProfile(info);
    ASSERT_NE(popup, nullptr);
    UIElement* squad = find(popup, "Skin.Paper.Content.Cards.Squad");
    ASSERT_NE(squad, nullptr);
    // After the four commanders and the gap.
    const UIElement* unitHolder = childrenOf(squad).at(5);
    test_support::tapOnScreen(unitHolder->getFirstChild());
    run(2);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].first, "UnitEnemyInfoPopup");
    const Page::Params params = RecordingPopup::opened()[0].second;
    RecordingPopup::opened().clear();
    PopupPage::closeAllPopups();
    run(2);
    info = {};
    ASSERT_TRUE(params.holds<std::shared_ptr<gameAPI::Unit>>());
    const auto& shown = params.getValue<std::shared_ptr<gameAPI::Unit>>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), expected.getName());
    EXPECT_EQ(shown->getLevel(), expected.getLevel());
    EXPECT_EQ(shown->getPower(), expected.getPower());
}

TEST_F(PlayerInfoUITest, CommanderCardOpensTheEnemyPopupWithItsCommander) {
    const ProfileInfo info = lib::makeProfileInfo(other);
    auto* popup = openProfile(info);
    ASSERT_NE(popup, nullptr);
    UIElement* squad = find(popup, "Skin.Paper.Content.Cards.Squad");
    ASSERT_NE(squad, nullptr);
    test_support::tapOnScreen(childrenOf(squad).at(0)->getFirstChild());
    run(2);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].first, "CommanderEnemyInfoPopup");
    const Page::Params& params = RecordingPopup::opened()[0].second;
    ASSERT_TRUE(params.holds<commanders_logic::ui::lib::CommanderInfo>());
    const auto& shown = params.getValue<commanders_logic::ui::lib::CommanderInfo>();
    EXPECT_EQ(shown.name, info.commanders[0].getName());
    EXPECT_EQ(shown.level, info.commanders[0].getLevel());
}

// The header shows what the profile names and leaves out what it does not:
// a profile without a language, a server or a campaign place shows no
// "ZZ", no bare "SERV" and no stage "1-0".
TEST_F(PlayerInfoUITest, TheHeaderShowsOnlyWhatTheProfileNames) {
    const auto message = otherMessage();
    const struct {
        const char* why;
        std::function<void(proto_vantor::AlienProfile&)> change;
        std::string language, server, stage;
    } cases[] = {
        {"a whole profile", [](proto_vantor::AlienProfile&) {}, "RU", "SERV2", "3-4"},
        {"no language, server or campaign",
         [](proto_vantor::AlienProfile& m) {
             m.clear_language();
             m.clear_server();
             m.clear_campaign_info();
         },
         "", "", ""},
        {"an unknown language and no stage reached",
         [](proto_vantor::AlienProfile& m) {
             m.set_language("eng");
             m.mutable_campaign_info()->set_current_stage(proto_vantor::campaign::CAMPAIGN_MISSION_NOT_SET);
         },
         "", "SERV2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto changed = message;
        c.change(changed);
        gameAPI::AlienProfile profile;
        ASSERT_TRUE(profile.load(changed));
        auto* popup = openProfile(lib::makeProfileInfo(profile));
        ASSERT_NE(popup, nullptr);
        const UIElement* content = find(popup, "Skin.Paper.Content");
        const std::pair<const char*, std::string> rows[] = {
            {"Language", c.language}, {"Server", c.server}, {"Stage", c.stage}};
        for (const auto& [name, value] : rows) {
            const UIElement* row = content->getChild(name);
            EXPECT_EQ(row ? textOf(row->getChild("Value")) : "", value) << name;
        }
        EXPECT_NE(withKey(content, "IDS_ALLIANCES_PROFILE_ALLIANCE"), nullptr);
        popup->closeImmediately();
        run(2);
    }
}

class ChooseAvatarTest : public PlayerInfoUITest {
protected:
    ChooseAvatarPopup* openChooser() { return open<ChooseAvatarPopup>(); }
    static UIElement* avatarCell(const Page* popup, uint32_t number) {
        const auto cells = childrenOf(find(popup, "Skin.Paper.Content"));
        return const_cast<UIElement*>(cells.at(number - 1));
    }
};

TEST_F(ChooseAvatarTest, SelectorSitsOnTheTappedAvatarOfTheGrid) {
    auto* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    UIElement* selector = find(popup, "Skin.Paper.Content.Selector");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getPos(), avatarCell(popup, kOwnAvatar)->getPos());
    test_support::tapOnScreen(avatarCell(popup, 8));
    run(2);
    EXPECT_EQ(selector->getPos(), glm::vec2(-343.0f, -33.0f));
    EXPECT_EQ(avatarCell(popup, 28)->getPos(), glm::vec2(-343.0f + 6 * 114.0f, -142.0f + 3 * 109.0f));
}

TEST_F(ChooseAvatarTest, ClosingBackOnTheFirstAvatarSendsNothing) {
    game_test::EventSink events({game_event::Id::PlayerAvatarChanged});
    auto* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    test_support::tapOnScreen(avatarCell(popup, 5));
    run(2);
    test_support::tapOnScreen(avatarCell(popup, kOwnAvatar));
    run(2);
    popup->close();
    run(60);
    EXPECT_EQ(events.count(game_event::Id::PlayerAvatarChanged), 0u);
    EXPECT_EQ(PlayerProfile::get().getAccount().getAvatarNum(), int32_t(kOwnAvatar));
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
}

// The window is nearly as wide as the screen: the button behind it spans the
// whole screen, so a tap above or below it closes it as one beside it does,
// while a tap on its frame stays with it.
TEST_F(ChooseAvatarTest, TapOutsideAppliesAndSendsTheChoiceOnce) {
    game_test::EventSink events({game_event::Id::PlayerAvatarChanged});
    auto* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    test_support::tapOnScreen(avatarCell(popup, 5));
    run(2);
    UIElement* skin = find(popup, "Skin");
    test_support::tapAt(skin->getAbsPos() + glm::vec2(8.0f, skin->getSize().y / 2.0f));
    run(60);
    ASSERT_EQ(page_manager::findPopup(ChooseAvatarPopup::getPageName()), popup) << "a tap inside the window";
    UIElement* outside = find(popup, "ScreenBtn");
    ASSERT_NE(outside, nullptr);
    const Rect<float> spans = outside->getScreenRect();
    EXPECT_EQ(glm::vec2(spans.w, spans.h), UIElement::getScreen()->getSize());
    outside->sendEvent(outside, UIPButton::kType, UIPButton::Click, 0);
    run(60);
    EXPECT_EQ(page_manager::findPopup(ChooseAvatarPopup::getPageName()), nullptr);
    EXPECT_EQ(PlayerProfile::get().getAccount().getAvatarNum(), 5);
    EXPECT_EQ(events.count(game_event::Id::PlayerAvatarChanged), 1u);
    const auto batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    const auto& choose = batch.actions(0).uncategorized_actions().choose_avatar();
    EXPECT_EQ(choose.avatar_type(), proto_vantor::PRE_INSTALLED);
    EXPECT_EQ(int(choose.avatar_type()), 1);
    EXPECT_EQ(choose.pre_installed_avatar_num(), 5u);
}

TEST_F(ChooseAvatarTest, AnAccountWithoutAnAvatarOpensWithNoneMarked) {
    PlayerProfile::get().getAccount().setAvatarNum(0);
    auto* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    UIElement* selector = find(popup, "Skin.Paper.Content.Selector");
    EXPECT_FALSE(selector->isVisible());
    test_support::tapOnScreen(avatarCell(popup, 8));
    run(2);
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->getPos(), avatarCell(popup, 8)->getPos());
    popup->closeImmediately();
    run(2);
}

TEST_F(ChooseAvatarTest, AnAvatarOutsideTheGridIsReportedAndLeavesTheSelector) {
    PlayerProfile::get().getAccount().setAvatarNum(29);
    test_support::logs().expectLog("!\"(int)avatarIndex - 1\" \" greater than \" \"(int)mAvatars.size()-1\"");
    auto* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Skin.Paper.Content.Selector")->getPos(), glm::vec2(0.0f));
    EXPECT_EQ(test_support::logs().count("value '28'"), 1u);
    popup->close();
    run(60);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
}

} // namespace
} // namespace player_info_ui_test
