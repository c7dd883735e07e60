#include "sources/Features/ResourcesLogic/UI/Popups/resources_popups.h"

#include "sources/Features/ResourcesLogic/UI/Popups/ResourceInfoPopup.h"
#include "sources/Features/ResourcesLogic/UI/Popups/SearchResourcesPopup.h"
#include "sources/Features/ResourcesLogic/UI/Popups/SummonFactionEmblemPopups.h"

namespace resources_logic::ui {
namespace {

PopupCreator<ResourceInfoPopup> CreatorResourceInfoPopup(ResourceInfoPopup::getPageName());
PopupCreator<SearchResourcesPopup> CreatorSearchResourcesPopup(SearchResourcesPopup::getPageName());
PopupCreator<SummonFactionEmblemByRandomSetPopup>
    CreatorSummonFactionEmblemByRandomSetPopup(SummonFactionEmblemByRandomSetPopup::getPageName());
PopupCreator<SummonFactionEmblemBySetPopup>
    CreatorSummonFactionEmblemBySetPopup(SummonFactionEmblemBySetPopup::getPageName());
PopupCreator<SummonFactionEmblemChoosePopup>
    CreatorSummonFactionEmblemChoosePopup(SummonFactionEmblemChoosePopup::getPageName());

} // namespace

void keepPopups() {}

} // namespace resources_logic::ui
