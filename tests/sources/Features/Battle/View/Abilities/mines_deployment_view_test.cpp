// The mines deployment view: the bomber run, each mine's fall, landing circle,
// hit and sprites, the deploy sounds on the battle timers, the order's pause,
// the explosions with their sound throttle, and the current battle's mine ids.
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/View/Abilities/MinesDeploymentView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "tests/sources/Features/Battle/View/Abilities/strike_scene.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/line_battlefield.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace mines_deployment_view_test {
namespace {

namespace params = battle::view::params;
using battle::BattleEvent;
using battle::view::MinesDeploymentView;
using gameAPI::AbilityType;
using Kind = battle::view::Effect::Type;
using ability_views_test::LiveEffects;
using test_support::logs;

constexpr const char* kDeploy = "Order_Mines_Deployment_Deploy";
constexpr const char* kExplosion = "Order_Mines_Deployment_Explosion";

struct Mine {
    int32_t id;
    glm::vec2 at; // battle position
};

class MinesView : public ability_views_test::StrikeScene {
protected:
    void SetUp() override {
        StrikeScene::SetUp();
        // The explosion sound remembers its server second across views: each
        // case starts well after the last one's.
        static int64_t now = 1800000000;
        now += 100;
        GSProtocol::testing::setServerTime(now);
        battlefield = new battle_test::LineBattlefield();
        battle::api::Battlefield::setDefaultInstance(battlefield);
    }
    void TearDown() override {
        if (battle::api::Battlefield::findDefaultInstance())
            battle::api::Battlefield::destroyDefaultInstance();
        StrikeScene::TearDown();
    }

    MinesDeploymentView& mines() {
        if (views.empty())
            view(AbilityType::MinesDeployment);
        return static_cast<MinesDeploymentView&>(*views.front());
    }
    static BattleEvent deployment(const std::vector<Mine>& list, int32_t team = 0, float pauseTime = 0.0f,
                                  int32_t count = -1) {
        BattleEvent event(BattleEvent::OrderMinesDeployment, 0, 0, 0.0f);
        battle::MineList mines;
        for (const Mine& mine : list)
            mines.mines[mines.count++] = {mine.id, mine.at.x, mine.at.y};
        if (count >= 0)
            mines.count = count;
        event.set(16, mines);
        event.set<int32_t>(404, team);
        event.set<float>(408, pauseTime);
        return event;
    }
    static BattleEvent explosion(int32_t id) {
        BattleEvent event(BattleEvent::MineExplosion, 0, 0, 0.0f);
        event.set<int32_t>(16, id);
        return event;
    }
    // Where a mine at a battle position lies in the view.
    static glm::vec2 spot(glm::vec2 battle) { return params::toView(battle) - glm::vec2(0.0f, 30.0f); }
    static float landing(const LiveEffects& all, size_t mine) {
        return ofKind(all, Kind::Mine)[mine].placement.delay;
    }

