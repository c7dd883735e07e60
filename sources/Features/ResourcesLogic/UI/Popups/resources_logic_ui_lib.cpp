#include "sources/Features/ResourcesLogic/UI/Popups/resources_logic_ui_lib.h"

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/ResourcesLogic/Api/resources_logic_protocol.h"
#include "sources/Features/ResourcesLogic/UI/Info/ResourceInfoParams.h"
#include "sources/Features/ResourcesLogic/UI/Popups/SearchResourcesPopup.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace resources_logic::ui::lib {
namespace {

using gameAPI::resource::Type;
using Special = quests::ui::lib::SpecialQuestType;

// Values of the protocol's search-tool click types.
enum ClickType : int {
    kWhereToFind = 1,
    kShop = 2,
    kPremium = 3,
    kQuests = 4,
    kBriefing = 5,
    kCollectAllResources = 6,
    kNavy = 7,
    kFactionCampaign = 8,
    kSingleArena = 9,
    kRatingArena = 10,
};

struct PlaceRow {
    const char* image;
    const char* title;
    const char* description;
    int clickType;
};

constexpr PlaceRow kPlaces[] = {
    {"search_resources_premium", "IDS_RESOURCES_SEARCH_PREMIUM_NAME", "IDS_RESOURCES_SEARCH_PREMIUM_DESC",
     kPremium},
    {"search_resources_briefing", "IDS_SHOPS_VIDEO_ADS_TITLE_BRIEFING", "IDS_RESOURCES_SEARCH_BRIEFING_DESC",
     kBriefing},
    {"search_resources_quests", "IDS_HUD_BUTTON_QUESTS", "IDS_RESOURCES_SEARCH_QUESTS_DESC", kQuests},
    {"search_resources_shop", "IDS_BUILDING_NAME_SHOP", "IDS_RESOURCES_SEARCH_SHOP_DESC", kShop},
    {"search_resources_airport", "IDS_BUILDING_NAME_AIRPORT", "IDS_RESOURCES_SEARCH_BUILDING_AIRPORT_DESC",
     kCollectAllResources},
    {"search_resources_military_academy", "IDS_BUILDING_NAME_MILITARY_ACADEMY",
     "IDS_RESOURCES_SEARCH_BUILDING_MILITARY_ACADEMY_DESC", kCollectAllResources},
    {"search_resources_oil_pump", "IDS_BUILDING_NAME_OIL_PUMP", "IDS_RESOURCES_SEARCH_BUILDING_OIL_PUMP_DESC",
     kCollectAllResources},
    {"search_resources_shooting_range", "IDS_BUILDING_NAME_SHOOTING_RANGE",
     "IDS_RESOURCES_SEARCH_BUILDING_SHOOTING_RANGE_DESC", kCollectAllResources},
    {"search_resources_steel_factory", "IDS_BUILDING_NAME_STEEL_PLANT",
     "IDS_RESOURCES_SEARCH_BUILDING_STEEL_FACTORY_DESC", kCollectAllResources},
    {"search_resources_faction_campaign", "IDS_MODE_MAP_BUILDING_FACTION_CAMPAIGN",
     "IDS_RESOURCES_SEARCH_MODE_FACTION_CAMPAIGN_DESC", kFactionCampaign},
    {"search_resources_periodic_event", "IDS_MODE_MAP_BUILDING_PORT",
     "IDS_RESOURCES_SEARCH_MODE_PERIODIC_EVENT_DESC", kNavy},
    {"search_resources_rating_arena", "IDS_RATING_ARENA_FEATURE_NAME",
     "IDS_RESOURCES_SEARCH_MODE_RATING_ARENA_DESC", kRatingArena},
    {"search_resources_single_arena", "IDS_ARENA_MAP_WEST_BUILDING",
     "IDS_RESOURCES_SEARCH_MODE_SINGLE_ARENA_DESC", kSingleArena},
};
static_assert(std::size(kPlaces) == static_cast<size_t>(SearchPlaceType::Num));

struct ResourcePlaces {
    Type resource;
    std::vector<SearchPlaceType> places;
};

const std::vector<ResourcePlaces>& resourcePlaces() {
    using P = SearchPlaceType;
    static const std::vector<ResourcePlaces> table = {
        {Type::Gold, {P::Premium, P::Briefing, P::Quests}},
        {Type::Money, {P::Premium, P::Shop, P::Airport}},
        {Type::Steel, {P::Premium, P::Shop, P::SteelFactory}},
        {Type::Oil, {P::Premium, P::Shop, P::OilPump}},
        {Type::UnitExp, {P::Premium, P::Shop, P::ShootingRange}},
        {Type::EventPoints, {P::PeriodicEvent}},
        {Type::SingleArenaCurrency, {P::SingleArena}},
        {Type::Chevron, {P::FactionCampaign}},
        {Type::RatingArenaCurrency, {P::RatingArena}},
        {Type::CommanderExp, {P::Premium, P::Shop, P::MilitaryAcademy}},
    };
    return table;
}

const PlaceRow* rowOf(SearchPlaceType place) {
    const int index = static_cast<int>(place);
    return index >= 0 && index < static_cast<int>(SearchPlaceType::Num) ? &kPlaces[index] : nullptr;
}

void runSpecial(Special kind) {
    if (std::function<void()> action = quests::ui::lib::getSpecialProcessQuestCallback(kind))
        action();
}

} // namespace

