// The points purchase of a battle pass's buying window: a slider chooses the
// points in steps of one checkpoint's worth, the buy button shows their gold
// price and a list shows the rewards they reach. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Quests/UI/ui_event_tool.h"

#include <map>

namespace battle_pass::api {
class BattlePass;
}

namespace quests::ui {

class BattlePassBuyPointsPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "BattlePassBuyPointsPopup";
    static const char* getPageName() { return kPageName; }

    ~BattlePassBuyPointsPopup() override;

    void _onShow() override;
    using ParamTypes = PageParamTypes<ui_event_tool::Type>;
    bool _validateCreationParam(Params& params) override;

    int getAmount() const { return mAmount; }

    void _setAmount(int amount);
    void _onBuy();

private:
    bool _onUpdate(float dt) override;
    void _showRewards(int checkpoints);

    ui_event_tool::Type mType = ui_event_tool::Type::Unset;
    battle_pass::api::BattlePass* mPass = nullptr;
    String mAmountTextKey;
    int mStep = 0;
    int mMaxPoints = 0;
    int mAmount = 1;
    int mShownCheckpoints = 0;
    UIElement* mAmountText = nullptr;
    UIElement* mBuyButton = nullptr;
    UIElement* mRewardsScroller = nullptr;
    // Set when the pass cannot be sold in steps: the popup closes in its
    // next update.
    bool mClosing = false;

    // The rewards by the number of checkpoints they stand for; emptied on
    // every show.
    static std::map<int, gameAPI::Reward>& _rewardCache();
};

} // namespace quests::ui
