#include "sources/Features/ResourcesLogic/UI/Popups/resources_popups.h"

#include "sources/Features/ResourcesLogic/UI/Popups/ResourceInfoPopup.h"
#include "sources/Features/ResourcesLogic/UI/Popups/SearchResourcesPopup.h"

namespace resources_logic::ui {
namespace {

PopupCreator<ResourceInfoPopup> CreatorResourceInfoPopup(ResourceInfoPopup::getPageName());
PopupCreator<SearchResourcesPopup> CreatorSearchResourcesPopup(SearchResourcesPopup::getPageName());

} // namespace

void keepPopups() {}

} // namespace resources_logic::ui
