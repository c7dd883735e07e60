// The feature registry: creation order, lookups in and out of a session, and
// the full and partial rebuilds.
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Internal/context_state.h"
#include "tests/support/game/context_fixture.h"

#include <thread>

namespace {

using gameAPI::Feature;
using Type = gameAPI::Feature::Type;
using test_support::logs;
namespace context = gameAPI::context;
namespace recordings = game_test::recordings;

class Registry : public game_test::ContextTest {};

uint32_t serialOf(Type type) {
    for (auto it = recordings::calls().rbegin(); it != recordings::calls().rend(); ++it)
        if (it->type == type && it->what == "create")
            return it->serial;
    return 0;
}

TEST_F(Registry, KindsAreMadeInTheirOrderWithTheirPrioritiesAndPartialKinds) {
    beginSession();
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(context::getFeatureByType(Type(i)), nullptr) << "a started session has empty slots";
    context::_createFeatures();

    // The tutorial's slot holds its own feature, which records nothing.
    std::vector<int> order;
    for (const game_test::Call& call : recordings::callsOf("create"))
        order.push_back(static_cast<int>(call.type));
    const std::vector<int> expected = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26,
                                       27, 29, 33, 30, 31, 32, 28, 36, 34, 35, 37, 38, 39};
    EXPECT_EQ(order, expected);

    for (int i = 0; i < 40; ++i) {
        const Feature* feature = context::getFeatureByType(Type(i));
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->getType(), Type(i));
        EXPECT_FALSE(feature->isLoaded());
    }
    struct Kind {
        Type type;
        int priority;
        int partial;
    };
    const Kind kinds[] = {{Type::Campaign, 0, 1},     {Type::Vip, 0, 0},
                          {Type::WarBase, 1, 16},     {Type::VideoAds, 1, 5},
                          {Type::RatingArena, 1, 13}, {Type::Quests, 2, 3},
                          {Type::Spies, 2, 7},        {Type::ActivityEventSummon, 2, 17},
                          {Type::Alliances, 2, 0}};
    for (const Kind& kind : kinds) {
        const Feature* feature = context::getFeatureByType(kind.type);
        EXPECT_EQ(feature->getLoadPriority(), kind.priority) << Feature::typeToString(kind.type);
        EXPECT_EQ(feature->getPartialUpdateFeature(), kind.partial) << Feature::typeToString(kind.type);
    }
    EXPECT_STREQ(Feature::typeToString(Type::BeginnersTournamentsLogic), "BeginnersTournamentsLogic");

    // A full table makes nothing more.
    const size_t made = recordings::callsOf("create").size();
    context::_createFeatures();
    EXPECT_EQ(recordings::callsOf("create").size(), made);
    EXPECT_TRUE(context::getFeaturesWithUnlockCondition().empty());
    context::getFeatureByType(Type::Shop)->lock({0, 5, 0});
    EXPECT_EQ(context::getFeaturesWithUnlockCondition(),
              std::vector<Feature*>{context::getFeatureByType(Type::Shop)});
}

TEST_F(Registry, LookupsOutsideASessionAndOutOfRange) {
    const size_t linesBefore = logs().lines().size();
    EXPECT_EQ(context::getFeatureByType(Type::Supply), nullptr);
    EXPECT_EQ(logs().lines().size(), linesBefore) << "no session is no fault";

    beginSession();
    enterOwner();
    logs().expectLog("Invalid feature type!");
    EXPECT_EQ(context::getFeatureByType(Type::Num), nullptr);
    EXPECT_TRUE(logs().contains("Invalid feature type!"));
    using Supply = game_test::RecordingFeature<Type::Supply, 2, proto_vantor::FEATURE_NOT_SET>;
    EXPECT_EQ(context::get<Supply>(), context::getFeatureByType(Type::Supply));

    context::stop();
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(context::getFeatureByType(Type(i)), nullptr);
    EXPECT_EQ(recordings::callsOf("delete").size(), 39u);
    EXPECT_EQ(context::getPlayerProfile(), nullptr);
}

