#include "platform/host/scenario.h"

#include <gtest/gtest.h>

namespace {

using Kind = host::ScenarioCommand::Kind;

TEST(ScenarioTest, CommandsAreOrderedByFrameWithTimesOnTheFixedStep) {
    std::string error;
    auto s = host::parseScenario("# start\n"
                                 "@2.5s  background\n"
                                 "@f10   touch began 100 200 300.5 400   # two fingers\n"
                                 "@f10   touch moved 110 200 300.5 410\n"
                                 "\n"
                                 "@0.1s  memory_warning\n"
                                 "@f200  terminate\n",
                                 0.05, error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 5u);
    EXPECT_EQ(s->commands[0].frame, 2);
    EXPECT_EQ(s->commands[0].kind, Kind::MemoryWarning);
    EXPECT_EQ(s->commands[1].frame, 10);
    EXPECT_EQ(s->commands[1].phase, kit::TouchPhase::Began);
    EXPECT_EQ(s->commands[1].points, (std::vector<kit::Point>{{100, 200}, {300.5, 400}}));
    EXPECT_EQ(s->commands[2].phase, kit::TouchPhase::Moved);
    EXPECT_EQ(s->commands[3].frame, 50);
    EXPECT_EQ(s->commands[3].kind, Kind::Background);
    EXPECT_EQ(s->commands[4].kind, Kind::Terminate);
}

TEST(ScenarioTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c :
         {Case{"resign\n", "line 1: expected @f<frame>"}, Case{"@f1\n", "line 1: missing command"},
          Case{"\n@f1 touch began 1\n", "line 2: touch needs x y pairs"},
          Case{"@f1 touch pressed 1 2\n", "expected touch began"},
          Case{"@f1 touch began 1 y\n", "bad touch position"}, Case{"@-1s resign\n", "expected @f<frame>"},
          Case{"@f1.5 resign\n", "expected @f<frame>"}, Case{"@f1 resign now\n", "takes no arguments"},
          Case{"@f1 jump\n", "unknown command 'jump'"},
          Case{"@f1 alert.press\n", "expected alert.press BUTTON"},
          Case{"@f1 alert.press -1\n", "expected alert.press BUTTON"},
          Case{"@f1 alert.press 1.5\n", "expected alert.press BUTTON"}}) {
        std::string error;
        EXPECT_FALSE(host::parseScenario(c.text, 1.0 / 60, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace

namespace scenario_commands {

TEST(ScenarioTest, AddressesPushesAndTokens) {
    std::string error;
    auto s = host::parseScenario("@f1 open_url vantor://invite?c=1\n"
                                 "@f2 user_activity https://example.org/x # comment\n"
                                 "@f3 push {\"push_id\": \"4#2\"}\n"
                                 "@f4 push.token 01aB\n"
                                 "@f5 push.fail Denied\n"
                                 "@f6 notify.tap 7\n"
                                 "@f7 store.purchase gems_100 deferred\n"
                                 "@f8 gc.signin P123 Zoë\n"
                                 "@f9 gc.cancel\n"
                                 "@f10 store.restore_error Cannot  reach the store\n"
                                 "@f11 mail.unavailable\n",
                                 0.05, error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 11u);
    EXPECT_EQ(s->commands[9].kind, Kind::StoreRestoreError);
    EXPECT_EQ(s->commands[9].argument, "Cannot reach the store");
    EXPECT_EQ(s->commands[10].kind, Kind::MailUnavailable);
    EXPECT_EQ(s->commands[6].kind, Kind::StorePurchase);
    EXPECT_EQ(s->commands[6].argument, "gems_100");
    EXPECT_EQ(s->commands[6].second, "deferred");
    EXPECT_EQ(s->commands[7].second, "Zoë");
    EXPECT_EQ(s->commands[8].kind, Kind::GameCenterCancel);
    EXPECT_EQ(s->commands[0].kind, Kind::OpenUrl);
    EXPECT_EQ(s->commands[0].argument, "vantor://invite?c=1");
    EXPECT_EQ(s->commands[1].kind, Kind::UserActivity);
    EXPECT_EQ(s->commands[2].kind, Kind::Push);
    EXPECT_EQ(s->commands[2].payload, (std::map<std::string, std::string>{{"push_id", "4#2"}}));
    EXPECT_EQ(s->commands[3].bytes, (std::vector<uint8_t>{0x01, 0xAB}));
    EXPECT_EQ(s->commands[4].argument, "Denied");
    EXPECT_EQ(s->commands[5].kind, Kind::NotifyTap);

    for (const char* bad : {"@f1 open_url\n", "@f1 push.token 0g\n", "@f1 push.token 012\n", "@f1 push [1]\n",
                            "@f1 notify.tap 1 2\n", "@f1 store.purchase gems_100 refunded\n",
                            "@f1 gc.signin P1\n", "@f1 gc.cancel now\n", "@f1 store.restore_error\n",
                            "@f1 mail.unavailable now\n"}) {
        EXPECT_FALSE(host::parseScenario(bad, 0.05, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST(ScenarioTest, AdvertisingOutcomes) {
    std::string error;
    auto s = host::parseScenario("@f1 ads.load unit-1 failed:204 loaded failed:-1\n"
                                 "@f2 ads.show unit-1 rewarded 0.25\n"
                                 "@f3 ads.show unit-1 failed 7\n",
                                 0.05, error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 3u);
    EXPECT_EQ(s->commands[0].kind, Kind::AdsLoad);
    EXPECT_EQ(s->commands[0].argument, "unit-1");
    EXPECT_EQ(s->commands[0].loads, (std::vector<std::optional<int>>{204, std::nullopt, -1}));
    EXPECT_EQ(s->commands[1].kind, Kind::AdsShow);
    EXPECT_EQ(s->commands[1].second, "rewarded");
    EXPECT_DOUBLE_EQ(s->commands[1].amount, 0.25);
    EXPECT_EQ(s->commands[2].second, "failed");
    EXPECT_DOUBLE_EQ(s->commands[2].amount, 7);

    for (const char* bad : {"@f1 ads.load unit-1\n", "@f1 ads.load unit-1 ok\n", "@f1 ads.load unit-1 failed:\n",
                            "@f1 ads.load unit-1 failed:2.5\n", "@f1 ads.show unit-1 rewarded\n",
                            "@f1 ads.show unit-1 watched 1\n", "@f1 ads.show unit-1 closed -1\n",
                            "@f1 ads.show unit-1 failed 1.5\n", "@f1 ads.show unit-1 rewarded nan\n"}) {
        EXPECT_FALSE(host::parseScenario(bad, 0.05, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

} // namespace scenario_commands
