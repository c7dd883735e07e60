#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventUnitsInventoryPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_ui_cards.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace periodic_event::ui {
namespace {

using gameAPI::Unit;
using units_logic::ui::lib::UnitsFilterType;

constexpr const char* kTabGroup = "UnitsInventoryTabs";
constexpr float kCardScale = 0.36f;

using Entry = std::pair<gameAPI::UnitState, gameAPI::UnitsInventory::UnitPtr>;

bool passes(UnitsFilterType filter, Unit::Name name) {
    const auto [faction, type] = units_logic::ui::lib::getFilterParams(filter);
    // A faction above 5 or a type above 2 names none and lets every unit pass.
    return (int(faction) > 5 || Unit::getFactionByName(name) == faction) &&
           (int(type) > 2 || Unit::getTypeByName(name) == type);
}

// Power, then tier, then level, higher first; the lower uid on a tie.
void sortEntries(std::vector<Entry>& entries) {
    std::map<uint32_t, uint32_t> power;
    for (const auto& [state, unit] : entries)
        power[state.uid] = unit->getPower();
    std::sort(entries.begin(), entries.end(), [&power](const Entry& a, const Entry& b) {
        const auto key = [&power](const Entry& e) {
            return std::make_tuple(power[e.first.uid], int(e.second->getTier()), e.second->getLevel());
        };
        if (key(a) != key(b))
            return key(a) > key(b);
        return a.first.uid < b.first.uid;
    });
}

glm::vec2 cardPos(int index) {
    return {100.0f + 109.0f * float(index % PeriodicEventUnitsInventoryPopup::kColumns),
            91.0f + 167.0f * float(index / PeriodicEventUnitsInventoryPopup::kColumns)};
}

} // namespace

void PeriodicEventUnitsInventoryPopup::_onShow() {
    PopupPage::_onShow();
    const auto selecting = [alive = getLivenessToken(), this](UnitsFilterType filter) {
        return [alive, this, filter] {
            if (!alive.expired())
                _onSelectTab(filter);
        };
    };
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen = ui_lib::screen_layer::create(getRoot());
    ui_tools::pushParent(screen);
    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        {34.0f, 32.0f}, false);
    ui_tools::setAlign(close, UIElement::Align::TopRight);
    ui_tools::placeInParent(close);
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 593.0f}, glm::vec2(0.0f), 1000));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::header::create(skin, "IDS_PERIODIC_EVENT_ARMY_TITLE"));
    ui_tools::placeInParent(ui_lib::scroller::createVertical("Scroller", {855.0f, 463.0f}, {0.0f, 22.0f}));
    units_logic::ui::lib::placeFactionFilterTabs(kTabGroup, selecting);
    ui_tools::clearParents();
    _onSelectTab(UnitsFilterType::All);
}

void PeriodicEventUnitsInventoryPopup::_onSelectTab(UnitsFilterType filter) {
    const UnitsFilterType previous = mFilter;
    mFilter = filter;
    UIElement* scrollerElem = getRoot() ? getRoot()->getChildByPath("Screen.Skin.Paper.Scroller") : nullptr;
    if (!scrollerElem)
        return;
    UIPScroller* scroller = scrollerElem->getProp<UIPScroller>();
    const int percent = previous == filter ? scroller->getScrollPercent() : 0;
    scroller->clear(true);

    std::vector<Entry> entries;
    if (const api::PeriodicEvent* event = api::PeriodicEvent::get()) {
        const gameAPI::UnitsInventory units = event->getAllUnits();
        for (const gameAPI::UnitState& state : event->getUnitStates())
            if (gameAPI::UnitsInventory::UnitPtr unit = units.getUnit(state.uid))
                if (passes(filter, unit->getName()))
                    entries.emplace_back(state, std::move(unit));
    }
    sortEntries(entries);

    int index = 0;
    for (const auto& [state, unit] : entries) {
        UIElement* card = lib::unitCard(*unit, state.health, kCardScale);
        if (UIElement* face = card->findChild("UnitCard")) {
            units_logic::ui::UnitInfoSimplePopup::PopupParam param;
            param.mode = 0;
            param.tier = Unit::Tier::Num;
            param.unit = units_logic::ui::lib::UnitInfo(unit.get());
            face->getProp<UIPButton>()->setClickCallback([param] {
                PopupPage::show(units_logic::ui::UnitInfoSimplePopup::getPageName(), Params(param), nullptr);
            });
        }
        card->setPos(cardPos(index));
        card->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
        scroller->addElement(card);
        ++index;
    }
    const float lastRowY = index > 0 ? cardPos(index - 1).y : 91.0f;
    UIElement* margin = ui_lib::empty::create(glm::vec2(1.0f), {100.0f, lastRowY + 91.0f});
    margin->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    scroller->addElement(margin);
    scroller->updateContent();
    scroller->setScrollPercent(percent);
}

void PeriodicEventUnitsInventoryPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Skin", {-100.0f, 0.0f}, true)},
                    nullptr, 0.3f);
}

void PeriodicEventUnitsInventoryPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.Skin", {50.0f, 0.0f}, false)});
}

} // namespace periodic_event::ui
