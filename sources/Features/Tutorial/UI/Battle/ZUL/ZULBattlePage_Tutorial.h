// The tutorial's form of the ZUL battle page, opened in its place while the
// tutorial layer exists: it turns the grid battle's start, spawns, merges and
// frames into the ZUL lesson's step requests, hides the controls of the
// lessons' battles, starts the sandbox's placed battle by itself, and lets
// the scripts enlarge the unit-types panel, move it back and pause the
// battle. Main thread only; the page manager owns the page, the page its
// merge timer and the panel's animations.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace tutorial_logic::ui {

class ZULBattlePage_Tutorial : public battle::ui::ZULBattlePage {
public:
    static constexpr const char* kPageName = "ZULBattlePage_Tutorial";
    // Battle seconds from a merge to the lesson's next moment.
    static constexpr float kMergeFinishDelay = 0.9f;
    static constexpr float kUnitTypesScale = 1.5f;
    static constexpr float kUnitTypesMoveTime = 0.385f;
    static constexpr float kUnitTypesFadeEnd = 0.55f;

    static std::vector<String> getRequiredPacks() { return ZULBattlePage::getRequiredPacks(); }

    // ---- What the lessons' scripts do
    // "__content.UnitTypes" one and a half times its size, centred at (0.5,
    // 0.4) of the screen, its "Background" transparent.
    void showUnitTypesInfo();
    // The panel back where showUnitTypesInfo found it, then its background in.
    void moveUnitTypesInfo();
    void setBattlePaused(bool paused);
    // "__content.SpawnButton", only while the generator allows a spawn.
    UIElement* getReadySpawnButton();
    // Between the cells of the first mergeable pair; none without a pair.
    std::optional<page_parts::DragPoints> getMergeDrag() const;

    // ---- Battlefield listener
    void onChangeState(battle::api::BattleState newState, battle::api::BattleState oldState) override;
    void zul_onMerge(unsigned int cell) override;
    // A spawn into a cell started: the cell holds the coming unit.
    void zul_onCellFilled(int cell, const gameAPI::EquippedUnitWithState& unit) override;
    // The coming unit stands in its cell.
    void zul_onCellPlaced(int cell) override;

    size_t runningUnitTypesAnimations() const { return mUnitTypesAnimations.size(); }

    bool _canSetSlotUnit(const gameAPI::EquippedUnitWithState* unit) override;

protected:
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _createBeforeBattleHUD() override;
    void _createBattleHUD() override;
    void _initChangeHUDEffect() override;

private:
    UIElement* _unitTypesPanel() const;
    // The wrapper joins the list and leaves it when it finishes.
    void _keepAnimation(UIAffectorsWrapper* wrapper);
    void _placeConfiguredUnits();

    Timer::Owner mMergeTimer;
    glm::vec2 mUnitTypesPos{0.0f, 0.0f};
    std::vector<UIAffectorsWrapper*> mUnitTypesAnimations;
};

// Registers the page's creator (later calls do nothing) and what the ZUL
// lesson's rows name on it.
void registerZULBattlePage_Tutorial();

} // namespace tutorial_logic::ui
