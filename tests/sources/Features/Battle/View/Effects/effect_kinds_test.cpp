// The factory over every kind with all the effect classes joined: each kind
// makes its own class from its record, keeps its kind, and the two flashing
// waves draw the explosion wave's pictures.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/EffectBurningFlag/EffectBurningFlag.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectBarricadeDust.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectSmoke.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectZarin.h"
#include "sources/Features/Battle/View/Effects/EffectDecals/EffectDecals.h"
#include "sources/Features/Battle/View/Effects/EffectGenericFire/EffectGenericFire.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"
#include "sources/Features/Battle/View/Effects/EffectStun/EffectStun.h"
#include "sources/Features/Battle/View/Effects/EffectWaves/EffectWaves.h"
#include "sources/Features/Battle/View/Effects/EffectZULSpawn/EffectZULSpawn.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"

#include <algorithm>
#include <typeindex>
#include <vector>

namespace battle_view_test {
namespace {

using battle::view::AnimDescription;
using battle::view::Effect;
using battle::view::EffectAssist;
using battle::view::EffectBarricadeDust;
using battle::view::EffectBurningFlag;
using battle::view::EffectContusion;
using battle::view::EffectDamageWeapon;
using battle::view::EffectDecals;
using battle::view::EffectDecalsQOR;
using battle::view::EffectDemoralization;
using battle::view::EffectDescription;
using battle::view::EffectExplosionWave;
using battle::view::EffectFlameProjectile;
using battle::view::EffectFlashingWave;
using battle::view::EffectFlashingWaveRadioInterference;
using battle::view::EffectFortification;
using battle::view::EffectGenericFire;
using battle::view::EffectGlow;
using battle::view::EffectHeal;
using battle::view::EffectIdleFire;
using battle::view::EffectMineCircle;
using battle::view::EffectMorale;
using battle::view::EffectProjectile;
using battle::view::EffectProjectileKind;
using battle::view::EffectRadioInterference;
using battle::view::EffectReload;
using battle::view::EffectSharpshootingAndRestoration;
using battle::view::EffectSimple;
using battle::view::EffectSimpleKind;
using battle::view::EffectSmoke;
using battle::view::EffectStun;
using battle::view::EffectUnitAnim;
using battle::view::EffectWaveBase;
using battle::view::EffectZarin;
using battle::view::EffectZULSpawn;
using Type = Effect::Type;

struct KindRow {
    Type type;
    UniParam<128u> record;
    std::type_index made;
};

template <class Class, class Record = typename Class::Params> KindRow row(Type type) {
    return {type, UniParam<128u>(Record{}), std::type_index(typeid(Class))};
}

template <Type kKind> KindRow simple() {
    return row<EffectSimpleKind<kKind>>(kKind);
}

template <Type kKind> KindRow projectile() {
    return row<EffectProjectileKind<kKind>>(kKind);
}

std::vector<KindRow> everyKind() {
    return {
        row<EffectGlow>(Type::Glow),
        row<EffectDecals>(Type::Decals),
        row<EffectDecalsQOR>(Type::DecalsQOR),
        row<EffectSmoke>(Type::Smoke),
        simple<Type::MazzleBig>(),
        simple<Type::MazzleGun>(),
        simple<Type::MazzleMachinegun>(),
        simple<Type::BulletGroundHit>(),
        simple<Type::BulletMetalHit>(),
        simple<Type::PropagandaBack>(),
        simple<Type::PropagandaCenter>(),
        simple<Type::PropagandaFront>(),
        simple<Type::PropagandaGround>(),
        row<EffectHeal>(Type::Heal),
        projectile<Type::RocketProjectile>(),
        projectile<Type::ZarinProjectile>(),
        projectile<Type::BigBulletProjectile>(),
        projectile<Type::SmallBulletProjectile>(),
        projectile<Type::MedicProjectile>(),
        row<EffectFlameProjectile, EffectProjectile::Params>(Type::FlameProjectile),
        simple<Type::Fire>(),
        row<EffectIdleFire, EffectSimple::Params>(Type::IdleFire),
        simple<Type::IdleLeaves>(),
        simple<Type::Repair>(),
        row<EffectStun>(Type::Stun),
        simple<Type::ExplosionGround>(),
        simple<Type::ExplosionFinal>(),
        simple<Type::ExplosionMedium>(),
        simple<Type::ExplosionMediumGround>(),
        simple<Type::ExplosionSmall>(),
        simple<Type::ExplosionSmallGround>(),
        row<EffectExplosionWave>(Type::ExplosionWave),
        row<EffectGenericFire>(Type::GenericFire),
        row<EffectMorale>(Type::Morale),
        row<EffectDemoralization>(Type::Demoralization),
        row<EffectReload>(Type::Reload),
        row<EffectUnitAnim>(Type::PierceArmor),
        row<EffectDamageWeapon>(Type::DamageWeapon),
        row<EffectZarin>(Type::Zarin),
        row<EffectUnitAnim>(Type::InjuryCommander),
        row<EffectUnitAnim>(Type::DamageSight),
        row<EffectContusion>(Type::Contusion),
        row<EffectBarricadeDust>(Type::BarricadeDust),
        row<EffectAssist>(Type::Assist),
        row<EffectUnitAnim>(Type::Disorientation),
        simple<Type::PhosphorousBomb>(),
        projectile<Type::BomberProjectile>(),
        projectile<Type::BomberBombProjectile>(),
        simple<Type::Frenzy>(),
        simple<Type::FrenzyBuff>(),
        row<EffectBurningFlag>(Type::BurningFlag),
        simple<Type::StunShell>(),
        row<EffectFlashingWave>(Type::FlashingWave),
        projectile<Type::MortarRoundProjectile>(),
        row<EffectSharpshootingAndRestoration>(Type::Sharpshooting),
        row<EffectFortification, EffectSimple::Params>(Type::Fortification),
        simple<Type::RadioInterferenceDmg>(),
        simple<Type::RadioInterferenceHit>(),
        row<EffectRadioInterference, EffectSimple::Params>(Type::RadioInterference),
        row<EffectFlashingWaveRadioInterference>(Type::FlashingWaveRadioInterference),
        projectile<Type::MineProjectile>(),
        simple<Type::Mine>(),
        simple<Type::MineDecal>(),
        row<EffectMineCircle, EffectSimple::Params>(Type::MineCircle),
        row<EffectSharpshootingAndRestoration>(Type::Restoration),
        simple<Type::ZULMerge>(),
        row<EffectZULSpawn>(Type::ZULSpawn),
    };
}

using Kinds = EffectView;

TEST_F(Kinds, EveryKindMakesItsOwnClassFromItsRecord) {
    const std::vector<KindRow> rows = everyKind();
    ASSERT_EQ(rows.size(), size_t(Type::Num) - 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const KindRow& row = rows[i];
        ASSERT_EQ(uint32_t(row.type), i + 1) << "the table in kind order";
        const EffectDescription description{row.type, row.record};
        const std::shared_ptr<Effect> effect =
            Effect::create(&description, Effect::DynamicParams({0.0f, 0.0f}, 300));
        ASSERT_NE(effect, nullptr) << i + 1;
        EXPECT_EQ(effect->getType(), row.type) << i + 1;
        const Effect& made = *effect;
        EXPECT_EQ(std::type_index(typeid(made)), row.made) << i + 1;
    }
}

TEST_F(Kinds, TheFlashingWavesDrawTheExplosionWavesPictures) {
    const std::shared_ptr<AnimDescription> explosionWave = AnimDescription::get("explosion_wave");
    const auto& wave = explosionWave->getAnims();
    for (const KindRow& row : {everyKind()[52], everyKind()[59]}) {
        const EffectDescription description{row.type, row.record};
        Effect::DynamicParams common({100.0f, 100.0f}, 300);
        common.time = 1.0f;
        const std::shared_ptr<Effect> effect = Effect::createAndStart(&description, common);
        if (row.type == Type::FlashingWaveRadioInterference)
            runFor(0.1f);
        const auto& made = std::static_pointer_cast<EffectWaveBase>(effect)->getGameSprites();
        ASSERT_FALSE(made.empty()) << unsigned(row.type);
        const int shown = static_cast<const AnimSprite*>(made[0]->getSprite())->getAnim();
        EXPECT_NE(std::find(wave.begin(), wave.end(), unsigned(shown)), wave.end()) << unsigned(row.type);
    }
}

} // namespace
} // namespace battle_view_test
