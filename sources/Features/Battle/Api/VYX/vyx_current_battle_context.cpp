#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <optional>
#include <string>

namespace battle::api::vyx_current_battle_context {
namespace {

std::vector<testing::Init>& contextInits() {
    static std::vector<testing::Init> all;
    return all;
}

struct Layout {
    bool threeRoads = false;
    bool defenseBuildings = false;
};

std::optional<Layout>& scriptedLayout() {
    static std::optional<Layout> layout;
    return layout;
}

// The remote config "experiments".
constexpr int kExperimentsConfig = 27;
constexpr int kVyxGameplayType = 3;

plist::Elem experimentsEntry(const char* path) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    return experiments.getElemByPath(path);
}

// A configured stage counted from 1 (0 or less, or none, the first) and a
// mission counted from 1, read under `entry`.
struct MissionNumber {
    uint32_t stage = 0;
    uint32_t mission = 0;
};

MissionNumber missionNumber(const plist::Elem& entry, const char* stageKey, const char* missionKey) {
    return {uint32_t(std::max(entry.getElem(stageKey).getInt(0) - 1, 0)),
            uint32_t(std::max(entry.getElem(missionKey).getInt(0), 0))};
}

bool isReached(const MissionNumber& number) {
    const campaign::api::Campaign* campaign = campaign::api::Campaign::get();
    return campaign && campaign->isMissionReachedByNumber(number.stage, number.mission);
}

bool isPassed(const MissionNumber& number) {
    const campaign::api::Campaign* campaign = campaign::api::Campaign::get();
    return campaign && campaign->isMissionPassedByNumber(number.stage, number.mission);
}

bool isVyxPlayer() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && profile->getGameplayType() == kVyxGameplayType;
}

uint32_t experimentSeconds(const char* path) {
    const plist::Elem value = experimentsEntry(path);
    return tools::parseTimeIntervalSec(value.isValid() ? value.getString("24h") : "24h");
}

} // namespace

uint32_t getWarbaseBuildTime() {
    return experimentSeconds("vyx.warbase_build_time");
}

uint32_t getResourceCollectCooldown() {
    return experimentSeconds("vyx.resource_collect_cooldown");
}

int getRoadLength() {
    if (!isDefenseBuildingsEnabled())
        return 200;
    return experimentsEntry("vyx.defense_buildings.road_length").getInt(600);
}

int getUnitTypeIconsAmount(gameAPI::Unit::Name name) {
    const std::string path = std::string("vyx.units_type_icons_amount.") + gameAPI::Unit::nameToString(name);
    return experimentsEntry(path.c_str()).getInt(1);
}

bool isThreeRoadsBattlefield() {
    if (scriptedLayout())
        return scriptedLayout()->threeRoads;
    const plist::Elem entry = experimentsEntry("vyx.3_roads_battlefield_by_campaign");
    return entry.isValid() && isReached(missionNumber(entry, "campaign_stage", "campaign_mission"));
}

bool isDefenseBuildingsEnabled() {
    if (scriptedLayout())
        return !scriptedLayout()->threeRoads && scriptedLayout()->defenseBuildings;
    if (!isVyxPlayer() || isThreeRoadsBattlefield())
        return false;
    const plist::Elem window = experimentsEntry("vyx.defense_buildings.enabled_missions");
    return window.isValid() && isReached(missionNumber(window, "from_chapter", "from_mission")) &&
           !isPassed(missionNumber(window, "to_chapter", "to_mission"));
}

void init(gameAPI::Feature::Type campaignType, unsigned faction) {
    contextInits().push_back({campaignType, faction});
}

namespace testing {
const std::vector<Init>& inits() {
    return contextInits();
}
void setLayout(bool threeRoads, bool defenseBuildings) {
    scriptedLayout() = Layout{threeRoads, defenseBuildings};
}
void reset() {
    contextInits().clear();
    scriptedLayout().reset();
}
} // namespace testing

} // namespace battle::api::vyx_current_battle_context
