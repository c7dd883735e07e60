// The game's executable over the checkout's bundle against the loopback
// fixture server with the owner "markers" (an unread mail, one folder):
// after the notifications logic's first passes the mode map's saved frame,
// as libpng reads it, shows the attention icon on the main menu's mail
// button and on the recruiting banner, and none where nothing waits.
#include "platform/metal/png_image.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/game_process.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace markers_run {
namespace {

constexpr int64_t kT0 = 1767744000;
// 12 s of 0.05 s frames: the map is up and a few passes of the logic ran.
constexpr int kFrames = 240;
constexpr int kSaveEvery = 40;

struct Point {
    uint32_t x, y;
};
// Where the markers sit on the tablet's 1024 x 768 screen: on the mail
// button's top right corner, left of the recruiting banner's name and on the
// inventory button's corner, whose sets and dog tags are not owned.
constexpr Point kMailMarker{957, 216};
constexpr Point kBannerMarker{101, 241};
constexpr Point kQuietMarker{957, 310};

// The attention icon's red (230, 40, 40 in the placeholder atlas), also as
// the map's shaded banners draw it at half light.
bool attentionRed(const png_io::Image& image, uint32_t x, uint32_t y) {
    const uint8_t* p = image.pixel(x, y);
    return p[0] > 90 && p[0] > 4 * p[1] && p[0] > 4 * p[2];
}

// Some pixel of the square of `half` around (x, y) is the icon's red.
bool redAround(const png_io::Image& image, uint32_t x, uint32_t y, uint32_t half) {
    for (uint32_t dy = 0; dy <= 2 * half; ++dy)
        for (uint32_t dx = 0; dx <= 2 * half; ++dx)
            if (attentionRed(image, x - half + dx, y - half + dy))
                return true;
    return false;
}

TEST(MarkersRun, TheMailButtonAndTheRecruitingBannerShowTheirMarkers) {
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.scenario("markers.textproto"));
    ASSERT_TRUE(server.setServerTime(kT0));
    char pattern[] = "/tmp/vantor-markers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string scratch = pattern;
    std::ofstream(scratch + "/settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                         << "signing_key = " << test_support::kTestSigningKey << "\n";
    std::filesystem::create_directories(scratch + "/frames");
    const game_run::Stopped run = game_run::runGameUntil(
        "--settings " + scratch + "/settings --ca " + server.caFile() + " --home " + scratch +
            "/home --bundle " + test_support::sourceDir() + " --screenshots " + scratch + "/frames --every " +
            std::to_string(kSaveEvery) + " --fixed-step 0.05 --frames " + std::to_string(kFrames),
        scratch + "/out", [] { return false; });
    const std::string output = oracle::readFile(scratch + "/out");
    png_io::Image image;
    const bool read = game_run::readLastFrame(scratch + "/frames", image, "VANTOR_KEEP_MARKERS_FRAME");
    std::filesystem::remove_all(scratch);

    ASSERT_EQ(run.status, 0) << output;
    EXPECT_EQ(output.find("assertion"), std::string::npos) << output;
    ASSERT_TRUE(read) << "a saved frame\n" << output;
    ASSERT_EQ(image.width, 1024u);
    ASSERT_EQ(image.height, 768u);
    EXPECT_TRUE(redAround(image, kMailMarker.x, kMailMarker.y, 6)) << "the unread mail's marker";
    EXPECT_TRUE(redAround(image, kBannerMarker.x, kBannerMarker.y, 6)) << "the folder's marker";
    EXPECT_FALSE(redAround(image, kQuietMarker.x, kQuietMarker.y, 6)) << "nothing waits there";
}

} // namespace
} // namespace markers_run
