// The target choice of VYX tanks and artillery under "vyx.smart_army": units
// that attack its own first, a preferred unit type, a first search within a
// detection radius, debuff units passing over enemies that already carry
// their debuff, and the player's units held short of the enemy's defense
// buildings. The battle thread; the unit owns its finder, the finder owns no
// unit.
#pragma once

#include "sources/Features/Battle/Api/Units/TargetFinder.h"

#include <vector>

namespace battle::api {

class VYXBattleUnit;

class VYXTargetFinder : public TargetFinder {
public:
    static constexpr float kDefaultDetectionRadius = 100.0f;

    // The detection radius is "vyx.subtype_priority.detection_radius.<kind>",
    // else ".<type>", else 100.
    void init(VYXBattleUnit* unit, ParamsLogic* paramsLogic, Type priorityTarget);

    void reset() override;
    BattleUnit* findRandomTarget(BattleUnit* unit) override;
    BattleUnit* findTarget(BattleUnit* unit) override;
    // Only infantry and tanks are kept.
    void addAttacker(BattleUnit* attacker) override;
    void removeAttacker(BattleUnit* attacker) override;
    bool hasOtherInfantryAttacker(const BattleUnit* unit) const override;
    // Drops dead attackers and those of the unit's own team.
    void update(float step) override;
    int countInfantryAttackers() const override;
    bool needsNewTarget(const BattleUnit* target) const override;
    std::string getDescription() const override;
    bool isAttacker(const BattleUnit* unit) const override;

    float getDetectionRadius() const { return mDetectionRadius; }
    Type getPriorityTarget() const { return mPriorityTarget; }

    // The opposing team's units on the unit's road; for the player's units
    // without the living ones in reach that stand beyond the enemy's nearest
    // defense building by more than the first distance.
    std::vector<BattleUnit*> getVYXCandidates() const;

private:
    bool _ready() const;
    float _distanceTo(const BattleUnit* unit) const;
    // Whether the unit carries a modifier of one of this unit's abilities.
    bool _carriesOwnDebuff(const BattleUnit* unit) const;
    // A live unit with its distance from this one.
    struct Scored {
        BattleUnit* unit = nullptr;
        float distance = 0;
    };

    // Whether `candidate` replaces `best` (none yet: no unit) in the debuff
    // search and the passes.
    bool _isBetter(const Scored& candidate, const Scored& best, bool buildingsLast) const;

    VYXBattleUnit* mVYXUnit = nullptr;
    ParamsLogic* mVYXParamsLogic = nullptr;
    Type mPriorityTarget = Type::Num;
    std::vector<BattleUnit*> mAttackers;
    float mDetectionRadius = kDefaultDetectionRadius;
};

} // namespace battle::api
