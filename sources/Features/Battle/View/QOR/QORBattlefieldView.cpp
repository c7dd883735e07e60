#include "sources/Features/Battle/View/QOR/QORBattlefieldView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/BattleCommandersView.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/QOR/QORHQView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Tools/Packs/PacksManager.h"

namespace battle::view {

namespace {

using gameAPI::AbilityType;
using Name = gameAPI::Unit::Name;

constexpr Name kNoUnit = Name(78);
constexpr gameAPI::Unit::Type kNoType = gameAPI::Unit::Type(3);
// The marker x is computed at the middle line of each lane.
constexpr unsigned kFirstMeasuredLine = 1;
constexpr unsigned kLinesPerLane = 3;

} // namespace

QORBattlefieldView::QORBattlefieldView(UIElement* parent)
    : SlotBattlefieldView(parent, &_makeHQView<QORHQView>, kFrontLines, kFrontLayer) {}

glm::vec2 QORBattlefieldView::_frontLineStart(unsigned line) const {
    return params::toView({0.0f, qor_getLinePosition(line)});
}

void QORBattlefieldView::_hideFrontLines() {
    showFrontLines(false, kNoType);
}

bool QORBattlefieldView::isLoaded() const {
    return mSlotUnitPacks.areSlotUnitsLoaded(api::QORBattlefield::kKind);
}

void QORBattlefieldView::onInited() {
    if (!vary::add(this, kViewQueue))
        return;
    const api::BattleContext* context = api::BattleContext::get();
    if (context->isLoaded()) {
        mode_view::append(mPacks, getBattlePacks(context, mode_view::bonusAbilities(*context)));
        mode_view::append(mPacks, getAvailableCommandersPacks(context));
    }
    if (PacksManager* packs = PacksManager::find()) {
        packs->wantPacks(mPacks);
        packs->applyPackStates(true);
    }
    mBackground.init();
}

void QORBattlefieldView::showFrontLines(bool visible, gameAPI::Unit::Type type) {
    float x = 0.0f;
    if (visible)
        x = params::getModeSetting(
            String("trench_assault.spawn_pos.%s", gameAPI::Unit::typeToString(type)).data(), 0.0f);
    for (unsigned i = 0; i < mFrontLines.size(); ++i)
        _placeFrontLine(i, params::toView({x, qor_getLinePosition(kFirstMeasuredLine + kLinesPerLane * i)}),
                        visible);
}

std::unique_ptr<SquadView> QORBattlefieldView::createDragSquadView(Name name, gameAPI::Unit::Tier tier,
                                                                   unsigned level, float time) {
    return _createPreviewSquadView(name, tier, level, time);
}

std::vector<String> QORBattlefieldView::getBattlePacks(const api::BattleContext* battleContext,
                                                       const std::vector<AbilityType>& abilities) {
    std::vector<String> packs = QORBackground::getPacks();
    for (AbilityType ability : abilities)
        mode_view::append(packs, AbilityView::getPacks(ability, kNoUnit, false));
    mode_view::append(packs, getAvailableCommandersPacks(battleContext));
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> QORBattlefieldView::getAvailableCommandersPacks(const api::BattleContext* battleContext) {
    return KRUBattlefieldView::getAvailableCommandersPacks(battleContext);
}

std::vector<String> QORBattlefieldView::getAvailableUnitsPacks(const api::BattleContext* battleContext) {
    return KRUBattlefieldView::getAvailableUnitsPacks(battleContext);
}

std::vector<String> QORBattlefieldView::getAllBackgroundsPacks() {
    return QORBackground::getPacks();
}

} // namespace battle::view
