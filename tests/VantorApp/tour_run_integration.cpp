// The committed touch tours (tests/fixtures/tours/tours.txt) played by the
// game's executable, headless, each on its fixture owner, by touches at screen
// positions only, as a player taps. A tour fails on any log line of a fault a
// player would meet, and the frames the tours save make one contact sheet,
// compared with its golden. The host's virtual clock and fixed step, the
// server's fixed clock and the seeds of the battles' and the UI's random
// numbers make the frames the same on every run. The runs report every
// config key they read and the bundle lacks.
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/game_process.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/contact_sheet.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tour_run {

// What the engine and the game log for each fault a tour must not meet.
constexpr std::string_view kFaultTexts[] = {
    "!!!!!assertion fault in file ",                         // a soft or hard check's report
    "Couldn't get localization string '",                    // a text key without its text
    "FMOD event not found: '",                               // a sound event no bank holds
    "Fail to set image of UI element with path '",           // an atlas frame no atlas holds: an image's,
    "Fail to set button state info of UI element at path '", // a button state's,
    "Could not get material '",                              // a sprite's,
    "Couldn't find material with name '",                    // a game tool's
    "Fail to find atlas with name '",                        // a page's atlas
    "Couldn't create page by name '",                        // a page nobody registered
    "Fail to create page with name '",                       // a popup nobody registered
    "Do you forgot to unload pack '",                        // a pack still loaded at shutdown
    "config key missing: ",                                  // a config key the bundle lacks
    "Item info with name '",                                 // a product the purchases config lacks
    "runtime error: ",                                       // undefined behaviour
    "ERROR: AddressSanitizer",                               // a memory fault
};

// The run's clock: ten frames a second, every fiftieth (five seconds) saved.
constexpr const char* kFixedStep = "0.1";
constexpr int kEvery = 50;
constexpr int kDefaultFrames = 1200;
// The typical base's now; the owner states' timers count from it.
constexpr int64_t kDefaultServerTime = 1767744000;
constexpr const char* kBattleSeed = "7";
constexpr const char* kRandomSeed = "7";
// A deployment's advertising networks: the VYX battle's mercenary comes by a
// rewarded video.
constexpr const char* kAdNetworks =
    "Unity,AdMob,Tapligh,Facebook,AppLovin,Appodeal,Yandex,Telegram,VK,Gamepush";
// The main campaign's packs, downloaded content as a deployment offers it:
// its page's own and the regions of the typical base's and the battle
// owners' campaigns.
const std::vector<std::string> kCampaignPacks = {"campaign", "region_france", "region_tutorial_1"};
// One raster thread draws the same frames as many, and spends about a fifth
// less CPU on them than a thread a core.
// Thumbnails a quarter of the 1024 x 768 frames, six to a row.
constexpr uint32_t kShrink = 4;
constexpr uint32_t kColumns = 6;

// One line of the manifest: "<touch file> <owner> [frames=N] [time=T] [sheet=no]".
struct Tour {
    std::string touches;
    std::string owner;
    int frames = kDefaultFrames;
    int64_t serverTime = kDefaultServerTime;
    // Whether its saved frames go on the contact sheet.
    bool onSheet = true;
};

std::optional<Tour> parseTour(const std::string& line, std::string& error) {
    std::istringstream words(line);
    Tour tour;
    if (!(words >> tour.touches >> tour.owner)) {
        error = "needs a touch file and an owner";
        return std::nullopt;
    }
    for (std::string option; words >> option;) {
        const size_t equals = option.find('=');
        const std::string name = option.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : option.substr(equals + 1);
        size_t used = 0;
        try {
            if (name == "frames")
                tour.frames = std::stoi(value, &used);
            else if (name == "time")
                tour.serverTime = std::stoll(value, &used);
            else if (name == "sheet" && value == "no") {
                tour.onSheet = false;
                used = value.size();
            }
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != value.size()) {
            error = "bad option '" + option + "'";
            return std::nullopt;
        }
    }
    return tour;
}

std::vector<Tour> readManifest(const std::string& path) {
    std::vector<Tour> tours;
    std::ifstream in(path);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::string error;
        if (std::optional<Tour> tour = parseTour(line, error))
            tours.push_back(*tour);
        else
            ADD_FAILURE() << path << ":" << number << ": " << error;
    }
    return tours;
}

// The lines of a run's output that tell of a fault.
std::vector<std::string> faultLines(const std::string& output) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (std::any_of(std::begin(kFaultTexts), std::end(kFaultTexts),
                        [&line](std::string_view text) { return line.find(text) != std::string::npos; }))
            found.push_back(line);
    return found;
}

