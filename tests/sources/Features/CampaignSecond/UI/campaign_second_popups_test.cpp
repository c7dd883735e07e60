#include "sources/Features/CampaignSecond/UI/CampaignSecondPopups.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace campaign_second_popups_test {
namespace {

using campaign_second::api::CampaignSecond;
using campaign_second::ui::CampaignSecondMainPopup;
using campaign_second::ui::CampaignSecondRewardPopup;
using campaign_second::ui::RewardInfo;
using test_support::checkReport;
using test_support::logs;

proto_vantor::second_campaign::Mission mission(uint32_t number) {
    proto_vantor::second_campaign::Mission entry;
    entry.set_mission_number(number);
    entry.mutable_power_compensation()->set_multiplier(1);
    auto* item = entry.mutable_reward()->add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
    item->mutable_resource_info()->set_amount(10 * number);
    auto* unit = entry.mutable_units()->add_equipped_units()->mutable_equipped_unit()->mutable_unit();
    unit->set_unit_id(70 + number);
    unit->mutable_unit_info()->set_unit_type(proto_vantor::PANZER_IV);
    unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
    unit->mutable_unit_info()->set_level(5);
    return entry;
}

proto_vantor::OwnerEnterResponse owner(uint32_t won, uint32_t queued) {
    proto_vantor::OwnerEnterResponse response;
    auto* second = response.mutable_second_campaign();
    for (uint32_t number = 1; number <= won; ++number)
        *second->add_previous_missions() = mission(number);
    for (uint32_t number = won + 1; number <= won + queued; ++number)
        *second->add_next_missions() = mission(number);
    return response;
}

class SecondBase : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        CampaignSecond::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        gameAPI::context::stop();
        CampaignSecond::registerFeature(false);
        ContextTest::TearDown();
    }
};

class SecondPopupsTest : public game_test::PopupStageTest<SecondBase> {
protected:
    void SetUp() override {
        SecondBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStage({"warbase_hud"}, true));
        ASSERT_TRUE(Material::loadAtlas("campaign_second", "packs/features/campaign_second", file::stData));
        campaign_second::ui::registerPopups();
    }
    void TearDown() override {
        stopStage();
        if (app::getInitCount() > 0)
            Material::unloadAtlas("campaign_second");
        SecondBase::TearDown();
    }
    CampaignSecondMainPopup* openStrip(uint32_t won, uint32_t queued, bool afterWin = false) {
        EXPECT_NO_FATAL_FAILURE(enterOwner(owner(won, queued)));
        if (afterWin)
            CampaignSecond::get()->setSavedData(true, "need_win_anim");
        return showFor<CampaignSecondMainPopup>(Page::Params(), 3);
    }
    static UIPDynamicScroller* strip(const CampaignSecondMainPopup* popup) {
        return popup->getScroller()->findProp<UIPDynamicScroller>();
    }
    static bool savedWinAnimation() {
        return CampaignSecond::get()->getSavedData("need_win_anim").getBool(true);
    }
};

struct CountCase {
    size_t won;
    size_t queued;
    unsigned items;
};

TEST(CampaignSecondStrip, ItemCountFollowsWonAndQueuedMissions) {
    const CountCase cases[] = {{0, 0, 1}, {1, 5, 4}, {7, 2, 4}, {2, 5, 5}, {0, 1, 1}, {0, 3, 3}, {1, 0, 2}};
    for (const CountCase& c : cases)
        EXPECT_EQ(CampaignSecondMainPopup::itemCount(c.won, c.queued), c.items) << c.won << ", " << c.queued;
}

TEST_F(SecondPopupsTest, AnEmptyCampaignShowsOneComingSoonCard) {
    CampaignSecondMainPopup* popup = openStrip(0, 0);
    ASSERT_NE(popup, nullptr);
    UIPDynamicScroller* list = strip(popup);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->findItem(0), nullptr);
    EXPECT_EQ(list->findItem(1), nullptr);
    EXPECT_NE(list->findItem(0)->getChildByPath("Container.ComingSoon"), nullptr);
    EXPECT_EQ(list->findItem(0)->getChildByPath("Container.Battle"), nullptr);
    EXPECT_FALSE(popup->getWinAnimation());
}

