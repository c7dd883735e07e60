// The war base's load from an owner enter and its partial update, over the
// owner states of tests/fixtures/owner: storage and resource events, entries
// of bad kinds, a base without headquarters, the headquarters reward's
// showcase, the unlock of a built base and the caps on what an answer makes.
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/base/scoped_limits.h"
#include "tests/support/game/owner_fixture.h"

#include <algorithm>

namespace {

using namespace war_base_test;
using test_support::logs;
using war_base::api::ArsenalBuilding;

constexpr uint64_t kUnlimited = UINT64_MAX;

class WarBaseLoad : public WarBaseTest {
protected:
    // The first enters the owner; a later one loads the entered base again,
    // as a new enter does.
    WarBase& enterFixture(const std::string& name) {
        const auto response = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>(name);
        WarBase* base = WarBase::get();
        if (base && base->isLoaded()) {
            EXPECT_TRUE(base->load(response));
            base->_onContextLoadFinished();
        } else {
            enterOwner(response);
        }
        return *WarBase::get();
    }

    // The owner actions of the pending batch, as "category.member {fields}".
    static std::vector<std::string> pendingActions() {
        std::vector<std::string> actions;
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const game_test::RecordedAction recorded = game_test::describe(action);
            actions.push_back(std::to_string(recorded.category) + "." + std::to_string(recorded.member) +
                              " {" + recorded.fields + "}");
        }
        return actions;
    }
};

TEST_F(WarBaseLoad, FreeStorageIsUnlimitedWithoutAWarehouse) {
    WarBase& base = enterFixture("enter_base_new.textproto");
    EXPECT_EQ(base.getFreeStorage(Resource::Steel), 18446744073709551615u);
    EXPECT_EQ(base.getStorageCapacity(Resource::Steel), kUnlimited);

    WarBase& typical = enterFixture("enter_base_typical.textproto");
    EXPECT_EQ(&typical, &base);
    EXPECT_EQ(typical.getAllBuildings().size(), 11u) << "a later enter replaces the base";
    EXPECT_EQ(typical.getStorageCapacity(Resource::Steel), 2000u);
    EXPECT_EQ(typical.getFreeStorage(Resource::Steel), 1500u);
    setResource(Resource::Steel, 2500);
    EXPECT_EQ(typical.getFreeStorage(Resource::Steel), 0u);
    EXPECT_EQ(typical.getFreeStorage(Resource::Oil), kUnlimited);
}

TEST_F(WarBaseLoad, ResourceEventsGoOutOnlyOnceTheContextIsReady) {
    // Kind 200 is nothing the profile holds: its 167 comes from the base alone.
    constexpr int kUnheld = 200;
    std::vector<bool> unheldEvents;
    event::SmartListener listener;
    listener.regEvent<game_event::Id::ResourceChanged>([&](int kind) {
        if (kind == kUnheld)
            unheldEvents.push_back(gameAPI::context::isReady());
    });
    WarBase& base = enterBase();
    EXPECT_EQ(unheldEvents, std::vector<bool>{true}) << "the load sends none, the context's end of load one";
    base._recalculateResources();
    EXPECT_EQ(unheldEvents.size(), 2u);
}

TEST_F(WarBaseLoad, EntriesOfUnknownKindsAreSkipped) {
    std::string text = kBase;
    text.insert(text.find("buildings_base_uid"), "buildings { id: 7 level: 1 place: 2 building_type: 0 }\n"
                                                 "buildings { id: 8 level: 1 place: 3 building_type: 12 }\n");
    logs().expectLog("!\"Invalid \" \"Type\" \" enum value!!!\"");
    logs().expectLog("!\"Invalid \" \"Type\" \" enum value!!!\"");
    WarBase& base = enterBase(text.c_str());
    EXPECT_EQ(base.getAllBuildings().size(), 2u);
    EXPECT_EQ(base.getBuilding(7), nullptr);
    EXPECT_EQ(base.getBuilding(8), nullptr);
}

