// The sound wrapper over the audio-kit stand-in, with banks read from a data
// folder on disk by the wrapper's worker; the stand-in's record is the judge.
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/task.h"
#include "platform/fmod/fmod.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

using test_support::logs;
namespace kit = audio::testing;

namespace {

int gBanksLoaded = 0;
void onBanksLoaded() {
    ++gBanksLoaded;
}

const std::vector<std::string> kEvents = {"event:/Global/Global_Unit_Select", "event:/UI/Promote_Epic",
                                          "event:/Music/Theme", "vca:/Settings_Music_Volume",
                                          "vca:/Settings_SFX_Volume"};

class FmodWrapper : public testing::Test {
protected:
    void SetUp() override {
        kit::reset();
        gBanksLoaded = 0;
        std::filesystem::create_directories(dir.file("data/sfx"));
        oracle::writeFile(dir.file("data/sfx/Master.bank"), kit::makeBank(false, kEvents));
        oracle::writeFile(dir.file("data/sfx/Master.strings.bank"), kit::makeBank(true, {}));
        vary::init();
        // Steps up to a second pass through whole, so delays are exact.
        vary::createQueue(0, {32, 0.001f, 1.0f, "TEST_APP_QUEUE"});
        event::init();
        task::init();
        file::init();
        file::setStorageRoot(file::stData, dir.file("data").c_str());
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        tolmar_fmod::init();
        kit::clearCalls();
        kit::recordCalls(true);
    }
    void TearDown() override {
        tolmar_fmod::shutdown();
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        file::shutdown();
        task::shutdown();
        event::shutdown();
        vary::shutdown();
        kit::reset();
    }

    void frame(float dt = 1.0f / 60.0f) { vary::update(dt); }

    // Frames until `done`, within seconds of real time.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            frame();
            task::sleep(1);
        }
        return true;
    }

    void loadBanks(const std::vector<const char*>& names) {
        std::vector<tolmar_fmod::LoadBankInfo> banks;
        for (const char* name : names)
            banks.push_back({String("%s.bank", name), String("sfx")});
        const int before = gBanksLoaded;
        ASSERT_TRUE(tolmar_fmod::loadBanks(banks));
        ASSERT_TRUE(pumpUntil([&] { return gBanksLoaded > before; }));
    }

    oracle::TempDir dir;
};

TEST_F(FmodWrapper, InitCreatesOneSystemWith128ChannelsAndDspBuffers) {
    const auto systems = kit::systems();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_TRUE(systems[0].initialized);
    EXPECT_EQ(systems[0].maxChannels, 128);
    EXPECT_EQ(systems[0].dspBufferLength, 2048u);
    EXPECT_EQ(systems[0].dspNumBuffers, 4);
}

TEST_F(FmodWrapper, CreateFailureLeavesNoSystem) {
    tolmar_fmod::shutdown();
    kit::setCreateResult(audio::kErrNotReady);
    logs().expectLog("FMOD::Studio::System::create error:");
    tolmar_fmod::init();
    EXPECT_TRUE(logs().contains("FMOD::Studio::System::create error: '"));
    EXPECT_FALSE(tolmar_fmod::playEventOwner("Promote_Epic", true));
    kit::setCreateResult(audio::kOk);
    tolmar_fmod::shutdown();
    tolmar_fmod::init(); // for TearDown
}

TEST_F(FmodWrapper, EventNamesResolveOnceTheStringsBankIsLoaded) {
    loadBanks({"Master"});
    // Before the strings bank: the lower-cased name is tried as a path.
    EXPECT_FALSE(tolmar_fmod::playEventOwner("Global_Unit_Select", true));
    EXPECT_TRUE(logs().contains("FMOD event not found: 'global_unit_select'"));

    loadBanks({"Master.strings"});
    struct Case {
        const char* name;
        const char* path; // null: not found
    };
    for (const Case& c : {Case{"Global_Unit_Select", "event:/Global/Global_Unit_Select"},
                          Case{"GLOBAL_unit_select", "event:/Global/Global_Unit_Select"},
                          Case{"event:/UI/Promote_Epic", "event:/UI/Promote_Epic"},
                          Case{"event:/Music/Missing", nullptr}, Case{"Nothing", nullptr}}) {
        SCOPED_TRACE(c.name);
        logs().clear();
        tolmar_fmod::EventHandle handle = tolmar_fmod::playEventOwner(c.name, true);
        if (c.path) {
            ASSERT_TRUE(handle);
            EXPECT_EQ(kit::instances().back().path, c.path);
            EXPECT_EQ(kit::instances().back().state, kit::InstanceState::Playing);
        } else {
            EXPECT_FALSE(handle);
            String lowered(c.name);
            lowered.toLower();
            EXPECT_TRUE(logs().contains(std::string("FMOD event not found: '") + lowered.data() + "'"));
        }
    }
}

