// Leaderboard answers as the server sends them, for the tops feature's tests
// and benchmarks. Any thread; the caller owns the message.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game_test {

// One milestone: its value, whether somebody reached it, whether the player
// collected it.
struct MilestoneEntry {
    uint32_t value;
    bool reached;
    bool collected;
};

// A leaderboard of `kind` (game value) with `members` players, strongest
// first, the own place 150 and the milestones given.
inline proto_vantor::TopInfoResponse topInfoAnswer(int kind, const std::vector<MilestoneEntry>& milestones,
                                                   int members = 3) {
    proto_vantor::TopInfoResponse response;
    proto_vantor::Top* top = response.mutable_top();
    top->set_top_type(static_cast<proto_vantor::TopType>(kind + 1));
    top->set_own_place(150);
    top->set_own_value(7);
    top->set_own_yesterday_place(160);
    top->set_first_place_since(1'700'000'000);
    for (int i = 0; i < members; ++i) {
        proto_vantor::TopMember* member = top->add_members();
        member->set_value(static_cast<uint32_t>(100000 - i));
        proto_vantor::AlienProfile* profile = member->mutable_profile_info();
        profile->set_account_id("player-" + std::to_string(i));
        profile->set_name("Player " + std::to_string(i));
        profile->set_level(static_cast<uint32_t>(10 + i % 40));
    }
    for (const MilestoneEntry& entry : milestones) {
        proto_vantor::MileStone* milestone = top->add_milestones();
        milestone->set_value(entry.value);
        milestone->set_is_collected(entry.collected);
        if (entry.reached) {
            proto_vantor::MileStoneMember* first = milestone->add_members();
            first->mutable_alien_profile()->set_account_id("first-" + std::to_string(entry.value));
            first->set_timestamp(1'699'999'000);
        }
    }
    return response;
}

} // namespace game_test
