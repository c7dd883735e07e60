#include "sources/Features/Battle/UI/Popup/BattleDebriefingDefeatPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Shop/UI/ShopOffers/shop_offers_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromotePopupParams.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitsInventoryList.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <string>

namespace battle::ui {

namespace {

using Button = ui_lib::button::Color;
using FeatureType = gameAPI::Feature::Type;

// The remote config "game".
constexpr int kGameConfig = 28;
constexpr float kButtonsY = 263.0f;
// The toasts held back while a battle page is open.
constexpr auto kBattleToasts = InGameNotification::Quest;

struct Suggestion {
    const char* image;
    const char* caption;
    const char* popup;
};

const Suggestion& suggestion(BattleDebriefingDefeatPopup::Type type) {
    static const Suggestion kSuggestions[] = {
        {"debriefing_item_level_up", "IDS_BATTLE_DEBRIEFING_UNITS_LEVEL_UP",
         units_logic::ui::UnitsInventoryList::getPageName()},
        {"debriefing_item_rise_up", "IDS_BATTLE_DEBRIEFING_UNITS_RISE_UP",
         units_logic::ui::PromotePopupParams::getPageName()},
        {"debriefing_item_summon", "IDS_BATTLE_DEBRIEFING_UNITS_SUMMON",
         units_logic::ui::SummonPopup::getPageName()},
    };
    return kSuggestions[int(type)];
}

bool offersForcedOffer(FeatureType type) {
    return type == FeatureType::Campaign || type == FeatureType::CampaignSecond ||
           type == FeatureType::PeriodicEvent || type == FeatureType::CampaignFaction;
}

} // namespace

UIElement* BattleDebriefingDefeatPopup::getCollectEffectTarget(const gameAPI::RewardItem&,
                                                               const std::string&) {
    return mTitle;
}

void BattleDebriefingDefeatPopup::onPopupClosed(const std::string& name, const Params&) {
    String closed(name.c_str());
    BasePage::removePageNameSuffix(closed);
    if (closed == rewards_logic::ui::RewardPopupParams::getPageName())
        _exit();
}

void BattleDebriefingDefeatPopup::_onClose() {
    releaseOfferImages();
    shop::ui::ShopByHardPopupParams::setOffersPopupMode(false);
}

bool BattleDebriefingDefeatPopup::_isForcedOfferAllowed(const gameAPI::AttackingFeature* feature) const {
    if (!feature || !offersForcedOffer(feature->getType()) || config::getNum() <= kGameConfig)
        return false;
    const plist::Elem game(config::get(kGameConfig));
    if (!game.getElem("offer_after_defeat_enabled").getBool(false))
        return false;
    const plist::Elem condition = game.getElem("offer_defeated_unlock_condition");
    const plist::Elem stage = condition.getElem("stage");
    const plist::Elem mission = condition.getElem("mission");
    if (!stage.isValid() || !mission.isValid())
        return false;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->isMissionReached(uint32_t(stage.getInt(0) - 1), uint32_t(mission.getInt(0)));
}

void BattleDebriefingDefeatPopup::_onShow() {
    platform::generateUUID(getPopupId());
    mBattleUIContext = BattleUIContext::getInstance();
    gameAPI::AttackingFeature* feature = api::BattleContext::get()->getFeature();
    bool forcedOffer = false;
    if (feature) {
        if (feature->offersRestartOnDefeat()) {
            mCanRestart = true;
            uint32_t needed = 0;
            mRestartVipLevel = feature->canRestartBattle(&needed) ? 0 : needed;
        }
        forcedOffer = _isForcedOfferAllowed(feature);
    }
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::empty::create("Skin", glm::vec2(10.0f), glm::vec2(0.0f)));
    skin->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    ui_tools::pushParent(skin);
    mTitle = ui_tools::placeInParent(
        ui_lib::ribbon::createWithText("IDS_BATTLE_DEBRIEFING_DEFEAT", false, glm::vec2(0.0f, -240.0f)));
    if (forcedOffer) {
        shop::api::ShopOffersLogic::OfferList pushed;
        shop::api::ShopOffersLogic* offers = shop::api::ShopOffersLogic::get();
        if (offers && offers->selectForcedOffer(pushed, nullptr, false, false, false) && !pushed.empty()) {
            offers->rememberForcedOffer();
            shop::ui::ShopByHardPopupParams::setOffersPopupMode(true);
            shop::ui::lib_offers::createContent(getRoot(), skin, this, pushed.front(), true,
                                                feature->getType());
            mOfferSource = int(feature->getType());
        }
    } else {
        _createSuggestion(Type::LevelUp, {-245.0f, 0.0f});
        _createSuggestion(Type::RiseUp, {0.0f, 0.0f});
        _createSuggestion(Type::Summon, {245.0f, 0.0f});
    }
    const std::weak_ptr<const int> alive = getLivenessToken();
    const auto leave = [this, alive] {
        if (!alive.expired())
            _onLeave();
    };
    if (!mCanRestart) {
        ui_tools::placeInParent(ui_lib::button::create("OkBtn", ui_lib::button::Type::Normal,
                                                       forcedOffer ? Button::Color2 : Button::Color0,
                                                       "IDS_COMMON_BUTTON_OK", leave, {0.0f, kButtonsY}));
    } else {
        ui_tools::placeInParent(ui_lib::button::create("LeaveBtn", ui_lib::button::Type::Normal,
                                                       Button::Color3, "IDS_COMMON_BUTTON_LEAVE_BATTLE",
                                                       leave, {-126.0f, kButtonsY}));
        UIElement* restart = ui_tools::placeInParent(
            ui_lib::button::create("RestartBtn", ui_lib::button::Type::Normal, Button::Color1,
                                   "IDS_BATTLE_DEBRIEFING_BUTTON_RESTART",
                                   [this, alive] {
                                       if (!alive.expired())
                                           _onRestart();
                                   },
                                   {126.0f, kButtonsY}));
        if (mRestartVipLevel != 0)
            restart->setSaturation(0.0f, true);
    }
    ui_tools::clearParents();
}

