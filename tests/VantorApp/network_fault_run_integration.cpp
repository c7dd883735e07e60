// The game as `vantor` runs it against the loopback fixture server while the
// network fails: the owner enter by a scripted fault, or the batch carrying a
// construction the player just made by a fault or because the server process
// was killed (and started again later). The native alert the fault ends in is
// drawn over the saved frames, its button restarts the game, and the enter
// after it lands on the mode map; the construction reached the server at most
// once (read back with protoc) and the game shows the server's base again.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/host/alert_view.h"
#include "platform/kit/screen.h"
#include "platform/metal/png_image.h"
#include "sources/Context/context.h"
#include "tests/VantorApp/build_walk.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace network_fault_run {

struct RunRecord {
    int alerts = 0;
    const kit::AlertController* shown = nullptr;
    int framesWithAlert = 0;
    std::string title, message;
    kit::Rect box;
    int framesOnMap = 0;
};
RunRecord gRun;

// Frames each alert stays up before it is answered: two saved frames show it.
constexpr int kFramesWithAlert = 12;
constexpr int kFramesOnMap = 5;

// Runs just before the n-th alert (from 1) is answered.
void (*gBeforePress)(int alert) = nullptr;

// As a player does: an alert up for a while is answered. True while one is up.
bool answerAlert() {
    const kit::AlertController* alert = host::presentedAlert();
    if (!alert) {
        gRun.shown = nullptr;
        return false;
    }
    if (alert != gRun.shown) {
        gRun.shown = alert;
        gRun.framesWithAlert = 0;
        if (gRun.alerts++ == 0) {
            gRun.title = alert->title();
            gRun.message = alert->message();
            gRun.box = host::layoutAlert(*alert, kit::Screen::main().bounds().size).box;
        }
    }
    if (++gRun.framesWithAlert == kFramesWithAlert) {
        if (gBeforePress)
            gBeforePress(gRun.alerts);
        EXPECT_TRUE(host::pressAlertButton(0));
    }
    return true;
}

// After an alert was answered: a few frames on the mode map end the run.
// True on the frame that ends it.
bool endBackOnTheMap() {
    const Page* page = page_manager::getCurrentPage();
    if (gRun.alerts == 0 || gameAPI::context::getMode() != gameAPI::context::Mode::Owner || !page ||
        page->getName() != "ModeMapPage" || ++gRun.framesOnMap != kFramesOnMap)
        return false;
    std::raise(SIGTERM);
    return true;
}

