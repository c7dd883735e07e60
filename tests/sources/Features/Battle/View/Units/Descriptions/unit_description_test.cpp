// The unit registry and the shared unit descriptions over the bundle's
// placeholder unit atlases and the "units" config fixture.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectSmoke.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace unit_description_test {
namespace {

using battle::view::kNoShot;
using battle::view::UnitAnimType;
using battle::view::UnitDescription;
using battle::view::UnitEffectSlot;
using battle::view::UnitRegistrator;
using gameAPI::Unit;
using test_support::logs;

constexpr unsigned kUnitsConfig = 56;
const char* const kEnumReport = "!\"Invalid \" \"UnitAnimType\" \" enum value!!!\"";

uint32_t gDraw = 0;
uint32_t nextDraw() {
    return gDraw++;
}

class UnitDescriptions : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installConfigPlist(kUnitsConfig, "units");
        gDraw = 0;
        math::setRandomSource(&nextDraw);
    }
    void TearDown() override {
        math::setRandomSource(nullptr);
        ContextTest::TearDown();
    }

    // The picture names of a stored frame list.
    static std::vector<std::string> framesOf(int slot) {
        std::vector<std::string> names;
        AnimSprite* sprite = AnimSprite::create(slot, 0);
        if (!sprite)
            return names;
        for (int i = 0; i < sprite->getNumFrames(); ++i) {
            sprite->setFrame(i);
            names.push_back(sprite->getMaterial()->getName().data());
        }
        sprite->destroy();
        return names;
    }
    template <class Strings> static std::vector<std::string> texts(const Strings& strings) {
        std::vector<std::string> out;
        for (const String& text : strings)
            out.push_back(text.data());
        return out;
    }
};

TEST_F(UnitDescriptions, TheRegistryHoldsEveryUnitKindOnceInTableOrder) {
    const std::vector<UnitRegistrator>& all = UnitRegistrator::getAll();
    ASSERT_EQ(all.size(), 76u);
    EXPECT_EQ(all.front().name, Unit::Name::ArmoredTroops);
    EXPECT_EQ(all[41].name, Unit::Name::T34);
    EXPECT_EQ(all.back().name, Unit::Name::HqMachinegun);
    std::set<Unit::Name> names;
    for (const UnitRegistrator& record : all) {
        names.insert(record.name);
        ASSERT_FALSE(record.resourceNames.empty());
        EXPECT_EQ(std::string(record.resourceNames[0].data()),
                  std::string("unit_") + Unit::nameToString(record.name));
    }
    EXPECT_EQ(names.size(), 76u);
    EXPECT_EQ(UnitRegistrator::find(Unit::Name::T34), &all[41]);
    for (Unit::Name missing : {Unit::Name::NumUnitsUnused, Unit::Name::Headquarters, Unit::Name::Num})
        EXPECT_EQ(UnitRegistrator::find(missing), nullptr) << int(missing);

    // Refused registrations leave the registry as it was.
    UnitRegistrator::AnimInfo move{UnitAnimType::Move, "t_34_move_1_%03d", 0, -1, true};
    logs().expectLog("!\"Anim already registered!\"");
    const UnitRegistrator again(Unit::Name::T34, 0, 5, {}, {}, {}, {move}, {});
    logs().expectLog("!\"Anim is empty!\"");
    const UnitRegistrator empty(Unit::Name::NumUnitsUnused, 0, 5, {}, {}, {}, {}, {});
    EXPECT_EQ(UnitRegistrator::getAll().size(), 76u);
    EXPECT_EQ(UnitRegistrator::find(Unit::Name::NumUnitsUnused), nullptr);
}

