// The rating arena's victory debriefing over "ra_basic", the player in an
// alliance, drawn into the tablet's 1024 x 768: the last battle's records
// set as a won attack leaves them, and the popup opened as the battle UI
// context opens it. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleVictoryPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_battle_screens.h"
#include "tests/sources/Features/Arenas/RatingArena/Api/rating_arena_fixture.h"
#include "tests/support/engine/fixed_random.h"
#include "tests/support/game/popup_frame.h"
#include "tests/support/game/popup_stage.h"

#include <google/protobuf/text_format.h>

namespace rating_arena_victory_test {

using rating_arena::api::BattleResultSide;
using rating_arena::api::RatingArenaBattleLogic;
using rating_arena::ui::RatingArenaBattleVictoryPopup;

class VictoryStage : public game_test::PopupStageTest<rating_arena_test::RatingArenaTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        alliances::api::Alliances::registerFeature();
        auto owner = raBasic();
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            R"(player_alliance_info { account_id: "acc-ra-self" member_type: LEADER
                 alliance { internal_alliance_id: "all-1" title: "Iron Wolves" instance_type: "2" } })",
            &owner));
        ASSERT_NO_FATAL_FAILURE(enter(owner));
        ASSERT_NO_FATAL_FAILURE(startStage({"rating_arena", "battle_ui"}, true));
        rating_arena::ui::registerBattleScreens();
    }
    void TearDown() override {
        stopStage();
        PopupStageTest::TearDown();
        alliances::api::Alliances::registerFeature(false);
        audio::testing::reset();
    }

    // A won attack that moved the player from `before` to `after`.
    static void wonBattle(uint32_t before, uint32_t after, bool inAlliance) {
        BattleResultSide own{"Marshal", 3, 20, 50, 120, 135, 15, 400, 440, 40, true, inAlliance};
        BattleResultSide enemy{"Rival 7", 5, 17, 10, 170, 162, 8, 0, 0, 0, false, false};
        RatingArenaBattleLogic::testing::setLastBattle(own, enemy, before, after);
    }
    static bool open() {
        gameAPI::AttackingFeature::DebriefingContext debriefing;
        debriefing.reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, 250), false);
        return PopupPage::show(RatingArenaBattleVictoryPopup::getPageName(), PopupPage::Params(debriefing),
                               nullptr);
    }
    static RatingArenaBattleVictoryPopup* popup() {
        return dynamic_cast<RatingArenaBattleVictoryPopup*>(
            page_manager::findPopup(RatingArenaBattleVictoryPopup::getPageName()));
    }
};

class VictoryTest : public game_test::PopupFrameTest<VictoryStage> {
protected:
    // The rays draw their angles and sizes: a fixed sequence keeps the frame.
    void SetUp() override {
        test_support::fixed_random::install();
        PopupFrameTest::SetUp();
    }
    void TearDown() override {
        PopupFrameTest::TearDown();
        test_support::fixed_random::remove();
    }
};

} // namespace rating_arena_victory_test
