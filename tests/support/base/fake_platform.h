// Recording fakes for the platform callbacks the engine's start-up, analytics
// and checks go through. Main thread only. install() empties the record and
// fills the slots; app::shutdown empties the slots again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct FakePlatform {
    struct AnalyticsEvent {
        int service;
        std::string name;
        std::string params;
    };
    struct AnalyticsParam {
        int service;
        std::string name;
        std::string value;
    };
    struct AssertCall {
        std::string file;
        int line;
        std::string expression;
        std::string detail;
    };

    std::vector<std::string> launchSteps;
    std::vector<AnalyticsEvent> analyticsEvents;
    std::vector<AnalyticsParam> analyticsParams;
    int initialLoadingCompleteCalls = 0;
    std::vector<intptr_t> loadingProgress;
    std::vector<AssertCall> asserts;
    std::vector<std::string> crashReports;
    std::vector<std::string> crashParams;
    struct Purchase {
        int service;
        std::string store, productId;
        double usd;
        std::string transactionId, params;
    };
    std::vector<Purchase> purchases;

    // The device: information by id (0 model, 1 OS name, 2 OS version, 3 time
    // zone, 4 UTC offset, 5 locale, 6 bundle id, 7 maker); an id listed in
    // missingDeviceInfo is not answered. The attribution id is answered only
    // when it is not empty.
    std::vector<std::string> deviceInfo = {"Test Phone 9", "Linux", "6.1", "Europe/Berlin",
                                           "+1",           "de_DE", "",    "Apple"};
    std::vector<int> missingDeviceInfo;
    std::string attributionId;
    // New UUIDs count up: "00000000-0000-4000-8000-000000000001", then ...02.
    unsigned uuidsMade = 0;

    // Empties the record and installs the recording callbacks.
    static FakePlatform& install();
    static FakePlatform& get();
};

} // namespace test_support
