#include "platform/kit/application.h"

#include "TolmarEngine/native/platform.h"
#include "platform/kit/device_profile.h"
#include "platform/kit/screen.h"
#include "platform/kit/storage.h"
#include "platform/kit/testing.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using test_support::logs;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::resetAll(); }
    kit::Application& app = kit::Application::shared();
};

TEST_F(ApplicationTest, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c :
         {Case{"https://example.org/a?b=c", true}, Case{"HTTP://example.org", true},
          Case{"mailto:someone@example.org?subject=Hi%20there", true}, Case{"file:///etc/passwd", false},
          Case{"-help", false}, Case{"javascript:x", false}, Case{"https://example.org/a b", false},
          Case{"https://x\n--foo", false}, Case{"", false}, Case{"app-settings:", false}}) {
        EXPECT_EQ(app.openURL(c.url), c.opened) << c.url;
    }
    EXPECT_EQ(kit::testing::openedUrls().size(), 3u);
    logs().clear();
}

// The opener's limit is the system's own: the desktop opener gets the address
// as one argument, and the system starts no program with an argument of 128
// KiB or more.
TEST_F(ApplicationTest, AddressesUpToTheOpenersLimitAreOpened) {
    const std::string longest = "https://example.org/" + std::string(platform::kMaxUrlBytes - 20, 'a');
    const std::string tooLong = longest + "a";
    EXPECT_TRUE(app.openURL(longest));
    logs().expectLog("Refused to open an address of 131072 bytes");
    EXPECT_FALSE(app.openURL(tooLong));
    EXPECT_EQ(kit::testing::openedUrls(), std::vector<std::string>{longest});

    const auto spawned = [](const std::string& argument) {
        const char* argv[] = {"true", argument.c_str(), nullptr};
        pid_t pid = 0;
        const int error =
            posix_spawnp(&pid, "true", nullptr, nullptr, const_cast<char* const*>(argv), environ);
        if (error == 0)
            waitpid(pid, nullptr, 0);
        return error;
    };
    EXPECT_EQ(spawned(longest), 0);
    EXPECT_EQ(spawned(tooLong), E2BIG);
}

TEST_F(ApplicationTest, BackgroundTaskExpiresAtTheProfileLimit) {
    int expired = 0;
    kit::Application::BackgroundTaskId id = 0;
    id = app.beginBackgroundTask([&] {
        ++expired;
        app.endBackgroundTask(id);
    });
    EXPECT_NE(id, kit::Application::kBackgroundTaskInvalid);
    kit::RunLoop::main().runFor(29.9);
    EXPECT_EQ(expired, 0);
    EXPECT_TRUE(app.hasBackgroundTask());
    kit::RunLoop::main().runFor(0.2);
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(app.hasBackgroundTask());

    // A task ended in time never expires.
    const auto second = app.beginBackgroundTask([&] { ++expired; });
    app.endBackgroundTask(second);
    kit::RunLoop::main().runFor(60);
    EXPECT_EQ(expired, 1);
}

TEST_F(ApplicationTest, ProfilesFixScreenAndIdiom) {
    struct Case {
        const char* name;
        double w, h, scale;
        kit::Idiom idiom;
        double nativeHeight;
    };
    for (const Case& c : {Case{"tablet-1x", 1024, 768, 1, kit::Idiom::Pad, 1024},
                          Case{"tablet", 1024, 768, 2, kit::Idiom::Pad, 2048},
                          Case{"phone-x", 812, 375, 3, kit::Idiom::Phone, 2436},
                          Case{"phone", 667, 375, 2, kit::Idiom::Phone, 1334}}) {
        auto profile = kit::deviceProfileNamed(c.name);
        ASSERT_TRUE(profile) << c.name;
        kit::driver::setDeviceProfile(*profile);
        const auto& screen = kit::Screen::main();
        EXPECT_EQ(screen.bounds().size, (kit::Size{c.w, c.h})) << c.name;
        EXPECT_EQ(screen.scale(), c.scale) << c.name;
        EXPECT_EQ(screen.nativeBounds().size.height, c.nativeHeight) << c.name;
        EXPECT_EQ(kit::Device::current().userInterfaceIdiom(), c.idiom) << c.name;
    }
    EXPECT_FALSE(kit::deviceProfileNamed("watch"));
}

TEST_F(ApplicationTest, PosixLocaleNamesBecomeLocaleIdentifiers) {
    EXPECT_EQ(kit::localeIdentifierFromPosix("de_DE.UTF-8"), "de_DE");
    EXPECT_EQ(kit::localeIdentifierFromPosix("sr_RS@latin"), "sr_RS");
    EXPECT_EQ(kit::localeIdentifierFromPosix("C"), "en_US");
    EXPECT_EQ(kit::localeIdentifierFromPosix(""), "en_US");
}

TEST_F(ApplicationTest, UuidsAreRandomVersionFourTexts) {
    const std::string a = kit::uuidString(), b = kit::uuidString();
    ASSERT_EQ(a.size(), 36u);
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-') << a;
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::islower(a[i])) << a;
    }
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89AB").find(a[19]), std::string::npos);
    EXPECT_NE(a, b);
}

} // namespace
