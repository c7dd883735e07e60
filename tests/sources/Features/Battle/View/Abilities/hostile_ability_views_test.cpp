// The hostile ability views on a battle scene: the stun and weapon damage
// queued on the hit squad with their sounds at once, the incendiary fire and
// glow at the squad's depth, the propaganda posters left where it stood, the
// stunning blow's shell and timed blast, the poison canisters and clouds,
// the debuff animations, the ricochet's second shot and the recoloured
// tracers.
#include "sources/Features/Battle/View/Abilities/HostileAbilityViews.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/shot_effects.h"
#include "tests/sources/Features/Battle/View/Abilities/ability_scene.h"
#include "tests/support/base/log_capture.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
    // A squad moved to the battle position; the run lists start empty again
    // so that only what the views stage is read.
    glm::vec2 squadAt(unsigned uid, glm::vec2 battlePosition, Name name = Name::T34) {
        battle::view::SquadView& squad = field->addSquad(uid, name);
        BattleEvent move(BattleEvent::UnitMove, int32_t(uid), 0, 0.0f);
        move.set<float>(16, battlePosition.x);
        move.set<float>(20, battlePosition.y);
        squad.onBattleEvent(move);
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
        return squad.getPosition();
    }
    static BattleEvent singleTarget(int uid, bool teamFlag, float actionTime, float pauseTime = 0.0f) {
        BattleEvent event(BattleEvent::OrderSingleTarget, 0, 1, 0.0f);
        event.set<int32_t>(16, uid);
        event.set<float>(20, actionTime);
        event.set<uint8_t>(24, teamFlag);
        event.set<float>(28, pauseTime);
        return event;
    }
    static BattleEvent severalTargets(const std::vector<int>& uids) {
        BattleEvent event(BattleEvent::OrderSeveralTargets, 0, 1, 0.0f);
        battle::TargetList list;
        for (int uid : uids)
            list.ids[list.count++] = uid;
        event.set(16, list);
        return event;
    }
    static std::vector<Kind> kindsOf(const std::vector<battle::view::EffectDescription>& descs) {
        std::vector<Kind> out;
        for (const battle::view::EffectDescription& description : descs)
            out.push_back(description.type);
        return out;
    }
    static std::vector<Kind> kinds(const std::vector<LiveEffect>& effects) {
        std::vector<Kind> out;
        for (const LiveEffect& live : effects)
            out.push_back(live.type);
        return out;
    }
    static std::vector<float> timesOf(const std::vector<std::pair<std::string, float>>& sounds,
                                      const std::string& name) {
        std::vector<float> out;
        for (const auto& [sound, time] : sounds)
            if (sound == name)
                out.push_back(time);
        return out;
    }
};

