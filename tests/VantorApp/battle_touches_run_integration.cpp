// The game's executable over the checkout's bundle against the loopback
// fixture server, played by a committed touch file alone (no hook inside the
// process): from the mode map through the campaign to the owner's battle,
// from the army panel's choice through the fight to its debriefing, whose
// button leaves it. What the run did is
// read from outside: the log, the owner actions the server received (as
// protoc reads them) and the saved frames (as libpng reads them), whose
// numbers count the fixed steps of the battle's time.
#include "platform/metal/png_image.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/game_process.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace battle_touches_run {
namespace {

// Seconds a frame; every twentieth frame is saved.
constexpr double kStep = 0.05;
constexpr int kSaveEvery = 20;
// Frames the run goes on after the touch file's last touch.
constexpr int kFramesAfterTouches = 40;

// The owner "battle_<mode>.textproto" and its touch file "battle_<mode>.touches".
struct Tour {
    const char* mode;
    // When the touch file taps "To battle!", and the least battle time the
    // squads' numbers give before the debriefing shows.
    double startSeconds;
    double leastFightSeconds;
    // The units the army panel's choice sends into the battle.
    int unitsAtStart;
};

void PrintTo(const Tour& tour, std::ostream* out) {
    *out << tour.mode;
}

const Tour kTours[] = {
    // The campaign formation placed seven; the tap on the last card took one
    // out.
    {"kru", 21.0, 3.0, 6},
};

// The time of the touch file's last command.
double lastTouchSeconds(const std::string& text) {
    double last = 0.0;
    size_t at = 0;
    while ((at = text.find('@', at)) != std::string::npos) {
        if (at == 0 || text[at - 1] == '\n')
            last = std::max(last, std::strtod(text.c_str() + at + 1, nullptr));
        ++at;
    }
    return last;
}

bool near(const uint8_t* pixel, int r, int g, int b, int slack) {
    return std::abs(pixel[0] - r) <= slack && std::abs(pixel[1] - g) <= slack &&
           std::abs(pixel[2] - b) <= slack;
}

// A saved frame: its number and what the debriefing shows of it.
struct Frame {
    int number = 0;
    bool okButton = false;
    bool victoryBackground = false;
    bool defeatBackground = false;
};

// The debriefings' green button ("Next mission" after a campaign victory) on
// both sides of its label, and their backgrounds: a yellow glow from the top
// after a victory, black after a defeat.
Frame probe(const std::filesystem::path& path) {
    Frame frame;
    frame.number = std::atoi(path.stem().string().substr(std::string("frame_").size()).c_str());
    png_io::Image image;
    if (!png_io::read(path.string(), image) || image.width != 1024 || image.height != 768)
        return frame;
    // The mid-grey face (110, 110, 110) in the main button's green tint.
    auto green = [&](uint32_t x, uint32_t y) { return near(image.pixel(x, y), 10, 110, 0, 12); };
    frame.okButton = green(440, 660) && green(590, 630);
    const uint8_t* top = image.pixel(512, 20);
    frame.victoryBackground = top[0] >= 60 && top[1] >= 40 && top[0] > 3 * top[2];
    frame.defeatBackground = near(image.pixel(100, 100), 0, 0, 0, 8);
    return frame;
}

class BattleTouchesRun : public testing::TestWithParam<Tour> {};

TEST_P(BattleTouchesRun, TheTouchFilePlaysTheBattleToItsDebriefingAndItsOKLeavesIt) {
    const Tour& tour = GetParam();
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.scenario("battle_" + std::string(tour.mode) + ".textproto"));
    char pattern[] = "/tmp/vantor-battle-touches-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string scratch = pattern;
    std::ofstream(scratch + "/settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                         << "signing_key = " << test_support::kTestSigningKey << "\n";
    const std::string touches =
        test_support::sourceDir() + "/tests/fixtures/tours/battle_" + std::string(tour.mode) + ".touches";
    const double okSeconds = lastTouchSeconds(oracle::readFile(touches));
    ASSERT_GT(okSeconds, tour.startSeconds);
    const int frames = int(okSeconds / kStep) + kFramesAfterTouches;
    std::filesystem::create_directories(scratch + "/frames");

    // One battle seed, so every run fights the same battle.
    const game_run::Stopped run = game_run::runGameUntil(
        "--settings " + scratch + "/settings --ca " + server.caFile() + " --home " + scratch +
            "/home --bundle " + test_support::sourceDir() + " --touches " + touches + " --screenshots " +
            scratch + "/frames --every " + std::to_string(kSaveEvery) + " --fixed-step 0.05 --frames " +
            std::to_string(frames) + " --battle-seed 171",
        scratch + "/out", [] { return false; });
    const std::string output = oracle::readFile(scratch + "/out");
    std::vector<Frame> saved;
    for (const auto& entry : std::filesystem::directory_iterator(scratch + "/frames"))
        saved.push_back(probe(entry.path()));
    std::sort(saved.begin(), saved.end(), [](const Frame& a, const Frame& b) { return a.number < b.number; });
    std::filesystem::remove_all(scratch);

    ASSERT_EQ(run.status, 0) << output;
    EXPECT_EQ(output.find("assertion"), std::string::npos) << output;

    std::string starts, finishes;
    for (const auto& record : server.records("protocol")) {
        if (record["path"] != "/proto_gs_api/owner/apply_actions")
            continue;
        const std::string text =
            proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                       test_support::decodeBase64(record["message_b64"].get<std::string>()))
                .value_or("");
        if (text.find("campaign_attack_start") != std::string::npos)
            starts += text;
        if (text.find("campaign_attack_finish") != std::string::npos)
            finishes += text;
    }
    ASSERT_FALSE(starts.empty()) << "the start tap began the battle";
    const std::regex placed(R"(formation \{\s*key:)");
    EXPECT_EQ(std::distance(std::sregex_iterator(starts.begin(), starts.end(), placed), std::sregex_iterator()),
              tour.unitsAtStart)
        << starts;
    const bool won = finishes.find("result: WIN") != std::string::npos;
    ASSERT_TRUE(won || finishes.find("result: LOSE") != std::string::npos)
        << "the result reached the server\n"
        << finishes;

    const auto debriefing = std::find_if(saved.begin(), saved.end(), [&](const Frame& f) {
        return f.okButton && f.number * kStep > tour.startSeconds;
    });
    ASSERT_NE(debriefing, saved.end()) << "the debriefing showed";
    EXPECT_GE(debriefing->number * kStep - tour.startSeconds, tour.leastFightSeconds)
        << "the fight lasted as the squads' numbers make it";
    EXPECT_TRUE(won ? debriefing->victoryBackground : debriefing->defeatBackground)
        << "the debriefing shows the result the server got, frame " << debriefing->number;
    ASSERT_FALSE(saved.empty());
    EXPECT_GT(saved.back().number * kStep, okSeconds);
    EXPECT_FALSE(saved.back().okButton) << "the OK tap closed the debriefing";
}

INSTANTIATE_TEST_SUITE_P(Modes, BattleTouchesRun, testing::ValuesIn(kTours),
                         [](const testing::TestParamInfo<Tour>& info) {
                             return std::string(info.param.mode);
                         });

} // namespace
} // namespace battle_touches_run
