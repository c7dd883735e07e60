// The popup "BattleDebriefingDefeatPopup" that closes a lost battle: three
// suggestions towards the units screens, or a forced shop offer when the
// remote config and the campaign allow it, and leave (with restart where the
// battle's feature offers it). The arena and tutorial defeat popups derive
// from it. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"

#include <cstdint>

namespace battle::ui {

class BattleUIContext;

class BattleDebriefingDefeatPopup : public PopupPage, public shop::ui::IShopOffersUI {
public:
    static constexpr const char* kPageName = "BattleDebriefingDefeatPopup";
    static constexpr const char* kBackground = "defeat_bkg";
    static constexpr int kNoOffer = int(gameAPI::Feature::Type::Num);
    // The seconds the popup waits before it opens.
    static constexpr float kShowDelay = 1.5f;

    // The suggestion items, left to right.
    enum class Type : int { LevelUp = 0, RiseUp = 1, Summon = 2 };

    ~BattleDebriefingDefeatPopup() override = default;

    void onBackButtonPressed() override {}
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    String _getOpenSound() override { return String(); }
    void _onShowAnimFinished() override;
    String _getBlurElementName() override { return String(kBackground); }
    void _onOfferButton(int action, const void* data) override;

    // Leaves the battle through the battle UI context.
    virtual void _exit();

    bool canRestart() const { return mCanRestart; }
    uint32_t getRestartVipLevel() const { return mRestartVipLevel; }
    int getOfferSource() const { return mOfferSource; }

protected:
    void _restart();
    // A lost battle is the feature's to hear, once, before the player leaves it.
    static void _reportLoss();
    // The arenas' own defeat look: a "Skin" filling the popup at z 10 over an
    // "FX" screen layer of two orange glows; returns the skin.
    static UIElement* _addGlowingSkin(UIElement* root);

private:
    // The forced offer may show instead of the suggestions.
    bool _isForcedOfferAllowed(const gameAPI::AttackingFeature* feature) const;
    void _createSuggestion(Type type, const glm::vec2& pos);
    void _onLeave();
    void _onRestart();
    void _reportOffersClosed() const;

    bool mCanRestart = false;
    uint32_t mRestartVipLevel = 0;
    BattleUIContext* mBattleUIContext = nullptr;
    UIElement* mTitle = nullptr;
    int mOfferSource = kNoOffer;
};

} // namespace battle::ui
