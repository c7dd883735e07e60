#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/world_units_scope.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <limits>

namespace battle::view {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kSlotZOrder = 11;
constexpr int kGlowZOrder = 10;
// The battle kind whose player places units on both sides anywhere.
constexpr int kFreePlacementKind = 2;
const char* const kDropPages[] = {"KRUBattlePage", "KRUBattlePage_Tutorial", "BattlePage_RatingArena",
                                  "BattlePage_SingleArena"};

bool isFreePlacement() {
    const api::BattleContext* context = api::BattleContext::get();
    return context && int(context->getMode()) == kFreePlacementKind;
}

api::BattleUnitSlot* slotOf(const UIElement* element) {
    const UIPUserData* data = element->findProp<UIPUserData>();
    return data ? static_cast<api::BattleUnitSlot*>(data->getData2()) : nullptr;
}

uint32_t colourOf(const gameAPI::Unit* unit) {
    return unit ? units_logic::ui::lib::getRarityColor(unsigned(unit->getTier()), true) : kWhite;
}

String slotName(int team, int index) {
    String name;
    name.format("Slot_%d_%d", team, index);
    return name;
}

} // namespace

BattleUnitSlotsView::BattleUnitSlotsView(UIElement* parent) : mParent(parent) {}

BattleUnitSlotsView::~BattleUnitSlotsView() {
    _dropGlows();
    mHighlights.clear();
}

void BattleUnitSlotsView::init(bool showNumbers, const std::vector<api::BattleUnitSlot>& left,
                               const std::vector<api::BattleUnitSlot>& right, BattlefieldView* view) {
    {
        WorldUnitsScope worldUnits;
        _build(0, showNumbers, left);
        _build(1, showNumbers, right);
    }
    if (view)
        view->updateScale();
}

void BattleUnitSlotsView::_build(int team, bool showNumbers, const std::vector<api::BattleUnitSlot>& slots) {
    int index = 0;
    for (const api::BattleUnitSlot& slot : slots) {
        const String name = slotName(team, index);
        const glm::vec2 position = params::toView({slot.x, slot.y});
        UIElement* element = ui_lib::image::create(name.data(), "battle_unit_slot", position);
        mElements[team].push_back(element);
        mParent->addChild(element);
        element->setSize(element->getSize() * params::getRoadScale(false, position.y) *
                         params::getBattleSlotScale());
        element->setGlobalZOrder(kSlotZOrder);
        const gameAPI::Unit& unit = slot.getUnitName();
        const bool empty = unit.getName() == gameAPI::Unit::Name::Num;
        element->getProp<UIPImage>()->setColor(empty ? kWhite : colourOf(&unit));
        const bool numbered = team == 0 && showNumbers;
        if (numbered) {
            String number;
            number.format("%d", index + 1);
            UIElement* text = ui_lib::text::create("Index", number.data(), {100.0f, 30.0f},
                                                   ui_lib::text::Info{}, {0.0f, 0.0f}, true);
            element->addChild(text);
            text->setVisible(empty);
        }
        element->getProp<UIPUserData>()->setData2(const_cast<api::BattleUnitSlot*>(&slot));
        if (!numbered && empty && !isFreePlacement())
            element->setHidden(true, 0);
        ++index;
    }
}

UIElement* BattleUnitSlotsView::getSlotElement(int team, int index) const {
    return mParent ? mParent->getChild(slotName(team, index).data()) : nullptr;
}

api::BattleUnitSlot* BattleUnitSlotsView::findSlot(const glm::vec2& point, bool drag) const {
    if (mCleared)
        return nullptr;
    const UIElement* candidate = nullptr;
    if (!drag) {
        for (const std::vector<UIElement*>& team : mElements) {
            for (const UIElement* element : team) {
                const Rect<float> r = element->getScreenRect();
                if (!candidate && point.x >= r.x && point.x < r.x + r.w && point.y >= r.y &&
                    point.y < r.y + r.h)
                    candidate = element;
            }
        }
    } else {
        const bool free = isFreePlacement();
        const float middle = render::get() ? render::get()->getScreenSize().x * 0.5f : 0.0f;
        if (point.x >= middle + kDragReach && !free)
            return nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (int team = 0; team < (free ? 2 : 1); ++team) {
            for (const UIElement* element : mElements[team]) {
                const Rect<float> r = element->getScreenRect();
                const glm::vec2 d = glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) - point;
                const float distance = d.x * d.x + d.y * d.y;
                if (distance < nearest) {
                    nearest = distance;
                    candidate = element;
                }
            }
        }
    }
    const Page* page = page_manager::getCurrentPage();
    if (!candidate || !page)
        return nullptr;
    for (const char* name : kDropPages)
        if (page->getName() == name)
            return slotOf(candidate);
    return nullptr;
}

void BattleUnitSlotsView::refresh() {
    _dropGlows();
    _refresh(0);
    _refresh(1);
}

void BattleUnitSlotsView::_refresh(int team) {
    if (team != 0 && team != 1) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Team"
                                " enum value!!!",
                               "value '%d'", team);
        return;
    }
    WorldUnitsScope worldUnits;
    for (size_t index = 0; index < mElements[team].size(); ++index) {
        UIElement* element = getSlotElement(team, int(index));
        if (!element)
            continue;
        const api::BattleUnitSlot* slot = slotOf(element);
        const api::BattleUnit* unit = slot ? slot->getBattleUnit() : nullptr;
        if (UIElement* number = element->getChild("Index"); team == 0 && number)
            number->setVisible(!unit);
        if (UIElement* panel = element->getChild("Panel"))
            panel->setVisible(unit != nullptr);
        uint32_t colour = unit ? colourOf(&unit->getUnit()) : kWhite;
        const auto highlight = mHighlights.find(slot);
        const int state = highlight == mHighlights.end() ? 0 : highlight->second;
        UIAffectorsWrapper* glow = nullptr;
        if (state == 1 || state == 2)
            colour = kWhite;
        if (state == 2) {
            UIElement* image = ui_lib::image::create("Image", "glow", {0.0f, 0.0f});
            element->addChild(image);
            image->setSize({kGlowWidth, kGlowHeight});
            image->getProp<UIPImage>()->setColor(kWhite);
            image->setZOrder(kGlowZOrder);
            glow = UIAffectorsWrapper::create(image, -1);
            if (glow) {
                glow->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT);
                glow->addAffector(new PulseAlphaUIAffector(
                    true, true, 0.0f, std::numeric_limits<float>::infinity(), 0.8f, 0.2f, 0.8f));
            }
        }
        element->getProp<UIPImage>()->setColor(colour);
        mGlows[element->getName()] = glow;
    }
}

void BattleUnitSlotsView::setHighlight(const api::BattleUnitSlot* slot, int state) {
    mHighlights[slot] = state;
}

void BattleUnitSlotsView::clear() {
    mCleared = true;
    mHighlights.clear();
    _dropGlows();
    for (int team = 0; team < 2; ++team) {
        for (size_t index = 0; index < mElements[team].size(); ++index)
            if (UIElement* element = getSlotElement(team, int(index)))
                element->destroy();
        mElements[team].clear();
    }
}

void BattleUnitSlotsView::_dropGlows() {
    for (auto& [name, glow] : mGlows)
        if (glow)
            UIAffectorsWrapper::destroy(glow);
    mGlows.clear();
}

} // namespace battle::view
