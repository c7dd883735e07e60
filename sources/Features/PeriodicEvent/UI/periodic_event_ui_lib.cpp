#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/context.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Tools/UI/library/ui_library_pages.h"

namespace periodic_event::ui::lib {
namespace {

constexpr const char* kModeMapPage = "ModeMapPage";
constexpr const char* kMapPage = "PeriodicEventMapPage";
constexpr const char* kEventPage = "PeriodicEventPage";
constexpr float kFadeTime = 0.3f;

} // namespace

void goToEvent() {
    const gameAPI::Feature* feature = gameAPI::context::getFeatureByType(api::PeriodicEvent::kFeatureType);
    if (!feature)
        return;
    if (!feature->isUnlockConditionMet()) {
        const Page* page = page_manager::getCurrentPage();
        if (!page || page->getName() != kModeMapPage)
            ui_lib::pages::changePage(kModeMapPage, Page::Params(), kFadeTime);
        return;
    }
    if (feature->isOutOfDate()) {
        page_hooks::gotoPageAfterContext(kMapPage, UniParam<1024u>());
        return;
    }
    const api::PeriodicEvent* event = api::PeriodicEvent::get();
    ui_lib::pages::changePage(event && event->isMissionInProgress() ? kEventPage : kMapPage, Page::Params(),
                              kFadeTime);
}

void showTimeOutPopup(bool openEvent) {
    api::PeriodicEvent::resetTimeOver();
    YesNoDialog::DialogButton button(0, "IDS_COMMON_BUTTON_OK", [openEvent] {
        if (openEvent)
            goToEvent();
        return YesNoDialog::CloseAnimated;
    });
    YesNoDialog::PopupParam param(1, "IDS_PERIODIC_EVENT_TIME_OVER_TITLE",
                                  "IDS_PERIODIC_EVENT_TIME_OVER_DESC", &button, 1, false, true);
    PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
}

} // namespace periodic_event::ui::lib