void BattleDebriefingDefeatPopup::_createSuggestion(Type type, const glm::vec2& pos) {
    const Suggestion& item = suggestion(type);
    UIElement* background = ui_tools::placeInParent(
        ui_lib::image::create(String("Suggestion_%d", int(type)).data(), "debriefing_item_bkg", pos));
    UIElement* button = ui_lib::empty::create("Button", glm::vec2(10.0f), glm::vec2(0.0f));
    UIPButton* prop = button->getProp<UIPButton>();
    prop->setUseMaterialSize(true);
    prop->setHighlight(true);
    prop->setStateInfo(0, item.image);
    const char* popup = item.popup;
    prop->setClickCallback([popup] {
        // The loss is the feature's to hear while the battle's session lasts:
        // the page it closes goes only once the owner is entered again.
        _reportLoss();
        ui_popup_queue::add(popup, ui_popup_queue::Priority{1});
        page_context::gotoPageAfterContext(page_context::PageInfo());
    });
    background->addChild(button);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 2.0f);
    UIElement* caption = ui_lib::text::createLocalized("Caption", item.caption, glm::vec2(200.0f, -2.0f),
                                                       style, glm::vec2(0.0f, -159.0f), true);
    caption->setZOrder(4);
    caption->setAnchor(UIElement::Anchor::TopCenter);
    background->addChild(caption);
}

void BattleDebriefingDefeatPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {UIEffectItem(kBackLayerName, glm::vec2(0.0f), false), UIEffectItem("Skin", glm::vec2(0.0f), false)},
        nullptr, kShowDelay);
}

void BattleDebriefingDefeatPopup::_onShowAnimFinished() {
    InGameNotification::setPaused(kBattleToasts, false);
    video_ads::ui::lib::tryShowMegaForceAd(false, nullptr, false);
}

