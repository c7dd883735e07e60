// The premium shop, "ShopByHardPopup": the frame (close button, resources
// panel, VIP panel, the attention banner for players who never paid), the
// column of tabs chosen from the remote config and the offers, the selected
// tab's content with its slides, the helpers every tab content builds on, and
// the offer cards' reports. Main thread only; the page manager owns the popup.
//
// Index: types and statics; page slots; tab column; content helpers; the
// discount, progress offers and contracts tabs; the rewarded video, gold,
// accelerators and contract subscriptions tabs.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Shop/Api/Logics/ShopInvestments.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace shop::ui {

class ShopByHardPopup : public PopupPage, public IShopOffersUI, public ShopByHardPopupParams {
public:
    // One tab of the column.
    struct CreateTabParams {
        ShopType shopType;
        String icon;
        String title;
        std::shared_ptr<api::ShopOffersTab> offersTab;
    };
    using TabList = std::vector<CreateTabParams>;

    // A card of the card animation; the handle clears when the card goes.
    struct AnimatedItem {
        std::shared_ptr<UIElement*> card;
        int kind = 0;
    };

    // The content's top offset.
    static constexpr float kContentTop = 15.0f;
    // The background strip starts right of the tab column.
    static constexpr float kContentLeft = 205.0f;

    ShopByHardPopup();
    ~ShopByHardPopup() override;

    // ---- PopupPage and listener slots
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _runShowUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    void _onHideAnimFinished() override;
    using ParamTypes = PageParamTypes<PopupParam, ShopType, ShopTypeEnum>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override;
    void _onOfferButton(int action, const void* data) override;
    virtual float _getContentTop() { return kContentTop; }

    void _selectTab(ShopType type) override;

    // ---- Tab column
    TabList _getCreateTabParams();
    ShopType _getValidShopType(const ShopType& requested, const TabList& tabs);
    bool _recreateTabs();
    void _onSelectTab(ShopType type, bool animate, bool scroll);
    void _playTabAnim(bool show, std::function<void()> done);
    bool _hasFreeDiscountOffer(const ShopType& type, int subShop);
    uint32_t _getTabTimeLeft(const ShopType& type);

    // ---- Content helpers
    void _createBackground(UIElement* content);
    UIElement* _createCardPanel(const char* name, const glm::vec2& size, uint32_t tint, int& nextZOrder,
                                bool bigMask);
    UIElement* _createCardPanel(unsigned number, const glm::vec2& size, uint32_t tint, int& nextZOrder,
                                bool bigMask);
    void _addAnimatedItem(UIElement* card, int kind);
    void _playItemsAnim(bool show, std::function<void()> done);
    // A sub tab's selection: animated, the items leave first and `unanimated`
    // then selects it; else `current` becomes `type` (`previous` what it
    // was) and the answer is the "Content" holder, its animated items dropped
    // (null without one).
    UIElement* _selectSubTab(bool animated, int type, int& current, int& previous,
                             std::function<void()> unanimated);
    void _buyOffer(const String& offerId, bool canBuyNow);
    // Rebuild the progress offers' and the gold tab's content when shown.
    void _progressOffersRefresh();
    void _videoAdsRefresh();

    // ---- Discount, progress offers and contracts tabs
    void _profitOffersContent();
    void _profitOffersRedrawTabs();
    void _profitOffersOnSelectTab(api::ShopProfitOffersLogic::ShopType type, bool animated);
    void _profitOffersConfirmBuy(String uid);
    bool _updateQuestsMarkers() override;
    bool _progressOffersRedrawTabs();
    void _progressOffersOnSelectTab(api::ShopProgressOffersLogic::ShopType type, bool animated);
    uint32_t _getProgressOfferTimeLeft(api::ShopProgressOffersLogic::ShopType type);
    UIElement* _progressOffersCreateItem(const api::ShopProgressOffersLogic::Item& item);
    void _progressOffersAddTimer(UIElement* target, api::ShopProgressOffersLogic::ShopType type,
                                 glm::vec2 pos);
    void _contractsContent();
    void _contractsCreateItem(api::ShopInvestments::ContractType type, glm::vec2 pos);
    UIElement* _contractsRewardIcon(gameAPI::resource::Type type, const char* text, glm::vec2 pos);

