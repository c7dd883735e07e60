// The commanders' tab of the summon screens: the common, faction, free,
// points and special-offer summons of commanders with their prices, counts
// and markers, the summon points header with its effect and hint, the
// information panel with the tier chances, and the commander cards of a
// result with the announcement of newly opened commanders.
// Main thread only; a singleton from the first getInstance to its deletion
// by install(false); the elements it builds belong to the page that attaches
// them.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"
#include "sources/Features/Summon/UI/SummonUIHelperOfLogic.h"

#include <functional>
#include <memory>
#include <vector>

namespace commanders_logic::ui {

class SummonUIHelper_Commanders : public SummonUIHelperOfLogicKind<SummonUIHelper_Commanders> {
public:
    static constexpr FeatureType kFeatureType = FeatureType::Commanders;
    static constexpr uint32_t kFreeSummonPossibility = 119;
    static constexpr const char* kEffectsGroup = "SummonUIHelper_Commanders";
    static constexpr const char* kBarEffect = "BarEffect";

    // The kind's install, which also registers the summon-by-pieces popups.
    static void install(bool installed = true);

    // The cards of the next result; the summon-by-pieces result sets them
    // before it builds the cards.
    void setSummonedCommanders(const std::vector<gameAPI::Commander>& commanders);
    const std::vector<gameAPI::Commander>& getSummonedCommanders() const { return mSummonedCommanders; }
    const std::vector<gameAPI::Commander::Name>& getNewCommanders() const { return mNewCommanders; }
    bool isResultShown() const { return mResultShown; }
    // The summon logic the tab runs in place of the commanders feature's;
    // null returns to the feature's. Not owned.
    void setSummonLogic(gameAPI::BaseSummonLogic* logic) { mLogic = logic; }

    // ---- The kind's slots
    UIElement* createItem(SummonType type, bool allowFree) override;
    UIElement* createResult(bool hideButtons, bool newItems) override;
    UIElement* createHeaderPanel() override;
    void _recreateHeader(UIElement* parent, bool animate) override;
    void _showError(SummonType type, PackSize pack, uint32_t code) override;
    std::vector<std::pair<UIElement*, float>> _getInfoContent(SummonType type) override;
    uint32_t getResultCount() override { return static_cast<uint32_t>(mSummonedCommanders.size()); }
    UIElement* _createCardShirt(uint32_t index) override;
    UIElement* _createCardFace(uint32_t index) override;
    uint32_t _getCardRarity(uint32_t index) override;
    bool _isNewItem(uint32_t index) override;
    bool _showNewItem(uint32_t index, UIElement* card) override;
    glm::vec2 _getCardSize() override { return glm::vec2(136.0f, 179.0f); }

    // The header tap: the points hint while points are short, else the
    // result's hidden cards first, then a points summon.
    void _onPointsBarClick();

protected:
    gameAPI::BaseSummonLogic* _summonLogic() const override;
    void _onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) override;

private:
    friend class SummonUIHelperOfLogicKind<SummonUIHelper_Commanders>;
    SummonUIHelper_Commanders();

    // Reports and answers false outside mSummonedCommanders.
    bool _checkIndex(uint32_t index) const;
    static void _registerBarEffect();

    std::vector<gameAPI::Commander> mSummonedCommanders;
    std::vector<gameAPI::Commander::Name> mNewCommanders;
    bool mResultShown = false;
    gameAPI::BaseSummonLogic* mLogic = nullptr;
};

// Orders a special offer's commanders: by tier, then by power, both highest
// first; `powerOf` is asked once for each server id.
void sortByTierAndPower(std::vector<gameAPI::Commander>& commanders,
                        const std::function<uint32_t(const gameAPI::Commander&)>& powerOf);
// What the new-commander popup of a turned card starts from: the commander,
// the card's centre relative to the screen centre (null: the centre) and the
// popup's start scale.
NewCommanderPopup::PopupParam newCommanderParam(const gameAPI::Commander& commander, const UIElement* card);

} // namespace commanders_logic::ui
