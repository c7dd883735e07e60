// The medals' tab of the summon screens: the common, faction, free and
// special-offer summons of medals with their prices, counts and markers, the
// information panel with the tier chances, and the medal cards of a result
// with the announcement of medal types new to the medal journal.
// Main thread only; a singleton from the first getInstance to its deletion
// by install(false); the elements it builds belong to the page that attaches
// them.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Features/Summon/UI/SummonUIHelperOfLogic.h"

#include <memory>
#include <vector>

namespace medal_logic::ui {

class SummonUIHelper_Medals : public SummonUIHelperOfLogicKind<SummonUIHelper_Medals> {
public:
    static constexpr FeatureType kFeatureType = FeatureType::Medals;
    static constexpr uint32_t kFreeSummonPossibility = 134;

    const std::vector<gameAPI::Medal::Info>& getSummonedMedals() const { return mSummonedMedals; }
    const std::vector<uint32_t>& getNewMedalTypes() const { return mNewMedalTypes; }
    // The summon logic the tab runs in place of the medal feature's; null
    // returns to the feature's. Not owned.
    void setSummonLogic(gameAPI::BaseSummonLogic* logic) { mLogic = logic; }

    // ---- The kind's slots
    UIElement* createResult(bool hideButtons, bool newItems) override;
    std::vector<std::pair<UIElement*, float>> _getInfoContent(SummonType type) override;
    uint32_t getResultCount() override { return static_cast<uint32_t>(mSummonedMedals.size()); }
    UIElement* _createCardShirt(uint32_t index) override;
    UIElement* _createCardFace(uint32_t index) override;
    uint32_t _getCardRarity(uint32_t index) override;
    bool _isNewItem(uint32_t index) override;
    bool _showNewItem(uint32_t index, UIElement* card) override;

protected:
    gameAPI::BaseSummonLogic* _summonLogic() const override;
    void _onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) override;

private:
    friend class SummonUIHelperOfLogicKind<SummonUIHelper_Medals>;
    SummonUIHelper_Medals();

    // Reports and answers false outside mSummonedMedals.
    bool _checkIndex(uint32_t index) const;

    std::vector<gameAPI::Medal::Info> mSummonedMedals;
    std::vector<uint32_t> mNewMedalTypes;
    gameAPI::BaseSummonLogic* mLogic = nullptr;
};

} // namespace medal_logic::ui
