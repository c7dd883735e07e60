// The game's executable over the checkout's bundle against the loopback
// fixture server, played by a committed touch file alone: the HUD's mail
// button opens the list with a read and an unread row (as libpng reads the
// saved frame), collect-all sends the rewarded mails' ids (as protoc reads
// the owner actions the server received), and the alliance button opens the
// own alliance's info popup, which asks for its members.
#include "platform/metal/png_image.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/game_process.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace social_touches_run {
namespace {

// The owner's mails are dated around this clock.
constexpr int64_t kServerTime = 1767800000;
constexpr int kSaveEvery = 20;

bool near(const uint8_t* pixel, int r, int g, int b, int slack) {
    return std::abs(pixel[0] - r) <= slack && std::abs(pixel[1] - g) <= slack &&
           std::abs(pixel[2] - b) <= slack;
}

std::string decodedActions(const nlohmann::json& record) {
    return proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                      test_support::decodeBase64(record["message_b64"].get<std::string>()))
        .value_or("");
}

TEST(SocialTouchesRun, TheHudOpensTheMailListWhoseCollectAllSendsTheRewardedMailsThenTheAlliance) {
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.scenario("social.textproto"));
    ASSERT_TRUE(server.setServerTime(kServerTime));
    const std::filesystem::path scratch = test_support::makeTempDir("vantor-social-touches-");
    std::ofstream(scratch / "settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                        << "signing_key = " << test_support::kTestSigningKey << "\n";
    std::filesystem::create_directories(scratch / "frames");
    const game_run::Stopped run = game_run::runGameUntil(
        "--settings " + (scratch / "settings").string() + " --ca " + server.caFile() + " --home " +
            (scratch / "home").string() + " --bundle " + test_support::sourceDir() + " --touches " +
            test_support::sourceDir() + "/tests/fixtures/tours/social.touches --screenshots " +
            (scratch / "frames").string() + " --every " + std::to_string(kSaveEvery) +
            " --fixed-step 0.05 --frames 700",
        (scratch / "out").string(), [] { return false; });
    const std::string output = oracle::readFile((scratch / "out").string());
    png_io::Image list;
    const bool listSaved = png_io::read((scratch / "frames/frame_00280.png").string(), list);
    png_io::Image info;
    const bool infoSaved = png_io::read((scratch / "frames/frame_00580.png").string(), info);
    std::filesystem::remove_all(scratch);

    ASSERT_EQ(run.status, 0) << output;
    EXPECT_EQ(output.find("assertion"), std::string::npos) << output;

    ASSERT_TRUE(listSaved);
    ASSERT_EQ(list.width, 1024u);
    // A row's yellow grows down to its foot: there the newest mail's row,
    // unread, is full yellow, the read one's below it faded.
    EXPECT_TRUE(near(list.pixel(500, 293), 255, 210, 74, 12));
    EXPECT_TRUE(near(list.pixel(500, 395), 234, 209, 133, 12));
    EXPECT_TRUE(near(list.pixel(500, 497), 255, 210, 74, 12));
    // The collect-all button's face left of its label, its light blue tint
    // over the mid-grey face.
    EXPECT_TRUE(near(list.pixel(560, 610), 0, 88, 110, 12));

    std::vector<std::string> collected;
    for (const auto& record : server.records("protocol"))
        if (record["path"] == "/proto_gs_api/owner/apply_actions") {
            const std::string text = decodedActions(record);
            if (text.find("collect_reward_from_mails") != std::string::npos)
                collected.push_back(text);
        }
    ASSERT_EQ(collected.size(), 1u);
    for (const char* id : {"mail_ids: 504", "mail_ids: 506", "mail_ids: 508"})
        EXPECT_NE(collected[0].find(id), std::string::npos) << id << "\n" << collected[0];
    EXPECT_EQ(collected[0].find("mail_ids: 501"), std::string::npos) << collected[0];

    bool membersAsked = false;
    for (const auto& record : server.records("protocol"))
        membersAsked = membersAsked || record["path"] == "/proto_gs_api/owner/get_alliance_info";
    EXPECT_TRUE(membersAsked) << "the alliance's info popup asks for its members";
    ASSERT_TRUE(infoSaved);
    // The info popup's paper fills the screen's middle, below its member rows.
    EXPECT_TRUE(near(info.pixel(650, 600), 245, 235, 205, 20));
}

} // namespace
} // namespace social_touches_run