TEST_F(UnitDescriptions, TellingRecordsHoldTheirAnimationsEffectsAndSounds) {
    const std::shared_ptr<UnitDescription> troops = UnitDescription::get(Unit::Name::ArmoredTroops, 1.0f);
    EXPECT_EQ(troops->anims[size_t(UnitAnimType::Dead)].frameStorages.size(), 4u);
    EXPECT_FALSE(troops->isLooped(UnitAnimType::Dead));
    for (int kind = int(UnitAnimType::Attack1); kind <= int(UnitAnimType::Attack7); ++kind)
        EXPECT_TRUE(troops->isLooped(UnitAnimType(kind))) << kind;
    for (UnitAnimType kind : {UnitAnimType::Move, UnitAnimType::Attack3, UnitAnimType::Idle})
        EXPECT_EQ(troops->anims[size_t(kind)].frameStorages.size(), 1u);
    EXPECT_TRUE(troops->effects.empty());
    EXPECT_EQ(troops->shotKind, 5);
    EXPECT_EQ(troops->secondShotKind, kNoShot);
    EXPECT_STREQ(troops->sounds.fireSound.data(), "Battle_Infantry_Fire_SMG");
    EXPECT_TRUE(troops->sounds.fireLooped);
    EXPECT_TRUE(troops->sounds.secondFireSound.empty());

    const std::shared_ptr<UnitDescription> tank = UnitDescription::get(Unit::Name::T34, 1.0f);
    EXPECT_FALSE(tank->hasAnim(UnitAnimType::Dead));
    EXPECT_EQ(tank->getFrameRate(UnitAnimType::Dead), 0.0f);
    ASSERT_EQ(tank->effects.size(), 10u);
    std::vector<int> kinds;
    for (const UnitRegistrator::EffectInfo& effect : tank->effects)
        kinds.push_back(int(effect.type));
    EXPECT_EQ(kinds, (std::vector<int>{3, 2, 32, 27, 1, 21, 1, 4, 4, 4}));
    EXPECT_EQ(tank->findEffect(UnitEffectSlot::DeathSecondExplosion), nullptr);
    ASSERT_NE(tank->findEffect(UnitEffectSlot::SecondExhaustSmoke), nullptr);
    EXPECT_EQ(tank->findEffect(UnitEffectSlot::SecondExhaustSmoke)
                  ->params.getValue<battle::view::EffectSmoke::Params>()
                  .offset,
              glm::vec2(90.0f, -4.0f));
    const int idle = tank->getFrameStorage(UnitAnimType::Idle);
    EXPECT_EQ(framesOf(idle), (std::vector<std::string>{"t_34_move_1_000"}));
    EXPECT_EQ(tank->getShotPoint(UnitAnimType::Attack4, false), glm::vec2(-76.5f, -13.5f));
    EXPECT_EQ(tank->getShotPoint(UnitAnimType::Attack4, true), glm::vec2(-29.5f, -9.0f));
    EXPECT_EQ(tank->getShotPoint(UnitAnimType::Dead, false), glm::vec2(0.0f));
    EXPECT_STREQ(tank->sounds.secondFireSound.data(), "Battle_Tank_Fire_MG");
    EXPECT_TRUE(tank->sounds.secondFireLooped);
    EXPECT_FALSE(tank->sounds.fireLooped);

    const std::shared_ptr<UnitDescription> gun = UnitDescription::get(Unit::Name::Lefh18, 1.0f);
    EXPECT_TRUE(gun->sounds.moveEvent.empty());
    EXPECT_TRUE(gun->sounds.moveParameter.empty());
    EXPECT_EQ(gun->findEffect(UnitEffectSlot::SecondDeathDecal), nullptr);
    ASSERT_NE(gun->findEffect(UnitEffectSlot::DeathSecondExplosion), nullptr);
    EXPECT_EQ(int(gun->findEffect(UnitEffectSlot::DeathSecondExplosion)->type), 28);
    EXPECT_EQ(gun->getShotPoint(UnitAnimType::Attack7, false), glm::vec2(-31.5f, -67.5f));
    EXPECT_EQ(gun->getShotPoint(UnitAnimType::Attack7, true), glm::vec2(0.0f));

    const std::shared_ptr<UnitDescription> lewis = UnitDescription::get(Unit::Name::LewisSoldiers, 1.0f);
    const std::vector<std::string> walk = framesOf(lewis->getFrameStorage(UnitAnimType::Move));
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk[0], "lewis_soldiers_move_1_00");

    // Fortifications show frame 0 of their move pictures for every kind.
    const std::shared_ptr<UnitDescription> barricade = UnitDescription::get(Unit::Name::Barricade, 1.0f);
    EXPECT_EQ(framesOf(barricade->getFrameStorage(UnitAnimType::Attack5)),
              (std::vector<std::string>{"barricade_move_1_000"}));
    EXPECT_EQ(barricade->effects.size(), 6u);
    EXPECT_STREQ(barricade->sounds.destroyedSound.data(), "Ability_Barricade_Destroyed");
}

