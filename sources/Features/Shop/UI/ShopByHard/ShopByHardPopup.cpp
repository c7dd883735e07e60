#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Shop/Api/Logics/ShopInvestments.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopOfferConfirmPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopProfitOffersConfirmPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopProgressOffersPopup.h"
#include "sources/Features/Shop/UI/ShopByHard/shop_offers_ui_library.h"
#include "sources/Features/Vip/UI/vip_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using ProgressType = api::ShopProgressOffersLogic::ShopType;

constexpr const char* kAttentionAnim = "AdAttentionAnim";
// The banner's part of the opening, started with "OpenPopup".
constexpr const char* kAttentionOpen = "OpenPopupAttention";
constexpr const char* kTabAnimShow = "TabAnimShow";
constexpr const char* kTabAnimHide = "TabAnimHide";
constexpr const char* kItemsAnimShow = "ItemsAnimShow";
constexpr const char* kItemsAnimHide = "ItemsAnimHide";
constexpr glm::vec2 kVipPanelPos{38.0f, 33.0f};
constexpr float kAttentionPanelWidth = 307.0f;
constexpr float kFirstTabY = 10.0f;
constexpr float kTabStep = 72.0f;
constexpr glm::vec2 kTabSlide{100.0f, 0.0f};
constexpr uint32_t kBadgeTextColor = 0xFFFBF5A9u;
// A badge lies over its tab's top edge, reaching down past the middle; it
// cannot rise, as the column clips the first tab's top, so a badged tab's
// label goes down under it.
constexpr float kBadgedLabelDrop = 8.0f;

// The card animation's start offset by kind.
constexpr glm::vec2 kItemOffsets[] = {{-100.0f, 0.0f}, {50.0f, 0.0f}};

class CreatorShopByHardPopup : public GamePageCreator {
public:
    CreatorShopByHardPopup() : GamePageCreator(ShopByHardPopup::ParamTypes::ids()) {
        PagePrerequisites::_reg(this);
    }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new ShopByHardPopup(); }
    // A shop presenting an offer on its own opens and closes at once.
    UniParam<128u> getCreationParam() const override {
        const uint32_t kind = ShopByHardPopupParams::isOffersPopupMode() ? 0 : 2;
        return UniParam<128u>(PopupPage::CreationParam{kind, kind});
    }

private:
    std::string mName = ShopByHardPopupParams::getPageName();
    std::string mCategory;
};

plist::Elem shopMainConfig() {
    const int index = api::ShopOffersLogic::kShopMainConfig;
    return plist::Elem(config::getNum() > index ? config::get(index) : nullptr);
}

bool isTempWithoutOffer(const ShopByHardPopup::CreateTabParams& tab) {
    return tab.shopType.shopTypeEnum == ShopByHardPopup::ShopTypeEnum::temp &&
           (!tab.shopType.offer || !tab.offersTab);
}

std::vector<uint32_t> markerPossibilities(ShopByHardPopup::ShopTypeEnum kind) {
    using Kind = ShopByHardPopup::ShopTypeEnum;
    switch (kind) {
    case Kind::temp:
        return {42, 43};
    case Kind::discount:
        return {44, 45, 46, 47, 48, 49};
    case Kind::gold:
        return {146};
    case Kind::progress:
        return {80, 81, 82};
    default:
        return {};
    }
}

bool allProgressOffersCompleted() {
    const api::ShopProgressOffersLogic* logic = api::ShopProgressOffersLogic::get();
    if (!logic)
        return true;
    for (int type = 0; type < static_cast<int>(ProgressType::Num); ++type)
        if (!logic->isAllCollected(static_cast<ProgressType>(type)))
            return false;
    return true;
}

bool anySubscriptionOffered(const api::ShopSubscription& subscriptions) {
    for (int index = 0; index < api::ShopSubscription::kNumTypes; ++index)
        if (subscriptions.isAvailable(static_cast<api::ShopSubscription::SubscriptionType>(index)))
            return true;
    return false;
}

bool isKindAvailable(ShopByHardPopup::ShopTypeEnum kind) {
    using Kind = ShopByHardPopup::ShopTypeEnum;
    switch (kind) {
    case Kind::discount: {
        const api::ShopProfitOffersLogic* logic = api::ShopProfitOffersLogic::get();
        return logic && logic->hasOffersToBuy();
    }
    case Kind::gold:
        return true;
    case Kind::contracts: {
        const api::ShopInvestments* investments = api::ShopInvestments::get();
        return investments && (investments->isActive(api::ShopInvestments::ContractType(0)) ||
                               investments->isActive(api::ShopInvestments::ContractType(1)));
    }
    case Kind::subscriptions:
        // While none runs the tab sells the boosters.
        return platform::canMakePurchases() && api::ShopAccelerator::get();
    case Kind::progress:
        return !allProgressOffersCompleted();
    case Kind::contract_subscriptions: {
        // Without a subscription on sale the tab would be an empty page.
        const api::ShopSubscription* subscriptions = api::ShopSubscription::get();
        return api::ShopSubscription::isFeatureAvailable() && subscriptions && subscriptions->isReady() &&
               anySubscriptionOffered(*subscriptions);
    }
    default:
        return false;
    }
}

