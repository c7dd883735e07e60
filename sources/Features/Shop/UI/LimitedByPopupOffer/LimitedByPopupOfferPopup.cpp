#include "sources/Features/Shop/UI/LimitedByPopupOffer/LimitedByPopupOfferPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferUI.h"
#include "sources/Features/Shop/UI/ShopOffers/single_offer_popup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <algorithm>

namespace shop::ui {
namespace {

constexpr uint32_t kStripColor = 0xFF000000u;
constexpr float kStripAlpha = 0.3f;

UIElement* createWarning(float panelWidth) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    UIElement* text = ui_lib::text::createLocalized("IDS_SHOPS_SINGLE_OFFER_WARNING", {800.0f, -2.0f}, style,
                                                    {0.0f, 0.0f}, true);
    const float width = std::max(panelWidth, text ? text->getSize().x + 20.0f : 0.0f);
    UIElement* area =
        ui_lib::text_area::createTinted("TextArea", {width, 40.0f}, {0.0f, -9.0f}, kStripColor, kStripAlpha);
    area->setAlignAndAnchor(7, 1);
    if (text)
        area->addChild(text);
    return area;
}

} // namespace

void LimitedByPopupOfferPopup::registerPage() {
    static PopupCreator<LimitedByPopupOfferPopup> creator{getPageName(), {0, 0}};
}

bool LimitedByPopupOfferPopup::_validateCreationParam(Params& params) {
    if (!params.holds<std::shared_ptr<api::ShopOffer>>())
        return false;
    std::shared_ptr<api::ShopOffer> offer = params.getValue<std::shared_ptr<api::ShopOffer>>();
    if (!single_offer::canShow(offer.get()))
        return false;
    mOffer = std::move(offer);
    return true;
}

void LimitedByPopupOfferPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* panel = single_offer::createPanel(ShopOfferUI::createOfferItem(mOffer.get(), this));
    panel->addChild(createWarning(panel->getSize().x));

    const auto close = [this] { _showWarningPopup(); };
    UIElement* closeButton = single_offer::createCloseButton(close);
    closeButton->setZOrder(10);
    root->addChild(closeButton);
    root->addChild(panel);
    _createScreenBtn(close);

    single_offer::reportSeen(mOffer);
    regEvent<game_event::Id::ShopPurchaseGranted>([this] {
        if (single_offer::isDone(*mOffer))
            _close();
    });
}

void LimitedByPopupOfferPopup::_onHideAnimFinished() {
    releaseOfferImages();
}

void LimitedByPopupOfferPopup::onBackButtonPressed() {
    if (_isInputAllowed())
        _showWarningPopup();
}

void LimitedByPopupOfferPopup::_onOfferButton(int action, const void*) {
    if (action == Buy)
        confirmBuyOffer(mOffer, true, this);
}

void LimitedByPopupOfferPopup::_showWarningPopup() {
    YesNoDialog::DialogButton buttons[] = {
        {3, "IDS_COMMON_BUTTON_CLOSE"},
        {0, "IDS_SHOPS_SINGLE_OFFER_WARNING_POPUP_CANCEL"},
    };
    // The decline always reaches the shop; the popup closes only while it lives.
    buttons[0].onClickPlain = [offer = mOffer, alive = getLivenessToken(), this] {
        api::protocol::action_declineOffer(offer->getId());
        offer->markRemoved();
        if (!alive.expired())
            _close();
    };
    YesNoDialog::PopupParam param(0, "IDS_SHOPS_SINGLE_OFFER_WARNING_POPUP_TITLE",
                                  "IDS_SHOPS_SINGLE_OFFER_WARNING_POPUP_DESC", buttons, 2, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Params(pointer), nullptr);
}

} // namespace shop::ui
