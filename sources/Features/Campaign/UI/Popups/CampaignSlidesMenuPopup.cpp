#include "sources/Features/Campaign/UI/Popups/CampaignSlidesMenuPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace campaign::ui {

namespace {

constexpr glm::vec2 kItemSize{632.0f, 94.0f};
constexpr glm::vec2 kAreaSize{632.0f, 88.0f};
constexpr float kLockedAlpha = 0.7f;
constexpr uint32_t kTextColor = 0xFF282014u;

std::string upper(const char* text) {
    std::string out = text ? text : "";
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

} // namespace

void CampaignSlidesMenuPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name != "DownloadPopup" || mWaitingCountry >= gameAPI::Country::Num)
        return;
    _openSlides(std::exchange(mWaitingCountry, gameAPI::Country::Num));
}

void CampaignSlidesMenuPopup::_openSlides(gameAPI::Country country) {
    CampaignSlidesPopup::setCountry(country);
    PopupPage::show(CampaignSlidesPopup::getPageName(), nullptr);
}

UIElement* CampaignSlidesMenuPopup::_createItem(unsigned int index) {
    const auto country = gameAPI::Country(index);
    const char* name = gameAPI::countryToString(country);
    UIElement* item = ui_lib::empty::create(kItemSize, glm::vec2(0.0f));
    UIElement* area = ui_lib::text_area::create2(kAreaSize, glm::vec2(0.0f));
    item->addChild(area);

    const api::Campaign* campaign = api::Campaign::get();
    const bool locked = !campaign || campaign->getCurrentStageIndex() < index;
    const glm::vec2 right(kAreaSize.x * 0.5f - 45.0f, 0.0f);
    if (locked) {
        area->addChild(ui_lib::image::create("Lock", "slide_icon_lock", right));
        area->setAlpha(kLockedAlpha, true);
    } else {
        area->addChild(ui_lib::button::createIconColor5(
            "button_icon_next",
            [this, country] {
                if (CampaignSlidesPopup::isPackReady(country)) {
                    _openSlides(country);
                    return;
                }
                mWaitingCountry = country;
                downloader::ui::DownloadPopupLogic::Param download;
                download.packs = {String(lib::getRegionPackName(country).c_str())};
                PopupPage::show("DownloadPopup", Params(download), this);
            },
            right));
    }
    area->addChild(ui_lib::image::create("Icon", String("countries/icon_slide_%s", name).data(),
                                         glm::vec2(-kAreaSize.x * 0.5f + 56.0f, 0.0f)));
    const std::string key = upper(name);
    const std::string text = std::string(ui_tools::localize(("IDS_CAMPAIGN_NAME_" + key).c_str())) + ": " +
                             ui_tools::localize(("IDS_SLIDES_COUNTRY_" + key).c_str());
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = kTextColor;
    area->addChild(ui_lib::text::create("Text", text.c_str(), glm::vec2(330.0f, -1.0f), style,
                                        glm::vec2(-40.0f, 0.0f), false));
    return item;
}

} // namespace campaign::ui