TEST_F(WarBaseLoad, ABaseWithoutHeadquartersReadsLevelZero) {
    std::string text = kBase;
    const size_t hq = text.find("  buildings { id: 1");
    text.erase(hq, text.find('\n', hq) + 1 - hq);
    WarBase& base = enterBase(text.c_str());
    logs().expectLog("!\"Where is my HQ!?\"");
    EXPECT_EQ(base.getHQLevel(), 0u);
}

TEST_F(WarBaseLoad, HeadquartersRewardShowsTheChangedBuildings) {
    WarBase& base = enterFixture("enter_base_typical.textproto");
    std::vector<unsigned int> added;
    event::SmartListener listener;
    listener.regEvent<game_event::Id::BuildingAdded>(
        [&](Building* building) { added.push_back(building->getId()); });

    base.applyPartialUpdate(
        game_test::ownerFixture<proto_vantor::PartialUpdateResponse>("pu_hq_reward.textproto"));
    EXPECT_EQ(base.getHQLevel(), 6u);
    EXPECT_EQ(base.getBuilding(5)->getLevel(), 2u);
    ASSERT_NE(base.getBuilding(12), nullptr);
    EXPECT_EQ(base.getBuilding(12)->getType(), Building::Type::ShootingRange);
    EXPECT_EQ(base.getBuilding(13), nullptr) << "a scouting HQ entry is ignored";
    EXPECT_EQ(added, std::vector<unsigned int>{12});
    EXPECT_EQ(base.takeShowcaseBuildings(), (std::vector<uint32_t>{1, 5, 12}));
    EXPECT_FALSE(base.hasShowcaseBuildings());
}

TEST_F(WarBaseLoad, AnUpdateWithoutHeadquartersAddsItsBuildings) {
    WarBase& base = enterFixture("enter_base_typical.textproto");
    base.applyPartialUpdate(
        game_test::ownerFixture<proto_vantor::PartialUpdateResponse>("pu_warehouse_only.textproto"));
    EXPECT_EQ(base.getHQLevel(), 5u);
    EXPECT_EQ(base.getStorageCapacity(Resource::Steel), 4000u);
    EXPECT_EQ(base.takeShowcaseBuildings(), std::vector<uint32_t>{12});
}

TEST_F(WarBaseLoad, ABuiltBaseRecordsItsUnlockOnce) {
    enterFixture("enter_base_new.textproto").startBuild();
    game_test::takePendingBatch();
    GSProtocol::testing::setServerTime(kNow + 2 * 3600);
    WarBase& base = enterFixture("enter_base_new.textproto");
    EXPECT_TRUE(base.isUnlocked());
    EXPECT_EQ(pendingActions(), std::vector<std::string>{"3.20 {feature: 16}"});
    base._onContextLoadFinished();
    EXPECT_TRUE(pendingActions().empty());
}

TEST_F(WarBaseLoad, AnswersPastTheCapsAreCut) {
    test_support::ScopedLimits<WarBase::Limits> limits(&WarBase::limits, &WarBase::setLimits,
                                                       {.maxBuildings = 3, .maxArsenalOrders = 2});
    logs().expectLog("War base answer lists 11 buildings, over the cap of 3: the rest are dropped\n");
    logs().expectLog("Arsenal 6 lists 3 orders, over the cap of 2: the rest are dropped\n");
    proto_vantor::OwnerEnterResponse response =
        game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_base_typical.textproto");
    // The arsenal first, so it falls within the cap.
    response.mutable_war_base()->mutable_buildings()->SwapElements(1, 5);
    enterOwner(response);
    WarBase& base = *WarBase::get();
    EXPECT_EQ(base.getAllBuildings().size(), 3u);
    const auto* arsenal = static_cast<const ArsenalBuilding*>(base.getBuilding(6));
    ASSERT_NE(arsenal, nullptr);
    EXPECT_EQ(arsenal->getOrdersCount() + arsenal->getProductedCount(), 2u);
}

} // namespace
