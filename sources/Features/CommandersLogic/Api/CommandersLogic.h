// The commanders feature (type 36): loads its part of the owner enter, sells
// commander slot packs, locks commanders, tells whether commanders fight in
// trench assaults, and owns the level-up, rising, summon and reset logics and
// the commanders journal. Main thread only; the context owns the feature, the
// feature its logics, and the getters answer null without it.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderLevelUpLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderResetLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderRisingLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderSummonLogic.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommandersJournal.h"

#include <cstdint>
#include <memory>

namespace commanders_logic::api {

class CommandersLogic : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::CommandersLogic;

    // The context makes this class for slot 36 from now on; called by the
    // game root at start-up, undone with false.
    static void registerFeature(bool registered = true);

    // Installs the commanders model's hooks; the destructor removes them.
    CommandersLogic();
    ~CommandersLogic() override;

    Type getType() const override { return Type::CommandersLogic; }
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    // Once every feature has loaded: the auto-rise list.
    void _onContextLoadFinished() override;

    CommanderLevelUpLogic& getLevelUpLogic() const { return *mLevelUpLogic; }
    CommanderRisingLogic& getRisingLogic() const { return *mRisingLogic; }
    CommanderSummonLogic& getSummonLogic() const { return *mSummonLogic; }
    CommanderResetLogic& getResetLogic() const { return *mResetLogic; }
    CommandersJournal& getJournal() const { return *mJournal; }

    // False for an unknown commander; a change records the lock or unlock
    // and recollects the auto-rise list.
    bool setCommanderLocked(uint32_t uid, bool locked);

    // Slot packs of "additional_slots": entry i is sold once i were bought.
    bool hasNextSlotsPack() const;
    bool getSlotsPack(uint32_t index, uint32_t& slotsCount, gameAPI::Resources& cost) const;
    // The next packs that give `slotsNeeded` free slots, one gold entry per
    // pack; false (with the packs counted) when they run out first.
    bool getPacksForSlots(uint32_t slotsNeeded, uint32_t& numPacks, uint32_t& slotsCount,
                          gameAPI::Resources& cost) const;
    // False when fewer than `numPacks` further packs exist.
    bool getSlotsPacksInfo(uint32_t numPacks, uint32_t& slotsCount, gameAPI::Resources& cost) const;
    // The packs exist, each gives 1 to 100 slots, and the gold covers them.
    bool canBuySlots(uint32_t numPacks) const;
    bool buySlots(uint32_t numPacks);
    uint32_t getSlotsPurchases() const { return mSlotsPurchases; }

    // "trench_assault.commanders_enabled" of the experiments config.
    static bool isTrenchAssaultCommandersEnabled();

private:
    std::unique_ptr<CommanderLevelUpLogic> mLevelUpLogic;
    std::unique_ptr<CommanderRisingLogic> mRisingLogic;
    std::unique_ptr<CommanderSummonLogic> mSummonLogic;
    std::unique_ptr<CommanderResetLogic> mResetLogic;
    std::unique_ptr<CommandersJournal> mJournal;
    uint32_t mSlotsPurchases = 0;
    // The recollection of the auto-rise list that applying the units-changed
    // flag runs while the feature lives.
    int mUnitsChangedPass = 0;
    int mDefenceChangedHook = 0;
};

CommandersLogic* getCommandersLogic();
CommanderLevelUpLogic* getCommanderLevelUpLogic();
CommanderRisingLogic* getCommanderRisingLogic();
CommanderSummonLogic* getCommanderSummonLogic();
CommanderResetLogic* getCommanderResetLogic();
CommandersJournal* getCommandersJournal();

} // namespace commanders_logic::api
