// The battlefield's units by team and line, each lane's non-headquarters
// units kept per type and sorted by position, so a target search looks at
// the units near the searching one instead of the whole lane. A lane holds
// what the battlefield's own unit query returned, in that order, taken at
// one moment; units moving by less than a slack since then stay where they
// were sorted, and the searches widen their window by how far any unit has
// moved. Additions, removals, team switches, placements and revivals make
// every lane stale; the next search takes them anew. The battle thread; the
// battlefield owns its index, the index owns no unit.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <array>
#include <vector>

namespace battle::api {

class BattleUnit;
class Battlefield;

class TargetIndex {
public:
    using Type = gameAPI::Unit::Type;

    struct Entry {
        BattleUnit* unit;
        float x;
        int order;
    };
    struct Lane {
        Team team;
        int line;
        // All of them, as the query returned them.
        std::vector<BattleUnit*> units;
        // The units alive when taken that are no headquarters, by type, by
        // position.
        std::array<std::vector<Entry>, size_t(Type::Num)> byType;
        // The headquarters, dead ones too, in the query's order.
        std::vector<BattleUnit*> headquarters;
        // Without live headquarters' guns and untyped units beside the
        // headquarters: a target search in the lane is a nearest-unit
        // question.
        bool plain = true;
    };
    // The best so far of a nearest search: the unit, its distance and its
    // place in the query's order.
    struct Nearest {
        BattleUnit* unit = nullptr;
        float distance = 0;
        int order = 0;
    };

    // The lane of `team` on `line` (-1 every line) as the battlefield's
    // query returns it; null when units carry ids the index cannot hold.
    // A later call may move the lanes: the result holds until then.
    const Lane* lane(Battlefield& field, Team team, int line);
    // What the battlefield's query returns for the lane, from the lane
    // while it holds.
    std::vector<BattleUnit*> units(Battlefield& field, Team team, int line);

    // Takes into `best` the live unit of `type` nearest to `from` (by the
    // finders' distance; ties go to the earlier in the query's order) that
    // is not beyond `reach` and nearer than `best`.
    void nearest(const Lane& lane, Type type, const BattleUnit& from, float reach, Nearest& best) const;
    // Whether the lane has a live unit of `type`, headquarters included.
    bool hasLive(const Lane& lane, Type type) const;
    // Whether the lane has a live unit not beyond `reach` (headquarters'
    // guns are never beyond it).
    bool hasLiveWithin(const Lane& lane, float reach) const;

    void onMoved(const BattleUnit& unit);
    void invalidate() { mStale = true; }

private:
    void _rebuild(Battlefield& field);
    void _fill(Battlefield& field, Lane& lane) const;
    // Whether a unit sorted at `sortedX` may now lie within `limit` of `x`.
    bool _mayBeWithin(float sortedX, float x, double limit) const;

    std::vector<Lane> mLanes;
    // Each unit's position when the lanes were taken, by unit id (NaN for
    // ids of no unit then).
    std::vector<float> mTakenX;
    // How far any unit has moved since.
    double mDrift = 0;
    size_t mUnitCount = 0;
    bool mStale = true;
};

} // namespace battle::api
