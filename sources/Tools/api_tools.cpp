#include "sources/Tools/api_tools.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"

#include <algorithm>
#include <limits>

namespace api_tools {
namespace {

uint32_t clampSeconds(int64_t seconds) {
    return static_cast<uint32_t>(std::clamp<int64_t>(seconds, 0, std::numeric_limits<uint32_t>::max()));
}

uint32_t dayOf(int64_t time) {
    return static_cast<uint32_t>(time / kSecondsPerDay);
}

} // namespace

int64_t getServerTime() {
    return GSProtocol::getServerTimeCurrent();
}

uint32_t getServerDay() {
    return dayOf(getServerTime());
}

uint32_t getSecondsToNextDay() {
    const int64_t now = getServerTime();
    return clampSeconds((static_cast<int64_t>(dayOf(now)) + 1) * kSecondsPerDay - now);
}

uint32_t getSecondsUntil(int64_t time) {
    return clampSeconds(time - getServerTime());
}

uint32_t getSecondsSince(int64_t time) {
    return clampSeconds(getServerTime() - time);
}

uint32_t getSecondsSinceRecorded(int64_t time) {
    return time == 0 ? 0 : getSecondsSince(time);
}

bool isInFuture(int64_t time) {
    return getServerTime() < time;
}

bool isTimeReached(int64_t time) {
    return getServerTime() >= time;
}

int64_t getServerTimeAfter(uint32_t seconds) {
    return getServerTime() + seconds;
}

int languageFromProto(int protoLanguage) {
    if (protoLanguage > localization::kNumLanguages || protoLanguage < 0) {
        TOLMAR_SOFT_ASSERT(!"Invalid Language enum value!!!");
        return 0;
    }
    return protoLanguage - 1;
}

} // namespace api_tools
