#include "sources/Features/WarBase/UI/building_tool.h"

#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace war_base::ui::building_tool {
namespace {

using Code = api::Building::ReturnInfo::Code;

MapViewSource& mapViewSource() {
    static MapViewSource source;
    return source;
}

// The prefix followed by the kind's config name in capitals.
std::string upperKey(const char* prefix, api::Building::Type type) {
    std::string key = std::string(prefix) + api::Building::getTypeName(type);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return key;
}

// Texts that begin with "# " are shown as they stand.
void notify(const char* text) {
    InGameNotification::show(text);
}

} // namespace

void tryAction(Check check, std::function<void()> action, PopupListener* listener) {
    if (!check)
        return;
    const api::Building::ReturnInfo info = check();
    switch (info.code) {
    case Code::Ok:
        if (action)
            action();
        break;
    case Code::MaxLevel:
        notify("# MAX_LEVEL");
        break;
    case Code::NotEnoughResources:
        resource_tool::showNotEnoughtWarning(info.resources);
        break;
    case Code::NoFreeBuilder:
        PopupPage::show("BuildersAreBusyPopup", listener);
        break;
    case Code::LowHQLevel:
        notify("# HQ_LEVEL");
        break;
    case Code::LimitReached:
        notify(ui_tools::localize("IDS_BUILDINGS_SHOP_MAX_AMOUNT_NOTIF"));
        break;
    case Code::WrongUpgradeState:
        notify("# UPGRADING");
        break;
    case Code::CampaignProgressRequired:
        break;
    case Code::Unavailable:
        notify("# UNKNOWN");
        break;
    }
}

void tryFinishNow(api::Building& building, std::function<void()> callback) {
    const uint64_t gold = building.getFinishNowPrice().getAmount(gameAPI::resource::Type::Gold);
    // The building is found again at the press: a server update may have
    // replaced the base's buildings while the dialog was open.
    const unsigned int id = building.getId();
    YesNoDialog::DialogButton button(0, "", [id, callback = std::move(callback)] {
        auto find = [id] {
            const api::WarBase* base = api::WarBase::get();
            return base ? base->getBuilding(id) : nullptr;
        };
        tryAction(
            [find] {
                const api::Building* current = find();
                api::Building::ReturnInfo gone;
                gone.code = Code::Unavailable;
                return current ? current->canFinishNow() : gone;
            },
            [find, callback] {
                find()->finishNow();
                if (callback)
                    callback();
            },
            nullptr);
        return YesNoDialog::CloseAnimated;
    });
    button.icon = createFinishNowContent(gold);
    YesNoDialog::PopupParam param(0, "IDS_BUILDINGS_FINISH_NOW_TITLE", "IDS_BUILDINGS_FINISH_NOW_DESC",
                                  &button, 1, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    if (!PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr))
        button.icon->destroy();
}

UIElement* createFinishNowContent(uint64_t gold) {
    UIElement* content = ui_tools::createElem("Content", 1, nullptr, ui_tools::getDefaultAlign(),
                                              ui_tools::getDefaultAnchor());
    UIElement* icon = ui_lib::image::create("Icon", "icon_gold", glm::vec2(0.0f), 0.45f);
    icon->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
    content->addChild(icon);
    UIElement* text = ui_tools::createElem("Text", 0, content, UIElement::Align::CenterRight,
                                           UIElement::Anchor::CenterRight);
    text->setPos(glm::vec2(0.0f, -1.0f), true);
    const String amount = gold > 0 ? ui_tools::numberToString(static_cast<unsigned long long>(gold), false)
                                   : String(ui_tools::localize("IDS_COMMON_BUTTON_FREE"));
    ui_tools::createTextWithShadow(text, amount.data(), 26, glm::vec2(90.0f, 40.0f), 0xFFFFFFFFu, 0,
                                   "Tahoma-Bold", 1);
    content->setSize(glm::vec2(icon->getSize().x + text->getSize().x + 3.0f, 10.0f));
    return content;
}

std::string getIconName(api::Building::Type type) {
    return std::string("icon_building_") + api::Building::getTypeName(type);
}

std::string getLocalizedName(api::Building::Type type) {
    return ui_tools::localize(upperKey("IDS_BUILDING_NAME_", type).c_str());
}

std::function<void(UIElement*)> getLocalizedDescCallback(api::Building::Type type, bool isShort) {
    const std::string key = upperKey(isShort ? "IDS_BUILDING_DESC_SHORT_" : "IDS_BUILDING_DESC_", type);
    return [key](UIElement* text) { ui_tools::changeText(text, ui_tools::localize(key.c_str())); };
}

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    UIPLocalizable::FormatParam result;
    result.tag = tag;
    result.value = std::move(value);
    return result;
}

void setMapViewSource(MapViewSource source) {
    mapViewSource() = std::move(source);
}

view::MapView* getMapView() {
    Page* page = ui_tools::getActivePage();
    if (!page || page->getName().rfind("WarBasePage", 0) != 0 || !mapViewSource())
        return nullptr;
    return mapViewSource()(page);
}

} // namespace war_base::ui::building_tool