TEST_F(FmodWrapper, VolumesAreClampedAndAppliedWhenTheVcaIsFetched) {
    for (auto [given, stored] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {0.25f, 0.25f}}) {
        tolmar_fmod::setMusicVolume(given);
        EXPECT_EQ(tolmar_fmod::getMusicVolume(), stored) << given;
    }
    tolmar_fmod::setSFXVolume(0.5f);
    EXPECT_EQ(kit::vcaVolume("vca:/Settings_Music_Volume"), -1.0f);
    loadBanks({"Master", "Master.strings"});
    EXPECT_EQ(kit::vcaVolume("vca:/Settings_Music_Volume"), 0.25f);
    EXPECT_EQ(kit::vcaVolume("vca:/Settings_SFX_Volume"), 0.5f);
    tolmar_fmod::setSFXVolume(2.0f);
    EXPECT_EQ(kit::vcaVolume("vca:/Settings_SFX_Volume"), 1.0f);
}

TEST_F(FmodWrapper, DelayedEventsPlayWhenTheirTimeIsReachedInQueueOrder) {
    loadBanks({"Master", "Master.strings"});
    const glm::vec2 at(10.0f, 20.0f);
    tolmar_fmod::playEventDelayed("Promote_Epic", &at, 0.25f);
    tolmar_fmod::playEventDelayed("Theme", nullptr, 0.1875f);
    tolmar_fmod::playEventDelayed("Global_Unit_Select", nullptr, 0.25f);
    const size_t before = kit::instances().size();
    for (int i = 0; i < 3; ++i)
        frame(0.0625f);
    ASSERT_EQ(kit::instances().size(), before + 1);
    frame(0.0625f); // the steps now reach 0.25
    const auto instances = kit::instances();
    ASSERT_EQ(instances.size(), before + 3);
    EXPECT_EQ(instances[before].path, "event:/Music/Theme");
    EXPECT_EQ(instances[before + 1].path, "event:/UI/Promote_Epic");
    EXPECT_EQ(instances[before + 2].path, "event:/Global/Global_Unit_Select");
    EXPECT_TRUE(instances[before + 1].has3D);
    EXPECT_EQ(instances[before + 1].attributes.position.y, 20.0f);
    EXPECT_EQ(instances[before + 1].attributes.up.z, -1.0f);
    // Fire and forget: released as soon as started.
    EXPECT_TRUE(instances[before + 1].released);
    EXPECT_EQ(instances[before + 1].state, kit::InstanceState::Playing);
}

TEST_F(FmodWrapper, ALastingUpdateErrorIsReportedOnceAndAgainWhenItChanges) {
    logs().expectLog("fmod error:");
    logs().expectLog("FMOD api error!");
    kit::setUpdateResult(audio::kErrInvalidParam);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(logs().count("fmod error: '"), 1u);
    kit::setUpdateResult(audio::kErrNotReady);
    frame();
    frame();
    EXPECT_EQ(logs().count("fmod error: '"), 2u);
    kit::setUpdateResult(audio::kOk);
    frame();
    kit::setUpdateResult(audio::kErrNotReady);
    frame();
    EXPECT_EQ(logs().count("fmod error: '"), 3u);
}

