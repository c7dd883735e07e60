// The engine's bridge to the platform's advertising: prepare, check and show an ad of
// a network, unit and video type, with the platform's answers sent as events 61-63.
// Main thread only; keeps no state but the network names the application gives it.
#pragma once

#include <string>
#include <vector>

namespace ads {

constexpr int kNumNetworks = 10;
// The index of a name that is not in the table.
constexpr int kUnknownNetwork = 10;

// The parameter of events 61, 62 and 63; it lives while the event is delivered.
struct AdEvent {
    int network = 0;
    std::string unitId;
    int result = 0;
    float revenue = 0.0f;
};

void init();
void shutdown();

bool prepareAd(int network, const std::string& unitId, int videoType);
bool isAdReady(int network, const std::string& unitId, int videoType);
void showAd(int network, const std::string& unitId, int videoType);

// Exact, case-sensitive match; kUnknownNetwork when none. An unnamed slot never matches.
int getNetworkByName(const char* name);
// "unknown" for an index outside the table or a slot without a name.
const char* getNetworkName(int index);
// Whether the settings named any network: a build naming none serves no ads.
bool hasNamedNetworks();
// The names by network index, as the game's configs spell them (a deployment
// setting); names past kNumNetworks are ignored.
void setNetworkNames(const std::vector<std::string>& names);

} // namespace ads
