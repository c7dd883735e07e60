#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventOutroPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>

namespace periodic_event::ui {

PeriodicEventOutroPopup::~PeriodicEventOutroPopup() {
    mCloseTimer.reset();
}

void PeriodicEventOutroPopup::_closeNow() {
    // A close by tap must not leave the timer to close again.
    mCloseTimer.reset();
    close();
}

void PeriodicEventOutroPopup::_onShow() {
    const api::PeriodicEvent* event = api::PeriodicEvent::get();
    const bool finished = event && event->isMissionFinished();
    const int part = event ? event->getLevel() + 1 : 1;

    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen = ui_lib::screen_layer::create(getRoot());
    screen->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (!alive.expired())
            _closeNow();
    });
    ui_tools::pushParent(screen);

    ui_lib::text::Info mainStyle = popup_tools::shadowedStyle(Font::Size::S55);
    mainStyle.font = Font::Name::PobedaBold;
    UIElement* mainText = ui_tools::placeInParent(ui_lib::text::createLocalized(
        "MainText", finished ? "IDS_PERIODIC_EVENT_OUTRO_COMPLETE" : "IDS_PERIODIC_EVENT_INFO_TITLE",
        {800.0f, -1.0f}, mainStyle, {0.0f, finished ? -23.0f : -20.0f}, true));
    const float width = mainText ? mainText->getSize().x : 0.0f;
    const float mainY = mainText ? mainText->getPos().y : 0.0f;
    if (finished && mainText) {
        UIElement* ribbon = ui_lib::ribbon::create({0.0f, 8.0f}, width + 200.0f);
        ribbon->setZOrder(-1);
        mainText->addChild(ribbon);
    }
    for (const auto& [name, x] :
         {std::pair{"LeftStar", -width / 2.0f - 20.0f}, std::pair{"RightStar", width / 2.0f + 20.0f}})
        ui_tools::placeInParent(ui_lib::image::create(name, "icon_text_star", {x, mainY - 5.0f}));
    ui_lib::text::Info addStyle =
        popup_tools::textStyle(Font::Name::PobedaBold, Font::Size::S35, 0xFFFFFFFFu);
    const ui_lib::text::Params params =
        finished ? ui_lib::text::Params{}
                 : ui_lib::text::Params{popup_tools::formatParam("&part", std::to_string(part))};
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "AddText", finished ? "" : "IDS_PERIODIC_EVENT_OUTRO_PART", params, {width + 180.0f, -1.0f}, addStyle,
        {0.0f, finished ? 28.0f : 23.0f}, true));
    ui_tools::clearParents();

    mCloseTimer = VantorTimer::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                close();
        },
        false, "", finished ? kMissionSeconds : kPartSeconds);
}

void PeriodicEventOutroPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.MainText", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.LeftStar", {-50.0f, 0.0f}, true),
                     UIEffectItem("Screen.RightStar", {50.0f, 0.0f}, false),
                     UIEffectItem("Screen.AddText", {0.0f, -50.0f}, true)},
                    nullptr, 0.0f);
}

void PeriodicEventOutroPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.MainText", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.LeftStar", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.RightStar", {0.0f, -50.0f}, false),
                                  UIEffectItem("Screen.AddText", {0.0f, 50.0f}, false)});
}

} // namespace periodic_event::ui
