// The one path by which the war base's pages, views and popups run a building
// operation that may be refused (each refusal turned into its feedback), the
// finish-now confirmation, building picture names, localized kind names and
// descriptions, and the base map view of the page on screen. Main thread only; the map view stays its page's.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <cstdint>
#include <functional>
#include <string>

class Page;
class UIElement;
class PopupListener;

namespace war_base::view {
class MapView;
}

namespace war_base::ui::building_tool {

using Check = std::function<api::Building::ReturnInfo()>;

// Runs the check once: the action (when set) only on code 0, else the
// refusal's feedback; the listener (may be null) goes to the builders popup.
void tryAction(Check check, std::function<void()> action, PopupListener* listener);
// Asks to finish the building's upgrade at once for gold; a confirmed press
// judges the building anew, then runs the callback (may be empty).
void tryFinishNow(api::Building& building, std::function<void()> callback);
// The finish-now button's content "Content": the gold icon and the amount, or
// the localized free caption for 0; without a parent.
UIElement* createFinishNowContent(uint64_t gold);
// "icon_building_<type name>".
std::string getIconName(api::Building::Type type);
// The kind's localized name: "IDS_BUILDING_NAME_<KIND>".
std::string getLocalizedName(api::Building::Type type);
// Sets a text element to the kind's localized description,
// "IDS_BUILDING_DESC_<KIND>" or, short, "IDS_BUILDING_DESC_SHORT_<KIND>";
// text updaters run it again on every language change.
std::function<void(UIElement*)> getLocalizedDescCallback(api::Building::Type type, bool isShort);
// A localized text's parameter: its tag ("&level") and value.
UIPLocalizable::FormatParam param(const char* tag, std::string value);

// The page that shows the base map hands its view out through this source.
using MapViewSource = std::function<view::MapView*(Page* page)>;
void setMapViewSource(MapViewSource source);
// The map view of the active page when its name begins with "WarBasePage";
// null otherwise, without an active page or without a source.
view::MapView* getMapView();

} // namespace war_base::ui::building_tool
