#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/replays.pb.h"

namespace battle::api {
namespace {

using FeatureType = gameAPI::Feature::Type;
namespace replays = proto_vantor::replays;

constexpr uint32_t kMissionsPerStage = 1000;

proto_vantor::FeatureEnum protoFeature(FeatureType type) {
    switch (type) {
    case FeatureType::Campaign:
        return proto_vantor::CAMPAIGN;
    case FeatureType::CampaignSecond:
        return proto_vantor::SECOND_CAMPAIGN;
    case FeatureType::PeriodicEvent:
        return proto_vantor::EVENT;
    case FeatureType::Spies:
        return proto_vantor::SPIES;
    case FeatureType::SingleArena:
        return proto_vantor::SINGLE_ARENA;
    case FeatureType::RatingArena:
        return proto_vantor::RATING_ARENA;
    case FeatureType::CampaignFaction:
        return proto_vantor::FACTION_CAMPAIGN;
    default:
        TOLMAR_SOFT_ASSERT(!"Wrong feature type!");
        return proto_vantor::FEATURE_NOT_SET;
    }
}

// The protocol's number of a campaign country, whose values start at 1.
proto_vantor::campaign::CampaignStageType protoStage(uint32_t country) {
    if (country >= uint32_t(gameAPI::Country::Num)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Country"
                                " enum value!!!",
                               "value '%d'", int(country));
        return proto_vantor::campaign::CAMPAIGN_MISSION_NOT_SET;
    }
    return proto_vantor::campaign::CampaignStageType(country + 1);
}

void fillFeatureInfo(FeatureType type, uint32_t battleId, replays::FeatureInfo& info) {
    info.set_feature_id(protoFeature(type));
    switch (type) {
    case FeatureType::Campaign:
        info.mutable_campaign()->set_stage(protoStage(battleId / kMissionsPerStage));
        info.mutable_campaign()->set_mission(battleId % kMissionsPerStage);
        return;
    case FeatureType::CampaignSecond:
        info.mutable_second_campaign()->set_mission(battleId);
        return;
    case FeatureType::CampaignFaction:
        info.mutable_faction_campaign()->set_faction(proto_vantor::Faction(battleId / kMissionsPerStage));
        info.mutable_faction_campaign()->set_mission(battleId % kMissionsPerStage);
        return;
    case FeatureType::PeriodicEvent:
    case FeatureType::Spies:
    case FeatureType::SingleArena:
    case FeatureType::RatingArena:
        return;
    default:
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid feature type: ", "%d", int(type));
        return;
    }
}

void fillPlayer(const ReplayInfo::Player& player, const std::vector<BattleUnitSlot>& slots,
                replays::ReplayPlayerInfo& message) {
    player.profile.toProto(message.mutable_profile());
    player.squad.save(message.mutable_squad());
    message.set_squad_power(player.power);
    for (const BattleUnitSlot& slot : slots) {
        replays::UnitSlotPositionInfo* position = message.add_unit_slot_positions();
        position->set_index(uint32_t(slot.index));
        // Truncated towards zero; a position off the field's positive side
        // has no meaning on the wire.
        position->set_x(slot.x > 0 ? uint32_t(slot.x) : 0);
        position->set_y(slot.y > 0 ? uint32_t(slot.y) : 0);
    }
}

} // namespace

bool ReplayInfo::Player::isValid() const {
    const bool knownProfile = profile.isBot() || (!profile.getAccountId().empty() &&
                                                  !profile.getName().empty() && profile.getLevel() > 0);
    return knownProfile && !squad.equippedUnits().empty() && !squad.getFormation().getUnits().empty() &&
           power != 0;
}

bool ReplayInfo::isValid() const {
    return !replayId.empty() && featureType < gameAPI::Feature::Type::Num && version != 0 &&
           battlefield < gameAPI::Country::Num && result < uint32_t(gameAPI::BattleResult::Num) &&
           attackPlayer.isValid() && defensePlayer.isValid();
}
void ReplayInfo::toProto(replays::ReplayInfo& message) const {
    if (!TOLMAR_SOFT_ASSERT(isValid()))
        return;
    message.set_replay_id(replayId.data(), replayId.length());
    message.set_client_version(version);
    fillFeatureInfo(featureType, battleId, *message.mutable_feature_info());
    message.set_battle_field(protoStage(uint32_t(battlefield)));
    message.set_battle_duration(duration);
    message.set_battle_end_timestamp(endTime);
    fillPlayer(attackPlayer, attackSlots, *message.mutable_attack_player());
    fillPlayer(defensePlayer, defenseSlots, *message.mutable_defense_player());
    message.set_winner(result != uint32_t(gameAPI::BattleResult::Win) ? replays::DEFENSE : replays::ATTACK);
    message.set_access_type(replays::PRIVATE);
}

} // namespace battle::api
