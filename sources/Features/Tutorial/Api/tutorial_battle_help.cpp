// The battle help's one-time reward, kept with the tutorial's protocol: its
// collection records the read action.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/Api/tutorial_check.h"
#include "sources/Features/Tutorial/Api/tutorial_logic_protocol.h"

namespace tutorial_logic::api {
namespace {

constexpr unsigned kTutorialConfig = 55;

} // namespace

gameAPI::Reward TutorialLogic::getBattleHelpReward() const {
    if (config::getNum() <= int(kTutorialConfig))
        return {};
    const plist::Elem reward = plist::Elem(config::get(kTutorialConfig)).getElem("read_battle_help_reward");
    return reward.isValid() ? gameAPI::Reward::fromPlist(reward) : gameAPI::Reward();
}

bool TutorialLogic::collectBattleHelpReward() {
    if (!TUTORIAL_CHECK(getCanBattleHelpReward()))
        return false;
    getBattleHelpReward().collect();
    mBattleHelpRead = true;
    tutorial_logic::api::protocol::action_readBattleHelp();
    return true;
}

} // namespace tutorial_logic::api
