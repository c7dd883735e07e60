#include "TolmarEngine/ios/app/platform_callbacks.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "platform/device/device.h"
#include "platform/kit/services.h"
#include "platform/kit/testing.h"
#include "platform/kit/view_controller.h"
#include "platform/reachability/reachability.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"
#include "tests/support/base/log_capture.h"

#include <fstream>
#include <limits>

using test_support::logs;

namespace {

class CallbacksTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        launch();
        kit::RunLoop::main().runUntilIdle();
    }
    static kit::AlertController* topAlert() {
        return dynamic_cast<kit::AlertController*>(kit::testing::topPresented());
    }
};

std::string info(int id) {
    String out;
    EXPECT_TRUE(platform::getDeviceInfo(id, out));
    return out.data();
}

TEST_F(CallbacksTest, DeviceInformationById) {
    device::testing::setMachineId("iPhone10,3");
    EXPECT_EQ(info(0), "iPhone X");
    device::testing::setMachineId("iPad13,1");
    EXPECT_EQ(info(0), "iPad Air (4rd generation)");
    device::testing::setMachineId("iPhone17,1");
    EXPECT_EQ(info(0), "iPhone17,1");
    EXPECT_EQ(info(1), "Linux");
    EXPECT_EQ(info(3), "UTC");
    EXPECT_EQ(info(4), "+0");
    EXPECT_EQ(info(5), "en_US");
    EXPECT_EQ(info(6), "org.example.shell");
    EXPECT_EQ(info(7), "Apple");
    EXPECT_EQ(info(8), "US");
    EXPECT_EQ(info(10), kit::Device::current().identifierForVendor());
    EXPECT_EQ(info(11), "");
    // Ids without a text answer the empty one, and that is no fault.
    for (int id : {9, 12, 1000, -1})
        EXPECT_EQ(info(id), "") << id;
}

TEST_F(CallbacksTest, TimeZoneOffsetsInWholeHours) {
    struct Case {
        long seconds;
        const char* text;
    };
    for (const Case& c : {Case{19800, "+5"}, Case{0, "+0"}, Case{-12600, "-3"}, Case{-1800, "0"},
                          Case{-3600, "-1"}, Case{50400, "+14"}}) {
        char text[24];
        platform_callbacks::timeZoneOffsetText(c.seconds, text);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
}

int gPressed = 0;
void pressedFirst() {
    gPressed += 1;
}
void pressedSecond() {
    gPressed += 10;
}

TEST_F(CallbacksTest, AlertsAndDialogs) {
    gPressed = 0;
    // An alert without a callback has one "OK" button that only closes it.
    EXPECT_TRUE(platform::showAlert("Title", "Message", nullptr));
    ASSERT_TRUE(topAlert());
    ASSERT_EQ(topAlert()->actions().size(), 1u);
    EXPECT_EQ(topAlert()->actions()[0].title, "OK");
    EXPECT_EQ(topAlert()->actions()[0].style, kit::AlertController::ActionStyle::Cancel);
    topAlert()->press(0);
    EXPECT_EQ(kit::testing::topPresented(), nullptr);

    platform_callbacks::showDialog("t", "m", "Later", pressedFirst, "Go", nullptr);
    ASSERT_EQ(topAlert()->actions().size(), 1u);
    EXPECT_EQ(topAlert()->actions()[0].title, "Later");
    topAlert()->press(0);
    EXPECT_EQ(gPressed, 1);

    platform_callbacks::showDialog("t", "m", nullptr, nullptr, "Go", pressedSecond);
    ASSERT_EQ(topAlert()->actions().size(), 2u);
    EXPECT_EQ(topAlert()->actions()[1].style, kit::AlertController::ActionStyle::Default);
    topAlert()->press(1);
    EXPECT_EQ(gPressed, 11);
}

TEST_F(CallbacksTest, SharingOnAPhoneAndOnATablet) {
    EXPECT_FALSE(platform::shareText(nullptr));
    EXPECT_EQ(kit::testing::topPresented(), nullptr);

    EXPECT_TRUE(platform::shareText("Join me"));
    auto* sheet = dynamic_cast<kit::ActivityViewController*>(kit::testing::topPresented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->items(), std::vector<std::string>{"Join me"});
    EXPECT_EQ(sheet->modalPresentationStyle, kit::ViewController::ModalPresentationStyle::Popover);
    EXPECT_EQ(sheet->popover.sourceView, controller()->view().get());
    EXPECT_EQ(sheet->popover.sourceRect, (kit::Rect{{512, 192}, {0, 0}}));
    sheet->dismissViewControllerAnimated(false);

    terminate();
    useProfile("phone");
    launch();
    EXPECT_TRUE(platform::shareText(""));
    sheet = dynamic_cast<kit::ActivityViewController*>(kit::testing::topPresented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->modalPresentationStyle, kit::ViewController::ModalPresentationStyle::FullScreen);
    EXPECT_EQ(sheet->popover.sourceView, nullptr);
}

TEST_F(CallbacksTest, MailNeedsAMailAccount) {
    EXPECT_FALSE(platform::composeMail("a@example.org", "s", "b"));
    kit::driver::setCanSendMail(true);
    EXPECT_TRUE(platform::composeMail("", "Subject", "Body"));
    auto* mail = dynamic_cast<kit::MailComposeViewController*>(kit::testing::topPresented());
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->toRecipients.empty());
    EXPECT_EQ(mail->subject, "Subject");
    EXPECT_FALSE(mail->isHTML);
    mail->finish(kit::MailComposeDelegate::Result::Cancelled);
    EXPECT_EQ(kit::testing::topPresented(), nullptr);
    EXPECT_TRUE(platform::composeMail("a@example.org", "", ""));
    mail = dynamic_cast<kit::MailComposeViewController*>(kit::testing::topPresented());
    EXPECT_EQ(mail->toRecipients, std::vector<std::string>{"a@example.org"});
}

