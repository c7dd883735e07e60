#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Commanders/commanders_logic_api.h"
#include "sources/CommonApi/Inventory/slot_packs.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/CommandersLogic/Api/commanders_configs.h"
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/neighbour_values.h"

#include <algorithm>

namespace commanders_logic::api {
namespace {

plist::Elem slotPacksList() {
    return configs::remoteConfig(configs::kCommandersConfig).getElem("additional_slots");
}

} // namespace

void CommandersLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        Type::CommandersLogic,
        registered ? +[]() -> gameAPI::Feature* { return new CommandersLogic; } : nullptr);
    // The toolkit's texts tell the dog tags of a commander summon through this;
    // both dog-tag kinds cost the same count, the rare one's (tier 1) is read.
    setDogTagsForSummonRead(registered ? +[] {
        const uint64_t perCommander =
            CommanderSummonLogic::getDogTagsSummonPrice(static_cast<gameAPI::Commander::Tier>(1)).second;
        return static_cast<int>(std::min<uint64_t>(perCommander, INT32_MAX));
    }
                                       : nullptr);
}

CommandersLogic::CommandersLogic()
    : mLevelUpLogic(std::make_unique<CommanderLevelUpLogic>()),
      mRisingLogic(std::make_unique<CommanderRisingLogic>()),
      mSummonLogic(std::make_unique<CommanderSummonLogic>()),
      mResetLogic(std::make_unique<CommanderResetLogic>()), mJournal(std::make_unique<CommandersJournal>()) {
    setCommandersJournal(
        [journal = mJournal.get()](gameAPI::Commander::Name name) { journal->onCommanderObtained(name); });
    setLevelUpCheck([levelUp = mLevelUpLogic.get()](uint32_t uid, uint32_t levels) {
        return static_cast<int>(levelUp->canLevelUp(uid, levels));
    });
    setAutoRiseCollector([rising = mRisingLogic.get()] { rising->collectCommandersForAutoRise(); });
    mUnitsChangedPass = units_logic::api::addUnitsChangedPass(
        [rising = mRisingLogic.get()] { rising->collectCommandersForAutoRise(); });
    mDefenceChangedHook = rating_arena::api::RatingArenaBattleLogic::addDefenceChangedHook(
        [rising = mRisingLogic.get()] { rising->collectCommandersForAutoRise(); });
}

CommandersLogic::~CommandersLogic() {
    units_logic::api::removeUnitsChangedPass(mUnitsChangedPass);
    rating_arena::api::RatingArenaBattleLogic::removeDefenceChangedHook(mDefenceChangedHook);
    setAutoRiseCollector(nullptr);
    setLevelUpCheck(nullptr);
    setCommandersJournal(nullptr);
}

bool CommandersLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    mSlotsPurchases = response.profile().commanders().slots_purchases();
    const bool loaded = mSummonLogic->load(response.commanders_summon());
    if (&response != &proto_vantor::OwnerEnterResponse::default_instance() && loaded &&
        response.has_commanders_journal())
        mJournal->load(response.commanders_journal());
    return loaded;
}

void CommandersLogic::_onContextLoadFinished() {
    mRisingLogic->collectCommandersForAutoRise();
}

bool CommandersLogic::setCommanderLocked(uint32_t uid, bool locked) {
    const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(uid, true);
    if (!commander)
        return false;
    if (commander->isLocked() == locked)
        return true;
    commander->setLocked(locked);
    protocol::action_lockCommander(uid, locked);
    mRisingLogic->collectCommandersForAutoRise();
    return true;
}

bool CommandersLogic::hasNextSlotsPack() const {
    uint32_t slots = 0;
    gameAPI::Resources cost;
    return getSlotsPack(mSlotsPurchases, slots, cost);
}

bool CommandersLogic::getSlotsPack(uint32_t index, uint32_t& slotsCount, gameAPI::Resources& cost) const {
    std::vector<gameAPI::slot_packs::Pack> packs;
    if (!gameAPI::slot_packs::read(slotPacksList(), index, 1, packs))
        return false;
    slotsCount = packs[0].slots;
    cost = gameAPI::Resources{{gameAPI::resource::Type::Gold, packs[0].gold}};
    return true;
}

