// One batch holding an action of each feature's wrappers (commanders,
// equipment, supply, tournaments, profile, both campaigns, activity rewards
// and the tutorial) through real libcurl at the loopback fixture server,
// decoded in order by the protocol library and by protoc.
#include "sources/Features/ActivityReward/Api/activity_reward_protocol.h"
#include "sources/Features/Campaign/Api/campaign_protocol.h"
#include "sources/Features/CampaignFaction/Api/campaign_faction_protocol.h"
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"
#include "sources/Features/EquipLogic/Api/equip_logic_protocol.h"
#include "sources/Features/PlayerInfo/Api/player_info_protocol.h"
#include "sources/Features/Supply/Api/supply_protocol.h"
#include "sources/Features/TournamentsLogic/Api/tournaments_logic_protocol.h"
#include "sources/Features/Tutorial/Api/tutorial_logic_protocol.h"
#include "tests/support/game/wrapper_harness.h"
#include "tests/support/game/wrapper_loopback.h"

#include <cctype>
#include <string>

namespace {

using gameAPI::Unit;
using Operation = campaign_faction::api::CampaignFactionMilitaryOperations::Type;

class FeatureActionsLoopback : public game_test::WrapperLoopback {};

TEST_F(FeatureActionsLoopback, OneActionOfEachFeatureArrivesInOrder) {
    commanders_logic::api::protocol::action_lockCommander(31, false);
    equip_logic::api::protocol::action_setEquipmentFaction(17, gameAPI::resource::Type(70),
                                                           Unit::Faction::America);
    supply::api::protocol::action_collectSupplyReward();
    tournaments_logic::api::protocol::action_collectChampionsTournamentBonusReward();
    player_info::api::protocol::action_chooseAvatar(5);
    campaign::api::protocol::action_attackStart({{11, 0}, {12, 1}, {11, 2}}, {});
    campaign_faction::api::protocol::action_collectMilitaryOperationReward(Operation::Plunder,
                                                                           Unit::Faction::Ussr);
    activity_reward::api::protocol::action_collectReward(true, 3);
    tutorial_logic::api::protocol::action_skipTutorial(true, 5, -1);

    const struct {
        int category;
        const char* member;
    } expected[] = {
        {23, "commander_unlock"},
        {5, "set_equipment_faction"},
        {3, "collect_supply_reward"},
        {21, "collect_champions_tournament_event_bonus_reward"},
        {3, "choose_avatar"},
        {16, "campaign_attack_start"},
        {14, "faction_campaign_collect_military_operation_reward"},
        {3, "collect_activity_reward"},
        {9, "skip_tutorial"},
    };
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), int(std::size(expected)));
    const std::string text = decoded("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                     messageOf(recordsOf(game_test::kApplyPath).back()));
    size_t at = 0;
    for (int i = 0; i < batch.actions_size(); ++i) {
        SCOPED_TRACE(expected[i].member);
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
        EXPECT_EQ(game_test::describe(batch.actions(i)).category, expected[i].category);
        const size_t found = text.find(std::string(expected[i].member) + " {", at);
        ASSERT_NE(found, std::string::npos) << text;
        at = found + 1;
    }
    // protoc's text on one line: the first position of a repeated unit stays.
    std::string line;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)) || (!line.empty() && line.back() != ' '))
            line += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    EXPECT_NE(
        line.find("campaign_attack_start { formation { formation { key: 11 value: 0 } formation { key: 12 "
                  "value: 1 } } campaign_info { is_initialized: true } }"),
        std::string::npos)
        << line;
    EXPECT_NE(text.find("any_int: 777"), std::string::npos);
    EXPECT_NE(text.find("operation: PLUNDER"), std::string::npos);
}

} // namespace