TEST_F(SecondPopupsTest, WonCardsAreBareAndLaterOnesDimmed) {
    CampaignSecondMainPopup* popup = openStrip(1, 5);
    ASSERT_NE(popup, nullptr);
    UIPDynamicScroller* list = strip(popup);
    ASSERT_NE(list, nullptr);
    // The strip starts at the current card, item 1.
    const UIElement* won = list->findItem(0);
    const UIElement* current = list->findItem(1);
    ASSERT_NE(won, nullptr);
    ASSERT_NE(current, nullptr);
    EXPECT_NEAR(current->getPos().x, 0.0f, 1.0f);
    EXPECT_NE(won->getChildByPath("Container.Title.Text"), nullptr);
    EXPECT_EQ(won->getChildByPath("Container.UnitsSquad"), nullptr);
    EXPECT_EQ(won->getChildByPath("Container.Battle"), nullptr);
    EXPECT_EQ(won->getChildByPath("Container.Dim"), nullptr);
    EXPECT_NE(current->getChildByPath("Container.UnitsSquad"), nullptr);
    EXPECT_NE(current->getChildByPath("Container.Battle"), nullptr);
    EXPECT_EQ(current->getChildByPath("Container.Dim"), nullptr);

    // Scrolling on drops the won card and builds the next one.
    EXPECT_TRUE(list->scrollForced({688.0f, 0.0f}));
    run(2);
    const UIElement* later = list->findItem(2);
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->getChildByPath("Container.Dim"), nullptr);
    EXPECT_EQ(later->getChildByPath("Container.Battle"), nullptr);
}

TEST_F(SecondPopupsTest, TheBattleButtonConfirmsAndAsksForTheAttack) {
    CampaignSecondMainPopup* popup = openStrip(0, 2);
    ASSERT_NE(popup, nullptr);
    UIElement* battle = strip(popup)->findItem(0)->getChildByPath("Container.Battle");
    ASSERT_NE(battle, nullptr);
    // The battle page itself is not part of this stage.
    logs().expectLog("Couldn't create page by name 'KRUBattlePage'");
    ASSERT_TRUE(test_support::tapElement(battle));
    run(30);
    bool confirmed = false;
    for (const auto& instance : audio::testing::instances())
        confirmed |= instance.path.find("Global_Attack_Confirm") != std::string::npos;
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(logs().contains("Couldn't create page by name 'KRUBattlePage'"));
}

TEST_F(SecondPopupsTest, TheWinAnimationIsTakenOnceAndOnlyWithAWonMission) {
    CampaignSecondMainPopup* popup = openStrip(7, 2, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getWinAnimation());
    EXPECT_FALSE(savedWinAnimation());
    UIPDynamicScroller* list = strip(popup);
    ASSERT_NE(list, nullptr);
    // The newest won card is in front; the show's end brings the current one.
    const UIElement* newestWon = list->findItem(1);
    ASSERT_NE(newestWon, nullptr);
    EXPECT_NEAR(newestWon->getPos().x, 0.0f, 1.0f);
    EXPECT_EQ(list->findItem(2), nullptr);
    run(150);
    const UIElement* current = list->findItem(2);
    ASSERT_NE(current, nullptr);
    EXPECT_NEAR(current->getPos().x, 0.0f, 2.0f);
    EXPECT_NE(current->getChildByPath("Container.Battle"), nullptr);
    popup->closeImmediately();
    run(2);

    // A second show finds the flag consumed.
    popup = showFor<CampaignSecondMainPopup>(Page::Params(), 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getWinAnimation());
}

TEST_F(SecondPopupsTest, WithoutAWonMissionTheWinAnimationNeverPlays) {
    CampaignSecondMainPopup* popup = openStrip(0, 3, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getWinAnimation());
    EXPECT_FALSE(savedWinAnimation());
}

TEST_F(SecondPopupsTest, TheRewardPopupTakesOnlyARewardInfo) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ASSERT_NO_FATAL_FAILURE(enterOwner(owner(1, 2)));
    RewardInfo info{CampaignSecond::get()->getNextMissions()[0].getReward(), 2};
    auto* popup = showFor<CampaignSecondRewardPopup>(Page::Params(info), 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMissionNumber(), 2);
    EXPECT_EQ(popup->getReward().getResources().getAmount(gameAPI::resource::Type::Gold), 20u);
    popup->closeImmediately();
    run(2);

    logs().expectLog(checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(CampaignSecondRewardPopup::getPageName(), Page::Params(2), nullptr));
}

} // namespace
} // namespace campaign_second_popups_test
