// What the units feature asks the medal feature about a medal a unit wears:
// whether its grade or its tier can be raised and paid now. The medal feature
// answers while the context holds it. Main thread only; get() returns the
// context's feature, owned by the context.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"

namespace medal_logic::api {

class MedalUpgrades {
public:
    // The context's medal feature; null without one.
    static const MedalUpgrades* get();

    // The grade is below its tier's top and the next grade is affordable.
    virtual bool canUpgradeGrade(const gameAPI::Medal& medal) const = 0;
    // At the top grade of a tier below the highest, and the next tier is
    // affordable.
    virtual bool canUpgradeTier(const gameAPI::Medal& medal) const = 0;

protected:
    ~MedalUpgrades() = default;
};

} // namespace medal_logic::api
