// The tutorial's road into the campaign as `vantor` runs it: the fixture
// server enters a KRU player in the tutorial's third battle who has won the
// first country's first two missions, the tutorial's layer comes up, and the
// page context opens the campaign page as its tutorial variant once the
// downloader fetched the campaign's packs, which the fixture server offers as
// archives made by Python's zipfile. The run ends on the page's first frame.
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/reachability/reachability.h"
#include "sources/Context/context.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/TolmarEngine/native/common/content_harness.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace campaign_enter_run {
namespace {

struct RunRecord {
    std::string firstPage;
    bool layerUp = false;
    std::string lastScreen;
};
RunRecord gRun;

void watchFrame(float) {
    gRun.lastScreen = run_screens::screensShowing();
    const Page* page = page_manager::getCurrentPage();
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner || !page || !gRun.firstPage.empty())
        return;
    gRun.firstPage = page->getName();
    gRun.layerUp = tutorial_logic::ui::lib::isInitialised();
    std::raise(SIGTERM);
}

constexpr const VantorViewController::GameHooks& kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class CampaignEnterRun : public game_run::RootRun {
protected:
    // The campaign page's downloaded packs, each an archive served from /files/.
    void serveCampaignPacks() {
        nlohmann::json entries = nlohmann::json::array();
        for (const std::string name : {"campaign", "region_tutorial_1"}) {
            const std::string file = server.filesDir() + "/" + name + ".zip";
            zip.make(file, {{name + "_notes.txt", name}}, true);
            entries.push_back({{"name", name},
                               {"type", "archive"},
                               {"url", "files/" + name + ".zip"},
                               {"size", int64_t(std::filesystem::file_size(file))},
                               {"state", "v1"}});
        }
        ASSERT_TRUE(server.serveContent({{"entries", entries}}));
        // On wifi, so the download starts by itself.
        reach::testing::setFlags(reach::kReachable);
    }

    content_test::ZipTool zip;
};

TEST_F(CampaignEnterRun, TheThirdBattlesLessonEntersOnTheTutorialsCampaignPage) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("campaign_enter.textproto"));
    ASSERT_NO_FATAL_FAILURE(serveCampaignPacks());
    EXPECT_EQ(run(kGameHooks), 0);
    EXPECT_EQ(gRun.firstPage, "CampaignPage_Tutorial") << "on screen: " << gRun.lastScreen;
    EXPECT_TRUE(gRun.layerUp);
}

} // namespace
} // namespace campaign_enter_run
