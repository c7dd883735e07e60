// A downloaded pack on screen in a run of the game through the real host and
// game root: the fixture server offers the campaign's packs as archives made
// by Python's zipfile, the downloader fetches them over real libcurl, the
// content module validates and installs them and the pack manager mounts
// them; the player goes from the mode map to the campaign, and the region's
// first slide shows its picture (an atlas the bundle's list names) and its
// text, both read from the archive. That frame is compared with the committed
// golden; the analytics heard the downloader's states and its first speed.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "platform/metal/png_image.h"
#include "platform/reachability/reachability.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/context.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"
#include "tests/TolmarEngine/native/common/content_harness.h"
#include "tests/VantorApp/fixed_frames.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace downloaded_pack_run {

using run_stages::kSecond;
using run_screens::currentPageNamed;
using run_screens::hudShowing;
using run_screens::topPopup;

constexpr int64_t kT0 = 1767744000;
constexpr const char* kSlideText = "Spring 1940: the front reaches the Meuse.";

enum class Stage { ToMap, ToCampaign, OnCampaign, SlideShown, Done };

struct RunRecord : run_stages::Progress<Stage> {
    std::string slideText;
    std::string slideMaterial;
    bool slideMaterialLoaded = false;
    std::string lastScreen;
};
RunRecord gRun;
game_run::FixedFrames gFixed;
UIElement* slideChild(const char* path) {
    BasePage* popup = topPopup();
    if (!popup || popup->getName() != campaign::ui::CampaignSlidesPopup::getPageName() || !popup->getRoot())
        return nullptr;
    return popup->getRoot()->getChildByPath(path);
}

