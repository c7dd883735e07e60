// What the battle benchmarks set their battles up with: a feature that
// answers nothing, a target search that finds nothing and a roster squad of
// consecutive kinds. Main thread only; the squads made are the caller's.
#pragma once

#include "bench/support/unit_stats_config.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/Units/TargetFinder.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace bench_support {

// The feature a benchmarked battle belongs to; it is told nothing.
class QuietFeature : public gameAPI::AttackingFeature {
public:
    Type getType() const override { return Type::Campaign; }
    void fillBattleContext(battle::api::AttackContext&) override {}
    std::vector<int32_t> getSpecialIds() const override { return {}; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse&) override { return true; }
};

// A target search that never finds anything.
class NoSearch : public battle::api::TargetFinder {
public:
    battle::api::BattleUnit* findTarget(battle::api::BattleUnit*) override { return nullptr; }
    battle::api::BattleUnit* findRandomTarget(battle::api::BattleUnit*) override { return nullptr; }
    bool needsNewTarget(const battle::api::BattleUnit*) const override { return false; }
};

// `size` rare level-10 units in slots 1 to `size`, of the fighting kinds
// from `firstKind` on in turn, with uids from `firstUid` on.
inline gameAPI::Squad rosterSquad(uint32_t firstUid, int firstKind, int size) {
    gameAPI::Squad::Records records;
    gameAPI::Formation::Pairs positions;
    for (int i = 0; i < size; ++i) {
        gameAPI::Unit model;
        model.init(gameAPI::Unit::Name((firstKind + i) % kFightingUnitKinds), gameAPI::Unit::Tier::Rare, 10,
                   true);
        model.setUID(firstUid + uint32_t(i));
        records.emplace_back(model);
        positions.emplace_back(uint32_t(i + 1), firstUid + uint32_t(i));
    }
    gameAPI::Squad squad;
    squad.set(std::move(records), gameAPI::Formation(positions, {}), {});
    return squad;
}

} // namespace bench_support
