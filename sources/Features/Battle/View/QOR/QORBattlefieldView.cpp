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

constexpr Name kHeadquarters = Name(77);
constexpr Name kNoUnit = Name(78);
constexpr gameAPI::Unit::Type kNoType = gameAPI::Unit::Type(3);
// The marker x is computed at the middle line of each lane.
constexpr unsigned kFirstMeasuredLine = 1;
constexpr unsigned kLinesPerLane = 3;

} // namespace

QORBattlefieldView::QORBattlefieldView(UIElement* parent)
    : mCommandersView(std::make_unique<BattleCommandersView>(parent, this)) {}

QORBattlefieldView::~QORBattlefieldView() {
    mCommandersView.reset();
    for (Sprite* marker : mFrontLines)
        if (marker)
            Sprite::destroy(marker);
    mFrontLines.clear();
}

void QORBattlefieldView::onCreateAbility(proxy::AbilityTranslator& translator) {
    mode_view::attachAbilityView(mAbilityViews, translator);
}

void QORBattlefieldView::onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                                       float angle) {
    const Name name = translator.getName();
    if (name == kHeadquarters) {
        mSquadViews.push_back(
            std::make_unique<QORHQView>(unsigned(translator.getUid()), name, translator.getTeam(), time));
    } else {
        const SlotUnitPacks::UnitInSlotInfo* info =
            mSlotUnitPacks.find(name, unsigned(translator.getLevel()), false);
        mSquadViews.push_back(
            mode_view::makeSquadView(translator, healthPercent, time, angle, info ? &info->packs : nullptr));
    }
    translator.addListener(mSquadViews.back().get());
}

void QORBattlefieldView::onSetPausedByOrder(bool paused, float duration,
                                            const proxy::BattlefieldTranslator::Points& points) {
    mCommandersView->onSetPausedByOrder(paused, duration, points);
}

void QORBattlefieldView::onUnitInSlotAdded(const void* slotData) {
    mSlotUnitPacks.add(static_cast<const gameAPI::Unit*>(slotData));
}

void QORBattlefieldView::onUnitInSlotRemoved(const void* slotData) {
    mSlotUnitPacks.remove(static_cast<const gameAPI::Unit*>(slotData));
}

void QORBattlefieldView::hideSquadInfoPanels() {
    BattlefieldView::hideSquadInfoPanels();
    if (TOLMAR_SOFT_ASSERT(mFrontLines.empty())) {
        for (unsigned line : kFrontLines) {
            const glm::vec2 position = params::toView({0.0f, qor_getLinePosition(line)});
            Sprite* marker = tools::createSprite("front", kFrontLayer, position, 0, 0, true);
            if (marker)
                marker->setSize(marker->getSize() * 2.0f);
            mFrontLines.push_back(marker);
        }
    }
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
    for (unsigned i = 0; i < mFrontLines.size(); ++i) {
        Sprite* marker = mFrontLines[i];
        if (!TOLMAR_SOFT_ASSERT(marker))
            continue;
        const glm::vec2 at = params::toView({x, qor_getLinePosition(kFirstMeasuredLine + kLinesPerLane * i)});
        marker->setPosition({at.x - marker->getSize().x, marker->getPosition().y});
        marker->setVisible(visible);
    }
}

std::unique_ptr<SquadView> QORBattlefieldView::createDragSquadView(Name name, gameAPI::Unit::Tier tier,
                                                                   unsigned level, float time) {
    return mode_view::makePreviewSquadView(mSlotUnitPacks.find(name, std::nullopt, true), name, tier, level,
                                           time);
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
