#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Tools/time_tools.h"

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

Layout& scriptedLayout() {
    static Layout layout;
    return layout;
}

// The remote config "experiments".
constexpr int kExperimentsConfig = 27;

plist::Elem experimentsEntry(const char* path) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    return experiments.getElemByPath(path);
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
    return scriptedLayout().threeRoads;
}

bool isDefenseBuildingsEnabled() {
    return !isThreeRoadsBattlefield() && scriptedLayout().defenseBuildings;
}

void init(gameAPI::Feature::Type campaignType, unsigned faction) {
    contextInits().push_back({campaignType, faction});
}

namespace testing {
const std::vector<Init>& inits() {
    return contextInits();
}
void setLayout(bool threeRoads, bool defenseBuildings) {
    scriptedLayout() = {threeRoads, defenseBuildings};
}
void reset() {
    contextInits().clear();
    scriptedLayout() = {};
}
} // namespace testing

} // namespace battle::api::vyx_current_battle_context
