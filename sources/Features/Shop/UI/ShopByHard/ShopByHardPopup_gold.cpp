// The premium shop's gold tab: the rewarded-video card that opens its row,
// the gold pack cards and the pack's confirmation and purchase.
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/Shop/Api/Logics/ShopGoldPacks.h"
#include "sources/Features/Shop/Api/shop_store.h"
#include "sources/Features/Shop/UI/ShopByHard/shop_by_hard_tabs.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>
#include <string>
#include <vector>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using tabs::style;

constexpr const char* kVideoCardName = "video_add";
constexpr glm::vec2 kCardSize{210.0f, 472.0f};
constexpr glm::vec2 kVideoCardPos{105.0f, 246.0f};
constexpr glm::vec2 kCardAdvance{224.0f, 0.0f};
constexpr uint32_t kGoldColor = 0xFFFFE950u;
constexpr uint32_t kBannerColor = 0xFFFFF4A9u;
// Every tenth press on the first pack's picture offers this pack.
constexpr const char* kSecretPack = "krugold099";
constexpr int kSecretPresses = 10;
// The reward kind of VIP points.
constexpr auto kVipPoints = gameAPI::resource::Type::VipPoints;

// The video ads' own check: a player who paid sees no card unless the set
// is open to payers.
bool adSetShown(const video_ads::api::AdSetLogic* logic) {
    return logic && logic->isEnabled() && !logic->isClosedToPayer();
}

// The card in the gold tab's scroller; null without one.
UIElement* videoCard(const UIElement* content) {
    const UIElement* scroller = content->getChild("Scroller");
    const UIPScroller* scrolling = scroller ? scroller->findProp<UIPScroller>() : nullptr;
    UIElement* container = scrolling ? scrolling->getContainer() : nullptr;
    return container ? container->getChild(kVideoCardName) : nullptr;
}

// A card's button, at the foot of the card.
UIElement* button(ui_lib::button::Color color, std::function<void()> action) {
    return ui_lib::button::create("Button", ui_lib::button::Type::Normal, color, std::move(action), {0.0f, 199.0f});
}

// "shop_construct_gold_1" ... "_5", then "_6" for every later index.
std::string packPicture(int index) {
    char name[48];
    std::snprintf(name, sizeof(name), "shop_construct_gold_%u", static_cast<unsigned>(index < 5 ? index + 1 : 6));
    return name;
}

// The pack's total over its base; 0 for a base of 0, which has no bonus to
// show.
float bonusRatio(int base, uint32_t total) {
    return base > 0 ? static_cast<float>(total) / static_cast<float>(base) : 0.0f;
}

bool hasBonus(int base, uint32_t total) {
    return base > 0 && static_cast<uint32_t>(base) < total;
}

void addBonusBanner(UIElement* holder, float ratio) {
    UIElement* banner = ui_lib::image::create("Banner", "shop_banner_discount", {0.0f, 107.0f});
    holder->addChild(banner);
    char text[48];
    std::snprintf(text, sizeof(text), "<sz:25>x</sz>%d", static_cast<int>(ratio));
    banner->addChild(ui_lib::text::create("Ratio", text, {100.0f, 40.0f},
                                          style(Font::Name::TahomaBold, Font::Size::S30, kBannerColor),
                                          {-50.0f, -7.0f}, true));
    banner->addChild(ui_lib::text::createLocalized("Bonus", "IDS_SHOPS_GOLD_BONUS", {85.0f, 40.0f},
                                                   style(Font::Name::TahomaBold, Font::Size::S15, kBannerColor),
                                                   {26.0f, -5.0f}, true));
}

void addAmounts(UIElement* holder, int base, uint32_t total) {
    const bool bonus = hasBonus(base, total);
    holder->addChild(ui_lib::text::create("Amount", ui_tools::numberToString(total, false).data(), {270.0f, 40.0f},
                                          style(Font::Name::TahomaBold, Font::Size::S25, kGoldColor),
                                          {0.0f, bonus ? -146.0f : -156.0f}, true));
    if (!bonus)
        return;
    UIElement* old = ui_lib::text::create("BaseAmount", ui_tools::numberToString(base, false).data(),
                                          {270.0f, 40.0f},
                                          style(Font::Name::TahomaBold, Font::Size::S17, kGoldColor),
                                          {0.0f, -169.0f}, true);
    old->setAlpha(0.7f, false);
    holder->addChild(old);
    UIElement* cross = ui_lib::image::create("Cross", "offer_cross", glm::vec2(0.0f));
    cross->setSize({old->getSize().x + 10.0f, cross->getSize().y});
    old->addChild(cross);
}

