// The map of game modes: five buildings (base, recruiting, promotion, events,
// intelligence) with banners, locks and what each opens, under the main menu
// HUD; and its statics for other pages: unlock requirements, the building of
// a feature and the once-a-day feature rewards hint. Main thread only; the
// page owns its map root, sprites and banners, the page manager the page.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"

#include <cstdint>
#include <utility>
#include <vector>

class Sprite;

namespace war_base::ui {

class ModeMapPage : public MainMenuPage {
public:
    enum class ButtonType : int {
        Base = 0,
        Recruiting = 1,
        Promotion = 2,
        Events = 3,
        Intelligence = 4,
        Num = 5
    };

    struct UnlockRequirement {
        uint32_t stage = 2;
        uint32_t mission = 0;
    };

    // 0 unlocked with nothing to report, 1 with reasons to come, 2 locked.
    enum class BannerType : int { Free = 0, Reasons = 1, Locked = 2 };
    // 0 resources, 1 a free builder, 2 a research, 7 the base being built,
    // 8 the beginners tournament.
    enum class CanDoReason : int {
        Resources = 0,
        Builder = 1,
        Research = 2,
        BaseBuilding = 7,
        Tournament = 8
    };

    static constexpr int kUnlockConfig = 52;
    static constexpr int kHintConfig = 36;
    static constexpr float kMapWidth = 1344.0f;
    static constexpr float kMapHeight = 940.0f;
    static constexpr float kBannerScale = 0.84f;
    static constexpr unsigned short kScreenResized = 20;

    static const char* getPageName() { return "ModeMapPage"; }
    static UnlockRequirement getUnlockRequirement(ButtonType type);
    // Reached through the campaign; without one, reported and not reached.
    static bool isUnlocked(const UnlockRequirement& requirement);
    static ButtonType toButtonType(const gameAPI::Feature& feature);
    // Once per server day and feature while the campaign lies within config
    // 36's window: the feature's rewards dialog.
    static void _showCampaignRequirementHint(gameAPI::Feature& feature);
    // The rewards dialog of config 36's "rewards" of the feature's type;
    // nothing without it.
    static void showFeatureRewards(gameAPI::Feature::Type type);
    // The building's title and description in a dialog with one OK button.
    static void showBuildingInfo(ButtonType type);

    // The mission shown to the player: the index + 1, three lower on the
    // first stage of the gameplay 3 from its fourth mission.
    static uint32_t toShownMission(uint32_t stage, uint32_t mission);
    // The build's progress as shown: 1 to 99 percent.
    static int toShownProgress(int64_t remaining, int64_t buildTime);
    static std::vector<CanDoReason> getCanDoReasons(ButtonType type);

    ModeMapPage();
    ~ModeMapPage() override;

    // ---- BasePage and MainMenuPage slots
    void onPopupClosed(const std::string& name, const Params& params) override;
    UIElement* _createRootElem(const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float) override { return true; }
    String _getPageSound() override { return String("Amb_Modes_Loop"); }
    bool _processInputEvent(InputEvent& touch) override;
    std::vector<UIElement*> getTouchRoots() override;
    bool _updateQuestsMarkers() override;
    Kind getKind() const override { return Kind::ModeMap; }
    void _onHUDShown() override;
    using MainMenuPage::_onEvent;
    void _onEvent(unsigned short id, void* param) override;

    UIElement* getMapRoot() const { return mMapRoot; }
    const std::vector<std::pair<UIElement*, glm::vec2>>& getBanners() const { return mBanners; }
    const std::vector<Sprite*>& getTiles() const { return mTiles; }

private:
    void _createMap();
    void _createBuilding(ButtonType type);
    void _updateBanner(UIElement* root);
    void _createBanner(UIElement* root, ButtonType type, bool locked,
                       const std::vector<CanDoReason>& reasons);
    // The intelligence banner's place and first-place prize texts.
    void _addTournamentTexts(UIElement* back);
    void _addReasons(UIElement* banner, ButtonType type, const std::vector<CanDoReason>& reasons);
    // The seconds until the next collection under the resources icon, while
    // it lies ahead; at 0 the base's banner is made anew.
    void _addCollectCountdown(UIElement* icon);
    void _onButton(ButtonType type);
    void _onScreenResize();
    // The beginners tournament's place on the intelligence banner.
    void _showTournamentPlace();
    void _forgetBanner(UIElement* banner);

    UIElement* mMapRoot = nullptr;
    std::vector<Sprite*> mTiles;
    std::vector<std::pair<UIElement*, glm::vec2>> mBanners;
    int mLayerScaleId = 0;
    bool mBuildDialogShown = false;
};

} // namespace war_base::ui
