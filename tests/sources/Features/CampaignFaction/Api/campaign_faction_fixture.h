// The faction campaign entered from the four-faction owner state over the
// "modes_faction_campaign" fixture config: the unit configs for powers, the
// quest events and the mode's engine events in a sink, collected rewards
// recorded, the offers' shuffle seeded. Main thread of the test only.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/campaign.pb.h"
#include "sources/Context/Protocol/Proto/faction_campaign.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/second_campaign.pb.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <memory>
#include <vector>

namespace campaign_faction_test {

using campaign_faction::api::CampaignFaction;
using campaign_faction::api::CampaignFactionMissions;
using campaign_faction::api::CampaignFactionReinforcements;
using test_support::checkReport;
using test_support::logs;

// The fixture envelope's server time, and the owner state's period end.
constexpr int64_t kNow = 1700000000;
constexpr int64_t kPeriodEnd = kNow + 3600;
constexpr unsigned kModesConfig = 34;

// One mission of `number` whose t_34 pays 10 gold per number.
inline proto_vantor::second_campaign::Mission mission(uint32_t number) {
    proto_vantor::second_campaign::Mission entry;
    entry.set_mission_number(number);
    auto* item = entry.mutable_reward()->add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
    item->mutable_resource_info()->set_amount(10 * number);
    auto* unit = entry.mutable_units()->add_equipped_units()->mutable_equipped_unit()->mutable_unit();
    unit->set_unit_id(5000 + number);
    unit->mutable_unit_info()->set_unit_type(proto_vantor::T_34);
    unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
    unit->mutable_unit_info()->set_level(3);
    return entry;
}

// An owner whose ussr stands at `level` with missions first..last, in a
// period ending at `end`.
inline proto_vantor::OwnerEnterResponse ussrAt(uint32_t level, uint32_t first, uint32_t last,
                                               int64_t end = kPeriodEnd) {
    proto_vantor::OwnerEnterResponse owner;
    auto* progress = owner.mutable_faction_campaign()->add_faction_progresses();
    progress->set_faction(proto_vantor::USSR);
    progress->set_level(level);
    progress->set_faction_end_timestamp(static_cast<uint32_t>(end));
    progress->set_is_unlocked(true);
    for (uint32_t number = first; number <= last; ++number)
        *progress->add_missions() = mission(number);
    return owner;
}

inline proto_vantor::OwnerEnterResponse factionOwner() {
    return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("faction_campaign.textproto");
}

class CampaignFactionTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        gameAPI::Unit::initSystem(100);
        gameAPI::power_calc::init();
        game_test::installConfigPlist(kModesConfig, "modes_faction_campaign");
        CampaignFaction::registerFeature();
        CampaignFaction::setCurrentFaction(0);
        CampaignFactionReinforcements::setSeedSource([] { return 7u; });
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        sink.reset();
        gameAPI::context::stop();
        gameAPI::Reward::setCollector(nullptr);
        CampaignFactionReinforcements::setSeedSource(nullptr);
        CampaignFaction::setCurrentFaction(0);
        CampaignFaction::registerFeature(false);
        gameAPI::power_calc::shutdown();
        ContextTest::TearDown();
    }

    void enter(const proto_vantor::OwnerEnterResponse& owner = factionOwner()) {
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NE(feature(), nullptr);
        ASSERT_EQ(api_tools::getServerTime(), kNow);
        game_test::takePendingBatch();
        collected.clear();
        sink = std::make_unique<game_test::EventSink>(std::initializer_list<game_event::Id>{
            game_event::Id::FactionPeriodEnded, game_event::Id::ReinforcementsRented,
            game_event::Id::ReinforcementRentEnded});
    }

    static CampaignFaction* feature() { return CampaignFaction::get(); }
    static CampaignFactionMissions& missions(int faction) { return *feature()->getMissionsLogic(faction); }

    // Moves the clock on by `seconds`, then a little more than a second of
    // frames (about 1.2 s) lets the whole-second timers look at it.
    void runFor(double seconds) {
        frames.advance(seconds);
        for (int i = 0; i < 70; ++i)
            frame();
    }

    // The gold of every reward collected since the last call.
    uint64_t takeCollectedGold() {
        uint64_t gold = 0;
        for (const gameAPI::Reward& reward : collected)
            gold += reward.getResources().getAmount(gameAPI::resource::Type::Gold);
        collected.clear();
        return gold;
    }

    std::vector<gameAPI::Reward> collected;
    std::unique_ptr<game_test::EventSink> sink;
};

} // namespace campaign_faction_test