// The pack's purchase from the confirmation: the store's answer always
// grants through the logic; the sound, the rebuild and the reward popup's
// listener only while the shop lives.
void buyPack(ShopByHardPopup& shop, unsigned index) {
    api::ShopGoldPacks* packs = api::ShopGoldPacks::get();
    if (!packs)
        return;
    const int error = packs->checkPurchase(static_cast<int>(index));
    if (error != gameAPI::Purchasable::NoErrors) {
        ui_lib::notifyRequestError(error);
        return;
    }
    packs->buy(static_cast<int>(index), [alive = shop.getLivenessToken(), shop = &shop](bool success,
                                                                                       const gameAPI::Reward& reward) {
        if (!success)
            return;
        const bool shown = !alive.expired();
        if (shown) {
            tolmar_fmod::playEvent("Premium_Shop_Purchase");
            shop->_onSelectTab(shop->getShopType(), false, true);
        }
        if (!reward.isEmpty())
            PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(reward),
                            shown ? shop : nullptr);
    });
}

} // namespace

// ---- Rewarded-video card

glm::vec2 ShopByHardPopup::_videoAdsContent(glm::vec2 pos, glm::vec2 advance, unsigned int, UIElement* scroller) {
    video_ads::api::AdSetLogic* logic = video_ads::api::AdSetLogic::get();
    UIElement* content = tabs::content(*this);
    if (!adSetShown(logic) || !content || !scroller)
        return pos;
    if (UIElement* old = videoCard(content))
        old->destroy();

    int z = 0;
    UIElement* card = _createCardPanel(kVideoCardName, kCardSize, 0xFF00CCFFu, z, false);
    card->setPos(pos, true);
    card->setAlign(Align::CenterLeft);
    scroller->getProp<UIPScroller>()->addElement(card);
    _addAnimatedItem(card, 0);
    UIElement* inner = ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f));
    inner->setZOrder(z);
    card->addChild(inner);
    UIElement* marker = UIPNotification::createForPossibility(146, 0, glm::vec2(0.0f), 1.0f);
    marker->setAlign(Align::TopCenter);
    card->addChild(marker);

    inner->addChild(ui_lib::text::createLocalized("Title", "IDS_SHOPS_VIDEO_ADS_TITLE_BRIEFING", {270.0f, 60.0f},
                                                  style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu, true),
                                                  {0.0f, -207.0f}, true));
    const int steps = logic->getMilestonesCount();
    const int watched = logic->getNextMilestoneIndex();
    UIElement* bar = ui_lib::progress_bar::createColor2("Progress", {180.0f, 60.0f}, {0.0f, -146.0f}, true);
    ui_lib::progress_bar::setValue(nullptr, static_cast<uint64_t>(watched), static_cast<uint64_t>(steps), bar);
    inner->addChild(bar);
    UIElement* crate = ui_lib::image::create("Crate", "video_ads_crate", glm::vec2(0.0f), 0.6f);
    UIElement* wreath = ui_lib::wreath::create(glm::vec2(0.0f), 0xFF0098E6u, false, 0, 0.8f);
    wreath->setZOrder(-1);
    crate->addChild(wreath);
    inner->addChild(crate);
    inner->addChild(ui_lib::text::createLocalized("Hint", "IDS_SHOPS_VIDEO_ADS_HINT", {200.0f, 50.0f},
                                                  style(Font::Name::TahomaBold, Font::Size::S17, 0xFFE0E0E0u, true),
                                                  {0.0f, 138.0f}, true));

    if (logic->canCollectMainPrize()) {
        UIElement* collect = button(ui_lib::button::Color::Color0, [this, alive = getLivenessToken()] {
            video_ads::api::AdSetLogic* adSet = video_ads::api::AdSetLogic::get();
            if (!adSet)
                return;
            adSet->collectMainPrize([this, alive](const gameAPI::Reward& reward) {
                if (reward.isEmpty())
                    return;
                PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(reward),
                                alive.expired() ? nullptr : this);
            });
        });
        ui_lib::button::setText("IDS_COMMON_BUTTON_COLLECT", Font::Size::S20, collect, 1);
        inner->addChild(collect);
    } else if (logic->canShowMilestoneAd(nullptr)) {
        crate->getProp<UIPButton>()->setClickCallback(
            [] { PopupPage::show("VideoAdsCrateRewardsPopup", Page::Params(), nullptr); });
        UIElement* view = button(ui_lib::button::Color::Color1,
                                 [this] { PopupPage::show("VideoAdsBriefingPopup", Page::Params(), this); });
        ui_lib::button::setIconAndText("icon_video", "IDS_COMMON_BUTTON_VIEW", view, Font::Size::S20, 1.0f);
        inner->addChild(view);
    } else if (logic->getSecondsUntilNextMilestone() > 0) {
        UIElement* wait = button(ui_lib::button::Color::Color4, nullptr);
        inner->addChild(wait);
        // At 0 the card this timer lives on is replaced: nothing is touched
        // after the rebuild.
        wait->getProp<UIPTimer>()->start(
            [] {
                const video_ads::api::AdSetLogic* adSet = video_ads::api::AdSetLogic::get();
                return adSet ? adSet->getSecondsUntilNextMilestone() : 0u;
            },
            [this](UIElement* elem, unsigned seconds) {
                if (seconds == 0) {
                    _videoAdsRefresh();
                    return;
                }
                const std::string label = ui_tools::localizeWithParams(
                    "IDS_SHOPS_VIDEO_ADS_RESTARTS_IN",
                    {tabs::param("&time", ui_tools::timeToShortString(seconds, false).data())});
                ui_lib::button::setText(label.c_str(), Font::Size::S14, elem, 2);
            });
    }
    return pos + advance;
}

