// The hostile ability views on a battle scene: the stun and weapon damage
// queued on the hit squad with their sounds at once, the incendiary fire and
// glow at the squad's depth, and the propaganda posters left where it stood.
#include "sources/Features/Battle/View/Abilities/HostileAbilityViews.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "tests/sources/Features/Battle/View/Abilities/ability_scene.h"
#include "tests/support/base/log_capture.h"

#include <memory>
#include <string>
#include <vector>

namespace hostile_ability_views_test {
namespace {

using battle::BattleEvent;
using battle::view::AbilityView;
using battle::view::effects_testing::LiveEffect;
using gameAPI::AbilityType;
using test_support::logs;
using Kind = battle::view::Effect::Type;
using Name = gameAPI::Unit::Name;
namespace params = battle::view::params;

// Kind, layer, duration: what a hit leaves on the squad it follows.
struct Staged {
    Kind kind;
    int layer;
    float time;
    bool operator==(const Staged&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Staged& s) {
    return out << "{" << int(s.kind) << ", " << s.layer << ", " << s.time << "}";
}

class HostileViews : public ability_views_test::AbilityScene {
protected:
    // A lasting hit (event 32) of the bullet at `target`.
    static BattleEvent hit(int target, float time) {
        BattleEvent event(BattleEvent::BulletHitLasting, 0, 1, 0.0f);
        battle::ShotRecord shot;
        shot.targetId = target;
        event.set(16, shot);
        event.set<float>(104, time);
        return event;
    }
    static std::vector<Staged> staged() {
        std::vector<Staged> out;
        for (const LiveEffect& live : following())
            out.push_back({live.type, live.placement.layer, live.placement.time});
        return out;
    }
};

TEST_F(HostileViews, StunSoundsAtOnceAndRingsTheSquadWhenItsActionRuns) {
    field->addSquad(4, Name::T34);
    const std::unique_ptr<AbilityView> stun = AbilityView::create(AbilityType::Stun, 1);
    ASSERT_EQ(stun->getAbilityType(), AbilityType::Stun);
    // Events 32 and 33 are the same hit to the view.
    stun->onBattleEvent(hit(4, 2.5f));
    BattleEvent periodic = hit(4, 1.5f);
    periodic.type = BattleEvent::BulletHitPeriodic;
    stun->onBattleEvent(periodic);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Ability_Stun", "Ability_Stun"}));
    EXPECT_TRUE(staged().empty());
    step();
    EXPECT_EQ(staged(), (std::vector<Staged>{{Kind::Stun, 9000, 2.5f}}));

    logs().expectLog("targetSquadView");
    stun->onBattleEvent(hit(5, 2.5f));
    EXPECT_EQ(logs().count("targetSquadView"), 1u);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(HostileViews, IncendiaryShellBurnsAboveItsGlowAtTheSquadsDepth) {
    battle::view::SquadView& squad = field->addSquad(4, Name::T34);
    const std::unique_ptr<AbilityView> shell = AbilityView::create(AbilityType::IncendiaryShell, 1);
    ASSERT_EQ(shell->getAbilityType(), AbilityType::IncendiaryShell);
    shell->onBattleEvent(hit(4, 3.0f));
    const int depth = params::getLayer(squad.getPosition(), 1);
    EXPECT_EQ(staged(),
              (std::vector<Staged>{{Kind::GenericFire, depth + 1, 3.0f}, {Kind::Glow, depth, 0.0f}}));
    // Attached: the squad's death puts both out.
    BattleEvent death(BattleEvent::UnitHealth, 4, 4, 1.0f);
    death.set<uint8_t>(21, 1);
    squad.onBattleEvent(death);
    for (const LiveEffect& live : following())
        EXPECT_TRUE(live.effect->isStopped()) << int(live.type);
}

TEST_F(HostileViews, PropagandaPostsItsFourLayersWhereTheSquadStandsAndSoundsAtOnce) {
    battle::view::SquadView& squad = field->addSquad(4, Name::T34);
    const std::unique_ptr<AbilityView> propaganda = AbilityView::create(AbilityType::Propaganda, 1);
    ASSERT_EQ(propaganda->getAbilityType(), AbilityType::Propaganda);
    propaganda->onBattleEvent(hit(4, 6.0f));
    const int c = params::getLayer(squad.getPosition(), 0);
    std::vector<Staged> posters;
    for (const LiveEffect& live : battle::view::effects_testing::runList(false)) {
        if (live.type < Kind::PropagandaBack || live.type > Kind::PropagandaGround)
            continue;
        posters.push_back({live.type, live.placement.layer, live.placement.time});
        EXPECT_EQ(live.placement.position, squad.getPosition());
        EXPECT_TRUE(live.placement.target.expired());
        EXPECT_FLOAT_EQ(live.placement.scale, params::getScale());
    }
    EXPECT_EQ(posters, (std::vector<Staged>{{Kind::PropagandaBack, c - 50, 0.0f},
                                            {Kind::PropagandaCenter, c + 50, 0.0f},
                                            {Kind::PropagandaFront, c + 50, 0.0f},
                                            {Kind::PropagandaGround, 11, 6.0f}}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Ability_Propaganda"});
}

TEST_F(HostileViews, DamageWeaponSoundsAtOnceAndMarksTheSquadWhenItsActionRuns) {
    field->addSquad(4, Name::T34);
    const std::unique_ptr<AbilityView> damage = AbilityView::create(AbilityType::DamageWeapon, 1);
    BattleEvent event = hit(4, 0.0f);
    event.type = BattleEvent::BulletHit;
    damage->onBattleEvent(event);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Ability_Damage_Weapon"});
    EXPECT_TRUE(staged().empty());
    step();
    EXPECT_EQ(staged(), (std::vector<Staged>{{Kind::DamageWeapon, 9023, 0.0f}, {Kind::Glow, 9022, 0.0f}}));
    EXPECT_NEAR(following().back().placement.delayLeft, 0.7f, 0.03f);
}

} // namespace
} // namespace hostile_ability_views_test
