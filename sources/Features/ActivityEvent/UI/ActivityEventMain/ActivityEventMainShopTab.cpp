// The shop tab of the activity event's main popup: a row of general pass
// cards followed by the packs of levels the event sells.
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/resource_tool.h"

#include <algorithm>
#include <string>

namespace activity_event::ui {
namespace {

using lib::plainText;
using lib::textStyle;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kCardZOrder = 100;

UIElement* cardBack(uint32_t argb) {
    return lib::tinted(ui_lib::image::create("activity_event_shop_item", glm::vec2(0.0f)), argb);
}

} // namespace

void ActivityEventMainPopup::_shop(bool) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Shop == mTabType))
        return;
    const api::ActivityEvent* feature = _feature();
    if (!feature)
        return;
    const float headerY = _headerY();
    _clearContent();
    UIElement* content = getRoot()->getChildByPath("Screen.Content");
    if (!content)
        return;
    const std::vector<api::ActivityEventShop::Item> items = feature->getShop().getItems();

    UIElement* layer1 = ui_lib::empty::create("Layer_1", {10.0f, 10.0f}, glm::vec2(0.0f));
    content->addChild(layer1);
    layer1->getProp<UIPScreenResizable>()->setMode(4, true);
    UIElement* scroller = ui_lib::scroller::create("Scroller", {600.0f, 310.0f}, {0.0f, headerY});
    layer1->addChild(scroller);
    UIPScroller* row = scroller->getProp<UIPScroller>();
    const uint32_t passes = feature->getShop().getGeneralPassesCount();
    for (uint32_t level = 1; level <= passes; ++level)
        row->addElement(_shopPremiumItem(static_cast<GeneralPassLevel>(level)));
    for (unsigned index = 0; index < items.size(); ++index)
        row->addElement(_shopItem(items[index], index));
    row->arrangeItems({5.0f, 5.0f}, false);
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [scroller, row](UIElement*) {
            const UIElement* parent = scroller->getParent();
            const float contentWidth = row->getContainer() ? row->getContainer()->getSize().x : 0.0f;
            const float parentWidth = parent ? parent->getSize().x : contentWidth + 20.0f;
            scroller->setSize({std::min(contentWidth, parentWidth - 20.0f), 310.0f});
            row->updateContent();
        },
        true);

    UIElement* layer2 = ui_lib::empty::create("Layer_2", {10.0f, 10.0f}, glm::vec2(0.0f));
    content->addChild(layer2);
    layer2->getProp<UIPScreenResizable>()->setMode(4, true);
    UIElement* back = lib::scaledBack({717.0f, 52.0f}, {0.0f, headerY + 187.0f}, 0xFF000000u, 0.3f);
    back->addChild(ui_lib::text::createLocalized(
        "Text", "IDS_ACTIVITY_EVENT_MAIN_SHOP_PASS_DESC_NEW", {620.0f, -2.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S15, kWhite), glm::vec2(0.0f), true));
    layer2->addChild(back);
}

UIElement* ActivityEventMainPopup::_shopPremiumItem(GeneralPassLevel level) {
    const bool owned = _feature()->getShop().hasGeneralPass(level);
    UIElement* card = cardBack(0xFF000000u | lib::passLevelColor(level));
    UIElement* pass = ui_lib::image::create("Pass", lib::passImageName(level).c_str(), {0.0f, -45.0f}, 0.6f);
    pass->setAlpha(owned ? 1.0f : 0.5f, false);
    card->addChild(pass);
    const std::string titleKey = "IDS_ACTIVITY_EVENT_PASS_GENERAL_" + std::to_string(static_cast<int>(level));
    card->addChild(ui_lib::text::createLocalized(
        "Title", titleKey.c_str(), {170.0f, -2.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u | lib::passLevelTitleColor(level)),
        {0.0f, 60.0f}, true));
    if (owned) {
        UIElement* glow = ui_lib::glow::create({0.0f, -20.0f}, 0xFF6E4921u, 225.0f, 1.0f);
        glow->setZOrder(1);
        card->addChild(glow);
        card->addChild(ui_lib::text::createLocalized(
            "Activated", "IDS_ACTIVITY_EVENT_MAIN_SHOP_PASS_ACTIVATED", {170.0f, -1.0f},
            textStyle(Font::Name::TahomaBold, Font::Size::S15, kWhite), {0.0f, 112.0f}, true));
    } else {
        UIElement* lock = ui_lib::image::create("Lock", "icon_lock", {0.0f, -80.0f}, 0.7f);
        lock->setZOrder(4);
        card->addChild(lock);
        UIElement* look =
            ui_lib::button::create("Button", ui_lib::button::Type::Small, ui_lib::button::Color::Color2,
                                   [this, level] { _showBuyPassPopup(level); }, {0.0f, 112.0f});
        ui_lib::button::setText("IDS_COMMON_BUTTON_LOOK", Font::Size::S15, look, 1);
        card->addChild(look);
    }
    card->setZOrder(kCardZOrder);
    return card;
}

