#include "sources/Features/Battle/View/SlotBattlefieldView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/BattleCommandersView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/mode_view_tools.h"

#include <optional>

namespace battle::view {

namespace {

using Name = gameAPI::Unit::Name;

constexpr Name kHeadquarters = Name(77);

} // namespace

SlotBattlefieldView::SlotBattlefieldView(UIElement* parent, HQViewMaker makeHQView,
                                         std::span<const unsigned> frontLines, int frontLayer)
    : mMakeHQView(makeHQView), mFrontLineStarts(frontLines), mFrontLayer(frontLayer),
      mCommandersView(std::make_unique<BattleCommandersView>(parent, this)) {}

SlotBattlefieldView::~SlotBattlefieldView() {
    mCommandersView.reset();
    for (Sprite* frontLine : mFrontLines)
        if (frontLine)
            Sprite::destroy(frontLine);
    mFrontLines.clear();
}

void SlotBattlefieldView::onCreateAbility(proxy::AbilityTranslator& translator) {
    mode_view::attachAbilityView(mAbilityViews, translator);
}

void SlotBattlefieldView::onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                                        float angle) {
    const Name name = translator.getName();
    if (name == kHeadquarters) {
        mSquadViews.push_back(mMakeHQView(unsigned(translator.getUid()), name, translator.getTeam(), time));
    } else {
        const SlotUnitPacks::UnitInSlotInfo* info =
            mSlotUnitPacks.find(name, unsigned(translator.getLevel()), false);
        mSquadViews.push_back(
            mode_view::makeSquadView(translator, healthPercent, time, angle, info ? &info->packs : nullptr));
    }
    translator.addListener(mSquadViews.back().get());
}

void SlotBattlefieldView::onSetPausedByOrder(bool paused, float duration,
                                             const proxy::BattlefieldTranslator::Points& points) {
    mCommandersView->onSetPausedByOrder(paused, duration, points);
}

void SlotBattlefieldView::onUnitInSlotAdded(const void* slotData) {
    mSlotUnitPacks.add(static_cast<const gameAPI::Unit*>(slotData));
}

void SlotBattlefieldView::onUnitInSlotRemoved(const void* slotData) {
    mSlotUnitPacks.remove(static_cast<const gameAPI::Unit*>(slotData));
}

void SlotBattlefieldView::hideSquadInfoPanels() {
    BattlefieldView::hideSquadInfoPanels();
    if (TOLMAR_SOFT_ASSERT(mFrontLines.empty())) {
        for (unsigned line : mFrontLineStarts) {
            Sprite* frontLine = tools::createSprite("front", mFrontLayer, _frontLineStart(line), 0, 0, true);
            if (frontLine)
                frontLine->setSize(frontLine->getSize() * 2.0f);
            mFrontLines.push_back(frontLine);
        }
    }
    _hideFrontLines();
}

void SlotBattlefieldView::_placeFrontLine(size_t index, const glm::vec2& at, bool visible) {
    Sprite* frontLine = mFrontLines[index];
    if (!TOLMAR_SOFT_ASSERT(frontLine))
        return;
    frontLine->setPosition({at.x - frontLine->getSize().x, frontLine->getPosition().y});
    frontLine->setVisible(visible);
}

std::unique_ptr<SquadView> SlotBattlefieldView::_createPreviewSquadView(Name name, gameAPI::Unit::Tier tier,
                                                                        unsigned level, float time) const {
    return mode_view::makePreviewSquadView(mSlotUnitPacks.find(name, std::nullopt, true), name, tier, level,
                                           time);
}

} // namespace battle::view
