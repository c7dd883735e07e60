// The amplifier tab of the summon screens: the common, faction and
// special-offer summons of amplifiers (faction emblems and blueprints) with
// their prices, counts and markers, the information panel with the chances of
// emblems against blueprints, and the resource cards of the last result. Main
// thread only; a singleton from the first getInstance to its deletion, the
// elements it builds belong to the page that attaches them.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Features/Summon/UI/SummonUIHelperOfLogic.h"

#include <memory>

namespace resources_logic::ui {

class SummonUIHelper_Amplifiers : public SummonUIHelperOfLogicKind<SummonUIHelper_Amplifiers> {
public:
    static constexpr FeatureType kFeatureType = FeatureType::Amplifiers;
    static constexpr uint32_t kFreeSummonPossibility = 139;

    // Makes the helper on first use; every call chooses the resources
    // logic's current amplifier set first.
    static SummonUIHelper_Amplifiers* getInstance();

    const gameAPI::Resources& getSummonedResources() const { return mSummonedResources; }

    // ---- The kind's slots
    std::vector<std::pair<UIElement*, float>> _getInfoContent(SummonType type) override;
    uint32_t getResultCount() override { return static_cast<uint32_t>(mSummonedResources.size()); }
    UIElement* _createCardShirt(uint32_t index) override;
    UIElement* _createCardFace(uint32_t index) override;
    // No amplifier card glows.
    uint32_t _getCardRarity(uint32_t) override { return 0; }

protected:
    gameAPI::BaseSummonLogic* _summonLogic() const override;
    void _onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) override;

private:
    friend class SummonUIHelperOfLogicKind<SummonUIHelper_Amplifiers>;
    SummonUIHelper_Amplifiers();

    // Reports and answers false outside mSummonedResources.
    bool _checkIndex(uint32_t index) const;

    gameAPI::Resources mSummonedResources;
};

} // namespace resources_logic::ui