    // ---- Rewarded video, gold, accelerators and contract subscriptions
    // The rewarded-video card at `pos` in `scroller`; the next card's place,
    // or `pos` when no card is built. The number plays no part.
    glm::vec2 _videoAdsContent(glm::vec2 pos, glm::vec2 advance, unsigned int number, UIElement* scroller);
    void _goldContent();
    void _goldConfirmBuy(unsigned int index);
    void _acceleratorsContent();
    // The description is the contract subscriptions' with `contracts`.
    void _acceleratorsOpenInfo(bool contracts);
    void _acceleratorsManagement();
    // A booster's buy button: the store purchase, or why it cannot start.
    void _acceleratorsBuy(api::ShopAccelerator::SubscriptionType type);
    void _subscriptionsContent();
    void _subscriptionsConfirmBuy(api::ShopSubscription::SubscriptionType type);

    // ---- What tests and the tab contents read
    const ShopType& getShopType() const { return mShopType; }
    int getProfitOffersType() const { return mProfitOffersType; }
    int getSubscriptionType() const { return mSubscriptionType; }
    const std::map<ShopType, UIElement*>& getTabButtons() const { return mTabButtons; }
    const std::vector<AnimatedItem>& getAnimatedItems() const { return mAnimatedItems; }

private:
    ShopType _getLastValidShopType(const TabList& tabs) const;
    ShopType _firstValidShopType(const TabList& tabs) const;
    // The entry after `entry`, else the last valid tab.
    ShopType _nextAfter(const TabList& tabs, const TabList::const_iterator& entry) const;
    void _buildFrame();
    void _startAttentionAnim();
    void _initAttentionOpening();
    UIElement* _createTabButton(const CreateTabParams& tab, float y);
    void _addTabBadge(UIElement* button, const CreateTabParams& tab);
    void _updateTabTimer(const ShopType& tab, UIElement* banner);
    void _buildContent(UIElement* content);
    void _updateVipPanel();
    void _onCloseButton();
    // Runs `work` only while this popup lives.
    std::function<void()> _guarded(std::function<void()> work);

    // ---- Discount and progress offers tabs
    UIElement* _profitOffersCreateCard(const String& uid, float x, UIElement* scroller);
    void _profitOffersOnBuyButton(const String& uid);
    void _profitOffersOnPurchased(bool success, const gameAPI::Reward& reward);
    UIElement* _profitOffersCardButton(const String& uid) const;

    // Each card's buy button by offer uid; a handle clears when its button goes.
    std::vector<std::pair<String, std::shared_ptr<UIElement*>>> mProfitOffersButtons;
    std::shared_ptr<api::ShopProgressOffersLogic::Callback> mProgressOffersPurchaseCallback;

    ShopType mShopType;
    int mProfitOffersType = 0;
    int mProgressOffersType = 0;
    int mSubscriptionType = 5;
    std::map<ShopType, UIElement*> mTabButtons;
    std::vector<AnimatedItem> mAnimatedItems;
    UIElement* mVipPanel = nullptr;
    Timer::OwnerList mTabTimers;
    Timer::OwnerList mProgressOffersTimers;
    UIElement* mScrollerElem = nullptr;
    UIElement* mHaveResourcesPanel = nullptr;
    // A rebuild asked for while the column or a content is being built runs
    // once in the next update.
    bool mRebuildPending = false;
    bool _onUpdate(float step) override;
};

// Registers the popups' creators; later calls do nothing.
void registerPopups();
// The popup queue offers the forced offer of the mode map through the shop
// from now on; registerPopups() does it too.
void installForcedOffers();

} // namespace shop::ui
