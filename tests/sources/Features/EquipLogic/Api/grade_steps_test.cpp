// The steps of a ladder as the upgrade popups walk them: the next step, the
// maximum and the points of a step, on a small ladder whose tier 1 has two
// grades and is the highest reachable, and whose tier 2 (the no-tier value)
// is never a next step.
#include "sources/Features/EquipLogic/Api/grade_points.h"

#include <gtest/gtest.h>

namespace {

namespace gp = equip_logic::api::grade_points;

const gp::Ladder kLadder = {
    2,
    [](int tier) { return tier == 0 ? 1u : 2u; },
    [](int) { return 1; },
    [](int tier, uint32_t grade) { return tier == 0 ? 10u : 20u + grade; },
    [](int tier) { return tier == 0 ? 50u : 0u; },
    [](int, uint32_t) { return 0u; },
    [](int) { return 0u; },
};

TEST(GradeSteps, NextStepMaximumAndStepPoints) {
    const struct {
        int tier;
        uint32_t grade;
        bool hasNext;
        int nextTier;
        uint32_t nextGrade;
        bool atMaximum;
        uint32_t points;
    } cases[] = {
        {0, 0, true, 0, 1, false, 10}, // a grade of the tier
        {0, 1, true, 1, 0, false, 50}, // the tier's last grade: the rise
        {1, 1, true, 1, 2, false, 21},
        {1, 2, false, 1, 2, true, 0}, // the last grade of the highest tier
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tier << "/" << c.grade);
        int tier = c.tier;
        uint32_t grade = c.grade;
        EXPECT_EQ(gp::nextStep(kLadder, c.tier, c.grade, tier, grade), c.hasNext);
        EXPECT_EQ(tier, c.nextTier);
        EXPECT_EQ(grade, c.nextGrade);
        EXPECT_EQ(gp::isAtMaximum(kLadder, c.tier, c.grade), c.atMaximum);
        EXPECT_EQ(gp::stepPoints(kLadder, c.tier, c.grade), c.points);
    }
}

} // namespace
