#include "tests/support/base/fake_platform.h"

#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <algorithm>

namespace test_support {
namespace {

FakePlatform gFake;

void setLaunchStep(const char* text) {
    gFake.launchSteps.emplace_back(text ? text : "");
}

int logAnalyticsEvent(int service, const char* name, const char* params) {
    gFake.analyticsEvents.push_back({service, name ? name : "", params ? params : ""});
    return 1;
}

int setAnalyticsParam(int service, const char* name, const char* value) {
    gFake.analyticsParams.push_back({service, name ? name : "", value ? value : ""});
    return 1;
}

void onInitialLoadingComplete() {
    ++gFake.initialLoadingCompleteCalls;
}

void setInitialLoadingProgress(intptr_t progress) {
    gFake.loadingProgress.push_back(progress);
}

bool onAssert(const char* file, int line, const char* expression, const char* detail) {
    gFake.asserts.push_back({file ? file : "", line, expression ? expression : "", detail ? detail : ""});
    return true;
}

int logCrashReport(const char* text) {
    gFake.crashReports.emplace_back(text ? text : "");
    return 1;
}

int setCrashReportParams(const char* text) {
    gFake.crashParams.emplace_back(text ? text : "");
    return 1;
}

int logPurchase(int service, const char* name, const char* productId, double usd, const char* transactionId,
                const char* params) {
    gFake.purchases.push_back({service, name ? name : "", productId ? productId : "", usd,
                               transactionId ? transactionId : "", params ? params : ""});
    return 1;
}

bool getDeviceInfo(int id, String& out) {
    const auto& missing = gFake.missingDeviceInfo;
    if (id < 0 || static_cast<size_t>(id) >= gFake.deviceInfo.size() ||
        std::find(missing.begin(), missing.end(), id) != missing.end())
        return false;
    out = gFake.deviceInfo[static_cast<size_t>(id)];
    return true;
}

bool getAttributionId(String& out) {
    if (gFake.attributionId.empty())
        return false;
    out = gFake.attributionId;
    return true;
}

void generateUUID(String& out) {
    out.format("00000000-0000-4000-8000-%012u", ++gFake.uuidsMade);
}

} // namespace

FakePlatform& FakePlatform::install() {
    gFake = FakePlatform();
    platform::install::setLaunchStep(setLaunchStep);
    platform::install::logAnalyticsEvent(logAnalyticsEvent);
    platform::install::setAnalyticsParam(setAnalyticsParam);
    platform::install::onInitialLoadingComplete(onInitialLoadingComplete);
    platform::install::setInitialLoadingProgress(setInitialLoadingProgress);
    platform::install::onAssert(onAssert);
    platform::install::logCrashReport(logCrashReport);
    platform::install::setCrashReportParams(setCrashReportParams);
    platform::install::logPurchase(logPurchase);
    platform::install::getDeviceInfo(getDeviceInfo);
    platform::install::getAttributionId(getAttributionId);
    platform::install::generateUUID(generateUUID);
    return gFake;
}

FakePlatform& FakePlatform::get() {
    return gFake;
}

} // namespace test_support
