#include "sources/Features/Battle/Api/Units/TargetIndex.h"

#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace battle::api {
namespace {

// How far units may move before their lanes are sorted anew: a wider window
// for each search against fewer sorts.
constexpr double kSlack = 4;
// Unit ids are counted from 1 within a battle; beyond this the lanes are
// not kept.
constexpr int kMaxUnitId = 1 << 20;

bool isLive(const BattleUnit* unit) {
    return unit && !unit->isDead();
}

} // namespace

const TargetIndex::Lane* TargetIndex::lane(Battlefield& field, Team team, int line) {
    const auto matches = [&](const Lane& lane) { return lane.team == team && lane.line == line; };
    auto it = std::find_if(mLanes.begin(), mLanes.end(), matches);
    if (it == mLanes.end()) {
        // A new lane is taken together with the others, so every unit has
        // one taken position.
        mLanes.push_back(Lane{team, line, {}, {}, {}, true});
        mStale = true;
    }
    if (mStale || mUnitCount != field.getBattleUnitList().size())
        _rebuild(field);
    if (mStale)
        return nullptr;
    it = std::find_if(mLanes.begin(), mLanes.end(), matches);
    return &*it;
}

std::vector<BattleUnit*> TargetIndex::units(Battlefield& field, Team team, int line) {
    if (const Lane* taken = lane(field, team, line))
        return taken->units;
    return field.getUnits(team, line, false);
}

void TargetIndex::_rebuild(Battlefield& field) {
    const std::vector<BattleUnit*>& units = field.getBattleUnitList();
    mUnitCount = units.size();
    int maxId = -1;
    int minId = 0;
    for (const BattleUnit* unit : units) {
        maxId = std::max(maxId, unit->getUID());
        minId = std::min(minId, unit->getUID());
    }
    mStale = minId < 0 || maxId >= kMaxUnitId;
    if (mStale)
        return;
    mTakenX.assign(size_t(maxId + 1), std::numeric_limits<float>::quiet_NaN());
    for (const BattleUnit* unit : units) {
        float& taken = mTakenX[size_t(unit->getUID())];
        // Each unit's drift is measured from its own taken position.
        mStale = mStale || !std::isnan(taken) || std::isnan(unit->getX());
        taken = unit->getX();
    }
    if (mStale)
        return;
    mDrift = 0;
    for (Lane& lane : mLanes)
        _fill(field, lane);
}

void TargetIndex::_fill(Battlefield& field, Lane& lane) const {
    for (std::vector<Entry>& entries : lane.byType)
        entries.clear();
    lane.headquarters.clear();
    lane.plain = true;
    lane.units = field.getUnits(lane.team, lane.line, false);
    int order = 0;
    for (BattleUnit* unit : lane.units) {
        const int place = order++;
        const bool live = isLive(unit);
        const int id = unit->getUID();
        // A unit whose moves the index does not follow cannot be sorted.
        if ((live && unit->isHQGun()) || id < 0 || size_t(id) >= mTakenX.size() ||
            std::isnan(mTakenX[size_t(id)]))
            lane.plain = false;
        if (unit->isHQ()) {
            lane.headquarters.push_back(unit);
        } else if (live) {
            const Type type = unit->getType();
            if (type >= Type::Num || type < Type::Infantry)
                lane.plain = false;
            else
                lane.byType[size_t(type)].push_back({unit, unit->getX(), place});
        }
    }
    for (std::vector<Entry>& entries : lane.byType)
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
}

bool TargetIndex::_mayBeWithin(float sortedX, float x, double limit) const {
    // The finders' distance is never below the position gap; the margin
    // covers the rounding of both.
    const double gap = std::fabs(double(sortedX) - double(x)) - mDrift;
    return gap <= limit * (1 + 1e-4) + 1e-3;
}

void TargetIndex::nearest(const Lane& lane, Type type, const BattleUnit& from, float reach,
                          Nearest& best) const {
    if (type >= Type::Num || type < Type::Infantry)
        return;
    const std::vector<Entry>& entries = lane.byType[size_t(type)];
    const float x = from.getX();
    const float y = from.getY();
    const auto consider = [&](const Entry& entry) {
        BattleUnit* unit = entry.unit;
        if (!isLive(unit) || unit->getX() > reach)
            return;
        const float distance = std::hypot(unit->getX() - x, unit->getY() - y);
        if (!best.unit || distance < best.distance || (distance == best.distance && entry.order < best.order))
            best = {unit, distance, entry.order};
    };
    const auto open = [&](const Entry& entry) {
        return !best.unit || _mayBeWithin(entry.x, x, double(best.distance));
    };
    const auto middle = std::lower_bound(entries.begin(), entries.end(), x,
                                         [](const Entry& entry, float at) { return entry.x < at; });
    for (auto it = middle; it != entries.end() && open(*it); ++it)
        consider(*it);
    for (auto it = middle; it != entries.begin() && open(*(it - 1)); --it)
        consider(*(it - 1));
}

bool TargetIndex::hasLive(const Lane& lane, Type type) const {
    const auto ofType = [type](const BattleUnit* unit) { return isLive(unit) && unit->getType() == type; };
    if (type >= Type::Infantry && type < Type::Num) {
        const std::vector<Entry>& entries = lane.byType[size_t(type)];
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const Entry& entry) { return ofType(entry.unit); }))
            return true;
    }
    return std::any_of(lane.headquarters.begin(), lane.headquarters.end(), ofType);
}

bool TargetIndex::hasLiveWithin(const Lane& lane, float reach) const {
    const auto within = [reach](const BattleUnit* unit) {
        return isLive(unit) && (unit->isHQGun() || !(unit->getX() > reach));
    };
    for (const std::vector<Entry>& entries : lane.byType) {
        // Sorted by position: past the reach and the drift no unit can be
        // within it.
        for (const Entry& entry : entries) {
            if (double(entry.x) - mDrift > double(reach) + 1e-3)
                break;
            if (within(entry.unit))
                return true;
        }
    }
    return std::any_of(lane.headquarters.begin(), lane.headquarters.end(), within);
}

void TargetIndex::onMoved(const BattleUnit& unit) {
    const int id = unit.getUID();
    if (mStale || id < 0 || size_t(id) >= mTakenX.size() || std::isnan(mTakenX[size_t(id)]))
        return;
    mDrift = std::max(mDrift, std::fabs(double(unit.getX()) - double(mTakenX[size_t(id)])));
    if (!(mDrift <= kSlack))
        mStale = true;
}

} // namespace battle::api
