#include "sources/Tools/UI/resource_tool.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/shop_links.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_dialog.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace resource_tool {
namespace resource_tool_state {

using Type = gameAPI::resource::Type;

std::vector<gameAPI::Resources>& warned() {
    static std::vector<gameAPI::Resources> costs;
    return costs;
}

SearchHooks& searchHooks() {
    static SearchHooks hooks;
    return hooks;
}

// Far enough in the tutorial for the richer warnings; open without one.
bool gateOpen() {
    const auto* tutorial = tutorial_logic::api::TutorialLogic::get();
    return !tutorial || tutorial->isCompleted() || tutorial->getGlobalStep() > 8;
}

const char* soundOf(Type type) {
    switch (type) {
    case Type::Gold:
        return "Resource_Insufficient_Gold";
    case Type::Money:
        return "Resource_Insufficient_Money";
    case Type::Steel:
        return "Resource_Insufficient_Steel";
    case Type::Oil:
        return "Resource_Insufficient_Oil";
    case Type::UnitExp:
        return "Resource_Insufficient_Combat_Exp";
    default:
        return nullptr;
    }
}

std::string upperName(Type type) {
    std::string name = gameAPI::resource::typeToString(type);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

void dialog(const std::string& title, const std::string& text, ui_dialog::Button button) {
    ui_dialog::Dialog d;
    d.title = title;
    d.text = text;
    d.buttons.push_back(std::move(button));
    d.closeCross = true;
    ui_dialog::show(d);
}

// The shop label with its "%" badge.
UIElement* shopButtonContent() {
    UIElement* holder = ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    ui_lib::button::setTextDefault("IDS_COMMON_BUTTON_GO_TO_SHOP", holder);
    UIElement* badge = ui_lib::image::create("Att", "notification_new", {87.0f, -20.0f});
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    if (UIElement* percent = ui_lib::text::create("%", {50.0f, 50.0f}, style, glm::vec2(0.0f), true))
        badge->addChild(percent);
    holder->addChild(badge);
    return holder;
}

} // namespace resource_tool_state

using namespace resource_tool_state;

void setSearchHooks(SearchHooks hooks) {
    searchHooks() = std::move(hooks);
}

bool hasSearchPlaces(Type type) {
    return searchHooks().hasSearchPlaces && searchHooks().hasSearchPlaces(type);
}

void openSearch(Type type, bool isLacking) {
    if (searchHooks().openSearch)
        searchHooks().openSearch(type, isLacking);
}

bool showNotEnoughtWarning(gameAPI::Resources cost) {
    gameAPI::Resources merged;
    for (const auto& entry : cost.entries())
        merged.addResource(entry);
    const auto& entries = merged.entries();
    const auto missing = std::find_if(entries.begin(), entries.end(), [](const gameAPI::ResourceInfo& entry) {
        return entry.amount > ui_lib::resources::playerAmount(entry.type);
    });
    if (missing == entries.end())
        return false;
    warned().push_back(cost);
    const Type type = missing->type;
    const bool gate = gateOpen();
    const std::string shop = "IDS_COMMON_BUTTON_GO_TO_SHOP";
    if (gameAPI::resource::isFolder(type) && gate) {
        // The shop that has the folders on sale, not one that sells none.
        dialog("IDS_NOT_ENOUGHT_RESOURCE_TITLE_FACTION_FOLDERS",
               "IDS_NOT_ENOUGHT_RESOURCE_TEXT_FACTION_FOLDERS",
               {ui_tools::localize(shop.c_str()), nullptr, [type] { shop_links::openWhereSold(type); }});
    } else if (type == Type::Gold && gate) {
        dialog("IDS_NOT_ENOUGHT_RESOURCE_TITLE_" + upperName(type),
               "IDS_NOT_ENOUGHT_RESOURCE_TEXT_" + upperName(type),
               {"", shopButtonContent(), &shop_links::openPremiumGold});
    } else if ((type == Type::CommonSingleArenaTicket || type == Type::GoldSingleArenaTicket) && gate) {
        dialog("IDS_NOT_ENOUGHT_RESOURCE_TITLE_SINGLE_ARENA_TICKET",
               "IDS_NOT_ENOUGHT_RESOURCE_TEXT_SINGLE_ARENA_TICKET",
               {shop, nullptr, &shop_links::openSoftArena});
    } else if (type == Type::FuelCan) {
        dialog("IDS_NOT_ENOUGHT_RESOURCE_TITLE_FUEL_CAN", "IDS_NOT_ENOUGHT_RESOURCE_TEXT_FUEL_CAN",
               {"IDS_COMMON_BUTTON_OK", nullptr, {}});
    } else if (type == Type::RatingArenaAttackToken) {
        dialog("IDS_NOT_ENOUGHT_RESOURCE_TITLE_" + upperName(type),
               "IDS_NOT_ENOUGHT_RESOURCE_TEXT_" + upperName(type),
               {shop, nullptr, &shop_links::openSoftArena});
    } else if (gate && hasSearchPlaces(type)) {
        openSearch(type, true);
    } else {
        const std::string text = ui_tools::localizeWithParams(
            "IDS_COMMON_NOT_ENOUGHT", {{"&res", localization_tool::getLocalizedName(type, true), {}, false}});
        InGameNotification::show(text.c_str());
    }
    if (const char* sound = soundOf(type))
        tolmar_fmod::playEvent(sound);
    return true;
}

namespace testing {
const std::vector<gameAPI::Resources>& warnings() {
    return warned();
}
void reset() {
    warned().clear();
}
} // namespace testing

} // namespace resource_tool
