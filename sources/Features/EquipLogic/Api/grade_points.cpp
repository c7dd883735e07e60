#include "sources/Features/EquipLogic/Api/grade_points.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/saturating.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace equip_logic::api::grade_points {
namespace {

namespace saturating = gameAPI::saturating;

using gameAPI::Resources;
using gameAPI::resource::Type;

constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();

uint32_t clampToUnsigned(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, kMax));
}

// ceil(a / b) in single precision, the division first.
uint32_t ceilOfShare(uint32_t a, uint32_t b) {
    return saturating::toUnsigned(std::ceil(static_cast<float>(a) / static_cast<float>(b)));
}

// A grade step or a rise, and its grade points.
struct Step {
    uint32_t points = 0;
    bool isRise = false;
};

// The next step from `state`; false at the top of the reachable tiers.
bool nextStep(const Ladder& ladder, const State& state, int maxTier, Step& step) {
    if (state.grade < ladder.maxGrade(state.tier)) {
        step = {ladder.pointsForGrade(state.tier, state.grade), false};
        return true;
    }
    if (state.tier >= maxTier)
        return false;
    step = {ladder.pointsForRise(state.tier), true};
    return true;
}

void advance(State& state, bool isRise) {
    if (isRise) {
        ++state.tier;
        state.grade = 0;
    } else {
        ++state.grade;
    }
    state.points = 0;
}

} // namespace

uint32_t materialWorth(uint32_t fixedWorth, float coefficient, uint32_t gradePoints) {
    return saturating::add(fixedWorth, saturating::toUnsigned(coefficient * static_cast<float>(gradePoints)));
}

uint32_t Worths::operator()(int tier, uint32_t grade, uint32_t gradePoints) {
    const auto [at, added] = mFixed.try_emplace({tier, grade}, 0);
    if (added)
        at->second = mFixedWorth(tier, grade);
    return materialWorth(at->second, mCoefficient, gradePoints);
}

uint32_t tokenWorth(uint32_t configured) {
    const uint32_t gradePoints = configured;
    if (!TOLMAR_SOFT_ASSERT(gradePoints > 0u))
        return 1;
    return gradePoints;
}

uint32_t tokensWorth(const Tokens& kinds, const Resources& tokens) {
    const uint64_t common = tokens.getAmount(kinds.common) * kinds.commonWorth;
    const uint64_t rare = tokens.getAmount(kinds.rare) * kinds.rareWorth;
    return saturating::add(clampToUnsigned(common), clampToUnsigned(rare));
}

Walk walk(const Ladder& ladder, State start, uint32_t value) {
    Walk result;
    result.end = start;
    result.remaining = value;
    const int maxTier = ladder.maxTier(start.tier);
    Step step;
    while (result.remaining > 0 && nextStep(ladder, result.end, maxTier, step)) {
        // Stored points at or above the step leave nothing to fill.
        const uint32_t need = step.points > result.end.points ? step.points - result.end.points : 0;
        if (need == 0)
            break;
        if (result.remaining < need) {
            result.end.points += result.remaining;
            result.used += result.remaining;
            result.remaining = 0;
            break;
        }
        advance(result.end, step.isRise);
        (step.isRise ? result.tierUpgraded : result.gradeUpgraded) = true;
        result.used += need;
        result.remaining -= need;
    }
    return result;
}

Resources moneyPrice(const Ladder& ladder, State start, uint32_t value) {
    Resources price;
    State state = start;
    const int maxTier = ladder.maxTier(start.tier);
    uint32_t valueInGradePoints = value;
    while (valueInGradePoints > 0) {
        const bool isRise = state.grade >= ladder.maxGrade(state.tier);
        const uint32_t stepPoints =
            isRise ? ladder.pointsForRise(state.tier) : ladder.pointsForGrade(state.tier, state.grade);
        const uint32_t stepMoney =
            isRise ? ladder.moneyForRise(state.tier) : ladder.moneyForGrade(state.tier, state.grade);
        if (stepPoints == 0)
            break;
        const uint32_t open = stepPoints > state.points ? stepPoints - state.points : 0;
        const float share =
            static_cast<float>(std::min(valueInGradePoints, open)) / static_cast<float>(stepPoints);
        price.addResource(
            {Type::Money, saturating::toUnsigned(std::ceil(share * static_cast<float>(stepMoney)))});
        const uint32_t prevValueInGradePoints = valueInGradePoints;
        valueInGradePoints = valueInGradePoints > open ? valueInGradePoints - open : 0;
        if (!TOLMAR_SOFT_ASSERT(prevValueInGradePoints > valueInGradePoints))
            break;
        if (isRise) {
            const int currentTier = state.tier;
            if (!VANTOR_CHECK(currentTier < maxTier))
                break;
        }
        advance(state, isRise);
    }
    return price;
}

