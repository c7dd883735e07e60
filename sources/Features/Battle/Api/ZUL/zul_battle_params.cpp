#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"

#include "sources/Features/Battle/Api/Units/battle_numbers.h"

namespace {

constexpr unsigned kModesConfig = 27;

plist::Elem baseDefense() {
    return battle::api::remoteConfig(kModesConfig).getElem("base_defense");
}

} // namespace

float zul_getDamageCoef(gameAPI::Unit::Type attacker, gameAPI::Unit::Type target) {
    if (!gameAPI::Unit::isValidType(target) || !gameAPI::Unit::isValidType(attacker))
        return 1.0f;
    return baseDefense()
        .getElem("damage_coefs")
        .getElem(gameAPI::Unit::typeToString(attacker))
        .getElem(gameAPI::Unit::typeToString(target))
        .getFloat(1);
}

float zul_getSkillProcChanceCoef() {
    return baseDefense().getElem("skill_proc_chance_coef").getFloat(1);
}
