#include "sources/Features/TournamentsLogic/Api/tournaments_logic_protocol.h"

#include "sources/Context/Protocol/Proto/beginner_tournament.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <utility>

namespace tournaments_logic::api::protocol {
namespace {

namespace game = gameAPI::protocol;

proto_vantor::UncategorizedActions* uncategorizedActions() {
    return game::createOwnerUserAction()->mutable_uncategorized_actions();
}

proto_vantor::ChampionsTournamentEventActions* championsActions() {
    return game::createOwnerUserAction()->mutable_champions_tournament_actions();
}

// Both requests send the empty tournament request: zero bytes, like the
// rating's own empty request.
template <class Response>
uint32_t requestBeginner(const char* path, std::function<void(const Response*)> callback) {
    return game::_request<Response>(std::move(callback), path,
                                    proto_vantor::beginner_tournament::GetTournamentRequest(),
                                    game::InputPolicy::Background, true);
}

} // namespace

void action_collectBeginnerTournamentPrize() {
    uncategorizedActions()->mutable_collect_beginner_tournament_prize()->set_any_int(1);
}

void action_collectBeginnerBonusPrize() {
    uncategorizedActions()->mutable_collect_beginner_bonus_prize()->set_any_int(1);
}

void action_collectChampionsTournamentReward() {
    championsActions()->mutable_collect_champions_tournament_event_reward();
}

void action_collectChampionsTournamentBonusReward() {
    championsActions()->mutable_collect_champions_tournament_event_bonus_reward();
}

uint32_t request_getBeginnerTournament(TournamentCallback callback) {
    return requestBeginner("/proto_gs_api/beginner_tournament/get_tournament", std::move(callback));
}

uint32_t request_getBeginnerTournamentRating(RatingCallback callback) {
    return requestBeginner("/proto_gs_api/beginner_tournament/get_rating", std::move(callback));
}

} // namespace tournaments_logic::api::protocol
