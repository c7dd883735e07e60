// The fuel cans sold for gold, side by side; a tap buys a pack and shows the
// cans in the reward popup, a pack that would pass the cans' storage limit
// is greyed and buys nothing. Main thread only; the page manager owns the
// popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionShop.h"

namespace campaign_faction::ui {

class CampaignFactionFuelCanShopPopup : public PopupPage {
public:
    static const char* getPageName() { return "CampaignFactionFuelCanShopPopup"; }
    static constexpr float kItemStep = 192.0f;

    // x of item `index` of `count`.
    static float itemX(unsigned index, unsigned count) {
        return float(count - 1) * -kItemStep / 2.0f + float(index) * kItemStep;
    }

    void _onShow() override;

private:
    UIElement* _createItem(const api::CampaignFactionShop::ShopItemInfo& item, const glm::vec2& pos);
    void _buy(uint32_t count, uint32_t price);
};

// Registers the popup's creator; later calls do nothing.
void registerFuelCanShopPopup();

} // namespace campaign_faction::ui
