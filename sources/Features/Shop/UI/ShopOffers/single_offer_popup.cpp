#include "sources/Features/Shop/UI/ShopOffers/single_offer_popup.h"

#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferChain.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"

#include <utility>

namespace shop::ui::single_offer {
namespace {

constexpr uint32_t kPanelColor = 0xFF000000u;
constexpr float kPanelAlpha = 0.3f;
constexpr glm::vec2 kPanelBorder{30.0f, 26.0f};

} // namespace

bool canShow(const api::ShopOffer* offer) {
    if (!offer)
        return false;
    const api::ShopOfferChain* chainOfferPtr = dynamic_cast<const api::ShopOfferChain*>(offer);
    return VANTOR_CHECK(chainOfferPtr == nullptr);
}

UIElement* createPanel(UIElement* card) {
    UIElement* panel =
        ui_lib::text_area::createTinted("Skin", {10.0f, 10.0f}, {0.0f, 0.0f}, kPanelColor, kPanelAlpha);
    panel->setZOrder(1);
    card->setAlignAndAnchor(4, 4);
    panel->setSize(card->getSize() + kPanelBorder);
    panel->addChild(card);
    return panel;
}

UIElement* createCloseButton(std::function<void()> close) {
    UIElement* button =
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   std::move(close), {34.0f, 32.0f}, false);
    button->setAlign(2);
    return button;
}

void reportSeen(const std::shared_ptr<api::ShopOffer>& offer) {
    String popupId;
    platform::generateUUID(popupId);
    if (api::ShopOffersLogic* logic = api::ShopOffersLogic::get())
        logic->markOffersSeen(true, false, {offer}, popupId, gameAPI::Feature::Type::Num);
    game_analytics::logViewItemList("TempOffers", {offer->mProductId.data()});
}

bool isDone(const api::ShopOffer& offer) {
    return offer.getAvailableCount() == 0 || offer.mIsRemoved;
}

} // namespace shop::ui::single_offer
