#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventGainsPopups.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_ui_cards.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace periodic_event::ui {
namespace {

using api::PeriodicEvent;
namespace tools = popup_tools;

constexpr float kRowStep = 128.0f;

const api::CellInfo* markerCell() {
    const PeriodicEvent* event = PeriodicEvent::get();
    if (!event || event->getCurrentCellIndex() < 0 ||
        unsigned(event->getCurrentCellIndex()) >= event->getCellsCount())
        return nullptr;
    return event->getCell(unsigned(event->getCurrentCellIndex()));
}

} // namespace

// ---- The choice

void PeriodicEventSelectGainPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 592.0f}, {0.0f, -10.0f}, 2));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::header::create(skin, "IDS_GAIN_SELECT_TITLE"));
    if (const api::CellInfo* cell = markerCell())
        for (size_t i = 0; i < cell->enemyInfo.gains.size(); ++i)
            _createGain(int(i), {0.0f, 87.0f + kRowStep * float(i)});
    ui_tools::popParent();
    tools::addBelowFrameLine(skin, "IDS_GAIN_SELECT_ATTENTION", {}, {0.0f, 300.0f});
    UIElement* confirm =
        ui_tools::placeInParent(ui_lib::button::create("Confirm", "IDS_COMMON_BUTTON_CONFIRM",
                                                       [alive = getLivenessToken(), this] {
                                                           if (!alive.expired())
                                                               _onConfirm();
                                                       },
                                                       {0.0f, 239.0f}));
    if (confirm)
        confirm->setSaturation(0.0f, false);
    ui_tools::clearParents();
}

void PeriodicEventSelectGainPopup::_createGain(int index, const glm::vec2& pos) {
    const api::CellInfo* cell = markerCell();
    if (!cell)
        return;
    UIElement* row = ui_tools::placeInParent(lib::gain(cell->enemyInfo.gains.at(index), pos));
    if (!row)
        return;
    mGainElems.push_back(row);
    row->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, index] {
        if (!alive.expired())
            _selectGain(index);
    });
    UIElement* bkg = row->getChild("Bkg");
    if (!bkg)
        return;
    UIElement* select = ui_lib::text_area::createTinted("Select", bkg->getSize() + glm::vec2(5.0f),
                                                        glm::vec2(0.0f), 0xFF45E054u, 1.0f);
    select->setZOrder(-2);
    select->setVisible(false);
    UIElement* marker = ui_lib::image::create("academy_marker_donor", {-379.0f, -8.0f});
    marker->setZOrder(6);
    select->addChild(marker);
    bkg->addChild(select);
}

void PeriodicEventSelectGainPopup::_selectGain(int index) {
    if (index == mSelected)
        return;
    const auto selectOf = [this](int i) -> UIElement* {
        return i >= 0 && size_t(i) < mGainElems.size() ? mGainElems[size_t(i)]->getChildByPath("Bkg.Select")
                                                       : nullptr;
    };
    if (UIElement* previous = selectOf(mSelected))
        previous->setVisible(false);
    mSelected = index;
    if (index < 0)
        return;
    if (UIElement* confirm = getRoot()->getChildByPath("Skin.Confirm"))
        confirm->setSaturation(1.0f, false);
    if (UIElement* select = selectOf(index))
        select->setVisible(true);
}

void PeriodicEventSelectGainPopup::_onConfirm() {
    if (mSelected < 0) {
        InGameNotification::show(ui_tools::localize("IDS_GAIN_SELECT_WARNING_WHEN_NO_ONE_SELECTED"));
        return;
    }
    PeriodicEvent* event = PeriodicEvent::get();
    if (!event || !event->canClaimCellGain(unsigned(mSelected)))
        return;
    event->claimCellGain(unsigned(mSelected));
    tools::setSuccess(this);
    mClosing = true;
    close();
}

bool PeriodicEventSelectGainPopup::_anyClaimable() const {
    const PeriodicEvent* event = PeriodicEvent::get();
    const api::CellInfo* cell = markerCell();
    if (!event || !cell)
        return false;
    for (size_t i = 0; i < cell->enemyInfo.gains.size(); ++i)
        if (event->canClaimCellGain(unsigned(i)))
            return true;
    return false;
}

bool PeriodicEventSelectGainPopup::_onUpdate(float) {
    // A partial update or a time-out can take every offered gain away; the
    // popup has no other way out, so it closes with false.
    if (!mClosing && !_anyClaimable()) {
        mClosing = true;
        page_manager::setPopupResult(this, Params(false));
        close();
    }
    return true;
}

// ---- The list

void PeriodicEventGainsListPopup::_onShow() {
    const PeriodicEvent* event = PeriodicEvent::get();
    if (!event) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "mAPI"
                            " !!!");
        PopupPage::_onShow();
        _failCreation();
        return;
    }
    const gameAPI::GainsCollection& gains = event->getGains();
    for (size_t i = 0; i < gains.size(); ++i)
        mGains.push_back(gains.at(int(i)));
    std::stable_sort(mGains.begin(), mGains.end(), [](const gameAPI::Gain& a, const gameAPI::Gain& b) {
        return a.getTier() > b.getTier();
    });
    PopupPage::_onShow();

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen = ui_lib::screen_layer::create(getRoot());
    ui_tools::pushParent(screen);
    UIElement* closeButton = ui_tools::placeInParent(ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        glm::vec2(34.0f, 32.0f), false));
    closeButton->setAlignAndAnchor(UIElement::Align::TopRight, UIElement::Anchor::Center);
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 592.0f}, glm::vec2(0.0f), 2));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::header::create(skin, "IDS_GAIN_LIST_TITLE"));
    UIElement* scrollerElem = ui_tools::placeInParent(
        ui_lib::scroller::createVertical("Scroller", {855.0f, 458.0f}, {0.0f, 28.0f}));
    ui_tools::clearParents();
    UIPScroller* scroller = scrollerElem->getProp<UIPScroller>();
    float height = 0.0f;
    for (size_t i = 0; i < mGains.size(); ++i)
        if (UIElement* row = lib::gain(mGains[i], {0.0f, 10.0f + kRowStep * float(i)})) {
            scroller->addElement(row);
            height = std::max(height, row->getPos().y + row->getSize().y);
        }
    UIElement* spacer = ui_lib::empty::create("_spacer_bottom", {10.0f, 15.0f}, {0.0f, height});
    spacer->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
    scroller->addElement(spacer);
    scroller->updateContent();
}

void PeriodicEventGainsListPopup::_initShowUIEffect() {
    PopupPage::_initShowUIEffect();
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, 50.0f), false),
                     UIEffectItem("Screen.Skin", glm::vec2(-100.0f, 0.0f), true)},
                    nullptr, 0.3f);
}

void PeriodicEventGainsListPopup::_initHideUIEffect() {
    PopupPage::_initHideUIEffect();
    _createUIEffect("HidePopup", {UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.Skin", glm::vec2(100.0f, 0.0f))});
}

} // namespace periodic_event::ui