void readSlide() {
    if (UIElement* text = slideChild("Slide.SlideText.Text"))
        gRun.slideText = text->getProp<UIPText>()->getText();
    if (UIElement* image = slideChild("Slide.Image"))
        if (const Material* material = image->getProp<UIPImage>()->getMaterial()) {
            gRun.slideMaterial = material->getName().data();
            gRun.slideMaterialLoaded = !material->isPlaceholder();
        }
}

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    gRun.lastScreen = run_screens::screensShowing();
    switch (gRun.stage) {
    case Stage::ToMap:
        if (currentPageNamed("ModeMapPage") && gRun.framesInStage > kSecond) {
            // As the game modes' campaign card does.
            BasePage::changePage("CampaignPage", Page::Params(), 0.3f);
            gRun.moveTo(Stage::ToCampaign);
        }
        break;
    case Stage::ToCampaign:
        if (currentPageNamed("CampaignPage") && hudShowing("CampaignPage") && !topPopup())
            gRun.moveTo(Stage::OnCampaign);
        break;
    case Stage::OnCampaign:
        if (gRun.framesInStage == kSecond) {
            // As the page does when the player has reached a new stage.
            campaign::ui::CampaignSlidesPopup::setCountry(gameAPI::Country::France);
            PopupPage::show(campaign::ui::CampaignSlidesPopup::getPageName(), nullptr);
            gRun.moveTo(Stage::SlideShown);
        }
        break;
    case Stage::SlideShown:
        if (gRun.framesInStage == 2 * kSecond) {
            readSlide();
            gFixed.keeper().keepNext();
        } else if (gRun.framesInStage > 2 * kSecond && !gFixed.keeper().waiting()) {
            gRun.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

void init() {
    gFixed.fix();
    root::init();
    vary::addHandler(watchFrame, 0);
}

void shutdown() {
    vary::removeHandler(watchFrame);
    root::shutdown();
    gFixed.release();
}

constexpr VantorViewController::GameHooks kGameHooks{init, shutdown};

// The region's slide atlas as the bundle's list names it: on a 512 × 1024
// texture (atlases are power-of-two sized), three 320 × 200 frames one above
// the other, each four bands of colour under a diagonal, which no placeholder
// looks like.
constexpr uint32_t kSlideWidth = 320;
constexpr uint32_t kSlideHeight = 200;
constexpr uint32_t kAtlasWidth = 512;
constexpr uint32_t kAtlasHeight = 1024;

std::string slidesAtlasPicture(const std::string& path) {
    png_io::Image image(kAtlasWidth, kAtlasHeight);
    static constexpr uint8_t kBands[4][3] = {{200, 40, 40}, {40, 160, 60}, {40, 70, 200}, {230, 200, 40}};
    for (uint32_t y = 0; y < 3 * kSlideHeight; ++y)
        for (uint32_t x = 0; x < kSlideWidth; ++x) {
            uint8_t* p = image.pixel(x, y);
            const uint8_t* band = kBands[(x * 4 / kSlideWidth + y / kSlideHeight) % 4];
            const bool diagonal = (x + kSlideWidth - (y % kSlideHeight) * 8 / 5) % kSlideWidth < 6;
            for (int c = 0; c < 3; ++c)
                p[c] = diagonal ? 255 : band[c];
            p[3] = 255;
        }
    EXPECT_TRUE(png_io::write(path, image));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string slidesAtlasFrames() {
    std::string frames;
    for (int slide = 1; slide <= 3; ++slide)
        frames += "<key>slide_france_0" + std::to_string(slide) + "</key><dict><key>height</key><integer>" +
                  std::to_string(kSlideHeight) + "</integer><key>width</key><integer>" +
                  std::to_string(kSlideWidth) +
                  "</integer><key>x</key><integer>0</integer><key>y</key><integer>" +
                  std::to_string((slide - 1) * kSlideHeight) + "</integer></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>texture</key><dict><key>height</key><integer>" +
           std::to_string(kAtlasHeight) + "</integer><key>width</key><integer>" +
           std::to_string(kAtlasWidth) + "</integer></dict></dict></plist>\n";
}

class DownloadedPackRun : public game_run::RootRun {
protected:
    // The check's answer: each archive served from /files/.
    nlohmann::json entry(const std::string& name) const {
        const std::string file = server.filesDir() + "/" + name + ".zip";
        return {{"name", name},
                {"type", "archive"},
                {"url", "files/" + name + ".zip"},
                {"size", int64_t(std::filesystem::file_size(file))},
                {"state", "v1"}};
    }

    content_test::ZipTool zip;
    oracle::TempDir scratch;
};

TEST_F(DownloadedPackRun, TheCampaignShowsTheDownloadedRegionsSlide) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
    ASSERT_TRUE(server.setServerTime(kT0));
    zip.make(server.filesDir() + "/region_france.zip",
             {{"slides_france.png", slidesAtlasPicture(scratch.file("slides.png"))},
              {"slides_france.plist", slidesAtlasFrames()},
              {"slides_eng.txt", std::string(kSlideText) + "\nThe second slide\nThe third slide"}},
             true);
    zip.make(server.filesDir() + "/campaign.zip", {{"campaign_notes.txt", "campaign"}}, true);
    ASSERT_TRUE(server.serveContent({{"entries", {entry("region_france"), entry("campaign")}}}));
    // On wifi, so the download popup starts by itself; the machine's own
    // routes do not matter.
    reach::testing::setFlags(reach::kReachable);
    options.screenshotsDir.clear();

    EXPECT_EQ(run(kGameHooks), 0);
    if (!gFixed.keeper().kept().empty())
        test_support::expectMatchesGolden(gFixed.keeper().kept()[0], "vantor", "downloaded_region_slide", 2);
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << ", on screen: " << gRun.lastScreen;
    EXPECT_EQ(gRun.slideText, kSlideText);
    EXPECT_EQ(gRun.slideMaterial, "slide_france_01");
    EXPECT_TRUE(gRun.slideMaterialLoaded);
    // What the installed archive holds is what the server sent.
    EXPECT_EQ(zip.hash(options.homeDir + "/Documents/downloadable_content/region_france.zip"),
              zip.hash(server.filesDir() + "/region_france.zip"));
    // The analytics heard the downloader's states and its first speed, once.
    std::vector<std::string> states;
    size_t speeds = 0;
    for (const game_analytics::testing::Report& report : game_analytics::testing::reports()) {
        if (report.name == "downloader_state_changed")
            states.push_back(report.params);
        speeds += report.name == "first_avg_download_speed";
    }
    EXPECT_NE(std::find(states.begin(), states.end(), "state|Downloading"), states.end());
    EXPECT_EQ(std::find(states.begin(), states.end(), "state|Invalid"), states.end());
    EXPECT_EQ(speeds, 1u);
}

} // namespace downloaded_pack_run