std::vector<png_io::Image> savedFrames(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<png_io::Image> frames;
    for (const auto& path : paths) {
        png_io::Image frame;
        std::string error;
        EXPECT_TRUE(png_io::read(path.string(), frame, &error)) << path << ": " << error;
        frames.push_back(std::move(frame));
    }
    return frames;
}

TEST(TourRun, EveryTourPlaysWithoutAFaultAndItsFramesMatchTheSheet) {
    const std::string tours = test_support::sourceDir() + "/tests/fixtures/tours";
    const std::vector<Tour> manifest = readManifest(tours + "/tours.txt");
    ASSERT_FALSE(manifest.empty());
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.offerContent(kCampaignPacks));
    const std::filesystem::path scratch = test_support::makeTempDir("vantor-tour-");
    std::ofstream(scratch / "settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                        << "signing_key = " << test_support::kTestSigningKey << "\n"
                                        << "random_seed = " << kRandomSeed << "\n"
                                        << "report_missing_config_keys = yes\n"
                                        << "ad_network_names = " << kAdNetworks << "\n"
                                        << "ad_mediation_provider = max\n"
                                        << "raster_threads = 1\n";

    std::vector<png_io::Image> frames;
    for (size_t index = 0; index < manifest.size(); ++index) {
        const Tour& tour = manifest[index];
        SCOPED_TRACE(tour.touches + " on " + tour.owner);
        ASSERT_TRUE(server.reset());
        ASSERT_TRUE(server.scenario(tour.owner + ".textproto"));
        ASSERT_TRUE(server.setServerTime(tour.serverTime));
        const std::filesystem::path run = scratch / std::to_string(index);
        std::filesystem::create_directories(run);
        const game_run::Stopped stopped = game_run::runGameUntil(
            "--settings " + (scratch / "settings").string() + " --ca " + server.caFile() + " --home " +
                (run / "home").string() + " --bundle " + test_support::sourceDir() + " --touches " + tours +
                "/" + tour.touches + " --frames " + std::to_string(tour.frames) + " --fixed-step " +
                kFixedStep + " --every " + std::to_string(kEvery) + " --screenshots " +
                (run / "frames").string() + " --battle-seed " + kBattleSeed,
            (run / "out").string(), [] { return false; }, std::chrono::seconds(600));
        const std::string output = oracle::readFile((run / "out").string());
        EXPECT_TRUE(stopped.ended) << "the run did not end in time\n" << output;
        EXPECT_EQ(stopped.status, 0) << output;
        for (const std::string& line : faultLines(output))
            ADD_FAILURE() << line;
        std::vector<png_io::Image> saved = savedFrames(run / "frames");
        EXPECT_FALSE(saved.empty());
        if (tour.onSheet)
            std::move(saved.begin(), saved.end(), std::back_inserter(frames));
    }
    std::filesystem::remove_all(scratch);
    test_support::expectMatchesGolden(test_support::contactSheet(frames, kShrink, kColumns), "vantor", "tour",
                                      2);
}

TEST(TourRun, AManifestLineNamesATouchFileAnOwnerAndItsOptions) {
    std::string error;
    const std::optional<Tour> tour =
        parseTour("home.touches enter_base_typical frames=300 time=1700000000 sheet=no", error);
    ASSERT_TRUE(tour) << error;
    EXPECT_EQ(tour->touches, "home.touches");
    EXPECT_EQ(tour->owner, "enter_base_typical");
    EXPECT_EQ(tour->frames, 300);
    EXPECT_EQ(tour->serverTime, 1700000000);
    EXPECT_FALSE(tour->onSheet);
    for (const char* bad : {"home.touches", "home.touches owner frames=", "home.touches owner frames=3x",
                            "home.touches owner speed=2", "home.touches owner sheet=yes"})
        EXPECT_FALSE(parseTour(bad, error)) << bad;
}

// A touch file the manifest forgets would never be played.
TEST(TourRun, TheManifestPlaysEveryTouchFileOfTheFolderOnAnOwnerThatExists) {
    const std::filesystem::path tours = test_support::sourceDir() + "/tests/fixtures/tours";
    std::vector<std::string> listed;
    for (const Tour& tour : readManifest((tours / "tours.txt").string())) {
        listed.push_back(tour.touches);
        EXPECT_TRUE(std::filesystem::is_regular_file(tours / tour.touches)) << tour.touches;
        EXPECT_TRUE(std::filesystem::is_regular_file(test_support::sourceDir() + "/tests/fixtures/owner/" +
                                                     tour.owner + ".textproto"))
            << tour.owner;
    }
    for (const auto& entry : std::filesystem::directory_iterator(tours))
        if (entry.path().extension() == ".touches")
            EXPECT_NE(std::find(listed.begin(), listed.end(), entry.path().filename().string()), listed.end())
                << entry.path().filename() << " is not in tours.txt";
}

} // namespace tour_run