// Every record against the table's family rules: the kinds each holds, the
// shot kinds and the muzzles, so one mistyped row shows.
TEST_F(UnitDescriptions, EveryRecordFollowsItsFamily) {
    for (const UnitRegistrator& record : UnitRegistrator::getAll()) {
        const std::string name = Unit::nameToString(record.name);
        int moves = 0, attacks = 0, idles = 0, forward = 0;
        for (const UnitRegistrator::AnimInfo& anim : record.anims) {
            moves += anim.type == UnitAnimType::Move;
            idles += anim.type == UnitAnimType::Idle;
            if (anim.type >= UnitAnimType::Attack1 && anim.type <= UnitAnimType::Attack7) {
                ++attacks;
                forward += anim.shotPoint.x > 0.0f;
                EXPECT_EQ(anim.secondShotPoint != glm::vec2(0.0f), record.secondShotKind != kNoShot) << name;
            }
        }
        EXPECT_EQ(moves, 1) << name;
        EXPECT_EQ(attacks, 7) << name;
        EXPECT_EQ(idles, 1) << name;
        EXPECT_EQ(record.anims.back().type, UnitAnimType::Idle) << name;
        EXPECT_EQ(record.anims.back().last, 0) << name;
        const int expectedForward = name == "katyusha" || name == "m4_calliope" ? 7
                                    : name == "renault_chenillette"             ? 2
                                    : name == "m3_lee"                          ? 1
                                                                                : 0;
        EXPECT_EQ(forward, expectedForward) << name;
    }
}

TEST_F(UnitDescriptions, DescriptionsAreSharedWhileHeldAndRebuiltAfter) {
    std::shared_ptr<UnitDescription> first = UnitDescription::get(Unit::Name::T34, 1.0f);
    std::shared_ptr<UnitDescription> second = UnitDescription::get(Unit::Name::T34, 2.0f);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getFrameRate(UnitAnimType::Move), 48.0f);
    EXPECT_EQ(first->getFrameRate(UnitAnimType::Attack1), 32.0f);

    const std::weak_ptr<UnitDescription> watch = first;
    first.reset();
    second.reset();
    EXPECT_TRUE(watch.expired());
    const std::shared_ptr<UnitDescription> rebuilt = UnitDescription::get(Unit::Name::T34, 2.0f);
    EXPECT_EQ(rebuilt->getFrameRate(UnitAnimType::Move), 96.0f);
    EXPECT_EQ(framesOf(rebuilt->getFrameStorage(UnitAnimType::Idle)),
              (std::vector<std::string>{"t_34_move_1_000"}));

    // The fixture's other unit: an integer multiplier counts, and the factor
    // touches only the move rate.
    const std::shared_ptr<UnitDescription> gun = UnitDescription::get(Unit::Name::Lefh18, 3.0f);
    EXPECT_EQ(gun->getFrameRate(UnitAnimType::Attack1), 16.0f);
    EXPECT_EQ(gun->getFrameRate(UnitAnimType::Idle), 64.0f);
    EXPECT_EQ(gun->getFrameRate(UnitAnimType::Move), 96.0f);
}

