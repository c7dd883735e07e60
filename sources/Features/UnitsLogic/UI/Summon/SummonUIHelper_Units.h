// The units' summon screen helper: the common, faction and special-offer
// summons of units with their prices, the free summon (through a rewarded
// video where one is ready), the summon points bar, the information panel,
// the unit cards of a result and the automatic firing of weak summoned units.
// Main thread only; a singleton from the first getInstance to destroyInstance,
// the elements it builds belong to the page that attaches them.
#pragma once

#include "sources/CommonUI/Summon/SummonUIHelperBase.h"

#include <memory>
#include <vector>

namespace units_logic::ui {

class SummonUIHelper_Units : public SummonUIHelperBase {
public:
    // Possibility of the free unit summon's marker.
    static constexpr uint32_t kFreeSummonPossibility = 7;
    static constexpr const char* kEffectsGroup = "SummonUIHelper_Units";
    static constexpr const char* kAutoFireGroup = "summon";
    static constexpr const char* kAutoFireKey = "auto_fire";

    static SummonUIHelper_Units* getInstance();
    static void destroyInstance();
    // Makes the helper the units kind's and the UI library's to destroy;
    // called by the game root at start-up, undone with false.
    static void install(bool installed = true);

    // The result's units, in card order; the dog-tags result sets them
    // before it asks for cards.
    void setSummonedUnits(const std::vector<gameAPI::Unit>& units);
    const std::vector<gameAPI::Unit>& getSummonedUnits() const { return mSummonedUnits; }
    const std::vector<gameAPI::Unit::Name>& getNewKinds() const { return mNewKinds; }
    bool isResultShown() const { return mResultShown; }
    // The saved "summon"/"auto_fire" flag.
    static bool isAutoFireOn();

    // ---- The kind's slots
    FeatureType getFeatureType() const override { return FeatureType::Units; }
    UIElement* createItem(SummonType type, bool allowFree) override;
    UIElement* createResult(bool hideButtons, bool newItems) override;
    UIElement* createHeaderPanel() override;
    void _recreateHeader(UIElement* parent, bool animate) override;
    void _onResultFinished() override;
    void onResultHidden() override;
    gameAPI::Resources _getPriceResources() override;
    gameAPI::Unit::Faction _getCurrentFaction() override;
    uint32_t _getFreeSummonCount() override;
    uint32_t _getFreeSummonPossibility() override { return kFreeSummonPossibility; }
    uint32_t _checkFreeSummon() override;
    void _freeSummon() override;
    uint32_t _checkSummonByPoints() override;
    void _pointsSummon() override;
    gameAPI::SummonSpecialOffer& _getSpecialOffer() override;
    uint32_t _checkSpecialOfferSummon() override;
    void _specialOfferSummon() override;
    uint32_t _getPackCount(SummonType type, PackSize pack) override;
    gameAPI::resource::Type _getPriceResource(SummonType type) override;
    gameAPI::Resources _getPrice(SummonType type, PackSize pack, bool byPriceResource) override;
    uint32_t _getPackPossibility(SummonType type, PackSize pack) override;
    uint32_t _checkSummon(SummonType type, PackSize pack, bool byPriceResource) override;
    void _summon(SummonType type, PackSize pack, bool byPriceResource) override;
    void _showError(SummonType type, PackSize pack, uint32_t code) override;
    std::vector<std::pair<UIElement*, float>> _getInfoContent(SummonType type) override;
    std::function<unsigned int()> _getFreeSummonTimeCallback() const override;
    std::function<unsigned int()> _getChangeFactionTimeCallback() const override;
    const char* _getBadgeName(SummonType type) override;
    const char* _getTitle(SummonType type) override;
    uint32_t getResultCount() override { return static_cast<uint32_t>(mSummonedUnits.size()); }
    UIElement* _createCardShirt(uint32_t index) override;
    UIElement* _createCardFace(uint32_t index) override;
    uint32_t _getCardRarity(uint32_t index) override;
    bool _hideCardForNewItem() override { return false; }
    bool _isNewItem(uint32_t index) override;
    bool _showNewItem(uint32_t index, UIElement* card) override;
    glm::vec2 _getCardSize() override { return glm::vec2(136.0f, 179.0f); }

    // The header tap: the points dialog, a card still to open, or a points
    // summon after the result's auto-fire.
    void _onHeaderPressed();

private:
    SummonUIHelper_Units();

    using VideoListener = std::function<void(bool completed)>;

    // Whether the rewarded video of a unit summon may pay the free summon.
    static bool _isVideoReady();
    // The result callback: weakly bound, so an answer after destroyInstance
    // is dropped.
    gameAPI::BaseSummonLogic::Callback _resultCallback(bool sorted);
    void _onSummonResult(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted);
    // Logs the index report and answers false outside mSummonedUnits.
    bool _checkIndex(uint32_t index) const;
    void _onAutoFireCheckBox(UIElement* checkBox);
    static void _registerBarEffect();

    std::vector<gameAPI::Unit> mSummonedUnits;
    std::vector<gameAPI::Unit::Name> mNewKinds;
    bool mResultShown = false;
    std::shared_ptr<VideoListener> mVideoListener;
};

} // namespace units_logic::ui
