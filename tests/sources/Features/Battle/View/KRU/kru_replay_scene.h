// A seeded KRU battle of the shared attack squads, recorded by the battle
// core's writer, and its replay played as the replay page plays it (queue
// 18, the executor, the replay translator, the KRU view in replay mode) on a
// 480 × 300 software screen, with the view's draws from a fixed sequence.
// Main thread of the test; the scene owns what it makes.
#pragma once

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/math/math_common.h"
#include "platform/metal/png_image.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/kru_recording.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kru_replay_test {

using battle::api::BattleContext;
using battle::api::KRUBattlefield;
using battle::api::ReplayExecutor;
using battle::view::KRUBattlefieldView;
using Mode = gameAPI::context::Mode;
namespace params = battle::view::params;

inline constexpr float kStep = 1.0f / 60.0f;
inline constexpr int kCountry = 5;
inline constexpr uint32_t kWidth = 480;
inline constexpr uint32_t kHeight = 300;

// Where a squad stood last while alive, and the battle time it was first seen dead.
struct Track {
    glm::vec2 position{0.0f};
    float death = -1.0f;
};
using Tracks = std::map<int, Track>;

inline void note(Tracks& tracks, int uid, bool dead, glm::vec2 position, float time) {
    Track& track = tracks[uid];
    if (!dead)
        track.position = position;
    else if (track.death < 0.0f)
        track.death = time;
}

// The view's draws: a fixed sequence in place of the platform's generator.
inline uint32_t& drawState() {
    static uint32_t state = 0;
    return state;
}
inline uint32_t fixedDraws() {
    return drawState() = drawState() * 1664525u + 1013904223u;
}

// The recorded battle with each squad as the live run saw it.
struct Recording : battle_test::KRURecording {
    Tracks tracks;
};

// The frames drawn at the asked battle seconds, and the squads as shown.
struct Replayed {
    std::vector<png_io::Image> frames;
    Tracks tracks;
};

class KRUReplayScene : public battle_test::BattleScene {
protected:
    void SetUp() override {
        extraModules = app::MODULE_CONFIGS;
        // The configs start without the game server's protocol, so their
        // update check is refused.
        test_support::logs().expectLog("Couldn't make GS request, because queue does not exists!");
        BattleScene::SetUp();
        render::get()->setScreenSize(int(kWidth), int(kHeight));
        battle_test::installKRUBattleConfigs();
        BattleContext::get()->reset();
        frames.setFrameBracket([this](const auto& updateAndDraw) { shown.frame(updateAndDraw); });
    }
    void TearDown() override {
        battle::view::destroyBattlefieldView();
        BattleContext::get()->reset();
        gameAPI::context::testing::setMode(Mode::Owner);
        math::setRandomSource(nullptr);
        gameAPI::power_calc::shutdown();
        BattleScene::TearDown();
    }

    // The live battle, its squads tracked each step.
    Recording record(uint64_t seed) {
        Recording recording;
        static_cast<battle_test::KRURecording&>(recording) =
            battle_test::recordKRUBattle(feature, seed, kCountry, [&](KRUBattlefield& field) {
                for (battle::api::BattleUnit* unit : field.getUnits(battle::Team::Both, -1, false))
                    note(recording.tracks, unit->getUID(), unit->isDead(),
                         params::toView({unit->getX(), unit->getY()}), field.getBattleTime());
            });
        return recording;
    }

    // One frame of `dt`: the engine's update, the props of the UI the view
    // hangs on, as the page updates its own, and the draw when asked.
    void frame(float dt, bool draw) {
        frames.advance(dt);
        shown.frame([&] {
            app::update(dt);
            UIElement::getScreen()->updateProps(dt);
            if (draw)
                app::draw();
        });
    }

    // Whether the next frame is drawn, asked before each with the replay's
    // clock and the view.
    using DrawWhen = std::function<bool(float clock, KRUBattlefieldView& view)>;