// Calls the stunning blow's show with an action delay of the test's choosing.
class BlowWithDelay : public battle::view::StunningBlowView {
public:
    BlowWithDelay() : StunningBlowView(1, AbilityType::StunningBlowTanks) {}
    void show(const BattleEvent& event, float actionDelay) { _showBlow(event, actionDelay); }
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

TEST_F(HostileViews, AStunningBlowFliesItsShellToLandOnTheActionDelayAndStunsThere) {
    const struct Case {
        float actionDelay; // 1.0 is the stunning blows' own
        bool teamFlag;
        float release;
    } cases[] = {{0.5f, true, 0.3f}, {1.0f, false, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actionDelay);
        const glm::vec2 p = squadAt(3, {100.0f, 40.0f});
        BlowWithDelay chosen;
        const std::unique_ptr<AbilityView> own = AbilityView::create(AbilityType::StunningBlowArtillery, 2);
        ASSERT_EQ(own->getAbilityType(), AbilityType::StunningBlowArtillery);
        if (c.actionDelay == 1.0f)
            own->onBattleEvent(singleTarget(3, c.teamFlag, 2.5f));
        else
            chosen.show(singleTarget(3, c.teamFlag, 2.5f), c.actionDelay);
        const std::vector<LiveEffect> effects = battle::view::effects_testing::runList(false);
        ASSERT_EQ(kinds(effects),
                  (std::vector<Kind>{Kind::BigBulletProjectile, Kind::StunShell, Kind::ExplosionWave,
                                     Kind::ExplosionSmall, Kind::Glow, Kind::Stun}));
        const battle::view::Effect::DynamicParams& shell = effects[0].placement;
        EXPECT_FLOAT_EQ(shell.delay, c.release);
        EXPECT_FLOAT_EQ(shell.delayLeft, c.release);
        EXPECT_FLOAT_EQ(shell.delay + shell.time, c.actionDelay) << "it lands on the action delay";
        EXPECT_EQ(shell.position, p + glm::vec2(c.teamFlag ? -1000.0f : 1000.0f, -630.0f));
        EXPECT_EQ(shell.targetPosition, p + glm::vec2(0.0f, -30.0f));
        EXPECT_EQ(shell.layer, params::getLayer(p, 1000));
        const int low = params::getLayer(p, 7);
        const std::vector<std::pair<int, bool>> layersAndFlips = {
            {low, !c.teamFlag}, {11, true}, {low, true}, {low, true}, {9000, false}};
        for (size_t i = 1; i < effects.size(); ++i) {
            const battle::view::Effect::DynamicParams& at = effects[i].placement;
            EXPECT_FLOAT_EQ(at.delay, c.actionDelay) << i;
            EXPECT_FLOAT_EQ(at.delayLeft, c.actionDelay) << i;
            EXPECT_EQ(std::pair(at.layer, at.flipped), layersAndFlips[i - 1]) << i;
        }
        EXPECT_EQ(effects[1].placement.position, p + glm::vec2(0.0f, -30.0f));
        EXPECT_FLOAT_EQ(effects[1].placement.time, 2.0f);
        EXPECT_FALSE(effects[5].placement.target.expired()) << "the stun follows the squad";
        EXPECT_FLOAT_EQ(effects[5].placement.time, 2.5f) << "for the order's action time";

        // Nothing at once; the blast and the stun together just before the landing.
        const auto heard = soundsOver(1.5f);
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].first, "Order_Aimed_Fire_Explosion");
        EXPECT_EQ(heard[1].first, "Ability_Stun");
        EXPECT_NEAR(heard[0].second, c.actionDelay - 0.1f, 0.015f);
        EXPECT_EQ(heard[0].second, heard[1].second);
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
    }
}

TEST_F(HostileViews, AStunningBlowWithoutTargetShowsAndPlaysNothingAndASecondOrderKeepsOneBlast) {
    squadAt(3, {100.0f, 40.0f});
    const std::unique_ptr<AbilityView> blow = AbilityView::create(AbilityType::StunningBlowInfantry, 1);
    logs().expectLog("targetSquadView");
    blow->onBattleEvent(singleTarget(8, true, 2.0f));
    EXPECT_TRUE(battle::view::effects_testing::runList(false).empty());
    EXPECT_TRUE(soundsOver(1.2f).empty());

    blow->onBattleEvent(singleTarget(3, true, 2.0f));
    runBattle(0.5f);
    blow->onBattleEvent(singleTarget(3, true, 2.0f));
    const auto heard = soundsOver(1.5f);
    EXPECT_EQ(timesOf(heard, "Ability_Stun").size(), 1u) << "the first order's blast is dropped";
}

