// A test fixture for the rating arena's feature and logics: the game context
// with the arena registered over the fixtures' "modes_arena_rating" config,
// entered with the "ra_basic" owner at the envelope's server time, and
// helpers to reload the arena from a text of its message. Main thread of
// the test only.
#pragma once

#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <string>

namespace rating_arena_test {

using gameAPI::resource::Type;
using rating_arena::api::RatingArena;

// The fixture envelope's server time, at which ra_basic is written.
inline constexpr int64_t kNow = 1700000000;

class RatingArenaTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        // A variant no player meets: points coefficients out of range and uneven leagues.
        game_test::installConfigPlist(rating_arena::api::RatingArenaSettings::kConfig, "modes_arena_rating");
        RatingArena::registerFeature();
        RatingArena::testing::reset();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        gameAPI::context::stop();
        gameAPI::power_calc::shutdown();
        RatingArena::registerFeature(false);
        ContextTest::TearDown();
    }

    void enter(const proto_vantor::OwnerEnterResponse& owner = raBasic()) {
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NE(RatingArena::get(), nullptr);
        // Powers from the unit stats the enter's configs do not hold.
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        gameAPI::Unit::initSystem(100);
        gameAPI::power_calc::loadCoefs();
        ASSERT_EQ(api_tools::getServerTime(), kNow);
        game_test::takePendingBatch();
    }
    static proto_vantor::OwnerEnterResponse raBasic() {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("ra_basic.textproto");
    }
    // A partial update carrying the arena's message written as text.
    static bool reload(const std::string& text) {
        proto_vantor::PartialUpdateResponse update;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, update.mutable_rating_arena()))
            << text;
        return arena().partialUpdate(update);
    }
    // Moves the clock on by `seconds`, then a little more than a second of
    // frames lets the feature timers look at it.
    void runFor(double seconds) {
        frames.advance(seconds);
        for (int i = 0; i < 70; ++i)
            frame();
    }

    static RatingArena& arena() { return *RatingArena::get(); }
    static uint64_t held(Type type) { return PlayerProfile::get().getResourceAmount(type); }
    static void hold(Type type, uint64_t amount) { PlayerProfile::get().setResourceAmount({type, amount}); }
};

} // namespace rating_arena_test