bool CommandersLogic::getSlotsPacksInfo(uint32_t numPacks, uint32_t& slotsCount,
                                        gameAPI::Resources& cost) const {
    slotsCount = 0;
    cost.clear();
    std::vector<gameAPI::slot_packs::Pack> packs;
    const bool found = gameAPI::slot_packs::read(slotPacksList(), mSlotsPurchases, numPacks, packs);
    for (const gameAPI::slot_packs::Pack& pack : packs) {
        slotsCount += pack.slots;
        cost.appendResource({gameAPI::resource::Type::Gold, pack.gold});
    }
    return found;
}

bool CommandersLogic::getPacksForSlots(uint32_t slotsNeeded, uint32_t& numPacks, uint32_t& slotsCount,
                                       gameAPI::Resources& cost) const {
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    const int64_t held = inventory ? static_cast<int64_t>(inventory->getCommanders().size()) : 0;
    const int64_t capacity = inventory ? inventory->getCommanderSlots() : 0;
    // A server state with more commanders than slots has none free.
    const auto freeSlots = static_cast<uint64_t>(std::max<int64_t>(capacity - held, 0));
    std::vector<gameAPI::slot_packs::Pack> packs;
    const bool found = gameAPI::slot_packs::forFreeSlots(slotPacksList(), mSlotsPurchases, freeSlots,
                                                         slotsNeeded, packs, numPacks);
    slotsCount = 0;
    cost.clear();
    for (const gameAPI::slot_packs::Pack& pack : packs) {
        slotsCount += pack.slots;
        cost.appendResource({gameAPI::resource::Type::Gold, pack.gold});
    }
    return found;
}

bool CommandersLogic::canBuySlots(uint32_t numPacks) const {
    std::vector<gameAPI::slot_packs::Pack> packs;
    // The inventory refuses packs outside its bounds after the gold is gone.
    if (!gameAPI::slot_packs::read(slotPacksList(), mSlotsPurchases, numPacks, packs) ||
        !gameAPI::slot_packs::fitInventory(packs))
        return false;
    uint32_t slots = 0;
    gameAPI::Resources cost;
    getSlotsPacksInfo(numPacks, slots, cost);
    return PlayerProfile::getResources().hasEnough(cost, false);
}

bool CommandersLogic::buySlots(uint32_t numPacks) {
    if (!VANTOR_CHECK(canBuySlots(numPacks)))
        return false;
    std::vector<gameAPI::slot_packs::Pack> packs;
    gameAPI::slot_packs::read(slotPacksList(), mSlotsPurchases, numPacks, packs);
    uint32_t slots = 0;
    gameAPI::Resources cost;
    getSlotsPacksInfo(numPacks, slots, cost);
    PlayerProfile::get().spendResources(cost, "CommanderSlots");
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    for (const gameAPI::slot_packs::Pack& pack : packs)
        inventory->addCommanderSlots(pack.slots);
    event::send<game_event::Id::CommanderSlotsBought>();
    for (const gameAPI::slot_packs::Pack& pack : packs) {
        protocol::action_buyCommanderSlots(static_cast<uint32_t>(std::min<uint64_t>(pack.gold, UINT32_MAX)));
        ++mSlotsPurchases;
    }
    return true;
}

bool CommandersLogic::isTrenchAssaultCommandersEnabled() {
    return configs::remoteConfig(configs::kExperimentsConfig)
        .getElemByPath("trench_assault.commanders_enabled")
        .getBool(false);
}

CommandersLogic* getCommandersLogic() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<CommandersLogic*>(gameAPI::context::getFeatureByType(CommandersLogic::kFeatureType));
}

CommanderLevelUpLogic* getCommanderLevelUpLogic() {
    CommandersLogic* feature = getCommandersLogic();
    return feature ? &feature->getLevelUpLogic() : nullptr;
}

CommanderRisingLogic* getCommanderRisingLogic() {
    CommandersLogic* feature = getCommandersLogic();
    return feature ? &feature->getRisingLogic() : nullptr;
}

CommanderSummonLogic* getCommanderSummonLogic() {
    CommandersLogic* feature = getCommandersLogic();
    return feature ? &feature->getSummonLogic() : nullptr;
}

CommanderResetLogic* getCommanderResetLogic() {
    CommandersLogic* feature = getCommandersLogic();
    return feature ? &feature->getResetLogic() : nullptr;
}

CommandersJournal* getCommandersJournal() {
    CommandersLogic* feature = getCommandersLogic();
    return feature ? &feature->getJournal() : nullptr;
}

} // namespace commanders_logic::api