const char* kindIcon(ShopByHardPopup::ShopTypeEnum kind) {
    static const char* const icons[] = {"",         "shop_icon_discount", "icon_gold",        "shop_icon_contracts",
                                        "shop_icon_booster", "shop_icon_progress", "shop_icon_booster"};
    return icons[static_cast<int>(kind)];
}

const char* kindTitle(ShopByHardPopup::ShopTypeEnum kind) {
    static const char* const titles[] = {"",
                                         "IDS_SHOPS_TAB_DISCOUNT",
                                         "IDS_SHOPS_TAB_GOLD",
                                         "IDS_SHOPS_TAB_CONTRACTS",
                                         "IDS_SHOPS_TAB_SUBSCRIPTION",
                                         "IDS_SHOPS_TAB_PROGRESS",
                                         "IDS_SHOPS_TAB_CONTRACT_SUBSCRIPTIONS"};
    return titles[static_cast<int>(kind)];
}

UIElement* timerBanner(const char* text) {
    UIElement* banner = ui_lib::image::create("Banner", "timer_banner", {73.0f, -22.0f});
    banner->setZOrder(30);
    banner->addChild(ui_lib::text::create(
        "Text", text, {100.0f, 30.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, kBadgeTextColor), {0.0f, -4.0f}, true));
    return banner;
}

void makeRoomForBadge(UIElement* button) {
    if (UIElement* label = button->getChild("Label"))
        label->setPos(label->getPos() + glm::vec2(0.0f, kBadgedLabelDrop));
}

// The forced offer the popup queue opens on the mode map: a single offer in
// its own popup, else the shop on the temporary offer's or the contracts' tab.
bool queueForcedOffer() {
    auto* logic = api::ShopOffersLogic::get();
    if (!logic)
        return false;
    constexpr ui_popup_queue::Priority kOrdinary{1};
    api::ShopOffersLogic::OfferList offers;
    if (logic->selectForcedOffer(offers, nullptr, true, false, true) && !offers.empty()) {
        logic->rememberForcedOffer();
        ui_popup_queue::add("LimitedByPopupOfferPopup", UniParam<1024u>(offers.front()), kOrdinary);
        return true;
    }
    offers.clear();
    bool openContracts = false;
    if (!logic->selectForcedOffer(offers, &openContracts, false, false, true))
        return false;
    logic->rememberForcedOffer();
    using Popup = ShopByHardPopup;
    Popup::setOffersPopupMode(true);
    Popup::PopupParam param;
    if (openContracts) {
        param.shopType = Popup::ShopTypeEnum::contract_subscriptions;
    } else {
        param.shopType = Popup::ShopType(Popup::ShopTypeEnum::temp, offers.front());
    }
    ui_popup_queue::add(Popup::getPageName(), UniParam<1024u>(param), kOrdinary);
    return true;
}

} // namespace

void registerPopups() {
    static CreatorShopByHardPopup creator;
    installForcedOffers();
    ShopOfferConfirmPopup::registerPage();
    ShopProfitOffersConfirmPopup::registerPage();
    ShopProgressOffersPopup::registerPage();
}

void installForcedOffers() {
    ui_popup_queue::setForcedOfferQueue(&queueForcedOffer);
}

ShopByHardPopup::ShopByHardPopup() = default;

ShopByHardPopup::~ShopByHardPopup() = default;

std::function<void()> ShopByHardPopup::_guarded(std::function<void()> work) {
    return [alive = getLivenessToken(), work = std::move(work)] {
        if (!alive.expired())
            work();
    };
}

// ---- Opening and closing

bool ShopByHardPopup::_validateCreationParam(Params& params) {
    if (params.holds<PopupParam>()) {
        const PopupParam& popupParam = params.getValue<PopupParam>();
        if (TOLMAR_SOFT_ASSERT(popupParam.shopType.shopTypeEnum < ShopTypeEnum::Num))
            mShopType = popupParam.shopType;
        const int profit = static_cast<int>(popupParam.profitOffersType);
        if (profit >= 0 && profit <= 2)
            mProfitOffersType = profit;
        const int subscription = static_cast<int>(popupParam.subscriptionType);
        if (subscription >= 0 && subscription <= 4)
            mSubscriptionType = subscription;
    } else if (params.holds<ShopType>()) {
        mShopType = params.getValue<ShopType>();
    } else if (params.holds<ShopTypeEnum>()) {
        mShopType = ShopType(params.getValue<ShopTypeEnum>());
    }
    return true;
}

String ShopByHardPopup::_getBlurElementName() {
    return String(isOffersPopupMode() ? kBlurName : "background");
}