// Each alert is answered, until the game enters.
void watchFrame(float) {
    if (!answerAlert())
        endBackOnTheMap();
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class NetworkFaultRun : public game_run::RootRun {
protected:
    void SetUp() override {
        RootRun::SetUp();
        // Frames go as fast as they can; the host still waits for a request
        // in flight until its answer or its time-out.
        options.frames = limitSeconds() * run_stages::kSecond;
    }
    void TearDown() override {
        gBeforePress = nullptr;
        game_run::RootRun::TearDown();
    }

    void faultTheFirstEnterThenAnswerTheAlert(const nlohmann::json& script) {
        gRun = RunRecord();
        test_support::logs().expectLog("GameCenter login failed with error");
        ASSERT_TRUE(server.script(script));
        EXPECT_EQ(run(kGameHooks), 0);
        ASSERT_GE(gRun.alerts, 1) << "the fault ended in an alert";
        EXPECT_NE(gRun.message.find("(error code: "), std::string::npos) << gRun.message;
        EXPECT_GE(framesShowingTheAlert(), 1);
        ASSERT_EQ(gRun.framesOnMap, kFramesOnMap) << "the restart entered again and opened the map";
        EXPECT_GE(recordsOf("/proto_gs_api/owner/enter").size(), 2u);
    }

    // Saved frames whose pixels show the alert's light box over a dimmed frame.
    int framesShowingTheAlert() const {
        int showing = 0;
        for (const std::string& file : savedFrames()) {
            png_io::Image frame;
            if (!png_io::read(file, frame))
                continue;
            const uint8_t* inBox =
                frame.pixel(uint32_t(gRun.box.origin.x + 3), uint32_t(gRun.box.origin.y + 3));
            showing += inBox[0] == 0xF2 && inBox[1] == 0xF2 && inBox[2] == 0xF2;
        }
        return showing;
    }
};

TEST_F(NetworkFaultRun, AMaintenanceAnswerEndsInTheDrawnAlertWhosePressEntersAgain) {
    faultTheFirstEnterThenAnswerTheAlert(
        {{"path", "owner/enter"}, {"action", "status"}, {"status", 503}, {"count", 1}});
}

TEST_F(NetworkFaultRun, DroppedEntersEndInTheDrawnAlertWhosePressEntersAgain) {
    faultTheFirstEnterThenAnswerTheAlert({{"path", "owner/enter"}, {"action", "drop"}, {"count", 3}});
}

TEST_F(NetworkFaultRun, ABadEnvelopeEndsInTheDrawnAlertWhosePressEntersAgain) {
    faultTheFirstEnterThenAnswerTheAlert({{"path", "owner/enter"}, {"action", "bad_envelope"}, {"count", 1}});
}

// The client gives up at its own time-out while the server still holds the
// request; the headless host waits for it in real time.
TEST_F(NetworkFaultRun, AnEnterHeldPastItsTimeOutEndsInTheDrawnAlertWhosePressEntersAgain) {
    faultTheFirstEnterThenAnswerTheAlert({{"path", "owner/enter"}, {"action", "hold"}, {"count", 1}});
}

// ---- A construction made while the network fails

// How the batch carrying the construction fails: a script on its path, or
// (empty script) the server process killed before the buy is tapped and
// started again once the enter after the first alert failed too.
struct BatchFault {
    const char* name;
    nlohmann::json script;
    // Batches holding the construction the server's log shows: a scripted
    // fault takes the request before it fails it, a killed server never sees it.
    size_t batchesReceived;
};

void PrintTo(const BatchFault& fault, std::ostream* out) {
    *out << fault.name;
}

struct ActionRecord {
    build_walk::BuildWalk walk;
    bool builtOnScreen = false;
    size_t airportsAfter = 0;
    bool restarted = false;
};
ActionRecord gActions;
test_support::FixtureServer* gServer = nullptr;
const BatchFault* gFault = nullptr;

bool serveTheBase() {
    return gServer->scenario(build_walk::kOwnerFile) && gServer->setServerTime(build_walk::kT0);
}

void armTheFault() {
    if (gFault->script.is_null())
        gServer->kill();
    else
        EXPECT_TRUE(gServer->script(gFault->script));
}

void restartAtTheSecondAlert(int alert) {
    if (alert == 2 && gFault->script.is_null())
        gActions.restarted = gServer->restart() && serveTheBase();
}

void watchActionFrame(float) {
    if (answerAlert())
        return;
    if (gRun.alerts == 0) {
        gActions.walk.frame(&armTheFault);
        gActions.builtOnScreen =
            gActions.builtOnScreen || (gActions.walk.stage() == build_walk::BuildWalk::Stage::Bought &&
                                       build_walk::airports().size() > gActions.walk.airportsBefore());
        return;
    }
    if (endBackOnTheMap())
        gActions.airportsAfter = build_walk::airports().size();
}

constexpr VantorViewController::GameHooks kActionHooks = game_run::FrameWatch<watchActionFrame>::kHooks;

class NetworkFaultActionRun : public NetworkFaultRun, public testing::WithParamInterface<BatchFault> {};

TEST_P(NetworkFaultActionRun, AConstructionWhoseBatchFailsReachesTheServerAtMostOnceAndIsRolledBack) {
    gRun = RunRecord();
    gActions = ActionRecord();
    gServer = &server;
    gFault = &GetParam();
    gBeforePress = &restartAtTheSecondAlert;
    options.screenshotEvery = build_walk::kSecond / 4;
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(serveTheBase());
    EXPECT_EQ(run(kActionHooks), 0);
    gServer = nullptr;

    // The server's word first, as a batch sent again may well be answered:
    // the construction arrived at most once, no batch twice.
    const std::vector<std::string> batches = kru_page_run::recordedActions(server);
    const auto received = std::count_if(batches.begin(), batches.end(), [](const std::string& text) {
        return text.find("add_building") != std::string::npos;
    });
    EXPECT_EQ(static_cast<size_t>(received), GetParam().batchesReceived);
    // No batch of the run, whatever it held, arrived twice.
    const auto applies = recordsOf("/proto_gs_api/owner/apply_actions");
    std::set<std::string> bodies;
    for (const auto& record : applies)
        bodies.insert(record["message_b64"].get<std::string>());
    EXPECT_EQ(bodies.size(), applies.size()) << "a batch arrived twice";

    const build_walk::BuildWalk& walk = gActions.walk;
    ASSERT_TRUE(walk.tappedBuy()) << "stopped at walk stage " << int(walk.stage()) << "; on screen "
                                  << walk.lastScreen();
    EXPECT_TRUE(gActions.builtOnScreen) << "the construction was shown before its batch went";
    ASSERT_GE(gRun.alerts, 1) << "the failed batch ended in an alert";
    EXPECT_NE(gRun.message.find("(error code: "), std::string::npos) << gRun.message;
    EXPECT_GE(framesShowingTheAlert(), 1);
    if (GetParam().script.is_null()) {
        EXPECT_TRUE(gActions.restarted);
        EXPECT_GE(gRun.alerts, 2) << "the enter while the server was down ended in an alert too";
    }
    ASSERT_EQ(gRun.framesOnMap, kFramesOnMap) << "the restart entered again and opened the map";

    // The enter after the restart knows of no airport added, and the game shows it.
    EXPECT_EQ(gActions.airportsAfter, walk.airportsBefore()) << "rolled back on screen";
}

const BatchFault kBatchFaults[] = {
    {"Dropped", {{"path", "owner/apply_actions"}, {"action", "drop"}, {"count", 1}}, 1},
    {"Maintenance",
     {{"path", "owner/apply_actions"}, {"action", "status"}, {"status", 503}, {"count", 1}},
     1},
    {"BadEnvelope", {{"path", "owner/apply_actions"}, {"action", "bad_envelope"}, {"count", 1}}, 1},
    // Past the client's time-out, which the headless host waits for in real time.
    {"HeldPastTheTimeOut", {{"path", "owner/apply_actions"}, {"action", "hold"}, {"count", 1}}, 1},
    {"ServerKilledAndRestarted", nullptr, 0},
};

INSTANTIATE_TEST_SUITE_P(Faults, NetworkFaultActionRun, testing::ValuesIn(kBatchFaults),
                         [](const testing::TestParamInfo<BatchFault>& info) { return info.param.name; });

} // namespace network_fault_run