TEST_F(UnitDescriptions, MultipliersOutsideTheBoundAreReportedAndLeaveTheRate) {
    const std::string entry = "anim_framerate_multiplier.t_34";
    for (float value : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f, 17.0f,
                        std::numeric_limits<float>::infinity()}) {
        game_test::setConfigFloat(kUnitsConfig, entry, "move", value);
        logs().clear();
        logs().expectLog("multiplier > 0.f");
        EXPECT_EQ(UnitDescription::get(Unit::Name::T34, 1.0f)->getFrameRate(UnitAnimType::Move), 32.0f)
            << value;
        EXPECT_EQ(logs().count("multiplier > 0.f"), 1u) << value;
    }
    game_test::setConfigFloat(kUnitsConfig, entry, "move", 16.0f);
    EXPECT_EQ(UnitDescription::get(Unit::Name::T34, 1.0f)->getFrameRate(UnitAnimType::Move), 512.0f);

    // A child naming no animation kind is skipped after both reports; a text counts as 0.
    game_test::setConfigFloat(kUnitsConfig, entry, "jump", 2.0f);
    game_test::configDict(kUnitsConfig, entry).addString("attack_2", "fast");
    logs().clear();
    logs().expectLog("!\"Invalid \" \"UnitAnimType\" \" name!\"");
    logs().expectLog("animType < UnitAnimType::Num");
    logs().expectLog("multiplier > 0.f");
    const std::shared_ptr<UnitDescription> tank = UnitDescription::get(Unit::Name::T34, 1.0f);
    EXPECT_TRUE(logs().contains("jump"));
    EXPECT_EQ(logs().count("animType < UnitAnimType::Num"), 1u);
    EXPECT_EQ(tank->getFrameRate(UnitAnimType::Move), 512.0f);
    EXPECT_EQ(tank->getFrameRate(UnitAnimType::Attack2), 32.0f);

    // An unregistered kind still takes its rates.
    game_test::setConfigFloat(kUnitsConfig, "anim_framerate_multiplier.num_units_unused", "idle", 0.5f);
    const std::shared_ptr<UnitDescription> unused = UnitDescription::get(Unit::Name::NumUnitsUnused, 1.0f);
    EXPECT_FALSE(unused->hasAnim(UnitAnimType::Idle));
    EXPECT_EQ(unused->anims[size_t(UnitAnimType::Idle)].frameRate, 16.0f);
    EXPECT_EQ(unused->shotKind, battle::view::kUnregisteredShot);
}

TEST_F(UnitDescriptions, SpritesStartWhereTheEntryAsks) {
    const std::shared_ptr<UnitDescription> troops = UnitDescription::get(Unit::Name::ArmoredTroops, 1.0f);
    const std::shared_ptr<UnitDescription> tank = UnitDescription::get(Unit::Name::T34, 1.0f);
    AnimSprite* sprite = AnimSprite::create(tank->getFrameStorage(UnitAnimType::Idle), 0);
    ASSERT_NE(sprite, nullptr);

    // The walk has 20 frames and a bound of 255: starts anywhere in 0..19.
    std::set<int> starts;
    for (uint32_t draw = 0; draw < 60; ++draw) {
        gDraw = draw * 7;
        troops->setupSprite(UnitAnimType::Move, sprite);
        ASSERT_EQ(sprite->getNumFrames(), 20);
        starts.insert(sprite->getFrame());
    }
    EXPECT_EQ(*starts.begin(), 0);
    EXPECT_EQ(*starts.rbegin(), 19);
    EXPECT_GT(starts.size(), 10u);

    // Bound 0 starts at frame 0; a kind the unit lacks leaves the sprite.
    gDraw = 5;
    tank->setupSprite(UnitAnimType::Move, sprite);
    EXPECT_EQ(sprite->getFrame(), 0);
    const int shown = sprite->getAnim();
    tank->setupSprite(UnitAnimType::Dead, sprite);
    EXPECT_EQ(sprite->getAnim(), shown);

    // Kinds of 10 or more are reported with their value.
    logs().expectLog(kEnumReport);
    tank->setupSprite(UnitAnimType::Num, sprite);
    EXPECT_EQ(sprite->getAnim(), shown);
    EXPECT_EQ(tank->getFrameStorage(UnitAnimType(12)), -1);
    EXPECT_FALSE(tank->hasAnim(UnitAnimType::Num));
    EXPECT_EQ(tank->getShotPoint(UnitAnimType::Num, true), glm::vec2(0.0f));
    EXPECT_TRUE(logs().contains("value '10'"));
    EXPECT_TRUE(logs().contains("value '12'"));

    // A missing kind's storage is reported with the unit and kind.
    logs().expectLog("!\"Unit anim is invalid!\"");
    EXPECT_EQ(tank->getFrameStorage(UnitAnimType::Dead), -1);
    EXPECT_TRUE(logs().contains("Unit: 't_34', anim type: 8"));
    sprite->destroy();
}

