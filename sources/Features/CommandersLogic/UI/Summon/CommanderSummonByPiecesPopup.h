// The summon of commanders by dog tags: the player picks how many commanders
// (up to 10, as many as the owned tags pay for) rare or epic dog tags turn
// into, sees the tags this uses and starts the summon; the result popup
// shows the commanders. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace commanders_logic::ui {

class CommanderSummonByPiecesPopup : public PopupPage {
public:
    static constexpr int kMaxCommanders = 10;

    static const char* getPageName() { return "CommanderSummonByPiecesPopup"; }

    using ParamTypes = PageParamTypes<gameAPI::resource::Type>;
    // Accepts only a gameAPI::resource::Type.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    // The count moves by `delta` within 1 (0 when nothing is paid for) and
    // the maximum; the texts and the summon button follow.
    void _changeCount(int delta);
    void _onSummon();

    gameAPI::resource::Type getPiecesResource() const { return mPiecesResource; }
    gameAPI::Commander::Tier getTier() const { return mTier; }
    int getMaxCount() const { return mMaxCount; }
    int getCount() const { return mCount; }

private:
    uint64_t _price() const;
    void _updateSummonButton();

    gameAPI::resource::Type mPiecesResource = gameAPI::resource::Type(0);
    gameAPI::Commander::Tier mTier = gameAPI::Commander::Tier(0);
    int mMaxCount = 0;
    int mCount = 0;
};

// Registers the popups' creators; later calls do nothing.
void registerByPiecesPopups();

} // namespace commanders_logic::ui
