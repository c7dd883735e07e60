#include "platform/kit/storage.h"
#include "platform/kit/testing.h"
#include "platform/kit/user_defaults.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;
using test_support::logs;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        char pattern[] = "/tmp/kit-defaults-XXXXXX";
        root = mkdtemp(pattern);
        home = root + "/home/vantor";
        ASSERT_TRUE(kit::driver::setHomeDirectory(home));
    }
    void TearDown() override { fs::remove_all(root); }

    static unsigned mode(const std::string& path) {
        struct stat info {};
        stat(path.c_str(), &info);
        return info.st_mode & 0777;
    }

    std::string root, home;
    kit::UserDefaults& defaults = kit::UserDefaults::standard();
};

TEST_F(UserDefaultsTest, ValuesSurviveANewLaunchInAPrivateFile) {
    const std::vector<uint8_t> data{'i', 'd', 0, 0, 0xFF, '\n', ' '};
    defaults.setData("tolmar_device_udid_new", data);
    defaults.setString("key with spaces\n", "text");
    ASSERT_TRUE(defaults.synchronize());

    kit::driver::reloadUserDefaults();
    EXPECT_EQ(defaults.dataForKey("tolmar_device_udid_new"), data);
    EXPECT_EQ(defaults.stringForKey("key with spaces\n"), "text");
    EXPECT_EQ(defaults.stringForKey("tolmar_device_udid_new"), std::nullopt);

    EXPECT_EQ(mode(kit::driver::userDefaultsPath()), 0600u);
    for (const std::string& folder : {home, home + "/Documents", home + "/Caches", home + "/Preferences"})
        EXPECT_EQ(mode(folder), 0700u) << folder;
    // Nothing but the file itself is left in the folder (no temporaries).
    EXPECT_EQ(std::distance(fs::directory_iterator(home + "/Preferences"), fs::directory_iterator()), 1);
}

TEST_F(UserDefaultsTest, UnreadableFileIsKeptAsideAndBadLinesAreSkipped) {
    { std::ofstream(kit::driver::userDefaultsPath()) << "not a defaults file\n"; }
    kit::driver::reloadUserDefaults();
    EXPECT_EQ(defaults.dataForKey("a"), std::nullopt);
    EXPECT_TRUE(fs::exists(kit::driver::userDefaultsPath() + ".unreadable"));
    EXPECT_TRUE(logs().contains("is unreadable"));

    {
        std::ofstream(kit::driver::userDefaultsPath()) << "kit-user-defaults 1\n"
                                                       << "s 61 6f6b\n"
                                                       << "s 62 zz\n"
                                                       << "x 63 00\n";
    }
    kit::driver::reloadUserDefaults();
    EXPECT_EQ(defaults.stringForKey("a"), "ok");
    EXPECT_EQ(defaults.stringForKey("b"), std::nullopt);
    EXPECT_EQ(logs().count("skipped"), 2u);
    // The next synchronize rewrites the file without the bad lines.
    ASSERT_TRUE(defaults.synchronize());
    kit::driver::reloadUserDefaults();
    EXPECT_EQ(logs().count("skipped"), 2u);
}

// A file cut inside its last value: the even cut still reads as hex, so only
// the missing newline tells. The cut value is not taken, the others are, and
// the file as it was is kept aside.
TEST_F(UserDefaultsTest, ACutValueIsNotTakenAndTheFileIsKeptAside) {
    const std::string whole = "kit-user-defaults 1\ns 61 6f6b\ns 6964 0123456789abcdef\n";
    const std::string cut = whole.substr(0, whole.size() - 5);
    { std::ofstream(kit::driver::userDefaultsPath()) << cut; }
    kit::driver::reloadUserDefaults();
    EXPECT_EQ(defaults.stringForKey("a"), "ok");
    EXPECT_EQ(defaults.stringForKey("id"), std::nullopt);
    EXPECT_TRUE(logs().contains("line 3 is cut short and skipped"));
    std::ifstream aside(kit::driver::userDefaultsPath() + ".unreadable");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), cut);
    ASSERT_TRUE(defaults.synchronize());
    kit::driver::reloadUserDefaults();
    EXPECT_EQ(defaults.stringForKey("a"), "ok");
}

TEST_F(UserDefaultsTest, AWriteLeftByAKillIsRemovedAtTheNextLoad) {
    defaults.setString("a", "b");
    ASSERT_TRUE(defaults.synchronize());
    const std::string leftover = home + "/Preferences/user_defaults.partial-Ab12Cd";
    { std::ofstream(leftover) << "kit-user-defaults 1\ns 61"; }
    kit::driver::reloadUserDefaults();
    EXPECT_EQ(defaults.stringForKey("a"), "b");
    EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(UserDefaultsTest, WithoutAHomeNothingIsWritten) {
    kit::testing::reset();
    defaults.setString("a", "b");
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(defaults.stringForKey("a"), "b");
}

} // namespace
