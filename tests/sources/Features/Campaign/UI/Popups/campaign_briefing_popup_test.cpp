#include "sources/Features/Campaign/UI/Popups/CampaignBriefingPopup.h"

#include "sources/Features/Campaign/UI/Popups/campaign_reward_room.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Campaign/UI/Popups/campaign_screens_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace campaign_briefing_popup_test {
namespace {

using campaign::ui::CampaignBriefingPopup;
namespace lib = campaign::ui::lib;
using test_support::logs;

class BriefingTest : public campaign_screens_test::CampaignScreensTest {
protected:
    // The owner at mission 0 of France, that mission paying two kv_1 and
    // sent with a commander, in `gameplay`.
    void enterWithRewardUnits(proto_vantor::segments::GameplayType gameplay, uint32_t unitSlots) {
        proto_vantor::OwnerEnterResponse owner = campaign_test::ownerAt(2, 0);
        owner.mutable_segments()->set_create_gameplay(gameplay);
        owner.mutable_profile()->mutable_units()->set_unit_slots(unitSlots);
        auto* mission = owner.mutable_campaign()->mutable_missions(0);
        for (int i = 0; i < 2; ++i) {
            auto* item = mission->mutable_reward()->add_reward_items();
            item->set_reward_item_type(proto_vantor::rewards::UNIT);
            item->mutable_unit_info()->set_unit_type(proto_vantor::KV_1);
            item->mutable_unit_info()->set_unit_tier(proto_vantor::COMMON_UNIT);
            item->mutable_unit_info()->set_level(1);
        }
        ASSERT_NO_FATAL_FAILURE(enter(owner));
    }
};

TEST_F(BriefingTest, DifficultyNamesAndRegionPacks) {
    EXPECT_EQ(lib::getDifficultyName(3), ui_tools::localize("IDS_CAMPAIGN_NEW_DIFFICULTY_DIFFICULTY_3"));
    EXPECT_EQ(lib::getDifficultyName(5),
              ui_tools::localizeWithParams("IDS_CAMPAIGN_NEW_DIFFICULTY_DIFFICULTY_COMMON",
                                           {{"&number", "1", {}, false}}));
    EXPECT_EQ(lib::getRegionPackName(gameAPI::Country::France), "region_france");
    const std::vector<std::string> all = lib::getAllRegionPackNames();
    ASSERT_EQ(all.size(), 48u);
    EXPECT_EQ(all.front(), "region_tutorial_1");
    EXPECT_EQ(all.back(), "region_australia");
    logs().expectLog(test_support::checkReport("!\"Invalid \" \"Country\" \" enum value!!!\""));
    EXPECT_EQ(lib::getRegionPackName(gameAPI::Country::Num), "");
}

TEST_F(BriefingTest, TwoRewardUnitsDoNotFitOneFreeSlot) {
    // Seven units held: eight slots leave one free.
    ASSERT_NO_FATAL_FAILURE(enterWithRewardUnits(proto_vantor::segments::TRENCH_ASSAULT, 8));
    EXPECT_FALSE(lib::canTakeMissionReward(0, false));
    EXPECT_EQ(topName(), "");
}

TEST_F(BriefingTest, RoomForTheRewardLetsTheAttackStart) {
    ASSERT_NO_FATAL_FAILURE(enterWithRewardUnits(proto_vantor::segments::TRENCH_ASSAULT, 9));
    EXPECT_TRUE(lib::canTakeMissionReward(0, true));
    EXPECT_EQ(topName(), "");
}

TEST_F(BriefingTest, TitleNamesCountryStageAndMission) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    CampaignBriefingPopup* popup = open<CampaignBriefingPopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<UIPLocalizable::FormatParam> params;
    EXPECT_STREQ(popup->_getTitle(params), "IDS_CAMPAIGN_ATTACK_TITLE");
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].tag, "&stage_name");
    EXPECT_EQ(params[0].value, ui_tools::localize("IDS_CAMPAIGN_NAME_FRANCE"));
    EXPECT_EQ(params[1].tag, "&stage");
    EXPECT_EQ(params[1].value, "3");
    EXPECT_EQ(params[2].tag, "&mission");
    EXPECT_EQ(params[2].value, "2");
    EXPECT_EQ(popup->_getEnemyUnits().size(), 1u);
    EXPECT_FALSE(popup->_isBoss());
    EXPECT_EQ(popup->_getEnemyPowerMultiplier(), 1.0f);
}

TEST_F(BriefingTest, QORWithoutTrenchCommandersListsNone) {
    proto_vantor::OwnerEnterResponse owner = campaign_test::ownerAt(2, 0);
    owner.mutable_segments()->set_create_gameplay(proto_vantor::segments::TRENCH_ASSAULT);
    auto* commander = owner.mutable_campaign()->mutable_missions(0)->mutable_units()->add_commanders();
    commander->set_commander_id(90);
    commander->mutable_info()->set_type(proto_vantor::G_ZHUKOV);
    commander->mutable_info()->set_tier(proto_vantor::COMMON_COMMANDER);
    commander->mutable_info()->set_level(1);
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    ASSERT_EQ(campaign()->getMissionInfo(0).squad.getCommanders().size(), 1u);
    CampaignBriefingPopup* popup = open<CampaignBriefingPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_getEnemyCommanders().empty());
}

} // namespace
} // namespace campaign_briefing_popup_test
