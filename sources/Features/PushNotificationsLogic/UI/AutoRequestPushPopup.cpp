#include "sources/Features/PushNotificationsLogic/UI/AutoRequestPushPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"

namespace push_notifications_logic::ui {
namespace {

using player_info::ui::MainPlayerInfoPopup;

ui_lib::text::Info whiteText(Font::Name font, Font::Size size) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = 0xFFFFFFFFu;
    info.shadow = true;
    info.shadowOffset = {0.0f, 2.0f};
    return info;
}

} // namespace

void AutoRequestPushPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen = ui_lib::screen_layer::create(getRoot());
    ui_tools::pushParent(screen);
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "TopText", "IDS_PUSH_NOTIFICATION_REMINDER_TITLE", {900.0f, -1.0f},
        whiteText(Font::Name::PobedaBold, Font::Size::S45), {0.0f, -280.0f}, true));
    ui_tools::placeInParent(ui_lib::image::create("Icon", "push_remainder", {0.0f, -53.0f}));
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "BottomText", "IDS_PUSH_NOTIFICATION_REMINDER_TEXT", {600.0f, -2.0f},
        whiteText(Font::Name::TahomaRegular, Font::Size::S17), {0.0f, 183.0f}, true));
    auto alive = getLivenessToken();
    ui_tools::placeInParent(ui_lib::button::createColor3("IDS_PUSH_NOTIFICATION_REMINDER_REJECT",
                                                         [alive, this] {
                                                             if (!alive.expired())
                                                                 _close();
                                                         },
                                                         {-118.0f, 263.0f}));
    ui_tools::placeInParent(
        ui_lib::button::create("IDS_PUSH_NOTIFICATION_REMINDER_ACCEPT",
                               [alive, this] {
                                   if (alive.expired())
                                       return;
                                   _close();
                                   PopupPage::show(MainPlayerInfoPopup::getPageName(),
                                                   Params(MainPlayerInfoPopup::TabType::Settings), nullptr);
                               },
                               {118.0f, 263.0f}));
    ui_tools::clearParents();
    if (auto* logic = api::PushNotificationsLogic::get())
        logic->useAutoRequestAttempt();
}

// The effects name the buttons "Btn1" and "Btn2", which the buttons are not
// called: those items move nothing.
void AutoRequestPushPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.TopText", {0.0f, 50.0f}, false},
                     {"Screen.Icon", {0.0f, 50.0f}, true},
                     {"Screen.BottomText", {0.0f, -50.0f}, true},
                     {"Screen.Btn1", {0.0f, -50.0f}, true},
                     {"Screen.Btn2", {0.0f, -50.0f}, true}},
                    nullptr, 0.0f);
}

void AutoRequestPushPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.TopText", {0.0f, -50.0f}},
                                  {"Screen.Icon", {0.0f, -50.0f}},
                                  {"Screen.BottomText", {0.0f, 50.0f}},
                                  {"Screen.Btn1", {0.0f, 50.0f}},
                                  {"Screen.Btn2", {0.0f, 50.0f}}});
}

void AutoRequestPushPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases({"player_popups"});
}

void registerPopups() {
    static PopupCreator<AutoRequestPushPopup> reminder(AutoRequestPushPopup::getPageName());
    ui_popup_queue::setPushRequestDue(+[] {
        const auto* push = api::PushNotificationsLogic::get();
        return push && push->canAutoRequestPermission();
    });
}

} // namespace push_notifications_logic::ui
