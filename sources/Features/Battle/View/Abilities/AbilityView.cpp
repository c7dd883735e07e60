#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <array>
#include <string>

namespace battle::view {

using gameAPI::AbilityType;
using gameAPI::Unit;
using Event = battle::BattleEvent;

namespace {

// Types 0..60 have a view row; 61 is "none".
constexpr int kNumViewTypes = 61;
constexpr int kOrderPauseRaise = 10000;
constexpr float kImmediateSound = 0.001f;

bool isViewType(AbilityType type) {
    return int(type) >= 0 && int(type) < kNumViewTypes;
}

std::array<AbilityView::TypeClass, kNumViewTypes>& typeClasses() {
    static std::array<AbilityView::TypeClass, kNumViewTypes> classes;
    for (void (*anchor)() :
         {&ability_anchors::supportViews, &ability_anchors::hostileViews, &ability_anchors::orderViews,
          &ability_anchors::battleRageView, &ability_anchors::strikeAndMarkViews})
        anchor();
    return classes;
}

// Live views in creation order.
std::vector<AbilityView*>& registry() {
    static std::vector<AbilityView*> views;
    return views;
}

void appendPacks(std::vector<String>& packs, std::vector<String> more) {
    for (String& pack : more)
        packs.push_back(std::move(pack));
}

// The unit a tank landing brings, by the faction of the unit that lands it.
Unit::Name landingUnit(Unit::Faction faction) {
    switch (faction) {
    case Unit::Faction::Ussr:
        return Unit::Name::UssrInfantry;
    case Unit::Faction::America:
        return Unit::Name::Paratroopers;
    case Unit::Faction::UnitedKingdom:
        return Unit::Name::AssaultSoldiers;
    case Unit::Faction::Germany:
        return Unit::Name::ArmoredTroops;
    default:
        return Unit::Name::Num;
    }
}

} // namespace

AbilityView::AbilityView(int ownerId) : mOwnerId(ownerId) {
    registry().push_back(this);
}

AbilityView::~AbilityView() {
    std::erase(registry(), this);
}

std::unique_ptr<AbilityView> AbilityView::create(AbilityType type, int ownerId) {
    if (!isViewType(type) || type == AbilityType::ThroughShot) {
        TOLMAR_SOFT_ASSERT(false);
        return nullptr;
    }
    const TypeClass& typeClass = typeClasses()[size_t(type)];
    if (typeClass.make)
        return typeClass.make(type, ownerId);
    return std::make_unique<AbilityView>(ownerId);
}

AbilityView* AbilityView::find(int ownerId) {
    const std::vector<AbilityView*>& views = registry();
    const auto found = std::find_if(views.begin(), views.end(),
                                    [ownerId](const AbilityView* view) { return view->mOwnerId == ownerId; });
    return found == views.end() ? nullptr : *found;
}

AbilityView::TypeClass AbilityView::joinType(AbilityType type, TypeClass typeClass) {
    TOLMAR_ASSERT(isViewType(type));
    return std::exchange(typeClasses()[size_t(type)], typeClass);
}

SimpleArray<String, 128> AbilityView::getAnimNames(AbilityType type) {
    SimpleArray<String, 128> names;
    if (!isViewType(type)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Wrong ability type.", "type %d", int(type));
        return names;
    }
    const TypeClass& typeClass = typeClasses()[size_t(type)];
    if (typeClass.effectDescs)
        for (const EffectDescription& description : typeClass.effectDescs(type))
            for (const String& key : Effect::getAnimKeys(description.type))
                names.add(key);
    if (type == AbilityType::BattleRage)
        for (const char* name : {"paintstroke_anim", "finishing_bkg", "finishing_skull"})
            names.add(name);
    return names;
}

std::vector<String> AbilityView::getPacks(AbilityType type, Unit::Name unit, bool allPacks) {
    std::vector<String> packs;
    for (const String& name : getAnimNames(type))
        appendPacks(packs, AnimDescription::getPacks(name, allPacks));
    if (type == AbilityType::TankLanding) {
        const Unit::Name unitName = int(unit) >= 0 && unit < Unit::Name::Num ? unit : Unit::Name::Num;
        if (!TOLMAR_SOFT_ASSERT(unitName != Unit::Name::Num))
            return packs;
        const Unit::Faction faction = Unit::getFactionByName(unitName);
        const Unit::Name landing = landingUnit(faction);
        if (landing == Unit::Name::Num) {
            TOLMAR_SOFT_ASSERT_MSG(!"Wrong faction!", "faction %d", int(faction));
            return packs;
        }
        appendPacks(packs, UnitDescription::getResources(landing, allPacks));
    } else if (type == AbilityType::Barricade || type == AbilityType::VyxAbilityBarricade) {
        appendPacks(packs, UnitDescription::getResources(Unit::Name::Barricade, allPacks));
    }
    return packs;
}

int AbilityView::getOrderZOrder(int layer, float pauseTime) {
    return pauseTime > 0.0f ? layer + kOrderPauseRaise : layer;
}

void AbilityView::onBattleEvent(const Event& event) {
    switch (event.type) {
    case Event::AbilityStartWithDuration:
        return _onStartAbilityRepair(event);
    case Event::AbilityRicochet:
        return _onApplyAbilityRicochet(event);
    case Event::AbilityLastOrder:
        return _onStartAbilityLastOrder(event);
    case Event::AbilityDogRun:
        return _onStartAbilityMedicalHelp(event);
    case Event::AbilityDogHeal:
        return _onStartAbilityMedicalHelpAction(event);
    case Event::AbilityBarricade:
        return _onStartAbilityBarricade(event);
    case Event::AbilityStart:
        return _onStartAbility(event);
    case Event::BulletHitLasting:
    case Event::BulletHitPeriodic:
        return _onBulletHitWithTime(event);
    case Event::BulletHit:
        return _onBulletHit(event);
    case Event::BulletSpecial:
        return _onBulletHitWithPosition(event);
    case Event::AbilityBattleRage:
        return _onLastHit(event);
    case Event::AbilityAssist:
        return _onStartAbilityAssist(event);
    case Event::OrderStart:
        return _onStartOrder(event);
    case Event::OrderSeveralTargets:
        return _onStartOrderSeveralTargets(event);
    case Event::OrderSingleTarget:
        return _onStartOrderSingleTarget(event);
    case Event::VyxBarricade:
        return _onStartOrderBarricade(event);
    case Event::OrderMinesDeployment:
        return _onStartOrderMinesDeployment(event);
    case Event::MineExplosion:
        return _onMineExplosion(event);
    default:
        return;
    }
}

AbilityType AbilityView::getAbilityType() const {
    return AbilityType::Num;
}

const EffectDescription* AbilityView::getProjectileEffect(int) const {
    return nullptr;
}

float AbilityView::getActionDelay() const {
    const AbilityType type = getAbilityType();
    return isViewType(type) ? gameAPI::AbilityCommon::getActionTime(type) : 0.0f;
}

void AbilityView::_playSFX(const char* name, float delay) {
    if (!name || !*name)
        return;
    if (delay < kImmediateSound) {
        tolmar_fmod::playEvent(name);
        return;
    }
    // The timer keeps its own copy of the name: the view may be gone when it fires.
    VantorTimer::createBattleTimer([sound = std::string(name)] { tolmar_fmod::playEvent(sound.c_str()); },
                                   false, "", false, delay);
}

} // namespace battle::view
