// The premium shop's discount tab: the daily, weekly and monthly sub-tabs,
// each a row of offer cards with its buy button, the offer wall first in the
// daily row, and the quest hand on the first free daily card.
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/Shop/Api/Logics/reward_room.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopProfitOffersConfirmPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/shop_sub_tabs.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using ProfitLogic = api::ShopProfitOffersLogic;
using ProfitType = ProfitLogic::ShopType;
using gameAPI::resource::Type;

struct SubTab {
    const char* label;
    const char* side;
    float x;
    uint32_t possibilities[2];
    uint32_t tint;
    const char* analyticsName;
};

constexpr SubTab kSubTabs[] = {
    {"IDS_SHOPS_BUTTON_DAILY", "left", -241.0f, {44, 47}, 0xFFFFA3A3u, "daily"},
    {"IDS_SHOPS_BUTTON_WEEKLY", "center", 0.0f, {45, 48}, 0xFF62E2FFu, "weekly"},
    {"IDS_SHOPS_BUTTON_MONTHLY", "right", 241.0f, {46, 49}, 0xFF55ED3Bu, "monthly"},
};
constexpr uint32_t kFreePossibility = 47;
constexpr uint32_t kBannerTextColor = 0xFFFFF4A9u;
constexpr float kCardStep = 306.0f;
constexpr float kScrollerLeft = 215.0f;
constexpr glm::vec2 kCardSize{280.0f, 395.0f};
constexpr glm::vec2 kPreviewSize{280.0f, 270.0f};
constexpr int kCardPieceKind = static_cast<int>(Type::Num);
constexpr int kQuestMarkerKind = 7;
constexpr ui_popup_queue::Priority kRewardQueuePriority{4};

// The resource kinds a card's construct shows, in priority order, each with
// its picture.
struct ConstructSprite {
    Type kind;
    const char* sprite;
};
constexpr ConstructSprite kConstructSprites[] = {
    {Type::Gold, "shop_construct_gold_5"},
    {Type::Oil, "shop_construct_oil"},
    {Type::OilPerMinute, "shop_construct_oil"},
    {Type::Steel, "shop_construct_steel"},
    {Type::SteelPerMinute, "shop_construct_steel"},
    {Type::Money, "shop_construct_money"},
    {Type::MoneyPerMinute, "shop_construct_money"},
    {Type::UnitExp, "shop_construct_unit_exp"},
    {Type::UnitExpPerMinute, "shop_construct_unit_exp"},
    {Type::CommanderExp, "shop_construct_commander_exp"},
    {Type::CommanderExpPerMinute, "shop_construct_commander_exp"},
    {Type::Folders, "shop_construct_folder"},
    {Type::EpicDogTags, "shop_construct_dog_tag"},
};
constexpr size_t kMaxConstructPieces = 3;

using sub_tabs::param;
using sub_tabs::textStyle;

unsigned countOf(const std::vector<gameAPI::RewardItem>& items) {
    uint64_t total = 0;
    for (const gameAPI::RewardItem& item : items)
        total += item.getCount();
    return static_cast<unsigned>(std::min<uint64_t>(total, UINT32_MAX));
}

bool isOfferWallEnabled() {
    return video_ads::api::VideoAds::get() && video_ads::api::TapjoyLogic::isEnabled();
}

// The first unit, else equipment, else medal of the reward as a card.
UIElement* firstItemCard(const gameAPI::Reward& reward) {
    for (gameAPI::RewardItem::Type kind :
         {gameAPI::RewardItem::Type::Unit, gameAPI::RewardItem::Type::Equipment,
          gameAPI::RewardItem::Type::Medal}) {
        const std::vector<gameAPI::RewardItem> items = reward.getItemsByType(kind);
        if (items.empty())
            continue;
        UIElement* card = ui_lib::reward::itemCard(items.front());
        if (card)
            card->scaleToSize(card->getSize() * 0.4f, true);
        return card;
    }
    return nullptr;
}

