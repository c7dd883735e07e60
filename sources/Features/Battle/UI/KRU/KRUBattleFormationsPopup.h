// "KRUBattleFormationsPopup": the player's saved formations of a KRU battle,
// newest first; a tap applies one to team 0's slots, a row's cross deletes
// it, the save button saves the placement the popup was opened on. Main
// thread only; the page manager owns the popup, the popup its row panels
// (kept across scroller rebuilds) and wrappers it runs.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class UIAffectorsWrapper;

namespace battle::api {
class FormationsLogic;
}

namespace battle::ui {

class KRUBattleFormationsPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "KRUBattleFormationsPopup";
    // A press held this long shrinks its row.
    static constexpr float kPressTime = 0.15f;
    static constexpr float kPressScale = 0.975f;
    static constexpr float kRowStep = 195.0f;
    static constexpr glm::vec2 kPanelSize{909.0f, 154.0f};
    using Pairs = gameAPI::Formation::Pairs;

    void _onClose() override;
    void _onShow() override;
    void _onHideAnimFinished() override { _stopAnimations(); }

    int32_t getSelectedFormationId() const { return mSelectedFormationId; }
    const std::vector<gameAPI::Formation>& getFormations() const { return mFormations; }
    // The row panel of a formation, null before its row was built.
    UIElement* findPanel(int32_t id) const;

    void _selectItem(int32_t id);
    void _deleteItem(int32_t id);
    void _saveCurrentFormation();

private:
    int _canSave() const;
    void _updateSaveButton();
    void _recreateContent();
    UIElement* _getItem(unsigned index);
    UIElement* _createItem(const gameAPI::Formation& formation);
    bool _onPanelEvent(UIElement* panel, int32_t id, unsigned code);
    void _save();
    void _stopAnimations();
    // Input stays blocked until the last wrapper ends, then the follow-up
    // runs; without a wrapper it runs at once.
    void _afterAnimations(std::function<void()> followUp);
    void _onAnimationsEnded();
    UIElement* _getScroller() const;
    UIAffectorsWrapper* _animate(UIElement* element);

    battle::api::FormationsLogic* mAPI = nullptr;
    // Copies: the feature's list changes under a running delete.
    std::vector<gameAPI::Formation> mFormations;
    Pairs mCurrentUnits;
    Pairs mCurrentCommanders;
    std::map<int32_t, UIElement*> mItems;
    int32_t mSelectedFormationId = 0;
    std::vector<UIAffectorsWrapper*> mAnimations;
    std::function<void()> mFollowUp;
    int32_t mScrollIndex = -1;
    glm::vec2 mScrollPos{0.0f};
    Timer::Owner mPressTimer;
};

} // namespace battle::ui
