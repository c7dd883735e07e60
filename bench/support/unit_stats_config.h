// The unit stats config (65) the power computation reads, made up for the
// benchmarks: every fighting kind with its nine attributes, level and tier
// coefficients and the per-class attribute weights. Main thread only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/Units/Unit.h"

namespace bench_support {

constexpr int kFightingUnitKinds = 73;

inline void installUnitStatsConfig() {
    using gameAPI::Unit;
    constexpr const char* kAttributes[] = {
        "hp", "dps", "dps_secondary", "armor", "crit_chance", "crit_coef", "hp_restore", "dodge", "accuracy"};
    plist::Elem stats(plist::createElement(plist::tDict, nullptr, nullptr, false));
    plist::Elem levelCoefs = stats.addDict("level_power_coefs");
    levelCoefs.addFloat("common", 5);
    levelCoefs.addFloat("common_after_320_lvl", 1.5f);
    levelCoefs.addFloat("special", 10);
    plist::Elem tiers = stats.addDict("tier_power_coefs");
    for (int tier = 0; tier < 15; ++tier)
        tiers.addInt(Unit::tierToString(static_cast<Unit::Tier>(tier)), tier * 10);
    plist::Elem kinds = stats.addDict("stats");
    for (int name = 0; name < kFightingUnitKinds; ++name) {
        plist::Elem kind = kinds.addDict(Unit::nameToString(static_cast<Unit::Name>(name)));
        for (int a = 0; a < 9; ++a)
            kind.addFloat(kAttributes[a], 1.5f + static_cast<float>((name * 7 + a * 13) % 50));
    }
    plist::Elem coefs = stats.addDict("attr_power_coefs_by_class");
    for (const char* type : {"infantry", "tank", "artillery"}) {
        plist::Elem row = coefs.addDict(type);
        for (int a = 0; a < 9; ++a)
            row.addFloat(kAttributes[a], 0.5f + static_cast<float>(a));
    }
    config::set(65, stats.get(), nullptr);
}

} // namespace bench_support
