// The game as `vantor` runs it, into a VYX battle played by the host's touch
// scenario alone: the fixture server answers the enter with a VYX player at
// the tutorial's first battle, which starts at once; the bundle's configs
// enable the mercenary video, the run's bundle adds a rewarded ad unit,
// whose load and show the scenario scripts. The scenario taps "StartBtn", the mercenary card's video
// button, the new unit popup twice (the first tap stops its roll, the second
// closes it) and drags the hero's card onto the road. The root hook only
// watches: the battle's states, the popup over a paused battle, the hero, and
// the battle running again once the popup closed; it ends the run once the
// hero is on the field.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/VYX/VYXNewUnitPopup.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/commander_configs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vyx_battle_run {
namespace {

using battle::Team;
using battle::api::Battlefield;
using battle::api::BattleState;
namespace vyx = battle::api::vyx_current_battle_context;

// The scenario, in view points of the tablet-1x profile (1024 × 768 at
// scale 1): the mercenary card is the strip's fourth, its video button below
// it; the popup takes a tap anywhere, here above the field.
constexpr const char* kScenario = "@0s ads.load vyx-rw loaded loaded loaded\n"
                                  "@0s ads.show vyx-rw rewarded 0.01\n"
                                  "@5s touch began 512 570\n"
                                  "@5.1s touch ended 512 570\n"
                                  "@8s touch began 662 697\n"
                                  "@8.1s touch ended 662 697\n"
                                  "@13s touch began 512 150\n"
                                  "@13.1s touch ended 512 150\n"
                                  "@15s touch began 512 150\n"
                                  "@15.1s touch ended 512 150\n"
                                  "@16s touch began 662 640\n"
                                  "@16.1s touch moved 662 600\n"
                                  "@16.2s touch moved 662 500\n"
                                  "@16.3s touch moved 662 385\n"
                                  "@16.4s touch ended 662 385\n"
                                  "@60s terminate\n";

// Frames the run goes on once the hero is on the field, for the frames saved.
constexpr int kFramesAfterSpawn = 40;

// What the run's hook saw, by frame number (one frame per 0.05 s step).
struct Seen {
    int frame = 0;
    int runningFrame = -1;
    int popupFrame = -1;
    bool pausedUnderPopup = true;
    int closedFrame = -1;
    bool heroUnlocked = false;
    int runningAgainFrame = -1;
    size_t leftUnitsAtClose = 0;
    int spawnFrame = -1;
    BattleState lastState = BattleState::None;
};
Seen gSeen;

bool newUnitPopupOpen() {
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        if (dynamic_cast<battle::VYXNewUnitPopup*>(page_manager::getPopup(i, false)))
            return true;
    return false;
}

void onFrame(float) {
    ++gSeen.frame;
    Battlefield* field = Battlefield::findDefaultInstance();
    if (!dynamic_cast<battle::ui::VYXBattlePage*>(page_manager::getCurrentPage()) || !field)
        return;
    const BattleState state = field->getState();
    gSeen.lastState = state;
    if (state == BattleState::Running && gSeen.runningFrame < 0)
        gSeen.runningFrame = gSeen.frame;
    if (newUnitPopupOpen()) {
        if (gSeen.popupFrame < 0)
            gSeen.popupFrame = gSeen.frame;
        gSeen.pausedUnderPopup = gSeen.pausedUnderPopup && state == BattleState::Paused;
        return;
    }
    if (gSeen.popupFrame < 0)
        return;
    if (gSeen.closedFrame < 0) {
        gSeen.closedFrame = gSeen.frame;
        gSeen.heroUnlocked = vyx::getAdsUnit() != nullptr;
        gSeen.leftUnitsAtClose = field->getUnits(Team::Left, -1, true).size();
    }
    if (state == BattleState::Running && gSeen.runningAgainFrame < 0)
        gSeen.runningAgainFrame = gSeen.frame;
    if (gSeen.spawnFrame < 0 && field->getUnits(Team::Left, -1, true).size() > gSeen.leftUnitsAtClose)
        gSeen.spawnFrame = gSeen.frame;
    if (gSeen.spawnFrame > 0 && gSeen.frame - gSeen.spawnFrame >= kFramesAfterSpawn)
        std::raise(SIGTERM);
}

void init() {
    kru_page_run::useFixedDraws();
    root::init();
    kru_page_run::installBattleConfigs();
    // The battle configs replace the experiments config: the bundle's VYX
    // values go back over them.
    game_test::mergeConfigPlist(27, "../../../data/configs/game/experiments");
    vary::addHandler(onFrame, 0);
}

void shutdown() {
    vary::removeHandler(onFrame);
    root::shutdown();
    math::setRandomSource(nullptr);
}

constexpr VantorViewController::GameHooks kGameHooks{init, shutdown};

class VYXBattleRun : public game_run::RootRun {
protected:
    void completeSettings(root::Settings& settings) override {
        settings.adNetworkNames = "Unity,AdMob,Tapligh,Facebook,AppLovin,Appodeal,Yandex,Telegram,VK,Gamepush";
        settings.adMediationProvider = "max";
    }
    void SetUp() override {
        RootRun::SetUp();
        ASSERT_NO_FATAL_FAILURE(layOutBundle());
        ASSERT_TRUE(server.scenario("battle_vyx.textproto"));
        std::ofstream(options.touchesFile) << kScenario;
        gSeen = Seen();
    }

