// The spawn cooldown's sector over a card: the angle each remaining share
// draws, the fan's triangles against hand-worked outlines of a 100 × 50 card,
// and the cases that draw nothing.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/base/log_capture.h"

#include <vector>

namespace qor_unit_cooldown_test {
namespace {

using battle::ui::QORUnitCooldown;
using test_support::logs;
using Points = std::vector<glm::vec2>;

// Point by point, within float rounding of the edge intersections.
void expectFan(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << i;
    }
}

TEST(QORSector, TheFanCoversTheAngleCounterClockwiseFromTwelve) {
    const glm::vec2 card{100.0f, 50.0f};
    const glm::vec2 c{50.0f, 25.0f};
    EXPECT_TRUE(QORUnitCooldown::sectorTriangles(card, 0).empty());
    // A quarter: from the top centre over the top-left corner to the left edge's middle.
    expectFan(QORUnitCooldown::sectorTriangles(card, 90), {c, {50, 0}, {0, 0}, c, {0, 0}, {0, 25}});
    // Three quarters: on round the bottom to the right edge's middle.
    expectFan(QORUnitCooldown::sectorTriangles(card, 270),
              {c, {50, 0}, {0, 0}, c, {0, 0}, {0, 50}, c, {0, 50}, {100, 50}, c, {100, 50}, {100, 25}});
    const Points whole = QORUnitCooldown::sectorTriangles(card, 360);
    ASSERT_EQ(whole.size(), 15u) << "the four corners and back to the top centre";
    EXPECT_NEAR(whole.back().x, 50.0f, 1e-3f);
    EXPECT_NEAR(whole.back().y, 0.0f, 1e-3f);
}

class QORCooldown : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        ASSERT_TRUE(Material::loadAtlas("battle_qor_hud", "packs/features/battle_qor_hud", file::stData));
        card = ui_lib::empty::create("Card", {100.0f, 50.0f}, glm::vec2(0.0f));
        root->addChild(card);
    }
    void TearDown() override {
        Material::unloadAtlas("battle_qor_hud");
        BattleUITest::TearDown();
    }
    UIElement* card = nullptr;
};

TEST_F(QORCooldown, EachShareLeftDrawsItsWholeDegreesAndNoneAtZero) {
    QORUnitCooldown cooldown(card);
    ASSERT_NE(cooldown.getElem(), nullptr);
    EXPECT_EQ(cooldown.getElem()->getSize(), glm::vec2(100.0f, 50.0f));
    const struct {
        float fraction;
        unsigned angle;
        bool sprite;
    } rows[] = {{0.25f, 90, true}, {1.0f, 360, true}, {0.9999f, 359, true},
                {0.0f, 0, false},  {0.5f, 180, true}, {-0.5f, 0, false}};
    for (const auto& row : rows) {
        cooldown.update(row.fraction);
        EXPECT_EQ(cooldown.getAngle(), row.angle) << row.fraction;
        EXPECT_EQ(cooldown.getElem()->getProp<UIPImage>()->getSprite() != nullptr, row.sprite)
            << row.fraction;
    }
}

TEST_F(QORCooldown, NoSpriteWhileInactiveOrForAFlatCard) {
    Material* mask = Material::get(QORUnitCooldown::kMaskMaterial);
    ASSERT_NE(mask, nullptr);
    app::state::setActive(false);
    EXPECT_EQ(QORUnitCooldown::createSectorSprite({100, 50}, 90, mask->getTexture(), {0, 0}, {1, 1}),
              nullptr);
    app::state::setActive(true);
    for (const glm::vec2 size : {glm::vec2(1.0f, 50.0f), glm::vec2(100.0f, 0.5f)}) {
        logs().expectLog("'size.x > 1.f && size.y > 1.f'");
        EXPECT_EQ(QORUnitCooldown::createSectorSprite(size, 90, mask->getTexture(), {0, 0}, {1, 1}), nullptr);
    }
}

} // namespace
} // namespace qor_unit_cooldown_test
