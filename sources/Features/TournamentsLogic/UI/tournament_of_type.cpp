#include "sources/Features/TournamentsLogic/UI/tournament_of_type.h"

#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"

namespace tournaments_logic::ui::lib {
namespace {

using api::BeginnersTournamentsLogic;
using api::ChampionsTournamentsLogic;

// The logic of `type`, or null; exactly one of the two is asked for.
BeginnersTournamentsLogic* beginners(TournamentType type) {
    return type == TournamentType::Beginners ? BeginnersTournamentsLogic::get() : nullptr;
}
ChampionsTournamentsLogic* champions(TournamentType type) {
    return type == TournamentType::Champions ? ChampionsTournamentsLogic::get() : nullptr;
}

} // namespace

bool acceptType(const UniParam<1024u>& params, TournamentType& type) {
    if (!params.holds<TournamentType>())
        return false;
    const TournamentType held = params.getValue<TournamentType>();
    if (held != TournamentType::Beginners && held != TournamentType::Champions)
        return false;
    type = held;
    return true;
}

uint32_t ownPlace(TournamentType type) {
    if (const BeginnersTournamentsLogic* logic = beginners(type))
        return logic->getPlayer().place;
    if (const ChampionsTournamentsLogic* logic = champions(type))
        return logic->getPlayer().place;
    return 0;
}

gameAPI::Reward prizeOf(TournamentType type, uint32_t place, int kind) {
    if (const BeginnersTournamentsLogic* logic = beginners(type))
        return BeginnersTournamentsLogic::cfg_prize(static_cast<int>(place), kind, logic->getNumber());
    if (champions(type))
        return ChampionsTournamentsLogic::cfg_prize(static_cast<int>(place), kind);
    return gameAPI::Reward();
}

bool isPassPurchased(TournamentType type) {
    if (const BeginnersTournamentsLogic* logic = beginners(type))
        return logic->isPassPurchased();
    const ChampionsTournamentsLogic* logic = champions(type);
    return logic && logic->isPassPurchased();
}

bool isCommonRewardTaken(TournamentType type) {
    if (const BeginnersTournamentsLogic* logic = beginners(type))
        return logic->isCommonRewardCollected();
    const ChampionsTournamentsLogic* logic = champions(type);
    return logic && logic->isRewardDone(false);
}

String passItem(TournamentType type) {
    if (const BeginnersTournamentsLogic* logic = beginners(type))
        return BeginnersTournamentsLogic::getPassItem(logic->getNumber());
    if (champions(type))
        return ChampionsTournamentsLogic::getPassItem();
    return String("");
}

gameAPI::Purchasable::PurchaseError checkPassPurchase(TournamentType type) {
    if (BeginnersTournamentsLogic* logic = beginners(type))
        return logic->checkPassPurchase();
    if (ChampionsTournamentsLogic* logic = champions(type))
        return logic->checkPassPurchase();
    return gameAPI::Purchasable::Error;
}

void buyPass(TournamentType type, std::function<void(bool)> callback) {
    if (BeginnersTournamentsLogic* logic = beginners(type))
        logic->buyPass(std::move(callback));
    else if (ChampionsTournamentsLogic* logic = champions(type))
        logic->buyPass(std::move(callback));
}

void collectReward(TournamentType type) {
    if (BeginnersTournamentsLogic* logic = beginners(type))
        logic->collectReward();
    else if (ChampionsTournamentsLogic* logic = champions(type))
        logic->collectReward();
}

String nameKey(TournamentType type) {
    if (const BeginnersTournamentsLogic* logic = beginners(type))
        return String("IDS_BEGINNERS_TOURNAMENT_NAME_%d", static_cast<int>(logic->getNumber()));
    return String("IDS_WINNERS_TOURNAMENT_NAME");
}

} // namespace tournaments_logic::ui::lib
