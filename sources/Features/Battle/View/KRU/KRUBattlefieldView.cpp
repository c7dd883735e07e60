#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/BattleCommandersView.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Tools/Packs/PacksManager.h"

#include <utility>

namespace battle::view {

namespace {

using gameAPI::AbilityType;
using Name = gameAPI::Unit::Name;

constexpr AbilityType kNoAbility = AbilityType(61);
constexpr Name kNoUnit = Name(78);
constexpr int kLastUnit = 76;
// A name no squad fields.
constexpr Name kSkippedUnit = Name(73);
constexpr int kFirstOrder = 27;
constexpr int kLastOrder = 60;
constexpr int kLastUnitAbility = 26;
// The ability whose packs hang on the unit it brings.
constexpr AbilityType kUnitBringingAbility = AbilityType(16);
constexpr Name kBroughtUnits[] = {Name(0), Name(14), Name(30), Name(11)};
constexpr const char* kOptionalPacks[] = {"effect_explosion_final_optional",
                                          "effect_explosion_ground_optional"};

// The two squads of the battle, the owner's first.
template <class F> void forBothSquads(const api::BattleContext* battleContext, F&& visit) {
    TOLMAR_ASSERT(battleContext);
    const api::AttackContext& attack = battleContext->getAttackContext();
    visit(attack.ownerSquad);
    visit(attack.enemySquad);
}

} // namespace

KRUBattlefieldView::KRUBattlefieldView(UIElement* parent)
    : mBackgroundCountry(api::BattleContext::get()->getCountry()),
      mCommandersView(std::make_unique<BattleCommandersView>(parent, this)) {}

KRUBattlefieldView::~KRUBattlefieldView() {
    // A page may outlive the battle it showed.
    if (const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance())
        if (api::CommanderOrdersManager* orders = battlefield->getCommanderOrdersManager())
            orders->clearOrderListeners();
    mCommandersView.reset();
}

void KRUBattlefieldView::onCreateAbility(proxy::AbilityTranslator& translator) {
    mode_view::attachAbilityView(mAbilityViews, translator);
}

void KRUBattlefieldView::onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                                       float angle) {
    mSquadViews.push_back(mode_view::makeSquadView(translator, healthPercent, time, angle, nullptr));
    translator.addListener(mSquadViews.back().get());
}

void KRUBattlefieldView::onUpdateUnits() {
    getUnitSlotsView()->refresh();
}

void KRUBattlefieldView::onUnitAttack(int attackerUid, int targetUid) {
    mode_view::tellTutorialOfAttack(*this, attackerUid, targetUid);
}

void KRUBattlefieldView::onSetPausedByOrder(bool paused, float duration,
                                            const proxy::BattlefieldTranslator::Points& points) {
    mCommandersView->onSetPausedByOrder(paused, duration, points);
}

void KRUBattlefieldView::onInited() {
    const api::BattleContext* context = api::BattleContext::get();
    if (context->isLoaded()) {
        if (gameAPI::context::getMode() == gameAPI::context::Mode::Replay) {
            mode_view::append(mPacks, getBattlePacks(mBackgroundCountry, {}));
            mode_view::append(mPacks, getAvailableCommandersPacks(context));
        } else if (!vary::add(this, kViewQueue)) {
            TOLMAR_SOFT_ASSERT(!"Fail to add KRUBattlefieldView to vary!");
        } else {
            mode_view::append(mPacks,
                              getBattlePacks(mBackgroundCountry, mode_view::bonusAbilities(*context)));
            mode_view::append(mPacks, getAvailableCommandersPacks(context));
        }
    }
    if (PacksManager* packs = PacksManager::find()) {
        packs->wantPacks(mPacks);
        packs->applyPackStates(true);
    }
    mBackground.init(mBackgroundCountry);
}

void KRUBattlefieldView::onStarted() {
    getUnitSlotsView()->clear();
}

std::vector<String> KRUBattlefieldView::getBattlePacks(gameAPI::Country country,
                                                       const std::vector<AbilityType>& abilities) {
    std::vector<String> packs = KRUBackground::getPacks(country);
    for (AbilityType ability : abilities)
        mode_view::append(packs, AbilityView::getPacks(ability, kNoUnit, false));
    return packs;
}

std::vector<String> KRUBattlefieldView::getAvailableUnitsPacks(const api::BattleContext* battleContext) {
    std::vector<String> packs;
    forBothSquads(battleContext, [&](const gameAPI::Squad& squad) {
        for (const gameAPI::EquippedUnitWithState& equipped : squad.equippedUnits()) {
            const gameAPI::Unit& unit = equipped.getUnit();
            std::vector<AbilityType> medals;
            for (const std::weak_ptr<gameAPI::Medal>& worn : unit.getMedals())
                if (const std::shared_ptr<gameAPI::Medal> medal = worn.lock())
                    medals.push_back(medal->getAbility());
            mode_view::append(packs,
                              SquadView::getPacks(unit.getName(), unit.getLevel(), true, false, &medals));
        }
    });
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> KRUBattlefieldView::getAvailableCommandersPacks(const api::BattleContext* battleContext) {
    std::vector<String> packs;
    forBothSquads(battleContext, [&](const gameAPI::Squad& squad) {
        for (const gameAPI::Squad::CommanderPtr& commander : squad.getCommanders())
            if (commander && commander->getAbility() != kNoAbility)
                mode_view::append(packs, AbilityView::getPacks(commander->getAbility(), kNoUnit, false));
    });
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> KRUBattlefieldView::getAllUnitsPacks() {
    std::vector<String> packs;
    for (int value = 0; value <= kLastUnit; ++value) {
        const Name name = Name(value);
        if (name == kSkippedUnit)
            continue;
        const unsigned level = gameAPI::Unit::cfg_MaxLevel(gameAPI::Unit::getMaxTier(name));
        mode_view::append(packs, SquadView::getPacks(name, level, true, true, nullptr));
    }
    for (const char* optional : kOptionalPacks)
        packs.emplace_back(optional);
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> KRUBattlefieldView::getAllOrderAbilitiesPacks() {
    std::vector<String> packs;
    for (int type = kFirstOrder; type <= kLastOrder; ++type)
        mode_view::append(packs, AbilityView::getPacks(AbilityType(type), kNoUnit, true));
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> KRUBattlefieldView::getAllUnitAbilitiesPacks() {
    std::vector<String> packs;
    for (int type = 0; type <= kLastUnitAbility; ++type) {
        const AbilityType ability = AbilityType(type);
        if (ability != kUnitBringingAbility) {
            mode_view::append(packs, AbilityView::getPacks(ability, kNoUnit, true));
            continue;
        }
        for (Name brought : kBroughtUnits)
            mode_view::append(packs, AbilityView::getPacks(ability, brought, true));
    }
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> KRUBattlefieldView::getAllBackgroundsPacks() {
    std::vector<String> packs;
    for (int country = 0; country < int(gameAPI::Country::Num); ++country)
        mode_view::append(packs, KRUBackground::getPacks(gameAPI::Country(country)));
    return packs;
}

} // namespace battle::view