void ShopByHardPopup::_onClose() {
    setOffersPopupMode(false);
}

void ShopByHardPopup::_onHideAnimFinished() {
    releaseOfferImages();
    mScrollerElem = nullptr;
    mVipPanel = nullptr;
}

void ShopByHardPopup::_onCloseButton() {
    if (isOffersPopupMode())
        if (api::ShopOffersLogic* logic = api::ShopOffersLogic::get())
            api::protocol::action_playerCloseOffersPopup(true, logic->getSeenInPopup(), logic->getCurrentPopupId(),
                                                         gameAPI::Feature::Type::Num);
    _close();
}

void ShopByHardPopup::onPopupClosed(const std::string& name, const Params&) {
    String closed(name.c_str());
    removePageNameSuffix(closed);
    const std::string plain = closed.data();
    if (plain == "ShopProgressOffersPopup")
        _progressOffersRefresh();
    if (plain == "VideoAdsBriefingPopup")
        _videoAdsRefresh();
    if (plain == "RewardPopup" || plain == "VipNewLevelPopup")
        _recreateTabs();
}

// ---- Showing

void ShopByHardPopup::_onShow() {
    PopupPage::_onShow();
    mShownOffers.clear();
    platform::generateUUID(mPopupId);
    _buildFrame();
    _startAttentionAnim();
    if (!_recreateTabs())
        return;
    regEvent<game_event::Id::VipLevelUp>([this](unsigned) { _updateVipPanel(); });
    tolmar_fmod::playEvent("Open_Premium_Shop");
    tolmar_fmod::playEvent("Premium_Shop_Open");
}

void ShopByHardPopup::_buildFrame() {
    ui_tools::clearParents();
    UIElement* root = getRoot();
    UIElement* screen = ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f));
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);

    UIElement* close = ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                                  [this] { _onCloseButton(); }, {34.0f, 32.0f}, false);
    close->setAlign(Align::TopRight);
    screen->addChild(close);

    using ResourceType = gameAPI::resource::Type;
    mHaveResourcesPanel = ui_lib::resources::have(
        {ResourceType::Gold, ResourceType::Money, ResourceType::Steel, ResourceType::Oil}, {70.0f, 32.0f});
    mHaveResourcesPanel->setAlign(Align::TopRight);
    screen->addChild(mHaveResourcesPanel);

    mVipPanel = vip::ui::lib::panel(true, kVipPanelPos);
    mVipPanel->setAlign(Align::TopLeft);
    screen->addChild(mVipPanel);

    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile && profile->getAccount().isBuyer())
        return;
    UIElement* attention = ui_lib::image::create("AdAttention", "attention_green", {39.0f, 75.0f}, 0.6f);
    attention->setAlign(Align::TopLeft);
    screen->addChild(attention);
    UIElement* addIcon = ui_lib::image::create("AddIcon", "attention_green", glm::vec2(0.0f), 0.6f);
    addIcon->getProp<UIPImage>()->setAdditive(true);
    attention->addChild(addIcon);
    UIElement* panel =
        ui_lib::line::createRect("Panel", {kAttentionPanelWidth, 20.0f}, glm::vec2(0.0f), 0xFF000000u, 0.3f);
    panel->setAnchor(Align::CenterLeft);
    panel->setZOrder(-1);
    attention->addChild(panel);
    UIElement* text = ui_lib::text::createLocalized(
        "Text", "IDS_SHOPS_AD_ATTENTION", {800.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S12, 0xFF00FF36u), {26.0f, 0.0f}, false);
    text->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    panel->addChild(text);
    const float width = text->getSize().x + 40.0f;
    if (width > kAttentionPanelWidth)
        panel->setSize({width, 20.0f});
}

void ShopByHardPopup::_startAttentionAnim() {
    const std::string& label = getName();
    const std::vector<ui_effects::RunningEffect>& running = ui_effects::getRunning();
    if (std::any_of(running.begin(), running.end(), [&](const ui_effects::RunningEffect& run) {
            return run.label == label && run.name == kAttentionAnim;
        }))
        return;
    ui_effects::removePattern(label, kAttentionAnim);
    ui_effects::EffectInfo info(label, kAttentionAnim);
    ui_effects::Step step;
    step.elementPath = "Screen.AdAttention.AddIcon";
    step.affectors = {
        new LoopAnotherUIAffector(new ScaleUIAffector(false, 2, false, 0.0f, 1.2f, 1.0f, 1.85f), 0.0f, 3.0f),
        new LoopAnotherUIAffector(new ScaleUIAffector(false, 0, false, 0.0f, 0.0f, 1.0f, 1.0f / 1.85f), 2.0f,
                                  3.0f),
        new LoopAnotherUIAffector(new AlphaUIAffector(false, false, 0, 0.0f, 0.5f, 0.0f, 1.0f), 0.0f, 3.0f),
        new LoopAnotherUIAffector(new AlphaUIAffector(false, false, 1, 0.5f, 1.0f, 1.0f, 0.0f), 0.0f, 3.0f)};
    info.steps.push_back(std::move(step));
    ui_effects::addPattern(info);
    ui_effects::start(getRoot(), label, label, kAttentionAnim, ui_effects::getEmptyParams(), nullptr);
}

void ShopByHardPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.VipIcon", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.HaveResourcesPanel", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Tabs", {50.0f, 0.0f}, true), UIEffectItem("Content", {-50.0f, 0.0f}, true)},
                    nullptr, 0.3f);
    _initAttentionOpening();
}

void ShopByHardPopup::_initAttentionOpening() {
    const std::string& label = getName();
    ui_effects::removePattern(label, kAttentionOpen);
    ui_effects::EffectInfo info(label, kAttentionOpen);
    auto step = [&info](const char* path, std::vector<UIAffectorsWrapper::UIAffector*> affectors) {
        ui_effects::Step entry;
        entry.elementPath = path;
        entry.affectors = std::move(affectors);
        info.steps.push_back(std::move(entry));
    };
    // Hidden at first, the banner fades in, its panel slides in from the
    // left, and the pulsing icon shows last.
    step("Screen.AdAttention", {new AlphaUIAffector(true, true, 0, 0.0f, 0.0f, 0.0f, 0.0f),
                                new AlphaUIAffector(false, true, 2, 0.4f, 0.7f, 0.0f, 1.0f)});
    step("Screen.AdAttention.Panel", {new PositionUIAffector({-50.0f, 0.0f}, true, 0, 0.0f, 0.0f),
                                      new AlphaUIAffector(true, true, 2, 0.5f, 0.8f, 0.0f, 1.0f),
                                      new PositionUIAffector({50.0f, 0.0f}, true, 2, 0.5f, 0.8f)});
    step("Screen.AdAttention.AddIcon", {new AlphaUIAffector(true, true, 0, 0.6f, 0.6f, 0.0f, 1.0f)});
    ui_effects::addPattern(info);
}

void ShopByHardPopup::_runShowUIEffect() {
    PopupPage::_runShowUIEffect();
    UIElement* root = getRoot();
    if (root && root->getChildByPath("Screen.AdAttention"))
        _startUIEffect(kAttentionOpen);
}

void ShopByHardPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.VipIcon", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.HaveResourcesPanel", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Tabs", {-50.0f, 0.0f}), UIEffectItem("Content", {50.0f, 0.0f})});
}

bool ShopByHardPopup::_onUpdate(float step) {
    if (mRebuildPending) {
        mRebuildPending = false;
        _recreateTabs();
    }
    return PopupPage::_onUpdate(step);
}

void ShopByHardPopup::_updateVipPanel() {
    if (!mVipPanel)
        return;
    UIElement* parent = mVipPanel->getParent();
    mVipPanel->destroy();
    mVipPanel = vip::ui::lib::panel(true, kVipPanelPos);
    mVipPanel->setAlign(Align::TopLeft);
    if (parent)
        parent->addChild(mVipPanel);
}

// ---- Offer reports

void ShopByHardPopup::_onOfferButton(int action, const void* data) {
    switch (action) {
    case ItemCreated:
        _addAnimatedItem(static_cast<UIElement*>(const_cast<void*>(data)), 0);
        break;
    case Refresh:
        // Reports arrive while items are built; one rebuild follows.
        mRebuildPending = true;
        break;
    case Buy:
    case BuyLocked:
        if (data)
            _buyOffer(*static_cast<const String*>(data), action == Buy);
        break;
    default:
        break;
    }
}

void ShopByHardPopup::_buyOffer(const String& offerId, bool canBuyNow) {
    switch (mShopType.shopTypeEnum) {
    case ShopTypeEnum::temp: {
        api::ShopOffersLogic* logic = api::ShopOffersLogic::get();
        confirmBuyOffer(logic ? logic->findOffer(offerId) : nullptr, canBuyNow, this);
        break;
    }
    case ShopTypeEnum::discount:
        _profitOffersConfirmBuy(offerId);
        break;
    default:
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid shop type!", "type: '%d'", static_cast<int>(mShopType.shopTypeEnum));
        break;
    }
}

void ShopByHardPopup::_selectTab(ShopType type) {
    const auto button = mTabButtons.find(type);
    if (button == mTabButtons.end())
        return;
    button->second->getProp<UIPButton>()->setSelected(true);
    _onSelectTab(type, true, false);
}

// ---- Tab column

