// What a battle's target searches chose, step by step: every unit's target,
// position and health after each step, kept as text and given as one MD5
// with the number of steps and of the dead, for fights that must go exactly
// as they went before. Main thread of the test.
#pragma once

#include "TolmarEngine/native/tools/tools.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace battle_test {

// Steps `field` with `step` for at most `steps` steps or until it finishes.
inline std::string targetTrace(const battle::api::Battlefield& field, int steps,
                               const std::function<void()>& step) {
    std::string trace;
    int taken = 0;
    for (; taken < steps && !field.isFinished(); ++taken) {
        step();
        for (const battle::api::BattleUnit* unit : field.getBattleUnitList()) {
            char line[96];
            std::snprintf(line, sizeof line, "%d %d %a %a\n", unit->getUID(),
                          unit->getTarget() ? unit->getTarget()->getUID() : 0, double(unit->getX()),
                          double(unit->getHealth()));
            trace += line;
        }
    }
    const auto& units = field.getBattleUnitList();
    const auto dead = std::count_if(units.begin(), units.end(),
                                    [](const battle::api::BattleUnit* unit) { return unit->isDead(); });
    String md5;
    return std::to_string(taken) + " steps, " + std::to_string(dead) + " dead, " +
           tools::md5Hex(trace.data(), trace.size(), md5);
}

} // namespace battle_test