TEST_F(UnitDescriptions, DeathVariantsArePickedAtRandom) {
    const std::shared_ptr<UnitDescription> troops = UnitDescription::get(Unit::Name::ArmoredTroops, 1.0f);
    const auto& storages = troops->anims[size_t(UnitAnimType::Dead)].frameStorages;
    std::set<int> picked;
    for (gDraw = 0; gDraw < 8;)
        picked.insert(troops->getFrameStorage(UnitAnimType::Dead));
    EXPECT_EQ(picked, (std::set<int>(storages.begin(), storages.end())));
    for (int variant = 1; variant <= 4; ++variant)
        EXPECT_EQ(framesOf(storages[unsigned(variant - 1)])[0],
                  "armored_troops_death_" + std::to_string(variant) + "_000");
}

TEST_F(UnitDescriptions, ResourcesListTheUnitPackThenItsEffectsAndShotsPacks) {
    const std::vector<std::string> expected = {
        "unit_t_34",
        // The records' kinds 3, 2, 32, 27, 1, 21, 1, 4, 4, 4.
        "effect_decals", "effect_decals", "effect_battle_common", "effect_explosion_final",
        "effect_explosion_final_optional", "effect_fire", "effect_smoke", "effect_smoke", "effect_smoke",
        // The second weapon's bullets.
        "effect_battle_common", "effect_mazzles", "effect_bullet_hits", "effect_bullet_hits",
        // The cannon.
        "effect_battle_common", "effect_smoke", "effect_mazzles", "effect_decals", "effect_battle_common",
        "effect_explosion_ground", "effect_explosion_ground_optional", "effect_explosion_small_ground",
        "effect_explosion_small"};
    EXPECT_EQ(texts(UnitDescription::getResources(Unit::Name::T34, true)), expected);

    const std::vector<std::string> troops =
        texts(UnitDescription::getResources(Unit::Name::ArmoredTroops, true));
    EXPECT_EQ(troops,
              (std::vector<std::string>{"unit_armored_troops", "effect_battle_common", "effect_mazzles",
                                        "effect_bullet_hits", "effect_bullet_hits"}));

    EXPECT_TRUE(UnitDescription::getResources(Unit::Name::Headquarters, true).empty());
    logs().expectLog("!\"Unit registrator doesnt exist!\"");
    EXPECT_TRUE(UnitDescription::getResources(Unit::Name::NumUnitsUnused, true).empty());
    EXPECT_TRUE(logs().contains("Unit name: '73'"));

    EXPECT_EQ(UnitDescription::getPreviewOffset(Unit::Name::T34), glm::vec2(-8.5f, -44.625f));
    EXPECT_EQ(UnitDescription::getPreviewOffset(Unit::Name::Headquarters), glm::vec2(0.0f));
}

} // namespace
} // namespace unit_description_test
