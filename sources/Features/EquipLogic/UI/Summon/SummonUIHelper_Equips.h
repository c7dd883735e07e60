// The equipment tab of the summon screens: the common, faction and
// special-offer summons of equipment with their prices, counts and markers,
// the information panel with the current set's tier chances, and the
// equipment cards of the last result. Main thread only; a singleton from the
// first getInstance to its deletion, the elements it builds belong to the
// page that attaches them.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/Features/Summon/UI/SummonUIHelperOfLogic.h"

#include <memory>
#include <vector>

namespace equip_logic::ui {

class SummonUIHelper_Equips : public SummonUIHelperOfLogic {
public:
    static constexpr uint32_t kFreeSummonPossibility = 129;

    // Makes the helper on first use; every call chooses the summon logic's
    // current set first.
    static SummonUIHelper_Equips* getInstance();
    // Makes the helper the equipment kind's; called by the game root at
    // start-up, undone (deleting the helper) with false.
    static void install(bool installed = true);

    ~SummonUIHelper_Equips() override;

    const std::vector<gameAPI::Equip::Info>& getSummonedEquips() const { return mSummonedEquips; }

    // ---- The kind's slots
    FeatureType getFeatureType() const override { return FeatureType::Equips; }
    std::vector<std::pair<UIElement*, float>> _getInfoContent(SummonType type) override;
    uint32_t getResultCount() override { return static_cast<uint32_t>(mSummonedEquips.size()); }
    UIElement* _createCardShirt(uint32_t index) override;
    UIElement* _createCardFace(uint32_t index) override;
    uint32_t _getCardRarity(uint32_t index) override;

    // A common summon leaves the own price resource's tag as the last
    // payment, a gold-paid one too.
    void _summon(SummonType type, PackSize pack, bool byPriceResource) override;

protected:
    gameAPI::BaseSummonLogic* _summonLogic() const override;
    void _onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) override;

private:
    SummonUIHelper_Equips();

    // Reports and answers false outside mSummonedEquips.
    bool _checkIndex(uint32_t index) const;

    std::vector<gameAPI::Equip::Info> mSummonedEquips;
};

} // namespace equip_logic::ui
