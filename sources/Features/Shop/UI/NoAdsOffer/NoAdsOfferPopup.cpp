#include "sources/Features/Shop/UI/NoAdsOffer/NoAdsOfferPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferUI.h"
#include "sources/Features/Shop/UI/ShopOffers/single_offer_popup.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

namespace shop::ui {
namespace {

void addText(UIElement* card, const char* key, float height, Font::Name font, uint32_t color, float y) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = Font::Size::S20;
    style.color = color;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    if (UIElement* text = ui_lib::text::createLocalized(key, {800.0f, height}, style, {0.0f, y}, true))
        card->addChild(text);
}

} // namespace

void NoAdsOfferPopup::registerPage() {
    static PopupCreator<NoAdsOfferPopup> creator{getPageName(), {0, 0}};
}

bool NoAdsOfferPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    PopupParam param = params.getValue<PopupParam>();
    if (!single_offer::canShow(param.offer.get()))
        return false;
    mOffer = std::move(param.offer);
    mWithAdsButton = param.withAdsButton;
    return true;
}

void NoAdsOfferPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* card = ShopOfferUI::createNoAdsOfferItem(mOffer.get(), this, mWithAdsButton);
    addText(card, "IDS_BATTLE_VYX_NO_ADS_TEXT_1", -3.0f, Font::Name::TahomaRegular, 0xFFFFFFFFu, 86.0f);
    addText(card, "IDS_BATTLE_VYX_NO_ADS_TEXT_2", -1.0f, Font::Name::TahomaBold, 0xFFFFE950u, 135.0f);
    root->addChild(single_offer::createPanel(card));

    const auto close = [this] { _close(); };
    root->addChild(single_offer::createCloseButton(close));
    _createScreenBtn(close);

    single_offer::reportSeen(mOffer);
    regEvent<game_event::Id::ShopPurchaseGranted>([this] {
        if (single_offer::isDone(*mOffer))
            _close();
    });
}

void NoAdsOfferPopup::_onHideAnimFinished() {
    releaseOfferImages();
}

void NoAdsOfferPopup::onBackButtonPressed() {
    if (_isInputAllowed())
        _close();
}

void NoAdsOfferPopup::_onOfferButton(int action, const void*) {
    if (action == Close)
        _close();
    else if (action == Buy)
        confirmBuyOffer(mOffer, true, this);
}

} // namespace shop::ui
