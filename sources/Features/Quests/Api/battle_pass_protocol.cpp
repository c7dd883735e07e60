#include "sources/Features/Quests/Api/battle_pass_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace gameAPI::protocol {

using Type = gameAPI::Feature::Type;

namespace {

// Only the four passes have actions of their own; another kind makes none.
bool isBattlePass(Type pass) {
    return pass == Type::BattlePass || pass == Type::OilBattlePass || pass == Type::VipBattlePass ||
           pass == Type::GoldBattlePass;
}

} // namespace

void collectRewardFromBattlePass(Type pass, uint32_t checkpointIndex, bool isPremium) {
    if (!isBattlePass(pass))
        return;
    proto_vantor::BattlePassActions* actions = createOwnerUserAction()->mutable_battle_pass_action();
    proto_vantor::CollectRewardFromBattlePass* action = nullptr;
    switch (pass) {
    case Type::OilBattlePass:
        action = actions->mutable_collect_reward_from_oil_battle_pass();
        break;
    case Type::VipBattlePass:
        action = actions->mutable_collect_reward_from_vip_battle_pass();
        break;
    case Type::GoldBattlePass:
        action = actions->mutable_collect_reward_from_gold_battle_pass();
        break;
    default:
        action = actions->mutable_collect_reward_from_battle_pass();
        break;
    }
    action->set_checkpoint_index(checkpointIndex);
    action->set_is_premium(isPremium);
}

void buyBattlePassPoints(Type pass, uint32_t pointsCount) {
    if (!isBattlePass(pass))
        return;
    proto_vantor::BattlePassActions* actions = createOwnerUserAction()->mutable_battle_pass_action();
    proto_vantor::BuyBattlePassPoints* action = nullptr;
    switch (pass) {
    case Type::OilBattlePass:
        action = actions->mutable_buy_oil_battle_pass_points();
        break;
    case Type::VipBattlePass:
        action = actions->mutable_buy_vip_battle_pass_points();
        break;
    case Type::GoldBattlePass:
        action = actions->mutable_buy_gold_battle_pass_points();
        break;
    default:
        action = actions->mutable_buy_battle_pass_points();
        break;
    }
    action->set_points_count(pointsCount);
}

} // namespace gameAPI::protocol