TEST_F(FmodWrapper, BanksLoadOncePerPathAndEachTaskSendsItsEvent) {
    logs().expectLog("Fail to open bank at path: 'sfx/Missing.bank'");
    loadBanks({"Master", "Missing", "Master"});
    loadBanks({"Master.strings", "Master"});
    EXPECT_EQ(gBanksLoaded, 2);
    EXPECT_TRUE(logs().contains("Fail to open bank at path: 'sfx/Missing.bank'"));
    EXPECT_EQ(kit::countCalls("System::loadBankMemory"), 2u);
    EXPECT_EQ(kit::systems()[0].numBanks, 2);
    EXPECT_TRUE(tolmar_fmod::playEventOwner("Theme", false));
    EXPECT_FALSE(tolmar_fmod::loadBanks({}));
}

TEST_F(FmodWrapper, AppEventsSuspendAndResumeTheMixer) {
    event::send<event::Id::AppDeactivating>();
    EXPECT_TRUE(kit::systems()[0].mixerSuspended);
    event::send<event::Id::AppActivated>();
    EXPECT_FALSE(kit::systems()[0].mixerSuspended);
}

TEST_F(FmodWrapper, DroppedHandlesStopAtOnceAndFadeOutStopsGently) {
    loadBanks({"Master", "Master.strings"});
    {
        tolmar_fmod::EventHandle dropped = tolmar_fmod::playEventOwner("Theme", true);
        tolmar_fmod::setParameter(dropped, "Intensity", 0.75f);
    }
    tolmar_fmod::EventHandle fading = tolmar_fmod::playEventOwner("Promote_Epic", true);
    tolmar_fmod::stop(fading, true);
    auto instances = kit::instances();
    EXPECT_EQ(instances[0].state, kit::InstanceState::Stopped);
    EXPECT_TRUE(instances[0].released);
    EXPECT_EQ(instances[0].parameters.at("Intensity"), 0.75f);
    EXPECT_EQ(instances[1].state, kit::InstanceState::Stopping);
    EXPECT_FALSE(instances[1].released);

    // Moving releases what the target held, without stopping it.
    tolmar_fmod::EventHandle other = tolmar_fmod::playEventOwner("Theme", true);
    fading = std::move(other);
    EXPECT_FALSE(other);
    instances = kit::instances();
    EXPECT_TRUE(instances[1].released);
    EXPECT_EQ(instances[1].state, kit::InstanceState::Stopping);
}

TEST_F(FmodWrapper, HandlesThatOutliveTheSystemDoNothing) {
    loadBanks({"Master", "Master.strings"});
    tolmar_fmod::EventHandle kept = tolmar_fmod::playEventOwner("Theme", true);
    ASSERT_TRUE(kept);
    tolmar_fmod::shutdown();
    kit::clearCalls();
    tolmar_fmod::setPaused(kept, true);
    tolmar_fmod::stopAndRelease(kept);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(kit::calls().empty());
    tolmar_fmod::init();
}

TEST_F(FmodWrapper, ListenerAndGlobalParametersReachTheSystem) {
    tolmar_fmod::setListenerPos({3.0f, 4.0f});
    tolmar_fmod::setGlobalParam("Danger", 0.5f);
    const auto system = kit::systems()[0];
    EXPECT_TRUE(system.hasListener);
    EXPECT_EQ(system.listener.position.x, 3.0f);
    EXPECT_EQ(system.listener.forward.y, 1.0f);
    EXPECT_EQ(system.parameters.at("Danger"), 0.5f);
}

TEST_F(FmodWrapper, ShutdownWaitsForARunningBankTaskThenReleasesTheSystem) {
    kit::holdBankLoads(true);
    ASSERT_TRUE(tolmar_fmod::loadBanks({{String("Master.bank"), String("sfx")}}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (kit::numHeldBankLoads() == 0 && std::chrono::steady_clock::now() < deadline)
        task::sleep(1);
    ASSERT_EQ(kit::numHeldBankLoads(), 1);
    // The bank read ends while shutdown waits.
    std::thread reader([] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!logs().contains("Trying to shutdown while banks are loading!") &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        kit::holdBankLoads(false);
    });
    tolmar_fmod::shutdown();
    reader.join();
    EXPECT_EQ(kit::numLiveSystems(), 0);
    EXPECT_EQ(kit::countCalls("System::release"), 1u);

    tolmar_fmod::init();
    EXPECT_EQ(kit::numLiveSystems(), 1);
    EXPECT_EQ(kit::systems().size(), 2u);
}

} // namespace