// A kind no group registered stays empty: the session loads, refreshes and
// lists the locked features without it.
TEST_F(Registry, AKindNoGroupRegisteredStaysEmptyAndTheSessionGoesOnWithoutIt) {
    gameAPI::features::registerConstructor(Type::Shop, nullptr);
    EXPECT_FALSE(gameAPI::features::hasOwner(Type::Shop));
    EXPECT_EQ(gameAPI::features::create(Type::Shop), nullptr);
    beginSession();
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    EXPECT_EQ(context::getFeatureByType(Type::Shop), nullptr);
    EXPECT_EQ(recordings::callsOf("load").size(), 38u) << "every recorder but the shop's";
    context::getFeatureByType(Type::Supply)->lock({0, 5, 0});
    EXPECT_EQ(context::getFeaturesWithUnlockCondition(),
              std::vector<Feature*>{context::getFeatureByType(Type::Supply)});

    context::getFeatureByType(Type::Quests)->_markAsOutOfDate();
    ASSERT_TRUE(context::request(gameAPI::context::Mode::Owner, {}));
    answer(started(game_test::kPartialUpdatePath), proto_vantor::PartialUpdateResponse());
    for (int i = 0; i < 5 && context::isRequesting(); ++i)
        frame();
    ASSERT_TRUE(context::switchToRequestedMode());
    EXPECT_EQ(context::getFeatureByType(Type::Shop), nullptr);
    EXPECT_FALSE(context::getFeatureByType(Type::Quests)->isOutOfDate());
}

TEST_F(Registry, APartialRebuildRenewsOnlyTheStaleAndAFullOneEverythingAndTheProfile) {
    beginSession();
    enterOwner();
    // A mark only this profile carries.
    context::getPlayerProfile()->addResourceWithLimit({gameAPI::resource::Type::Gold, 7});
    const uint32_t shop = serialOf(Type::Shop);
    const uint32_t quests = serialOf(Type::Quests);
    context::getFeatureByType(Type::Quests)->_markAsOutOfDate();

    ASSERT_TRUE(context::request(gameAPI::context::Mode::Owner, {}));
    answer(started(game_test::kPartialUpdatePath), proto_vantor::PartialUpdateResponse());
    for (int i = 0; i < 5 && context::isRequesting(); ++i)
        frame();
    ASSERT_TRUE(context::switchToRequestedMode());
    EXPECT_EQ(serialOf(Type::Shop), shop);
    EXPECT_GT(serialOf(Type::Quests), quests);
    EXPECT_FALSE(context::getFeatureByType(Type::Quests)->isOutOfDate());
    EXPECT_EQ(PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Gold), 7u);

    context::getFeatureByType(Type::Alliances)->_markAsOutOfDate();
    ASSERT_TRUE(context::request(gameAPI::context::Mode::Owner, {}));
    answer(started(game_test::kEnterPath), proto_vantor::OwnerEnterResponse());
    for (int i = 0; i < 5 && context::isRequesting(); ++i)
        frame();
    ASSERT_TRUE(context::switchToRequestedMode());
    EXPECT_GT(serialOf(Type::Shop), shop);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Gold), 0u);
}

// The kept lookup answers the slot as it is after every rebuild, stop and
// start, and reports a call off the main thread as get does, keeping nothing.
TEST_F(Registry, AKeptLookupFollowsTheSlotsAndStillReportsOffTheMainThread) {
    using vip::api::VipFacts;
    const auto slot = [] { return dynamic_cast<VipFacts*>(context::getFeatureByType(Type::Vip)); };
    beginSession();
    EXPECT_EQ(context::getKept<VipFacts>(), nullptr);
    context::_createFeatures();
    ASSERT_NE(slot(), nullptr);
    EXPECT_EQ(context::getKept<VipFacts>(), slot());

    // A stale one renewed while the old is still alive, so the two differ.
    const uint32_t before = serialOf(Type::Vip);
    std::unique_ptr<Feature> old = std::move(context::detail::state().features[size_t(Type::Vip)]);
    context::detail::recreateFeatures(context::detail::Recreation::OutOfDate);
    ASSERT_GT(serialOf(Type::Vip), before);
    ASSERT_NE(slot(), old.get());
    EXPECT_EQ(context::getKept<VipFacts>(), slot());
    old.reset();

    context::stop();
    EXPECT_EQ(context::getKept<VipFacts>(), nullptr);
    context::start();
    context::_createFeatures();
    EXPECT_EQ(context::getKept<VipFacts>(), slot());

    const char* kRule = "tools::isInMainThread()";
    logs().expectLog(kRule);
    const size_t reportsBefore = logs().count(kRule);
    VipFacts* offMain = nullptr;
    std::thread([&offMain] {
        offMain = context::getKept<VipFacts>();
        offMain = context::getKept<VipFacts>();
    }).join();
    EXPECT_EQ(offMain, slot());
    EXPECT_EQ(logs().count(kRule), reportsBefore + 2) << "each call off the main thread is reported";
}

} // namespace
