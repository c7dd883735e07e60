// A recorded KRU battle played through the real host, shell and engine: the
// test's root hook starts the services a battle page needs, fights the
// shared attack squads' battle (about 12 s) and plays its replay into the
// KRU view as the replay page does; when the replay is over it tells the
// view the result, and the run ends a second after the result sound. The
// saved frames show the field, the fight and the end.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "platform/fmod/fmod.h"
#include "platform/metal/png_image.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/engine/white_material.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace kru_battle_run {
namespace {

using battle::api::BattleContext;
using battle::api::ReplayExecutor;
using battle::view::KRUBattlefieldView;

constexpr int kCountry = 5;
constexpr int kUIEffectsQueue = 12;
constexpr int kBattleQueue = 18;
constexpr int kBattlePauseQueue = 26;
// Frames of 0.05 s the run goes on once the result sound plays.
constexpr int kFramesAfterResult = 20;

enum class Stage { Reading, Playing, Finished, Over };

// What the run's hooks share; made by init and gone with shutdown.
struct Run {
    battle_test::RecordingFeature feature;
    battle_test::KRURecording recording;
    std::unique_ptr<ReplayExecutor> executor;
    battle::proxy::BattlefieldReplayTranslator translator;
    std::vector<String> unitPacks;
    Stage stage = Stage::Reading;
    bool banksLoaded = false;
    int framesAfterResult = 0;
    // The squads' panels draw the UI library's white, which the game's start
    // (not run here) makes.
    Material* white = test_support::makeWhiteMaterial();
};
std::unique_ptr<Run> gRun;

// What the test reads after the run.
struct Seen {
    float battleSeconds = 0.0f;
    bool won = false;
    std::string resultSound;
    bool resultPlayed = false;
    int firstFightFrame = -1;
};
Seen gSeen;
int gFrame = 0;

// The result sound once it has started, else empty.
std::string resultSound() {
    for (const audio::testing::InstanceRecord& instance : audio::testing::instances())
        if (instance.path.find("Battle_Notify_") != std::string::npos && instance.starts > 0)
            return instance.path;
    return {};
}

// The replay page's part: the squads' packs first, then the view, the
// squads at their slots and the executor in queue 18.
void startReplay(Run& run) {
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Replay);
    battle::api::AttackContext squads;
    squads.ownerSquad = run.recording.info.attackPlayer.squad;
    squads.enemySquad = run.recording.info.defensePlayer.squad;
    squads.country = run.recording.info.battlefield;
    BattleContext::get()->load(&run.feature, squads);
    run.unitPacks = KRUBattlefieldView::getAvailableUnitsPacks(BattleContext::get());
    PacksManager::get()->wantPacks(run.unitPacks);
    PacksManager::get()->applyPackStates(true);
    battle::view::params::init(battle::view::params::kKRU);
    render::get()->getCamera2D().setPosition({0.0f, 0.0f});
    auto* view = new KRUBattlefieldView(UIElement::getScreen());
    battle::view::setBattlefieldView(view);
    run.translator.addListener(view);
    run.translator.createSquads(run.recording.info.attackSlots, run.recording.info.defenseSlots);
    // The battle's music starts at status 0; the view's end moves it on.
    sfx_manager::setMusic(sfx_manager::MusicBattle, 0, false);
    run.executor->setSpeed(1.0f);
    vary::add(run.executor.get(), kBattleQueue);
}

void onFrame(float) {
    Run& run = *gRun;
    ++gFrame;
    switch (run.stage) {
    case Stage::Reading:
        if (run.banksLoaded &&
            run.executor->getReader().getState() == battle::api::LogReplayReader::State::Ready) {
            startReplay(run);
            run.stage = Stage::Playing;
        }
        return;
    case Stage::Playing:
        if (gSeen.firstFightFrame < 0 && run.executor->getClock() >= 1.0f)
            gSeen.firstFightFrame = gFrame;
        if (run.executor->isFinished()) {
            battle::api::FinishInfo info;
            info.result = gameAPI::BattleResult(run.recording.info.result);
            battle::view::getBattlefieldView()->onBattleFinish(info, gameAPI::Reward());
            run.stage = Stage::Finished;
        }
        return;
    case Stage::Finished:
        gSeen.resultSound = resultSound();
        if (!gSeen.resultSound.empty() && ++run.framesAfterResult == kFramesAfterResult) {
            gSeen.resultPlayed = true;
            run.stage = Stage::Over;
            std::raise(SIGTERM);
        }
        return;
    case Stage::Over:
        return;
    }
}

