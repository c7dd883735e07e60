// Readings shared by equipment and medals: the per-tier upgrade cost arrays
// of their configs, the highest grade they allow and the memo of highest
// reachable tiers, dropped when the config changes. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gameAPI::upgrade_config {

// Entry `index` of config."section"."tierName" as an integer; 0 when absent.
uint32_t costEntry(unsigned config, const char* section, const char* tierName, unsigned index);
// Number of entries of config."points_for_upgrade"."tierName" (0 when absent).
unsigned pointsArraySize(unsigned config, const char* tierName);
// The highest grade that a points array of `size` entries allows; 0 with the
// "maxGrade" report above 10 entries.
uint32_t maxGradeOf(unsigned size);
// A grade's point cost read by costEntry, which must be positive; 0 when it is
// absent or (with a report) 0.
uint32_t gradePointsOf(std::optional<uint32_t> cost);
// The index of `text` among a kind's tier names; names.size() (reported) when
// it is none of them.
size_t tierIndexOf(std::span<const std::string> names, const char* text);

// The last tier of the run of consecutively upgradable tiers holding a tier.
// Chain starts are built on first use and kept until event 31 names the
// config or its tree is replaced.
class MaxTierMemo {
public:
    // `tierPoints(t)` is the cost of raising t to t + 1; `lastTier` the highest valid tier.
    MaxTierMemo(unsigned config, int lastTier, std::function<uint32_t(int)> tierPoints);
    int get(int tier);
    void drop();

private:
    static void onConfigsApplied(unsigned short id, void* param);

    unsigned mConfig;
    int mLastTier;
    std::function<uint32_t(int)> mTierPoints;
    bool mBuilt = false;
    // The tree the memo was built from.
    const void* mTree = nullptr;
    std::vector<int> mChainStarts;
    std::vector<std::optional<int>> mResults;
};

} // namespace gameAPI::upgrade_config
