#include "sources/Features/EquipLogic/UI/Popups/SummonEquipByRandomSetPopup.h"

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"

namespace equip_logic::ui {
namespace {

// One reward line per distinct item, with the count of its copies.
gameAPI::Reward equipRandomSetReward(const gameAPI::BaseSummonLogic::ResultInfo& result) {
    gameAPI::Reward reward;
    for (const gameAPI::Equip::Info& item : result.equips)
        reward.addItem(gameAPI::RewardItem(item, 1, false), true);
    return reward;
}

} // namespace

void SummonEquipByRandomSetPopup::_open() {
    api::EquipSummonLogic* logic = api::getEquipSummonLogic();
    if (!logic)
        return;
    const gameAPI::Equip::Tier tier = api::EquipSummonLogic::getTierOfSet(getResource());
    const auto count = static_cast<uint32_t>(getAmount());
    if (logic->checkSummonFromRandomSet(tier, count) != 0)
        return;
    logic->summonFromRandomSet(tier, count,
                               [show = _resultStep()](const gameAPI::BaseSummonLogic::ResultInfo& result) {
                                   show(Params(equipRandomSetReward(result)));
                               });
}

} // namespace equip_logic::ui