void onBanksLoaded() {
    gRun->banksLoaded = true;
}

void init() {
    vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"});
    vary::createQueue(kBattleQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
    vary::createQueue(kBattlePauseQueue, {128, 0.01f, 0.05f, "VARY_BATTLE_PAUSE_QUEUE"});
    gRun = std::make_unique<Run>();
    UIAffectorsWrapper::init(kUIEffectsQueue);
    PacksManager::init();
    // The sound manager loads the banks of the bundle's packs.
    event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
    sfx_manager::init();
    battle_test::installKRUBattleConfigs();
    gRun->recording = battle_test::recordKRUBattle(gRun->feature, 7, kCountry);
    gSeen.battleSeconds = gRun->recording.seconds;
    gSeen.won = gRun->recording.info.result == uint32_t(gameAPI::BattleResult::Win);
    gRun->executor = std::make_unique<ReplayExecutor>();
    gRun->executor->addListener(&gRun->translator);
    gRun->executor->getReader().load(gRun->recording.body.data(), unsigned(gRun->recording.body.size()));
    vary::addHandler(onFrame, 0);
}

void shutdown() {
    vary::removeHandler(onFrame);
    event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
    battle::view::destroyBattlefieldView();
    if (gRun->executor)
        vary::remove(gRun->executor.get());
    if (!gRun->unitPacks.empty())
        PacksManager::get()->unwantPacks(gRun->unitPacks);
    gRun->white->release();
    gRun.reset();
    BattleContext::get()->reset();
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
    sfx_manager::shutdown();
    PacksManager::shutdown();
    UIAffectorsWrapper::shutdown();
    for (int queue : {kBattlePauseQueue, kBattleQueue, kUIEffectsQueue})
        vary::removeQueue(queue);
}

constexpr VantorViewController::GameHooks kGameHooks{init, shutdown};

// The lowest and highest channel values of a saved frame.
std::pair<int, int> valueRange(const std::string& path) {
    png_io::Image image;
    std::string error;
    EXPECT_TRUE(png_io::read(path, image, &error)) << error;
    const auto [low, high] = std::minmax_element(image.rgba.begin(), image.rgba.end());
    return {image.rgba.empty() ? 0 : *low, image.rgba.empty() ? 0 : *high};
}

using KRUBattleRun = game_run::RootRun;

TEST_F(KRUBattleRun, PlaysARecordedBattleIntoTheViewAndEndsOnItsResultSound) {
    gSeen = Seen();
    gFrame = 0;
    // The music's status goes from the start's 0 straight to the result's.
    test_support::logs().expectLog("It can be incremented by 1!");
    game_run::expectSquadUILogs();
    EXPECT_EQ(run(kGameHooks), 0);
    EXPECT_TRUE(gSeen.resultPlayed) << "the run ended on its time limit";
    EXPECT_EQ(gSeen.resultSound,
              gSeen.won ? "event:/Battle/Battle_Notify_Victory" : "event:/Battle/Battle_Notify_Loss");
    EXPECT_GT(gSeen.battleSeconds, 3.0f);
    const std::vector<std::string> frames = savedFrames();
    // The fight at 20 frames a second, every fifth saved, and the end.
    ASSERT_GE(frames.size(), size_t(gSeen.battleSeconds * 20.0f / 5.0f));
    ASSERT_GT(gSeen.firstFightFrame, 0);
    const std::string& fight = frames[size_t(gSeen.firstFightFrame / 5)];
    EXPECT_GT(valueRange(fight).second, 60) << fight << ": the field shows";
    png_io::Image first, last;
    ASSERT_TRUE(png_io::read(fight, first, nullptr));
    ASSERT_TRUE(png_io::read(frames.back(), last, nullptr));
    EXPECT_NE(first.rgba, last.rgba) << "the battle moved on";
}

} // namespace
} // namespace kru_battle_run
