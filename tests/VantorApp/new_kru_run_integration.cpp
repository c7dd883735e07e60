// The game's executable over the checkout's bundle against the loopback
// fixture server with a new KRU player: entering counts the opening battle
// won and goes straight into the second battle's lesson on the tutorial's
// KRU page, whose saved frame (as libpng reads it) shows the instructor's
// bubble over the field and none of the start, close and help buttons; the
// owner actions the server received (as protoc reads them) hold the won
// first mission and the lesson's step, sent twice, and no skip.
#include "platform/metal/png_image.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/game_process.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace new_kru_run {
namespace {

// 8 s of 0.05 s frames: the page is up and the lesson's first dialog shown.
constexpr int kFrames = 160;
constexpr int kSaveEvery = 40;

// The owner actions the server received, as protoc prints them.
std::string receivedActions(test_support::FixtureServer& server) {
    std::string all;
    for (const auto& record : server.records("protocol"))
        if (record["path"] == "/proto_gs_api/owner/apply_actions")
            all += proto_test::Protoc::decode(
                       "proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                       test_support::decodeBase64(record["message_b64"].get<std::string>()))
                       .value_or("");
    return all;
}

struct Point {
    uint32_t x, y;
};
// Where the tablet's 1024 x 768 screen shows the before-battle HUD's red
// "To battle!", its white close and help buttons at the top right, and the
// white middle of the helper's bubble at the bottom.
constexpr Point kStartButton{511, 285};
constexpr Point kCloseAndHelp{960, 35};
constexpr Point kBubble{420, 700};

// Some pixel of the square of `half` around the point answers `is`.
template <class Is> bool anyAround(const png_io::Image& image, Point at, uint32_t half, Is is) {
    for (uint32_t dy = 0; dy <= 2 * half; ++dy)
        for (uint32_t dx = 0; dx <= 2 * half; ++dx)
            if (is(image.pixel(at.x - half + dx, at.y - half + dy)))
                return true;
    return false;
}
bool red(const uint8_t* p) {
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
}
bool white(const uint8_t* p) {
    return p[0] > 225 && p[1] > 225 && p[2] > 225;
}

size_t count(const std::string& text, const std::regex& pattern) {
    return size_t(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(NewKRURun, ANewPlayerEntersTheSecondBattlesLessonOnTheTutorialsKRUPage) {
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.scenario("new_kru.textproto"));
    char pattern[] = "/tmp/vantor-new-kru-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string scratch = pattern;
    std::ofstream(scratch + "/settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                         << "signing_key = " << test_support::kTestSigningKey << "\n";
    std::filesystem::create_directories(scratch + "/frames");
    const game_run::Stopped run = game_run::runGameUntil(
        "--settings " + scratch + "/settings --ca " + server.caFile() + " --home " + scratch +
            "/home --bundle " + test_support::sourceDir() + " --screenshots " + scratch + "/frames --every " +
            std::to_string(kSaveEvery) + " --fixed-step 0.05 --frames " + std::to_string(kFrames) +
            " --battle-seed 171",
        scratch + "/out", [] { return false; });
    const std::string output = oracle::readFile(scratch + "/out");
    png_io::Image image;
    const bool read = game_run::readLastFrame(scratch + "/frames", image, "VANTOR_KEEP_NEW_KRU_FRAME");
    std::filesystem::remove_all(scratch);

    ASSERT_EQ(run.status, 0) << output;
    EXPECT_EQ(output.find("assertion"), std::string::npos) << output;
    const std::string actions = receivedActions(server);
    EXPECT_EQ(count(actions, std::regex(R"(campaign_attack_finish \{[^}]*result: WIN)")), 1u) << actions;
    EXPECT_EQ(count(actions, std::regex(R"(complete_tutorial_step \{\s*step: 2\s*\})")), 2u) << actions;
    EXPECT_EQ(actions.find("skip_tutorial"), std::string::npos) << actions;
    ASSERT_TRUE(read) << "a saved frame\n" << output;
    ASSERT_EQ(image.width, 1024u);
    ASSERT_EQ(image.height, 768u);
    EXPECT_FALSE(anyAround(image, kStartButton, 30, red)) << "no start button";
    EXPECT_FALSE(anyAround(image, kCloseAndHelp, 30, white)) << "no close or help button";
    EXPECT_TRUE(anyAround(image, kBubble, 20, white)) << "the helper's bubble";
}

} // namespace
} // namespace new_kru_run
