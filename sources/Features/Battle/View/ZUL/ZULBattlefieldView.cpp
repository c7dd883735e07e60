#include "sources/Features/Battle/View/ZUL/ZULBattlefieldView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/shaker.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/Effects/EffectZULSpawn/EffectZULSpawn.h"
#include "sources/Features/Battle/View/ZUL/ZULHQView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <algorithm>
#include <limits>

namespace battle::view {

namespace {

using gameAPI::AbilityType;
using Name = gameAPI::Unit::Name;

constexpr Name kHeadquarters = Name(77);
constexpr Name kNoUnit = Name(78);
constexpr float kMergeScale = 3.6f;
constexpr float kMergeRise = -180.0f;
constexpr const char* kBattlePointsIcon = "icon_zul_battle_points";
constexpr const char* kBattlePointsTarget = "IconBattlePoints";
constexpr unsigned kBattlePointsCopies = 6;
// The headquarters' fall: explosions over the field's left edge, a few fires among them.
constexpr int kExplosions = 15;
constexpr float kExplosionInterval = 0.133f;
constexpr float kExplosionJitter = 0.1f;
constexpr float kExplosionScale = 1.45f;
constexpr int kExplosionLayerOffset = 8;
constexpr int kFireLayer = 11;
constexpr float kFireDelay = 0.2f;
constexpr float kShakeTime = 1.6f;
constexpr float kShakeStep = 0.03f;
constexpr float kShakeAmplitude = 2.5f;
constexpr float kShakeFade = 0.3f;
// Effect kinds whose packs a battle always wants.
constexpr Effect::Type kCellEffects[] = {Effect::Type::ZULSpawn, Effect::Type::ZULMerge};
constexpr Effect::Type kBattleEffects[] = {Effect::Type::ExplosionSmall, Effect::Type::Glow,
                                           Effect::Type::ExplosionMedium, Effect::Type::Fire};

// The current base defence battle without a report: a page tearing down may
// ask after its battlefield went.
api::ZULBattlefield* currentBattle() {
    api::Battlefield* current = api::Battlefield::findDefaultInstance();
    return current && current->getBattleKind() == api::ZULBattlefield::kKind
               ? static_cast<api::ZULBattlefield*>(current)
               : nullptr;
}

const ZULPageState* currentZULPage() {
    return dynamic_cast<const ZULPageState*>(page_manager::getCurrentPage());
}

void appendEffectPacks(std::vector<String>& packs, Effect::Type type) {
    for (const String& key : Effect::getAnimKeys(type))
        mode_view::append(packs, AnimDescription::getPacks(key, false));
}

// An effect at the battle view's scale at a view position.
std::shared_ptr<Effect> startEffect(Effect::Type type, const UniParam<128u>& record, glm::vec2 position,
                                    int layer, float delay) {
    Effect::DynamicParams placement(position, layer);
    placement.delay = delay;
    placement.delayLeft = delay;
    placement.scale = params::getScale();
    const EffectDescription description{type, record};
    return Effect::createAndStart(&description, placement);
}

} // namespace

ZULBattlefieldView::ZULBattlefieldView() = default;

ZULBattlefieldView::~ZULBattlefieldView() {
    for (std::vector<GroupMember>& group : mMergeGroups)
        group.clear();
    mSlotHighlights.clear();
    mSlotViews.clear();
}

void ZULBattlefieldView::onChangeState(api::BattleState newState, api::BattleState oldState) {
    BattlefieldView::onChangeState(newState, oldState);
    if (newState == api::BattleState::Running && oldState == api::BattleState::Inited)
        refreshSlots(false);
}

void ZULBattlefieldView::onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                                       float angle) {
    const Name name = translator.getName();
    if (name == kHeadquarters) {
        mSquadViews.push_back(
            std::make_unique<ZULHQView>(time, unsigned(translator.getUid()), name, translator.getTeam()));
    } else {
        const SlotUnitPacks::UnitInSlotInfo* info =
            mSlotUnitPacks.find(name, unsigned(translator.getLevel()), true);
        PacksManager* manager = PacksManager::find();
        if (info && manager && !manager->isPacksLoaded(info->packs))
            manager->applyPackStates(false);
        mSquadViews.push_back(
            mode_view::makeSquadView(translator, healthPercent, time, angle, info ? &info->packs : nullptr));
    }
    translator.addListener(mSquadViews.back().get());
}

