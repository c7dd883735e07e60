#include "sources/Features/Shop/UI/ShopOffers/ShopOfferUI.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferLimitedByPopup.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferNoAds.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <string>

namespace shop::ui {
namespace {

constexpr const char* kNoPicture = "_white_4x4_";
constexpr uint32_t kLinkColor = 0xFF80D8F5u;
constexpr float kTextX = 8.0f;

ui_lib::text::Info cardStyle(Font::Size size, uint32_t color, float shadowY) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    style.shadow = true;
    style.shadowOffset = {0.0f, shadowY};
    return style;
}

// Upper left: anchored middle-left, aligned top-left.
void placeUpperLeft(UIElement* text) {
    text->setAlignAndAnchor(0, 3);
}

unsigned int secondsLeft(const String& offerId) {
    api::Shop* shop = api::Shop::get();
    const std::shared_ptr<api::ShopOffer> offer = shop ? shop->getOffersLogic().findOffer(offerId) : nullptr;
    return offer ? api_tools::getSecondsUntil(offer->getEndTimestamp()) : 0u;
}

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    UIPLocalizable::FormatParam result;
    result.tag = tag;
    result.value = std::move(value);
    return result;
}

UIPLocalizable::FormatParam timeParam(unsigned int seconds) {
    return param("&time", ui_tools::timeToShortString(seconds, false).data());
}

// Reports `Refresh` once, when the value falls from above 0 to 0: a card
// built for an offer already at 0 would otherwise have its owner rebuild it
// while it is being built.
UIElement* addCountDown(UIElement* root, const String& offerId, IShopOffersUI* ui, float y) {
    const unsigned int seconds = secondsLeft(offerId);
    UIElement* text = ui_lib::text::createLocalized(
        "IDS_SHOPS_AVAILABLE_TIME", {timeParam(seconds)}, {root->getSize().x - 40.0f, -1.0f},
        cardStyle(Font::Size::S17, 0xFFFFFFFFu, 2.0f), {kTextX, y}, false);
    if (!text)
        return nullptr;
    placeUpperLeft(text);
    root->addChild(text);
    text->getProp<UIPTimer>()->start([offerId] { return secondsLeft(offerId); },
                                     [ui, last = seconds](UIElement* elem, unsigned int value) mutable {
                                         const bool ended = value == 0 && last > 0;
                                         last = value;
                                         if (value > 0)
                                             elem->getProp<UIPLocalizable>()->setKeyAndParams(
                                                 "IDS_SHOPS_AVAILABLE_TIME", {timeParam(value)});
                                         else if (ended)
                                             ui->_onOfferButton(IShopOffersUI::Refresh, nullptr);
                                     });
    return text;
}

void addOldPrice(UIElement* root, const String& oldPrice) {
    if (oldPrice.empty())
        return;
    UIElement* text =
        ui_lib::text::create(oldPrice.data(), {190.0f, -1.0f}, cardStyle(Font::Size::S20, 0xFFFF0000u, 2.0f),
                             {0.0f, 116.0f}, false);
    if (!text)
        return;
    text->addChild(ui_lib::image::create("offer_cross", "offer_cross", {0.0f, 0.0f}));
    root->addChild(text);
}

void addNoAdsButtons(UIElement* root, const String& price, IShopOffersUI* ui, bool withAdsButton,
                     const std::function<void()>& buy) {
    const ui_lib::text::Info label = cardStyle(Font::Size::S25, 0xFFFFFFFFu, 1.0f);
    auto inner = [](UIElement* button) { return button->getSize() - glm::vec2(10.0f, 10.0f); };
    if (withAdsButton) {
        UIElement* ads = ui_lib::button::createColor3(
            [ui] { ui->_onOfferButton(IShopOffersUI::Close, nullptr); }, {-150.0f, 187.0f});
        if (UIElement* text = ui_lib::text::createLocalized("IDS_BATTLE_VYX_BUTTON_PLAY_WITH_ADS_NEW",
                                                            inner(ads), label, {0.0f, -1.0f}, true))
            ads->addChild(text);
        root->addChild(ads);
    }
    UIElement* button = ui_lib::button::create(buy, {withAdsButton ? 150.0f : 0.0f, 187.0f});
    if (UIElement* text = ui_lib::text::create(price.data(), inner(button), label, {0.0f, -10.0f}, true))
        button->addChild(text);
    if (UIElement* text = ui_lib::text::createLocalized("IDS_WAR_BASE_DISABLE_ADS_BUTTON_CAPTION",
                                                        inner(button), label, {0.0f, 10.0f}, true))
        button->addChild(text);
    root->addChild(button);
}

