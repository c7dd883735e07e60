#include "sources/Features/Battle/View/VYX/VYXBattlefieldView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/BattleCommandersView.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Tools/Packs/PacksManager.h"

#include <algorithm>

namespace battle::view {

namespace {

namespace context = api::vyx_current_battle_context;
using gameAPI::AbilityType;
using Name = gameAPI::Unit::Name;

constexpr Name kNoUnit = Name(78);

glm::vec2 roadStart(unsigned lane) {
    return params::toView({0.0f, vyx_getLinePosition(lane, true, nullptr)});
}

void appendVYXAbilitiesPacks(std::vector<String>& packs) {
    for (int type = VYXBattlefieldView::kFirstVYXAbility; type <= VYXBattlefieldView::kLastVYXAbility; ++type)
        mode_view::append(packs, AbilityView::getPacks(AbilityType(type), kNoUnit, false));
}

} // namespace

VYXBattlefieldView::VYXBattlefieldView(UIElement* parent)
    : SlotBattlefieldView(parent, &_makeHQView<VYXHQView>, kFrontLineLanes, kFrontLineLayer) {}

glm::vec2 VYXBattlefieldView::_frontLineStart(unsigned line) const {
    return roadStart(line);
}

void VYXBattlefieldView::_hideFrontLines() {
    showFrontLines(false);
}

void VYXBattlefieldView::onUnitAttack(int attackerUid, int targetUid) {
    mode_view::tellTutorialOfAttack(*this, attackerUid, targetUid);
}

bool VYXBattlefieldView::isLoaded() const {
    if (!mSlotUnitPacks.areSlotUnitsLoaded(api::VYXBattlefield::kKind))
        return false;
    const gameAPI::Unit* hero = context::getAdsUnit();
    return !hero || mSlotUnitPacks.isUnitLoaded(hero);
}

void VYXBattlefieldView::onInited() {
    if (!vary::add(this, kViewQueue))
        return;
    const api::BattleContext* battleContext = api::BattleContext::get();
    if (battleContext->isLoaded())
        mode_view::append(mPacks, getAbilitiesPacks(mode_view::bonusAbilities(*battleContext)));
    mode_view::append(mPacks, getAvailableCommandersPacks(battleContext));
    if (PacksManager* packs = PacksManager::find()) {
        packs->wantPacks(mPacks);
        packs->applyPackStates(true);
    }
    mBackground.build();
}

bool VYXBattlefieldView::update(float /*step*/) {
    return true;
}

void VYXBattlefieldView::showFrontLines(bool visible) {
    for (size_t i = 0; i < mFrontLines.size() && i < std::size(kFrontLineLanes); ++i)
        _placeFrontLine(i, roadStart(kFrontLineLanes[i]), visible);
}

std::unique_ptr<SquadView> VYXBattlefieldView::createPreviewSquadView(Name name, gameAPI::Unit::Tier tier,
                                                                      unsigned level, float time) {
    return _createPreviewSquadView(name, tier, level, time);
}

std::vector<String> VYXBattlefieldView::getAvailableUnitsPacks(const api::BattleContext* battleContext) {
    std::vector<String> packs = KRUBattlefieldView::getAvailableUnitsPacks(battleContext);
    if (const gameAPI::Unit* hero = context::getAdsUnit())
        mode_view::append(packs, SlotUnitPacks::getUnitPacks(*hero));
    appendVYXAbilitiesPacks(packs);
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> VYXBattlefieldView::getAvailableCommandersPacks(const api::BattleContext* battleContext) {
    return KRUBattlefieldView::getAvailableCommandersPacks(battleContext);
}

std::vector<String> VYXBattlefieldView::getAbilitiesPacks(const std::vector<AbilityType>& abilities) {
    std::vector<String> packs = VYXBackground::getPacks();
    for (AbilityType ability : abilities)
        mode_view::append(packs, AbilityView::getPacks(ability, kNoUnit, false));
    appendVYXAbilitiesPacks(packs);
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> VYXBattlefieldView::getCommonPacks() {
    return VYXBackground::getPacks();
}

bool VYXBattlefieldView::areHeroPacksPresent(Name kind, uint32_t level,
                                             const std::vector<AbilityType>& medalAbilities) {
    const PacksManager* manager = PacksManager::find();
    const std::vector<String> packs = SquadView::getPacks(kind, level, true, false, &medalAbilities);
    return std::all_of(packs.begin(), packs.end(),
                       [&](const String& pack) { return manager && manager->hasPack(pack); });
}

void VYXBattlefieldView::registerHeroPacksCheck(bool install) {
    context::setPacksCheck(install ? context::PacksCheck(areHeroPacksPresent) : context::PacksCheck());
}

} // namespace battle::view
