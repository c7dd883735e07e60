#include "TolmarEngine/native/common/ads.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/platform.h"

#include <array>
#include <cstring>

namespace ads {
namespace {

std::array<std::string, kNumNetworks> gNames;

void onAdShown(int network, int result, float revenue) {
    const AdEvent shown{network, {}, result, revenue};
    event::send<event::Id::AdShown>(&shown);
}

void onAdPrepared(int network, const char* unitId, int result) {
    const AdEvent prepared{network, unitId ? unitId : "", result, 0.0f};
    event::send<event::Id::AdPrepared>(&prepared);
}

} // namespace

void init() {}

void shutdown() {}

bool prepareAd(int network, const std::string& unitId, int videoType) {
    return platform::prepareAd(network, unitId.c_str(), onAdPrepared, videoType);
}

bool isAdReady(int network, const std::string& unitId, int videoType) {
    return platform::isAdAvailable(network, unitId.c_str(), videoType) != 0;
}

void showAd(int network, const std::string& unitId, int videoType) {
    const bool asked = platform::showAd(network, unitId.c_str(), onAdShown, videoType);
    const AdEvent requested{network, unitId, asked ? 1 : 0, 0.0f};
    event::send<event::Id::AdShowRequested>(&requested);
}

int getNetworkByName(const char* name) {
    if (!name)
        return kUnknownNetwork;
    for (int i = 0; i < kNumNetworks; ++i)
        if (!gNames[i].empty() && gNames[i] == name)
            return i;
    return kUnknownNetwork;
}

const char* getNetworkName(int index) {
    if (index < 0 || index >= kNumNetworks || gNames[index].empty())
        return "unknown";
    return gNames[index].c_str();
}

bool hasNamedNetworks() {
    for (const std::string& name : gNames)
        if (!name.empty())
            return true;
    return false;
}

void setNetworkNames(const std::vector<std::string>& names) {
    for (int i = 0; i < kNumNetworks; ++i)
        gNames[i] = i < int(names.size()) ? names[i] : std::string();
}

} // namespace ads
