// The medals' tab of the summon screens: the common, faction, free and
// special-offer summons of medals with their prices, counts and markers, the
// information panel with the tier chances, and the medal cards of a result
// with the announcement of medal types new to the medal journal.
// Main thread only; a singleton from the first getInstance to its deletion
// by install(false); the elements it builds belong to the page that attaches
// them.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonUI/Summon/SummonUIHelperBase.h"

#include <memory>
#include <vector>

namespace medal_logic::ui {

class SummonUIHelper_Medals : public SummonUIHelperBase {
public:
    static constexpr uint32_t kFreeSummonPossibility = 134;

    static SummonUIHelper_Medals* getInstance();
    // Makes the helper the medals kind's; called by the game root at
    // start-up, undone (deleting the helper) with false.
    static void install(bool installed = true);

    ~SummonUIHelper_Medals() override;

    const std::vector<gameAPI::Medal::Info>& getSummonedMedals() const { return mSummonedMedals; }
    const std::vector<uint32_t>& getNewMedalTypes() const { return mNewMedalTypes; }
    // The summon logic the tab runs in place of the medal feature's; null
    // returns to the feature's. Not owned.
    void setSummonLogic(gameAPI::BaseSummonLogic* logic) { mLogic = logic; }

    // ---- The kind's slots
    FeatureType getFeatureType() const override { return FeatureType::Medals; }
    UIElement* createResult(bool hideButtons, bool newItems) override;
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
    uint32_t getResultCount() override { return static_cast<uint32_t>(mSummonedMedals.size()); }
    UIElement* _createCardShirt(uint32_t index) override;
    UIElement* _createCardFace(uint32_t index) override;
    uint32_t _getCardRarity(uint32_t index) override;
    bool _isNewItem(uint32_t index) override;
    bool _showNewItem(uint32_t index, UIElement* card) override;

private:
    SummonUIHelper_Medals() = default;

    gameAPI::BaseSummonLogic* _logic() const;
    // Weakly bound, so an answer after the helper is gone is dropped.
    gameAPI::BaseSummonLogic::Callback _resultCallback(bool sorted);
    void _onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted);
    // Reports and answers false outside mSummonedMedals.
    bool _checkIndex(uint32_t index) const;

    std::vector<gameAPI::Medal::Info> mSummonedMedals;
    std::vector<uint32_t> mNewMedalTypes;
    gameAPI::BaseSummonLogic* mLogic = nullptr;
};

} // namespace medal_logic::ui
