// The main campaign entered from a campaign owner state over level configs
// the test picks: the unit configs for powers, the quest events and the
// campaign's engine events in a sink, the collected rewards and owner actions
// recorded. Main thread of the test only.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace campaign_test {

using test_support::checkReport;
using test_support::logs;
using Levels = std::vector<std::pair<std::string, int>>;

constexpr unsigned kGameConfig = 28;
constexpr unsigned kMilestonesConfig = 54;

// "campaign_difficulty_levels": entry 0 unused, then (start country, stage
// count) per level.
inline void installLevels(const Levels& levels) {
    std::string body = "<key>campaign_difficulty_levels</key><array><dict/>";
    for (const auto& [country, count] : levels)
        body += "<dict><key>start_from</key><dict><key>country</key><string>" + country +
                "</string></dict><key>stage_count</key><integer>" + std::to_string(count) +
                "</integer></dict>";
    game_test::installConfigText(kGameConfig, body + "</array>");
}

// "campaign_missions_count" by stage type (entry 0 unused).
inline void installMissionCounts(const std::vector<int>& counts) {
    std::string body = "<key>campaign_missions_count</key><array>";
    for (int count : counts)
        body += "<integer>" + std::to_string(count) + "</integer>";
    game_test::installConfigText(kMilestonesConfig, body + "</array>");
}

inline const Levels kOneLevel = {{"tutorial_1", 48}};
inline const Levels kTwoLevels = {{"tutorial_1", 10}, {"france", 46}};

inline proto_vantor::OwnerEnterResponse campaignOwner() {
    return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("campaign_new.textproto");
}

// The owner placed at (stage index, mission index) on `difficulty`.
inline proto_vantor::OwnerEnterResponse ownerAt(uint32_t stageIndex, int32_t missionIndex,
                                                uint32_t difficulty = 1) {
    proto_vantor::OwnerEnterResponse owner = campaignOwner();
    auto* info = owner.mutable_campaign()->mutable_campaign_info();
    info->set_current_stage(proto_vantor::campaign::CampaignStageType(stageIndex + 1));
    info->set_current_mission(static_cast<uint32_t>(missionIndex + 1));
    info->set_current_difficulty(difficulty);
    return owner;
}

class CampaignTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        gameAPI::Unit::initSystem(100);
        gameAPI::power_calc::init();
        installLevels(kOneLevel);
        installMissionCounts(std::vector<int>(49, 3));
        campaign::api::Campaign::registerFeature();
        rating_arena::api::RatingArena::testing::reset();
        shop::api::ShopProgressOffersLogic::testing::create();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        sink.reset();
        gameAPI::context::stop();
        gameAPI::Reward::setCollector(nullptr);
        shop::api::ShopProgressOffersLogic::testing::remove();
        campaign::api::Campaign::registerFeature(false);
        gameAPI::power_calc::shutdown();
        ContextTest::TearDown();
    }

    // Enters `owner` and starts fresh records.
    void enter(const proto_vantor::OwnerEnterResponse& owner = campaignOwner()) {
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NE(campaign(), nullptr);
        game_test::takePendingBatch();
        collected.clear();
        sink = std::make_unique<game_test::EventSink>(std::initializer_list<game_event::Id>{
            game_event::Id::CampaignMissionPassed, game_event::Id::CampaignStageFinished});
    }

    static campaign::api::Campaign* campaign() { return campaign::api::Campaign::get(); }

    // A campaign outside the context loaded from `owner`, for the queries:
    // a session enters once.
    static std::unique_ptr<campaign::api::Campaign> loaded(const proto_vantor::OwnerEnterResponse& owner) {
        auto campaign = std::make_unique<campaign::api::Campaign>();
        EXPECT_TRUE(campaign->load(owner));
        return campaign;
    }

    std::vector<gameAPI::Reward> collected;
    std::unique_ptr<game_test::EventSink> sink;
};

} // namespace campaign_test
