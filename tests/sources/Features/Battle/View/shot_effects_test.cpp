// Shot flashes, impacts and their sounds, read from the battle view's run
// list and the sound kit's record, with scripted random draws.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/shot_effects.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"

#include <cmath>
#include <string>
#include <vector>

namespace shot_effects_test {
namespace {

namespace kit = audio::testing;
namespace params = battle::view::params;
namespace shots = battle::view::shot_effects;
using battle::ShotRecord;
using battle::view::Effect;
using battle::view::EffectDescription;
using battle::view::SquadAnchor;
using battle::view::effects_testing::LiveEffect;
using gameAPI::Unit;
using test_support::logs;

// The draws the random seam hands out: a fixed value, or a count from it.
uint32_t gDraw = 0;
bool gCounting = false;
uint32_t scripted() {
    return gCounting ? gDraw++ : gDraw;
}

int gBanksLoaded = 0;
void onBanksLoaded() {
    ++gBanksLoaded;
}

constexpr glm::vec2 kMuzzle{100.0f, 50.0f};
constexpr glm::vec2 kOffset{4.0f, -6.0f};
constexpr int kShooterDepth = 4600;

class ShotEffects : public battle_view_test::EffectView {
protected:
    void SetUp() override {
        kit::reset();
        EffectView::SetUp();
        gBanksLoaded = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        const String folder("packs/features/sounds/media");
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
        ASSERT_GE(frames.pumpUntilReal([] { return gBanksLoaded == 1; }), 0);
        useDraw(0);
        params::init(params::kKRU);
        target->position = {300.0f, 80.0f};
        target->name = Unit::Name::ArmoredTroops;
    }
    void TearDown() override {
        math::setRandomSource(nullptr);
        params::init(params::kKRU);
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        EffectView::TearDown();
        kit::reset();
    }

    static void useDraw(uint32_t draw, bool counting = false) {
        gDraw = draw;
        gCounting = counting;
        math::setRandomSource(&scripted);
    }
    static std::vector<LiveEffect> launched() { return battle::view::effects_testing::runList(false); }
    static std::vector<int> kinds() {
        std::vector<int> out;
        for (const LiveEffect& live : launched())
            out.push_back(int(live.type));
        return out;
    }
    // The sounds played since the last call, once every delayed one is due.
    std::vector<std::string> sounds() {
        tolmar_fmod::_update(100.0f);
        const std::vector<kit::InstanceRecord> all = kit::instances();
        std::vector<std::string> out;
        for (size_t i = mSoundsSeen; i < all.size(); ++i)
            out.push_back(all[i].path.substr(all[i].path.rfind('/') + 1));
        mSoundsSeen = all.size();
        return out;
    }
    glm::vec2 impactPoint() const { return target->position + kOffset; }

    void impact(int shotType, bool miss = false, bool burst = false, const ShotRecord* record = nullptr) {
        ShotRecord attack;
        attack.flightDuration = 0.4f;
        attack.dodged = miss;
        shots::playImpact(shotType, record ? *record : attack, kMuzzle, target, kOffset, kShooterDepth, burst,
                          3);
    }

