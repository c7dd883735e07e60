// The committed touch tours (tests/fixtures/tours/tours.txt) played by the
// game's executable, headless, each on its fixture owner, by touches at screen
// positions only, as a player taps. A tour fails on any line the game logs at
// error or warning level and any check's report, but for the lines its touch
// file says it provokes. The sheet tours play one after the other and the frames
// they save make one contact sheet, compared with its golden; every other
// tour is a test of its own, with a server of its own, and saves no frames.
// The host's virtual clock and fixed step, the server's fixed clock (the
// owner's own time unless the line names another) and the seeds of the
// battles' and the UI's random numbers make the frames the same on every run.
// The runs report every config key they read and the bundle lacks.
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/lesson_run.h"
#include "tests/VantorApp/played_game.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/contact_sheet.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tour_run {

using played_game::kBattleSeed;
using played_game::ownerFile;
using played_game::ownerServerTime;

// The run's clock ticks ten frames a second; every fiftieth (five seconds) is saved.
constexpr int kEvery = 50;
constexpr int kDefaultFrames = 1200;
constexpr int kFramesASecond = 10;
// Seconds from a session's last frame to the player's coming back.
constexpr int64_t kComeBackAfter = 60;
// Thumbnails a quarter of the 1024 x 768 frames, six to a row.
constexpr uint32_t kShrink = 4;
constexpr uint32_t kColumns = 6;

// One line of the manifest: "<touch file> <owner> [frames=N] [time=T]
// [seed=S] [step=N] [sheet=no]".
struct Tour {
    std::string touches;
    std::string owner;
    int frames = kDefaultFrames;
    // The owner's own time when the line names none.
    std::optional<int64_t> serverTime;
    // The battles' seed.
    std::string battleSeed = kBattleSeed;
    // The tutorial step the server must have been told of, when named.
    std::optional<int> tutorialStep;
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
            else if (name == "seed" && value.find_first_not_of("0123456789") == std::string::npos) {
                std::stoull(value, &used);
                tour.battleSeed = value;
            } else if (name == "step") {
                tour.tutorialStep = std::stoi(value, &used);
                if (*tour.tutorialStep <= 0)
                    used = 0;
            } else if (name == "sheet" && value == "no") {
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

// A touch file's sessions, each up to and with its "terminate"; the last
// may end with the run's frames instead. Comments after the last belong to
// none.
std::vector<std::string> readSessions(const std::filesystem::path& path) {
    std::vector<std::string> sessions;
    std::ifstream in(path);
    std::string session;
    bool commands = false;
    for (std::string line; std::getline(in, line);) {
        session += line + "\n";
        std::istringstream words(line);
        std::string when, command;
        if (!(words >> when >> command) || !when.starts_with("@"))
            continue;
        commands = true;
        if (command == "terminate") {
            sessions.push_back(std::exchange(session, {}));
            commands = false;
        }
    }
    if (commands)
        sessions.push_back(session);
    return sessions;
}

const std::filesystem::path& toursDir() {
    static const std::filesystem::path dir = test_support::sourceDir() + "/tests/fixtures/tours";
    return dir;
}

// The manifest's tours; a line that does not parse is reported in errors.
std::vector<Tour> readManifest(std::vector<std::string>& errors) {
    std::vector<Tour> tours;
    const std::filesystem::path path = toursDir() / "tours.txt";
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
            errors.push_back(path.string() + ":" + std::to_string(number) + ": " + error);
    }
    return tours;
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

// What a touch file provokes on purpose (a store it makes fail): the texts
// of the lines the run logs for it, each on a comment line of its own,
// "# provokes: <text>".
std::vector<std::string> provokedBy(const std::string& touches) {
    constexpr std::string_view kProvokes = "# provokes: ";
    std::vector<std::string> texts;
    std::ifstream in(toursDir() / touches);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(kProvokes))
            texts.push_back(line.substr(kProvokes.size()));
    return texts;
}

// The tours' game against its fixture server.
class TourServer {
public:
    bool start() { return mGame.start(); }

