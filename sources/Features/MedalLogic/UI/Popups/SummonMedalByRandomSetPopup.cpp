#include "sources/Features/MedalLogic/UI/Popups/SummonMedalByRandomSetPopup.h"

#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"

namespace medal_logic::ui {

gameAPI::Reward medalRandomSetReward(const gameAPI::BaseSummonLogic::ResultInfo& result) {
    gameAPI::Reward reward;
    for (const gameAPI::Medal::Info& medal : result.medals)
        reward.addItem(gameAPI::RewardItem(medal, 1, false), true);
    return reward;
}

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
