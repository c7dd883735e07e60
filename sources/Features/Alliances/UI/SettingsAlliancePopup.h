// The own alliance's admission settings for its leader: the join type
// stepped between Open and Closed with two arrows and the power a player
// needs to join typed into a numeric field, both handed to the alliances
// feature on save. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <string>

namespace alliances::ui {

class SettingsAlliancePopup : public PopupPage {
public:
    static constexpr const char* kPageName = "SettingsAlliancePopup";
    static constexpr float kEditingSkinY = -180.0f;
    static constexpr float kSkinY = 5.0f;
    static constexpr int kPowerMaxLength = 7;

    static const char* getPageName() { return kPageName; }
    static void registerPopup();

    // The label of a join type; null for one without (Stopped, unset).
    static const char* admissionLabel(int joinType);
    // The arrows step over Open and Closed only, with a signed remainder.
    static int nextJoinType(int joinType) { return (joinType + 3) % 2; }
    static int previousJoinType(int joinType) { return (joinType + 1) % 2; }
    // The typed power as saved: below 1 (or not a number) is 0.
    static int parsePower(const char* text);

    void _collectAtlases() override;
    void _onShow() override;
    bool _validateCreationParam(Params&) override { return true; }
    bool onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                   uint64_t param) override;

    int getJoinType() const { return mJoinType; }

private:
    void _createAdmission();
    void _createPower();
    void _createPowerEdit(UIElement* area);
    void _stepAdmission(int (*step)(int));
    void _updateAdmission();
    void _onPowerEdited();
    void _onSave();

    UIElement* mSkin = nullptr;
    UIElement* mAdmissionText = nullptr;
    UIElement* mPowerEdit = nullptr;
    int mJoinType = 4;
};

} // namespace alliances::ui
