#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"

#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Inventory/slot_packs.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/Units/units_journal.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/neighbour_values.h"

#include <algorithm>

namespace units_logic::api {
namespace {

using gameAPI::slot_packs::Pack;

constexpr unsigned kUnitsConfig = 56;

plist::Elem slotPacksList() {
    return gameAPI::summon_config::getConfig(kUnitsConfig).getElem("additional_unit_slots");
}

// One gold entry per pack, so that an offer can name the first pack's price.
void sum(const std::vector<Pack>& packs, uint32_t& slots, gameAPI::Resources& cost) {
    slots = 0;
    cost.clear();
    for (const Pack& pack : packs) {
        slots += pack.slots;
        cost.appendResource({gameAPI::resource::Type::Gold, pack.gold});
    }
}

} // namespace

void UnitsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        Type::UnitsLogic, registered ? +[]() -> gameAPI::Feature* { return new UnitsLogic; } : nullptr);
    // The toolkit's texts below show the units' dog tags and rarity colours.
    neighbour_values::setUnitDogTagsForSummonRead(registered ? &getDogTagsForSummon : nullptr);
    neighbour_values::setRarityColourReads(
        registered
            ? neighbour_values::RarityColourReads{&ui::lib::getRarityBrightColor,
                                                  &ui::lib::getRarityDarkColor, &ui::lib::getRarityColorTag}
            : neighbour_values::RarityColourReads{});
}

UnitsLogic* UnitsLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<UnitsLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

UnitsLogic::UnitsLogic()
    : mLevelUpLogic(std::make_unique<UnitLevelUpLogic>()), mRisingLogic(std::make_unique<UnitRisingLogic>()),
      mSummonLogic(std::make_unique<UnitSummonLogic>()),
      mResetAndFireLogic(std::make_unique<UnitResetAndFireLogic>()),
      mJournal(std::make_unique<UnitsJournal>()) {
    setUnitObtainedHook([journal = mJournal.get()](gameAPI::Unit::Name name) { journal->open(name); });
    UnitLevelUpLogic::setCheck([levelUp = mLevelUpLogic.get()](uint32_t uid, uint32_t levels) {
        return levelUp->canLevelUp(uid, levels);
    });
    const auto collect = [rising = mRisingLogic.get()] { rising->collectUnitsForAutoRise(); };
    mUnitsChangedPass = addUnitsChangedPass(collect);
    mDefenceChangedHook = rating_arena::api::RatingArenaBattleLogic::addDefenceChangedHook(collect);
}

UnitsLogic::~UnitsLogic() {
    removeUnitsChangedPass(mUnitsChangedPass);
    rating_arena::api::RatingArenaBattleLogic::removeDefenceChangedHook(mDefenceChangedHook);
    UnitLevelUpLogic::setCheck(nullptr);
    setUnitObtainedHook(nullptr);
    mSummonLogic.reset();
    mRisingLogic.reset();
    mLevelUpLogic.reset();
    mResetAndFireLogic.reset();
    mJournal.reset();
}

bool UnitsLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    mBoughtSlotPacks = response.profile().units().slots_purchases();
    const bool loaded = mSummonLogic->load(response.summon());
    if (loaded && response.has_units_journal())
        mJournal->load(response.units_journal());
    return loaded;
}

void UnitsLogic::_onContextLoadFinished() {
    mRisingLogic->collectUnitsForAutoRise();
}

bool UnitsLogic::setUnitLocked(uint32_t uid, bool locked) {
    const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(uid, true);
    if (!unit)
        return false;
    if (unit->isLocked() == locked)
        return true;
    unit->setLocked(locked);
    protocol::action_lockUnit(uid, locked);
    mRisingLogic->collectUnitsForAutoRise();
    return true;
}

