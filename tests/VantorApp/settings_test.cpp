#include "VantorApp/settings.h"

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/platform.h"
#include "tests/support/base/fake_platform.h"
#include "sources/root.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string writeFile(const std::string& text) {
    char path[] = "/tmp/vantor_settings_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << text;
    return path;
}

TEST(Settings, ReadsKeysCommentsAndSpaces) {
    const std::string path = writeFile("# deployment\n"
                                       "server_host = game.example:8443\n"
                                       "  server_host_ru=ru.example/  # second host\n"
                                       "signing_key = k=ey\n"
                                       "\n"
                                       "ca_file = /etc/ca.pem\n");
    std::string error;
    const auto settings = readSettings(path, error);
    std::remove(path.c_str());
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->serverHost, "game.example:8443/");
    EXPECT_EQ(settings->serverHostRu, "ru.example/");
    EXPECT_EQ(settings->signingKey, "k=ey");
    EXPECT_EQ(settings->caFile, "/etc/ca.pem");
}

TEST(Settings, RefusesUnknownKeysMissingFilesAndOtherSchemes) {
    std::string error;
    EXPECT_TRUE(readSettings("", error)) << "no file: defaults";
    EXPECT_FALSE(readSettings("/nonexistent/settings", error));
    EXPECT_NE(error.find("/nonexistent/settings"), std::string::npos);

    const std::string path = writeFile("server_host = a/\nserver = b\n");
    EXPECT_FALSE(readSettings(path, error));
    std::remove(path.c_str());
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;

    Settings settings;
    EXPECT_FALSE(setServerFromUrl(settings, "http://127.0.0.1:9/"));
    EXPECT_FALSE(setServerFromUrl(settings, "https://"));
    ASSERT_TRUE(setServerFromUrl(settings, "https://127.0.0.1:9"));
    EXPECT_EQ(settings.serverHost, "127.0.0.1:9/");
}

TEST(Settings, ServerAddressFollowsTheDevicesCountry) {
    auto& fake = test_support::FakePlatform::install();
    fake.deviceInfo.resize(9);
    struct Case {
        const char* country;
        const char* ruHost;
        const char* url;
    };
    for (const Case& c : {Case{"de", "ru.example/", "https://game.example/"},
                          Case{"RU", "ru.example/", "https://ru.example/"},
                          Case{"ru", "", "https://game.example/"}}) {
        fake.deviceInfo[8] = c.country;
        root::setServerHosts("game.example/", c.ruHost);
        app::ServerSettings server;
        root::fillServerSettings(&server);
        EXPECT_STREQ(server.serverURL.data(), c.url) << c.country;
        EXPECT_EQ(server.forcedLanguage, 18);
    }
    root::setServerHosts("", "");
    platform::clearAll();
}

} // namespace
