// The main campaign's page under the main menu HUD: the current country's
// map with a pin per mission and the player's move between them, the spies
// of the current wave, France's way to the faction campaign, the global map
// and slides after a new stage, and the attack entry with the new-difficulty
// animation. Main thread only; the page manager owns the page, the map owns
// the spy markers the page lists.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"

#include <glm/vec2.hpp>

#include <vector>

namespace campaign::ui {

class CampaignPage : public war_base::ui::MainMenuPage {
public:
    static constexpr float kPinAnimDelay = 0.5f;
    static constexpr int kPinZOrder = 5;
    static constexpr int kOverlayZOrder = 500;
    static constexpr uint32_t kAheadTint = 0xFFC6C6C6u;

    static const char* getPageName() { return "CampaignPage"; }
    // "common_0", "common", "campaign" and the current country's region pack;
    // every region pack without a country.
    static std::vector<String> getRequiredPacks();
    // The halved "coords" of the list "coord_<country>" or
    // "spies_coord_<country>" in the packs; empty (reported) without one.
    static std::vector<glm::vec2> loadCoords(const char* format, gameAPI::Country country);

    ~CampaignPage() override;

    // ---- Page slots
    void onPopupClosed(const std::string& name, const Params& params) override;
    void _onClose() override;
    void _onShow() override;
    String _getPageSound() override { return String("Amb_Campaign_Loop"); }
    void _runShowUIEffect() override;
    String _getOpenSound() override { return String("Open_Campaign"); }
    bool _updateQuestsMarkers() override;
    Kind getKind() const override { return Kind::Campaign; }
    // The HUD's refresh after the opening: a mega force ad when one may show.
    void _onHUDShown() override;
    void _onEvent(unsigned short id, void* param) override;
    void _onAttackButton() override;

    // ---- The page's own
    virtual void _onPinAnimStarted() {}
    virtual void _onShowFinished();
    void _recreateSpies(UIElement* map);
    void _startNewDifficultyAnim(float delay);
    void _attackCampaign();
    bool _isNewStage();

    bool isPinAnimated() const { return mPinAnim; }
    bool isSlidesPending() const { return mSlidesPending; }
    const std::vector<UIElement*>& getSpyElements() const { return mSpies; }
    UIElement* getNewDifficultyOverlay() const { return mNewDifficultyOverlay; }

private:
    UIElement* _createMap(gameAPI::Country country);
    void _createPins(UIElement* map, gameAPI::Country country, UIElement*& current, UIElement*& start);
    void _createFactionLabels(UIElement* map, int32_t missionIndex);
    void _addPinAnim(UIElement* current, UIElement* start);
    void _onShowHUDFinished();

    bool mPinAnim = false;
    Timer::Owner mPinAnimTimer;
    bool mSlidesPending = false;
    std::vector<UIElement*> mSpies;
    UIElement* mNewDifficultyOverlay = nullptr;
};

// The page's creator under "CampaignPage", and its popups; later calls do
// nothing. Main
// thread; the game root calls it at start, and tests that open the page.
void registerPages();

} // namespace campaign::ui
