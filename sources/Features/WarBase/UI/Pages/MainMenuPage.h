// The HUD page the war base, mode map and campaign pages share: player block,
// resources, builders, timed rewards, the rotating shop offer, the side and
// bottom buttons, the events marker (started once the HUD has slid in), the
// "ShowHUD" and "HideHUD" slides, the exit confirmation and where collected
// rewards fly to. Owner mode only, main thread only; the page owns its timers
// and player block, the page manager owns the page.
//
// Sections of MainMenuPage.cpp: creation and closing, the HUD's elements,
// updaters, events and input; MainMenuPage_offer.cpp: the offer button, the
// slides and the attack hint.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class UIAffectorsWrapper;

namespace player_info::ui {
class PlayerInfoUI;
}

namespace war_base::ui {

class MainMenuPage : public BasePage {
public:
    // The page that carries the HUD.
    enum class Kind : int { WarBase = 0, ModeMap = 1, Campaign = 2 };

    static constexpr int kObjectsQueue = 17;
    static constexpr int kUIEffectsQueue = 12;
    static constexpr unsigned kGroupCount = 6;
    static constexpr unsigned kGroupCapacity = 16;
    static constexpr float kFadeTime = 0.3f;
    // The events marker's top, below the running string.
    static constexpr float kEventsMarkerY = 170.0f;

    // Engine events the page follows.
    static constexpr unsigned short kSafeBoxChanged = 203;
    static constexpr unsigned short kSupplyChanged = 209;
    static constexpr unsigned short kActivityRewardChanged = 210;
    static constexpr unsigned short kImagesLoaded = 212;
    static constexpr unsigned short kBuilderBought = 225;
    static constexpr unsigned short kShopOfferBought = 259;
    static constexpr unsigned short kHQRewardApplying = 260;
    static constexpr unsigned short kHQRewardApplied = 261;
    static constexpr unsigned short kStoryQuestsChanged = 263;
    static constexpr unsigned short kStoryQuestChanged = 264;
    static constexpr unsigned short kAllianceMembersChanged = 309;
    static constexpr unsigned short kAllianceLeft = 311;
    static constexpr unsigned short kLanguageChanged = 120;

    MainMenuPage();
    ~MainMenuPage() override;

    // ---- BasePage slots
    // Kinds 0 to 99: the main pages need every downloadable content kind.
    config::ConfigMask getRequiredContent() const override;
    void onBackButtonPressed() override;
    // `_findTarget`: the HUD element a collected item flies to.
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    int _getAtlasesSet() override { return 1; }
    // The tournaments' running strings and events markers show over the HUD
    // with pictures of their own atlas, which the page keeps loaded: one a
    // closed popup had loaded would go with the next popup's.
    void _collectAtlases() override {
        BasePage::_collectAtlases();
        _addAtlases({"tournaments"});
    }
    gameAPI::context::Mode getContextMode() override;
    void onPopupClosed(const std::string& name, const Params& params) override;
    using ParamTypes = PageParamTypes<std::function<void()>>;
    // `_onCreate`: keeps the on-shown callback, makes queue 17 and the root.
    UIElement* _createRootElem(const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    void _onFirstUpdate() override;
    int _getPageSoundChannel() override { return 0; }
    void _initShowUIEffect() override;
    void _runShowUIEffect() override;
    void _runHideUIEffect() override;

    // ---- MainMenuPage slots
    virtual Kind getKind() const = 0;
    virtual void _onHUDShown();
    using BasePage::_onEvent;
    virtual void _onEvent(unsigned short id, void* param);
    virtual bool _isRunningStringShown() { return true; }
    virtual void _onAttackButton();

    // The "Shop" button at x = `x` + 56, or null while the shop is not opened.
    static UIElement* createShopButton(int x, PopupListener* listener);
    // Config 52's "attack_button_opens_briefing_before_mission": true without
    // the record, else whether its mission is reached.
    static bool isAttackButtonOpensModes();
    void showAttackRoutineHint();
    void hideAttackRoutineHint();
    // The quest markers' view of the main menu: whether the active page is
    // one, and its refresh, which shows the attack hint while the routine
    // quests' hand is due. The game root installs it; false removes it.
    static void installQuestMarkerHooks(bool install = true);

    // ---- The offer button and the slides (MainMenuPage_offer.cpp)
    static std::vector<std::shared_ptr<shop::api::ShopOffer>> _getHudShopOffers();
    void _createShopOfferButton(UIElement* parent, std::shared_ptr<shop::api::ShopOffer> offer, bool animate);
    void _updateShopOfferButton(UIElement* parent);
    void _hideShopOfferButton();
    void _setShopOfferTimerPaused(bool paused);
    void _createHUDEffects();

    const std::function<void()>& getOnShownCallback() const { return mOnShown; }
    UIElement* getOfferButton() const { return mOfferButton; }
    const std::shared_ptr<shop::api::ShopOffer>& getShownOffer() const { return mShownOffer; }
    // The element paths of a show group, relative to the root.
    std::vector<String> getGroupPaths(unsigned group) const;

protected:
    void _addToGroup(unsigned group, UIElement* elem);

private:
    struct Group {
        std::array<String, kGroupCapacity> paths;
        unsigned count = 0;
    };

    UIElement* _content();
    void _createMainMenuContent(UIElement* content);
    void _createTopLeft(UIElement* content);
    void _createSideButtons(UIElement* content);
    void _createBottomButtons(UIElement* content);
    void _createEventsMarker(UIElement* content);
    void _createCampaignButtons(UIElement* content, unsigned rowButtons);
    void _lockButtons();
    void _updateSupply();
    void _updateActivityReward();
    void _updateQuestsBtn();
    void _updateNoAdsButton();
    void _updateStoryQuestsBtn();
    void _updateAllianceHint();
    void _onSupplyTap();

    std::function<void()> mOnShown;
    std::unique_ptr<player_info::ui::PlayerInfoUI> mPlayerInfo;
    std::array<Group, kGroupCount> mGroups;
    Timer::Owner mSupplyTimer;
    Timer::Owner mActivityRewardTimer;
    Timer::Owner mNoAdsTimer;
    Timer::Owner mQuestsDiscountTimer;
    Timer::Owner mOfferCountdownTimer;
    Timer::Owner mOfferRotationTimer;
    uint32_t mShownShopOfferIndex = 0;
    std::shared_ptr<shop::api::ShopOffer> mShownOffer;
    UIAffectorsWrapper* mOfferHideAnimation = nullptr;
    UIElement* mOfferButton = nullptr;
    glm::vec2 mOfferButtonPos{0.0f, 0.0f};
    bool mHoldsObjectsQueue = false;
};

} // namespace war_base::ui