    battle_test::LineBattlefield* battlefield = nullptr;
};

TEST_F(MinesView, OneMineDropsAtItsMomentBehindItsCircleAndSoundsBeforeLanding) {
    ASSERT_EQ(mines().getAbilityType(), AbilityType::MinesDeployment);
    const glm::vec2 battle(120.0f, 40.0f);
    const glm::vec2 v = params::toView(battle);
    const glm::vec2 p = spot(battle);
    mines().onBattleEvent(deployment({{7, battle}}));
    const LiveEffects all = staged();
    ASSERT_EQ(kinds(all),
              (std::vector<Kind>{Kind::BomberProjectile, Kind::MineProjectile, Kind::Mine, Kind::MineDecal,
                                 Kind::MineCircle, Kind::BulletGroundHit, Kind::DecalsQOR}));
    const auto& bomber = all[0].placement;
    EXPECT_EQ(bomber.position, glm::vec2(-600.0f, 0.0f));
    EXPECT_EQ(bomber.targetPosition, glm::vec2(600.0f, 0.0f));
    EXPECT_EQ(bomber.layer, 5495);
    EXPECT_FLOAT_EQ(bomber.time, 0.7f);

    const auto& falling = all[1].placement;
    EXPECT_FLOAT_EQ(falling.delay, 0.6f) << "a lone mine drops at 0.6 s";
    EXPECT_FLOAT_EQ(falling.delayLeft, 0.6f);
    EXPECT_FLOAT_EQ(falling.time, 0.25f);
    EXPECT_EQ(falling.position, glm::vec2(v.x - 80.0f, p.y - 800.0f));
    EXPECT_EQ(falling.targetPosition, p);
    EXPECT_EQ(falling.layer, params::getLayer(v, 1000));

    // Delay, duration, layer of what the landing leaves.
    const struct {
        size_t index;
        float delay, time;
        int layer;
    } landed[] = {{2, 0.85f, 999999.0f, 12},
                  {3, 0.85f, 999999.0f, 11},
                  {4, 0.05f, 0.8f, params::getLayer(v, 1000)},
                  {5, 0.85f, 0.0f, params::getLayer(v, 7)},
                  {6, 0.85f, 0.4f, 11}};
    for (const auto& c : landed) {
        const auto& placement = all[c.index].placement;
        EXPECT_NEAR(placement.delay, c.delay, 1e-5f) << c.index;
        EXPECT_NEAR(placement.delayLeft, c.delay, 1e-5f) << c.index;
        EXPECT_FLOAT_EQ(placement.time, c.time) << c.index;
        EXPECT_EQ(placement.layer, c.layer) << c.index;
        EXPECT_EQ(placement.position, p) << c.index;
        EXPECT_EQ(placement.pauseTime, 0.0f) << c.index;
    }
    EXPECT_TRUE(staged(true).empty());
    ASSERT_EQ(mines().getMines().size(), 1u);
    EXPECT_EQ(mines().getMines().at(7).position, p);
    EXPECT_EQ(mines().getMines().at(7).mine.lock().get(), all[2].effect);
    EXPECT_EQ(mines().getMines().at(7).decal.lock().get(), all[3].effect);

    expectMoments(soundsOver(1.2f), kDeploy, {0.75f});
}

TEST_F(MinesView, TheBomberPassesOverTheMinesInItsFlightDirection) {
    drawAlways(5000); // no jitter: 0.6 + 0.4 t, falls of 0.275 s
    const std::vector<Mine> list = {{1, {40.0f, 20.0f}}, {2, {240.0f, 60.0f}}, {3, {140.0f, 40.0f}}};
    for (const int32_t team : {0, 1}) {
        SCOPED_TRACE(team);
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
        views.clear();
        mines().onBattleEvent(deployment(list, team));
        const LiveEffects all = staged();
        const float s = team == 0 ? 1.0f : -1.0f;
        EXPECT_EQ(all[0].placement.position, glm::vec2(-600.0f * s, 0.0f));
        EXPECT_EQ(all[0].placement.targetPosition, glm::vec2(600.0f * s, 0.0f));
        float minX = 9999.0f, maxX = -9999.0f;
        for (const Mine& mine : list) {
            minX = std::min(minX, params::toView(mine.at).x);
            maxX = std::max(maxX, params::toView(mine.at).x);
        }
        const LiveEffects falling = ofKind(all, Kind::MineProjectile);
        ASSERT_EQ(falling.size(), 3u);
        for (size_t i = 0; i < list.size(); ++i) {
            const glm::vec2 v = params::toView(list[i].at);
            const float t = (v.x - minX) / (maxX - minX);
            EXPECT_NEAR(falling[i].placement.delay, 0.6f + 0.4f * (team == 0 ? t : 1.0f - t), 1e-4f) << i;
            EXPECT_FLOAT_EQ(falling[i].placement.position.x, v.x - 80.0f * s) << i;
            EXPECT_NEAR(landing(all, i), falling[i].placement.delay + 0.275f, 1e-4f) << i;
        }
    }
}

TEST_F(MinesView, SevenMinesSoundForTheFirstFourthAndSeventhJustBeforeEachLands) {
    drawAlways(2500);
    std::vector<Mine> list;
    for (int i = 0; i < 7; ++i)
        list.push_back({100 + i, {30.0f * float(i), 10.0f * float(i % 3)}});
    mines().onBattleEvent(deployment(list));
    const LiveEffects all = staged();
    expectMoments(soundsOver(1.6f), kDeploy,
                  {landing(all, 0) - 0.1f, landing(all, 3) - 0.1f, landing(all, 6) - 0.1f});
}

TEST_F(MinesView, AnOrdersPauseLiftsWhatLandsInItAndLeavesTheRestToTheNormalList) {
    drawAlways(10000); // a fall of 0.3 s: a lone mine lands at 0.9 s
    const glm::vec2 battle(80.0f, 30.0f);
    const glm::vec2 v = params::toView(battle);
    {
        SCOPED_TRACE("the pause outlasts the landing");
        mines().onBattleEvent(deployment({{1, battle}}, 0, 2.0f));
        EXPECT_TRUE(staged(false).empty());
        const LiveEffects paused = staged(true);
        ASSERT_EQ(paused.size(), 7u);
        for (const auto& live : paused)
            EXPECT_FLOAT_EQ(live.placement.pauseTime, 2.0f) << int(live.type);
        EXPECT_EQ(paused[0].placement.layer, 15495);
        EXPECT_EQ(ofKind(paused, Kind::Mine)[0].placement.layer, 10012);
        EXPECT_EQ(ofKind(paused, Kind::BulletGroundHit)[0].placement.layer, params::getLayer(v, 7) + 10000);
        EXPECT_FLOAT_EQ(ofKind(paused, Kind::BulletGroundHit)[0].placement.delay, 0.9f);
        EXPECT_FLOAT_EQ(ofKind(paused, Kind::DecalsQOR)[0].placement.delay, 0.9f);
        expectMoments(soundsOver(1.0f), kDeploy, {0.8f});
    }
    battle::view::Effect::clearEffects();
    battle::view::Effect::initEffects();
    {
        SCOPED_TRACE("the pause ends before the landing");
        mines().onBattleEvent(deployment({{2, battle}}, 0, 0.5f));
        const LiveEffects normal = staged(false);
        EXPECT_EQ(kinds(normal), (std::vector<Kind>{Kind::BulletGroundHit, Kind::DecalsQOR}));
        for (const auto& live : normal) {
            EXPECT_NEAR(live.placement.delay, 0.4f, 1e-5f) << int(live.type);
            EXPECT_EQ(live.placement.pauseTime, 0.0f) << int(live.type);
        }
        const LiveEffects paused = staged(true);
        EXPECT_EQ(kinds(paused), (std::vector<Kind>{Kind::BomberProjectile, Kind::MineProjectile, Kind::Mine,
                                                    Kind::MineDecal, Kind::MineCircle}));
        for (const auto& live : paused)
            EXPECT_FLOAT_EQ(live.placement.pauseTime, 0.5f) << int(live.type);
    }
}

TEST_F(MinesView, AnExplosionSwapsTheMineForABlastOnTheNextUpdateAndForgetsIt) {
    const glm::vec2 p = spot({60.0f, 50.0f});
    mines().onBattleEvent(deployment({{5, {60.0f, 50.0f}}, {6, {90.0f, 20.0f}}}));
    runBattle(1.5f);
    sounds();
    const auto entry = mines().getMines().at(5);
    const std::shared_ptr<battle::view::Effect> mine = entry.mine.lock();
    const std::shared_ptr<battle::view::Effect> decal = entry.decal.lock();
    ASSERT_TRUE(mine && decal);

    mines().onBattleEvent(explosion(5));
    EXPECT_TRUE(mine->isStopped());
    EXPECT_TRUE(decal->isStopped());
    EXPECT_EQ(mines().getMines().count(5), 0u);
    EXPECT_EQ(mines().getMines().count(6), 1u);
    const LiveEffects blasts = ofKind(staged(), Kind::ExplosionGround);
    const LiveEffects glows = ofKind(staged(), Kind::Glow);
    ASSERT_EQ(blasts.size(), 1u);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(blasts[0].placement.position, p);
    EXPECT_EQ(blasts[0].placement.layer, params::getLayer(p, 7));
    EXPECT_EQ(glows[0].placement.layer, params::getLayer(p, 7) + 1);
    EXPECT_FLOAT_EQ(blasts[0].placement.scale, params::getScale());
    EXPECT_FLOAT_EQ(blasts[0].placement.delayLeft, 0.001f);
    EXPECT_EQ(sounds(), std::vector<std::string>{kExplosion});
    step();
    EXPECT_LE(ofKind(staged(), Kind::ExplosionGround)[0].placement.delayLeft, 0.0f)
        << "started on the next update";

    const size_t before = staged().size();
    mines().onBattleEvent(explosion(5));
    mines().onBattleEvent(explosion(99));
    EXPECT_EQ(staged().size(), before);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(MinesView, ExplosionsSoundAtMostOnceInFourTenthsOfBattleTimeWhileTheServerClockStands) {
    std::vector<Mine> list;
    for (int i = 0; i < 4; ++i)
        list.push_back({i + 1, {40.0f * float(i), 20.0f}});
    mines().onBattleEvent(deployment(list));
    runBattle(1.5f);
    sounds();
    mines().onBattleEvent(explosion(1));
    runBattle(0.2f);
    mines().onBattleEvent(explosion(2));
    EXPECT_EQ(sounds(), std::vector<std::string>{kExplosion});
    runBattle(0.3f);
    mines().onBattleEvent(explosion(3));
    EXPECT_EQ(sounds(), std::vector<std::string>{kExplosion}) << "0.5 s after the first";
    // Two server seconds on, the silence no longer holds.
    GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + 2);
    mines().onBattleEvent(explosion(4));
    EXPECT_EQ(sounds(), std::vector<std::string>{kExplosion});
}

TEST_F(MinesView, MineIdsRaiseTheCurrentBattlesCounterAndIdsThatCannotBeFollowedAreSkipped) {
    mines().onBattleEvent(deployment({{40, {10.0f, 10.0f}}, {7, {20.0f, 10.0f}}}));
    EXPECT_EQ(battlefield->takeMineId(), 41);

    logs().expectLog("id >= 0 && id != INT_MAX");
    mines().onBattleEvent(deployment({{-3, {10.0f, 10.0f}}, {INT_MAX, {20.0f, 10.0f}}}));
    EXPECT_EQ(logs().count("id >= 0 && id != INT_MAX"), 2u);
    EXPECT_EQ(battlefield->takeMineId(), 42);
    EXPECT_EQ(mines().getMines().count(INT_MAX), 1u) << "the mine is still shown";

    // A replay has no battle of its own.
    battle::api::Battlefield::destroyDefaultInstance();
    mines().onBattleEvent(deployment({{500, {10.0f, 10.0f}}}));
    EXPECT_EQ(mines().getMines().count(500), 1u);
}

TEST_F(MinesView, AnEmptyListShowsOnlyTheBomberAndAnOverlongOneOnlyItsCapacity) {
    logs().expectLog("!info.onStartOrderMinesDeployment.mines.empty()");
    mines().onBattleEvent(deployment({}));
    EXPECT_EQ(logs().count("!info.onStartOrderMinesDeployment.mines.empty()"), 1u);
    EXPECT_EQ(kinds(staged()), std::vector<Kind>{Kind::BomberProjectile});
    EXPECT_TRUE(mines().getMines().empty());
    EXPECT_TRUE(soundsOver(1.5f).empty());

    std::vector<Mine> list;
    for (int i = 0; i < 32; ++i)
        list.push_back({i + 1, {float(i) * 8.0f, 20.0f}});
    mines().onBattleEvent(deployment(list, 0, 0.0f, 1000));
    EXPECT_EQ(mines().getMines().size(), 32u);
    EXPECT_EQ(ofKind(staged(), Kind::MineProjectile).size(), 32u);
}

} // namespace
} // namespace mines_deployment_view_test