    std::shared_ptr<SquadAnchor> target = std::make_shared<SquadAnchor>();
    size_t mSoundsSeen = 0;
};

TEST_F(ShotEffects, TablesListTheirEffectKindsWithSharedTables) {
    const std::vector<int> cannon = {17, 5, 3, 32, 26, 1, 31, 30, 1};
    const std::vector<int> howitzer = {17, 5, 3, 32, 26, 1, 31, 26, 1};
    const std::vector<std::pair<int, std::vector<int>>> rows = {
        {0, cannon},        {1, howitzer},      {2, howitzer},      {3, howitzer},
        {4, {18, 6, 8, 9}}, {5, {18, 7, 8, 9}}, {6, {18, 7, 8, 9}}, {7, {15, 6, 3, 32, 26, 1, 31, 30, 1}},
        {8, {18, 6, 8, 9}}, {9, {20}},          {10, {}},           {-1, {}},
    };
    for (const auto& [type, expected] : rows) {
        const SimpleArray<int, 32> listed = shots::getEffectTypes(type);
        EXPECT_EQ(std::vector<int>(listed.begin(), listed.end()), expected) << type;
    }
    for (int role = 0; role < 9; ++role) {
        EXPECT_EQ(shots::getEffectTemplate(1, role), shots::getEffectTemplate(3, role)) << role;
        EXPECT_EQ(shots::getEffectTemplate(4, role), shots::getEffectTemplate(8, role)) << role;
    }
    EXPECT_NE(shots::getEffectTemplate(1, 0), shots::getEffectTemplate(2, 0));
    EXPECT_EQ(shots::getEffectTemplate(5, shots::Crater), nullptr);
    EXPECT_EQ(shots::getEffectTemplate(10, shots::Projectile), nullptr);
    EXPECT_FLOAT_EQ(battle::view::sectorToAngle(1), 20.0f);
    EXPECT_FLOAT_EQ(battle::view::sectorToAngle(7), 160.0f);
    EXPECT_FLOAT_EQ(battle::view::sectorToAngle(8), 200.0f);
    EXPECT_FLOAT_EQ(battle::view::sectorToAngle(14), 340.0f);
}

TEST_F(ShotEffects, FlashLaunchesTheProjectileAndTheTurnedMuzzle) {
    useDraw(10000); // every random factor at its top
    shots::playShotFlash(0, kMuzzle, {400.0f, 60.0f}, kShooterDepth, 2, 0.5f, 0.25f);
    const std::vector<LiveEffect> both = launched();
    ASSERT_EQ(kinds(), (std::vector<int>{17, 5}));
    EXPECT_EQ(both[0].placement.layer, 9000);
    EXPECT_FLOAT_EQ(both[0].placement.delay, 0.1f + 0.25f);
    EXPECT_FLOAT_EQ(both[0].placement.time, 0.5f * 1.3f - 0.1f);
    EXPECT_EQ(both[0].placement.targetPosition, glm::vec2(400.0f, 60.0f));
    EXPECT_EQ(both[1].placement.layer, kShooterDepth + 1);
    EXPECT_FLOAT_EQ(both[1].placement.rotation, 20.0f + 140.0f / 6.0f + 90.0f);
    EXPECT_FLOAT_EQ(both[1].placement.delay, 0.25f);

    Effect::clearEffects();
    Effect::initEffects();
    shots::playShotFlash(0, kMuzzle, kMuzzle + glm::vec2(0.0005f, 0.0f), kShooterDepth, 2, 0.5f, 0.0f);
    EXPECT_EQ(kinds(), (std::vector<int>{17}));

    Effect::clearEffects();
    Effect::initEffects();
    shots::playShotFlash(10, kMuzzle, {400.0f, 60.0f}, kShooterDepth, 2, 0.5f, 0.0f);
    shots::playShotFlash(9, kMuzzle, {400.0f, 60.0f}, kShooterDepth, 2, 0.5f, 0.0f);
    EXPECT_EQ(kinds(), (std::vector<int>{20}));
}

TEST_F(ShotEffects, ShotsWithoutTablesDrawNothingButKeepTheirSounds) {
    impact(10, true);
    EXPECT_TRUE(launched().empty());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Impact_Cannon_Miss"}));

    target->name = Unit::Name::Stg44Soldiers;
    impact(9);
    EXPECT_EQ(kinds(), (std::vector<int>{20}));
    target->name = Unit::Name::T34;
    impact(9, false, true);
    EXPECT_EQ(kinds(), (std::vector<int>{20, 20}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Impact_Bullets_Flesh", "Impact_Bullets_Metal"}));
}

TEST_F(ShotEffects, BulletsBurstWithRoleFourAndHitWithRoleSeven) {
    for (int type : {4, 5, 6, 8}) {
        const bool spread = type == 8;
        const int projectiles = spread ? 5 : 1;
        // Draw 0: the 41 % chance holds; draw 100: it fails.
        useDraw(0);
        impact(type, false, spread);
        useDraw(100);
        impact(type, false, false);
        std::vector<int> expected(size_t(projectiles), 18);
        expected.push_back(type == 4 || type == 8 ? 6 : 7);
        expected.push_back(8);
        expected.insert(expected.end(), size_t(projectiles), 18);
        expected.push_back(type == 4 || type == 8 ? 6 : 7);
        expected.push_back(9);
        EXPECT_EQ(kinds(), expected) << type;
        const std::vector<LiveEffect> all = launched();
        EXPECT_EQ(all[size_t(projectiles) + 1].placement.layer, 11) << type;
        EXPECT_EQ(all.back().placement.target.lock(), target) << type;
        EXPECT_EQ(all.back().placement.targetOffset, kOffset) << type;
        Effect::clearEffects();
        Effect::initEffects();
    }
}

TEST_F(ShotEffects, SpreadShotFiresFiveProjectilesTurnedAboutTheMuzzle) {
    impact(8, false, false);
    const std::vector<LiveEffect> all = launched();
    ASSERT_EQ(all.size(), 7u);
    const glm::vec2 aim = impactPoint();
    const float turns[] = {0.0f, -5.0f, -10.0f, 5.0f, 10.0f};
    for (size_t i = 0; i < 5; ++i) {
        const float radians = turns[i] * 3.14159265f / 180.0f;
        const glm::vec2 d = aim - kMuzzle;
        const glm::vec2 expected = kMuzzle + glm::vec2(d.x * std::cos(radians) - d.y * std::sin(radians),
                                                       d.x * std::sin(radians) + d.y * std::cos(radians));
        EXPECT_NEAR(all[i].placement.targetPosition.x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(all[i].placement.targetPosition.y, expected.y, 1e-3f) << i;
        EXPECT_EQ(all[i].placement.layer, 9000);
        // Draw 0: the others start 0.01 s before the first.
        EXPECT_NEAR(all[i].placement.delay, i == 0 ? 0.0f : -0.01f, 1e-6f) << i;
    }
    // The caller's flag alone decides the burst: none here, the impact instead.
    EXPECT_EQ(int(all[6].type), 9);
}

TEST_F(ShotEffects, MissBurstsAtTheScatteredPointAndPlaysTheMissSound) {
    target->name = Unit::Name::Tiger;
    impact(0, true);
    const std::vector<LiveEffect> all = launched();
    ASSERT_EQ(kinds(), (std::vector<int>{17, 5, 3, 32, 26, 1, 31}));
    // Draw 0: x by 0.5, y by -1.
    const glm::vec2 aim = impactPoint();
    const glm::vec2 scattered = aim + 0.3f * (aim - kMuzzle) * glm::vec2(0.5f, -1.0f);
    EXPECT_EQ(all[0].placement.targetPosition, scattered);
    for (size_t i = 2; i < all.size(); ++i)
        EXPECT_EQ(all[i].placement.position, scattered) << i;
    const int depth = params::getLayer(scattered, 1000);
    EXPECT_EQ(all[2].placement.layer, 11);
    EXPECT_EQ(all[3].placement.layer, 11);
    EXPECT_EQ(all[4].placement.layer, depth);
    EXPECT_EQ(all[6].placement.layer, depth + 2);
    EXPECT_EQ(all[2].placement.time, 0.0f);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Impact_Cannon_Miss"}));
    ASSERT_EQ(kit::instances().size(), 1u);
    EXPECT_TRUE(kit::instances()[0].has3D);
    EXPECT_EQ(glm::vec2(kit::instances()[0].attributes.position.x, kit::instances()[0].attributes.position.y),
              scattered);
}

TEST_F(ShotEffects, RicochetHasNoMuzzleAndBurstsInFortyOnePercent) {
    useDraw(0, true);
    int bursts = 0;
    for (int i = 0; i < 101; ++i) {
        shots::playRicochetImpact(0, kMuzzle, target, kOffset, kShooterDepth, 0.1f, 0.3f);
        const std::vector<int> drawn = kinds();
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 5), 0);
        bursts += std::count(drawn.begin(), drawn.end(), 26) == 1;
        Effect::clearEffects();
        Effect::initEffects();
    }
    EXPECT_EQ(bursts, 41);
}

TEST_F(ShotEffects, ArmourClassChoosesTheImpactSound) {
    // Armour classes: stg_44_soldiers 0, armored_troops 1, lefh_18 2, t_34 3.
    struct Case {
        Unit::Name target;
        int shotType;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {Unit::Name::Stg44Soldiers, 0, {}},
        {Unit::Name::ArmoredTroops, 2, {"Impact_Metal_Light"}},
        {Unit::Name::Lefh18, 1, {"Impact_Metal_Medium"}},
        {Unit::Name::T34, 3, {"Impact_Metal_Heavy"}},
        {Unit::Name::Stg44Soldiers, 7, {"Impact_Rocket_Launcher_Infantry"}},
        {Unit::Name::ArmoredTroops, 7, {"Impact_Rocket_Launcher_Infantry"}},
        {Unit::Name::Lefh18, 7, {"Impact_Rocket_Launcher_Armour"}},
        {Unit::Name::Stg44Soldiers, 5, {"Impact_Bullets_Flesh"}},
        {Unit::Name::ArmoredTroops, 6, {"Impact_Bullets_Metal"}},
        {Unit::Name::Num, 0, {}},
        {Unit::Name::Num, 5, {"Impact_Bullets_Metal"}},
        {Unit::Name::Num, 7, {"Impact_Rocket_Launcher_Armour"}},
        {Unit::Name::Num, 11, {}},
    };
    logs().expectLog("!\"Invalid \" \"gameAPI::Unit::Name\" \" enum value!!!\"");
    for (const Case& c : cases) {
        target->name = c.target;
        impact(c.shotType);
        EXPECT_EQ(sounds(), c.sounds) << int(c.target) << " " << c.shotType;
    }
}

TEST_F(ShotEffects, ModesChangeScalesCratersAndSpotExplosions) {
    params::init(params::kVYX);
    impact(0, true);
    const std::vector<LiveEffect> vyx = launched();
    ASSERT_EQ(vyx.size(), 7u);
    const float scale = params::getScale();
    EXPECT_FLOAT_EQ(vyx[0].placement.scale, scale);
    EXPECT_FLOAT_EQ(vyx[2].placement.scale, scale * 0.7f);
    EXPECT_FLOAT_EQ(vyx[2].placement.time, 10.0f);
    Effect::clearEffects();
    Effect::initEffects();

    // ZUL: a cannon shot lands on the spot, rockets and bullets on the ground.
    params::init(params::kZUL);
    impact(0, true);
    EXPECT_EQ(kinds(), (std::vector<int>{17, 5, 30, 1}));
    const std::vector<LiveEffect> zul = launched();
    EXPECT_FLOAT_EQ(zul[2].record->getValue<battle::view::EffectSimple::Params>().scale, 1.196f);
    EXPECT_EQ(zul[2].placement.layer, zul[3].placement.layer);
    Effect::clearEffects();
    Effect::initEffects();
    useDraw(100);
    impact(7);
    EXPECT_EQ(kinds(), (std::vector<int>{15, 6, 30, 1}));
    // A hit in ZUL flies to the point unless the target keeps its impacts.
    EXPECT_EQ(launched()[0].placement.target.lock(), nullptr);
    Effect::clearEffects();
    Effect::initEffects();
    target->attachImpacts = true;
    impact(7);
    EXPECT_EQ(launched()[0].placement.target.lock(), target);
    EXPECT_EQ(launched()[0].placement.scale, 1.0f);
}

// A view that answers a projectile of its own for every shot type.
class ProjectileView : public battle::view::AbilityView {
public:
    ProjectileView(int ownerId, const EffectDescription* projectile)
        : AbilityView(ownerId), mProjectile(projectile) {}
    const EffectDescription* getProjectileEffect(int) const override { return mProjectile; }

private:
    const EffectDescription* mProjectile;
};

TEST_F(ShotEffects, AbilitiesReplaceTheProjectileTheLastAnswerWinning) {
    const ProjectileView rocket(7, shots::getEffectTemplate(7, shots::Projectile));
    const ProjectileView flame(8, shots::getEffectTemplate(9, shots::Projectile));
    const ProjectileView silent(9, nullptr);
    ShotRecord attack;
    attack.flightDuration = 0.4f;
    const int32_t ids[] = {7, 8, 9, 42};
    std::copy(std::begin(ids), std::end(ids), attack.abilityIds);
    attack.abilityCount = 4;
    impact(5, false, false, &attack);
    EXPECT_EQ(int(launched()[0].type), 20);

    // The ids are read up to what the record holds, whatever the count says.
    Effect::clearEffects();
    Effect::initEffects();
    attack.abilityIds[15] = 7;
    attack.abilityCount = 1000000;
    impact(5, false, false, &attack);
    EXPECT_EQ(int(launched()[0].type), 15);
    Effect::clearEffects();
    Effect::initEffects();
    attack.abilityCount = -3;
    impact(5, false, false, &attack);
    EXPECT_EQ(int(launched()[0].type), 18);

    // A shot type without a projectile takes none from its abilities.
    Effect::clearEffects();
    Effect::initEffects();
    attack.abilityCount = 2;
    impact(10, false, false, &attack);
    EXPECT_TRUE(launched().empty());
}

TEST_F(ShotEffects, AGoneTargetGetsNothing) {
    battle::view::SquadHandle gone = target;
    target.reset();
    ShotRecord attack;
    shots::playImpact(0, attack, kMuzzle, gone, kOffset, kShooterDepth, true, 3);
    EXPECT_TRUE(launched().empty());
    EXPECT_TRUE(sounds().empty());
    target = std::make_shared<SquadAnchor>();
}

} // namespace
} // namespace shot_effects_test