// The masked preview of a card: its item card and resource pictures placed
// by the construct layout, and the reward's compact row.
void addPreview(UIElement* root, const gameAPI::Reward& reward, bool withFlag) {
    UIElement* preview = ui_lib::empty::create("Preview", kPreviewSize, glm::vec2(0.0f));
    preview->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    preview->getProp<UIPMask>()->setMaterial("shop_preview_mask", false);
    root->addChild(preview);

    std::vector<UIElement*> pieces;
    std::vector<Type> kinds;
    if (UIElement* card = firstItemCard(reward)) {
        pieces.push_back(card);
        kinds.push_back(static_cast<Type>(kCardPieceKind));
    }
    const gameAPI::Resources resources = reward.getResources();
    std::vector<const char*> used;
    for (const ConstructSprite& sprite : kConstructSprites) {
        if (pieces.size() >= kMaxConstructPieces)
            break;
        if (resources.getAmount(sprite.kind) == 0 ||
            std::find(used.begin(), used.end(), sprite.sprite) != used.end())
            continue;
        used.push_back(sprite.sprite);
        pieces.push_back(ui_lib::image::create("Construct", sprite.sprite, glm::vec2(0.0f)));
        kinds.push_back(sprite.kind);
    }
    const std::vector<lib::ConstructPlace>& places = lib::getConstructLayout(kinds);
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->setPos(places[i].pos, true);
        pieces[i]->setZOrder(20 - places[i].depth);
        pieces[i]->setMask(preview, true);
        root->addChild(pieces[i]);
    }
    UIElement* row = ui_lib::reward::available(reward, false, withFlag, 0.22f, {0.0f, 69.0f}, 1000,
                                               ui_lib::reward::LockedType::None, 0.0f, 0.0f, false,
                                               ui_lib::reward::CollectedType::Marker);
    if (row) {
        row->setZOrder(30);
        root->addChild(row);
    }
}

void addOldPrice(UIElement* root, const String& oldPrice) {
    UIElement* text = ui_lib::text::create(
        "OldPrice", oldPrice.data(), {190.0f, -1.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFF0000u, true), {0.0f, 116.0f}, true);
    root->addChild(text);
    UIElement* cross = ui_lib::image::create("Cross", "offer_cross", glm::vec2(0.0f));
    cross->setSize({text->getSize().x, cross->getSize().y});
    cross->setZOrder(1);
    text->addChild(cross);
}

void addBenefitCorner(UIElement* root, uint32_t benefit) {
    UIElement* corner = ui_lib::image::create("Benefit", "shop_benefit_corner", glm::vec2(0.0f));
    corner->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    corner->setZOrder(25);
    root->addChild(corner);
    UIElement* text = ui_lib::text::createLocalized(
        "Text", "IDS_SHOPS_BENEFIT", param("&value", std::to_string(benefit)), {270.0f, 50.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S17, kBannerTextColor, false), {-17.0f, -19.0f}, true);
    text->getProp<UIPText>()->setRotation(-45.0f);
    corner->addChild(text);
}

void markSoldOut(UIElement* card, UIElement* root) {
    card->setDisabled(true, true);
    card->setSaturation(0.0f, true);
    card->setAlpha(0.4f, true);
    UIElement* stamp = ui_lib::text::createLocalized(
        "SoldOut", "IDS_SHOPS_SOLD_OUT", {280.0f, 90.0f},
        textStyle(Font::Name::PobedaBold, Font::Size::S80, 0xFFEEDCB9u, false), {5.0f, -20.0f}, true);
    stamp->getProp<UIPText>()->setRotation(-7.0f);
    stamp->setZOrder(30);
    root->addChild(stamp);
}