bool UnitsLogic::getSlotPack(uint32_t index, uint32_t& slots, gameAPI::Resources& cost) const {
    std::vector<Pack> packs;
    if (!gameAPI::slot_packs::read(slotPacksList(), index, 1, packs))
        return false;
    slots = packs[0].slots;
    cost = gameAPI::Resources{{gameAPI::resource::Type::Gold, packs[0].gold}};
    return true;
}

bool UnitsLogic::hasMoreSlotPacks() const {
    uint32_t slots = 0;
    gameAPI::Resources cost;
    return getSlotPack(mBoughtSlotPacks, slots, cost);
}

bool UnitsLogic::getSlotPacksCost(uint32_t numPacks, uint32_t& slots, gameAPI::Resources& cost) const {
    std::vector<Pack> packs;
    const bool found = gameAPI::slot_packs::read(slotPacksList(), mBoughtSlotPacks, numPacks, packs);
    sum(packs, slots, cost);
    cost.merge();
    return found;
}

bool UnitsLogic::getSlotPacksForFreeSlots(uint32_t required, uint32_t& numPacks, uint32_t& slots,
                                          gameAPI::Resources& cost) const {
    // More units than slots (a server state may hold them) leaves none free.
    const uint32_t freeSlots =
        PlayerProfile::getInstance() ? PlayerProfile::getUnitsInventory().getFreeSlots() : 0;
    std::vector<Pack> packs;
    const bool found = gameAPI::slot_packs::forFreeSlots(slotPacksList(), mBoughtSlotPacks, freeSlots,
                                                         required, packs, numPacks);
    sum(packs, slots, cost);
    return found;
}

bool UnitsLogic::canBuySlots(uint32_t numPacks) const {
    uint32_t slots = 0;
    gameAPI::Resources cost;
    return getSlotPacksCost(numPacks, slots, cost) && PlayerProfile::getInstance() &&
           PlayerProfile::getResources().hasEnough(cost, false);
}

bool UnitsLogic::buySlots(uint32_t numPacks) {
    if (!VANTOR_CHECK(canBuySlots(numPacks)))
        return false;
    std::vector<Pack> packs;
    if (!gameAPI::slot_packs::read(slotPacksList(), mBoughtSlotPacks, numPacks, packs))
        return false;
    uint32_t slots = 0;
    gameAPI::Resources cost;
    sum(packs, slots, cost);
    cost.merge();
    PlayerProfile::get().spendResources(cost, "UnitSlots");
    // The inventory takes at most 100 slots at once.
    gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
    for (uint32_t left = slots; left > 0;) {
        const uint32_t chunk = std::min(left, gameAPI::slot_packs::kMaxPackSlots);
        inventory.addUnitSlots(chunk);
        left -= chunk;
    }
    event::send<game_event::Id::UnitSlotsBought>();
    for (const Pack& pack : packs) {
        protocol::action_buyUnitSlots(static_cast<uint32_t>(std::min<uint64_t>(pack.gold, UINT32_MAX)));
        ++mBoughtSlotPacks;
    }
    return true;
}

UnitLevelUpLogic* getUnitLevelUpLogic() {
    UnitsLogic* feature = UnitsLogic::get();
    return feature ? &feature->getLevelUpLogic() : nullptr;
}

UnitRisingLogic* getUnitRisingLogic() {
    UnitsLogic* feature = UnitsLogic::get();
    return feature ? &feature->getRisingLogic() : nullptr;
}

UnitSummonLogic* getUnitSummonLogic() {
    UnitsLogic* feature = UnitsLogic::get();
    return feature ? &feature->getSummonLogic() : nullptr;
}

UnitResetAndFireLogic* getUnitResetAndFireLogic() {
    UnitsLogic* feature = UnitsLogic::get();
    return feature ? &feature->getResetAndFireLogic() : nullptr;
}

UnitsJournal* getUnitsJournal() {
    UnitsLogic* feature = UnitsLogic::get();
    return feature ? &feature->getJournal() : nullptr;
}

} // namespace units_logic::api
