// The quests feature in an entered context at server time 1000000: the
// feature registered, the owner state read from a fixture (by default
// "quests_basic") with the player's units, and helpers to read the owner
// actions, the analytics events and the engine events the lists send. Main
// thread of the test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/quests_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace quests_test {

using quests::api::QuestsLogic;
using Type = gameAPI::QuestEvent::Type;

inline constexpr int64_t kNow = 1000000;

// Engine events of the lists by number, with the value in their pointer.
struct EngineEvents : event::SmartListener {
    std::vector<std::pair<unsigned short, intptr_t>> received;
    explicit EngineEvents(std::initializer_list<unsigned short> ids) {
        for (unsigned short id : ids)
            regEvent(id, [this, id](void* param) {
                received.emplace_back(id, reinterpret_cast<intptr_t>(param));
            });
    }
    size_t count(unsigned short id) const {
        size_t n = 0;
        for (const auto& [each, value] : received)
            n += each == id;
        return n;
    }
};

class QuestsFeatureTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        QuestsLogic::registerFeature();
        // The single arena prices its tickets from the player's resources;
        // its own participant reads the unit configs.
        single_arena::api::SingleArena::registerFeature();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        GSProtocol::testing::setServerTime(kNow);
        const proto_vantor::OwnerEnterResponse state = ownerState();
        ASSERT_NO_FATAL_FAILURE(enterOwner(state));
        // The enter's answer set the clock by its own stamp: the lists load
        // again on the fixture's clock, so their timers run from it.
        GSProtocol::testing::setServerTime(kNow);
        proto_vantor::PartialUpdateResponse again;
        *again.mutable_quests() = state.quests();
        *again.mutable_vip_safes() = state.vip_safes();
        quests()->partialUpdate(again);
        ASSERT_NE(quests(), nullptr);
        game_test::takePendingBatch();
    }
    void TearDown() override {
        quests::api::StoryQuestsLogic::testing::resetTasksButtonMark();
        ContextTest::TearDown();
        single_arena::api::SingleArena::registerFeature(false);
        QuestsLogic::registerFeature(false);
    }

    // The owner state entered; the units are `units` of the given levels
    // and tiers in as many slots.
    virtual proto_vantor::OwnerEnterResponse ownerState() {
        auto response = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("quests_basic.textproto");
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "units { base_uid: 100 unit_slots: 3 "
            "units { unit_id: 1 unit_info { unit_type: T_34 unit_tier: EPIC_UNIT level: 100 } } "
            "units { unit_id: 2 unit_info { unit_type: T_34 unit_tier: LEGENDARY_UNIT level: 60 } } "
            "units { unit_id: 3 unit_info { unit_type: T_34 unit_tier: RARE_UNIT level: 70 } } } "
            "commanders { base_uid: 100 commander_slots: 5 } "
            "inventory { equipments { base_uid: 100 } medals { base_uid: 100 } }",
            response.mutable_profile()));
        return response;
    }

    static QuestsLogic* quests() { return QuestsLogic::get(); }

    // The collect_quest_reward actions recorded since the last call, as
    // "<aggregator type> <quest index> <vip>".
    static std::vector<std::string> takeRewardActions() {
        std::vector<std::string> found;
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            if (action.uncategorized_actions().has_collect_quest_reward()) {
                const auto& reward = action.uncategorized_actions().collect_quest_reward();
                found.push_back(std::to_string(reward.aggregator_type()) + " " +
                                std::to_string(reward.quest_index()) + " " +
                                std::to_string(reward.is_vip_reward()));
            }
            if (action.quests_actions().has_collect_quest_aggregator_reward())
                found.push_back(
                    "aggregator " +
                    std::to_string(
                        action.quests_actions().collect_quest_aggregator_reward().aggregator_type()));
        }
        return found;
    }
};

} // namespace quests_test
