#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/replays.pb.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <map>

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

// The battle of the feature, as the protocol message splits it again; false
// for a feature whose battles are not recorded.
bool battleIdOf(FeatureType type, uint32_t& battleId) {
    battleId = 0;
    switch (type) {
    case FeatureType::Campaign:
        if (const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get())
            battleId = campaign->getCurrentCountry() * kMissionsPerStage + campaign->getCurrentMissionIndex();
        return true;
    case FeatureType::PeriodicEvent:
    case FeatureType::Spies:
    case FeatureType::SingleArena:
    case FeatureType::RatingArena:
        return true;
    case FeatureType::CampaignSecond:
        // No second-campaign logic answers its next missions here: the list
        // counts as empty.
        TOLMAR_SOFT_ASSERT(!"!logic->getNextMissions().empty()");
        return false;
    case FeatureType::CampaignFaction:
        TOLMAR_SOFT_ASSERT(!"Dont use replay!");
        return true;
    default:
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid feature type for replay!", "type: %d", int(type));
        return false;
    }
}

// The side as it fought: the squad's units found on the field, in the
// squad's order, under their battle uids, the formation following them, and
// the power of those units.
void rebuildPlayer(const Battlefield& battlefield, Team team, const gameAPI::AlienProfile& profile,
                   const gameAPI::Squad& squad, ReplayInfo::Player& player) {
    player.profile = profile;
    player.power = 0;
    gameAPI::Squad::Records kept;
    std::map<uint32_t, uint32_t> battleUids;
    for (const gameAPI::EquippedUnitWithState& record : squad.equippedUnits()) {
        const uint32_t squadUid = record.getUnit().getUID();
        const auto& units = battlefield.getBattleUnitList();
        const auto it = std::find_if(units.begin(), units.end(), [&](const BattleUnit* unit) {
            return unit->getTeam() == team && !unit->isRemoved() && unit->getUnit().getUID() == squadUid;
        });
        if (it == units.end())
            continue;
        const BattleUnit& unit = **it;
        gameAPI::EquippedUnitWithState onField = record;
        onField.getUnit().setUID(uint32_t(unit.getUID()));
        onField.getState().uid = uint32_t(unit.getUID());
        kept.push_back(std::move(onField));
        battleUids[squadUid] = uint32_t(unit.getUID());
        player.power += unit.getUnit().getPower();
    }
    gameAPI::Formation::Pairs units;
    for (const auto& [position, uid] : squad.getFormation().getUnits()) {
        if (const auto found = battleUids.find(uid); found != battleUids.end())
            units.emplace_back(position, found->second);
    }
    const gameAPI::Formation formation(units, squad.getFormation().getCommanders());
    TOLMAR_SOFT_ASSERT(formation.getUnits().size() == kept.size());
    player.squad = squad;
    player.squad.set(std::move(kept), formation, squad.getCommanders());
}

std::vector<BattleUnitSlot> slotPositions(const Battlefield& battlefield, Team team) {
    std::vector<BattleUnitSlot> positions;
    if (const BattleUnitSlotsBase* slots = battlefield.getUnitSlots())
        for (const BattleUnitSlot& slot : slots->getSlots(team))
            positions.emplace_back(slot.index, slot.x, slot.y, team);
    return positions;
}

} // namespace

ReplayInfo ReplayInfo::create(uint32_t duration, const Battlefield& battlefield, uint32_t result,
                              BattleContext* bc) {
    ReplayInfo info;
    if (!TOLMAR_SOFT_ASSERT(bc != nullptr && bc->getFeature() != nullptr))
        return info;
    platform::generateUUID(info.replayId);
    info.version = REPLAY_WRITE_VERSION;
    info.featureType = bc->getFeature()->getType();
    if (!battleIdOf(info.featureType, info.battleId))
        return info;
    info.battlefield = bc->getCountry();
    info.duration = duration;
    info.endTime = uint32_t(api_tools::getServerTime());
    const AttackContext& attack = bc->getAttackContext();
    rebuildPlayer(battlefield, Team::Left, attack.ownerProfile, bc->getSquad(Team::Left), info.attackPlayer);
    rebuildPlayer(battlefield, Team::Right, attack.enemyProfile, bc->getSquad(Team::Right),
                  info.defensePlayer);
    info.result = result;
    info.attackSlots = slotPositions(battlefield, Team::Left);
    info.defenseSlots = slotPositions(battlefield, Team::Right);
    return info;
}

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