void ZULBattlefieldView::zul_onMerge(uint32_t cell) {
    ZULSlotView* slot = _slotView(int(cell));
    if (!slot)
        return;
    EffectSimple::Params merge;
    merge.scale = kMergeScale * slot->getScale();
    merge.offset = {0.0f, kMergeRise * slot->getScale()};
    merge.additive = true;
    startEffect(Effect::Type::ZULMerge, UniParam<128u>(merge), slot->getViewPosition(), kCellEffectLayer,
                0.0f);
}

void ZULBattlefieldView::zul_onUnitChanged(int32_t uid) {
    for (const std::unique_ptr<SquadView>& squad : mSquadViews)
        if (squad->getTeam() == Team::Right && int(squad->getUid()) == uid)
            _flyBattlePoints(*squad);
    _refreshForPage();
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    const api::BattleUnit* dead = battlefield ? battlefield->getBattleUnit(uid) : nullptr;
    if (dead && dead->getUnit().getName() == kHeadquarters)
        _destroyHeadquarters();
}

void ZULBattlefieldView::zul_onCellFilled(int32_t cell) {
    ZULSlotView* slot = _slotView(cell);
    if (!slot)
        return;
    slot->spawnEffect() =
        startEffect(Effect::Type::ZULSpawn, UniParam<128u>(EffectZULSpawn::Params{slot->getScale()}),
                    slot->getViewPosition(), kCellEffectLayer, 0.0f);
    refreshSlots(false);
}

void ZULBattlefieldView::zul_onCellsRefresh() {
    _refreshForPage();
}

void ZULBattlefieldView::zul_onCellsSwapped(int32_t cell, int32_t otherCell) {
    ZULSlotView* first = _slotView(cell);
    ZULSlotView* second = _slotView(otherCell);
    if (!first || !second)
        return;
    std::swap(first->spawnEffect(), second->spawnEffect());
    for (ZULSlotView* slot : {first, second})
        if (slot->spawnEffect())
            slot->spawnEffect()->setPosition(slot->getViewPosition());
}

void ZULBattlefieldView::onUnitInSlotAdded(const void* slotData) {
    mSlotUnitPacks.add(static_cast<const gameAPI::Unit*>(slotData));
}

void ZULBattlefieldView::onUnitInSlotRemoved(const void* slotData) {
    mSlotUnitPacks.remove(static_cast<const gameAPI::Unit*>(slotData));
}

bool ZULBattlefieldView::isLoaded() const {
    return mSlotUnitPacks.areSlotUnitsLoaded(api::ZULBattlefield::kKind);
}

void ZULBattlefieldView::onInited() {
    if (!vary::add(this, kViewQueue))
        return;
    const api::BattleContext* context = api::BattleContext::get();
    if (context->isLoaded())
        mode_view::append(mPacks, getPacks(mode_view::bonusAbilities(*context)));
    if (PacksManager* packs = PacksManager::find()) {
        packs->wantPacks(mPacks);
        packs->applyPackStates(true);
    }
    mBackground.build();
    api::ZULBattlefield* battle = currentBattle();
    if (!battle)
        return;
    unsigned index = 0;
    for (api::ZULGridSlot& cell : battle->getSlots()) {
        mSlotViews.push_back(std::make_unique<ZULSlotView>(&cell, index++, getContent()));
        mSlotViews.back()->rebuild(true, ZULSlotView::kNoGroup);
    }
}

