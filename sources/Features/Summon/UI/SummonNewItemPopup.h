// The popup that presents one newly obtained item: its card flies in from
// its place in the summon result, a glow, a wreath and rays in the item's
// rarity colour appear behind it, its title, name and tier fade in, and a
// voice line names the item's type. Abstract: each kind supplies the item.
// Main thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>

class SummonNewItemPopup : public PopupPage {
public:
    // The popup cannot be left with the back button.
    void onBackButtonPressed() override {}
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onShowAnimFinished() override;
    // Touches reach the skip button while the opening runs.
    bool _isInputEnabled() override;

    // ---- The kind's slots
    // The item's card, or null.
    virtual UIElement* _createContent() = 0;
    // 0 common, 1 and 2 rare, 3 epic, higher grades above.
    virtual uint32_t _getRarity() = 0;
    // 0 infantry, 1 tank, 2 artillery; anything else plays no voice.
    virtual uint32_t _getUnitType() = 0;
    // 0 USSR, 1 US, 2 UK, 3 GER; anything else adds no nation line.
    virtual uint32_t _getFaction() = 0;
    virtual String _getTitle() = 0;
    virtual String _getName() = 0;
    virtual bool _hasTier() { return true; }
    virtual bool _hasJournalButton() { return true; }
    virtual int _getJournalFeatureType() { return 4; }

    // "Recruit_<type>_<Common|Rare|Epic>" now and, for infantry of the four
    // nations, "Recruit_Infantry_<nation>" 2 s later; a type above 2 plays
    // nothing. Every unit announcement names its voice this way.
    static void playRecruitVoice(uint32_t unitType, uint32_t rarity, uint32_t faction);

    uint32_t getRarityColor() const { return mRarityColor; }
    bool isOpening() const { return mOpening; }

protected:
    // Where the card stood in the result, and its scale there; the content
    // flies from them and back.
    glm::vec2 mStartPos{0.0f, 0.0f};
    float mStartScale = 1.0f;
    // The content element's name, which the flight moves.
    String mContentName;

private:
    void _playVoice();

    uint32_t mRarityColor = 0xFFFFFFFFu;
    bool mOpening = false;
};
