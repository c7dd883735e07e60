#include "VantorApp/settings.h"

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Features/Battle/Api/Random.h"
#include "sources/Features/Tutorial/UI/Battle/Debriefing/BattleDebriefingVictoryPopup_Tutorial.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/root.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>
#include <vector>

namespace {

// A settings file holding `text`, removed when the test ends.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& text) {
        char path[] = "/tmp/vantor_settings_XXXXXX";
        const int fd = mkstemp(path);
        EXPECT_GE(fd, 0);
        close(fd);
        mPath = path;
        std::ofstream(mPath) << text;
    }
    ~SettingsFile() { std::remove(mPath.c_str()); }
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

TEST(Settings, ReadsKeysCommentsAndSpaces) {
    const SettingsFile file("# deployment\n"
                            "server_host = game.example:8443\n"
                            "  server_host_ru=ru.example/  # second host\n"
                            "signing_key = k=ey\n"
                            "\n"
                            "ca_file = /etc/ca.pem\n");
    std::string error;
    const auto settings = readSettings(file.path(), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->serverHost, "game.example:8443/");
    EXPECT_EQ(settings->serverHostRu, "ru.example/");
    EXPECT_EQ(settings->signingKey, "k=ey");
    EXPECT_EQ(settings->caFile, "/etc/ca.pem");
}

TEST(Settings, RefusesBadFilesNamingTheLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string keys =
        "expected one of server_host, server_host_ru, signing_key, ca_file, partner_app_id, "
        "partner_app_secret, attribution_developer_key, store_app_id, invite_template_id, "
        "game_analytics_game_key, game_analytics_secret_key, game_analytics_store, consent_api_key, "
        "consent_notice_id, analytics_storage_vendor_id, ads_vendor_id, ad_network_names, push_token_type, "
        "ad_mediation_provider, ad_platform_name, conversion_id, conversion_label, raster_threads, "
        "image_max_bytes, "
        "social_event_token_1, social_event_token_2, support_mail, privacy_policy_url, "
        "renewal_agreement_url, battle_seed, random_seed, report_missing_config_keys, invite_link_hosts, "
        "dev_server_url, dev_server_unlock, tutorial_skip_sequence followed by '='";
    for (const Case& c :
         {Case{"server_host = a/\nserver = b\n", ":2: " + keys}, Case{"server_host\n", ":1: " + keys},
          Case{"signing_key = a\n# again\nsigning_key = b\n", ":3: signing_key is given twice"}}) {
        const SettingsFile file(c.text);
        std::string error;
        EXPECT_FALSE(readSettings(file.path(), error)) << c.text;
        EXPECT_EQ(error, file.path() + c.error) << c.text;
    }

    std::string error;
    EXPECT_TRUE(readSettings("", error)) << "no file: defaults";
    EXPECT_FALSE(readSettings("/nonexistent/settings", error));
    EXPECT_EQ(error, "cannot read settings file /nonexistent/settings");
}

TEST(Settings, ServerUrlOverridesBothHosts) {
    root::Settings settings;
    settings.serverHostRu = "ru.example/";
    EXPECT_FALSE(setServerFromUrl(settings, "http://127.0.0.1:9/"));
    EXPECT_FALSE(setServerFromUrl(settings, "https://"));
    EXPECT_EQ(settings.serverHostRu, "ru.example/") << "a refused URL changes nothing";
    ASSERT_TRUE(setServerFromUrl(settings, "https://127.0.0.1:9"));
    EXPECT_EQ(settings.serverHost, "127.0.0.1:9/");
    EXPECT_EQ(settings.serverHostRu, "");
}

TEST(Settings, DescriptionShowsOnlyWhetherSecretsAreSet) {
    root::Settings settings;
    settings.serverHost = "game.example/";
    settings.signingKey = "Zq9SecretKey";
    settings.caFile = "/etc/ca.pem";
    settings.partnerAppSecret = "PartnerSecret_1";
    const std::string text = describeSettings(settings);
    EXPECT_EQ(
        text.rfind(
            "server_host = (set), server_host_ru = (empty), signing_key = (set), ca_file = /etc/ca.pem, "
            "partner_app_id = (empty), partner_app_secret = (set), ",
            0),
        0u)
        << text;
    EXPECT_EQ(text.find("PartnerSecret_1"), std::string::npos);
    EXPECT_EQ(text.find("Zq9SecretKey"), std::string::npos);
    EXPECT_EQ(text.find("game.example"), std::string::npos);
}

