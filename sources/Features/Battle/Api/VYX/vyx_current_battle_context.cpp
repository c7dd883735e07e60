#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

namespace battle::api::vyx_current_battle_context {
namespace {

std::vector<testing::Init>& contextInits() {
    static std::vector<testing::Init> all;
    return all;
}

} // namespace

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