    // Plays the tour in the scratch folder's run folder, frames saved into
    // its "frames" when asked; fails the test on a run that does not end
    // well or logs a fault. A tour of several sessions is a player who quits
    // and comes back: each later session starts the game again on the same
    // home, a minute after the one before could have ended, against the
    // server restarted as after a crash.
    void play(const Tour& tour, const std::string& run, bool saveFrames) {
        SCOPED_TRACE(tour.touches + " on " + tour.owner);
        const std::vector<std::string> sessions = readSessions(toursDir() / tour.touches);
        const std::vector<std::string> provoked = provokedBy(tour.touches);
        ASSERT_FALSE(sessions.empty()) << "no touch";
        ASSERT_TRUE(sessions.size() == 1 || !saveFrames) << "a tour of several sessions plays off the sheet";
        const std::string common = " --frames " + std::to_string(tour.frames) + " --battle-seed " + tour.battleSeed;
        // The sheet's frames are the checked build's; a tour off it plays
        // faster on the unchecked one where there is one.
        const std::string game = saveFrames ? std::string() : played_game::uncheckedGame();
        if (sessions.size() == 1) {
            std::string args = "--touches " + (toursDir() / tour.touches).string() + common;
            if (saveFrames)
                args += " --every " + std::to_string(kEvery) + " --screenshots " + frames(run).string();
            mGame.play(tour.owner, tour.serverTime, args, run, provoked, game);
        } else {
            const int64_t start = tour.serverTime.value_or(ownerServerTime(tour.owner).value_or(0));
            for (size_t index = 0; index < sessions.size(); ++index) {
                SCOPED_TRACE("session " + std::to_string(index + 1));
                const std::filesystem::path touches =
                    mGame.folder(run) / ("session" + std::to_string(index + 1) + ".touches");
                std::filesystem::create_directories(mGame.folder(run));
                std::ofstream(touches) << sessions[index];
                const std::string args = "--touches " + touches.string() + common;
                const int64_t later = int64_t(index) * (tour.frames / kFramesASecond + kComeBackAfter);
                if (index == 0)
                    mGame.play(tour.owner, tour.serverTime, args, run, provoked, game);
                else
                    mGame.comeBack(start + later, args, run, "out" + std::to_string(index + 1), provoked, game);
                if (testing::Test::HasFatalFailure())
                    return;
            }
        }
        if (tour.tutorialStep)
            expectTutorialStepKept(*tour.tutorialStep);
    }

    // The server keeps the tutorial at `step` or past it for the player's
    // next enter, unskipped; the steps it received (as protoc reads the owner
    // actions) tell how it got there.
    void expectTutorialStepKept(int step) const {
        const nlohmann::json tutorial = mGame.server().keptProgress().value("tutorial", nlohmann::json());
        const nlohmann::json kept = tutorial.value("step", nlohmann::json());
        std::string sent;
        for (const std::string& value :
             lesson_run::completedSteps(kru_page_run::recordedActions(mGame.server())))
            sent += " " + value;
        EXPECT_TRUE(kept.is_number_integer() && kept.get<int>() >= step)
            << "the server keeps step " << kept.dump() << ", not " << step << " or past it; sent:" << sent;
        EXPECT_FALSE(tutorial.value("skipped", false)) << "the tutorial was skipped; sent:" << sent;
    }

    std::filesystem::path frames(const std::string& run) const { return mGame.folder(run) / "frames"; }

private:
    played_game::FixtureGame mGame;
};

TEST(TourRun, EverySheetTourPlaysWithoutAFaultAndItsFramesMatchTheSheet) {
    std::vector<std::string> errors;
    std::vector<Tour> sheet = readManifest(errors);
    std::erase_if(sheet, [](const Tour& tour) { return !tour.onSheet; });
    ASSERT_FALSE(sheet.empty());
    TourServer server;
    ASSERT_TRUE(server.start());
    std::vector<png_io::Image> frames;
    for (size_t index = 0; index < sheet.size(); ++index) {
        const std::string run = std::to_string(index);
        server.play(sheet[index], run, true);
        std::vector<png_io::Image> saved = savedFrames(server.frames(run));
        EXPECT_FALSE(saved.empty()) << sheet[index].touches;
        std::move(saved.begin(), saved.end(), std::back_inserter(frames));
    }
    test_support::expectMatchesGolden(test_support::contactSheet(frames, kShrink, kColumns), "vantor", "tour",
                                      2);
}

// The single arena's walk cut off at frames of a seeded draw, so that each
// run ends with another of its screens open (the game modes, the leagues,
// the arena choice, the formation, the search, the tournament with its
// popups, the battle): every thread the game started must be stopped before
// what it calls into goes, and the run exits 0 without a report. A few runs
// here; VANTOR_END_RUNS and VANTOR_END_SEED ask for more, or for others.
TEST(TourEndRun, TheSingleArenaWalkEndsCleanlyAtFramesOfASeededDraw) {
    const auto setting = [](const char* name, unsigned fallback) {
        const char* text = std::getenv(name);
        return text && *text ? static_cast<unsigned>(std::stoul(text)) : fallback;
    };
    const unsigned seed = setting("VANTOR_END_SEED", 1);
    const unsigned runs = setting("VANTOR_END_RUNS", 3);
    std::vector<std::string> errors; // reported by the manifest's own test
    const std::vector<Tour> tours = readManifest(errors);
    const auto walk = std::find_if(tours.begin(), tours.end(),
                                   [](const Tour& tour) { return tour.touches == "single_arena.touches"; });
    ASSERT_NE(walk, tours.end()) << "single_arena.touches is not in tours.txt";
    TourServer server;
    ASSERT_TRUE(server.start());
    std::mt19937 draw(seed);
    std::uniform_int_distribution<int> frames(1, walk->frames);
    for (unsigned run = 0; run < runs; ++run) {
        Tour tour = *walk;
        tour.frames = frames(draw);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ": " +
                     std::to_string(tour.frames) + " frames");
        server.play(tour, "end" + std::to_string(run), false);
    }
}

