// The tournaments as the server sends them: a champions event and a
// beginners' tournament around the server clock's now, with an own entry and
// listed participants, loaded into the context's features as a full enter
// would. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Tools/api_tools.h"

#include <string>

namespace tournament_test {

namespace champions_proto = proto_vantor::champions_tournament;
namespace beginner = proto_vantor::beginner_tournament;
using tournaments_logic::api::BeginnersTournamentsLogic;
using tournaments_logic::api::ChampionsTournamentsLogic;

inline uint32_t fromNow(int64_t seconds) {
    return static_cast<uint32_t>(api_tools::getServerTime() + seconds);
}

// "player<i>" with account "acc<i>", `points` and place i + 1.
template <class Member> void fillMember(Member* member, int i, uint32_t points) {
    member->mutable_profile()->set_account_id("acc" + std::to_string(i));
    member->mutable_profile()->set_name("player" + std::to_string(i));
    member->set_points(points);
    member->set_place(static_cast<uint32_t>(i + 1));
}

// Started an hour ago, ending `secondsToEnd` from now with a day to collect
// after; `listed` participants with points 1000 down by 10, the own entry at
// `ownPlace` with 5 points.
inline champions_proto::ChampionsTournamentEvent championsEvent(int64_t secondsToEnd, int listed = 2,
                                                                uint32_t ownPlace = 2) {
    champions_proto::ChampionsTournamentEvent message;
    message.set_start_timestamp(fromNow(-3600));
    message.set_end_timestamp(fromNow(secondsToEnd));
    message.set_collect_reward_before_timestamp(fromNow(secondsToEnd + 86400));
    for (int i = 0; i < listed; ++i)
        fillMember(message.mutable_players_rating()->add_players(), i, static_cast<uint32_t>(1000 - 10 * i));
    champions_proto::RatingMember* own = message.mutable_players_rating()->mutable_player();
    fillMember(own, static_cast<int>(ownPlace) - 1, 5);
    own->mutable_profile()->set_account_id("own");
    return message;
}

// A tournament of `number` in `stage` ending a day from now; `listed`
// participants as for champions, the own entry at `ownPlace` with 5 points.
inline beginner::Tournament beginnersTournament(beginner::TournamentStage stage, int listed = 3,
                                                uint32_t ownPlace = 2,
                                                beginner::TournamentNumber number = beginner::OFFICERS) {
    beginner::Tournament message;
    message.set_stage(stage);
    message.set_number(number);
    message.set_ends_at(fromNow(86400));
    message.set_chain_starts_at(fromNow(-86400));
    for (int i = 0; i < listed; ++i)
        fillMember(message.add_players(), i, static_cast<uint32_t>(1000 - 10 * i));
    fillMember(message.mutable_player(), static_cast<int>(ownPlace) - 1, 5);
    message.mutable_player()->mutable_profile()->set_account_id("own");
    return message;
}

// Loads the context's feature from `message` (as a full enter would); the
// server clock is put back so the message's times read as given. False
// without the feature or when it refused the message.
inline bool load(const champions_proto::ChampionsTournamentEvent& message, Material* banner = nullptr) {
    ChampionsTournamentsLogic* logic = ChampionsTournamentsLogic::get();
    if (!logic)
        return false;
    proto_vantor::OwnerEnterResponse response;
    *response.mutable_champions_tournament() = message;
    const int64_t now = GSProtocol::getServerTimeCurrent();
    const bool loaded = logic->load(response);
    GSProtocol::testing::setServerTime(now);
    if (banner)
        ChampionsTournamentsLogic::testing::setBanner(*logic, banner);
    return loaded;
}

inline bool load(const beginner::Tournament& message) {
    BeginnersTournamentsLogic* logic = BeginnersTournamentsLogic::get();
    if (!logic)
        return false;
    proto_vantor::OwnerEnterResponse response;
    *response.mutable_beginner_tournament() = message;
    const int64_t now = GSProtocol::getServerTimeCurrent();
    const bool loaded = logic->load(response);
    GSProtocol::testing::setServerTime(now);
    return loaded;
}

} // namespace tournament_test