UIElement* ActivityEventMainPopup::_shopItem(const api::ActivityEventShop::Item& item, unsigned index) {
    const api::ActivityEventShop& shop = _feature()->getShop();
    UIElement* card = cardBack(0xFF65D2FFu);
    UIElement* glow = ui_lib::glow::create({0.0f, -81.0f}, 0xFF00ACD1u, 225.0f, 1.0f);
    glow->setZOrder(1);
    card->addChild(glow);
    card->addChild(
        ui_lib::image::create(("activity_event_shop_icon_" + std::to_string(index)).c_str(), {0.0f, -76.0f}));
    UIElement* info = ui_lib::image::create("Info", "activity_event_shop_info", {72.0f, -134.0f});
    info->getProp<UIPHint>()->setText("IDS_ACTIVITY_EVENT_MAIN_SHOP_ITEM_HINT", 2, {0.0f, -3.0f},
                                      glm::vec2(0.0f), 0);
    card->addChild(info);

    UIElement* badge =
        ui_lib::image::create("Levels", "activity_event_level_bg_enabled", {0.0f, 19.0f}, 0.7f);
    UIElement* badgeBack = ui_lib::image::create("activity_event_level_bg_back", {0.0f, -3.0f}, 0.7f);
    badgeBack->setZOrder(-1);
    badge->addChild(badgeBack);
    badge->addChild(plainText("Value", "+" + std::to_string(item.checkpoints), {60.0f, -1.0f},
                              textStyle(Font::Name::TahomaBold, Font::Size::S20, kWhite), {0.0f, -6.0f}));
    // A size smaller, on two lines if need be and so a little lower: squeezed
    // onto one, it would shrink past reading.
    badge->addChild(ui_lib::text::createLocalized("Text", "IDS_ACTIVITY_EVENT_PASS_LEVEL", {60.0f, -2.0f},
                                                  textStyle(Font::Name::TahomaBold, Font::Size::S12, kWhite),
                                                  {0.0f, 22.0f}, true));
    card->addChild(badge);
    card->addChild(ui_lib::text::createLocalized(
        "Buy", "IDS_COMMON_BUTTON_BUY", {60.0f, -1.0f},
        textStyle(Font::Name::TahomaRegular, Font::Size::S15, 0xFFB7B7B7u), {0.0f, 82.0f}, true));

    UIElement* button =
        ui_lib::button::create("Button", ui_lib::button::Type::Small, ui_lib::button::Color::Color1,
                               [this, index] { _onBuyItem(index); }, {0.0f, 112.0f});
    if (shop.isBuyLevelsByIap()) {
        lib::setPriceText(button,
                          purchase::getPriceText(item.productKey.data() ? item.productKey.data() : ""));
    } else {
        UIElement* price =
            ui_lib::button::setIconAndValue(ui_lib::resources::getIconName(item.price.type).c_str(),
                                            static_cast<long long>(item.price.amount), button);
        if (UIElement* icon = price->getChildByPath("Align.Icon")) {
            icon->setSize({20.0f, 19.0f});
            if (UIPLayout* layout = price->getChild("Align")->findProp<UIPLayout>())
                layout->doLayout();
        }
        price->setPos({0.0f, 2.0f}, true);
    }
    card->addChild(button);
    card->setZOrder(kCardZOrder);
    return card;
}

void ActivityEventMainPopup::_onBuyItem(unsigned index) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Shop == mTabType))
        return;
    api::ActivityEvent* feature = _feature();
    if (!feature || index >= feature->getShop().getItems().size())
        return;
    api::ActivityEventShop& shop = feature->getShop();
    const api::ActivityEventShop::Item item = shop.getItems()[index];
    if (shop.getItemPurchaseError(index) != gameAPI::Purchasable::NoErrors) {
        resource_tool::showNotEnoughtWarning(gameAPI::Resources{item.price});
        return;
    }
    shop.buyItem(index, [alive = getLivenessToken(), this, item](bool success) {
        if (!success || alive.expired())
            return;
        const api::ActivityEvent* live = _feature();
        if (!live)
            return;
        _pointsBars();
        rewards_logic::ui::RewardPopupParams::CustomParam param;
        param.reward.addItem(gameAPI::RewardItem(api::ActivityEvent::getPointsResourceType(live->getType()),
                                                 uint64_t(live->getPointsForCheckpoint()) * item.checkpoints),
                             false);
        param.showSkippedResources = true;
        PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(UniParam<1024u>(param)),
                        nullptr);
    });
}

} // namespace activity_event::ui