TEST_F(CallbacksTest, FilesAndMemory) {
    device::testing::setPhysicalMemoryBytes(4ull << 30);
    EXPECT_EQ(platform::getRAMSizeMB(), 4ull << 20); // KiB

    EXPECT_GT(platform::getFreeDiskSpace(scratch.c_str()), 0u);
    logs().expectLog("Error obtaining system memory info: domain = posix, error code = 2");
    EXPECT_EQ(platform::getFreeDiskSpace("/no/such/place"), std::numeric_limits<uint64_t>::max());

    const std::string file = scratch + "/home/Documents/z";
    EXPECT_FALSE(platform::excludeFromBackup(file.c_str()));
    EXPECT_TRUE(logs().contains("because no such file found!"));
    EXPECT_FALSE(kit::isExcludedFromBackup(file));
    std::ofstream(file) << "x";
    EXPECT_TRUE(platform::excludeFromBackup(file.c_str()));
    EXPECT_TRUE(kit::isExcludedFromBackup(file));

    String a, b;
    EXPECT_TRUE(platform::generateUUID(a));
    platform::generateUUID(b);
    EXPECT_EQ(a.length(), 36u);
    EXPECT_FALSE(a == b);
}

TEST_F(CallbacksTest, SmallServices) {
    EXPECT_FALSE(platform::copyToClipboard(nullptr));
    EXPECT_TRUE(platform::copyToClipboard("code 42"));
    EXPECT_EQ(kit::Pasteboard::general().string(), "code 42");

    platform::setScreenDimming(false);
    EXPECT_TRUE(app().isIdleTimerDisabled());
    platform::setScreenDimming(true);
    EXPECT_FALSE(app().isIdleTimerDisabled());

    platform::openURL("https://example.org/news");
    platform::openURL("file:///etc/passwd");
    EXPECT_EQ(kit::testing::openedUrls(), std::vector<std::string>{"https://example.org/news"});
    platform::openSettings();
    EXPECT_EQ(kit::testing::settingsOpenedCount(), 1);
}

TEST_F(CallbacksTest, NetworkStatusFromTheSharedMonitor) {
    struct Case {
        uint32_t flags;
        int status;
    };
    for (const Case& c : {Case{reach::kReachable, 1}, Case{reach::kReachable | reach::kIsCellular, 2},
                          Case{reach::kReachable | reach::kConnectionRequired, 0}, Case{0, 0}}) {
        reach::testing::setFlags(c.flags);
        EXPECT_EQ(platform::getNetworkStatus(), c.status) << c.flags;
    }
    kit::RunLoop::main().runUntilIdle();
    // The monitor posts its change notice.
    int notices = 0;
    kit::NotificationCenter::defaultCenter().addObserver("kNetworkReachabilityChangedNotification",
                                                         [&](const void*) { ++notices; });
    reach::testing::setFlags(reach::kReachable);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(notices, 1);
}

TEST_F(CallbacksTest, LoadingScreenCallbacksAndLaunchSteps) {
    kit::RunLoop::main().runFor(1.0);
    TolmarViewController* root = controller();
    ASSERT_TRUE(root->loadingText());
    EXPECT_EQ(root->loadingText()->text, "Loading");
    struct Case {
        intptr_t progress;
        const char* text;
    };
    for (const Case& c : {Case{50, "Loading 0%"}, Case{4299, "Loading 42%"}, Case{9999, "Loading 99%"},
                          Case{10000, "Loading 100%"}}) {
        EXPECT_TRUE(platform::setInitialLoadingProgress(c.progress));
        EXPECT_EQ(root->loadingText()->text, c.text);
    }
    EXPECT_TRUE(platform::hideSplashScreen());
    kit::RunLoop::main().runFor(0.19);
    EXPECT_TRUE(root->loadingScreen());
    kit::RunLoop::main().runFor(0.02);
    EXPECT_FALSE(root->loadingScreen());
    EXPECT_FALSE(root->loadingText());
    // Progress without a label is ignored.
    EXPECT_TRUE(platform::setInitialLoadingProgress(5000));

    hooks.launchSteps.clear();
    platform::setLaunchStep("");
    platform::setLaunchStep("Request game context");
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(hooks.launchSteps, std::vector<std::string>{"Request game context"});
}

} // namespace

namespace {

// The engine's language for the device's first preferred language.
TEST_F(CallbacksTest, SystemLanguageFromTheFirstPreferredLanguage) {
    const kit::DeviceProfile original = kit::driver::deviceProfile();
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"pt-BR", "en-US"}, 6}, {{"fa-IR"}, 13}, {{"xx-YY", "de-DE"}, 18}, {{}, 18}};
    for (const auto& [languages, expected] : cases) {
        kit::DeviceProfile profile = original;
        profile.locale = kit::LocaleFacts{"en_US", "US", languages, "UTC", 0};
        kit::driver::setDeviceProfile(profile);
        EXPECT_EQ(platform::getSystemLanguage(), expected) << (languages.empty() ? "none" : languages[0]);
    }
    kit::driver::setDeviceProfile(original);
}

} // namespace
