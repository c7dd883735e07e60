#include "sources/Features/CampaignFaction/UI/CampaignFactionSlidesPopup.h"

#include "sources/CommonUI/PopupPage.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/Packs/PacksManager.h"

namespace campaign_faction::ui {

namespace {
CampaignFactionSlidesPopup::Type gOperation = CampaignFactionSlidesPopup::Type::Num;
} // namespace

void CampaignFactionSlidesPopup::setOperation(Type type) {
    gOperation = type;
}

CampaignFactionSlidesPopup::Type CampaignFactionSlidesPopup::getOperation() {
    return gOperation;
}

bool CampaignFactionSlidesPopup::isPackReady() {
    const PacksManager* packs = PacksManager::get();
    return packs && packs->hasPack(String(kPack));
}

void CampaignFactionSlidesPopup::show(bool offerDownload, PopupListener* listener) {
    if (isPackReady()) {
        PopupPage::show(getPageName(), nullptr);
        return;
    }
    if (!offerDownload)
        return;
    downloader::ui::DownloadPopupLogic::Param download;
    download.packs = {String(kPack)};
    PopupPage::show("DownloadPopup", PopupPage::Params(download), listener);
}

} // namespace campaign_faction::ui
