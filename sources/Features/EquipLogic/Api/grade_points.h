// The grade-point arithmetic that equipment and medals share: the worth of a
// material, the walk of points over grades and tiers, its money price, the
// return of unabsorbed points as tokens and the fill of an upgrade up to a
// target. Single-precision steps are computed in float in their stated order.
// Main thread only (it reads the remote configs); plain values returned.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace equip_logic::api::grade_points {

// The upgrade configs of one kind of item, tiers as numbers.
struct Ladder {
    // The value that means no tier: one past the last tier.
    int noneTier;
    uint32_t (*maxGrade)(int tier);
    int (*maxTier)(int tier);
    uint32_t (*pointsForGrade)(int tier, uint32_t grade);
    uint32_t (*pointsForRise)(int tier);
    uint32_t (*moneyForGrade)(int tier, uint32_t grade);
    uint32_t (*moneyForRise)(int tier);
};

struct State {
    int tier = 0;
    uint32_t grade = 0;
    uint32_t points = 0;
};

// The two upgrade tokens of a kind and the grade points one of each is worth.
struct Tokens {
    gameAPI::resource::Type common;
    gameAPI::resource::Type rare;
    uint32_t commonWorth;
    uint32_t rareWorth;
};

// A fixed worth plus the truncated share `coefficient` of the gathered points.
uint32_t materialWorth(uint32_t fixedWorth, float coefficient, uint32_t gradePoints);
// Material worths for a pass over many items: each tier and grade's fixed
// worth read from the config once.
class Worths {
public:
    Worths(uint32_t (*fixedWorth)(int tier, uint32_t grade), float coefficient)
        : mFixedWorth(fixedWorth), mCoefficient(coefficient) {}
    uint32_t operator()(int tier, uint32_t grade, uint32_t gradePoints);

private:
    uint32_t (*mFixedWorth)(int tier, uint32_t grade);
    float mCoefficient;
    std::map<std::pair<int, uint32_t>, uint32_t> mFixed;
};

// A configured token worth; 0 is reported and counts as 1.
uint32_t tokenWorth(uint32_t configured);
// The worth of the two token kinds in `tokens`; other entries are ignored.
uint32_t tokensWorth(const Tokens& kinds, const gameAPI::Resources& tokens);

struct Walk {
    State end;
    // Points that completed or partly filled steps, and points left over.
    uint32_t used = 0;
    uint32_t remaining = 0;
    bool gradeUpgraded = false;
    bool tierUpgraded = false;
};
// Applies `value` points from `start`, up to the highest tier reachable from
// it; a step of 0 points, or one the stored points already reach, ends it.
Walk walk(const Ladder& ladder, State start, uint32_t value);

// The money of applying `value` points from `start`, each step charged for
// the share of its points filled and rounded up on its own.
gameAPI::Resources moneyPrice(const Ladder& ladder, State start, uint32_t value);

// Unabsorbed points as tokens: rare first, then common with halves rounded
// up. A kind of 0 tokens is listed only with `listZeroes`.
gameAPI::Resources returnedTokens(const Tokens& kinds, uint32_t remaining, bool listZeroes);

// A next step exists from `state`: its points are not 0 and the stored
// points do not already reach them (such an item is not upgradable).
bool hasNextStep(const Ladder& ladder, State state);

// The step that follows (tier, grade): the next grade, else grade 0 of the
// next tier (never past `noneTier`); false at the highest grade of the
// highest tier reachable.
bool nextStep(const Ladder& ladder, int tier, uint32_t grade, int& nextTier, uint32_t& nextGrade);
// At the highest grade of the highest tier reachable from `tier`.
bool isAtMaximum(const Ladder& ladder, int tier, uint32_t grade);
// The points of the step from (tier, grade); 0 at the maximum.
uint32_t stepPoints(const Ladder& ladder, int tier, uint32_t grade);

// The points from `start` to (targetTier, targetGrade); false when the target
// lies above the highest tier reachable or above its tier's highest grade.
bool pointsToTarget(const Ladder& ladder, State start, int targetTier, uint32_t targetGrade, uint32_t& need);

// A possible material of the fill, in the order it is to be taken.
struct Candidate {
    uint32_t uid;
    uint32_t stack;
    uint32_t worth;
    // The count a material line of the caller already takes of it.
    uint32_t listed;
};
struct Take {
    uint32_t uid;
    uint32_t count;
};
// Common tokens, then rare ones, from what the player holds beyond `tokens`,
// added to `tokens` until they cover `missing`; `missing` keeps the rest.
void fillTokens(const Tokens& kinds, const gameAPI::Resources& held, gameAPI::Resources& tokens,
                uint32_t& missing);
// Candidates in order, until they cover `missing`; `missing` keeps the rest.
std::vector<Take> takeMaterials(const std::vector<Candidate>& candidates, uint32_t& missing);

} // namespace equip_logic::api::grade_points