    // Draws the first frame that reaches each of `seconds` (rising).
    static DrawWhen atSeconds(std::vector<float> seconds) {
        return [seconds = std::move(seconds), next = size_t(0)](float clock, KRUBattlefieldView&) mutable {
            const bool draw = next < seconds.size() && clock + kStep >= seconds[next];
            next += draw ? 1 : 0;
            return draw;
        };
    }

    // Plays the recording into a fresh KRU view as the replay page does,
    // the squads' packs and `morePacks` loaded first so that every run
    // starts alike.
    Replayed replay(const Recording& recording, DrawWhen drawWhen,
                    const std::vector<String>& morePacks = {}) {
        Replayed replayed;
        gameAPI::context::testing::setMode(Mode::Replay);
        battle::api::AttackContext squads;
        squads.ownerSquad = recording.info.attackPlayer.squad;
        squads.enemySquad = recording.info.defensePlayer.squad;
        squads.country = recording.info.battlefield;
        EXPECT_TRUE(BattleContext::get()->load(&feature, squads));
        std::vector<String> unitPacks = KRUBattlefieldView::getAvailableUnitsPacks(BattleContext::get());
        unitPacks.insert(unitPacks.end(), morePacks.begin(), morePacks.end());
        PacksManager::get()->wantPacks(unitPacks);
        PacksManager::get()->applyPackStates(true);
        EXPECT_GE(frames.pumpUntilReal([&] { return PacksManager::get()->isPacksLoaded(unitPacks); }), 0);

        auto executor = std::make_unique<ReplayExecutor>();
        battle::proxy::BattlefieldReplayTranslator translator;
        executor->addListener(&translator);
        loadBody(executor->getReader(), recording.body);
        drawState() = 0;
        math::setRandomSource(&fixedDraws);
        // The background's pieces were drawn when the program started.
        battle::view::KRUBackground::rollVariants();
        params::init(params::kKRU);
        // The battle pages centre the field on the screen.
        render::get()->getCamera2D().setPosition({0.0f, 0.0f});
        auto* view = new KRUBattlefieldView(UIElement::getScreen());
        battle::view::setBattlefieldView(view);
        translator.addListener(view);
        translator.createSquads(recording.info.attackSlots, recording.info.defenseSlots);
        EXPECT_TRUE(view->isLoaded());
        vary::setQueuePaused(kLogicQueue, false);
        executor->setSpeed(1.0f);
        EXPECT_TRUE(vary::add(executor.get(), kLogicQueue));

        while (!executor->isFinished() && executor->getClock() < recording.seconds + 1.0f) {
            const bool draw = drawWhen(executor->getClock(), *view);
            frame(kStep, draw);
            if (draw)
                replayed.frames.push_back(shown.lastPresented()->toImage(false));
            for (const auto& squad : view->getSquadViews())
                note(replayed.tracks, int(squad->getUid()), squad->isDead(), squad->getPosition(),
                     executor->getClock());
        }
        EXPECT_TRUE(executor->isFinished());
        vary::remove(executor.get());
        vary::setQueuePaused(kLogicQueue, true);
        battle::view::destroyBattlefieldView();
        translator.reset();
        PacksManager::get()->unwantPacks(unitPacks);
        return replayed;
    }

    // The reader parses the body on its worker task.
    void loadBody(battle::api::LogReplayReader& reader, const std::string& body) {
        ASSERT_TRUE(reader.load(body.data(), unsigned(body.size())));
        ASSERT_GE(frames.pumpUntilReal(
                      [&] { return reader.getState() != battle::api::LogReplayReader::State::Loading; }),
                  0);
        ASSERT_EQ(reader.getState(), battle::api::LogReplayReader::State::Ready);
    }

    battle_test::RecordingFeature feature;
    // The screen the replays are drawn on.
    OffscreenMetalView shown{std::make_shared<mtl::Device>(), kWidth, kHeight};
};

} // namespace kru_replay_test