void addCommonButton(UIElement* root, api::ShopOffer* offer, const std::function<void()>& buy) {
    const bool byVideo = offer->mProductId == api::ShopOffer::kAdvertising;
    UIElement* button = byVideo ? ui_lib::button::createColor1(buy, {0.0f, 160.0f})
                                : ui_lib::button::create(buy, {0.0f, 160.0f});
    if (offer->mProductId == api::ShopOffer::kGold)
        ui_lib::button::setIconAndValue(ui_lib::resources::getIconName(ui_lib::resources::Type::Gold).c_str(),
                                        offer->mGoldPrice, button);
    else
        ui_lib::button::setText(offer->getPriceText().data(), Font::Size::S25, button, 1);
    root->addChild(button);
}

} // namespace

UIElement* ShopOfferUI::_createOfferItem(api::ShopOffer* offer, IShopOffersUI* ui, OfferType type,
                                         bool hideTimer, int height, bool withAdsButton) {
    const bool shownAlone =
        dynamic_cast<api::ShopOfferLimitedByPopup*>(offer) || dynamic_cast<api::ShopOfferNoAds*>(offer);
    const float margin = shownAlone ? 0.0f : type == Personal ? 10.0f : 26.0f;
    const bool withCount = type != Chain && !shownAlone;
    const String offerId = offer->getId();

    UIElement* root = ui_lib::empty::create("Root", {10.0f, 10.0f}, {0.0f, 0.0f});
    UIPImage* picture = root->getProp<UIPImage>();
    if (Material* material = offer->getBackgroundMaterial())
        picture->setMaterial(material, true);
    else
        picture->setMaterial(kNoPicture, true);
    const glm::vec2 natural = root->getSize();
    if (natural.y > 0.0f)
        root->setSize({natural.x * float(height) / natural.y, float(height)});

    UIElement* card =
        ui_lib::empty::create(offerId.data(), {root->getSize().x + margin, root->getSize().y}, {0.0f, 0.0f});
    card->setAlignAndAnchor(0, 0);
    ui->_onOfferButton(IShopOffersUI::ItemCreated, card);
    root->setAlignAndAnchor(5, 5);
    card->addChild(root);

    addOldPrice(root, offer->getOldPriceText());

    const auto buy = [ui, offerId] { ui->_onOfferButton(IShopOffersUI::Buy, &offerId); };
    if (type == NoAds || type == Common) {
        if (type == NoAds)
            addNoAdsButtons(root, offer->getPriceText(), ui, withAdsButton, buy);
        else
            addCommonButton(root, offer, buy);
        root->getProp<UIPButton>()->setClickCallback(buy);
    }
    if (type == Chain)
        return card;

    const float width = root->getSize().x - 40.0f;
    const ui_lib::text::Info text = cardStyle(Font::Size::S25, 0xFFFFFFFFu, 2.0f);
    if (UIElement* title = ui_lib::text::create("Title", offer->getName().data(), {width, -1.0f}, text,
                                                {kTextX, 21.0f}, false)) {
        placeUpperLeft(title);
        root->addChild(title);
    }
    Font::Size linkSize = Font::Size::S25;
    if (withCount) {
        ui_lib::text::Info count = text;
        count.size = Font::Size::S15;
        if (UIElement* elem = ui_lib::text::createLocalized(
                "IDS_SHOPS_AVAILABLE_NUM", {param("&num", std::to_string(offer->getAvailableCount()))},
                {270.0f, 30.0f}, count, {0.0f, 212.0f}, false))
            root->addChild(elem);
        linkSize = Font::Size::S15;
    }
    float linkY = type == Personal ? 21.0f : 48.0f;
    if (!hideTimer && addCountDown(root, offerId, ui, linkY)) {
        linkSize = Font::Size::S17;
        linkY += 24.0f;
    }
    ui_lib::text::Info link = cardStyle(linkSize, kLinkColor, 2.0f);
    link.underline = true;
    if (UIElement* elem = ui_lib::text::createLocalized("IDS_SHOPS_TEMP_ITEMS_LIST_LINK", {width, -1.0f},
                                                        link, {kTextX, linkY}, false)) {
        placeUpperLeft(elem);
        root->addChild(elem);
    }
    return card;
}

UIElement* ShopOfferUI::createOfferItem(api::ShopOffer* offer, IShopOffersUI* ui) {
    return _createOfferItem(offer, ui, Common, false, kHeight, false);
}

UIElement* ShopOfferUI::createNoAdsOfferItem(api::ShopOffer* offer, IShopOffersUI* ui, bool withAdsButton) {
    return _createOfferItem(offer, ui, NoAds, false, kNoAdsHeight, withAdsButton);
}

} // namespace shop::ui