api::ZULGridSlot* ZULBattlefieldView::findSlotAtScreenPosition(glm::vec2 position) const {
    api::ZULBattlefield* battle = currentBattle();
    if (!battle)
        return nullptr;
    const glm::vec2 field = params::toBattle(params::screenToField(position));
    if (!(field.x > 0.0f && field.x < float(zul_getLeftSlotsLength()) && field.y > 0.0f &&
          field.y < float(params::getFieldDepth())))
        return nullptr;
    api::ZULGridSlot* currentBestBattleSlot = nullptr;
    float best = std::numeric_limits<float>::max();
    for (api::ZULGridSlot& cell : battle->getSlots()) {
        const EventPoint centre = zul_getCellPosition(unsigned(cell.getColumn()), unsigned(cell.getRow()));
        const float dx = centre.x - field.x;
        const float dy = centre.y - field.y;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            currentBestBattleSlot = &cell;
        }
    }
    if (!TOLMAR_SOFT_ASSERT(currentBestBattleSlot != nullptr))
        return nullptr;
    if (!mAllowedSlots.empty() &&
        std::find(mAllowedSlots.begin(), mAllowedSlots.end(),
                  int(battle->getSlotIndex(*currentBestBattleSlot))) == mAllowedSlots.end())
        return nullptr;
    return currentBestBattleSlot;
}

void ZULBattlefieldView::refreshSlots(bool dragging) {
    api::ZULBattlefield* battle = currentBattle();
    if (!battle)
        return;
    mSlotHighlights.clear();
    std::array<bool, ZULSlotView::kGroups> used{};
    for (size_t i = 0; i < mSlotViews.size(); ++i) {
        const api::ZULGridSlot& source = *mSlotViews[i]->getSlot();
        const api::ZULBattleUnit* unit = source.getZULUnit();
        // An empty source cell merges with nothing; no need to ask.
        if (!unit)
            continue;
        for (size_t j = i + 1; j < mSlotViews.size(); ++j) {
            if (!battle->canMerge(source, *mSlotViews[j]->getSlot()))
                continue;
            const Name name = unit->getUnit().getName();
            const unsigned stars = unit->getStarsCount();
            const auto sameKind = [&](const std::vector<GroupMember>& group) {
                return std::any_of(group.begin(), group.end(), [&](const GroupMember& member) {
                    return member.name == name && member.stars == stars && stars < zul_getMaxStarsCount();
                });
            };
            auto group = std::find_if(mMergeGroups.begin(), mMergeGroups.end(), sameKind);
            if (group == mMergeGroups.end())
                group = std::find_if(mMergeGroups.begin(), mMergeGroups.end(),
                                     [](const auto& members) { return members.empty(); });
            if (group == mMergeGroups.end())
                continue;
            const int number = int(group - mMergeGroups.begin());
            mSlotHighlights[int(i)] = number;
            mSlotHighlights[int(j)] = number;
            for (const api::BattleUnit* member :
                 {static_cast<const api::BattleUnit*>(unit),
                  static_cast<const api::BattleUnit*>(mSlotViews[j]->getSlot()->getBattleUnit())})
                if (std::none_of(group->begin(), group->end(),
                                 [&](const GroupMember& known) { return known.unit == member; }))
                    group->push_back({member, name, stars});
            used[size_t(number)] = true;
        }
    }
    for (size_t group = 0; group < mMergeGroups.size(); ++group)
        if (!used[group])
            mMergeGroups[group].clear();
    for (size_t i = 0; i < mSlotViews.size(); ++i) {
        const auto lit = mSlotHighlights.find(int(i));
        mSlotViews[i]->rebuild(dragging, lit == mSlotHighlights.end() ? ZULSlotView::kNoGroup : lit->second);
    }
}

void ZULBattlefieldView::addAllowedSlot(int index) {
    mAllowedSlots.push_back(index);
}

void ZULBattlefieldView::clearAllowedSlots() {
    mAllowedSlots.clear();
}

