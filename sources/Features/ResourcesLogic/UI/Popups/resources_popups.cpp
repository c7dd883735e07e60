#include "sources/Features/ResourcesLogic/UI/Popups/resources_popups.h"

#include "sources/Features/ResourcesLogic/UI/Popups/ResourceInfoPopup.h"
#include "sources/Features/ResourcesLogic/UI/Popups/SearchResourcesPopup.h"
#include "sources/Features/ResourcesLogic/UI/Popups/SummonFactionEmblemPopups.h"

namespace resources_logic::ui {
void registerPopups() {
    static PopupCreator<ResourceInfoPopup> resourceInfoPopup(ResourceInfoPopup::getPageName());
    static PopupCreator<SearchResourcesPopup> searchResourcesPopup(SearchResourcesPopup::getPageName());
    static PopupCreator<SummonFactionEmblemByRandomSetPopup> summonFactionEmblemByRandomSetPopup(
        SummonFactionEmblemByRandomSetPopup::getPageName());
    static PopupCreator<SummonFactionEmblemBySetPopup> summonFactionEmblemBySetPopup(
        SummonFactionEmblemBySetPopup::getPageName());
    static PopupCreator<SummonFactionEmblemChoosePopup> summonFactionEmblemChoosePopup(
        SummonFactionEmblemChoosePopup::getPageName());
}

} // namespace resources_logic::ui
