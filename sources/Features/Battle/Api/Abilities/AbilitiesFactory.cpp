#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"

#include <utility>

namespace battle::api::AbilitiesFactory {
namespace {

testing::Hook& hook() {
    static testing::Hook installed;
    return installed;
}

} // namespace

Ability* create(gameAPI::AbilityType type, uint32_t level, BattleUnit* owner) {
    return hook() ? hook()(type, level, nullptr, owner) : nullptr;
}

Ability* create(gameAPI::AbilityType type, uint32_t level, const char*, const char* medalTier,
                BattleUnit* owner) {
    return hook() ? hook()(type, level, medalTier, owner) : nullptr;
}

namespace testing {
void setHook(Hook installed) {
    hook() = std::move(installed);
}
} // namespace testing

} // namespace battle::api::AbilitiesFactory