ShopByHardPopup::TabList ShopByHardPopup::_getCreateTabParams() {
    std::map<int, std::string> ordered;
    // Without an order from the config the tabs keep their own.
    const plist::Elem tabOrder = [] {
        const config::OptionalKeys optional;
        return shopMainConfig().getElem("tabs");
    }();
    for (const plist::Element* entry : tabOrder) {
        const plist::Elem elem(const_cast<plist::Element*>(entry));
        const std::string name = elem.getName();
        if (name == "temp" || !api::Shop::isTabVisible(name.c_str()))
            continue;
        ordered.emplace(elem.getInt(0), name);
    }
    TabList tabs;
    if (api::ShopOffersLogic* logic = api::ShopOffersLogic::get()) {
        for (const std::shared_ptr<api::ShopOffersTab>& tab : logic->getTabs(false)) {
            const api::ShopOffersLogic::OfferList offers = logic->getOffers(tab, true, false);
            const Material* icon = tab->getIconMaterial();
            tabs.push_back({ShopType(ShopTypeEnum::temp, offers.empty() ? nullptr : offers.front()),
                            icon ? icon->getName() : String(), tab->getTitle(), tab});
        }
    }
    for (const auto& [order, name] : ordered) {
        const ShopTypeEnum kind = toShopTypeEnum(name.c_str());
        if (kind == ShopTypeEnum::Num || kind == ShopTypeEnum::temp || !isKindAvailable(kind))
            continue;
        tabs.push_back({ShopType(kind), String(kindIcon(kind)),
                        String(localization::getString(kindTitle(kind), "")), nullptr});
    }
    return tabs;
}

ShopByHardPopup::ShopType ShopByHardPopup::_firstValidShopType(const TabList& tabs) const {
    const auto first = std::find_if(tabs.begin(), tabs.end(), [](const CreateTabParams& tab) {
        return !(tab.shopType.shopTypeEnum == ShopTypeEnum::temp && !tab.shopType.offer);
    });
    return first != tabs.end() ? first->shopType : ShopType(ShopTypeEnum::gold);
}

ShopByHardPopup::ShopType ShopByHardPopup::_getLastValidShopType(const TabList& tabs) const {
    if (tabs.size() < 2)
        return ShopType(ShopTypeEnum::gold);
    const auto last = std::find_if(tabs.rbegin(), tabs.rend(), [](const CreateTabParams& tab) {
        return !(tab.shopType.shopTypeEnum == ShopTypeEnum::temp && !tab.shopType.offer);
    });
    return last != tabs.rend() ? last->shopType : ShopType(ShopTypeEnum::gold);
}

ShopByHardPopup::ShopType ShopByHardPopup::_nextAfter(const TabList& tabs,
                                                      const TabList::const_iterator& entry) const {
    if (entry == tabs.end() || entry + 1 == tabs.end())
        return _getLastValidShopType(tabs);
    return (entry + 1)->shopType;
}

ShopByHardPopup::ShopType ShopByHardPopup::_getValidShopType(const ShopType& requested, const TabList& createTabParams) {
    if (!TOLMAR_SOFT_ASSERT(!createTabParams.empty()))
        return requested;
    auto entryOf = [&createTabParams](ShopTypeEnum kind) {
        return std::find_if(createTabParams.begin(), createTabParams.end(),
                            [kind](const CreateTabParams& tab) { return tab.shopType.shopTypeEnum == kind; });
    };
    switch (requested.shopTypeEnum) {
    case ShopTypeEnum::Num:
        return _firstValidShopType(createTabParams);
    case ShopTypeEnum::temp: {
        const std::shared_ptr<api::ShopOffersTab> offersTab =
            requested.offer ? requested.offer->getTab() : nullptr;
        const auto entry = std::find_if(createTabParams.begin(), createTabParams.end(), [&offersTab](const CreateTabParams& tab) {
            return offersTab && tab.offersTab == offersTab;
        });
        if (!offersTab || entry == createTabParams.end())
            return _firstValidShopType(createTabParams);
        api::ShopOffersLogic* logic = api::ShopOffersLogic::get();
        if (logic && !logic->getOffers(offersTab, true, false).empty())
            return requested;
        const auto next = std::find_if(entry + 1, createTabParams.end(), [](const CreateTabParams& tab) {
            return !(tab.shopType.shopTypeEnum == ShopTypeEnum::temp && !tab.shopType.offer);
        });
        return next != createTabParams.end() ? next->shopType : requested;
    }
    case ShopTypeEnum::discount: {
        const api::ShopProfitOffersLogic* logic = api::ShopProfitOffersLogic::get();
        if (logic && !logic->getOfferUids(api::ShopProfitOffersLogic::ShopType::Daily).empty())
            return requested;
        return _nextAfter(createTabParams, entryOf(ShopTypeEnum::discount));
    }
    case ShopTypeEnum::progress:
        if (!allProgressOffersCompleted())
            return requested;
        return _nextAfter(createTabParams, entryOf(ShopTypeEnum::progress));
    default:
        return requested;
    }
}

