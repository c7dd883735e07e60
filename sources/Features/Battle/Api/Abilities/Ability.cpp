#include "sources/Features/Battle/Api/Abilities/Ability.h"

#include "sources/Features/Battle/Api/Battlefield.h"

namespace battle::api {

Ability::Ability(Battlefield* battlefield, int32_t type)
    : mUid(battlefield ? battlefield->takeAbilityId() : 0), mType(type) {}

} // namespace battle::api
