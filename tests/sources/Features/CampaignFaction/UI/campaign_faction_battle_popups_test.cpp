#include "sources/Features/CampaignFaction/UI/CampaignFactionBattlePopups.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/CampaignFaction/UI/campaign_faction_screens_fixture.h"
#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace campaign_faction_battle_popups_test {
namespace {

using campaign_faction::api::CampaignFaction;
using campaign_faction::ui::CampaignFactionAutoVictoryPopup;
using campaign_faction::ui::CampaignFactionBattleVictoryPopup;
using campaign_faction::ui::CampaignFactionBriefingPopup;
using campaign_faction::ui::CampaignFactionFastAttacksPopup;
using Debriefing = gameAPI::AttackingFeature::DebriefingContext;
using test_support::checkReport;
using test_support::logs;

class BattlePopupsTest : public campaign_faction_screens_test::FactionScreensTest {};

TEST(FastAttackCounts, TheMaximumIsWhatThePricePaysCappedAtAHundred) {
    EXPECT_EQ(CampaignFactionFastAttacksPopup::maxCount(250, 2), 100u);
    EXPECT_EQ(CampaignFactionFastAttacksPopup::maxCount(7, 2), 3u);
    EXPECT_EQ(CampaignFactionFastAttacksPopup::maxCount(7, 0), 0u);
    EXPECT_EQ(CampaignFactionFastAttacksPopup::maxCount(1, 2), 0u);
}

TEST(FastAttackCounts, StepsStayBetweenOneAndTheMaximum) {
    const uint32_t minus = uint32_t(-1);
    EXPECT_EQ(CampaignFactionFastAttacksPopup::stepCount(1, minus, 3), 1u);
    EXPECT_EQ(CampaignFactionFastAttacksPopup::stepCount(2, minus, 3), 1u);
    EXPECT_EQ(CampaignFactionFastAttacksPopup::stepCount(3, 1, 3), 3u);
    EXPECT_EQ(CampaignFactionFastAttacksPopup::stepCount(1, CampaignFactionFastAttacksPopup::kMaxStep, 100),
              100u);
    // No money at all: nothing to choose, whatever is pressed.
    EXPECT_EQ(CampaignFactionFastAttacksPopup::stepCount(0, 1, 0), 0u);
}

TEST_F(BattlePopupsTest, TheFastAttacksOfAFreeMissionOfferNoneAndCloseOnTheAutoVictory) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionFastAttacksPopup* popup = open<CampaignFactionFastAttacksPopup>(Page::Params(10u));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMaxCount(), 0u);
    popup->changeCount(CampaignFactionFastAttacksPopup::kMaxStep);
    EXPECT_EQ(textAt(popup->getRoot(), "Skin.Paper.Count"), "0");
    EXPECT_EQ(textAt(popup->getRoot(), "Skin.AttackBtn.Content.Value"), "0");

    event::send<game_event::Id::AutoVictoryShown>();
    run(2);
    EXPECT_EQ(topName(), "");
}

TEST_F(BattlePopupsTest, TheBriefingNamesTheStageListsTheSquadAndAttacksTheStoredMission) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionBriefingPopup* popup = open<CampaignFactionBriefingPopup>(Page::Params(10u));
    ASSERT_NE(popup, nullptr);
    std::vector<UIPLocalizable::FormatParam> params;
    EXPECT_STREQ(popup->_getTitle(params), "IDS_CAMPAIGN_FACTION_BRIEFING_TITLE");
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].tag, "&stage");
    EXPECT_EQ(params[0].value, "10");
    ASSERT_EQ(popup->_getEnemyUnits().size(), 1u);
    EXPECT_EQ(popup->_getEnemyUnits()[0].getUnit().getUID(), 1010u);
    EXPECT_EQ(popup->_getReward().getResources().getAmount(gameAPI::resource::Type::Gold), 100u);
    EXPECT_FALSE(popup->_isBoss());

    // The battle page itself is not part of this stage.
    logs().expectLog("Couldn't create page by name 'KRUBattlePage'");
    popup->_onAttack();
    EXPECT_EQ(CampaignFaction::get()->getCurrentMission(), 10u);

    event::send<game_event::Id::AutoVictoryShown>();
    run(2);
    EXPECT_EQ(topName(), "");
}

