#include "sources/Features/Tutorial/UI/Battle/KRU/kru_hint_scripts.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"

#include <span>

namespace tutorial_logic::ui::kru_hints {
namespace {

using namespace battle_steps;
using scripts::Operation;

// The last front slot; slots after it are the back rows.
constexpr int kLastFrontSlot = 2;
// Where the hint drags when no artillery stands in front.
constexpr ArtilleryInFront kDefaultDrag{1, 7};
// The circle around the middle of the player's slots, in view units.
constexpr int kCircleSlotIndex = 3;
constexpr float kCircleSize = 550.0f;
constexpr unsigned kHelper = 2;
constexpr int kSkipZ = 2000000;
constexpr uint32_t kDragDone = 5;

// The absolute centre of the player's slot element, in the battlefield view's
// unscaled units; (0, 0) when missing.
glm::vec2 slotCentre(int index) {
    battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    const battle::view::BattleUnitSlotsView* slots = view ? view->getUnitSlotsView() : nullptr;
    const UIElement* element = slots ? slots->getSlotElement(0, index) : nullptr;
    return element ? element->getAbsCenter() : glm::vec2(0.0f);
}

bool releaseHint(const Operation&) {
    KRUBattlePage_Tutorial* page = scripts::activePage<KRUBattlePage_Tutorial>();
    UIElement* highlighted = steps::getHighlighted();
    if (page && highlighted) {
        lib::highlight(highlighted, false);
        steps::setHighlighted(nullptr);
        page->clearForceInputEventElements();
        lib::clearAll();
    }
    return true;
}

// The helper asks to move the front artillery, else the hint is over.
bool artilleryDialog(const Operation& operation) {
    if (!findArtilleryInFront()) {
        steps::goToGlobalStep(nextLesson(operation.next.global));
        return true;
    }
    Operation dialog;
    dialog.kind = scripts::OpKind::Dialog;
    dialog.target = "IDS_TUTORIAL_AFTER_WARBASE_HINT_3_HELPER_1";
    dialog.speaker = kHelper;
    dialog.align = int(lib::BoyAlign::Right);
    dialog.next = operation.next;
    dialog.shade = true;
    return scripts::perform(std::span<const Operation>(&dialog, 1));
}

bool dragHintEnd(const Operation& operation) {
    KRUBattlePage_Tutorial* page = scripts::activePage<KRUBattlePage_Tutorial>();
    if (UIElement* highlighted = steps::getHighlighted(); page && highlighted) {
        scripts::lowerOutOfInput(*page, *highlighted);
        return true;
    }
    lib::removeSkipButton();
    lib::setHandScale(1.0f);
    lib::clearAll();
    steps::goToGlobalStep(operation.next.global);
    return true;
}

void checkArrangement(api::GlobalStepType hint) {
    lib::clearAll();
    if (hint != kAfterWarbaseHint2 && hint != kAfterWarbaseHardBattleHint2)
        return;
    if (findArtilleryInFront()) {
        showDragHint(hint);
        return;
    }
    steps::goToGlobalStep(nextLesson(hint));
    if (hint == kAfterWarbaseHardBattleHint2)
        steps::step(kHardBattleStart);
}

} // namespace

std::optional<ArtilleryInFront> findArtilleryInFront() {
    battle::api::Battlefield* battlefield = battle::api::Battlefield::findDefaultInstance();
    battle::api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    if (!slots)
        return std::nullopt;
    ArtilleryInFront found;
    for (const battle::api::BattleUnitSlot& slot : slots->getSlots(battle::Team::Left)) {
        if (slot.getState() == battle::api::BattleUnitSlot::State::Empty)
            continue;
        const bool artillery =
            gameAPI::Unit::getTypeByName(slot.getUnitName().getName()) == gameAPI::Unit::Type::Artillery;
        if (slot.index <= kLastFrontSlot && artillery && !found.artillerySlot)
            found.artillerySlot = slot.index;
        else if (slot.index > kLastFrontSlot && !artillery && !found.otherSlot)
            found.otherSlot = slot.index;
    }
    if (!found.artillerySlot || !found.otherSlot)
        return std::nullopt;
    return found;
}

DragPath dragHintPath(const KRUBattlePage_Tutorial& page) {
    const ArtilleryInFront drag = findArtilleryInFront().value_or(kDefaultDrag);
    const float scale = page.getBattlefieldZoom().x;
    const glm::vec2 halfScreen = render::get()->getScreenSize() * 0.5f;
    return {slotCentre(drag.artillerySlot - 1) * scale + halfScreen,
            slotCentre(drag.otherSlot - 1) * scale + halfScreen};
}

bool showDragHint(api::GlobalStepType lesson) {
    auto* page = steps::getPage<KRUBattlePage_Tutorial>(ui_tools::getActivePage(), true);
    if (!page)
        return false;
    const float scale = page->getBattlefieldZoom().x;
    const DragPath path = dragHintPath(*page);
    lib::setHandScale(scale);
    lib::addOverlayCircle(slotCentre(kCircleSlotIndex) * scale, glm::vec2(kCircleSize * scale));
    lib::showText("IDS_TUTORIAL_THIRD_BATTLE_HELPER_2", kHelper, lib::BoyAlign::Right, false);
    lib::addDragHand(path.from, path.to, false);
    lib::addSkipFullscreenButton(page->getRoot(), kSkipZ, lesson, int(kDragDone));
    return true;
}

api::GlobalStepType nextLesson(api::GlobalStepType hint) {
    return hint - 2;
}

void install() {
    steps::setArrangementCheck(&checkArrangement);
    scripts::setAction("kru.releaseHint", &releaseHint);
    scripts::setAction("kru.artilleryDialog", &artilleryDialog);
    scripts::setAction("kru.dragHint",
                       [](const Operation& operation) { return showDragHint(operation.next.global); });
    scripts::setAction("kru.dragHintEnd", &dragHintEnd);
}

} // namespace tutorial_logic::ui::kru_hints
