// A test fixture for the war base model: the test context with the war base
// registered for slot 18, its configs from tests/fixtures/warbase/configs,
// queue 16, a server clock the test sets, and a recorder of what the model
// tells the rest of the game in order. Main thread of the test only.
#pragma once

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace war_base_test {

using war_base::api::Building;
using war_base::api::WarBase;
using Resource = gameAPI::resource::Type;

inline constexpr int64_t kNow = 1767744000;

// HQ 5 on place 1000, a steel plant on place 1 and two builders; places 1..8
// unlocked, 9..14 (HQ 5) and 15..17 (HQ 7) locked.
inline constexpr const char* kBase = R"(
profile {
  player_info { account_id: "acc-1" name: "P1" }
  player_level { level: 5 }
  resources { resource_type: GOLD amount: 1000 }
  resources { resource_type: MONEY amount: 5000 }
  resources { resource_type: STEEL amount: 500 }
}
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT }
  buildings_base_uid: 3
  builders_count: 2
  unlocked_places: [1]
  is_unlocked: true
}
action_base_uid: 1
apply_actions_delay_ms: 0
)";

// What the model told, one line each, in order: engine events ("e298"),
// quest events ("q22 1"), building listener calls ("upgraded 2"), progress
// offers ("progress 1"), spends ("spend 13"), and the owner actions pending
// when a listener ran ("action 4.3": category, member).
struct Timeline : event::SmartListener, gameAPI::QuestEvent::Listener, Building::Listener {
    std::vector<std::string> lines;
    size_t progressSeen = 0;

    Timeline() {
        regEvent<game_event::Id::ResourcesSpent>(
            [this](const int* record) { add("spend " + std::to_string(*record)); });
        regEvent<game_event::Id::BuildingAdded>(
            [this](Building* building) { add("e170 " + std::to_string(building->getId())); });
        regEvent<game_event::Id::BuildingLevelRose>(
            [this](Building* building) { add("e171 " + std::to_string(building->getId())); });
        regEvent<game_event::Id::BuildersChanged>([this] { add("e298"); });
        gameAPI::QuestEvent::addListener(this);
    }
    ~Timeline() override { gameAPI::QuestEvent::removeListener(this); }

    void add(const std::string& line) {
        if (const auto* offers = shop::api::ShopProgressOffersLogic::get())
            for (; progressSeen < offers->getProgressed().size(); ++progressSeen)
                lines.push_back("progress " + std::to_string(offers->getProgressed()[progressSeen]));
        lines.push_back(line);
    }
    void addPendingActions() {
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const game_test::RecordedAction recorded = game_test::describe(action);
            add("action " + std::to_string(recorded.category) + "." + std::to_string(recorded.member));
        }
    }
    std::vector<std::string> take() {
        add("end");
        lines.pop_back();
        return std::exchange(lines, {});
    }

    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
        add("q" + std::to_string(static_cast<int>(type)) + " " + std::to_string(value));
    }
    void onGeneratedAmountChanged(unsigned int, unsigned int) override {}
    void onProductionChanged(unsigned int) override {}
    void onBuildingUpgraded(unsigned int id) override {
        addPendingActions();
        add("upgraded " + std::to_string(id) + (upgrading(id) ? " process" : ""));
    }
    void onBuildingStateChanged(unsigned int id) override {
        add("state " + std::to_string(id) +
            (WarBase::get()->getBuilding(id)->isLevelSetByServer() ? " server" : ""));
    }
    void onBuildingChanged(unsigned int) override {}
    void onUpgradeSpedUp(unsigned int, unsigned int) override {}

    static bool upgrading(unsigned int id) { return WarBase::get()->getBuilding(id)->isUpgrading(); }
};

// What a base needs before a session enters it: the processes' queue, the
// base's configs, the server clock at kNow and the feature registered.
inline void startWarBaseModel() {
    ASSERT_TRUE(vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"}));
    for (const auto& [index, name] : {std::pair{69u, "war_base_buildings"},
                                      {70u, "war_base_buildings_limits"},
                                      {28u, "game"},
                                      {22u, "extra_builder_offer"},
                                      {27u, "experiments"}})
        ASSERT_NO_FATAL_FAILURE(
            game_test::installConfigPlist(index, std::string("../warbase/configs/") + name));
    GSProtocol::testing::setServerTime(kNow);
    WarBase::registerFeature();
}
// Ends the session, which holds the base, then undoes startWarBaseModel.
inline void stopWarBaseModel() {
    gameAPI::context::stop();
    vary::removeQueue(war_base::api::Process::kQueue);
    WarBase::registerFeature(false);
}

// Over any context test (the plain one, or one with fonts for real popups).
template <class ContextBase> class WarBaseTestOn : public ContextBase {
protected:
    void SetUp() override {
        ContextBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(startWarBaseModel());
        ASSERT_NO_FATAL_FAILURE(this->beginSession());
    }

    void TearDown() override {
        stopWarBaseModel();
        ContextBase::TearDown();
    }

    WarBase& enterBase(const char* text = kBase) {
        proto_vantor::OwnerEnterResponse response;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response));
        this->enterOwner(response);
        WarBase* base = WarBase::get();
        EXPECT_NE(base, nullptr);
        return *base;
    }

    static void setResource(Resource type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }

    // Moves the server clock and steps queue 16 once.
    static void advance(int64_t seconds) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + seconds);
        vary::update(1.0f);
    }
};

using WarBaseTest = WarBaseTestOn<game_test::ContextTest>;

} // namespace war_base_test
