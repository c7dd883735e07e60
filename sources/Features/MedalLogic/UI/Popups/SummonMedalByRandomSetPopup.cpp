#include "sources/Features/MedalLogic/UI/Popups/SummonMedalByRandomSetPopup.h"

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"

namespace medal_logic::ui {
namespace {

// One reward line per distinct item, with the count of its copies.
gameAPI::Reward medalRandomSetReward(const gameAPI::BaseSummonLogic::ResultInfo& result) {
    gameAPI::Reward reward;
    for (const gameAPI::Medal::Info& medal : result.medals)
        reward.addItem(gameAPI::RewardItem(medal, 1, false), true);
    return reward;
}

} // namespace

void SummonMedalByRandomSetPopup::_open() {
    api::MedalSummonLogic* logic = api::getMedalSummonLogic();
    if (!logic)
        return;
    const auto count = static_cast<uint32_t>(getAmount());
    if (logic->checkSummonFromRandomSet(getResource(), count) != 0)
        return;
    logic->summonFromRandomSet(getResource(), count,
                               [show = _resultStep()](const gameAPI::BaseSummonLogic::ResultInfo& result) {
                                   show(Params(medalRandomSetReward(result)));
                               });
}

} // namespace medal_logic::ui