bool getSearchPlaces(Type type, std::vector<SearchPlaceType>& places) {
    places.clear();
    const auto& table = resourcePlaces();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [type](const ResourcePlaces& row) { return row.resource == type; });
    if (found != table.end())
        places = found->places;
    return !places.empty();
}

bool hasSearchPlaces(Type type) {
    static std::vector<SearchPlaceType> places;
    return getSearchPlaces(type, places);
}

SearchPlaceInfo getSearchPlaceInfo(SearchPlaceType place) {
    const PlaceRow* row = rowOf(place);
    if (!row)
        return {};
    return {String(row->image), String(ui_tools::localize(row->title)),
            String(ui_tools::localize(row->description))};
}

void goToSearchPlace(SearchPlaceType place) {
    const PlaceRow* row = rowOf(place);
    if (!row)
        return;
    api::protocol::action_searchToolClick(row->clickType);
    switch (place) {
    case SearchPlaceType::Premium:
        PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(), nullptr);
        break;
    case SearchPlaceType::Briefing:
        PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(),
                        Page::Params(shop::ui::ShopByHardPopupParams::ShopTypeEnum::gold), nullptr);
        break;
    case SearchPlaceType::Quests:
        PopupPage::show("RestartingAndCampaignQuestsPopup", nullptr);
        break;
    case SearchPlaceType::Shop:
        PopupPage::show("ShopBySoftPopup", nullptr);
        runSpecial(Special::SoftShop);
        break;
    case SearchPlaceType::Airport:
    case SearchPlaceType::MilitaryAcademy:
    case SearchPlaceType::OilPump:
    case SearchPlaceType::ShootingRange:
    case SearchPlaceType::SteelFactory:
        runSpecial(Special::CollectResources);
        break;
    case SearchPlaceType::FactionCampaign:
        runSpecial(Special::FactionCampaign);
        break;
    case SearchPlaceType::PeriodicEvent:
        runSpecial(Special::PeriodicEvent);
        break;
    case SearchPlaceType::RatingArena:
        runSpecial(Special::RatingArena);
        break;
    case SearchPlaceType::SingleArena:
        runSpecial(Special::SingleArena);
        break;
    case SearchPlaceType::Num:
        break;
    }
}

void openSearch(Type type, bool isLacking) {
    if (!isLacking)
        api::protocol::action_searchToolClick(kWhereToFind);
    PopupPage::show(SearchResourcesPopup::getPageName(),
                    Page::Params(SearchResourcesPopup::PopupParam{type, isLacking}), nullptr);
}

void installToolkitHooks() {
    resource_tool::setSearchHooks({hasSearchPlaces, openSearch});
    ui_lib::resources::setInfoOpener([](const gameAPI::ResourceInfo& resource) {
        using Info = ResourceInfoParams;
        ui_lib::pages::showPopup(Info::getPageName(),
                                 UniParam<1024u>(Info::PopupParam{resource, std::string(), {}}));
    });
}

void removeToolkitHooks() {
    resource_tool::setSearchHooks({});
    ui_lib::resources::setInfoOpener({});
}

} // namespace resources_logic::ui::lib
