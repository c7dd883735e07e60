#include "sources/Features/Shop/UI/ShopByHard/ShopProfitOffersConfirmPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace shop::ui {
namespace {

using Align = UIElement::Align;

constexpr float kSkinWidth = 696.0f;
constexpr float kMinSkinHeight = 443.0f;
constexpr float kTallSkinHeight = 640.0f;
constexpr float kSkinExtra = 240.0f;
constexpr float kMaxRewardHeight = 400.0f;
constexpr glm::vec2 kRewardPos{0.0f, 20.0f};
constexpr uint32_t kTextColor = 0xFF282014u;

} // namespace

void ShopProfitOffersConfirmPopup::registerPage() {
    static PopupCreator<ShopProfitOffersConfirmPopup> creator{getPageName(), {0, 0}};
}

ShopProfitOffersConfirmPopup::ShopProfitOffersConfirmPopup() = default;

ShopProfitOffersConfirmPopup::~ShopProfitOffersConfirmPopup() = default;

bool ShopProfitOffersConfirmPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mOfferId = param.offerId;
    mOnConfirm = param.onConfirm;
    mPopupId = param.popupId;
    return true;
}

void ShopProfitOffersConfirmPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    const api::ShopProfitOffersLogic* logic = api::ShopProfitOffersLogic::get();
    if (!logic) {
        _failCreation();
        return;
    }
    UIElement* cards = ui_lib::reward::availableMini(logic->getReward(mOfferId), kRewardPos, 6,
                                                     ui_lib::reward::LockedType::None, 0.0f);
    const float rewardHeight = cards ? cards->getSize().y : 0.0f;
    const bool scrolls = rewardHeight > kMaxRewardHeight;
    const float height = std::max(scrolls ? kTallSkinHeight : rewardHeight + kSkinExtra, kMinSkinHeight);
    UIElement* skin = ui_lib::skin::create({kSkinWidth, height}, glm::vec2(0.0f), 2);
    UIElement* paper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(paper);
    skin->addChild(ui_lib::header::create(skin, "IDS_SHOPS_TEMP_PACK_INCLUDE_TITLE"));
    skin->addChild(ui_lib::button::close(false));
    if (cards && scrolls) {
        UIElement* scroller =
            ui_lib::scroller::createVertical("Scroller", {cards->getSize().x, kMaxRewardHeight}, kRewardPos);
        cards->setPos(glm::vec2(0.0f), true);
        scroller->getProp<UIPScroller>()->addElement(cards);
        scroller->getProp<UIPScroller>()->arrangeItems(glm::vec2(0.0f), false);
        paper->addChild(scroller);
    } else if (cards) {
        paper->addChild(cards);
    }
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S15;
    style.color = kTextColor;
    UIPLocalizable::FormatParam available;
    available.tag = "&num";
    available.value = std::to_string(logic->getAvailableCount(mOfferId));
    UIElement* count = ui_lib::text::createLocalized("Count", "IDS_SHOPS_AVAILABLE_NUM", {available},
                                                     {580.0f, 25.0f}, style, {0.0f, 20.0f}, false);
    count->setAlign(Align::BottomCenter);
    paper->addChild(count);
    getRoot()->addChild(skin);
    _createScreenBtn([] {});

    auto confirm = [alive = getLivenessToken(), this] {
        if (!alive.expired())
            _onConfirm();
    };
    UIElement* button = ui_lib::button::create("Button", ui_lib::button::Type::Normal,
                                               ui_lib::button::Color::Color0, confirm, {0.0f, 58.0f});
    if (logic->isGoldOffer(mOfferId))
        ui_lib::button::setIconAndValue("icon_gold", static_cast<long long>(logic->getGoldPrice(mOfferId)),
                                        button);
    else
        ui_lib::button::setTextDefault(logic->getPriceText(mOfferId).data(), button);
    button->setAlign(Align::BottomCenter);
    skin->addChild(button);

    api::protocol::action_playerSeeOfferItems(mOfferId, ShopByHardPopupParams::isOffersPopupMode(), mPopupId,
                                              gameAPI::Feature::Type::Num);
}

void ShopProfitOffersConfirmPopup::_onConfirm() {
    api::protocol::action_playerStartBuyOffer(mOfferId, ShopByHardPopupParams::isOffersPopupMode(), mPopupId,
                                              gameAPI::Feature::Type::Num);
    // The callback may open popups over this one; it decides whether this closes.
    const bool mayClose = mOnConfirm ? mOnConfirm() : true;
    if (mayClose)
        _close();
}

} // namespace shop::ui
