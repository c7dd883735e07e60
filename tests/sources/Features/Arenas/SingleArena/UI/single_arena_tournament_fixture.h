// A running tournament for the tournament screens on the virtual clock: the
// owner "sa_round2" entered, its field with two more enemies, twelve in all,
// started in round 2 now, under the bundle's arena config (30 s to
// choose, 100 points above and 60 below, one participant out per round).
// After set-up participant 0 is premium, 1 marked, 2 beaten and 11 out; the
// player stands in between. Recorders stand for the popups the screens open.
// Main thread of the test only.
#pragma once

#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_ui_fixture.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "tests/support/game/owner_fixture.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/UI/Popup/BattleHelpPopup.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "tests/support/game/recording_popup.h"

#include <random>
#include <string>

namespace single_arena_ui_test {

using single_arena::api::SingleArenaPlayer;
using single_arena::api::SingleArenaTournament;
using TournamentState = SingleArenaTournament::SingleArenaState;

inline PopupCreator<game_test::RecordingPopupFor<player_info::ui::AnotherPlayerInfoPopup, RecordingPopup>>
    gProfilePopup{"AnotherPlayerInfoPopup"};
inline PopupCreator<game_test::RecordingPopupFor<battle::ui::BattleHelpPopup, RecordingPopup>> gHelpPopup{
    "BattleHelpPopup"};

class TournamentScreensTest : public SingleArenaUITest {
protected:
    static std::mt19937& draws() {
        static std::mt19937 sequence;
        return sequence;
    }
    static constexpr uint32_t kPremium = 0;
    static constexpr uint32_t kMarked = 1;
    static constexpr uint32_t kBeaten = 2;
    static constexpr uint32_t kOut = 11;

    std::vector<const char*> atlases() const override {
        return {"single_arena", "rating_arena", "summon",           "economy",
                "battle_view",  "warbase_hud",  "units_ui", "units_presentation"};
    }
    void SetUp() override {
        // The bots' round results are drawn: one seeded sequence keeps them,
        // and the frames, the same in every run.
        draws().seed(7);
        math::setRandomSource([] { return uint32_t(draws()()); });
        SingleArenaUITest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        ASSERT_NO_FATAL_FAILURE(
            game_test::installBundleConfig(single_arena::api::SingleArenaSettings::kConfig, "modes_arena_single"));
        auto owner = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("sa_round2.textproto");
        for (auto& enemy : *owner.mutable_single_arena()->mutable_arena_enemies())
            enemy.set_level(std::max(enemy.level(), 1u));
        message = owner.single_arena();
        // The feature's own copy stays idle: the screens follow the test's.
        owner.mutable_single_arena()->set_is_active(false);
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        for (const auto& [id, points] : {std::pair{"e-jonas", 15u}, std::pair{"e-karl", 10u}}) {
            proto_vantor::ArenaEnemy* extra = message.add_arena_enemies();
            *extra = message.arena_enemies(0);
            extra->set_player_id(id);
            extra->set_name(std::string("Enemy ") + id);
            extra->set_arena_points(points);
        }
        tournament = SingleArenaTournament::testing::create();
        start(2);
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        run(2);
        SingleArenaTournament::testing::remove();
        SingleArenaUITest::TearDown();
        math::setRandomSource(nullptr);
    }

    // Loads the field anew and starts round `round` now, with the marks of
    // the set-up; `active` false leaves the tournament inactive.
    void start(uint32_t round, bool active = true) {
        message.set_arena_round(round);
        message.set_is_active(active);
        tournament->load(message, active);
        if (!active)
            tournament->setState(TournamentState::Inactive);
        participant(kPremium).setPremium();
        tournament->setPlayerMark(kMarked, 1);
        participant(kBeaten).setBattleResult(1);
        participant(kOut).setOut();
        game_test::takePendingBatch();
    }
    // The tests set the field up through the participants themselves.
    SingleArenaPlayer& participant(uint32_t index) {
        return const_cast<SingleArenaPlayer&>(tournament->getPlayer(static_cast<int>(index)));
    }
    uint32_t own() const { return tournament->getOwnPlayerIndex(); }

    // Frames for `seconds` of the virtual clock: timers and effects count
    // frame steps.
    void runFor(double seconds) { run(static_cast<int>(seconds / frames.step() + 0.5)); }
    // Frames until `done` holds, within `seconds`; false when it never did.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        return frames.pumpUntil(done, static_cast<int>(seconds / frames.step()) + 1) >= 0;
    }
    static std::string item(uint32_t index) { return "Content.Items.Item_" + std::to_string(index); }

    proto_vantor::SingleArena message;
    SingleArenaTournament* tournament = nullptr;
};

} // namespace single_arena_ui_test