TEST_F(BattlePopupsTest, AnUnknownMissionBriefsNothingAndAWrongParameterNoBriefing) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionBriefingPopup* popup = open<CampaignFactionBriefingPopup>(Page::Params(99u));
    ASSERT_NE(popup, nullptr);
    logs().expectLog(checkReport("it != mMissions.end()"));
    EXPECT_TRUE(popup->_getEnemyUnits().empty());
    EXPECT_TRUE(popup->_getEnemyCommanders().empty());
    EXPECT_TRUE(popup->_getReward().isEmpty());
    popup->closeImmediately();
    run(2);

    logs().expectLog(checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(CampaignFactionBriefingPopup::getPageName(), Page::Params(-1), nullptr));
}

TEST_F(BattlePopupsTest, TheVictoryShowsTheMergedRewardAloneUnderItsTitle) {
    ASSERT_NO_FATAL_FAILURE(enter());
    Debriefing context;
    context.reward.addItem(gameAPI::RewardItem(gameAPI::ResourceInfo{gameAPI::resource::Type::Chevron, 3}),
                           false);
    context.reward.addItem(gameAPI::RewardItem(gameAPI::ResourceInfo{gameAPI::resource::Type::Chevron, 4}),
                           false);
    context.bonusReward.addItem(gameAPI::RewardItem(gameAPI::ResourceInfo{gameAPI::resource::Type::Gold, 9}),
                                false);
    CampaignFactionBattleVictoryPopup* popup = open<CampaignFactionBattleVictoryPopup>(Page::Params(context));
    ASSERT_NE(popup, nullptr);
    // Past the opening, whose blocks rise into place for about four seconds.
    run(300);
    const UIElement* reward = popup->getRoot()->findChild("Reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getPos(), glm::vec2(0.0f, -65.0f));
    EXPECT_EQ(popup->getRoot()->findChild("VipReward"), nullptr);
    EXPECT_EQ(popup->getRoot()->findChild("VideoRewards"), nullptr);
}

TEST_F(BattlePopupsTest, TheAutoVictorysShowEndClosesAnOpenBriefing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NE(open<CampaignFactionBriefingPopup>(Page::Params(10u)), nullptr);
    Debriefing context;
    context.reward.addItem(gameAPI::RewardItem(gameAPI::ResourceInfo{gameAPI::resource::Type::Chevron, 3}),
                           false);
    ASSERT_TRUE(
        PopupPage::show(CampaignFactionAutoVictoryPopup::getPageName(), Page::Params(context), nullptr));
    ASSERT_GE(
        frames.pumpUntil([] { return topName() == CampaignFactionAutoVictoryPopup::getPageName(); }, 120), 0);
    // "OpenPopup" over "Screen" runs 0.3 s then 0.25 s; the briefing goes with its end.
    ASSERT_GE(frames.pumpUntil([] { return page_manager::getPopupsCount() == 1; }, 120), 0);
    EXPECT_EQ(topName(), CampaignFactionAutoVictoryPopup::getPageName());
}

TEST(DebriefingParameter, AnEmptyContextCopiesAndDestroysWithItsTypeId) {
    Debriefing empty;
    UniParam<1024u> param(empty);
    EXPECT_TRUE(param.holds<Debriefing>());
    UniParam<1024u> copy(param);
    EXPECT_EQ(copy.getTypeId(), uniParamTypeId<Debriefing>());
    EXPECT_TRUE(copy.getValue<Debriefing>().reward.isEmpty());
    copy = UniParam<1024u>();
    EXPECT_TRUE(copy.empty());
}

} // namespace
} // namespace campaign_faction_battle_popups_test
