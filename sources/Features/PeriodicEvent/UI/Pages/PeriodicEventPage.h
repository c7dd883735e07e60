// The page on which one periodic-event mission is played: a scrolling field
// of cells over the level's map with the player's marker and the objects
// ahead, the HUD (countdown, multiplier badge, buttons), the level's safe
// and the page's answers to its popups, to the mission's end and to leaving.
// Main thread only; the page manager owns the page, the page owns its
// elements, its frame queue 22 when it made it, and its countdown timer.
//
// Index: geometry and quest-marker choice; the page (page slots, field,
// marker effects, HUD and flows).
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Tools/UI/ui_anim.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace periodic_event::api {
class PeriodicEvent;
}

namespace periodic_event::ui {

// The cells' layout from the cell polygon's size in its texture: W and H the
// cell's extent, S the column step and M the half row. Invalid below 4 px.
struct CellGeometry {
    int32_t width = 0;
    int32_t height = 0;
    int32_t columnStep = 0;
    int32_t halfStep = 0;
    bool valid = false;

    static CellGeometry fromPixelSize(const glm::vec2& pixelSize);
};

// One column-ahead neighbour of the marker's cell for the quest marker.
struct MarkerNeighbour {
    bool exists = false;
    uint32_t cellIndex = 0;
    uint32_t power = 0;
};
// The cell the quest marker points at; -1 for none. The lower one wins when
// the upper is missing or its power is at least one above the lower's
// (unsigned, so an upper cell without an enemy yields).
int chooseMarkerTarget(const MarkerNeighbour& upper, const MarkerNeighbour& lower);

// The cell the last field build drew the marker for; -1 on each new page,
// so a page opened after a battle never animates a move from an earlier visit.
extern int sLastShownCell;

// Holds a frame animation paused on the element and releases it with the
// element; false when the frames do not load.
bool attachFrameAnim(UIElement* elem, ui_anim::AnimType type, float spriteScale);

// To the mode map, queueing the game-mode choice first where the attack
// button opens it and no battle was started from it.
void leaveToModeMap();

class PeriodicEventPage : public BasePage {
public:
    static constexpr int kAnimQueue = 22;
    static constexpr int kUIEffectsQueue = 12;
    static constexpr float kFadeTime = 0.3f;
    static constexpr int kQuestMarkerKind = 5;

    static const char* getPageName() { return "PeriodicEventPage"; }
    static void registerPage();

    ~PeriodicEventPage() override;

    // ---- Page slots
    int _getAtlasesSet() override { return 1; }
    gameAPI::context::Mode getContextMode() override;
    UIElement* _createRootElem(const Params& params) override;
    void _onShow() override;
    String _getPageSound() override { return String("Amb_Modes_Loop"); }
    int _getPageSoundChannel() override { return 0; }
    void _onFirstUpdate() override;
    bool _onUpdate(float) override { return true; }
    void _onClose() override;
    void onBackButtonPressed() override;
    void _initShowUIEffect() override;
    void _runShowUIEffect() override;
    void _initHideUIEffect() override;
    bool _updateQuestsMarkers() override;
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void onPopupClosed(const std::string& name, const Params& result) override;
    // The campaign requirement hint on show; the tutorial's variant says no.
    virtual bool _canShowCampaignRequirementHint() { return true; }

    // ---- Field
    void _recreateFieldElem(bool scrollToMarker);
    void _createCellState(UIElement* cell, unsigned index, bool isTarget);
    void _onCellClicked(unsigned index);
    void _showPlayerAnim(float delay, bool fadeIn);
    void _movePlayerAnim(float delay);
    static void _fitFieldWidth(UIElement* field);

    // ---- Frame and flows
    void _recreateMapTitle();
    // 0 time over pending, 1 gains of a won battle waiting, 2 anything else.
    int _getStartState() const;
    void _showLevelRewardAnim(float delay);
    void _cancelMission();

    int getShownCell() const { return mShownCell; }
    int getTargetCell() const { return mTargetCell; }
    UIElement* getTopBar() const { return mTopBar; }

private:
    api::PeriodicEvent* _event() const;
    void _buildField(bool scrollToMarker);
    std::string _cellPath(int index) const;
    void _createMarker(UIElement* cell, unsigned index);
    void _createObject(UIElement* cell, unsigned index, bool isTarget);
    void _createEnemy(UIElement* cell, unsigned index);
    void _createTouchArea(UIElement* cell, unsigned index);
    void _createLevelReward(UIElement* field, const glm::vec2& pos);
    void _createHud();
    void _createMultiplier();
    void _updateTimer();
    void _onMissionFinished(uintptr_t reason);
    void _onSafeClicked();
    void _leave();
    void _startInQueue(const char* effect, std::function<void()> onFinish);

    std::shared_ptr<Timer> mTimer;
    int mShownCell = -1;
    int mTargetCell = -1;
    UIElement* mTopBar = nullptr;
    bool mLevelChanged = false;
    bool mOwnsAnimQueue = false;
};

} // namespace periodic_event::ui
