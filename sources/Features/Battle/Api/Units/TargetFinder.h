// A unit's target choice: the enemy it prefers by type and distance, the
// attackers it turns on, free targets for units that avoid engaged ones, and
// random targets while it is disoriented. The modes set the preferences. The
// battle thread; the unit owns its finder, the finder owns no unit.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace battle::api {

class BattleUnit;
class Battlefield;
class ParamsLogic;

class TargetFinder {
public:
    using Type = gameAPI::Unit::Type;

    TargetFinder() = default;
    virtual ~TargetFinder() = default;
    TargetFinder(const TargetFinder&) = delete;
    TargetFinder& operator=(const TargetFinder&) = delete;

    void init(BattleUnit* unit, ParamsLogic* paramsLogic, Type preferredType, Type secondPreferredType,
              bool avoidEngaged);
    void setLineFallback(bool lineFallback) { mLineFallback = lineFallback; }

    virtual void reset();
    virtual BattleUnit* findRandomTarget(BattleUnit* unit);
    virtual BattleUnit* findTarget(BattleUnit* unit);
    virtual void addAttacker(BattleUnit* attacker);
    virtual void removeAttacker(BattleUnit* attacker);
    virtual bool hasOtherInfantryAttacker(const BattleUnit* unit) const;
    // Drops dead attackers and those now on the unit's current team.
    virtual void update(float step);
    virtual int countInfantryAttackers() const;
    virtual bool needsNewTarget(const BattleUnit* target) const;
    virtual std::string getDescription() const;
    virtual bool isAttacker(const BattleUnit* unit) const;

    // Enemies on `line` (-1: all), without those beyond the reach limit
    // when the enemy is team Right.
    std::vector<BattleUnit*> getCandidates(float reachMargin, int line) const;
    const std::vector<BattleUnit*>& getAttackers() const { return mAttackers; }
    const std::vector<BattleUnit*>& getAllAttackers() const { return mAllAttackers; }

private:
    bool _ready() const;
    // Whether `candidate` replaces `best` (null: nothing yet).
    bool _isBetter(const BattleUnit* candidate, const BattleUnit* best) const;
    float _distanceTo(const BattleUnit* unit) const;
    bool _enemyHasLive(Type type, int line, bool freeOnly) const;
    BattleUnit* _findFree(const std::vector<BattleUnit*>& pool) const;
    // Whether the type filter of a search among the enemies of one line
    // passes over a unit of `type`.
    bool _filteredOut(Type type, bool haveFirst, bool haveSecond) const;
    // The target of a search from no attackers without avoiding engaged
    // units, through the battlefield's index; nothing when only the scan of
    // the pool can tell.
    std::optional<BattleUnit*> _findIndexed(Battlefield& field, int kind, float margin) const;
    // The road's reach limit for candidates of team Right.
    static float _roadLimit(const Battlefield& field);

    ParamsLogic* mParamsLogic = nullptr;
    Type mPreferredType = Type::Tank;
    Type mSecondPreferredType = Type::Artillery;
    bool mAvoidEngaged = false;
    std::vector<BattleUnit*> mAttackers;
    std::vector<BattleUnit*> mAllAttackers;
    BattleUnit* mUnit = nullptr;
    bool mLineFallback = true;
};

} // namespace battle::api
