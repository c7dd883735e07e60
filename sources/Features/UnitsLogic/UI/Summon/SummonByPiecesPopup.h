// The summon of units by dog tags: the player picks how many units (1 to 10)
// one kind of dog tags pays for, sees the cost and starts the summon; the
// result popup presents the units. Main thread only; the page manager owns
// the popup.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace units_logic::ui {

class SummonByPiecesPopup : public PopupPage {
public:
    static constexpr int32_t kMaxUnits = 10;

    static const char* getPageName() { return "SummonByPiecesPopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<gameAPI::resource::Type>;
    bool _validateCreationParam(Params& params) override;

    // The count moves by `change`, within 1 (0 when nothing can be paid) and
    // the maximum; the texts and the summon button follow.
    void _changeCount(int change);
    void _onSummon();

    gameAPI::resource::Type getResourceType() const { return mResourceType; }
    gameAPI::Unit::Tier getTier() const { return mTier; }
    int32_t getMaxCount() const { return mMaxCount; }
    int32_t getCount() const { return mCount; }

private:
    uint64_t _tagsPerUnit() const;
    void _updateSummonButton();

    gameAPI::resource::Type mResourceType = gameAPI::resource::Type::Num;
    gameAPI::Unit::Tier mTier = gameAPI::Unit::Tier::Num;
    int32_t mMaxCount = 0;
    int32_t mCount = 0;
};

} // namespace units_logic::ui