TEST_F(HostileViews, PoisonCanistersDropInTurnAndTheirCloudsLastTheEffectTime) {
    const glm::vec2 c = squadAt(2, {80.0f, 50.0f});
    const std::unique_ptr<AbilityView> poison = AbilityView::create(AbilityType::PoisonCloud, 1);
    ASSERT_EQ(poison->getAbilityType(), AbilityType::PoisonCloud);
    poison->onBattleEvent(hit(2, 4.0f));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Ability_Poison_Cloud"});
    const std::vector<LiveEffect> effects = battle::view::effects_testing::runList(false);
    ASSERT_EQ(kinds(effects), (std::vector<Kind>{Kind::ZarinProjectile, Kind::Zarin, Kind::ZarinProjectile,
                                                 Kind::Zarin, Kind::ZarinProjectile, Kind::Zarin}));
    const float s = params::getScale();
    const glm::vec2 offsets[] = {{-95.0f, 0.0f}, {0.0f, 25.0f}, {95.0f, 0.0f}};
    const float drops[] = {0.0f, 0.2f, 0.4f};
    const float lasting[] = {3.75f, 3.55f, 3.35f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const battle::view::Effect::DynamicParams& canister = effects[2 * i].placement;
        const battle::view::Effect::DynamicParams& cloud = effects[2 * i + 1].placement;
        const glm::vec2 landing = canister.targetPosition;
        const glm::vec2 spread = (landing - c) / s - s * offsets[i];
        EXPECT_LE(std::max(std::abs(spread.x), std::abs(spread.y)), 5.0f + 1e-3f);
        EXPECT_EQ(canister.position, landing - glm::vec2(0.0f, 1000.0f));
        EXPECT_NEAR(canister.delayLeft, drops[i], 1e-6f);
        EXPECT_EQ(canister.delay, 0.0f);
        EXPECT_EQ(canister.time, 0.25f);
        EXPECT_EQ(canister.rotation, 1.0f);
        EXPECT_EQ(canister.layer, params::getLayer(c, 1000));
        EXPECT_EQ(cloud.position, landing);
        EXPECT_NEAR(cloud.delayLeft, drops[i] + 0.25f, 1e-6f);
        EXPECT_NEAR(cloud.time, lasting[i], 1e-5f);
        EXPECT_EQ(cloud.layer, params::getLayer(c, 0));
        EXPECT_TRUE(cloud.target.expired()) << "nothing follows the squad";
    }
}

