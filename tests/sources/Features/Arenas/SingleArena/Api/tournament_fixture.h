// A single arena tournament of its own over the "sa_round2" owner's field,
// on the virtual clock, with the model's configs and a scripted random
// source. Main thread of a game test only.
#pragma once

#include "TolmarEngine/native/math/math_common.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace single_arena_test {

using single_arena::api::SingleArenaTournament;

// The random draws the test expects; one more draw fails it, unless the
// test lets every further draw be the same.
inline std::deque<uint32_t>& draws() {
    static std::deque<uint32_t> queue;
    return queue;
}
inline std::optional<uint32_t>& furtherDraws() {
    static std::optional<uint32_t> value;
    return value;
}
inline uint32_t scriptedDraw() {
    if (draws().empty()) {
        if (furtherDraws())
            return *furtherDraws();
        ADD_FAILURE() << "a random draw the test did not script";
        return 0;
    }
    const uint32_t draw = draws().front();
    draws().pop_front();
    return draw;
}

class SingleArenaTournamentTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        const auto owner = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("sa_round2.textproto");
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        // A variant no player meets: a headquarters gap between leagues, money and a unit in their rewards.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(single_arena::api::SingleArenaSettings::kConfig,
                                                              "single_arena/modes_arena_single"));
        arena = owner.single_arena();
        // One of the fixture's enemies has level 0.
        test_support::logs().expectLog(test_support::checkReport("!\"Fail to \" \"info.level() != 0u\"\" !!!\""));
        math::setRandomSource(&scriptedDraw);
        draws().clear();
        furtherDraws().reset();
        tournament = SingleArenaTournament::testing::create();
        game_test::takePendingBatch();
    }
    void TearDown() override {
        EXPECT_TRUE(draws().empty()) << "draws the test scripted but nothing took";
        SingleArenaTournament::testing::remove();
        math::setRandomSource(nullptr);
        ContextTest::TearDown();
    }

    // Loads the fixture's field with changes. A new arena draws its premium
    // enemies again (one, the first), then every load draws the country.
    void load(bool started, uint32_t round, uint32_t ownPoints, const std::vector<uint32_t>& roundDraws = {}) {
        arena.set_arena_round(round);
        arena.set_arena_points(ownPoints);
        if (started || !premiumDrawn) {
            draws().push_back(0);
            if (arena.arena_enemies_size() > 0)
                draws().push_back(0);
            premiumDrawn = true;
        }
        draws().push_back(0);
        draws().insert(draws().end(), roundDraws.begin(), roundDraws.end());
        tournament->load(arena, started);
    }

    // Moves the clock on, then a few ticks of the half-second timers.
    void runFor(double seconds) {
        frames.advance(seconds);
        for (int i = 0; i < 40; ++i)
            frame();
    }

    // Every enemy of each round's random results loses after choosing for
    // 12 s and fighting for 75 s: 12 points, its battle over 49 s into the
    // round.
    static void scriptEnemies() { furtherDraws() = 55; }
    static constexpr uint32_t kEnemyPoints = 12;
    static constexpr int64_t kEnemyEnd = 49;

    static battle::api::FinishInfo outcome(gameAPI::BattleResult result, unsigned seconds) {
        battle::api::FinishInfo info;
        info.result = result;
        info.battleSeconds = seconds;
        info.ownerUnitStates = {{11, 80.0}};
        info.enemyUnitStates = {{200, 0.0}};
        return info;
    }

    // The index of the first enemy above (true) or below the player.
    uint32_t enemyIndex(bool above) const {
        const uint32_t own = tournament->getOwnPlayerIndex();
        return above ? 0 : own + 1;
    }

    proto_vantor::SingleArena arena;
    SingleArenaTournament* tournament = nullptr;
    bool premiumDrawn = false;
};

} // namespace single_arena_test