bool ShopByHardPopup::_recreateTabs() {
    UIElement* root = getRoot();
    UIElement* screen = root ? root->getChild("Screen") : nullptr;
    if (!screen)
        return false;
    mRebuildPending = false;
    mTabTimers.clear();
    if (UIElement* old = screen->getChild("Tabs"))
        old->destroy();

    char group[64];
    std::snprintf(group, sizeof(group), "ShopByHardTabs_%d", static_cast<int>(reinterpret_cast<uintptr_t>(this)));
    UIPButton::createGroup(group);
    mTabButtons.clear();
    UIElement* tabsElem = ui_lib::empty::create("Tabs", glm::vec2(10.0f), glm::vec2(0.0f));
    tabsElem->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    tabsElem->setZOrder(100);
    screen->addChild(tabsElem);
    mScrollerElem = ui_lib::scroller::createVertical("Scroller", {275.0f, 490.0f}, {-45.0f, 18.0f});
    mScrollerElem->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    tabsElem->addChild(mScrollerElem);

    const TabList tabs = _getCreateTabParams();
    if (tabs.empty()) {
        _close();
        return false;
    }
    mShopType = _getValidShopType(mShopType, tabs);
    float y = kFirstTabY;
    for (const CreateTabParams& tab : tabs) {
        if (isTempWithoutOffer(tab))
            continue;
        UIElement* button = _createTabButton(tab, y);
        button->getProp<UIPButton>()->setGroup(group);
        if (tab.shopType == mShopType)
            button->getProp<UIPButton>()->setSelected(true);
        _addTabBadge(button, tab);
        y += kTabStep;
        const std::vector<uint32_t> possibilities = markerPossibilities(tab.shopType.shopTypeEnum);
        if (!possibilities.empty()) {
            const int id = tab.offersTab ? static_cast<int>(tab.offersTab->getUID()) : 0;
            UIElement* marker = UIPNotification::createForPossibilities({4.0f, 0.0f}, possibilities, id, 0.6f);
            marker->setAlign(Align::CenterRight);
            button->addChild(marker);
        }
        mTabButtons[tab.shopType] = button;
        mScrollerElem->getProp<UIPScroller>()->addElement(button);
    }
    mScrollerElem->getProp<UIPScroller>()->updateContent();
    _onSelectTab(mShopType, false, true);
    return true;
}

UIElement* ShopByHardPopup::_createTabButton(const CreateTabParams& tab, float y) {
    const ShopType type = tab.shopType;
    const String name =
        getTabButtonName(type.shopTypeEnum, type.offer ? type.offer->getId() : String());
    UIElement* button = ui_lib::button::createTabBase(
        ui_lib::button::TabSize::Size4, ui_lib::button::TabSide::Side0,
        [this, type] {
            tolmar_fmod::playEvent("Global_Transition");
            _onSelectTab(type, true, false);
        },
        name.data(), y);
    button->setPos({-42.0f, y}, true);
    button->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    button->setZOrder(10);
    button->getProp<UIPButton>()->setClickSound("");
    UIElement* label = ui_lib::text::create(
        "Label", tab.title.data(), {130.0f, -2.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu), {150.0f, 0.0f}, false);
    label->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    button->addChild(label);
    if (!tab.icon.empty()) {
        UIElement* icon = ui_lib::image::create("Icon", tab.icon.data(), {115.0f, 0.0f});
        const float height = icon->getSize().y;
        if (height > 0.0f)
            icon->setSize(icon->getSize() * std::min(48.0f / height, 1.0f));
        icon->setAlignAndAnchor(Align::CenterLeft, Align::Center);
        button->addChild(icon);
    }
    return button;
}

void ShopByHardPopup::_addTabBadge(UIElement* button, const CreateTabParams& tab) {
    if (_hasFreeDiscountOffer(tab.shopType, 3)) {
        UIElement* banner = timerBanner(ui_tools::localize("IDS_COMMON_BUTTON_FREE"));
        if (tab.shopType.shopTypeEnum == ShopTypeEnum::discount) {
            UIElement* marker = UIPNotification::createForPossibilities({73.0f, -22.0f}, {47, 48, 49}, 0, 1.0f);
            banner->setPos(glm::vec2(0.0f), true);
            marker->addChild(banner);
            banner = marker;
        }
        button->addChild(banner);
        makeRoomForBadge(button);
        return;
    }
    if (_getTabTimeLeft(tab.shopType) == 0)
        return;
    UIElement* banner = timerBanner("");
    button->addChild(banner);
    makeRoomForBadge(button);
    const ShopType type = tab.shopType;
    std::shared_ptr<Timer> timer =
        VantorTimer::create([this, type, banner] { _updateTabTimer(type, banner); }, true, "ShopByHardTabTimer", 1.0f);
    _updateTabTimer(type, banner);
    if (!timer)
        return;
    auto owner = std::make_shared<Timer::Owner>();
    *owner = std::move(timer);
    mTabTimers.push_back(std::move(owner));
}