    // The run's bundle: the checkout's data linked in file by file, with the
    // rewarded ad unit of the advertising network the settings name, and the
    // optional final explosions. The VYX battle asks for its defence
    // buildings' every pack, those among them, which the checkout leaves out
    // as a device that has not fetched them; here they are the frames of the
    // optional ground explosions under the final explosions' names.
    void layOutBundle() {
        namespace fs = std::filesystem;
        const fs::path data = fs::path(dir) / "data";
        fs::remove(data);
        const fs::path from = test_support::sourceDir() + "/data";
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path target = data / fs::relative(entry.path(), from);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
        const fs::path ground = from / "packs/features/effect_explosion_ground_optional";
        const fs::path pack = data / "packs/features/effect_explosion_final_optional";
        ASSERT_TRUE(fs::create_directories(pack));
        fs::copy_file(ground / "effect_explosion_ground_optional.png", pack / "effect_explosion_final_optional.png");
        std::ifstream in(ground / "effect_explosion_ground_optional.plist");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string fromName = "explosion_ground", toName = "explosion_final";
        for (size_t at; (at = text.find(fromName)) != std::string::npos;)
            text.replace(at, fromName.size(), toName);
        std::ofstream(pack / "effect_explosion_final_optional.plist") << text;

        const fs::path video = data / "configs/game/video.plist";
        std::ifstream bundled(from / "configs/game/video.plist");
        std::string config((std::istreambuf_iterator<char>(bundled)), std::istreambuf_iterator<char>());
        const size_t top = config.find("<dict>");
        ASSERT_NE(top, std::string::npos);
        config.insert(top + 6, "<key>services</key><dict><key>ios</key><dict><key>rewarded</key><dict>"
                               "<key>provider</key><string>AppLovin</string>"
                               "<key>placement_id</key><string>vyx-rw</string>"
                               "<key>enabled</key><true/></dict></dict></dict>");
        fs::remove(video);
        std::ofstream(video) << config;
    }
};

TEST_F(VYXBattleRun, TheScenarioWatchesTheMercenaryVideoAndTheBattleRunsOnWithTheHeroOnceItsPopupCloses) {
    test_support::logs().expectLog("GameCenter login failed with error");
    game_run::expectSquadUILogs();
    test_support::logs().expectLog("It can be incremented by 1!");
    // Reports of the bundle's and test configs' gaps: the popup's look-alikes
    // of kinds without card art, and the headquarters' defence squads, which
    // the unit configs lack and the enemy still shoots at.
    test_support::logs().expectLog("Fail to get material");
    test_support::logs().expectLog("rootElem.isValid()");
    test_support::logs().expectLog("params.mInitialHealth > .0f");
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_GT(gSeen.runningFrame, 0) << "the start tap began the battle";
    ASSERT_GT(gSeen.popupFrame, gSeen.runningFrame) << "the watched video opened the new unit popup";
    EXPECT_TRUE(gSeen.pausedUnderPopup) << "the battle waited under the popup";
    ASSERT_GT(gSeen.closedFrame, gSeen.popupFrame) << "the popup's taps closed it";
    EXPECT_TRUE(gSeen.heroUnlocked) << "the video unlocked the hero";
    ASSERT_GE(gSeen.runningAgainFrame, gSeen.closedFrame) << "the battle ran again, not paused";
    EXPECT_GT(gSeen.spawnFrame, gSeen.runningAgainFrame) << "the hero's card dragged onto the road spawned it";
    EXPECT_EQ(gSeen.lastState, BattleState::Running);
    EXPECT_FALSE(savedFrames().empty());
}

} // namespace
} // namespace vyx_battle_run
