#include "sources/Features/Battle/Api/VYX/vyx_experiments.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <string>

namespace battle::api {
namespace {

constexpr int kExperimentsConfig = 27;

} // namespace

plist::Elem vyx_experimentsEntry(const char* path) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    return experiments.getElemByPath(path);
}

plist::Elem vyx_optionalEntry(const char* path) {
    const config::OptionalKeys optional;
    return vyx_experimentsEntry(path);
}

unsigned vyx_experimentsSeconds(const char* path, const char* fallback) {
    const plist::Elem value = vyx_experimentsEntry(path);
    return tools::parseTimeIntervalSec(value.isValid() ? value.getString(fallback) : fallback);
}

plist::Elem vyx_missionEntry(const char* path) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const uint32_t country = campaign ? campaign->getCurrentCountry() : 0;
    const uint32_t mission = campaign ? uint32_t(std::max(campaign->getCurrentMissionIndex(), 0)) : 0;
    const plist::Elem missions = vyx_experimentsEntry(path);
    const config::OptionalKeys optional;
    return missions.getElem(std::to_string(country + 1).c_str()).getElem(std::to_string(mission + 1).c_str());
}

} // namespace battle::api
