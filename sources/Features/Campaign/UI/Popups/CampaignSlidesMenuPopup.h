// The list of the 48 campaign countries, each with its slides button, or a
// lock while the campaign has not reached it; a country whose region pack
// is missing is downloaded first. Main thread only; the page manager owns
// the popup.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/UnitsLogic/IRI/UI/SlidesListPopup.h"

namespace campaign::ui {

class CampaignSlidesMenuPopup : public iri::SlidesListPopup {
public:
    static const char* getPageName() { return "CampaignSlidesMenuPopup"; }

    void onPopupClosed(const std::string& name, const Params& params) override;
    const char* _getTitle() override { return "IDS_SLIDES_SLIDES"; }
    UIElement* _createItem(unsigned int index) override;
    bool _isValidItem(unsigned int index) override { return index < unsigned(gameAPI::Country::Num); }

    gameAPI::Country getWaitingCountry() const { return mWaitingCountry; }

private:
    void _openSlides(gameAPI::Country country);

    gameAPI::Country mWaitingCountry = gameAPI::Country::Num;
};

} // namespace campaign::ui
