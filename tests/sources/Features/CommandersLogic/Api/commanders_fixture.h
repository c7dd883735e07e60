// The commanders feature entered from the commanders owner state, with the
// commander and Military Academy configs, the academy at level 3 in the war
// base stand-in, recording neighbours (progress offers, formations, rewards)
// and a timeline of what the logics told, in order. Main thread of the test
// only.
#pragma once

#include "sources/CommonApi/Commanders/commanders_logic_api.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Summon/SummonFree.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Internal/context_state.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/summon_context.h"
#include "tests/support/game/wrapper_harness.h"

#include <string>
#include <utility>
#include <vector>

namespace commanders_test {

using gameAPI::Commander;
using Name = Commander::Name;
using Tier = Commander::Tier;
using Resource = gameAPI::resource::Type;
using test_support::checkReport;
using test_support::logs;
namespace api = commanders_logic::api;

constexpr uint32_t kAcademyType = 10;

// The rewards handed over for collection, in order, in place of the rewards
// logic.
inline std::vector<gameAPI::Reward>& appliedRewards() {
    static std::vector<gameAPI::Reward> rewards;
    return rewards;
}

// The formations feature, recording the commanders taken out of it.
struct RecordingFormations : battle::api::FormationsLogic {
    std::vector<uint32_t> removed;
    void removeCommander(uint32_t uid) override {
        removed.push_back(uid);
        FormationsLogic::removeCommander(uid);
    }
};

// What the logics told, one line each, in order: spends ("spend 1 200
// CommanderLevelUp"), engine events ("e254 301"), quest events ("q145 2"),
// progress offers ("progress 2"), formation removals ("formation 302"),
// rewards handed over for collection ("reward commander_exp 2, money 100"),
// the units-changed flag ("units changed") and, when `watchActions` is set,
// the owner actions pending when a later line came ("action 23.3").
struct Timeline : event::SmartListener, gameAPI::QuestEvent::Listener {
    std::vector<std::string> lines;
    bool watchActions = false;

    Timeline() {
        regEvent<game_event::Id::ResourcesSpent>([this](const int* record) {
            const auto* spent = reinterpret_cast<const PlayerProfile::SpendInfo*>(record);
            add("spend " + std::to_string(spent->type) + " " + std::to_string(spent->amount) + " " +
                spent->reason);
        });
        regEvent<game_event::Id::CommanderRisen>(
            [this](unsigned uid) { add("e252 " + std::to_string(uid)); });
        regEvent<game_event::Id::CommanderReset>(
            [this](unsigned uid) { add("e253 " + std::to_string(uid)); });
        regEvent<game_event::Id::CommanderLevelUp>(
            [this](unsigned uid) { add("e254 " + std::to_string(uid)); });
        regEvent<game_event::Id::CommanderSlotsBought>([this] { add("e255"); });
        regEvent<game_event::Id::UnitsRisen>([this](unsigned uid) { add("e179 " + std::to_string(uid)); });
        gameAPI::QuestEvent::addListener(this);
    }
    ~Timeline() override { gameAPI::QuestEvent::removeListener(this); }

    static std::string describe(const gameAPI::Resources& resources) {
        std::string text;
        for (const gameAPI::ResourceInfo& entry : resources.entries())
            text += (text.empty() ? "" : ", ") + std::string(gameAPI::resource::typeToString(entry.type)) +
                    " " + std::to_string(entry.amount);
        return text;
    }

    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
        add("q" + std::to_string(static_cast<int>(type)) + " " + std::to_string(value));
    }

    void add(const std::string& line) {
        catchUp();
        lines.push_back(line);
    }
    std::vector<std::string> take() {
        catchUp();
        return std::exchange(lines, {});
    }

private:
    // The neighbours' records are read when the next line comes, so lines of
    // one kind in a row are grouped.
    void catchUp() {
        if (const auto* offers = shop::api::ShopProgressOffersLogic::get())
            for (; mProgressSeen < offers->getProgressed().size(); ++mProgressSeen)
                lines.push_back("progress " + std::to_string(offers->getProgressed()[mProgressSeen]));
        if (const auto* formations =
                dynamic_cast<const RecordingFormations*>(battle::api::FormationsLogic::get()))
            for (; mFormationsSeen < formations->removed.size(); ++mFormationsSeen)
                lines.push_back("formation " + std::to_string(formations->removed[mFormationsSeen]));
        for (; mRewardsSeen < appliedRewards().size(); ++mRewardsSeen)
            lines.push_back("reward " + describe(appliedRewards()[mRewardsSeen].getResources()));
        if (units_logic::api::areUnitsChanged() && !mUnitsChangedSeen)
            lines.push_back("units changed");
        mUnitsChangedSeen = units_logic::api::areUnitsChanged();
        if (watchActions) {
            const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
            for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
                const game_test::RecordedAction recorded = game_test::describe(action);
                lines.push_back("action " + std::to_string(recorded.category) + "." +
                                std::to_string(recorded.member) + " " + recorded.fields);
            }
        }
    }

    size_t mProgressSeen = 0;
    size_t mFormationsSeen = 0;
    size_t mRewardsSeen = 0;
    bool mUnitsChangedSeen = false;
};