// Checks the offer and starts its purchase; whether the confirmation may
// close. The shop's part of the result comes through `onResult`.
bool buyStep(const String& uid, ProfitLogic::Callback onResult) {
    ProfitLogic* logic = ProfitLogic::get();
    if (!logic)
        return true;
    const gameAPI::Purchasable::PurchaseError ready = logic->isReadyToBuy(uid);
    if (ready != gameAPI::Purchasable::NoErrors) {
        ui_lib::notifyRequestError(static_cast<int>(ready));
        return true;
    }
    const gameAPI::Reward& reward = logic->getReward(uid);
    switch (logic->canBuy(uid)) {
    case ProfitLogic::ResultCode::Ok:
        logic->startBuy(uid, std::move(onResult));
        return true;
    case ProfitLogic::ResultCode::UnitsInventoryFull:
        units_logic::ui::lib::showBuyUnitSlotsPopup(true, countOf(reward.getUnits()));
        return false;
    case ProfitLogic::ResultCode::CommandersInventoryFull:
        commanders_logic::ui::lib::showBuyCommanderSlotsPopup(true, countOf(reward.getCommanders()));
        return false;
    case ProfitLogic::ResultCode::NotEnoughResources: {
        gameAPI::Resources cost;
        cost.addResource({Type::Gold, logic->getGoldPrice(uid)});
        resource_tool::showNotEnoughtWarning(cost);
        return true;
    }
    case ProfitLogic::ResultCode::AdsNotAvailable:
        InGameNotification::show(ui_tools::localize("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"));
        return true;
    }
    return true;
}

} // namespace

void ShopByHardPopup::_profitOffersContent() {
    _profitOffersRedrawTabs();
    _profitOffersOnSelectTab(static_cast<ProfitType>(mProfitOffersType), false);
}

void ShopByHardPopup::_profitOffersRedrawTabs() {
    UIElement* content = getRoot() ? getRoot()->getChild("Content") : nullptr;
    if (!content)
        return;
    const ProfitLogic* logic = ProfitLogic::get();
    const float top = _getContentTop();
    const auto makeTab = [&](UIElement* tabs, int index, const std::string& group) {
        const SubTab& sub = kSubTabs[index];
        const auto type = static_cast<ProfitType>(index);
        UIElement* tab = sub_tabs::createTab(tabs, index, sub.side, {sub.x, top - 7.0f});
        UIPButton* button = tab->getProp<UIPButton>();
        button->setTouchFlag(true);
        button->setGroup(group);
        button->setClickCallback(_guarded([this, type] { _profitOffersOnSelectTab(type, true); }));

        if (_hasFreeDiscountOffer(ShopType(ShopTypeEnum::discount), index)) {
            UIElement* marker =
                UIPNotification::createForPossibilities({80.0f, -20.0f}, {kFreePossibility + index}, 0, 1.0f);
            UIElement* banner = ui_lib::image::create("Banner", "timer_banner", glm::vec2(0.0f));
            banner->addChild(ui_lib::text::createLocalized(
                "Text", "IDS_COMMON_BUTTON_FREE", {100.0f, 30.0f},
                textStyle(Font::Name::TahomaBold, Font::Size::S15, kBannerTextColor, false), {0.0f, -4.0f},
                true));
            marker->addChild(banner);
            marker->setZOrder(100);
            tab->addChild(marker);
        }
        const bool selected = index == mProfitOffersType;
        button->setSelected(selected);
        sub_tabs::labelTab(tab, sub.label, selected ? -8.0f : -1.0f);
        if (selected) {
            const uint32_t seconds = logic ? logic->getSecondsLeft(type) : 0;
            const std::string time = ui_tools::timeToShortString(seconds, false).data();
            UIElement* timeText = ui_lib::text::createLocalized(
                "TimeText", "IDS_SHOPS_UPDATE_LEFT_TIME", param("&time", time), {230.0f, 30.0f},
                textStyle(Font::Name::TahomaBold, Font::Size::S14, 0xFFFFFFFFu, true), {0.0f, 8.0f}, true);
            tab->addChild(timeText);
        }
        sub_tabs::markTab(tab, sub.possibilities[0], sub.possibilities[1]);
        return tab;
    };
    sub_tabs::buildRow(content, this, top, {top + 22.0f}, makeTab);
}

