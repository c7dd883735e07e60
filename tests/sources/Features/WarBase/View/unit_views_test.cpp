#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "tests/sources/Features/WarBase/View/map_fixture.h"
#include "tests/sources/Features/WarBase/View/view_popups.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace war_base_view_test {
namespace {

using war_base::view::MapPoint;
using war_base::view::UnitView;
using war_base::view::UnitViews;

class IdleUnits : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        units = std::make_unique<UnitViews>();
    }
    void TearDown() override {
        units.reset();
        MapTest::TearDown();
    }
    const MapPoint* point(size_t index) const { return units->getIdlePoints()[index]; }

    std::unique_ptr<UnitViews> units;
};

TEST_F(IdleUnits, NineUnitsStartOnUnlockedPoints) {
    std::vector<UnitView::Type> types;
    for (const UnitView* unit : units->getUnits())
        types.push_back(unit->getType());
    EXPECT_EQ(types, (std::vector<UnitView::Type>{
                         UnitView::Type::Car1, UnitView::Type::Car2, UnitView::Type::Tank,
                         UnitView::Type::Soldier1, UnitView::Type::Soldier1, UnitView::Type::Soldier1,
                         UnitView::Type::Soldier1, UnitView::Type::Soldier1, UnitView::Type::Soldier1}));
    EXPECT_EQ(units->getIdlePoints().size(), 18u);
    EXPECT_EQ(units->getUnlockedPoints().size(), 17u);
    EXPECT_EQ(point(17)->getPosition(), glm::vec2(1085.0f, 330.0f));
    // Many seeded managers: no unit ever starts on the last point.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        randomEngine().seed(seed);
        UnitViews other;
        for (const UnitView* unit : other.getUnits())
            EXPECT_NE(unit->getPreviousPoint(), other.getIdlePoints()[17]) << seed;
    }
}

TEST_F(IdleUnits, VehiclesDriveWithAPositionedEngine) {
    std::vector<kit::InstanceRecord> engines;
    for (const kit::InstanceRecord& record : kit::instances())
        if (record.path.ends_with("/Amb_Truck"))
            engines.push_back(record);
    ASSERT_EQ(engines.size(), 3u);
    EXPECT_EQ(engines[0].parameters.at("Amb_3d_Vehicle_Type"), 0.0f);
    EXPECT_EQ(engines[1].parameters.at("Amb_3d_Vehicle_Type"), 0.0f);
    EXPECT_EQ(engines[2].parameters.at("Amb_3d_Vehicle_Type"), 1.0f);
    for (const kit::InstanceRecord& record : engines) {
        EXPECT_TRUE(record.has3D);
        EXPECT_EQ(record.state, kit::InstanceState::Playing);
    }
    const UnitView* tank = units->getUnits()[2];
    units->update(0.5f);
    units->update(0.5f);
    const kit::InstanceRecord moved = kit::instances()[2];
    EXPECT_FLOAT_EQ(moved.attributes.position.x, tank->getPosition().x);
    EXPECT_FLOAT_EQ(moved.attributes.position.y, tank->getPosition().y);
}

TEST_F(IdleUnits, ASoldierWalksSevenToTheSideOfItsPath) {
    const UnitView* soldier = units->getUnits()[3];
    for (int i = 0; i < 3; ++i)
        units->update(0.1f);
    const glm::vec2 a = soldier->getPreviousPoint()->getPosition();
    const glm::vec2 b = soldier->getNextPoint()->getPosition();
    const AnimSprite* sprite = soldier->getSprite();
    ASSERT_NE(sprite, nullptr);
    const glm::vec2 centre = sprite->getPosition() + sprite->getSize() * 0.5f;
    const glm::vec2 along = glm::normalize(b - a);
    const glm::vec2 off = centre - a;
    EXPECT_NEAR(std::abs(off.x * along.y - off.y * along.x), 7.0f, 0.01f);
    EXPECT_EQ(sprite->getLayer(), static_cast<int>(sprite->getPosition().y + sprite->getSize().y) + 10);
}

TEST_F(IdleUnits, PathEndsTurnBackAndJunctionsNeverDo) {
    // Point 6 ends path A: only back to 5.
    for (bool side : {true, false}) {
        bool drawn = side;
        EXPECT_EQ(point(6)->getNextPoint(drawn, point(5)), point(5));
        EXPECT_FALSE(drawn);
    }
    // Point 3 joins path B: coming from 2 it never goes back there.
    for (int i = 0; i < 200; ++i) {
        bool side = i % 2 == 0;
        const MapPoint* next = point(3)->getNextPoint(side, point(2));
        EXPECT_NE(next, point(2));
        EXPECT_TRUE(next == point(4) || next == point(7));
    }
}

TEST_F(IdleUnits, AJunctionLeadingOnlyBackStillAnswers) {
    MapPoint junction({0.0f, 0.0f}, 0), back({10.0f, 0.0f}, 0);
    junction.link(&back);
    junction.link(&back);
    back.link(&junction);
    bool side = true;
    EXPECT_EQ(junction.getNextPoint(side, &back), &back);
}

TEST_F(IdleUnits, ALargeStepLandsOnThePoint) {
    UnitView* car = units->getUnits()[0];
    units->update(0.0f);
    const MapPoint* target = car->getNextPoint();
    car->update(1000.0f);
    EXPECT_EQ(car->getPosition(), target->getPosition());
    // It picks the next point in the following frame.
    car->update(0.01f);
    EXPECT_EQ(car->getPreviousPoint(), target);
    EXPECT_NE(car->getNextPoint(), target);
}

} // namespace
} // namespace war_base_view_test
