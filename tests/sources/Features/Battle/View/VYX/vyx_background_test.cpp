// The VYX field's still picture: road tiles and tree rows for the road and
// defense-buildings layouts, the headquarters' buildings and tops, and a
// picture that is not loaded left out alone.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Features/Battle/View/VYX/VYXBackground.h"
#include "tests/sources/Features/Battle/View/VYX/vyx_view_scene.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace vyx_background_test {
namespace {

using battle::view::VYXBackground;
using vyx_view_test::VYXViewScene;
namespace vyx = battle::api::vyx_current_battle_context;

// One sprite: its picture, centre in field units (as given before the
// scale, for the pictures whose positions the layout scales) and layer.
struct Placed {
    std::string name;
    float x;
    float y;
    int layer;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
    return out << placed.name << " (" << placed.x << ", " << placed.y << ") layer " << placed.layer;
}

class VYXBackgrounds : public VYXViewScene {
protected:
    // The background of that layout, built with `pack` in.
    std::vector<Placed> build(bool threeRoads, bool defenseBuildings, const char* pack = "vyx") {
        vyx::testing::setLayout(threeRoads, defenseBuildings);
        battle::view::params::init(battle::view::params::kVYX);
        PacksManager::get()->wantPacks({pack});
        PacksManager::get()->applyPackStates(true);
        VYXBackground background;
        background.build();
        std::vector<Placed> placed;
        for (const Sprite* sprite : background.getSprites()) {
            EXPECT_EQ(sprite->getScale(), glm::vec2(VYXBackground::kScale));
            const std::string name = sprite->getMaterial()->getName().data();
            // The defense layout places its headquarters unscaled.
            const bool scaled = !(defenseBuildings && name.starts_with("hq_"));
            const glm::vec2 centre =
                (sprite->getPosition() + sprite->getSize() * 0.5f) / (scaled ? VYXBackground::kScale : 1.0f);
            placed.push_back({name, std::round(centre.x * 100.0f) / 100.0f,
                              std::round(centre.y * 100.0f) / 100.0f, sprite->getLayer()});
        }
        PacksManager::get()->unwantPacks({pack});
        return placed;
    }
};

TEST_F(VYXBackgrounds, TheRoadLayoutLaysThreeTilesWithTreesAndBothHeadquartersScaled) {
    // The headquarters' building goes by its depth at the road's near edge
    // (view y −260 on the standard field, −277.5 on the three roads).
    for (const auto& [threeRoads, tile, depthLayer] :
         {std::tuple{false, "map_1_road", 2895}, std::tuple{true, "map_3_roads", 2720}}) {
        const std::vector<Placed> expected = {
            {tile, -1070, 0, 10},          {"trees", -1070, 337, 10},  {tile, -50, 0, 10},
            {"trees", -50, 337, 10},       {tile, 970, 0, 10},         {"trees", 970, 337, 10},
            {"hq_left", 0, 0, depthLayer}, {"hq_left_full", 0, 0, 11}, {"hq_right", 0, 0, depthLayer},
            {"hq_right_full", 0, 0, 11}};
        EXPECT_EQ(build(threeRoads, false), expected) << tile;
    }
}

TEST_F(VYXBackgrounds, TheDefenseLayoutLaysSevenTilesAlongItsLongRoadAndPlainHeadquarters) {
    // Road length 600: a field 4200 wide, ceil(4200 / 1200) = 4 tiles a side less one.
    std::vector<Placed> expected;
    for (const float x : {-3060, -2040, -1020, 0, 1020, 2040, 3060}) {
        expected.push_back({"map_1_road", x, 0, 10});
        expected.push_back({"trees", x, 337, 10});
    }
    // Each headquarters 534 in from its end of the road, at 2100 from the middle.
    for (const Placed& hq : {Placed{"hq_left", -1566, 0, 2895}, Placed{"hq_left_full", -1566, 0, 11},
                             Placed{"hq_right", 1566, 0, 2895}, Placed{"hq_right_full", 1566, 0, 11}})
        expected.push_back(hq);
    EXPECT_EQ(build(false, true), expected);
}

TEST_F(VYXBackgrounds, APictureNotLoadedLeavesOnlyItsOwnSpriteOut) {
    EXPECT_TRUE(build(false, false, "common").empty()) << "nothing of the field at all";
    // Another mode's pack holds the headquarters' buildings alone.
    const std::vector<Placed> placed = build(false, false, "trench");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].name, "hq_left");
    EXPECT_EQ(placed[1].name, "hq_right");
}

} // namespace
} // namespace vyx_background_test
