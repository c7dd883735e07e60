#include "TolmarEngine/native/platform.h"

#include "TolmarEngine/native/tools/TolmarString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct DefaultCase {
    const char* operation;
    std::function<bool()> givesDefault;
};

// What every wrapper answers with an empty slot.
const std::vector<DefaultCase>& defaults() {
    static const std::vector<DefaultCase> cases = {
        {"renderGlyph", [] { return !platform::renderGlyph(nullptr, nullptr, 0, nullptr); }},
        {"onInitialLoadingComplete", [] { return !platform::onInitialLoadingComplete(); }},
        {"setInitialLoadingProgress", [] { return !platform::setInitialLoadingProgress(5000); }},
        {"showAlert", [] { return !platform::showAlert("t", "m", nullptr); }},
        {"getBackgroundRunTime", [] { return platform::getBackgroundRunTime() == 0.0; }},
        {"onUpdateButton", [] { return !platform::onUpdateButton(); }},
        {"getNetworkStatus", [] { return platform::getNetworkStatus() == 0; }},
        {"getSystemLanguage", [] { return platform::getSystemLanguage() == 18; }},
        {"getRAMSizeMB", [] { return platform::getRAMSizeMB() == 0; }},
        {"getFreeDiskSpace", [] { return platform::getFreeDiskSpace("/") == 0; }},
        {"setLaunchStep",
         [] {
             const char* text = "Init account";
             return platform::setLaunchStep(text) == text;
         }},
        {"getDeviceInfo",
         [] {
             String out("kept");
             return !platform::getDeviceInfo(0, out) && out == "kept";
         }},
        {"getWebPublisher",
         [] {
             int publisher = 19;
             platform::getWebPublisher(&publisher);
             return publisher == 19;
         }},
        {"requestProductsInfo",
         [] { return platform::requestProductsInfo(nullptr, 0, nullptr, 0, nullptr) == 0; }},
        {"canMakePurchases", [] { return !platform::canMakePurchases(); }},
        {"isAdAvailable", [] { return platform::isAdAvailable(0, "unit", 0) == 0; }},
        {"gameCenterLogout", [] { return !platform::gameCenterLogout(); }},
        {"logAnalyticsEvent", [] { return platform::logAnalyticsEvent(0, "e", "k|v") == 0; }},
        {"onAssert", [] { return !platform::onAssert("f.cpp", 1, "x", ""); }},
        {"logCrashReport", [] { return platform::logCrashReport("text") == 0; }},
    };
    return cases;
}

std::vector<std::string> gCallbackCalls;

TEST(PlatformTable, EmptySlotsGiveTheirDefaults) {
    platform::clearAll();
    for (const DefaultCase& c : defaults())
        EXPECT_TRUE(c.givesDefault()) << c.operation;
}

TEST(PlatformTable, InstalledCallbacksGetTheArgumentsAndClearingEmptiesThem) {
    gCallbackCalls.clear();
    platform::install::showAlert(
        [](const char* title, const char* message, platform::AlertCallback onButton) {
            gCallbackCalls.push_back(std::string(title) + "/" + message);
            onButton();
        });
    platform::install::getSystemLanguage([] { return 3; });
    platform::install::getDeviceInfo([](int id, String& out) {
        out.format("info %d", id);
        return true;
    });
    platform::install::getWebPublisher([](int* publisher) { *publisher = 2; });
    platform::install::setLaunchStep([](const char* text) { gCallbackCalls.push_back(text); });

    EXPECT_TRUE(platform::showAlert("Title", "Message", [] { gCallbackCalls.push_back("OK"); }));
    EXPECT_EQ(platform::getSystemLanguage(), 3);
    String info;
    EXPECT_TRUE(platform::getDeviceInfo(8, info));
    EXPECT_EQ(info, "info 8");
    int publisher = 19;
    platform::getWebPublisher(&publisher);
    EXPECT_EQ(publisher, 2);
    EXPECT_STREQ(platform::setLaunchStep("Update configs"), "Update configs");
    EXPECT_EQ(gCallbackCalls, (std::vector<std::string>{"Title/Message", "OK", "Update configs"}));

    platform::install::getSystemLanguage(nullptr);
    EXPECT_EQ(platform::getSystemLanguage(), 18) << "a null setter empties its slot";

    platform::clearAll();
    for (const DefaultCase& c : defaults())
        EXPECT_TRUE(c.givesDefault()) << c.operation;
}

} // namespace