void ShopByHardPopup::_videoAdsRefresh() {
    if (!adSetShown(video_ads::api::AdSetLogic::get())) {
        _recreateTabs();
        return;
    }
    UIElement* content = tabs::content(*this);
    if (UIElement* card = content ? videoCard(content) : nullptr)
        _videoAdsContent(card->getPos(), kCardAdvance, 0, content->getChild("Scroller"));
}

// ---- Gold packs

void ShopByHardPopup::_goldContent() {
    UIElement* content = tabs::content(*this);
    if (!content)
        return;
    _createBackground(content);
    UIElement* scroller = ui_lib::scroller::create("Scroller", glm::vec2(10.0f), {kContentLeft + 10.0f, _getContentTop()});
    scroller->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    content->addChild(scroller);
    UIPScroller* scrolling = scroller->getProp<UIPScroller>();

    glm::vec2 cursor = _videoAdsContent(kVideoCardPos, kCardAdvance, 0, scroller);
    api::ShopGoldPacks* packs = api::ShopGoldPacks::get();
    std::vector<std::string> listed;
    const int count = packs ? packs->getPacksCount() : 0;
    for (int index = 0; index < count; ++index) {
        if (packs->isHidden(index))
            continue;
        listed.push_back(api::store::itemOfProduct(packs->getItemId(index)).data());
        int z = 0;
        UIElement* card = _createCardPanel(static_cast<unsigned>(index), kCardSize, 0xFFFFD24Au, z, false);
        card->setPos(cursor, true);
        card->setAlign(Align::CenterLeft);
        scrolling->addElement(card);
        _addAnimatedItem(card, 0);
        cursor += kCardAdvance;
        UIElement* holder = ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f));
        holder->setZOrder(z);
        card->addChild(holder);

        char title[48];
        std::snprintf(title, sizeof(title), "IDS_SHOPS_GOLD_PACK_%d", packs->getVisualIndex(index));
        holder->addChild(ui_lib::text::createLocalized("Title", title, {270.0f, 60.0f},
                                                       style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu, true),
                                                       {0.0f, -207.0f}, true));
        const int base = packs->getGold(index);
        const uint32_t total = packs->getGoldWithBonus(index);
        addAmounts(holder, base, total);
        UIElement* picture = ui_lib::image::create("Picture", packPicture(index).c_str(), {0.0f, 12.0f});
        picture->getProp<UIPImage>()->setNearestFilter(true);
        holder->addChild(picture);
        if (index == 0) {
            UIElement* secret = ui_lib::empty::create("hidden_inapp", picture->getSize(), {0.0f, 12.0f});
            secret->setTag(0);
            secret->getProp<UIPButton>()->setClickCallback([this, secret] {
                secret->setTag((secret->getTag() + 1) % kSecretPresses);
                if (secret->getTag() != 0)
                    return;
                const api::ShopGoldPacks* known = api::ShopGoldPacks::get();
                const int secretIndex = known ? known->findPackIndex(kSecretPack) : -1;
                if (secretIndex >= 0)
                    _goldConfirmBuy(static_cast<unsigned>(secretIndex));
            });
            holder->addChild(secret);
        }
        if (bonusRatio(base, total) > 1.0f)
            addBonusBanner(holder, bonusRatio(base, total));
        UIElement* buy = button(ui_lib::button::Color::Color0,
                                [this, index] { _goldConfirmBuy(static_cast<unsigned>(index)); });
        ui_lib::button::setText(packs->getPriceText(index).data(), Font::Size::S30, buy, 1);
        holder->addChild(buy);
    }

    UIElement* spacer = ui_lib::empty::create("Spacer", glm::vec2(1.0f),
                                              {cursor.x - kCardAdvance.x + kVideoCardPos.x, cursor.y});
    spacer->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    scrolling->addElement(spacer);
    // Updated while 10 high, the row stays 10 high at the scroller's top, so
    // the cards' y of 246 centres them in the sized scroller.
    scrolling->updateContent();
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [this](UIElement* elem) {
            if (UIElement* root = getRoot())
                elem->setSize({root->getSize().x - kContentLeft - 10.0f, 492.0f});
        },
        true);
    if (!listed.empty())
        game_analytics::logViewItemList("ShopGold", listed);
}

