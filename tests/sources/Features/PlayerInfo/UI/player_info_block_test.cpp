// The main menu's player block (experience bar and its hint, the VIP icon
// behind its campaign gate, the avatar tap), the level-up popup and the
// rate-us popup with its store link.
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"
#include "sources/Features/PlayerInfo/UI/PlayerInfoUI.h"
#include "sources/Features/PlayerInfo/UI/ProfileNewLevelPopup.h"
#include "sources/Features/PlayerInfo/UI/RateUsPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "tests/sources/Features/PlayerInfo/UI/player_info_ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <memory>

namespace player_info_ui_test {
namespace {

using gameAPI::resource::Type;
using player_info::api::RateUsLogic;
using player_info::ui::PlayerInfoUI;

float barValue(const UIElement* elem) {
    if (!elem)
        return -1.0f;
    if (const UIPBar* bar = elem->findProp<UIPBar>())
        return bar->getValue();
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (const float value = barValue(child); value >= 0.0f)
            return value;
    return -1.0f;
}

std::string hintTexts(UIElement* elem) {
    const auto& factory = elem->getProp<UIPHint>()->getContent();
    if (!factory)
        return "";
    UIElement* hint = factory();
    std::string texts = allTexts(hint);
    hint->destroy();
    return texts;
}

// Level 2 of 0, 100, 250, 500, 900 with 120 experience.
class BlockTest : public PlayerInfoUITest {
protected:
    void adjustOwner(proto_vantor::OwnerEnterResponse& owner) override {
        owner.mutable_profile()->mutable_player_level()->set_level(level);
    }
    void SetUp() override {
        PlayerInfoUITest::SetUp();
        ui_tools::testing::forgetOpenedByCampaign();
    }
    void TearDown() override {
        block.reset();
        ui_tools::testing::forgetOpenedByCampaign();
        PlayerInfoUITest::TearDown();
    }
    UIElement* build() {
        block = std::make_unique<PlayerInfoUI>();
        UIElement* root = block->build(10);
        UIElement::getScreen()->addChild(root);
        return root;
    }
    static void addQuietly(Type type, uint64_t amount) {
        const_cast<gameAPI::Resources&>(PlayerProfile::getResources()).addResource({type, amount});
    }

    uint32_t level = 2;
    std::unique_ptr<PlayerInfoUI> block;
};

TEST_F(BlockTest, OnlyTheExperienceEventMovesTheBar) {
    UIElement* root = build();
    UIElement* bar = root->getChildByPath("Avatar.ExpBar");
    ASSERT_NE(bar, nullptr);
    const float before = barValue(bar);
    EXPECT_NEAR(before, 24.0f, 0.5f) << "120 of the 500 level 3 needs";
    addQuietly(Type::PlayerExp, 60);
    event::send<game_event::Id::ResourceChanged>(static_cast<int>(Type::Gold));
    EXPECT_EQ(barValue(bar), before);
    event::send<game_event::Id::ResourceChanged>(static_cast<int>(Type::PlayerExp));
    EXPECT_NEAR(barValue(bar), 36.0f, 0.5f);
    EXPECT_NE(hintTexts(bar).find("180/500"), std::string::npos) << hintTexts(bar);
}

class TopLevelBlockTest : public BlockTest {
protected:
    void SetUp() override {
        level = 4;
        BlockTest::SetUp();
    }
};

TEST_F(TopLevelBlockTest, TheHighestLevelShowsAFullBarAndCurEqualsMax) {
    UIElement* bar = build()->getChildByPath("Avatar.ExpBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(barValue(bar), 100.0f, 0.5f);
    // "&max" is the requirement of level min(5, 4 - 1) = 3.
    EXPECT_NE(hintTexts(bar).find("500/500"), std::string::npos) << hintTexts(bar);
}

TEST_F(BlockTest, ClosedVipGateLeavesNoIconAndTheVipEventChangesNothing) {
    UIElement* root = build();
    ASSERT_NE(root->getChildByPath("Avatar.VipIcon"), nullptr);
    ui_tools::testing::forgetOpenedByCampaign();
    game_test::installConfigText(52,
                                 "<key>missions_for_show_hud_buttons</key><dict>"
                                 "<key>hide_button_before_mission_vip</key><dict><key>stage</key>"
                                 "<integer>9</integer><key>mission</key><integer>1</integer></dict></dict>");
    root = build();
    EXPECT_EQ(root->getChildByPath("Avatar.VipIcon"), nullptr);
    event::send<game_event::Id::VipLevelUp>(2u);
    EXPECT_EQ(root->getChildByPath("Avatar.VipIcon"), nullptr);
}

TEST_F(BlockTest, AvatarTapOpensTheProfileTabAndTheTreeMayGoFirst) {
    UIElement* root = build();
    // The block stands in no page here: the touch goes to it directly.
    ASSERT_TRUE(test_support::tapElement(root->getChildByPath("Avatar.OpenProfile")));
    run(30);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getName(), "MainPlayerInfoPopup");
    EXPECT_NE(withKey(find(topPopup(), "Skin.Paper.Content"), "IDS_PROFILE_INFO_TITLE"), nullptr);
    // The page's tree is destroyed before the block: the block forgets it.
    root->destroy();
    EXPECT_EQ(block->getRoot(), nullptr);
    event::send<game_event::Id::PlayerAvatarChanged>();
    event::send<game_event::Id::VipLevelUp>(1u);
    block.reset();
}

// ---- Level-up

class LevelUpTest : public PlayerInfoUITest {
protected:
    void SetUp() override {
        PlayerInfoUITest::SetUp();
        game_test::installConfigText(
            38,
            "<key>required_exp</key><array><integer>0</integer><integer>100</integer><integer>250</integer>"
            "<integer>500</integer><integer>900</integer></array><key>rewards</key><array><dict>"
            "<key>reward_type</key><string>resource</string><key>resource_info</key><dict>"
            "<key>resource_type</key><string>gold</string><key>count</key><integer>50</integer></dict></dict>"
            "</array>");
    }
};

TEST_F(LevelUpTest, LevelUpShowsTheLevelBeforeAndRefusesOtherParameters) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    auto* popup = open<player_info::ui::ProfileNewLevelPopup>(Page::Params(2u));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(find(popup, "Screen.Levels.Previous")), "1");
    EXPECT_EQ(textOf(find(popup, "Screen.Levels.New")), "2");
    EXPECT_NE(find(popup, "Screen.Reward"), nullptr);
    PopupPage::closeAllPopups();
    run(2);
    for (const Page::Params& params : {Page::Params(), Page::Params(7), Page::Params(0u)}) {
        test_support::logs().expectLog("Popup creating failed!");
        EXPECT_EQ(open<player_info::ui::ProfileNewLevelPopup>(params), nullptr);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    }
}

