// The tutorial's form of the victory debriefing, opened in its place while
// the tutorial layer exists. In the opening lessons it shows the resources
// and the new units and commanders apart, announces each new unit in turn and
// leads to the mode map; in the lessons after the war base it is the normal
// debriefing with the lessons' step requests; three hidden buttons on its
// ribbon skip the whole tutorial after a fixed sequence of taps.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tutorial_logic::ui {

class BattleDebriefingVictoryPopup_Tutorial : public battle::ui::BattleDebriefingVictoryPopup {
public:
    static const char* getPageName() { return "BattleDebriefingVictoryPopup_Tutorial"; }

    // The ribbon buttons to tap, in order, to skip the tutorial.
    using SkipSequence = std::array<uint8_t, 7>;
    static constexpr SkipSequence kDefaultSkipSequence{2, 0, 1, 1, 0, 2, 1};
    // Seven button numbers 0 to 2 separated by commas; none otherwise.
    static std::optional<SkipSequence> parseSkipSequence(const std::string& text);
    // The sequence of the popups made from now on.
    static void setSkipSequence(const SkipSequence& sequence);

    struct NewItem {
        gameAPI::RewardItem item;
        UIElement* card = nullptr;
    };

    ~BattleDebriefingVictoryPopup_Tutorial() override;

    // "Screen.Button", the debriefing's button the lessons point at.
    UIElement* getContinueButton() const;
    const std::vector<NewItem>& getNewItems() const { return mNewItems; }

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onShow() override;
    void _onShowAnimFinished() override;
    bool _isButtonAvailableDuringShow() override { return false; }
    void _createRewards() override;
    void _collectQuests() override;
    void _exit(bool closeButton) override;
    bool _isCampaignFeature() const override;
    bool _isTutorialBattle() override;
    bool _presentsWonUnit() const override;

private:
    void _addSkipButtons();
    void _onSkipTap(uint8_t button);
    // The step requests and the way out after the player went on.
    void _continue(bool closeButton);
    // The next new unit in "NewUnitPopup"; false when none is left.
    bool _announceNextItem();

    std::vector<NewItem> mNewItems;
    size_t mNewItemIndex = 0;
    SkipSequence mSkipSequence;
    unsigned mSkipProgress = 0;
};

// Registers the popup's creator; later calls do nothing.
void registerBattleDebriefingVictoryPopup_Tutorial();

} // namespace tutorial_logic::ui
