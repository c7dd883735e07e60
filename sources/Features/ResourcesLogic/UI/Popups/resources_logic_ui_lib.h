// The resource search: the places where each resource can be obtained, their
// images and texts, the way to each of them, and the opening of the search
// popup. Main thread only; every returned value is the caller's copy.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Resources/resource.h"

#include <vector>

namespace resources_logic::ui::lib {

enum class SearchPlaceType : int {
    Premium = 0,
    Briefing = 1,
    Quests = 2,
    Shop = 3,
    Airport = 4,
    MilitaryAcademy = 5,
    OilPump = 6,
    ShootingRange = 7,
    SteelFactory = 8,
    FactionCampaign = 9,
    PeriodicEvent = 10,
    RatingArena = 11,
    SingleArena = 12,
    Num = 13,
};

struct SearchPlaceInfo {
    // The image's name, which is also the place's key.
    String image;
    String title;
    String description;
};

// Replaces the contents with the resource's places in list order; true when
// there is at least one.
bool getSearchPlaces(gameAPI::resource::Type type, std::vector<SearchPlaceType>& places);
bool hasSearchPlaces(gameAPI::resource::Type type);
// Localized texts; all empty for a value outside the places.
SearchPlaceInfo getSearchPlaceInfo(SearchPlaceType place);
// Tells the server of the click and leads there; nothing outside the places.
void goToSearchPlace(SearchPlaceType place);
// Shows the search popup; only an opening the player asked for (not one
// for a lacking resource) counts as a click.
void openSearch(gameAPI::resource::Type type, bool isLacking);

// Lets the toolkit below ask for places, open the search and open a kind's
// info popup.
void installToolkitHooks();
void removeToolkitHooks();

} // namespace resources_logic::ui::lib
