// "ShopBySoftPopup": the soft-currency shops in tabs (main, factory, arena),
// each a grid of slot cards with prices, discounts and locked slots, a paid
// refresh, the count-down to the next assortment and the player's resources;
// it follows the shop logic's reloads. Main thread only; the page manager
// owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"

#include <functional>

namespace shop::ui {

class ShopBySoftPopup : public PopupPage {
public:
    using ShopType = api::ShopBySoft::ShopType;

    static const char* getPageName() { return "ShopBySoftPopup"; }
    // "ShopBySoftTab_<type>": the tab button other features point hints at.
    static String getTabName(ShopType type);

    ShopBySoftPopup();
    ~ShopBySoftPopup() override;

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    using ParamTypes = PageParamTypes<ShopType>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    void _onSelectTab(ShopType type, bool animated);
    void _createContent(const char* titleKey, ShopType type);
    void _updateResourcesPanel();
    void _onBuyItem(ShopType type, unsigned int index, bool locked);
    void _onRefreshShop(ShopType type);
    void _playTabAnim(bool show, std::function<void()> onDone);

    ShopType getCurrentTab() const { return mCurrentTab; }

private:
    void _createItems(UIElement* content, ShopType type, bool shopLocked);
    // The card in its holder named by the index, as the grid places it.
    UIElement* _createWrapper(ShopType type, unsigned int index, bool shopLocked);
    UIElement* _createCard(ShopType type, unsigned int index, bool shopLocked);
    void _updateTimeLeft(UIElement* text, ShopType type);
    // Runs `work` only while this popup lives.
    std::function<void()> _guarded(std::function<void()> work);

    ShopType mCurrentTab = ShopType::Main;
    Timer::Owner mTimeLeftTimer;
    UIElement* mResourcesPanel = nullptr;
    gameAPI::Resources mPanelResources;
};

// Registers the soft shop's popups by name; later calls do nothing.
void registerSoftShopPopups();

} // namespace shop::ui
