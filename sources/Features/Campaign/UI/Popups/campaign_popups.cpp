#include "sources/Features/Campaign/UI/Popups/campaign_popups.h"

#include "sources/Features/Campaign/UI/Popups/CampaignBriefingPopup.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesMenuPopup.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"

namespace campaign::ui {

namespace {

PopupCreator<CampaignBriefingPopup> CreatorCampaignBriefingPopup{"CampaignBriefingPopup", {0, 0}};
PopupCreator<CampaignGlobalMapPopup> CreatorCampaignGlobalMapPopup{"CampaignGlobalMapPopup", {2, 2}};
PopupCreator<CampaignSlidesPopup> CreatorCampaignSlidesPopup{"CampaignSlidesPopup", {3, 3}};
PopupCreator<CampaignSlidesMenuPopup> CreatorCampaignSlidesMenuPopup{"CampaignSlidesMenuPopup", {0, 0}};

} // namespace

void keepPopups() {
    (void)&CreatorCampaignBriefingPopup;
    (void)&CreatorCampaignGlobalMapPopup;
    (void)&CreatorCampaignSlidesPopup;
    (void)&CreatorCampaignSlidesMenuPopup;
}

} // namespace campaign::ui
