#include "sources/Features/CampaignFaction/UI/CampaignFactionFuelCanShopPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

namespace campaign_faction::ui {

namespace {

using Align = UIElement::Align;
using Resource = gameAPI::resource::Type;
using Shop = api::CampaignFactionShop;

constexpr float kLinesX[] = {-196.0f, 0.0f, 196.0f};

Shop* shop() {
    api::CampaignFaction* feature = api::CampaignFaction::get();
    return feature ? &feature->getShop() : nullptr;
}

} // namespace

void registerFuelCanShopPopup() {
    static PopupCreator<CampaignFactionFuelCanShopPopup> campaignFactionFuelCanShopPopup{
        CampaignFactionFuelCanShopPopup::getPageName()};
}

void CampaignFactionFuelCanShopPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({856.0f, 457.0f});
    ui_tools::clearParents();
    _createResourcesPanel({Resource::Gold});
    paper->addChild(ui_lib::header::create(paper, "IDS_CAMPAIGN_FACTION_FUELCAN_SHOP_TITLE"));
    for (float x : kLinesX)
        paper->addChild(ui_lib::line::create("Line", {2.0f, 215.0f}, {x, 24.0f}, 0xFFD7C4A3u, 1.0f));
    const Shop* current = shop();
    if (!current) {
        _failCreation();
        return;
    }
    const Shop::ShopItems& items = current->getShopItems();
    for (unsigned i = 0; i < items.size(); ++i)
        paper->addChild(_createItem(items[i], {itemX(i, unsigned(items.size())), 25.0f}));
}

UIElement* CampaignFactionFuelCanShopPopup::_createItem(const Shop::ShopItemInfo& item,
                                                        const glm::vec2& pos) {
    UIElement* area = ui_lib::text_area::create(String("%u", item.count).data(), {174.0f, 223.0f}, pos);
    UIElement* gradient = ui_lib::image::create("campaign_faction_shop_gradient", {0.0f, 3.0f});
    area->addChild(gradient);
    gradient->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    gradient->setZOrder(1);
    area->addChild(
        ui_lib::resources::createCardFromItem({Resource::FuelCan, item.count}, {0.0f, -25.0f}, 0.55f));
    const uint32_t count = item.count;
    const uint32_t price = item.price;
    UIElement* button = ui_lib::button::create("Button", ui_lib::button::Type::Small,
                                               ui_lib::button::Color::Color1, nullptr, {0.0f, 76.0f});
    area->addChild(button);
    ui_lib::button::setIconAndValue("icon_gold", price, button, 0.275f);
    if (!Shop::fitsStorage(count)) {
        // Its cans would not all be added: the pack is not sold.
        area->setSaturation(0.0f, true);
        return area;
    }
    button->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, count, price] {
        if (!alive.expired())
            _buy(count, price);
    });
    return area;
}

void CampaignFactionFuelCanShopPopup::_buy(uint32_t count, uint32_t price) {
    Shop* current = shop();
    if (!current || !current->canBuyFuelCan(count)) {
        resource_tool::showNotEnoughtWarning(gameAPI::Resources{{Resource::Gold, price}});
        return;
    }
    current->buyFuelCan(count);
    gameAPI::Reward reward;
    reward.addItem(gameAPI::RewardItem(Resource::FuelCan, count), false);
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(reward), nullptr);
    _close();
}

} // namespace campaign_faction::ui
