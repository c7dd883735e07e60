#include "tests/sources/Features/WarBase/View/map_fixture.h"

namespace war_base_view_test {
namespace {

TEST_F(MapTest, TypesTwoAndEightGetNoView) {
    enterBase(baseWith("buildings { id: 3 level: 1 place: 2 building_type: STEEL_WAREHOUSE }\n"
                       "buildings { id: 4 level: 1 place: 3 building_type: SCOUTING_HQ }\n"));
    MapView& map = showMap();
    EXPECT_EQ(map.getBuildingViews().size(), 2u);
    EXPECT_NE(view(1), nullptr);
    EXPECT_NE(view(2), nullptr);
    EXPECT_EQ(view(3), nullptr);
    EXPECT_EQ(view(4), nullptr);
}

} // namespace
} // namespace war_base_view_test
