#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventRecoveryPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_ui_cards.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace periodic_event::ui {
namespace {

using api::PeriodicEvent;
namespace tools = popup_tools;

constexpr int kGridColumns = 6;
constexpr float kCardScale = 0.32f;

using Damaged = std::pair<gameAPI::UnitState, gameAPI::UnitsInventory::UnitPtr>;

// A card's holder is a small box in the card's middle: its touches reach
// over the card and the health bar it holds, where a player taps.
void reachOverContent(UIElement* holder) {
    const Rect<float> own = holder->getScreenRect();
    float left = own.x, top = own.y, right = own.x + own.w, bottom = own.y + own.h;
    for (const UIElement* child = holder->getFirstChild(); child; child = child->getNext()) {
        const Rect<float> box = child->getScreenRect();
        left = std::min(left, box.x);
        top = std::min(top, box.y);
        right = std::max(right, box.x + box.w);
        bottom = std::max(bottom, box.y + box.h);
    }
    holder->getProp<UIPButton>()->setTouchPadding({own.x - left, own.y - top},
                                                  {right - own.x - own.w, bottom - own.y - own.h}, false);
}

// Tier, then level, then power higher first; the lower uid on a tie.
void sortDamaged(std::vector<Damaged>& units) {
    std::map<uint32_t, uint32_t> power;
    for (const auto& [state, unit] : units)
        power[state.uid] = unit->getPower();
    std::sort(units.begin(), units.end(), [&power](const Damaged& a, const Damaged& b) {
        const auto key = [&power](const Damaged& d) {
            return std::make_tuple(int(d.second->getTier()), d.second->getLevel(), power[d.first.uid]);
        };
        if (key(a) != key(b))
            return key(a) > key(b);
        return a.first.uid < b.first.uid;
    });
}

} // namespace

void PeriodicEventRecoveryPopup::_onShow() {
    PopupPage::_onShow();
    const PeriodicEvent* event = PeriodicEvent::get();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({752.0f, 569.0f}, glm::vec2(0.0f), 2));
    _createScreenBtn({});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(skin, "IDS_PERIODIC_EVENT_RECOVERY_TITLE"));
    uint64_t owned = 0;
    if (event) {
        const gameAPI::Resources price = event->getTotalRecoveryPrice();
        if (!price.entries().empty())
            owned = PlayerProfile::getResources().getAmount(price.entries().front().type);
    }
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "IDS_PERIODIC_EVENT_RECOVERY_AVAILABLE_NUM", {tools::formatParam("&num", std::to_string(owned))},
        {580.0f, 30.0f}, tools::textStyle(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u),
        {0.0f, -147.0f}, true));
    ui_tools::placeInParent(ui_lib::scroller::createVertical("Scroller", {715.0f, 341.0f}, {0.0f, 38.0f}));
    ui_tools::popParent();
    skin->addChild(ui_lib::button::create("Request", ui_lib::button::Type::Normal,
                                          ui_lib::button::Color::Color0, "IDS_COMMON_BUTTON_REQUEST",
                                          [alive = getLivenessToken(), this] {
                                              if (!alive.expired())
                                                  _onRequest();
                                          },
                                          {0.0f, 228.0f}));
    ui_tools::clearParents();
    _updateScroller();
}

void PeriodicEventRecoveryPopup::_updateScroller() {
    UIElement* scrollerElem = getRoot()->getChildByPath("Skin.Paper.Scroller");
    if (!scrollerElem)
        return;
    UIPScroller* scroller = scrollerElem->getProp<UIPScroller>();
    const int percent = scroller->getScrollPercent();
    scroller->clear(true);
    const PeriodicEvent* event = PeriodicEvent::get();
    std::vector<Damaged> damaged;
    if (event) {
        const gameAPI::UnitsInventory units = event->getAllUnits();
        for (const gameAPI::UnitState& state : event->getUnitStates())
            if (state.health < 100)
                if (gameAPI::UnitsInventory::UnitPtr unit = units.getUnit(state.uid))
                    damaged.emplace_back(state, std::move(unit));
    }
    sortDamaged(damaged);
    int index = 0;
    for (const auto& [state, unit] : damaged) {
        UIElement* card = lib::unitCard(*unit, state.health, kCardScale);
        const units_logic::ui::lib::UnitInfo info(unit.get());
        card->getProp<UIPButton>()->setClickCallback(
            [info] { PopupPage::show("UnitInfoSimplePopup", Params(info), nullptr); });
        card->setPos(
            {64.0f + 117.0f * float(index % kGridColumns), 79.0f + 153.0f * float(index / kGridColumns)});
        card->setAlignAndAnchor(0, 0);
        scroller->addElement(card);
        reachOverContent(card);
        ++index;
    }
    if (index > 0) {
        const int lastRow = (index - 1) / kGridColumns;
        UIElement* margin = ui_lib::empty::create(glm::vec2(1.0f), {64.0f, 153.0f * float(lastRow) + 158.0f});
        margin->setAlignAndAnchor(0, 0);
        scroller->addElement(margin);
        mHasDamagedUnits = true;
    } else {
        scrollerElem->addChild(ui_lib::text::createLocalized(
            "IDS_PERIODIC_EVENT_RECOVERY_EMPTY", {580.0f, 30.0f},
            tools::textStyle(Font::Name::TahomaRegular, Font::Size::S20, 0xFF282014u), {0.0f, -27.0f}, true));
    }
    if (!event || !event->canTotalRecovery())
        if (UIElement* request = getRoot()->getChildByPath("Skin.Request"))
            request->setSaturation(0.0f, false);
    scroller->updateContent();
    scroller->setScrollPercent(percent);
}

void PeriodicEventRecoveryPopup::_onRequest() {
    PeriodicEvent* event = PeriodicEvent::get();
    if (event && event->canTotalRecovery()) {
        event->totalRecovery();
        close();
    } else if (!mHasDamagedUnits) {
        InGameNotification::show(ui_tools::localize("IDS_PERIODIC_EVENT_RECOVERY_EMPTY"));
    } else if (event) {
        resource_tool::showNotEnoughtWarning(event->getTotalRecoveryPrice());
    }
}

} // namespace periodic_event::ui