TEST(Settings, RasterThreadsAreAWholeNumberUpToTheLimit) {
    EXPECT_EQ(rasterThreadsOf(defaultSettings()), 0u) << "one per core by default";
    root::Settings settings;
    for (const auto& [text, threads] : std::initializer_list<std::pair<const char*, std::optional<uint32_t>>>{
             {"1", 1u},
             {"8", 8u},
             {"32", 32u},
             {"33", std::nullopt},
             {"", std::nullopt},
             {"-1", std::nullopt},
             {"4x", std::nullopt},
             {"999999999999", std::nullopt}}) {
        settings.rasterThreads = text;
        EXPECT_EQ(rasterThreadsOf(settings), threads) << text;
    }
}

TEST(Settings, ABattleSeedIsAWholeNumberThatFixesEveryLiveBattle) {
    const SettingsFile file("battle_seed = 18446744073709551615\n");
    std::string error;
    const auto settings = readSettings(file.path(), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(root::battleSeedOf(*settings), 18446744073709551615ull);
    EXPECT_NE(describeSettings(*settings).find("battle_seed = 18446744073709551615"), std::string::npos);
    EXPECT_EQ(root::battleSeedOf(defaultSettings()), std::nullopt) << "each battle draws its own";

    root::Settings other;
    for (const auto& [text, seed] : std::initializer_list<std::pair<const char*, std::optional<uint64_t>>>{
             {"0", 0u},
             {"42", 42u},
             {"18446744073709551616", std::nullopt},
             {"-1", std::nullopt},
             {"+1", std::nullopt},
             {" 1", std::nullopt},
             {"1e3", std::nullopt}}) {
        other.battleSeed = text;
        EXPECT_EQ(root::battleSeedOf(other), seed) << text;
    }

    other.battleSeed = "42";
    root::configure(other);
    EXPECT_EQ(battle::Random().getSeed(), 42u);
    root::configure({});
    EXPECT_NE(battle::Random().getSeed(), battle::Random().getSeed());
}

TEST(Settings, TheDevServerSwitchNeedsItsAddressAndAnUnlockCombination) {
    const SettingsFile file("dev_server_url = https://dev.example\ndev_server_unlock = 2,37,5\n");
    std::string error;
    const auto settings = readSettings(file.path(), error);
    ASSERT_TRUE(settings) << error;
    const auto dev = root::devServerSwitchOf(*settings);
    EXPECT_EQ(dev.url, "https://dev.example/");
    EXPECT_EQ(dev.language, 2);
    EXPECT_EQ(dev.volume, 37u);
    EXPECT_EQ(dev.taps, 5);
    EXPECT_EQ(describeSettings(*settings).find("dev.example"), std::string::npos)
        << "an address is not shown";
    EXPECT_FALSE(root::devServerSwitchOf(defaultSettings()).isSet());

    root::Settings other = *settings;
    for (const char* unlock : {"", "2,37", "2,37,0", "2,37,5,1", "a,b,c"}) {
        test_support::logs().expectLog("dev_server_unlock is not \"language,volume,taps\"");
        other.devServerUnlock = unlock;
        EXPECT_FALSE(root::devServerSwitchOf(other).isSet()) << unlock;
    }
}

TEST(Settings, ARandomSeedMakesTheUisRandomNumbersRepeat) {
    const SettingsFile file("random_seed = 7\n");
    std::string error;
    const auto settings = readSettings(file.path(), error);
    ASSERT_TRUE(settings) << error;
    ASSERT_EQ(root::randomSeedOf(*settings), 7u);
    const auto draws = [] {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(math::randomInt(0, 1 << 20));
        return values;
    };
    root::configure(*settings);
    const std::vector<int> first = draws();
    root::configure(*settings);
    EXPECT_EQ(draws(), first);
    root::Settings other = *settings;
    other.randomSeed = "8";
    root::configure(other);
    EXPECT_NE(draws(), first);
    root::configure({});
    EXPECT_EQ(root::randomSeedOf(defaultSettings()), std::nullopt) << "the platform's numbers";
}

// The tests' settings file for runs that take the hidden tutorial skip: the
// game takes its sequence without falling back to the build's own.
TEST(Settings, TheTestSkipSequenceFileGivesSevenRibbonTaps) {
    std::string error;
    const auto settings =
        readSettings(test_support::sourceDir() + "/tests/fixtures/settings/tutorial_skip.settings", error);
    ASSERT_TRUE(settings) << error;
    using Victory = tutorial_logic::ui::BattleDebriefingVictoryPopup_Tutorial;
    EXPECT_EQ(Victory::parseSkipSequence(settings->tutorialSkipSequence),
              (Victory::SkipSequence{1, 0, 2, 2, 1, 0, 1}));
    EXPECT_NE(Victory::parseSkipSequence(settings->tutorialSkipSequence), Victory::kDefaultSkipSequence);
    root::configure(*settings);
    root::configure({});
}

TEST(Settings, TheInviteLinkHostsAreTheOnlyOnesTheChatLinkAccepts) {
    const SettingsFile file("invite_link_hosts = chat.gg, chat.com/invite\n");
    std::string error;
    const auto settings = readSettings(file.path(), error);
    ASSERT_TRUE(settings) << error;
    root::configure(*settings);
    EXPECT_TRUE(alliances::ui::lib::isInviteLink("https://chat.gg/Ab1"));
    EXPECT_TRUE(alliances::ui::lib::isInviteLink("chat.com/invite/x"));
    EXPECT_FALSE(alliances::ui::lib::isInviteLink("chat.com/x"));
    root::configure(defaultSettings());
    EXPECT_FALSE(alliances::ui::lib::isInviteLink("https://chat.gg/Ab1"));
    EXPECT_TRUE(alliances::ui::lib::isInviteLink("https://discord.gg/Ab1"))
        << "the chat service's hosts by default";
    root::configure({});
}

TEST(Settings, ServerAddressFollowsTheDevicesCountry) {
    auto& fake = test_support::FakePlatform::install();
    fake.deviceInfo.resize(9);
    struct Case {
        const char* country;
        const char* ruHost;
        const char* url;
    };
    // A null country: the platform answers nothing.
    for (const Case& c :
         {Case{"de", "ru.example/", "https://game.example/"},
          Case{"DE", "ru.example/", "https://game.example/"},
          Case{"RU", "ru.example/", "https://ru.example/"}, Case{"ru", "ru.example/", "https://ru.example/"},
          Case{"", "ru.example/", "https://game.example/"},
          Case{nullptr, "ru.example/", "https://game.example/"}, Case{"ru", "", "https://game.example/"}}) {
        fake.deviceInfo.resize(c.country ? 9 : 8);
        if (c.country)
            fake.deviceInfo[8] = c.country;
        root::Settings settings;
        settings.serverHost = "game.example/";
        settings.serverHostRu = c.ruHost;
        root::configure(settings);
        app::ServerSettings server;
        server.forcedLanguage = 3;
        root::setupServerURL(&server);
        EXPECT_STREQ(server.serverURL.data(), c.url) << (c.country ? c.country : "none");
        EXPECT_EQ(server.forcedLanguage, 18);
    }
    root::configure({});
    app::ServerSettings server;
    root::setupServerURL(&server);
    EXPECT_TRUE(server.serverURL.empty()) << "no host, no address";
    app::setServerSettingsHook(nullptr);
    platform::clearAll();
}

TEST(Settings, TheEngineGetsTheAdNetworkNamesAndThePushTokenType) {
    std::string error;
    const SettingsFile file(
        "ad_network_names = N0,N1,,N3,Four\npush_token_type = test-push\nad_platform_name = P\n");
    auto settings = readSettings(file.path(), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->adPlatformName, "P");
    root::configure(*settings);
    EXPECT_EQ(ads::getNetworkByName("Four"), 4);
    EXPECT_STREQ(ads::getNetworkName(2), "unknown");
    EXPECT_STREQ(ads::getNetworkName(3), "N3");
    root::configure({});
    EXPECT_EQ(ads::getNetworkByName("Four"), ads::kUnknownNetwork);
    app::setServerSettingsHook(nullptr);
}

TEST(Settings, TheImageBoundIsANumberOfBytesElseTheLoadersDefault) {
    std::string error;
    EXPECT_EQ(readSettings("", error)->imageMaxBytes, "67108864");
    struct Case {
        const char* text;
        uint32_t bytes;
    };
    for (const Case c :
         {Case{"1048576", 1048576u}, Case{"0", image_loader::kDefaultMaxImageBytes},
          Case{"-5", image_loader::kDefaultMaxImageBytes}, Case{"12MB", image_loader::kDefaultMaxImageBytes},
          Case{"4294967296", image_loader::kDefaultMaxImageBytes}}) {
        root::Settings settings;
        settings.imageMaxBytes = c.text;
        root::configure(settings);
        EXPECT_EQ(image_loader::getMaxImageBytes(), c.bytes) << c.text;
    }
    root::configure(defaultSettings());
    EXPECT_EQ(image_loader::getMaxImageBytes(), image_loader::kDefaultMaxImageBytes);
    app::setServerSettingsHook(nullptr);
}

} // namespace