void ShopByHardPopup::_goldConfirmBuy(unsigned int index) {
    const api::ShopGoldPacks* packs = api::ShopGoldPacks::get();
    if (!packs)
        return;
    const int at = static_cast<int>(index);
    const int base = packs->getGold(at);
    const uint32_t total = packs->getGoldWithBonus(at);
    const bool bonus = hasBonus(base, total);
    const std::vector<UIPLocalizable::FormatParam> params = {
        tabs::param("&base", ui_tools::numberToString(base, false).data()),
        tabs::param("&bonus", ui_tools::numberToString(bonus ? total - static_cast<uint32_t>(base) : 0u, false).data())};

    // A pack without gold lists no empty gold item.
    gameAPI::Reward reward;
    if (total != 0)
        reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, total), true);
    if (const int vip = packs->getVipPoints(at); vip != 0)
        reward.addItem(gameAPI::RewardItem(kVipPoints, static_cast<uint64_t>(vip)), true);
    UIElement* content = ui_lib::empty::create("Content", {629.0f, 208.0f}, glm::vec2(0.0f));
    content->addChild(ui_lib::reward::availableMini(reward, glm::vec2(0.0f), 0, ui_lib::reward::LockedType::None, 0.0f));
    if (bonus)
        content->addChild(ui_lib::text::createLocalized("Desc", "IDS_SHOPS_BUY_CONFIRM_GOLD_DESC", params,
                                                        {580.0f, 25.0f},
                                                        style(Font::Name::TahomaRegular, Font::Size::S15, 0xFF282014u),
                                                        {0.0f, 123.0f}, true));
    const std::string title = ui_tools::localizeWithParams(
        bonus ? "IDS_SHOPS_BUY_CONFIRM_GOLD_TITLE_WITH_BONUS" : "IDS_SHOPS_BUY_CONFIRM_GOLD_TITLE", params);
    YesNoDialog::DialogButton confirm(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"));
    confirm.onClickPlain = [this, alive = getLivenessToken(), index] {
        if (!alive.expired())
            buyPack(*this, index);
    };
    YesNoDialog::PopupParam dialog(0, String(title.c_str()), content, &confirm, 1, false, false);
    YesNoDialog::PopupParam* pointer = &dialog;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
    game_analytics::logSelectItem(api::store::itemOfProduct(packs->getItemId(at)).data());
}

} // namespace shop::ui
