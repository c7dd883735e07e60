#include "sources/Features/Campaign/UI/Popups/campaign_popups.h"

#include "sources/Features/Campaign/UI/Popups/CampaignBriefingPopup.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesMenuPopup.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"

namespace campaign::ui {

void registerPopups() {
    static PopupCreator<CampaignBriefingPopup> campaignBriefingPopup{"CampaignBriefingPopup", {0, 0}};
    static PopupCreator<CampaignGlobalMapPopup> campaignGlobalMapPopup{"CampaignGlobalMapPopup", {2, 2}};
    static PopupCreator<CampaignSlidesPopup> campaignSlidesPopup{"CampaignSlidesPopup", {3, 3}};
    static PopupCreator<CampaignSlidesMenuPopup> campaignSlidesMenuPopup{"CampaignSlidesMenuPopup", {0, 0}};
}

} // namespace campaign::ui
