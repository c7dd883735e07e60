// Figures: aiming sectors from directions, and the direction events a gun
// and its crew take, crafted values included.
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "tests/support/battle/battle_scene.h"

#include <limits>

namespace battle_view_test {
namespace {

using battle::BattleEvent;
using battle::view::aimSectorOf;
using battle::view::BattleUnitView;
using battle::view::UnitAnimType;
using Name = gameAPI::Unit::Name;

TEST(AimSectors, DirectionsPickSectorMirrorAndAttackAnimation) {
    const struct {
        float degrees;
        int sector;
        bool mirrored;
        UnitAnimType anim;
    } cases[] = {
        {0.0f, 1, false, UnitAnimType::Attack1},   {180.0f, 7, false, UnitAnimType::Attack7},
        {181.0f, 8, true, UnitAnimType::Attack7},  {270.0f, 11, true, UnitAnimType::Attack4},
        {359.0f, 14, true, UnitAnimType::Attack1}, {720.0f, 1, false, UnitAnimType::Attack1},
        {-90.0f, 11, true, UnitAnimType::Attack4},
    };
    for (const auto& c : cases) {
        const battle::view::AimSector aim = aimSectorOf(c.degrees);
        EXPECT_EQ(aim.sector, c.sector) << c.degrees;
        EXPECT_EQ(aim.mirrored, c.mirrored) << c.degrees;
        EXPECT_EQ(aim.anim, c.anim) << c.degrees;
    }
}

class Figures : public battle_test::BattleScene {
protected:
    static BattleEvent turn(float angle, float crewAngle) {
        BattleEvent event(BattleEvent::UnitRotate, 1, 1, 1.0f);
        event.set<float>(16, angle);
        event.set<float>(20, crewAngle);
        return event;
    }
};

TEST_F(Figures, TheGunAimsByItsAngleItsCrewByTheSecondAndNaNChangesNothing) {
    battle_test::TestModeView& view = install();
    battle::view::SquadView& squad = view.addSquad(1, Name::Lefh18);
    squad.onBattleEvent(turn(270.0f, 0.0f));
    const auto& group = squad.getRootView()->getChildren().front()->getChildren();
    const BattleUnitView& gun = *group[0];
    const BattleUnitView& crew = *group[1];
    EXPECT_EQ(gun.getAnim(), UnitAnimType::Attack4);
    EXPECT_TRUE(gun.isMirrored());
    EXPECT_EQ(crew.getAnim(), UnitAnimType::Attack1);
    EXPECT_FALSE(crew.isMirrored());
    squad.onBattleEvent(
        turn(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(gun.getAnim(), UnitAnimType::Attack4);
    EXPECT_EQ(squad.getAngle(), 270.0f) << "a NaN angle is ignored";
}

} // namespace
} // namespace battle_view_test
