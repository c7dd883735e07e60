// The home screen: the base map under the main menu HUD, the base's ambience,
// quest markers on buildings and the tour of newly granted buildings with its
// skip button. Main thread only; the page owns its map view, the page manager
// owns the page.
#pragma once

#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Features/WarBase/View/Map/MapView.h"

#include <span>

namespace war_base::ui {

class WarBasePage : public MainMenuPage {
public:
    static constexpr const char* kPageName = "WarBasePage";
    static constexpr int kGameEffectsQueue = 11;
    static constexpr float kGradientHeight = 215.0f;
    static constexpr uint32_t kGradientTint = 0xFF282014u;

    WarBasePage();
    ~WarBasePage() override;

    // ---- BasePage and MainMenuPage slots
    void onPopupClosed(const std::string& name, const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    String _getPageSound() override { return String("Amb_Base_Loop"); }
    // `_onUnhandledInput`: true when the map took the touch.
    bool _processInputEvent(InputEvent& touch) override;
    std::vector<UIElement*> getTouchRoots() override;
    void _initHideUIEffect() override {}
    bool _updateQuestsMarkers() override;
    Kind getKind() const override { return Kind::WarBase; }
    void _onHUDShown() override;
    using MainMenuPage::_onEvent;
    void _onEvent(unsigned short id, void* param) override;
    virtual bool _isMapTouchEnabled() { return true; }

    view::MapView& getMapView() { return mMapView; }
    // The tour is prepared or running.
    bool isShowcasePending() const { return mMapView.isShowcasePrepared() || mMapView.isShowcaseActive(); }

protected:
    void _prepareShowcase(std::span<unsigned int> places);
    void _startShowcase();
    bool _checkShowcase();
    void _onShowcaseFinished();

private:
    void _addGradient(UIElement* content);
    void _createStopShowcaseButton(UIElement* content);

    view::MapView mMapView;
    UIElement* mStopShowcaseButton = nullptr;
};

} // namespace war_base::ui