void BattleDebriefingDefeatPopup::_onOfferButton(int action, const void* data) {
    if (action != Buy || !data)
        return;
    shop::api::ShopOffersLogic* offers = shop::api::ShopOffersLogic::get();
    if (offers)
        confirmBuyOffer(offers->findOffer(*static_cast<const String*>(data)), true, this);
}

void BattleDebriefingDefeatPopup::_reportOffersClosed() const {
    const shop::api::ShopOffersLogic* offers = shop::api::ShopOffersLogic::get();
    if (mOfferSource == kNoOffer || !offers)
        return;
    shop::api::protocol::action_playerCloseOffersPopup(
        true, offers->getSeenInPopup(), offers->getCurrentPopupId(), FeatureType(mOfferSource));
}

void BattleDebriefingDefeatPopup::_onLeave() {
    _reportOffersClosed();
    _exit();
}

void BattleDebriefingDefeatPopup::_onRestart() {
    _reportOffersClosed();
    _restart();
}

void BattleDebriefingDefeatPopup::_reportLoss() {
    api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (battlefield && battlefield->isFinished() &&
        battlefield->getFinishInfo().result < gameAPI::BattleResult::Num)
        battlefield->sendBattleResult();
}

UIElement* BattleDebriefingDefeatPopup::_addGlowingSkin(UIElement* root) {
    const auto layer = [](UIElement* parent, const char* name, UIPScreenResizable::Mode mode, int zOrder) {
        UIElement* elem = ui_lib::empty::create(name, {10.0f, 10.0f}, glm::vec2(0.0f));
        parent->addChild(elem);
        elem->getProp<UIPScreenResizable>()->setMode(mode, true);
        elem->setZOrder(zOrder);
        return elem;
    };
    const auto glow = [](UIElement* fx, const char* name, const glm::vec2& pos, const glm::vec2& size,
                         float alpha, bool additive) {
        UIElement* image = ui_lib::image::create(name, "glow", pos);
        image->getProp<UIPImage>()->setColor(0xFF9E1A00u);
        image->getProp<UIPImage>()->setAdditive(additive);
        image->setSize(size);
        image->setAlpha(alpha, false);
        image->setAlign(UIElement::Align::TopCenter);
        fx->addChild(image);
    };
    UIElement* skin = layer(root, "Skin", UIPScreenResizable::ParentSize, 10);
    UIElement* fx = layer(skin, "FX", UIPScreenResizable::Screen, 2);
    glow(fx, "Glow", {0.0f, -279.0f}, {2005.5f, 2094.5f}, 0.5f, false);
    glow(fx, "Glow2", {0.0f, -618.0f}, {1024.0f, 1418.5f}, 0.25f, true);
    return skin;
}

void BattleDebriefingDefeatPopup::_exit() {
    _reportLoss();
    if (mBattleUIContext)
        mBattleUIContext->exitAfterDefeat([] { page_context::goBackFromBattle(0, false); });
}

void BattleDebriefingDefeatPopup::_restart() {
    if (!mBattleUIContext)
        return;
    const uint32_t neededVipLevel = mRestartVipLevel;
    mBattleUIContext->restartAfterDefeat([neededVipLevel] {
        if (neededVipLevel != 0) {
            InGameNotification::show(
                ui_tools::localizeWithParams("IDS_BATTLE_DEBRIEFING_NECESSARY_VIP_LEVEL",
                                             {{"&level", std::to_string(neededVipLevel), nullptr}})
                    .c_str());
            return;
        }
        _reportLoss();
        page_context::requestFeatureUpdate(api::BattleContext::get()->getFeature());
    });
}

void registerBattleDebriefingDefeatPopup() {
    static PopupCreator<BattleDebriefingDefeatPopup> battleDebriefingDefeatPopup{
        BattleDebriefingDefeatPopup::kPageName, {1, 1}};
}

} // namespace battle::ui
