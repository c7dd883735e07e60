#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Tools/VantorTimer.h"

#include <utility>

namespace periodic_event::ui::popup_tools {

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    return style;
}

ui_lib::text::Info shadowedStyle(Font::Size size) {
    ui_lib::text::Info style = textStyle(Font::Name::TahomaRegular, size, 0xFFFFFFFFu);
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

UIPLocalizable::FormatParam formatParam(const char* tag, std::string value) {
    UIPLocalizable::FormatParam param;
    param.tag = tag;
    param.value = std::move(value);
    return param;
}

std::shared_ptr<Timer> closeSoon(PopupPage* popup) {
    return VantorTimer::create(
        [alive = popup->getLivenessToken(), popup] {
            if (!alive.expired())
                popup->close();
        },
        false, "PeriodicEventPopupClose", 0.0f);
}

void setSuccess(PopupPage* popup) {
    page_manager::setPopupResult(popup, Page::Params(true));
}

bool readCellIndex(const Page::Params& params, uint32_t& index) {
    if (!params.holds<uint32_t>())
        return false;
    index = params.getValue<uint32_t>();
    return true;
}

} // namespace periodic_event::ui::popup_tools
