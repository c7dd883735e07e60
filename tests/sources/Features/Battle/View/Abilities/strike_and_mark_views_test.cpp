// The assist, air strike, squad mark and several-target order views on a
// battle scene: what each stages on the run lists, on which squad, layer and
// moment, which actions it queues on the squads, and the sounds it plays.
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "tests/sources/Features/Battle/View/Abilities/strike_scene.h"
#include "tests/support/base/log_capture.h"

#include <climits>
#include <string>
#include <tuple>
#include <vector>

namespace strike_and_mark_views_test {
namespace {

namespace params = battle::view::params;
using ability_views_test::LiveEffects;
using battle::BattleEvent;
using battle::view::SquadView;
using gameAPI::AbilityType;
using test_support::logs;
using Kind = battle::view::Effect::Type;
using Sounds = std::vector<std::string>;

constexpr const char* kSeveralTargetsEmpty = "!info.onStartOrderSeveralTargets.targetsUIDs.empty()";

class StrikeAndMarkViews : public ability_views_test::StrikeScene {
protected:
    static BattleEvent assist(int32_t owner, int32_t target) {
        BattleEvent event(BattleEvent::AbilityAssist, 0, owner, 0.0f);
        event.set<int32_t>(16, owner);
        event.set<int32_t>(20, target);
        return event;
    }
    // A bullet hit of `type` (32 to 35) on `target`.
    static BattleEvent hit(BattleEvent::Type type, int32_t target, float time = 0.0f, int32_t count = 0,
                           glm::vec2 point = {}) {
        BattleEvent event(type, 0, 0, 0.0f);
        battle::ShotRecord shot;
        shot.targetId = target;
        event.set(16, shot);
        if (type != BattleEvent::BulletHit) {
            event.set<float>(104, time);
            event.set<int32_t>(108, count);
        }
        if (type == BattleEvent::BulletSpecial)
            event.set(112, battle::EventPoint{point.x, point.y});
        return event;
    }
    static BattleEvent dogsRun(glm::vec2 from, glm::vec2 to, float speed) {
        BattleEvent event(BattleEvent::AbilityDogRun, 0, 0, 0.0f);
        event.set(16, battle::EventPoint{from.x, from.y});
        event.set(24, battle::EventPoint{to.x, to.y});
        event.set<float>(32, speed);
        return event;
    }
    static BattleEvent healed(int32_t uid) {
        BattleEvent event(BattleEvent::AbilityDogHeal, 0, 0, 0.0f);
        event.set<int32_t>(16, uid);
        return event;
    }
    static BattleEvent severalTargets(const std::vector<int32_t>& uids, float pauseTime = 0.0f,
                                      float actionTime = 3.0f) {
        BattleEvent event(BattleEvent::OrderSeveralTargets, 0, 0, 0.0f);
        battle::TargetList list;
        for (const int32_t uid : uids)
            list.ids[list.count++] = uid;
        event.set(16, list);
        event.set<float>(84, actionTime);
        event.set<float>(88, pauseTime);
        return event;
    }
    static std::vector<int> layers(const LiveEffects& effects) {
        std::vector<int> out;
        for (const auto& live : effects)
            out.push_back(live.placement.layer);
        return out;
    }
    static bool skipsDisorientation(const battle::view::effects_testing::LiveEffect& live) {
        return live.record->getValue<battle::view::EffectAssist::Params>().skipDisorientation;
    }
};

TEST_F(StrikeAndMarkViews, TheFactoryServesEachTypeItsView) {
    for (const AbilityType type :
         {AbilityType::MinesDeployment, AbilityType::Assist, AbilityType::AirStrike,
          AbilityType::Demoralization, AbilityType::Contusion, AbilityType::MedicalHelp, AbilityType::Fortify,
          AbilityType::Sharpshooting, AbilityType::VyxAbilityPropaganda}) {
        EXPECT_EQ(view(type).getAbilityType(), type);
        EXPECT_FALSE(battle::view::AbilityView::getAnimNames(type).empty()) << int(type);
    }
}

TEST_F(StrikeAndMarkViews, AssistMarksTheOwnerAndTheTargetFromTheirOwnQueues) {
    SquadView& owner = squadAt(1, {60.0f, 30.0f});
    SquadView& target = squadAt(2, {160.0f, 50.0f});
    view(AbilityType::Assist).onBattleEvent(assist(1, 2));
    EXPECT_TRUE(staged().empty()) << "nothing before the squads' actions run";
    EXPECT_TRUE(sounds().empty());
    step(kStep);
    for (const auto& [squad, skips, glowDelay] :
         {std::tuple{&owner, true, 0.9f}, std::tuple{&target, false, 1.6f}}) {
        const LiveEffects made = on(*squad);
        ASSERT_EQ(kinds(made), (std::vector<Kind>{Kind::Assist, Kind::Glow, Kind::Glow}));
        EXPECT_EQ(layers(made), (std::vector<int>{9023, 9022, 9022}));
        EXPECT_EQ(skipsDisorientation(made[0]), skips);
        EXPECT_NEAR(made[1].placement.delayLeft, glowDelay, kStep + 1e-4f);
        EXPECT_NEAR(made[2].placement.delayLeft, glowDelay, kStep + 1e-4f);
        EXPECT_NE(made[1].record->getValue<battle::view::EffectGlow::Params>().colour,
                  made[2].record->getValue<battle::view::EffectGlow::Params>().colour);
    }
    // Bound to their squads: the target's death puts out its marks only.
    target.onBattleEvent(dying(2));
    for (const auto& live : on(target))
        EXPECT_TRUE(live.effect->isStopped());
    for (const auto& live : on(owner))
        EXPECT_FALSE(live.effect->isStopped());
}

TEST_F(StrikeAndMarkViews, AssistWithoutATargetQueuesOnlyTheOwnersAction) {
    SquadView& owner = squadAt(1, {60.0f, 30.0f});
    squadAt(2, {160.0f, 50.0f});
    view(AbilityType::Assist).onBattleEvent(assist(1, 0));
    EXPECT_EQ(appearances(owner, Kind::Assist, 2.5f), std::vector<float>{kStep});
    EXPECT_EQ(staged().size(), on(owner).size());
}

TEST_F(StrikeAndMarkViews, AssistsOnOneSquadWithinASecondPlayASecondApart) {
    SquadView& owner = squadAt(1, {60.0f, 30.0f});
    squadAt(2, {160.0f, 50.0f});
    view(AbilityType::Assist).onBattleEvent(assist(1, 2));
    runBattle(0.5f);
    view(AbilityType::Assist).onBattleEvent(assist(1, 2));
    const std::vector<float> moments = appearances(owner, Kind::Assist, 1.5f);
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_EQ(moments[0], 0.0f) << "made half a second ago";
    EXPECT_NEAR(moments[1], 0.5f, 2 * kStep) << "1 s after the first";
}

TEST_F(StrikeAndMarkViews, AssistOnATargetThatDiesFirstOrAMissingSquadLeavesTheOtherSide) {
    SquadView& owner = squadAt(1, {60.0f, 30.0f});
    SquadView& target = squadAt(2, {160.0f, 50.0f});
    view(AbilityType::Assist).onBattleEvent(assist(1, 2));
    target.onBattleEvent(dying(2));
    step(kStep);
    EXPECT_TRUE(on(target).empty());
    EXPECT_EQ(on(owner).size(), 3u);

    battle::view::Effect::clearEffects();
    battle::view::Effect::initEffects();
    SquadView& other = squadAt(3, {100.0f, 60.0f});
    logs().expectLog("ownerSquadView");
    logs().expectLog("targetSquadView");
    view(AbilityType::Assist).onBattleEvent(assist(9, 3));
    view(AbilityType::Assist).onBattleEvent(assist(1, 8));
    EXPECT_EQ(logs().count("ownerSquadView"), 1u);
    EXPECT_EQ(logs().count("targetSquadView"), 1u);
    step(kStep);
    EXPECT_EQ(on(other).size(), 3u);
}

TEST_F(StrikeAndMarkViews, AirStrikeRocketsLandEvenlyOverTheHitsTimeAroundTheSquad) {
    SquadView& squad = squadAt(4, {120.0f, 40.0f});
    const glm::vec2 c = squad.getPosition();
    const struct {
        int32_t count;
        float time;
        std::vector<float> launches, landings;
    } cases[] = {{4, 2.0f, {0.1f, 0.6f, 1.1f, 1.6f}, {0.5f, 1.0f, 1.5f, 2.0f}}, {1, 0.3f, {0.0f}, {0.3f}}};
    for (const auto& c2 : cases) {
        SCOPED_TRACE(c2.count);
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
        view(AbilityType::AirStrike).onBattleEvent(hit(BattleEvent::BulletHitLasting, 4, c2.time, c2.count));
        const LiveEffects all = staged();
        const LiveEffects rockets = ofKind(all, Kind::RocketProjectile);
        const LiveEffects blasts = ofKind(all, Kind::ExplosionGround);
        const LiveEffects flashes = ofKind(all, Kind::Glow);
        ASSERT_EQ(all.size(), 3 * c2.launches.size());
        ASSERT_EQ(rockets.size(), c2.launches.size());
        for (size_t i = 0; i < rockets.size(); ++i) {
            const auto& rocket = rockets[i].placement;
            EXPECT_NEAR(rocket.delayLeft, c2.launches[i], 1e-5f) << i;
            EXPECT_NEAR(rocket.delayLeft + rocket.time, c2.landings[i], 1e-5f) << i;
            EXPECT_EQ(rocket.position, rocket.targetPosition + glm::vec2(-200.0f, -1000.0f)) << i;
            EXPECT_EQ(rocket.layer, params::getLayer(c, 1000)) << i;
            for (const auto* burst : {&blasts[i], &flashes[i]}) {
                EXPECT_NEAR(burst->placement.delayLeft, c2.landings[i], 1e-5f) << i;
                EXPECT_EQ(burst->placement.position, rocket.targetPosition) << i;
            }
            EXPECT_EQ(blasts[i].placement.layer, params::getLayer(c, 7)) << i;
            EXPECT_EQ(flashes[i].placement.layer, params::getLayer(c, 4)) << i;
        }
        EXPECT_EQ(sounds(), Sounds{"Ability_Airstrike"});
    }
}

TEST_F(StrikeAndMarkViews, AirStrikeScattersWithinItsBoxAroundTheSquadOrTheStruckPoint) {
    SquadView& squad = squadAt(4, {120.0f, 40.0f});
    const glm::vec2 point(300.0f, 80.0f);
    const struct {
        BattleEvent::Type type;
        glm::vec2 centre;
    } events[] = {{BattleEvent::BulletHitLasting, squad.getPosition()},
                  {BattleEvent::BulletHitPeriodic, squad.getPosition()},
                  {BattleEvent::BulletSpecial, params::toView(point)}};
    for (const auto& e : events) {
        for (const auto& [draw, offset] :
             {std::pair{0u, glm::vec2(-40.0f, -20.0f)}, std::pair{10000u, glm::vec2(40.0f, 20.0f)}}) {
            SCOPED_TRACE(testing::Message() << e.type << " draw " << draw);
            battle::view::Effect::clearEffects();
            battle::view::Effect::initEffects();
            drawAlways(draw);
            view(AbilityType::AirStrike).onBattleEvent(hit(e.type, 4, 1.0f, 2, point));
            for (const auto& live : staged()) {
                const glm::vec2 p = live.type == Kind::RocketProjectile ? live.placement.targetPosition
                                                                        : live.placement.position;
                EXPECT_EQ(p, e.centre + offset) << int(live.type);
            }
            EXPECT_EQ(layers(ofKind(staged(), Kind::ExplosionGround)),
                      std::vector<int>(2, params::getLayer(e.centre, 7)));
        }
    }
}

TEST_F(StrikeAndMarkViews, AirStrikeWithoutRocketsSoundsAloneAndWithoutItsSquadDoesNothing) {
    squadAt(4, {120.0f, 40.0f});
    view(AbilityType::AirStrike).onBattleEvent(hit(BattleEvent::BulletHitLasting, 4, 1.0f, 0));
    EXPECT_TRUE(staged().empty());
    EXPECT_EQ(sounds(), Sounds{"Ability_Airstrike"});

    logs().expectLog("targetSquadView");
    view(AbilityType::AirStrike).onBattleEvent(hit(BattleEvent::BulletSpecial, 5, 1.0f, 3, {10.0f, 10.0f}));
    EXPECT_TRUE(staged().empty());
    EXPECT_TRUE(sounds().empty());

    logs().expectLog("count <= kMaxRockets");
    view(AbilityType::AirStrike).onBattleEvent(hit(BattleEvent::BulletHitLasting, 4, 1.0f, INT_MAX));
    EXPECT_EQ(ofKind(staged(), Kind::RocketProjectile).size(), 32u);
    EXPECT_EQ(sounds(), Sounds{"Ability_Airstrike"});
}

TEST_F(StrikeAndMarkViews, DemoralizationSoundsAtTheHitAndMarksTheSquadWhenItsActionRuns) {
    SquadView& squad = squadAt(4, {120.0f, 40.0f});
    view(AbilityType::Demoralization).onBattleEvent(hit(BattleEvent::BulletHit, 4));
    EXPECT_EQ(sounds(), Sounds{"Ability_Demoralised"});
    step(kStep);
    EXPECT_EQ(kinds(on(squad)), (std::vector<Kind>{Kind::Demoralization, Kind::Glow}));
    EXPECT_EQ(layers(on(squad)), (std::vector<int>{9023, 9022}));

    SquadView& doomed = squadAt(5, {60.0f, 20.0f});
    view(AbilityType::Demoralization).onBattleEvent(hit(BattleEvent::BulletHit, 5));
    EXPECT_EQ(sounds(), Sounds{"Ability_Demoralised"});
    doomed.onBattleEvent(dying(5));
    runBattle(1.0f);
    EXPECT_TRUE(on(doomed).empty());
    sounds();

    logs().expectLog("targetSquadView");
    view(AbilityType::Demoralization).onBattleEvent(hit(BattleEvent::BulletHit, 6));
    EXPECT_TRUE(sounds().empty());
}

TEST_F(StrikeAndMarkViews, ContusionsOnOneSquadWithinASecondStartASecondApartEachGlowingLater) {
    SquadView& squad = squadAt(4, {120.0f, 40.0f});
    view(AbilityType::Contusion).onBattleEvent(hit(BattleEvent::BulletHit, 4));
    view(AbilityType::Contusion).onBattleEvent(hit(BattleEvent::BulletHit, 4));
    const std::vector<float> moments = appearances(squad, Kind::Contusion, 1.5f);
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_NEAR(moments[1] - moments[0], 1.0f, 2 * kStep);
    for (const auto& live : ofKind(on(squad), Kind::Glow))
        EXPECT_EQ(live.placement.layer, 9022);
    EXPECT_TRUE(sounds().empty());

    battle::view::Effect::clearEffects();
    battle::view::Effect::initEffects();
    SquadView& other = squadAt(5, {60.0f, 20.0f});
    view(AbilityType::Contusion).onBattleEvent(hit(BattleEvent::BulletHit, 5));
    step(kStep);
    const LiveEffects made = on(other);
    ASSERT_EQ(kinds(made), (std::vector<Kind>{Kind::Contusion, Kind::Glow}));
    EXPECT_EQ(made[0].placement.layer, 9023);
    EXPECT_NEAR(made[1].placement.delayLeft, 0.2f, kStep + 1e-4f);
}

TEST_F(StrikeAndMarkViews, MedicalHelpMarksTheHealedSquadAndFollowsItAsItMoves) {
    SquadView& squad = squadAt(4, {120.0f, 40.0f});
    view(AbilityType::MedicalHelp).onBattleEvent(healed(4));
    EXPECT_EQ(sounds(), Sounds{"Ability_Medic_Dogs_Heal"});
    step(kStep);
    EXPECT_EQ(kinds(on(squad)), (std::vector<Kind>{Kind::Glow, Kind::Heal}));
    EXPECT_EQ(layers(on(squad)), (std::vector<int>{9000, 9001}));
    moveTo(squad, {200.0f, 60.0f});
    EXPECT_EQ(on(squad).size(), 2u) << "still following at the new place";

    logs().expectLog("targetSquadView");
    view(AbilityType::MedicalHelp).onBattleEvent(healed(7));
    EXPECT_TRUE(sounds().empty());
}

TEST_F(StrikeAndMarkViews, MedicDogsRunAsLongAsTheBattlesDogsFacingTheirWay) {
    const struct {
        float fromX, toX, speed;
        bool mirrored;
    } runs[] = {{10.0f, 40.0f, 15.0f, false}, {40.0f, 10.0f, -15.0f, true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.speed);
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
        const glm::vec2 from(run.fromX, 30.0f), to(run.toX, 50.0f);
        view(AbilityType::MedicalHelp).onBattleEvent(dogsRun(from, to, run.speed));
        const LiveEffects all = staged();
        ASSERT_EQ(kinds(all), std::vector<Kind>{Kind::MedicProjectile});
        const auto& dogs = all[0].placement;
        EXPECT_FLOAT_EQ(dogs.time, 2.0f);
        EXPECT_EQ(all[0].record->getValue<battle::view::EffectProjectile::Params>().mirrorY, run.mirrored);
        EXPECT_EQ(dogs.position, params::toView(from));
        EXPECT_EQ(dogs.targetPosition, params::toView(to));
        EXPECT_EQ(dogs.layer, params::getLayer(params::toView(from), 0));
        EXPECT_FLOAT_EQ(dogs.scale, params::getScale());
        EXPECT_TRUE(dogs.target.expired());
        EXPECT_EQ(sounds(), Sounds{"Ability_Medic_Dogs_Run"});
    }
    battle::view::Effect::clearEffects();
    battle::view::Effect::initEffects();
    view(AbilityType::MedicalHelp).onBattleEvent(dogsRun({10.0f, 30.0f}, {40.0f, 30.0f}, 0.0009f));
    EXPECT_TRUE(staged().empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(StrikeAndMarkViews, FortifyMarksEveryTargetAtOnceInTheOrdersPauseAndSoundsOnce) {
    const std::vector<int32_t> uids = {4, 5, 6};
    for (const int32_t uid : uids)
        squadAt(unsigned(uid), {40.0f * float(uid), 30.0f});
    for (const auto& [pause, raise] : {std::pair{2.0f, 10000}, std::pair{0.0f, 0}}) {
        SCOPED_TRACE(pause);
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
        view(AbilityType::Fortify).onBattleEvent(severalTargets(uids, pause));
        EXPECT_TRUE(staged(pause == 0.0f).empty());
        const LiveEffects all = staged(pause > 0.0f);
        ASSERT_EQ(all.size(), 6u);
        for (size_t i = 0; i < all.size(); i += 2) {
            EXPECT_EQ(all[i].type, Kind::Fortification);
            EXPECT_EQ(all[i].placement.layer, 9022 + raise);
            EXPECT_FLOAT_EQ(all[i].placement.time, 3.0f);
            EXPECT_EQ(all[i + 1].type, Kind::Glow);
            EXPECT_EQ(all[i + 1].placement.layer, 9023 + raise);
            EXPECT_EQ(all[i + 1].placement.delayLeft, 0.0f);
            EXPECT_FLOAT_EQ(all[i].placement.pauseTime, pause);
            EXPECT_FALSE(all[i].placement.target.expired());
        }
        EXPECT_EQ(sounds(), Sounds{"Order_Restoration"});
    }
}

TEST_F(StrikeAndMarkViews, SharpshootingGlowsHalfASecondAfterItsSparks) {
    SquadView& squad = squadAt(4, {120.0f, 40.0f});
    view(AbilityType::Sharpshooting).onBattleEvent(severalTargets({4}));
    const LiveEffects made = on(squad);
    ASSERT_EQ(kinds(made), (std::vector<Kind>{Kind::Sharpshooting, Kind::Glow}));
    EXPECT_EQ(made[0].placement.delayLeft, 0.0f);
    EXPECT_FLOAT_EQ(made[1].placement.delay, 0.5f);
    EXPECT_FLOAT_EQ(made[1].placement.delayLeft, 0.5f);
    EXPECT_EQ(sounds(), Sounds{"Order_Sharpshooting"});
}

TEST_F(StrikeAndMarkViews, AnEmptyTargetListReportsAndSoundsForTheOrdersButNotForPropaganda) {
    logs().expectLog(kSeveralTargetsEmpty);
    view(AbilityType::Fortify).onBattleEvent(severalTargets({}));
    view(AbilityType::Sharpshooting).onBattleEvent(severalTargets({}));
    EXPECT_EQ(logs().count(kSeveralTargetsEmpty), 2u);
    EXPECT_EQ(sounds(), (Sounds{"Order_Restoration", "Order_Sharpshooting"}));
    view(AbilityType::VyxAbilityPropaganda).onBattleEvent(severalTargets({}));
    EXPECT_EQ(logs().count(kSeveralTargetsEmpty), 2u);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(staged().empty());
}

TEST_F(StrikeAndMarkViews, PropagandaLeavesItsLayersWhereEachFoundSquadStoodAndSoundsForEach) {
    SquadView& first = squadAt(4, {120.0f, 40.0f});
    squadAt(5, {200.0f, 60.0f});
    view(AbilityType::VyxAbilityPropaganda).onBattleEvent(severalTargets({4, 5}, 0.0f, 5.0f));
    EXPECT_EQ(sounds(), (Sounds{"Ability_Propaganda", "Ability_Propaganda"}));
    const LiveEffects all = staged();
    ASSERT_EQ(all.size(), 8u);
    const glm::vec2 p = first.getPosition();
    const int d = params::getLayer(p, 0);
    EXPECT_EQ(kinds({all.begin(), all.begin() + 4}),
              (std::vector<Kind>{Kind::PropagandaBack, Kind::PropagandaCenter, Kind::PropagandaFront,
                                 Kind::PropagandaGround}));
    EXPECT_EQ(layers({all.begin(), all.begin() + 4}), (std::vector<int>{d - 50, d + 50, d + 50, 11}));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].placement.position, p) << i;
        EXPECT_TRUE(all[i].placement.target.expired()) << i;
        EXPECT_FLOAT_EQ(all[i].placement.time, i == 3 ? 5.0f : 0.0f) << i;
    }
    // The ground mark lasts the spell's 5 s; the other layers end with their animations.
    runBattle(4.9f);
    EXPECT_EQ(kinds(staged()), (std::vector<Kind>{Kind::PropagandaGround, Kind::PropagandaGround}));
    runBattle(0.2f);
    EXPECT_TRUE(staged().empty());

    logs().expectLog("targetSquadView");
    view(AbilityType::VyxAbilityPropaganda).onBattleEvent(severalTargets({4, 9}));
    EXPECT_EQ(logs().count("targetSquadView"), 1u);
    EXPECT_EQ(sounds(), Sounds{"Ability_Propaganda"});
}

} // namespace
} // namespace strike_and_mark_views_test