Resources returnedTokens(const Tokens& kinds, uint32_t remaining, bool listZeroes) {
    Resources tokens;
    if (remaining == 0)
        return tokens;
    const float rareWorth = static_cast<float>(kinds.rareWorth);
    const uint32_t rare = saturating::toUnsigned(static_cast<float>(remaining) / rareWorth);
    const float rest = static_cast<float>(remaining) - rareWorth * static_cast<float>(rare);
    const uint32_t common = saturating::toUnsigned(rest / static_cast<float>(kinds.commonWorth) + 0.5f);
    if (rare != 0 || listZeroes)
        tokens.addResource({kinds.rare, rare});
    if (common != 0 || listZeroes)
        tokens.addResource({kinds.common, common});
    return tokens;
}

bool hasNextStep(const Ladder& ladder, State state) {
    uint32_t stepPoints = 0;
    if (state.grade < ladder.maxGrade(state.tier))
        stepPoints = ladder.pointsForGrade(state.tier, state.grade);
    else if (state.tier < ladder.noneTier - 1 && state.tier < ladder.maxTier(state.tier))
        stepPoints = ladder.pointsForRise(state.tier);
    return stepPoints != 0 && state.points < stepPoints;
}

bool nextStep(const Ladder& ladder, int tier, uint32_t grade, int& nextTier, uint32_t& nextGrade) {
    if (grade < ladder.maxGrade(tier)) {
        nextTier = tier;
        nextGrade = grade + 1;
        return true;
    }
    if (tier < ladder.maxTier(tier)) {
        nextTier = std::min(tier + 1, ladder.noneTier);
        nextGrade = 0;
        return true;
    }
    return false;
}

bool isAtMaximum(const Ladder& ladder, int tier, uint32_t grade) {
    return grade >= ladder.maxGrade(tier) && tier >= ladder.maxTier(tier);
}

uint32_t stepPoints(const Ladder& ladder, int tier, uint32_t grade) {
    if (grade < ladder.maxGrade(tier))
        return ladder.pointsForGrade(tier, grade);
    if (tier < ladder.maxTier(tier))
        return ladder.pointsForRise(tier);
    return 0;
}

bool pointsToTarget(const Ladder& ladder, State start, int targetTier, uint32_t targetGrade, uint32_t& need) {
    const int maxTier = ladder.maxTier(start.tier);
    if (targetTier > maxTier || targetGrade > ladder.maxGrade(targetTier))
        return false;
    need = 0;
    State state = start;
    const auto below = [&] {
        return state.tier < targetTier || (state.tier == targetTier && state.grade < targetGrade);
    };
    // Every pass advances a grade or a tier, so the walk ends at the target.
    while (below()) {
        if (state.grade < ladder.maxGrade(state.tier)) {
            const uint32_t stepPoints = ladder.pointsForGrade(state.tier, state.grade);
            if (stepPoints > state.points)
                need = saturating::add(need, stepPoints - state.points);
            advance(state, false);
            continue;
        }
        if (state.tier >= maxTier)
            return false;
        const uint32_t gradePointsForRise = ladder.pointsForRise(state.tier);
        const uint32_t currentGradePoints = state.points;
        if (TOLMAR_SOFT_ASSERT(gradePointsForRise > 0) &&
            TOLMAR_SOFT_ASSERT(currentGradePoints < gradePointsForRise))
            need = saturating::add(need, gradePointsForRise - currentGradePoints);
        advance(state, true);
    }
    return true;
}

void fillTokens(const Tokens& kinds, const Resources& held, Resources& tokens, uint32_t& missing) {
    const std::pair<Type, uint32_t> tokenKinds[] = {{kinds.common, kinds.commonWorth},
                                                    {kinds.rare, kinds.rareWorth}};
    for (const auto& [type, worth] : tokenKinds) {
        if (missing == 0)
            break;
        const uint64_t listed = tokens.getAmount(type);
        const uint64_t free = held.getAmount(type) > listed ? held.getAmount(type) - listed : 0;
        const uint64_t freeWorth = free > kMax ? uint64_t{kMax} * worth : free * worth;
        if (missing > freeWorth) {
            if (free > 0)
                tokens.addResource({type, free});
            missing -= static_cast<uint32_t>(freeWorth);
        } else {
            tokens.addResource({type, ceilOfShare(missing, worth)});
            missing = 0;
        }
    }
}

std::vector<Take> takeMaterials(const std::vector<Candidate>& candidates, uint32_t& missing) {
    std::vector<Take> takes;
    for (const Candidate& candidate : candidates) {
        if (missing == 0)
            break;
        const uint32_t free = candidate.stack > candidate.listed ? candidate.stack - candidate.listed : 0;
        if (free == 0)
            continue;
        const uint64_t freeWorth = uint64_t{candidate.worth} * free;
        if (freeWorth < missing) {
            takes.push_back({candidate.uid, free});
            missing -= static_cast<uint32_t>(freeWorth);
        } else {
            takes.push_back({candidate.uid, ceilOfShare(missing, std::max(candidate.worth, 1u))});
            missing = 0;
        }
    }
    return takes;
}

} // namespace equip_logic::api::grade_points