void ShopByHardPopup::_profitOffersOnSelectTab(api::ShopProfitOffersLogic::ShopType type, bool animated) {
    int previous = 0;
    UIElement* outer = _selectSubTab(animated, static_cast<int>(type), mProfitOffersType, previous,
                                     [this, type] { _profitOffersOnSelectTab(type, false); });
    if (!outer)
        return;
    mProfitOffersButtons.clear();
    UIElement* content = sub_tabs::replaceContent(outer, *this);

    ProfitLogic* logic = ProfitLogic::get();
    static const std::vector<String> kNone;
    const bool valid = type >= ProfitType::Daily && type < ProfitType::Num;
    const std::vector<String> uids = logic && valid ? logic->getOfferUids(type) : kNone;
    _profitOffersRedrawTabs();
    _createBackground(content);

    UIElement* scroller =
        ui_lib::scroller::create("Scroller", glm::vec2(10.0f), {kScrollerLeft, _getContentTop() + 30.0f});
    scroller->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    content->addChild(scroller);
    float cursor = 0.0f;
    if (type == ProfitType::Daily &&
        _profitOffersCreateCard(String(ProfitLogic::kTapjoyOffer), cursor, scroller))
        cursor += kCardStep;
    for (const String& uid : uids)
        if (_profitOffersCreateCard(uid, cursor, scroller))
            cursor += kCardStep;
    sub_tabs::fitScroller(scroller, *this, kScrollerLeft, 440.0f);
    if (previous != mProfitOffersType)
        _playItemsAnim(true, nullptr);
    if (!valid) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "api::ShopProfitOffersLogic::ShopType"
                                " enum value!!!",
                               "value '%d'", static_cast<int>(type));
        return;
    }
    if (!logic)
        return;
    logic->markSeen(type);
    std::vector<std::string> ids;
    for (const String& uid : uids)
        if (!logic->isFree(uid) && !logic->isAdvertisingOffer(uid) && !ProfitLogic::isTapjoyOffer(uid))
            ids.emplace_back(logic->getProductId(uid).data());
    if (!ids.empty()) {
        const std::string list =
            std::string("ProfitOffers_") + kSubTabs[static_cast<int>(type)].analyticsName;
        game_analytics::logViewItemList(list.c_str(), ids);
    }
}

UIElement* ShopByHardPopup::_profitOffersCreateCard(const String& uid, float x, UIElement* scroller) {
    const bool wall = ProfitLogic::isTapjoyOffer(uid);
    if (wall && !isOfferWallEnabled())
        return nullptr;
    const ProfitLogic* logic = ProfitLogic::get();
    if (!logic)
        return nullptr;
    const gameAPI::Reward& reward = logic->getReward(uid);
    const uint32_t available = logic->getAvailableCount(uid);
    const uint32_t benefit = logic->getProfitability(uid);
    const String oldPrice = logic->getOldPriceText(uid);
    const uint32_t tint = kSubTabs[wall ? 0 : std::clamp(mProfitOffersType, 0, 2)].tint;

    const std::string name = std::string("ShopByHardOffer_") + uid.data();
    int z = 0;
    UIElement* card = _createCardPanel(name.c_str(), kCardSize, tint, z, false);
    UIElement* root = ui_lib::empty::create("Root", kCardSize, glm::vec2(0.0f));
    root->setZOrder(z);
    card->addChild(root);
    if (!reward.isEmpty())
        addPreview(root, reward, !wall);
    if (!oldPrice.empty())
        addOldPrice(root, oldPrice);

    UIElement* buy =
        ui_lib::button::create("ButtonBuy", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                               _guarded([this, uid] { _profitOffersOnBuyButton(uid); }), {0.0f, 160.0f});
    ui_lib::button::setText(logic->getPriceText(uid).data(), Font::Size::S25, buy, 1);
    root->addChild(buy);
    auto handle = std::make_shared<UIElement*>(buy);
    buy->getProp<UIPDestroyCallback>()->setCallback([weak = std::weak_ptr<UIElement*>(handle)](UIElement*) {
        if (auto held = weak.lock())
            *held = nullptr;
    });
    mProfitOffersButtons.emplace_back(uid, std::move(handle));

    card->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    card->setPos({x, 10.0f}, true);
    scroller->getProp<UIPScroller>()->addElement(card);
    _addAnimatedItem(card, 0);

    const int shop = std::clamp(mProfitOffersType, 0, 2);
    if (logic->isFree(uid)) {
        UIElement* marker =
            UIPNotification::createForPossibilities(glm::vec2(0.0f), {kFreePossibility + shop}, 0, 1.0f);
        marker->setAlign(Align::TopCenter);
        root->addChild(marker);
    }
    if (!wall)
        root->addChild(ui_lib::text::createLocalized(
            "Available", "IDS_SHOPS_AVAILABLE_NUM", param("&num", std::to_string(available)), {270.0f, 30.0f},
            textStyle(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu, true), {0.0f, 210.0f}, true));
    if (benefit != 0)
        addBenefitCorner(root, benefit);
    if (available == 0)
        markSoldOut(card, root);
    return card;
}