TEST_F(LevelUpTest, QueuedLevelUpsOpenOneAfterTheOther) {
    ui_popup_queue::testing::reset();
    for (unsigned level : {3u, 4u})
        ui_popup_queue::add("ProfileNewLevelPopup", UniParam<1024u>(level), ui_popup_queue::Priority{3});
    ASSERT_TRUE(ui_popup_queue::showNext());
    run(30);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(textOf(find(topPopup(), "Screen.Levels.New")), "3");
    topPopup()->close();
    run(60);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(textOf(find(topPopup(), "Screen.Levels.New")), "4");
    ui_popup_queue::testing::reset();
}

// ---- Rate-us popup

class RateUsPopupTest : public PlayerInfoUITest {
protected:
    void SetUp() override {
        PlayerInfoUITest::SetUp();
        RateUsLogic::testing::create();
        urls().clear();
        platform::install::openURL([](const char* url) { urls().push_back(url); });
    }
    void TearDown() override {
        platform::install::openURL(nullptr);
        PlayerInfoUITest::TearDown();
        RateUsLogic::testing::remove();
    }
    static std::vector<std::string>& urls() {
        static std::vector<std::string> list;
        return list;
    }
    static std::vector<bool> filled(const Page* popup) {
        std::vector<bool> shown;
        for (const UIElement* star : childrenOf(find(popup, "Skin.Paper.Stars")))
            shown.push_back(star->getChild("Icon")->isVisible());
        return shown;
    }
};

TEST_F(RateUsPopupTest, PressFillsUpToTheStarAndLeavingClearsThem) {
    auto* popup = open<player_info::ui::RateUsPopup>();
    ASSERT_NE(popup, nullptr);
    const auto stars = childrenOf(find(popup, "Skin.Paper.Stars"));
    ASSERT_EQ(stars.size(), 5u);
    const glm::vec2 third = test_support::screenCentre(stars[2]);
    test_support::touchAt(third, 0);
    run(1);
    EXPECT_EQ(filled(popup), (std::vector<bool>{true, true, true, false, false}));
    test_support::touchAt(third + glm::vec2(0.0f, 400.0f), 1);
    test_support::touchAt(third + glm::vec2(0.0f, 400.0f), 2);
    run(1);
    EXPECT_EQ(filled(popup), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(topPopup(), popup) << "a lift outside answers nothing";
}

TEST_F(RateUsPopupTest, FiveStarsWithoutSignInOpenTheWebLinkOnly) {
    struct Case {
        const char* link;
        std::vector<std::string> opened;
    };
    const Case cases[] = {{"https://store.example/app", {"https://store.example/app"}},
                          {"ftp://store.example/app", {}}};
    for (const Case& c : cases) {
        game_test::installConfigText(RateUsLogic::kConfig,
                                     std::string("<key>rate</key><dict><key>links</key><dict>"
                                                 "<key>ios</key><string>") +
                                         c.link + "</string></dict></dict>");
        urls().clear();
        auto* popup = open<player_info::ui::RateUsPopup>();
        ASSERT_NE(popup, nullptr);
        test_support::logs().expectLog("To review app you must login first!");
        if (c.opened.empty())
            test_support::logs().expectLog("The rate-us link is not a web address");
        popup->_onStarClicked(4);
        run(60);
        EXPECT_EQ(urls(), c.opened) << c.link;
        EXPECT_TRUE(RateUsLogic::get()->isDisabled());
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    }
}

} // namespace
} // namespace player_info_ui_test
