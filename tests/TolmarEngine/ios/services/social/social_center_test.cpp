// The social centre: one action at a time, results as XML property lists that the
// engine's reader and Python's plistlib both read.
#include "TolmarEngine/ios/services/social/SocialCenter.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "platform/testing/reset_all.h"
#include "tests/TolmarEngine/native/oracle.h"

#include <gtest/gtest.h>

#include <fstream>

namespace social_center_test {

struct FakeSocial : SocialService {
    void setup(SocialServiceDelegate* d, const kit::LaunchOptions&) override { delegate = d; }
    void onActivate() override { ++activations; }
    bool handleOpenURL(const std::string& url, const kit::LaunchOptions&) override {
        return url == "social://x";
    }
    bool login() override { return ++logins, accept; }
    bool logout() override { return accept; }
    bool share(const std::string&, const std::string&) override { return accept; }
    SocialServiceDelegate* delegate = nullptr;
    int activations = 0;
    int logins = 0;
    bool accept = true;
};

struct Result {
    bool success;
    std::string bytes;
};
std::vector<Result> gResults;
void onResult(bool success, const void* data, unsigned length) {
    gResults.push_back({success, std::string(static_cast<const char*>(data), length)});
}

class SocialCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        platform::clearAll();
        gResults.clear();
        auto owned = std::make_unique<FakeSocial>();
        service = owned.get();
        center = std::make_unique<SocialCenter>(std::move(owned), kit::LaunchOptions{});
    }
    void TearDown() override {
        center.reset();
        platform::clearAll();
    }
    FakeSocial* service = nullptr;
    std::unique_ptr<SocialCenter> center;
};

TEST_F(SocialCenterTest, ALoginWhileOneRunsIsRefusedUntilTheNextActivation) {
    ASSERT_EQ(service->delegate, center.get());
    EXPECT_EQ(platform::socialLogin(onResult), 1);
    EXPECT_EQ(platform::socialLogin(onResult), 0);
    EXPECT_EQ(platform::socialLogout(onResult), 0);
    EXPECT_EQ(service->logins, 1);
    center->onActivate();
    EXPECT_EQ(service->activations, 1);
    EXPECT_EQ(platform::socialLogin(onResult), 1);
    EXPECT_TRUE(center->handleOpenURL("social://x", {}));
}

TEST_F(SocialCenterTest, AResultForAnotherActionChangesNothing) {
    platform::socialLogin(onResult);
    center->onActionResult(kSocialActionLogout, true, {});
    EXPECT_TRUE(gResults.empty());
    EXPECT_EQ(platform::socialLogin(onResult), 0);
    center->onActionResult(kSocialActionLogin, false, {});
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_FALSE(gResults[0].success);
    EXPECT_EQ(platform::socialLogin(onResult), 1);
}

TEST_F(SocialCenterTest, ARefusedActionLeavesTheCentreIdle) {
    service->accept = false;
    EXPECT_EQ(platform::socialLogin(onResult), 0);
    service->accept = true;
    EXPECT_EQ(platform::socialLogin(onResult), 1);
    EXPECT_FALSE(center->share("", "message", onResult));
}

TEST_F(SocialCenterTest, TheResultIsAnXmlPropertyListBothReadersParse) {
    platform::socialLogin(onResult);
    center->onActionResult(kSocialActionLogin, true,
                           {{"id", "42"}, {"name", "A & <B>"}, {"email", "a@b.c"}, {"token", "t0k"}});
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_TRUE(gResults[0].success);
    const std::string& bytes = gResults[0].bytes;

    plist::Element* root = plist::loadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()));
    ASSERT_NE(root, nullptr);
    plist::Elem dict(root);
    EXPECT_STREQ(dict.getElem("name").getString(""), "A & <B>");
    EXPECT_STREQ(dict.getElem("token").getString(""), "t0k");
    plist::destroyElement(root);

    oracle::TempDir dir;
    std::ofstream(dir.file("result.plist"), std::ios::binary) << bytes.substr(0, bytes.find('\0'));
    const auto read = oracle::run(std::string(TOLMAR_SYSTEM_PYTHON) +
                                  " -c 'import plistlib,sys; d=plistlib.load(open(sys.argv[1],\"rb\"));"
                                  " print(d[\"id\"], d[\"name\"], d[\"email\"])' " +
                                  dir.file("result.plist"));
    EXPECT_EQ(read.out, "42 A & <B> a@b.c\n");
}

TEST(SocialCenterNoServiceTest, WithoutAServiceNothingIsInstalledAndActionsAreRefused) {
    platform::testing::resetAll();
    platform::clearAll();
    SocialCenter center(nullptr, {});
    EXPECT_EQ(platform::socialLogin(onResult), 0);
    EXPECT_FALSE(center.login(onResult));
    EXPECT_FALSE(center.handleOpenURL("social://x", {}));
    center.onActivate();
}

} // namespace social_center_test
