// A player on the typical base buys the premium shop's first gold pack (80
// gold and 10 VIP points) while the server's receipt check goes wrong, or the
// game is killed (SIGKILL) at a step of the purchase; the next start on the
// same home delivers the pack once. The first start runs in a child process of
// the test, so the store's unfinished transaction reaches the next start only
// through its file in the home, as a platform's payment queue keeps it; the
// next start runs in the test's own process. Each case ends with the gold and
// points granted once (the server's enter, read by the game, holds them once
// more than the owner file), the transaction finished, and, where the check
// failed in front of the player, the alert that said why.
#include "TolmarEngine/native/core/Vary.h"
#include "platform/host/alert_view.h"
#include "platform/store/store.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/VantorApp/gold_pack_owner.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/base64_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace gold_pack_restart_run {
namespace {

using run_stages::kSecond;

using namespace gold_pack_owner;

enum class Stage { ToMap, InShop, Confirming, Buying, Done };

struct RunRecord {
    run_stages::Progress<Stage> progress;
    std::string alertTitle;
    std::string alertMessage;
    uint64_t gold = 0;
    uint64_t vipPoints = 0;
    int framesSettled = 0;
};
RunRecord gRun;

// The first start: from the mode map into the premium shop, whose first pack
// is bought and confirmed as a player does; an alert over the purchase ends
// the run.
void buyFrame(float) {
    RunRecord& run = gRun;
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++run.progress.framesInStage;
    switch (run.progress.stage) {
    case Stage::ToMap:
        if (BasePage* home = run.progress.settledHome();
            home && run_stages::tapPath(home->getRoot(), "Content.Shop"))
            run.progress.moveTo(Stage::InShop);
        break;
    case Stage::InShop:
        if (BasePage* shop = run.progress.settledPopup("ShopByHardPopup")) {
            UIElement* card = shop->getRoot()->findChild("0");
            if (UIElement* buy = card ? card->findChild("Button") : nullptr) {
                test_support::tapOnScreen(buy);
                run.progress.moveTo(Stage::Confirming);
            }
        }
        break;
    case Stage::Confirming:
        if (BasePage* dialog = run.progress.settledPopup("YesNoDialog")) {
            test_support::tapOnScreen(dialog->getRoot()->findChild("Button"));
            run.progress.moveTo(Stage::Buying);
        }
        break;
    case Stage::Buying:
        // The store's wait alert ("Please wait...") has no title.
        if (const kit::AlertController* alert = host::presentedAlert(); alert && !alert->title().empty()) {
            run.alertTitle = alert->title();
            run.alertMessage = alert->message();
            run.progress.finish(Stage::Done);
        }
        break;
    case Stage::Done:
        break;
    }
}

// The next start: once the store holds nothing unfinished and the game stands
// on the mode map with no request under way for three seconds, the gold and
// points it shows end the run.
void deliverFrame(float) {
    RunRecord& run = gRun;
    if (run.progress.stage == Stage::Done || gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    const bool settled = store::testing::unfinished().empty() && !gameAPI::context::isRequesting() &&
                         run_screens::currentPageNamed("ModeMapPage");
    run.framesSettled = settled ? run.framesSettled + 1 : 0;
    if (run.framesSettled < 3 * kSecond)
        return;
    const gameAPI::Resources& resources = PlayerProfile::getResources();
    run.gold = resources.getAmount(gameAPI::resource::Type::Gold);
    run.vipPoints = resources.getAmount(gameAPI::resource::Type::VipPoints);
    run.progress.finish(Stage::Done);
}

// How the first start ends.
enum class FirstStart {
    // The failure's alert ended it.
    Alerted,
    // It was killed while the server held its receipt check.
    KilledDuringCheck,
};

class GoldPackRestartRun : public game_run::RootRun {
protected:
    int limitSeconds() const override { return 120; }

    void SetUp() override {
        RootRun::SetUp();
        // Frames go as fast as they can; the host still waits for requests.
        options.frames = limitSeconds() * kSecond;
        options.screenshotsDir.clear();
        ASSERT_TRUE(enterOwner(kOwnerFile, kT0));
    }

    // The first start in a child process, its check met by `script`; true
    // when it ended as `end` says. For a kill, the held check is then let go.
    bool firstStart(const nlohmann::json& script, FirstStart end) {
        if (!server.script(script))
            return false;
        gRun = RunRecord();
        const pid_t child = fork();
        if (child == 0) {
            const int status = run(game_run::FrameWatch<buyFrame>::kHooks);
            const bool alerted = gRun.alertTitle == "Purchase not completed" &&
                                 gRun.alertMessage.find("next time the game starts") != std::string::npos;
            std::ofstream(firstStartNote())
                << "exit " << status << ", stage " << static_cast<int>(gRun.progress.stage) << " at "
                << run_screens::screensShowing() << ", alert '" << gRun.alertTitle
                << "': " << gRun.alertMessage << "\n";
            _exit(alerted ? 0 : 1);
        }
        if (child < 0)
            return false;
        int status = 0;
        if (end == FirstStart::Alerted) {
            waitpid(child, &status, 0);
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds());
        bool checking = false;
        while (!(checking = !recordsOf(kCheckPath).empty()) && std::chrono::steady_clock::now() < limit &&
               waitpid(child, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const bool killed = kill(child, SIGKILL) == 0;
        waitpid(child, &status, 0);
        return checking && killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && server.release();
    }

    // Where the first start stood when it ended by itself.
    std::string firstStartNote() const { return dir + "/first_start.txt"; }
    std::string firstStartEnd() const {
        std::ifstream in(firstStartNote());
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The next start on the same home; the test's own process never ran one.
    void nextStart() {
        gRun = RunRecord();
        EXPECT_EQ(run(game_run::FrameWatch<deliverFrame>::kHooks), 0);
        ASSERT_EQ(gRun.progress.stage, Stage::Done) << run_screens::screensShowing();
    }

    // What every case ends with.
    void expectDeliveredOnce() {
        EXPECT_EQ(gRun.gold, kOwnersGold + kPackGold) << "the pack's gold, once";
        EXPECT_EQ(gRun.vipPoints, kPackVipPoints);
        const std::vector<nlohmann::json> checks = recordsOf(kCheckPath);
        ASSERT_GE(checks.size(), 2u);
        // The next start checked the receipt the store kept, as a forgotten purchase.
        const nlohmann::json& last = checks.back();
        std::string forgotten, receipt, firstReceipt;
        for (const nlohmann::json& arg : last["args"]) {
            if (arg["key"] == "collect_forgotten")
                forgotten = test_support::decodeBase64(arg["value_b64"].get<std::string>());
            if (arg["key"] == "receipt_data")
                receipt = arg["value_b64"].get<std::string>();
        }
        for (const nlohmann::json& arg : checks.front()["args"])
            if (arg["key"] == "receipt_data")
                firstReceipt = arg["value_b64"].get<std::string>();
        EXPECT_EQ(forgotten, std::string(1, '\x01'));
        EXPECT_EQ(receipt, firstReceipt) << "the receipt of the first start's payment";
        // Finished: the store's file holds nothing for a later start.
        store::testing::relaunch();
        EXPECT_TRUE(store::testing::unfinished().empty());
    }
};

TEST_F(GoldPackRestartRun, AnAnswerLostAfterTheGrantIsAlertedAndDeliveredOnceAtTheNextStart) {
    ASSERT_TRUE(firstStart({{"path", "inapppurchases/check_receipt_apple"},
                            {"action", "drop"},
                            {"owner_answer", true},
                            {"count", 1}},
                           FirstStart::Alerted))
        << "the failed check ended in its alert: " << firstStartEnd();
    ASSERT_NO_FATAL_FAILURE(nextStart());
    expectDeliveredOnce();
}

TEST_F(GoldPackRestartRun, ARefusedCheckIsAlertedAndDeliveredOnceAtTheNextStart) {
    ASSERT_TRUE(firstStart(
        {{"path", "inapppurchases/check_receipt_apple"}, {"action", "status"}, {"status", 503}, {"count", 1}},
        FirstStart::Alerted))
        << "the refused check ended in its alert: " << firstStartEnd();
    ASSERT_NO_FATAL_FAILURE(nextStart());
    expectDeliveredOnce();
}

TEST_F(GoldPackRestartRun, AKillAfterTheServerAcceptedTheCheckDeliversOnceAtTheNextStart) {
    ASSERT_TRUE(firstStart({{"path", "inapppurchases/check_receipt_apple"},
                            {"action", "hold"},
                            {"owner_answer", true},
                            {"count", 1}},
                           FirstStart::KilledDuringCheck));
    ASSERT_NO_FATAL_FAILURE(nextStart());
    expectDeliveredOnce();
}

TEST_F(GoldPackRestartRun, AKillAfterTheStoresPaymentBeforeTheCheckDeliversOnceAtTheNextStart) {
    ASSERT_TRUE(firstStart({{"path", "inapppurchases/check_receipt_apple"}, {"action", "hold"}, {"count", 1}},
                           FirstStart::KilledDuringCheck));
    ASSERT_NO_FATAL_FAILURE(nextStart());
    expectDeliveredOnce();
}

} // namespace
} // namespace gold_pack_restart_run
