// The premium shop's contract-subscriptions tab: one card per offered
// subscription, running ones first, with their rewards and either the buy
// button or the running or paused state, and the purchase.
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/shop_by_hard_tabs.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using Subscriptions = api::ShopSubscription;
using Type = Subscriptions::SubscriptionType;
using tabs::style;

constexpr glm::vec2 kCardSize{500.0f, 410.0f};
constexpr float kRowStep = 27.0f;

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
    return text;
}

std::string percentText(int percent) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d%%", percent);
    return text;
}

// The offered types with a picture: running ones first, then the dearer.
std::vector<Type> shownTypes(const Subscriptions& logic) {
    std::vector<Type> types;
    for (int index = 0; index < Subscriptions::kNumTypes; ++index) {
        const Type type = static_cast<Type>(index);
        if (logic.isAvailable(type) && logic.getImage(type))
            types.push_back(type);
    }
    std::stable_sort(types.begin(), types.end(), [&logic](Type left, Type right) {
        const bool leftActive = logic.mSubscriptionInfos[static_cast<size_t>(left)].isActive;
        const bool rightActive = logic.mSubscriptionInfos[static_cast<size_t>(right)].isActive;
        if (leftActive != rightActive)
            return leftActive;
        return logic.getDollarPrice(left) > logic.getDollarPrice(right);
    });
    return types;
}

// A label at the card's right half and its value left of the right edge.
void addRow(UIElement* card, const std::string& label, const std::string& value, float y) {
    UIElement* name = ui_lib::text::create("Label", (label + ":").c_str(), {200.0f, -1.0f},
                                           style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu),
                                           {290.0f, y}, false);
    name->setAlignAndAnchor(Align::TopRight, Align::TopLeft);
    card->addChild(name);
    UIElement* amount = ui_lib::text::create("Value", value.c_str(), {800.0f, -1.0f},
                                             style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFE950u), {20.0f, y},
                                             false);
    amount->setAlignAndAnchor(Align::TopRight, Align::TopRight);
    card->addChild(amount);
}

// The header and the resource rows of one reward; y moves past them.
void addSection(UIElement* card, const char* key, const ui_lib::text::Params& params, const gameAPI::Reward& reward,
                float& y) {
    UIElement* header = ui_lib::text::createLocalized("Header", key, params, {800.0f, -1.0f},
                                                      style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu, true),
                                                      {100.0f, y}, false);
    header->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    card->addChild(header);
    y += kRowStep;
    for (const gameAPI::RewardItem& item : reward.getItems()) {
        if (item.getType() != gameAPI::RewardItem::Type::Resource)
            continue;
        const gameAPI::ResourceInfo& resource = item.getResource();
        addRow(card, localization_tool::getLocalizedName(resource.type),
               ui_tools::numberToString(static_cast<unsigned long long>(resource.amount), false).data(), y);
        y += kRowStep;
    }
}

void addState(UIElement* card, bool suspended) {
    const uint32_t tint = suspended ? 0xFFFFFF36u : 0xFF00FF36u;
    const uint32_t color = suspended ? 0xFFFFFF2Au : 0xFF00FF2Au;
    UIElement* panel = ui_lib::text_area::createTinted("State", {460.0f, 55.0f}, {0.0f, 10.0f}, tint, 0.2f);
    panel->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    card->addChild(panel);
    const char* key = suspended ? "IDS_SHOPS_CONTRACT_SUBSCRIPTION_SUSPENDED" : "IDS_SHOPS_CONTRACT_SUBSCRIPTION_ACTIVE";
    panel->addChild(ui_lib::text::create("Text", upper(ui_tools::localize(key)).c_str(), {800.0f, -1.0f},
                                         style(Font::Name::TahomaBold, Font::Size::S25, color, true), glm::vec2(0.0f),
                                         true));
}

} // namespace