std::unique_ptr<SquadView> ZULBattlefieldView::createSlotUnitPreview(Name name, gameAPI::Unit::Tier tier,
                                                                     unsigned level, float time) {
    const SlotUnitPacks::UnitInSlotInfo* info = mSlotUnitPacks.find(name, std::nullopt, true);
    PacksManager* manager = PacksManager::find();
    if (info && manager && !manager->isPacksLoaded(info->packs))
        manager->applyPackStates(false);
    return mode_view::makePreviewSquadView(info, name, tier, level, time);
}

std::vector<String> ZULBattlefieldView::getPacks(const std::vector<AbilityType>& abilities) {
    std::vector<String> packs;
    for (Effect::Type type : kCellEffects)
        appendEffectPacks(packs, type);
    mode_view::append(packs, ZULBackground::getPacks());
    for (AbilityType ability : abilities)
        mode_view::append(packs, AbilityView::getPacks(ability, kNoUnit, false));
    for (Effect::Type type : kBattleEffects)
        appendEffectPacks(packs, type);
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> ZULBattlefieldView::getUnitPacks(const api::BattleContext* battleContext) {
    TOLMAR_ASSERT(battleContext);
    std::vector<String> packs;
    const api::AttackContext& attack = battleContext->getAttackContext();
    for (const gameAPI::Squad* squad : {&attack.ownerSquad, &attack.enemySquad})
        for (const gameAPI::EquippedUnitWithState& equipped : squad->equippedUnits())
            mode_view::append(packs, SlotUnitPacks::getUnitPacks(equipped.getUnit()));
    return mode_view::sortedUnique(std::move(packs));
}

std::vector<String> ZULBattlefieldView::getBackgroundPacks() {
    return ZULBackground::getPacks();
}

ZULSlotView* ZULBattlefieldView::_slotView(int index) const {
    return index >= 0 && size_t(index) < mSlotViews.size() ? mSlotViews[size_t(index)].get() : nullptr;
}

void ZULBattlefieldView::_flyBattlePoints(const SquadView& squad) {
    glm::vec2 screen = squad.getPosition();
    params::fieldToScreen(screen);
    UIElement* icon = ui_lib::image::create(kBattlePointsIcon, kBattlePointsIcon, screen);
    getContent()->addChild(icon);
    const ZULPageState* page = currentZULPage();
    UIElement* root = page ? page->getPageRoot() : nullptr;
    if (UIElement* target = root ? root->findChild(kBattlePointsTarget) : nullptr)
        collect_effect::start(icon->getAbsPos(), icon->getSize(), icon->isScreenUnits(), target,
                              gameAPI::RewardItem(), kBattlePointsIcon, kBattlePointsCopies, true);
    icon->destroy();
}

void ZULBattlefieldView::_destroyHeadquarters() {
    for (int i = 0; i < kExplosions; ++i) {
        const glm::vec2 at =
            params::toView({math::randomFloat(-13.0f, -7.0f), math::randomFloat(-20.0f, 30.0f)});
        const float delay =
            float(i) * kExplosionInterval + math::randomFloat(-kExplosionJitter, kExplosionJitter);
        EffectSimple::Params explosion;
        explosion.scale = kExplosionScale;
        startEffect(Effect::Type::ExplosionMedium, UniParam<128u>(explosion), at,
                    params::getLayer(at, kExplosionLayerOffset), delay);
        if (i % 2 == 1 && i <= 5) {
            EffectSimple::Params fire;
            fire.looped = true;
            startEffect(Effect::Type::Fire, UniParam<128u>(fire), at, kFireLayer, delay + kFireDelay);
        }
    }
    if (!zul_isWithoutCameraShake())
        shaker::start(kShakeTime, kShakeStep, kShakeAmplitude, kShakeFade);
}

void ZULBattlefieldView::_refreshForPage() {
    if (const ZULPageState* page = currentZULPage())
        refreshSlots(page->isDraggingUnit());
}

} // namespace battle::view
