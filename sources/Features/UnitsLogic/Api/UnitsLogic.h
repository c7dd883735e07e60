// The units feature (type 16): loads the owner's summon state and units
// journal, owns the units' level-up, rising, summon and reset-and-fire logics
// and the journal, locks units and sells unit slot packs. Main thread only;
// the context owns the feature, the feature its logics, and the getters
// answer null without it.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitResetAndFireLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitRisingLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitsJournal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace units_logic::api {

class UnitsLogic : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::UnitsLogic;

    // The context makes this class for slot 16 from now on; called by the
    // game root at start-up, undone with false.
    static void registerFeature(bool registered = true);
    static UnitsLogic* get();

    // Installs the journal's hook and the auto-rise recollections (units
    // changed, the arena's defence changed); the destructor removes them.
    UnitsLogic();
    ~UnitsLogic() override;

    Type getType() const override { return Type::UnitsLogic; }
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    // Once every feature has loaded: the first auto-rise list.
    void _onContextLoadFinished() override;

    UnitLevelUpLogic& getLevelUpLogic() const { return *mLevelUpLogic; }
    UnitRisingLogic& getRisingLogic() const { return *mRisingLogic; }
    UnitSummonLogic& getSummonLogic() const { return *mSummonLogic; }
    UnitResetAndFireLogic& getResetAndFireLogic() const { return *mResetAndFireLogic; }
    UnitsJournal& getJournal() const { return *mJournal; }

    // False for an unknown unit; a change records the lock or unlock and
    // recollects the auto-rise list.
    bool setUnitLocked(uint32_t uid, bool locked);

    // Packs of "additional_unit_slots": entry i is sold once i were bought.
    bool getSlotPack(uint32_t index, uint32_t& slots, gameAPI::Resources& cost) const;
    bool hasMoreSlotPacks() const;
    // The next numPacks packs, their gold in one entry; false (with the packs
    // found summed) when they run out first.
    bool getSlotPacksCost(uint32_t numPacks, uint32_t& slots, gameAPI::Resources& cost) const;
    // The next packs that give `required` free slots; with room already, the
    // next pack.
    bool getSlotPacksForFreeSlots(uint32_t required, uint32_t& numPacks, uint32_t& slots,
                                  gameAPI::Resources& cost) const;
    bool canBuySlots(uint32_t numPacks) const;
    // Records one purchase per pack, with that pack's gold.
    bool buySlots(uint32_t numPacks);
    uint32_t getBoughtSlotPacks() const { return mBoughtSlotPacks; }

    // Equipment and medals on units. Every operation answers false (or an
    // empty list) for an unknown unit; lists are item uids.
    //
    // Puts each listed piece into its slot: a piece another unit wears swaps
    // with the slot's old piece, one off a stack leaves the rest as a new
    // stack, an old piece not swapped goes back onto a stack. False for an
    // empty list; event 184 and one recorded action, flushed.
    bool putOnEquips(uint32_t unitUid, const std::vector<uint32_t>& equipUids);
    // As takeOffEquips, then event 184.
    bool takeOffEquip(uint32_t unitUid, uint32_t equipUid);
    // Takes the listed pieces off into stacks, all or none: false when one is
    // missing or not worn by the unit. No event; the action is flushed.
    bool takeOffEquips(uint32_t unitUid, const std::vector<uint32_t>& equipUids);
    // Whether anything was worn; event 184 then.
    bool takeOffAllEquips(uint32_t unitUid);
    // Wears the best set, moving only what changes.
    bool autoEquip(uint32_t unitUid);
    // Worn, in slot order.
    std::vector<uint32_t> getEquipUIDs(uint32_t unitUid) const;
    // The most powerful free or own fitting piece per slot, in slot order;
    // ties keep the lower uid unless the unit wears the other.
    std::vector<uint32_t> getBestEquipUIDs(uint32_t unitUid) const;
    bool isBestEquipped(uint32_t unitUid) const;
    // Worn, by tier (slot order within a tier).
    std::vector<uint32_t> getEquipsByTier(uint32_t unitUid) const;
    // Worn pieces the equipment logic can take to their next grade now, by tier.
    std::vector<uint32_t> getUpgradableEquips(uint32_t unitUid) const;
    // Worn pieces whose emblem modification is payable in emblems (the money
    // may still be missing), by tier.
    std::vector<uint32_t> getModifiableEquips(uint32_t unitUid) const;

    // As putOnEquips for medals; the first medal of another unit type or
    // faction ends with false, those before it staying on with their actions
    // and no event. Event 185 after a whole list; not flushed.
    bool putOnMedals(uint32_t unitUid, const std::vector<uint32_t>& medalUids);
    // Takes the medal off when the unit wears it, with event 185; answers
    // whether the unit exists.
    bool takeOffMedal(uint32_t unitUid, uint32_t medalUid);
    // All or none, as takeOffEquips; no event, not flushed.
    bool takeOffMedals(uint32_t unitUid, const std::vector<uint32_t>& medalUids);
    bool takeOffAllMedals(uint32_t unitUid);
    bool autoPutOnMedals(uint32_t unitUid);
    std::vector<uint32_t> getMedalUIDs(uint32_t unitUid) const;
    // Empty while the unit's name or tier is below the medals' unlock tier.
    std::vector<uint32_t> getBestMedalUIDs(uint32_t unitUid) const;
    // True as well for a unit that cannot wear medals.
    bool isBestMedalsPutOn(uint32_t unitUid) const;
    std::vector<uint32_t> getMedalsByTier(uint32_t unitUid) const;
    // Worn medals whose grade, or tier, the medal logic can raise and pay now,
    // by tier; empty without the medal feature.
    std::vector<uint32_t> getGradeUpgradableMedals(uint32_t unitUid) const;
    std::vector<uint32_t> getTierUpgradableMedals(uint32_t unitUid) const;

private:
    std::unique_ptr<UnitLevelUpLogic> mLevelUpLogic;
    std::unique_ptr<UnitRisingLogic> mRisingLogic;
    std::unique_ptr<UnitSummonLogic> mSummonLogic;
    std::unique_ptr<UnitResetAndFireLogic> mResetAndFireLogic;
    std::unique_ptr<UnitsJournal> mJournal;
    uint32_t mBoughtSlotPacks = 0;
    // The auto-rise recollection that applying the units-changed flag runs
    // while the feature lives.
    int mUnitsChangedPass = 0;
    // The same recollection when the arena's defence formation changes.
    int mDefenceChangedHook = 0;
};

UnitLevelUpLogic* getUnitLevelUpLogic();
UnitRisingLogic* getUnitRisingLogic();
UnitSummonLogic* getUnitSummonLogic();
UnitResetAndFireLogic* getUnitResetAndFireLogic();
UnitsJournal* getUnitsJournal();

} // namespace units_logic::api