void ShopByHardPopup::_profitOffersOnBuyButton(const String& uid) {
    const ProfitLogic* logic = ProfitLogic::get();
    if (!logic)
        return;
    const gameAPI::Reward& reward = logic->getReward(uid);
    if (!reward.getUnits().empty() && !api::reward_room::unitsFit(reward)) {
        units_logic::ui::lib::showBuyUnitSlotsPopup(true, 1);
        return;
    }
    if (!reward.getCommanders().empty() && !api::reward_room::commandersFit(reward)) {
        commanders_logic::ui::lib::showBuyCommanderSlotsPopup(true, 1);
        return;
    }
    _buyOffer(uid, true);
}

void ShopByHardPopup::_profitOffersConfirmBuy(String uid) {
    const ProfitLogic* logic = ProfitLogic::get();
    if (!logic)
        return;
    if (logic->getAvailableCount(uid) == 0) {
        InGameNotification::show(ui_tools::localize("IDS_OFFER_IS_EMPTY"));
        return;
    }
    if (ProfitLogic::isTapjoyOffer(uid)) {
        if (video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get())
            ads->getTapjoyLogic().showOfferwall();
        return;
    }
    // The step may run after the shop closed under the confirmation: the
    // purchase still goes through, and its result reaches only the logic.
    auto step = [alive = getLivenessToken(), this, uid] {
        return buyStep(uid, [alive, this](bool success, const gameAPI::Reward& granted) {
            if (!alive.expired())
                _profitOffersOnPurchased(success, granted);
        });
    };
    if (logic->isFree(uid)) {
        step();
        return;
    }
    ShopProfitOffersConfirmPopup::PopupParam param;
    param.offerId = uid;
    param.onConfirm = step;
    param.popupId = mPopupId;
    PopupPage::show(ShopProfitOffersConfirmPopup::getPageName(), Page::Params(param), nullptr);
    game_analytics::logSelectItem(logic->getProductId(uid).data());
}

void ShopByHardPopup::_profitOffersOnPurchased(bool success, const gameAPI::Reward& reward) {
    if (!success)
        return;
    tolmar_fmod::playEvent("Premium_Shop_Purchase");
    _profitOffersRedrawTabs();
    _profitOffersOnSelectTab(static_cast<ProfitType>(mProfitOffersType), false);
    if (reward.isEmpty())
        return;
    const char* page = rewards_logic::ui::RewardPopupParams::getPageName();
    if (!reward.getVideos().empty())
        ui_popup_queue::add(page, UniParam<1024u>(reward), kRewardQueuePriority);
    else
        PopupPage::show(page, Page::Params(reward), nullptr);
}

UIElement* ShopByHardPopup::_profitOffersCardButton(const String& uid) const {
    for (const auto& [cardUid, button] : mProfitOffersButtons)
        if (cardUid == uid)
            return *button;
    return nullptr;
}

bool ShopByHardPopup::_updateQuestsMarkers() {
    bool placed = false;
    UIElement* root = getRoot();
    const ProfitLogic* logic = ProfitLogic::get();
    if (root && logic && mShopType.shopTypeEnum == ShopTypeEnum::discount) {
        for (const ui_quests_markers::Info& marker :
             ui_quests_markers::getMarkersForPage(getName().c_str())) {
            if (marker.kind != kQuestMarkerKind || marker.objectKey.first != 0)
                continue;
            const std::vector<String>& daily = logic->getOfferUids(ProfitType::Daily);
            const auto free = std::find_if(daily.begin(), daily.end(),
                                           [logic](const String& uid) { return logic->isFree(uid); });
            UIElement* button = free != daily.end() ? _profitOffersCardButton(*free) : nullptr;
            if (!button)
                continue;
            ui_quests_markers::createMarkerElem(marker.id, root, button, 100, ui_quests_markers::ClickNone);
            placed = true;
        }
    }
    return PopupPage::_updateQuestsMarkers() || placed;
}

} // namespace shop::ui
