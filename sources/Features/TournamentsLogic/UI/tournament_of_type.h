// The tournament a confirm, result or pass popup was opened for, read through
// its logic at each use (a full enter makes the logics anew). Main thread
// only.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"

#include <cstdint>
#include <functional>

namespace tournaments_logic::ui::lib {

// The kind held by `params` when it is Beginners or Champions.
bool acceptType(const UniParam<1024u>& params, TournamentType& type);

// The own place; 0 without the logic or an own entry.
uint32_t ownPlace(TournamentType type);
// The prize of `kind` (0 common, 1 and 2 premium) at `place`; the beginners'
// for the current number.
gameAPI::Reward prizeOf(TournamentType type, uint32_t place, int kind);
bool isPassPurchased(TournamentType type);
// Whether the common prize is taken: the champions' also when the own place
// has none.
bool isCommonRewardTaken(TournamentType type);
// Empty for a kind or a number without a product.
String passItem(TournamentType type);
// Error without the logic.
gameAPI::Purchasable::PurchaseError checkPassPurchase(TournamentType type);
void buyPass(TournamentType type, std::function<void(bool)> callback);
void collectReward(TournamentType type);
// "IDS_WINNERS_TOURNAMENT_NAME" or the beginners' current number's name key.
String nameKey(TournamentType type);

} // namespace tournaments_logic::ui::lib
