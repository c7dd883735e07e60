// The units' summon screen helper: the common, faction and special-offer
// summons of units with their prices, the free summon (through a rewarded
// video where one is ready), the summon points bar, the information panel,
// the unit cards of a result and the automatic firing of weak summoned units.
// Main thread only; a singleton from the first getInstance to destroyInstance,
// the elements it builds belong to the page that attaches them.
#pragma once

#include "sources/Features/Summon/UI/SummonUIHelperOfLogic.h"

#include <memory>
#include <vector>

namespace units_logic::ui {

class SummonUIHelper_Units : public SummonUIHelperOfLogic {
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
    uint32_t _checkFreeSummon() override;
    void _freeSummon() override;
    void _showError(SummonType type, PackSize pack, uint32_t code) override;
    std::vector<std::pair<UIElement*, float>> _getInfoContent(SummonType type) override;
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

protected:
    gameAPI::BaseSummonLogic* _summonLogic() const override;
    void _onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) override;

private:
    SummonUIHelper_Units();

    using VideoListener = std::function<void(bool completed)>;

    // Whether the rewarded video of a unit summon may pay the free summon.
    static bool _isVideoReady();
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