// Takes the war base feature out of its slot while it lives.
class WithoutWarBase {
public:
    WithoutWarBase() { slot().swap(mHeld); }
    ~WithoutWarBase() { slot().swap(mHeld); }
    WithoutWarBase(const WithoutWarBase&) = delete;
    WithoutWarBase& operator=(const WithoutWarBase&) = delete;

private:
    static std::unique_ptr<gameAPI::Feature>& slot() {
        return gameAPI::context::detail::state()
            .features[static_cast<size_t>(gameAPI::Feature::Type::WarBase)];
    }
    std::unique_ptr<gameAPI::Feature> mHeld;
};

class CommandersTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installCommanderConfigs();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(69, "war_base_buildings"));
        for (const char* variant :
             {"special_summon_for_newbies.commanders", "special_summon_for_oldplayers.commanders"})
            game_test::setConfigBool(53, variant, "is_enabled", false);
        gameAPI::SummonFree::testing::resetSwitches();
        api::CommanderResetLogic::testing::reset();
        api::CommandersLogic::registerFeature();
        shop::api::ShopProgressOffersLogic::testing::create();
        gameAPI::features::registerConstructor(
            gameAPI::Feature::Type::FormationsLogic,
            +[]() -> gameAPI::Feature* { return new RecordingFormations; });
        appliedRewards().clear();
        gameAPI::Reward::setCollector(
            [](const gameAPI::Reward& reward) { appliedRewards().push_back(reward); });
        GSProtocol::testing::setServerTime(1000000);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enter());
    }
    void TearDown() override {
        timeline.reset();
        units_logic::api::applyUnitsChanges();
        gameAPI::context::stop();
        gameAPI::Reward::setCollector(nullptr);
        battle::api::FormationsLogic::registerFeature(false);
        shop::api::ShopProgressOffersLogic::testing::remove();
        api::CommandersLogic::registerFeature(false);
        api::CommanderResetLogic::testing::reset();
        gameAPI::SummonFree::testing::resetSwitches();
        ContextTest::TearDown();
    }

    // Enters `owner` (the commanders state by default) with the academy at
    // `academyLevel`, and starts a fresh timeline.
    void enter(proto_vantor::OwnerEnterResponse owner =
                   game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("commanders.textproto"),
               uint32_t academyLevel = 3) {
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NE(game_test::FakeWarBase::get(), nullptr);
        game_test::FakeWarBase::get()->setMaxBuildingLevel(kAcademyType, academyLevel);
        ASSERT_NE(feature(), nullptr);
        game_test::takePendingBatch();
        units_logic::api::applyUnitsChanges();
        timeline = std::make_unique<Timeline>();
    }

    static api::CommandersLogic* feature() { return api::getCommandersLogic(); }
    static std::shared_ptr<Commander> commander(uint32_t uid) {
        return PlayerProfile::getCommander(uid, false);
    }
    static std::shared_ptr<gameAPI::CommandersInventory> inventory() {
        return PlayerProfile::getCommandersInventory();
    }
    static void setOwned(Resource type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
    static uint64_t owned(Resource type) { return PlayerProfile::get().getResourceAmount(type); }
    // The commander slots, whatever the commanders held.
    static void setCapacity(uint32_t slots) {
        proto_vantor::Commanders message;
        message.set_commander_slots(slots);
        inventory()->load(message);
    }
    static void setAcademyLevel(uint32_t level) {
        game_test::FakeWarBase::get()->setMaxBuildingLevel(kAcademyType, level);
    }

    // The owner actions recorded since the last call, as "category.member
    // fields".
    static std::vector<std::string> takeActions() {
        return game_test::takeActionTexts();
    }

    std::unique_ptr<Timeline> timeline;
};

} // namespace commanders_test
