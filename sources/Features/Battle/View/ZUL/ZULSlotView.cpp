#include "sources/Features/Battle/View/ZUL/ZULSlotView.h"

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/world_units_scope.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <array>

namespace battle::view {

namespace {

constexpr std::array<ZULSlotView::Colours, ZULSlotView::kNoGroup + 1> kColours = {{
    {0x00FF48, 0x003A03},
    {0x00C0FF, 0x002436},
    {0xE92EFF, 0x36002B},
    {0xFFF600, 0x363400},
    {0xFF3D3D, 0x7F0000},
    {0xFFFFFF, 0x1D1D1D},
}};
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr float kCellScale = 1.4f;
constexpr float kGlowRise = 70.0f;
// Display kinds the page sets during a drag.
constexpr int32_t kDragged = 1;
constexpr int32_t kUnderFinger = 3;
constexpr int32_t kWouldSwap = 5;

} // namespace

ZULSlotView::Colours ZULSlotView::getColours(int group) {
    return kColours[size_t(group >= 0 && group < kNoGroup ? group : kNoGroup)];
}

ZULSlotView::ZULSlotView(api::ZULGridSlot* slot, unsigned index, UIElement* parent)
    : mSlot(slot), mIndex(index), mParent(parent) {}

ZULSlotView::~ZULSlotView() {
    if (mElement)
        mElement->destroy();
}

glm::vec2 ZULSlotView::getViewPosition() const {
    const EventPoint centre = zul_getCellPosition(unsigned(mSlot->getColumn()), unsigned(mSlot->getRow()));
    return params::toView({centre.x, centre.y});
}

float ZULSlotView::getScale() const {
    return params::getRoadScale(false, getViewPosition().y) * params::getBattleSlotScale();
}

void ZULSlotView::rebuild(bool visible, int group) {
    if (mElement)
        mElement->destroy();
    const api::BattleUnit* unit = mSlot->getBattleUnit();
    if (mSlot->hasPendingUnit())
        visible = visible || group != kNoGroup;
    else if (unit && group != kNoGroup && unit->getHealth() > 0)
        visible = true;
    const Colours colours = getColours(group);
    WorldUnitsScope worldUnits;
    const glm::vec2 position = getViewPosition();
    const float scale = getScale() * kCellScale;
    mElement = ui_lib::image::create(String("Slot_%u", mIndex).data(), "zul_slot", position);
    mParent->addChild(mElement);
    mElement->setSize(mElement->getSize() * scale);
    mElement->setGlobalZOrder(kZOrder);
    mElement->setAlpha(kIdleAlpha, false);
    UIElement* glow = ui_lib::image::create("glow", "zul_slot_glow", {0.0f, -kGlowRise * scale});
    mElement->addChild(glow);
    glow->setSize(glow->getSize() * scale);
    glow->setVisible(false);
    glow->getProp<UIPImage>()->setAdditive(true);
    UIPImage* image = mElement->getProp<UIPImage>();
    switch (mSlot->kind) {
    case kDragged:
    case kUnderFinger:
        mElement->setAlpha(1.0f, false);
        image->setColor(kOpaque | colours.element);
        glow->setVisible(true);
        glow->getProp<UIPImage>()->setColor(kOpaque | colours.glow);
        break;
    case kWouldSwap: {
        const Colours none = getColours(kNoGroup);
        mElement->setAlpha(1.0f, false);
        image->setColor(kOpaque | none.element);
        glow->setVisible(true);
        glow->getProp<UIPImage>()->setColor(kOpaque | none.glow);
        break;
    }
    default:
        image->setColor(kOpaque | colours.element);
        break;
    }
    mElement->setVisible(visible);
}

} // namespace battle::view