void ShopByHardPopup::_updateTabTimer(const ShopType& tab, UIElement* banner) {
    const uint32_t seconds = _getTabTimeLeft(tab);
    if (seconds > 0) {
        if (UIElement* text = banner->findChild("Text"))
            ui_tools::changeText(text, ui_tools::timeToShortString(seconds, false).data());
        return;
    }
    banner->setVisible(false);
    // The timer may be the one running this call: the column is rebuilt in
    // the next update, not from inside it.
    if (tab.shopTypeEnum == ShopTypeEnum::temp)
        mRebuildPending = true;
}

uint32_t ShopByHardPopup::_getTabTimeLeft(const ShopType& type) {
    uint32_t smallest = 0;
    auto consider = [&smallest](uint32_t seconds) {
        if (seconds > 0 && (smallest == 0 || seconds < smallest))
            smallest = seconds;
    };
    if (type.shopTypeEnum == ShopTypeEnum::temp) {
        api::ShopOffersLogic* logic = api::ShopOffersLogic::get();
        const std::shared_ptr<api::ShopOffersTab> tab = type.offer ? type.offer->getTab() : nullptr;
        if (logic && tab)
            for (const std::shared_ptr<api::ShopOffer>& offer : logic->getOffers(tab, true, true))
                consider(api_tools::getSecondsUntil(offer->mEndTime));
    } else if (type.shopTypeEnum == ShopTypeEnum::progress) {
        for (int kind = 0; kind < static_cast<int>(ProgressType::Num); ++kind)
            consider(_getProgressOfferTimeLeft(static_cast<ProgressType>(kind)));
    }
    return smallest;
}

bool ShopByHardPopup::_hasFreeDiscountOffer(const ShopType& type, int subShop) {
    if (type.shopTypeEnum != ShopTypeEnum::discount)
        return false;
    api::ShopProfitOffersLogic* logic = api::ShopProfitOffersLogic::get();
    if (!logic)
        return false;
    const int first = subShop == 3 ? 0 : subShop;
    const int last = subShop == 3 ? 2 : subShop;
    for (int shop = first; shop <= last; ++shop) {
        logic->updateFreeOffersFlags();
        if (logic->hasFreeOffer(static_cast<api::ShopProfitOffersLogic::ShopType>(shop)))
            return true;
    }
    return false;
}

void ShopByHardPopup::_onSelectTab(ShopType type, bool animate, bool scroll) {
    if (!(type == mShopType))
        mIsTabChangeFromPopup = true;
    if (!animate && type.shopTypeEnum == ShopTypeEnum::discount)
        ui_quests_markers::clearMarkers();
    const TabList tabs = _getCreateTabParams();
    if (tabs.empty()) {
        _close();
        return;
    }
    mShopType = _getValidShopType(type, tabs);
    if (!mShopType.matches(type)) {
        _recreateTabs();
        return;
    }
    mProgressOffersTimers.clear();
    if (animate) {
        _playTabAnim(false, [this, type, scroll] { _onSelectTab(type, false, scroll); });
        return;
    }
    _stopUIEffect(kTabAnimHide);
    _stopUIEffect(kItemsAnimHide);
    mShopType = type;
    mAnimatedItems.clear();
    _stopRaysEffects();
    UIElement* root = getRoot();
    if (UIElement* old = root->getChild("Content"))
        old->destroy();
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f));
    root->addChild(content);
    // Applied once the content has its parent to take the size of.
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    _buildContent(content);
    _updateVipPanel();
    if (!TOLMAR_SOFT_ASSERT(mScrollerElem))
        return;
    // The column's buttons are named by getTabButtonName of their tabs.
    if (scroll)
        if (const auto button = mTabButtons.find(mShopType); button != mTabButtons.end())
            mScrollerElem->getProp<UIPScroller>()->scrollTo({0.0f, button->second->getPos().y});
    if (mShopType.shopTypeEnum == ShopTypeEnum::discount)
        updateQuestsMarkers();
}

void ShopByHardPopup::_buildContent(UIElement* content) {
    switch (mShopType.shopTypeEnum) {
    case ShopTypeEnum::temp:
        _createBackground(content);
        lib_offers::buildStrip(getRoot(), content, this, mShopType.offer, false, gameAPI::Feature::Type::Num);
        break;
    case ShopTypeEnum::gold:
        _goldContent();
        break;
    case ShopTypeEnum::subscriptions:
        _acceleratorsContent();
        break;
    case ShopTypeEnum::contract_subscriptions:
        _subscriptionsContent();
        break;
    case ShopTypeEnum::discount:
        _profitOffersContent();
        break;
    case ShopTypeEnum::progress:
        _progressOffersRefresh();
        break;
    case ShopTypeEnum::contracts:
        _contractsContent();
        break;
    default:
        _createBackground(content);
        break;
    }
}

void ShopByHardPopup::_playTabAnim(bool show, std::function<void()> done) {
    _createUIEffect(kTabAnimShow, {UIEffectItem("Content", -kTabSlide, false)}, nullptr, 0.0f);
    _createUIEffect(kTabAnimHide, {UIEffectItem("Content", kTabSlide, false)});
    auto finish = [this, alive = getLivenessToken(), done = std::move(done)] {
        if (alive.expired())
            return;
        setInputBlocked(false);
        if (done)
            done();
    };
    if (!getRoot())
        return;
    if (_startUIEffect(show ? kTabAnimShow : kTabAnimHide, finish))
        setInputBlocked(true);
    else
        finish();
}

