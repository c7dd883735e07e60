#include "sources/Context/Neighbours/game_analytics.h"

#include <array>

namespace game_analytics {
namespace {

struct ConversionData {
    std::string text;
    bool present = false;
    bool unsent = false;
};

struct State {
    std::vector<testing::Report> reports;
    std::array<ConversionData, 3> conversion;
    bool retentionRunning = false;
};
State _;

ConversionData* slotOf(platform::ConversionDataType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(_.conversion.size()) ? &_.conversion[index] : nullptr;
}

} // namespace

void onContextRequestStart(int mode) {
    _.reports.push_back({"context_request_start", "mode|" + std::to_string(mode)});
}

void onContextRequestFinished(bool partial, bool success, int seconds) {
    _.reports.push_back({std::string("context_") + (partial ? "partial" : "full") + "_request_" +
                             (success ? "success" : "failed"),
                         "time_sec|" + std::to_string(seconds)});
}

void onStartAttack(const char* featureTypeName) {
    _.reports.push_back({std::string("start_attack_") + (featureTypeName ? featureTypeName : ""), ""});
}

const char* getConversionData(platform::ConversionDataType type) {
    const ConversionData* slot = slotOf(type);
    return slot && slot->present ? slot->text.c_str() : nullptr;
}

bool isConversionDataUnsent(platform::ConversionDataType type) {
    const ConversionData* slot = slotOf(type);
    return slot && slot->present && slot->unsent;
}

void setConversionData(platform::ConversionDataType type, const char* text) {
    if (ConversionData* slot = slotOf(type))
        *slot = {text ? text : "", true, true};
}

void markAllConversionDataSent() {
    for (ConversionData& slot : _.conversion)
        slot.unsent = false;
}

void startUltraShortRetention() {
    _.retentionRunning = true;
}

void stopUltraShortRetention() {
    _.retentionRunning = false;
}

namespace testing {
const std::vector<Report>& reports() {
    return _.reports;
}
bool isUltraShortRetentionRunning() {
    return _.retentionRunning;
}
void reset() {
    _ = State{};
}
} // namespace testing

} // namespace game_analytics