// A tour off the sheet: a test of its own, "TourRun/<touch file>", which
// ctest runs beside the others.
class OffSheetTour : public testing::Test {
public:
    explicit OffSheetTour(Tour tour) : mTour(std::move(tour)) {}
    void TestBody() override {
        TourServer server;
        ASSERT_TRUE(server.start());
        server.play(mTour, "run", false);
    }

private:
    Tour mTour;
};

const bool kOffSheetToursRegistered = [] {
    std::vector<std::string> errors; // reported by the manifest's own test
    for (const Tour& tour : readManifest(errors)) {
        if (tour.onSheet)
            continue;
        const std::string suite = "TourRun/" + std::filesystem::path(tour.touches).stem().string();
        testing::RegisterTest(suite.c_str(), "PlaysWithoutAFault", nullptr, nullptr, __FILE__, __LINE__,
                              [tour]() -> testing::Test* { return new OffSheetTour(tour); });
    }
    return true;
}();

TEST(TourRun, AManifestLineNamesATouchFileAnOwnerAndItsOptions) {
    std::string error;
    const std::optional<Tour> tour = parseTour(
        "home.touches enter_base_typical frames=300 time=1700000000 seed=1 step=15 sheet=no", error);
    ASSERT_TRUE(tour) << error;
    EXPECT_EQ(tour->touches, "home.touches");
    EXPECT_EQ(tour->owner, "enter_base_typical");
    EXPECT_EQ(tour->frames, 300);
    EXPECT_EQ(tour->serverTime, 1700000000);
    EXPECT_EQ(tour->battleSeed, "1");
    EXPECT_EQ(tour->tutorialStep, 15);
    EXPECT_FALSE(tour->onSheet);
    const std::optional<Tour> plain = parseTour("home.touches enter_base_typical", error);
    EXPECT_FALSE(plain->serverTime);
    EXPECT_EQ(plain->battleSeed, kBattleSeed);
    EXPECT_FALSE(plain->tutorialStep);
    for (const char* bad :
         {"home.touches", "home.touches owner frames=", "home.touches owner frames=3x",
          "home.touches owner speed=2", "home.touches owner sheet=yes",
          "home.touches owner seed=", "home.touches owner seed=-1", "home.touches owner seed=7x",
          "home.touches owner step=0", "home.touches owner step=2x", "home.touches owner audit=fail"})
        EXPECT_FALSE(parseTour(bad, error)) << bad;
}

// A touch file the manifest forgets would never be played; a time the
// owner already names is said once, in the owner.
TEST(TourRun, TheManifestPlaysEveryTouchFileOfTheFolderOnAnOwnerThatExists) {
    std::vector<std::string> errors;
    std::vector<std::string> listed;
    for (const Tour& tour : readManifest(errors)) {
        listed.push_back(tour.touches);
        EXPECT_TRUE(std::filesystem::is_regular_file(toursDir() / tour.touches)) << tour.touches;
        EXPECT_TRUE(std::filesystem::is_regular_file(ownerFile(tour.owner))) << tour.owner;
        const std::optional<int64_t> ownTime = ownerServerTime(tour.owner);
        EXPECT_TRUE(ownTime || tour.serverTime) << tour.owner << " names no server time";
        EXPECT_FALSE(ownTime && tour.serverTime == ownTime) << tour.touches << ": time= repeats the owner's";
    }
    for (const std::string& error : errors)
        ADD_FAILURE() << error;
    for (const auto& entry : std::filesystem::directory_iterator(toursDir()))
        if (entry.path().extension() == ".touches")
            EXPECT_NE(std::find(listed.begin(), listed.end(), entry.path().filename().string()), listed.end())
                << entry.path().filename() << " is not in tours.txt";
}

} // namespace tour_run
