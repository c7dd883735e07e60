// Six units a side with two commanders each, both teams' orders used
// automatically, fight on the harness's clock until one side is gone: for
// each seed the finish record, the orders' use and every unit's listener
// digest are golden, and a second run gives them again.
#include "tests/support/battle/six_aside.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orders_scenario_test {

using namespace battle_test;

class OrdersScenario : public UnitTest {};

TEST_F(OrdersScenario, EachSeedFightsWithItsOrdersToItsGoldenEndAgain) {
    for (uint64_t seed : {1, 2, 3}) {
        const std::string first = SixAside(seed).run();
        EXPECT_NE(first.find("order 0 0"), std::string::npos) << seed;
        EXPECT_NE(first.find("order 1 0"), std::string::npos) << seed;
        expectGoldenText("six_aside_orders_seed_" + std::to_string(seed), first);
        EXPECT_EQ(SixAside(seed).run(), first) << seed;
    }
}

} // namespace orders_scenario_test
