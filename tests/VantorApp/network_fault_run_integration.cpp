// The game as `vantor` runs it against the loopback fixture server whose owner
// enter fails by a scripted fault: the native alert the fault ends in is drawn
// over the saved frames, its button restarts the game, and the second enter
// lands on the mode map.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/host/alert_view.h"
#include "platform/kit/screen.h"
#include "platform/metal/png_image.h"
#include "sources/Context/context.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <csignal>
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

// As a player does: each alert is answered, until the game enters.
void watchFrame(float) {
    if (const kit::AlertController* alert = host::presentedAlert()) {
        if (alert != gRun.shown) {
            gRun.shown = alert;
            gRun.framesWithAlert = 0;
            if (gRun.alerts++ == 0) {
                gRun.title = alert->title();
                gRun.message = alert->message();
                gRun.box = host::layoutAlert(*alert, kit::Screen::main().bounds().size).box;
            }
        }
        if (++gRun.framesWithAlert == kFramesWithAlert)
            EXPECT_TRUE(host::pressAlertButton(0));
        return;
    }
    gRun.shown = nullptr;
    const Page* page = page_manager::getCurrentPage();
    if (gRun.alerts == 0 || gameAPI::context::getMode() != gameAPI::context::Mode::Owner || !page ||
        page->getName() != "ModeMapPage")
        return;
    if (++gRun.framesOnMap == kFramesOnMap)
        std::raise(SIGTERM);
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class NetworkFaultRun : public game_run::RootRun {
protected:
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

} // namespace network_fault_run
