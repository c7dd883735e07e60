#include "tests/support/fake_platform.h"

#include "TolmarEngine/native/platform.h"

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
    return gFake;
}

FakePlatform& FakePlatform::get() {
    return gFake;
}

} // namespace test_support
