#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/Api/equip_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"

namespace equip_logic::api {

gameAPI::resource::Type EquipSummonLogic::getPriceResource() const {
    return gameAPI::resource::Type::SingleArenaCurrency;
}

gameAPI::resource::Type EquipSummonLogic::getFactionPriceResource() const {
    return gameAPI::resource::Type::EquipmentFactionFolders;
}

bool EquipSummonLogic::load(const proto_vantor::summon::EquipmentsSummon& message) {
    getSummonFree().init(gameAPI::Feature::Type::EquipLogic, message.free_summons());
    getSpecialOffer().init(gameAPI::Feature::Type::EquipLogic, message.summon_offer());
    return true;
}

void EquipSummonLogic::refreshSpecialOffer() {
    getSpecialOffer().tryStart(gameAPI::SummonSpecialOffer::Type::ForNewbies);
}

namespace {

constexpr int kLastSetTier = 11;
constexpr int kRandomFaction = 5;

bool isFactionSet(gameAPI::Unit::Faction faction) {
    const int value = static_cast<int>(faction);
    return value >= 0 && value <= 3;
}

} // namespace

gameAPI::resource::Type EquipSummonLogic::getSetResource(gameAPI::Equip::Tier tier, bool factionSet) {
    const int value = static_cast<int>(tier);
    if (value < 1 || value > kLastSetTier)
        return gameAPI::resource::Type::Num;
    // Sets of tiers 1..9 run on from 39 (plain) and 176 (faction); 10 and 11
    // came later.
    if (factionSet)
        return static_cast<gameAPI::resource::Type>(175 + value);
    return static_cast<gameAPI::resource::Type>(value <= 9 ? 38 + value : 150 + value);
}

uint32_t EquipSummonLogic::checkSummonFromSet(gameAPI::Equip::Tier tier,
                                              gameAPI::Unit::Faction faction) const {
    const gameAPI::resource::Type set = getSetResource(tier, isFactionSet(faction));
    if (set == gameAPI::resource::Type::Num)
        return 3;
    return PlayerProfile::getResources().getAmount(set) >= 1 ? 0 : 1;
}

gameAPI::Equip::Info EquipSummonLogic::summonFromSet(gameAPI::Equip::Tier tier, gameAPI::Unit::Type type,
                                                     gameAPI::Unit::EquipSlot slot,
                                                     gameAPI::Unit::Faction faction) {
    if (checkSummonFromSet(tier, faction) != 0)
        return gameAPI::Equip::Info(gameAPI::Unit::Type::Num, gameAPI::Unit::EquipSlot::Num,
                                    gameAPI::Equip::Tier::Num, gameAPI::Unit::Faction::Num, false, 0);
    const bool factionSet = isFactionSet(faction);
    const gameAPI::resource::Type set = getSetResource(tier, factionSet);
    // The analytics file a faction set under "EquipSummonSet".
    PlayerProfile::get().spendResource({set, 1}, factionSet ? "EquipSummonSet" : "EquipSummonFactionSet");
    gameAPI::Unit::Faction drawn = faction;
    if (!factionSet || static_cast<int>(faction) == kRandomFaction)
        drawn = static_cast<gameAPI::Unit::Faction>(math::randomInt(0, 3));
    const gameAPI::Equip::Info info(type, slot, tier, drawn, false, 0);
    PlayerProfile::getInventory().addEquips(info, 1);
    gameAPI::QuestEvent::notifyEquipmentReceived(1);
    event::send<game_event::Id::EquipSummoned>();
    protocol::action_applyEquipmentSet(set, type, slot, drawn);
    return info;
}

EquipSummonLogic* getEquipSummonLogic() {
    EquipLogic* feature = EquipLogic::get();
    return feature ? &feature->getSummonLogic() : nullptr;
}

} // namespace equip_logic::api