void ShopByHardPopup::_subscriptionsContent() {
    UIElement* content = tabs::content(*this);
    if (!content)
        return;
    _createBackground(content);
    UIElement* scroller = ui_lib::scroller::create("OffersScroller", glm::vec2(10.0f),
                                                   {kContentLeft + 10.0f, _getContentTop() + 20.0f});
    scroller->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    content->addChild(scroller);
    UIPScroller* scrolling = scroller->getProp<UIPScroller>();

    Subscriptions* logic = Subscriptions::get();
    float cursor = 0.0f;
    float target = 0.0f;
    for (const Type type : logic ? shownTypes(*logic) : std::vector<Type>()) {
        const int number = static_cast<int>(type);
        const Subscriptions::SubscriptionInfo& info = logic->mSubscriptionInfos[static_cast<size_t>(number)];
        UIElement* root = ui_lib::empty::create("Root", kCardSize, glm::vec2(0.0f));
        root->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
        root->getProp<UIPImage>()->setMaterial(logic->getImage(type));
        const int discount = logic->getDiscountPercents(type);
        if (discount != 0) {
            UIElement* percent = ui_lib::text::create(
                "Discount", percentText(discount).c_str(), {115.0f, 50.0f},
                style(Font::Name::PobedaBold, Font::Size::S80, number <= 2 ? 0xFF4D3200u : 0xFFFFFFFFu),
                {40.0f, 2.0f}, false);
            percent->setAlignAndAnchor(Align::TopRight, Align::TopRight);
            root->addChild(percent);
        }
        UIElement* infoButton = ui_lib::image::create("Info", "button_info_8", {22.0f, 21.0f});
        infoButton->setSize({32.0f, 32.0f});
        infoButton->setAlign(Align::TopRight);
        UIPButton* press = infoButton->getProp<UIPButton>();
        press->setTouchPadding({10.0f, 10.0f});
        press->setClickCallback([this] { _acceleratorsOpenInfo(true); });
        root->addChild(infoButton);

        UIElement* card = ui_lib::empty::create(std::to_string(number).c_str(), kCardSize + glm::vec2(26.0f, 0.0f),
                                                {cursor, 0.0f});
        card->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
        card->addChild(root);
        scrolling->addElement(card);
        _addAnimatedItem(card, 0);
        if (number == mSubscriptionType)
            target = cursor;

        if (!info.isActive && !info.isSuspended) {
            UIElement* buy = ui_lib::button::create("Button", ui_lib::button::Type::Normal,
                                                    ui_lib::button::Color::Color0,
                                                    [this, type] { _subscriptionsConfirmBuy(type); }, {0.0f, 36.0f});
            buy->setAlign(Align::BottomCenter);
            ui_lib::button::setText(logic->getPriceText(type).data(), Font::Size::S25, buy, 1);
            if (discount != 0) {
                UIElement* banner = ui_lib::image::create("Banner", "timer_banner", {80.0f, -18.0f});
                banner->setZOrder(5);
                banner->addChild(ui_lib::text::create("Text", percentText(discount).c_str(), {100.0f, 30.0f},
                                                      style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFBF5A9u),
                                                      {0.0f, -4.0f}, true));
                buy->addChild(banner);
            }
            root->addChild(buy);
        } else {
            addState(root, info.isSuspended);
        }

        UIElement* title = ui_lib::text::create(
            "Title",
            upper(ui_tools::localizeWithParams("IDS_SHOPS_CONTRACT_SUBSCRIPTION_NAME",
                                               {tabs::param("&num", std::to_string(number + 1))}))
                .c_str(),
            {800.0f, -1.0f}, style(Font::Name::TahomaBold, Font::Size::S22, 0xFFFFFFFFu, true), {10.0f, 5.0f}, false);
        title->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
        root->addChild(title);

        float y = 50.0f;
        addSection(root, "IDS_SHOPS_CONTRACT_SUBSCRIPTION_ACTIVATION", {tabs::param("&days", "7")},
                   logic->getReward(type, true), y);
        if (const int builders = logic->getBuildersCount(type); builders != 0) {
            addRow(root, ui_tools::localizeWithParams("IDS_SHOPS_CONTRACT_SUBSCRIPTION_BUILDERS", {tabs::param("&days", "7")}),
                   "+" + std::to_string(builders), y);
            y += kRowStep;
        }
        y += 10.0f;
        addSection(root, "IDS_SHOPS_CONTRACT_SUBSCRIPTION_DAILY", {}, logic->getReward(type, false), y);
        cursor += card->getSize().x;
    }

    scrolling->updateContent();
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [this, scroller](UIElement* elem) {
            UIElement* root = getRoot();
            UIElement* container = scroller->getProp<UIPScroller>()->getContainer();
            if (root && container)
                elem->setSize({std::min(container->getSize().x, root->getSize().x - kContentLeft - 10.0f), 450.0f});
        },
        true);
    if (target != 0.0f)
        scrolling->scrollTo({target, 0.0f});
    if (logic)
        logic->setPopupSeen(true);
}

void ShopByHardPopup::_subscriptionsConfirmBuy(api::ShopSubscription::SubscriptionType type) {
    Subscriptions* logic = Subscriptions::get();
    if (!logic)
        return;
    const int error = logic->checkPurchase(type);
    if (error != gameAPI::Purchasable::NoErrors) {
        ui_lib::notifyRequestError(error);
        return;
    }
    // The grant is the logic's; the reward popup and the rebuild only reach a
    // shop still open.
    logic->buy(type, [this, alive = getLivenessToken(), type](bool success) {
        if (!success)
            return;
        const Subscriptions* bought = Subscriptions::get();
        const gameAPI::Reward reward = bought ? bought->getReward(type, true) : gameAPI::Reward();
        const bool shown = !alive.expired();
        PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(reward),
                        shown ? this : nullptr);
        if (shown)
            _onSelectTab(getShopType(), false, true);
    });
}

} // namespace shop::ui