TEST_F(HostileViews, ShortPoisonGivesNaturalCloudsAndAPositionHitCentresOnThePoint) {
    squadAt(2, {80.0f, 50.0f});
    const std::unique_ptr<AbilityView> poison = AbilityView::create(AbilityType::PoisonCloud, 1);
    poison->onBattleEvent(hit(2, 0.2f));
    for (const LiveEffect& live : battle::view::effects_testing::runList(false))
        if (live.type == Kind::Zarin) {
            EXPECT_EQ(live.placement.time, 0.0f);
        }
    battle::view::Effect::clearEffects();
    battle::view::Effect::initEffects();
    sounds();

    BattleEvent special = hit(2, 4.0f);
    special.type = BattleEvent::BulletSpecial;
    special.set(112, battle::EventPoint{150.0f, 20.0f});
    poison->onBattleEvent(special);
    const glm::vec2 point = params::toView({150.0f, 20.0f});
    const std::vector<LiveEffect> effects = battle::view::effects_testing::runList(false);
    ASSERT_EQ(effects.size(), 6u);
    EXPECT_EQ(effects[0].placement.layer, params::getLayer(point, 1000));
    const float s = params::getScale();
    const glm::vec2 spread = (effects[2].placement.targetPosition - point) / s - s * glm::vec2(0.0f, 25.0f);
    EXPECT_LE(std::max(std::abs(spread.x), std::abs(spread.y)), 5.0f + 1e-3f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Ability_Poison_Cloud"});

    // The hit's squad must still be on the field.
    battle::view::Effect::clearEffects();
    battle::view::Effect::initEffects();
    logs().expectLog("targetSquadView");
    special.set(20, int32_t(9));
    poison->onBattleEvent(special);
    EXPECT_TRUE(battle::view::effects_testing::runList(false).empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(HostileViews, SimpleAnimationsShowTheirTypesDebuffAndGlowOnTheSquadWithTheirSound) {
    const struct Case {
        AbilityType type;
        Kind anim;
        std::vector<std::string> sounds;
    } cases[] = {
        {AbilityType::PierceArmor, Kind::PierceArmor, {"Ability_Pierce_Armour"}},
        {AbilityType::InjuryCommander, Kind::InjuryCommander, {"Ability_Injuired_Commander"}},
        {AbilityType::DamageSight, Kind::DamageSight, {"Ability_Damage_Sight"}},
        {AbilityType::Disorientation, Kind::Disorientation, {}},
        {AbilityType::VyxAbilityPierceArmor, Kind::PierceArmor, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        field->addSquad(unsigned(c.type), Name::ArmoredTroops);
        const std::unique_ptr<AbilityView> view = AbilityView::create(c.type, 1);
        ASSERT_EQ(view->getAbilityType(), c.type);
        BattleEvent event = hit(int(c.type), 0.0f);
        event.type = BattleEvent::BulletHit;
        view->onBattleEvent(event);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_TRUE(staged().empty()) << "queued on the squad";
        step();
        EXPECT_EQ(staged(), (std::vector<Staged>{{c.anim, 9023, 0.0f}, {Kind::Glow, 9022, 0.0f}}));
        EXPECT_NEAR(following().back().placement.delayLeft, 0.5f, 0.03f);
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
    }
}

TEST_F(HostileViews, OnlyTheVYXPierceArmourMarksTheTargetsOfAnOrder) {
    field->addSquad(1, Name::ArmoredTroops);
    field->addSquad(3, Name::ArmoredTroops);
    const std::unique_ptr<AbilityView> plain = AbilityView::create(AbilityType::PierceArmor, 1);
    plain->onBattleEvent(severalTargets({1, 3}));
    step();
    EXPECT_TRUE(staged().empty());
    EXPECT_TRUE(sounds().empty());

    const std::unique_ptr<AbilityView> vyx = AbilityView::create(AbilityType::VyxAbilityPierceArmor, 2);
    logs().expectLog("targetSquadView");
    vyx->onBattleEvent(severalTargets({1, 2, 3}));
    EXPECT_EQ(logs().count("targetSquadView"), 1u);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Ability_Pierce_Armour", "Ability_Pierce_Armour"}));
    step();
    EXPECT_EQ(staged().size(), 4u);
}

TEST_F(HostileViews, SimpleAnimationListsAreMadeForTheirTypeAndReportAnyOther) {
    using battle::view::SimpleAnimView;
    EXPECT_EQ(kindsOf(SimpleAnimView::getEffectDescs(AbilityType::DamageSight)),
              (std::vector<Kind>{Kind::DamageSight, Kind::Glow}));
    EXPECT_EQ(kindsOf(SimpleAnimView::getEffectDescs(AbilityType::VyxAbilityPierceArmor)),
              (std::vector<Kind>{Kind::PierceArmor, Kind::Glow}));
    const auto names = AbilityView::getAnimNames(AbilityType::Disorientation);
    EXPECT_NE(std::find(names.begin(), names.end(), String("disorientation_anim_left")), names.end());
    logs().expectLog("Wrong ability type.");
    EXPECT_EQ(kindsOf(SimpleAnimView::getEffectDescs(AbilityType::Stun)), std::vector<Kind>{Kind::Glow});
}

TEST_F(HostileViews, ARicochetFliesOnePlainShotToTheSecondSquadAfterTheFirstBulletsFlight) {
    const glm::vec2 first = squadAt(1, {60.0f, 40.0f});
    const glm::vec2 second = squadAt(2, {140.0f, 60.0f});
    const glm::vec2 size = field->findSquadView(2)->getSize();
    const std::unique_ptr<AbilityView> ricochet = AbilityView::create(AbilityType::Ricochet, 1);
    ASSERT_EQ(ricochet->getAbilityType(), AbilityType::Ricochet);
    const auto bounce = [](int firstTarget, int secondTarget) {
        BattleEvent event(BattleEvent::AbilityRicochet, 0, 1, 0.0f);
        battle::ShotRecord hitting;
        hitting.targetId = firstTarget;
        hitting.flightDuration = 0.3f;
        battle::ShotRecord additional;
        additional.targetId = secondTarget;
        additional.flightDuration = 0.2f;
        event.set(16, hitting);
        event.set(104, additional);
        return event;
    };
    ricochet->onBattleEvent(bounce(1, 2));
    const std::vector<LiveEffect> effects = battle::view::effects_testing::runList(false);
    ASSERT_FALSE(effects.empty());
    const battle::view::EffectDescription* plain = battle::view::shot_effects::getEffectTemplate(0, 0);
    ASSERT_NE(plain, nullptr);
    const LiveEffect& shot = effects[0];
    EXPECT_EQ(shot.type, plain->type);
    EXPECT_EQ(shot.placement.position, first);
    EXPECT_FLOAT_EQ(shot.placement.delayLeft, 0.3f);
    EXPECT_FLOAT_EQ(shot.placement.time, 0.2f);
    // The second squad lies to the right: the shot strikes its left half.
    const glm::vec2 offset = shot.placement.targetOffset;
    const float s = params::getScale();
    EXPECT_GE(offset.x, -0.2f * s * size.x - 1e-3f);
    EXPECT_LE(offset.x, 1e-3f);
    EXPECT_GE(offset.y, -0.4f * s * size.y - 1e-3f);
    EXPECT_LE(offset.y, 1e-3f);
    const auto aimedAt = shot.placement.target.lock();
    ASSERT_NE(aimedAt, nullptr);
    EXPECT_EQ(aimedAt->position, second) << "it flies to the second squad";
    battle::view::Effect::clearEffects();
    battle::view::Effect::initEffects();

    logs().expectLog("addtionalTargetSquadView");
    ricochet->onBattleEvent(bounce(1, 7));
    EXPECT_EQ(logs().count("addtionalTargetSquadView"), 1u);
    logs().expectLog("targetSquadView");
    ricochet->onBattleEvent(bounce(7, 2));
    EXPECT_TRUE(battle::view::effects_testing::runList(false).empty());
}

TEST_F(HostileViews, PureDamageAndFinishingRecolourEachAttackStylesTracer) {
    using battle::view::EffectProjectile;
    const struct Style {
        int attackStyle;
        Kind type;
        int kind;
    } styles[] = {{0, Kind::BigBulletProjectile, 2}, {1, Kind::BigBulletProjectile, 3},
                  {2, Kind::BigBulletProjectile, 4}, {3, Kind::BigBulletProjectile, 3},
                  {4, Kind::RocketProjectile, 1},    {-1, Kind::RocketProjectile, 1}};
    const std::pair<AbilityType, glm::vec3> views[] = {{AbilityType::PureDamage, {1.0f, 0.85f, 0.4f}},
                                                       {AbilityType::Finishing, {0.9f, 0.15f, 0.15f}}};
    for (const auto& [type, trail] : views) {
        const std::unique_ptr<AbilityView> view = AbilityView::create(type, 1);
        ASSERT_EQ(view->getAbilityType(), type);
        for (const Style& style : styles) {
            SCOPED_TRACE(testing::Message() << int(type) << " style " << style.attackStyle);
            const battle::view::EffectDescription* tracer = view->getProjectileEffect(style.attackStyle);
            ASSERT_NE(tracer, nullptr);
            EXPECT_EQ(tracer->type, style.type);
            const EffectProjectile::Params& record = tracer->params.getValue<EffectProjectile::Params>();
            EXPECT_EQ(record.kind, style.kind);
            EXPECT_EQ(record.trailColor, trail);
            EXPECT_TRUE(record.big);
            EXPECT_EQ(record.blendMode, style.type == Kind::BigBulletProjectile ? 1 : 0)
                << "tracers add light";
        }
    }
    EXPECT_EQ(AbilityView::create(AbilityType::Stun, 2)->getProjectileEffect(0), nullptr);
}

} // namespace
} // namespace hostile_ability_views_test
