// The equipment tab of the summon screens: the common, faction and
// special-offer summons of equipment with their prices, counts and markers,
// the information panel with the current set's tier chances, and the
// equipment cards of the last result. Main thread only; a singleton from the
// first getInstance to its deletion, the elements it builds belong to the
// page that attaches them.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonUI/Summon/SummonUIHelperBase.h"

#include <memory>
#include <vector>

namespace equip_logic::ui {

class SummonUIHelper_Equips : public SummonUIHelperBase {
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
    gameAPI::Resources _getPriceResources() override;
    gameAPI::Unit::Faction _getCurrentFaction() override;
    uint32_t _getFreeSummonCount() override;
    uint32_t _getFreeSummonPossibility() override { return kFreeSummonPossibility; }
    uint32_t _checkFreeSummon() override;
    void _freeSummon() override;
    gameAPI::SummonSpecialOffer& _getSpecialOffer() override;
    uint32_t _checkSpecialOfferSummon() override;
    void _specialOfferSummon() override;
    uint32_t _getPackCount(SummonType type, PackSize pack) override;
    gameAPI::resource::Type _getPriceResource(SummonType type) override;
    gameAPI::Resources _getPrice(SummonType type, PackSize pack, bool byPriceResource) override;
    uint32_t _getPackPossibility(SummonType type, PackSize pack) override;
    uint32_t _checkSummon(SummonType type, PackSize pack, bool byPriceResource) override;
    void _summon(SummonType type, PackSize pack, bool byPriceResource) override;
    std::vector<std::pair<UIElement*, float>> _getInfoContent(SummonType type) override;
    std::function<unsigned int()> _getFreeSummonTimeCallback() const override;
    std::function<unsigned int()> _getChangeFactionTimeCallback() const override;
    const char* _getBadgeName(SummonType type) override;
    uint32_t getResultCount() override { return static_cast<uint32_t>(mSummonedEquips.size()); }
    UIElement* _createCardShirt(uint32_t index) override;
    UIElement* _createCardFace(uint32_t index) override;
    uint32_t _getCardRarity(uint32_t index) override;

private:
    SummonUIHelper_Equips() = default;

    // Weakly bound, so an answer after the helper is gone is dropped.
    gameAPI::BaseSummonLogic::Callback _resultCallback(bool sorted);
    void _onSummonResult(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted);
    // Reports and answers false outside mSummonedEquips.
    bool _checkIndex(uint32_t index) const;

    std::vector<gameAPI::Equip::Info> mSummonedEquips;
};

} // namespace equip_logic::ui
