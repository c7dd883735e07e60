// The battle setup: which feature's battle is loaded and with which squads.
// Main thread only; the setup is one object that lives for the process.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>
#include <vector>

namespace battle::api {

// The squads of one battle, filled by the feature that starts it; made empty
// and destroyed by the caller.
struct AttackContext {
    std::vector<uint32_t> ownerSquad;
    std::vector<uint32_t> enemySquad;
};

class BattleContext {
public:
    static BattleContext* get();

    // Forgets the feature and the squads.
    void clear();
    // Sets up the battle of `feature` with `context`; false on failure.
    bool load(gameAPI::AttackingFeature* feature, const AttackContext& context);
    gameAPI::AttackingFeature* getFeature() const { return mFeature; }
    // The kind of the feature whose battle is set up; Num when none is.
    gameAPI::Feature::Type getFeatureType() const {
        return mFeature ? mFeature->getType() : gameAPI::Feature::Type::Num;
    }
    const AttackContext& getAttackContext() const { return mAttackContext; }

private:
    gameAPI::AttackingFeature* mFeature = nullptr;
    AttackContext mAttackContext;
};

namespace testing {
// The result the next loads give; true at start.
void setLoadResult(bool result);
} // namespace testing

} // namespace battle::api
