#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Tools/time_tools.h"

namespace battle::api::vyx_current_battle_context {
namespace {

std::vector<testing::Init>& contextInits() {
    static std::vector<testing::Init> all;
    return all;
}

// The remote config "experiments".
constexpr int kExperimentsConfig = 27;

uint32_t experimentSeconds(const char* path) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    const plist::Elem value = experiments.getElemByPath(path);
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
    return 200;
}

void init(gameAPI::Feature::Type campaignType, unsigned faction) {
    contextInits().push_back({campaignType, faction});
}

namespace testing {
const std::vector<Init>& inits() {
    return contextInits();
}
void reset() {
    contextInits().clear();
}
} // namespace testing

} // namespace battle::api::vyx_current_battle_context
