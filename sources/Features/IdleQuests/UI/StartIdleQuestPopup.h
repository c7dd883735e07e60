// The party chooser of one idle quest: its slots, required tier and
// factions, reward and duration on the left, the player's free units under
// five filter tabs on the right; auto-fill and dispatch. Main thread only;
// the page manager owns the popup, the tutorial derives from it.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace gameAPI {
class Unit;
} // namespace gameAPI

namespace idle_quests::ui {

class StartIdleQuestPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "StartIdleQuestPopup";
    static const char* getPageName() { return kPageName; }

    // A card's look: chosen, blocked (a chosen unit has its kind), or kept.
    enum class CardState : int { Free = 0, Selected = 1, Blocked = 2, Keep = 3 };

    void _onShow() override;
    using ParamTypes = PageParamTypes<uint32_t>;
    // A uint32 quest uid the idle quests feature knows.
    bool _validateCreationParam(Params& params) override;

protected:
    using UnitsFilterType = units_logic::ui::lib::UnitsFilterType;

    virtual void _onSelectTab(UnitsFilterType tab);
    virtual UIElement* _createItemForList(const gameAPI::Unit* unit);
    virtual void _updateSelectedCards();
    // Whether the unit joined the party (false when it left it or no slot
    // was free).
    virtual bool _onUnitClicked(uint32_t uid);
    virtual void _setCardState(UIElement* card, CardState state);
    virtual UIElement* _createRewardPanel(const glm::vec2& pos);
    virtual void _onAutoFill();
    virtual void _onDispatch();

    uint32_t mQuestUID = 0;
    UnitsFilterType mCurrentTab = UnitsFilterType::Num;
    std::vector<uint32_t> mSelectedUnitUIDs;
    UIElement* mTierCounterText = nullptr;
    std::vector<UIElement*> mFactionBadges;
    std::vector<UIElement*> mSlotElements;

private:
    // The unit card of the list and of the slots; a tap takes the unit in or
    // out of the party and restyles the list's cards of its kind in place.
    UIElement* _createCard(const gameAPI::Unit* unit);
    CardState _stateOf(const gameAPI::Unit& unit) const;
    void _restyleKindOf(uint32_t uid);

    // The list's cards by unit kind, as the last tab made them.
    std::unordered_map<uint32_t, std::vector<UIElement*>> mListCardsByKind;
};

} // namespace idle_quests::ui