// ---- Content helpers

void ShopByHardPopup::_createBackground(UIElement* content) {
    UIElement* background = ui_lib::text_area::createTinted("Background", glm::vec2(10.0f),
                                                            {kContentLeft, _getContentTop()}, 0xFF000000u, 0.3f);
    background->setZOrder(1);
    background->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    content->addChild(background);
    background->getProp<UIPScreenResizable>()->setCallback(
        [this](UIElement* elem) {
            if (UIElement* root = getRoot())
                elem->setSize({root->getSize().x - kContentLeft, 495.0f});
        },
        true);
}

UIElement* ShopByHardPopup::_createCardPanel(const char* name, const glm::vec2& size, uint32_t tint, int& nextZOrder,
                                             bool bigMask) {
    const char* mask = bigMask ? "shop_mask_big" : "shop_mask";
    UIElement* panel = ui_lib::empty::create(name, size, glm::vec2(0.0f));
    UIElement* maskElem = ui_lib::empty::create("Empty", size, glm::vec2(0.0f));
    maskElem->setZOrder(0);
    maskElem->getProp<UIPMask>()->setMaterial(mask, false);
    panel->addChild(maskElem);
    auto layer = [&](const char* layerName, const char* image, const glm::vec2& pos, int z, uint32_t color,
                     float alpha, bool masked) {
        UIElement* elem = ui_lib::image::create(layerName, image, pos);
        elem->setSize(size);
        elem->setZOrder(z);
        elem->getProp<UIPImage>()->setColor(color);
        elem->setAlpha(alpha, false);
        if (masked)
            elem->setMask(maskElem, false);
        panel->addChild(elem);
    };
    layer("Shadow", mask, {0.0f, 3.0f}, 1, 0xFF000000u, 0.5f, false);
    layer("Body", mask, glm::vec2(0.0f), 2, 0xFFFFFFFFu, 1.0f, false);
    layer("Tint", "_white_4x4_", glm::vec2(0.0f), 3, tint, 0.3f, true);
    layer("Gradient", "shop_gradient", glm::vec2(0.0f), 4, 0xFFFFFFFFu, 1.0f, true);
    nextZOrder = 4;
    return panel;
}

UIElement* ShopByHardPopup::_createCardPanel(unsigned number, const glm::vec2& size, uint32_t tint, int& nextZOrder,
                                             bool bigMask) {
    return _createCardPanel(std::to_string(number).c_str(), size, tint, nextZOrder, bigMask);
}

void ShopByHardPopup::_addAnimatedItem(UIElement* card, int kind) {
    if (!card || !TOLMAR_SOFT_ASSERT(kind == 0 || kind == 1))
        return;
    auto handle = std::make_shared<UIElement*>(card);
    card->getProp<UIPDestroyCallback>()->setCallback([weak = std::weak_ptr<UIElement*>(handle)](UIElement*) {
        if (auto held = weak.lock())
            *held = nullptr;
    });
    mAnimatedItems.push_back({std::move(handle), kind});
}

UIElement* ShopByHardPopup::_selectSubTab(bool animated, int type, int& current, int& previous,
                                          std::function<void()> unanimated) {
    if (animated) {
        tolmar_fmod::playEvent("Global_Transition");
        _playItemsAnim(false, std::move(unanimated));
        return nullptr;
    }
    previous = std::exchange(current, type);
    UIElement* root = getRoot();
    UIElement* outer = root ? root->getChild("Content") : nullptr;
    if (outer)
        mAnimatedItems.clear();
    return outer;
}

void ShopByHardPopup::_playItemsAnim(bool show, std::function<void()> done) {
    std::vector<UIEffectItem> shown;
    std::vector<UIEffectItem> hidden;
    UIElement* root = getRoot();
    for (const AnimatedItem& item : mAnimatedItems) {
        if (!*item.card || !root)
            continue;
        String path;
        (*item.card)->getPath(path, root);
        const glm::vec2 offset = kItemOffsets[item.kind];
        shown.emplace_back(path.data(), offset, false);
        hidden.emplace_back(path.data(), -offset, false);
    }
    _createUIEffect(kItemsAnimShow, shown, nullptr, 0.0f);
    _createUIEffect(kItemsAnimHide, hidden);
    auto finish = [this, alive = getLivenessToken(), done = std::move(done)] {
        if (alive.expired())
            return;
        setInputBlocked(false);
        if (done)
            done();
    };
    if (!root)
        return;
    if (_startUIEffect(show ? kItemsAnimShow : kItemsAnimHide, finish))
        setInputBlocked(true);
    else
        finish();
}

} // namespace shop::ui
