#include "platform/host/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<host::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "vantor");
    return host::parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(HostOptionsTest, EveryOptionIsReadAndListedInTheHelp) {
    std::string error;
    auto o = parse({"--headless",
                    "--frames",
                    "120",
                    "--fixed-step",
                    "0.05",
                    "--screenshots",
                    "out",
                    "--every",
                    "10",
                    "--touches",
                    "t.txt",
                    "--server",
                    "https://127.0.0.1:8443/",
                    "--bundle",
                    "b",
                    "--home",
                    "h",
                    "--profile",
                    "phone-x",
                    "--settings",
                    "s.conf",
                    "--ca",
                    "ca.pem",
                    "--launch-url",
                    "vantor://x",
                    "--launch-push",
                    "{}",
                    "--battle-seed",
                    "77",
                    "--save-frames",
                    "3,40,41",
                    "--audit-ui",
                    "--signed-out",
                    "--crawl",
                    "--crawl-depth",
                    "2",
                    "--crawl-taps",
                    "90",
                    "--crawl-seed",
                    "5",
                    "--crawl-report",
                    "r.txt"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_DOUBLE_EQ(o->fixedStep, 0.05);
    EXPECT_EQ(o->screenshotsDir, "out");
    EXPECT_EQ(o->screenshotEvery, 10);
    EXPECT_EQ(o->touchesFile, "t.txt");
    EXPECT_EQ(o->serverUrl, "https://127.0.0.1:8443/");
    EXPECT_EQ(o->bundleDir, "b");
    EXPECT_EQ(o->homeDir, "h");
    EXPECT_EQ(o->profile, "phone-x");
    EXPECT_EQ(o->settingsFile, "s.conf");
    EXPECT_EQ(o->caFile, "ca.pem");
    EXPECT_EQ(o->launchUrl, "vantor://x");
    EXPECT_EQ(o->launchPush, "{}");
    EXPECT_EQ(o->battleSeed, "77");
    EXPECT_EQ(o->screenshotFrames, (std::vector<long>{3, 40, 41}));
    EXPECT_TRUE(o->auditUi);
    EXPECT_TRUE(o->signedOut);
    EXPECT_TRUE(o->crawl);
    EXPECT_EQ(o->crawlDepth, 2);
    EXPECT_EQ(o->crawlTaps, 90);
    EXPECT_EQ(o->crawlSeed, 5u);
    EXPECT_EQ(o->crawlReport, "r.txt");
    for (const char* name :
         {"--headless", "--frames", "--fixed-step", "--screenshots", "--every", "--touches", "--server",
          "--bundle", "--home", "--profile", "--settings", "--ca", "--launch-url", "--launch-push",
          "--battle-seed", "--save-frames", "--audit-ui", "--signed-out", "--crawl", "--crawl-depth", "--crawl-taps",
          "--crawl-seed", "--crawl-report", "--help"})
        EXPECT_NE(std::string(host::helpText()).find(name), std::string::npos) << name;
}

TEST(HostOptionsTest, BadOptionsAreRefusedWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    };
    for (const Case& c :
         {Case{{"--frames"}, "needs a value"}, Case{{"--frames", "0"}, "bad value"},
          Case{{"--frames", "12x"}, "bad value"}, Case{{"--fixed-step", "-1"}, "bad value"},
          Case{{"--fixed-step", "nan"}, "bad value"}, Case{{"--every", "0"}, "bad value"},
          Case{{"--home", ""}, "needs a value"}, Case{{"--window"}, "unknown option"},
          Case{{"--save-frames", "5,3"}, "bad value"}, Case{{"--save-frames", "0"}, "bad value"},
          Case{{"--save-frames", "3,,4"}, "bad value"}, Case{{"--save-frames", "3,"}, "bad value"},
          Case{{"--crawl-depth", "0"}, "bad value"}, Case{{"--crawl-taps", "x"}, "bad value"},
          Case{{"--crawl-seed", "-1"}, "bad value"}, Case{{"--crawl-seed", "1e3"}, "bad value"}}) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
