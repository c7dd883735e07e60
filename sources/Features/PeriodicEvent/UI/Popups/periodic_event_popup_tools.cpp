#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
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

UIElement* addBelowFrameLine(UIElement* parent, const char* key, const ui_lib::text::Params& params,
                             const glm::vec2& pos) {
    UIElement* text = ui_lib::line::underText(ui_lib::text::createLocalized(
        key, params, {800.0f, -1.0f}, shadowedStyle(Font::Size::S17), pos, true));
    if (text)
        parent->addChild(text);
    return text;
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

std::vector<gameAPI::resource::Type> eventResources() {
    using gameAPI::resource::Type;
    std::vector<Type> types = {Type::EventPoints, Type::EventMultiplierCommon, Type::EventMultiplierRare};
    if (ui_lib::resources::playerAmount(Type::EventMultiplierEpic) > 0)
        types.push_back(Type::EventMultiplierEpic);
    return types;
}

void addHeaderControls(UIElement* parent, const char* titleKey, const ui_lib::text::Params& params,
                       std::function<void()> onClose, std::function<void()> onHelp) {
    constexpr unsigned kTopRight = 2;
    UIElement* close =
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   std::move(onClose), {34.0f, 32.0f}, false);
    close->setAlign(kTopRight);
    parent->addChild(close);
    UIElement* help = ui_lib::button::createIcon("HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
                                                 std::move(onHelp), {93.0f, 32.0f}, false);
    help->setAlign(kTopRight);
    parent->addChild(help);
    if (UIElement* title = ui_lib::text::createLocalized(
            "Title", titleKey, params, {800.0f, -1.0f},
            textStyle(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u), {0.0f, 4.0f}, true)) {
        UIElement* line = ui_lib::line::create("Line", title->getSize() + glm::vec2(50.0f, 10.0f),
                                               {10.0f, 32.0f}, 0xFF000000u, 0.5f);
        line->setAlignAndAnchor(0, 3);
        line->addChild(title);
        parent->addChild(line);
    }
    UIElement* resources = ui_lib::resources::have(eventResources(), {129.0f, 32.0f});
    resources->setAlign(kTopRight);
    parent->addChild(resources);
}

void showHelp() {
    HelpPopup::PopupParam help{"IDS_PERIODIC_EVENT_INFO_TITLE", "IDS_PERIODIC_EVENT_INFO_TEXT", {}, false};
    PopupPage::show(HelpPopup::getPageName(), Page::Params(help), nullptr);
}

} // namespace periodic_event::ui::popup_tools
