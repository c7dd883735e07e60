// A valid replay information for tests: a campaign battle (country 5,
// mission 7) that the defender won, a player of level 31 on both sides and
// the squads of attack/ussr_squad and attack/squad, with two slots per
// team. The unit and commander configs must be installed. Main thread.
#pragma once

#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

namespace replay_test {

inline gameAPI::Squad squadFixture(const std::string& name) {
    gameAPI::Squad squad;
    EXPECT_TRUE(squad.load(game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/" + name))) << name;
    return squad;
}

inline battle::api::ReplayInfo validInfo() {
    using battle::Team;
    using battle::api::BattleUnitSlot;
    battle::api::ReplayInfo info;
    info.replayId = "6f1c2b9e-0d4a-4c7e-9a51-3e2f8b7d6c10";
    info.version = battle::api::ReplayInfo::REPLAY_WRITE_VERSION;
    info.featureType = gameAPI::Feature::Type::Campaign;
    info.battleId = 5 * 1000 + 7;
    info.battlefield = gameAPI::Country(5);
    info.duration = 59;
    info.endTime = 1700000000;
    info.result = uint32_t(gameAPI::BattleResult::Lose);
    proto_vantor::AlienProfile profile;
    profile.set_account_id("acc-7781");
    profile.set_name("Wolf");
    profile.set_level(31);
    for (auto* player : {&info.attackPlayer, &info.defensePlayer})
        EXPECT_TRUE(player->profile.load(profile));
    info.attackPlayer.squad = squadFixture("ussr_squad.textproto");
    info.defensePlayer.squad = squadFixture("squad.textproto");
    info.attackPlayer.power = 1234;
    info.defensePlayer.power = 987;
    info.attackSlots = {BattleUnitSlot(1, 120.7f, 40.2f, Team::Left),
                        BattleUnitSlot(2, 80.0f, 10.9f, Team::Left)};
    info.defenseSlots = {BattleUnitSlot(1, 79.3f, 40.2f, Team::Right)};
    return info;
}

} // namespace replay_test
