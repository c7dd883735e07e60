// Raising a commander one tier by consuming donor commanders: the rules of a
// rise from "commanders_fuse_settings", the checks of a rise the player
// chose, and the auto-rise list that pairs as many targets with donors as
// the player's commanders allow. Main thread only; owned by the commanders
// feature, whose reset logic refunds the donors.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace commanders_logic::api {

class CommanderRisingLogic {
public:
    enum class ResultCode : int {
        Ok = 0,
        CannotRise = 1,
        AcademyLevelTooLow = 2,
        CommanderNotFound = 4,
        DonorsNotSuitable = 5,
        DuplicateDonors = 6,
    };

    struct RiseInfo {
        uint32_t uid = 0;
        std::vector<uint32_t> donorUIDs;
        bool operator==(const RiseInfo&) const = default;
    };

    // One kind of donor; name Num and faction Num (6) mean any.
    struct DonorRequirement {
        gameAPI::Commander::Name name = gameAPI::Commander::Name::Num;
        gameAPI::Commander::Tier tier = gameAPI::Commander::Tier::Num;
        gameAPI::Unit::Faction faction = gameAPI::Unit::Faction::Num;
        // In the auto-rise list the highest donor level; 0 takes only donors
        // of the target's name.
        uint32_t autoFuseMaxLevel = 0;
        int32_t count = 0;
        bool operator==(const DonorRequirement&) const = default;
    };
    // No requirement (total 0): the commander cannot rise.
    struct RisingParams {
        std::vector<DonorRequirement> requirements;
        int32_t totalCount = 0;
        bool empty() const { return requirements.empty(); }
    };

    // A donor place; uid 0 is unfilled.
    struct DonorSlot {
        gameAPI::Commander::Name name = gameAPI::Commander::Name::Num;
        gameAPI::Commander::Tier tier = gameAPI::Commander::Tier::Num;
        gameAPI::Unit::Faction faction = gameAPI::Unit::Faction::Num;
        uint32_t autoFuseMaxLevel = 0;
        uint32_t uid = 0;
    };
    struct DonorSlots {
        std::vector<DonorSlot> slots;
        int32_t missing = 0;
    };

    static RisingParams getRisingParams(gameAPI::Commander::Name name, gameAPI::Commander::Tier tier);
    // 0, 1, 2 or 4; the academy only counts with `checkAcademy`.
    ResultCode checkRise(uint32_t uid, bool checkAcademy) const;
    bool isRisable(uint32_t uid, bool checkAcademy) const;
    // Every commander that may be a donor, in uid order.
    std::vector<uint32_t> getDonorCandidates(uint32_t uid) const;
    std::vector<uint32_t> getDonorCandidates(uint32_t uid, const RisingParams& params) const;
    // The donor candidates and the locked commanders that would be ones, for
    // lists that show a locked commander as such instead of as unfit.
    std::vector<uint32_t> getDonorCandidatesWithLocked(uint32_t uid) const;
    bool hasEnoughDonors(uint32_t uid) const;
    DonorSlots matchDonors(const RisingParams& params, const std::vector<uint32_t>& donorUIDs) const;
    RisingParams getMissingRequirements(const DonorSlots& slots) const;
    ResultCode canRise(uint32_t uid, const std::vector<uint32_t>& donorUIDs) const;
    bool isRiseAllowed(uint32_t uid, const std::vector<uint32_t>& donorUIDs) const;
    // Each entry passes, and no uid serves twice in the whole batch.
    bool canRise(const std::vector<RiseInfo>& infos) const;
    bool rise(uint32_t uid, const std::vector<uint32_t>& donorUIDs);
    bool rise(const std::vector<RiseInfo>& infos);
    void collectCommandersForAutoRise();
    const std::vector<RiseInfo>& getAutoRiseList() const { return mAutoRiseList; }

    struct testing {
        // The commander powers the sorts computed since the program started.
        static uint64_t powerComputations();
    };

private:
    using CommanderPtr = std::shared_ptr<gameAPI::Commander>;
    // The donors among `pool` (in its order, ascending uid), each once per
    // requirement it passes; locked commanders only `withLocked`.
    static std::vector<CommanderPtr>
    _collectDonors(const std::vector<CommanderPtr>& pool, const gameAPI::Commander& target,
                   const RisingParams& params, const std::unordered_set<uint32_t>& excludedUIDs,
                   bool sameCommanderOnly, bool autoMode, bool withLocked = false);
    std::vector<uint32_t> _candidateUids(uint32_t uid, const RisingParams& params, bool withLocked) const;
    void _applyRise(uint32_t uid, const std::vector<uint32_t>& donorUIDs);
    void _finishRises();

    std::vector<RiseInfo> mAutoRiseList;
};

} // namespace commanders_logic::api
