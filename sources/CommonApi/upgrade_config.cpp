#include "sources/CommonApi/upgrade_config.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/model_check.h"

#include <algorithm>

namespace gameAPI::upgrade_config {
namespace {

plist::Elem tierArray(unsigned config, const char* section, const char* tierName) {
    const plist::Elem root(config::get(config));
    if (!root.isValid())
        return {};
    return root.getElem(section).getElem(tierName);
}

std::vector<MaxTierMemo*>& liveMemos() {
    static std::vector<MaxTierMemo*> memos;
    return memos;
}

} // namespace

uint32_t costEntry(unsigned config, const char* section, const char* tierName, unsigned index) {
    const plist::Elem array = tierArray(config, section, tierName);
    if (!array.isValid() || index >= array.getNumElems())
        return 0;
    return static_cast<uint32_t>(std::max(0, array.getElemAt(index).getInt(0)));
}

unsigned pointsArraySize(unsigned config, const char* tierName) {
    const plist::Elem array = tierArray(config, "points_for_upgrade", tierName);
    return array.isValid() ? array.getNumElems() : 0;
}

uint32_t maxGradeOf(unsigned size) {
    const unsigned maxGrade = size;
    if (!VANTOR_CHECK_NOT_ABOVE(maxGrade, 10))
        return 0;
    return maxGrade > 0 ? maxGrade - 1 : 0;
}

size_t tierIndexOf(std::span<const std::string> names, const char* text) {
    for (size_t i = 0; text && i < names.size(); ++i)
        if (names[i] == text)
            return i;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Tier"
                            " name!",
                           "%s", text ? text : "null");
    return names.size();
}

uint32_t gradePointsOf(std::optional<uint32_t> cost) {
    if (!cost)
        return 0;
    const uint32_t gradePoints = *cost;
    if (!TOLMAR_SOFT_ASSERT(gradePoints > 0u))
        return 0;
    return gradePoints;
}

MaxTierMemo::MaxTierMemo(unsigned config, int lastTier, std::function<uint32_t(int)> tierPoints)
    : mConfig(config), mLastTier(lastTier), mTierPoints(std::move(tierPoints)) {
    liveMemos().push_back(this);
}

int MaxTierMemo::get(int tier) {
    // A tree replaced while the engine's events were not running is caught here.
    if (mBuilt && config::get(mConfig) != mTree)
        drop();
    if (!mBuilt) {
        // Re-registered at every build, so an engine restart cannot leave a stale memo.
        event::unregHandler(event::Id::ConfigsApplied, onConfigsApplied);
        event::regHandler(event::Id::ConfigsApplied, onConfigsApplied);
        mChainStarts.clear();
        for (int t = 1; t <= mLastTier; ++t)
            if (mTierPoints(t - 1) == 0)
                mChainStarts.push_back(t);
        mResults.assign(static_cast<size_t>(mLastTier) + 1, std::nullopt);
        mTree = config::get(mConfig);
        mBuilt = true;
    }
    std::optional<int>& memo = mResults[static_cast<size_t>(tier)];
    if (!memo) {
        const auto next = std::upper_bound(mChainStarts.begin(), mChainStarts.end(), tier);
        memo = next == mChainStarts.end() ? mLastTier : *next - 1;
    }
    return *memo;
}

void MaxTierMemo::drop() {
    mBuilt = false;
}

void MaxTierMemo::onConfigsApplied(unsigned short, void* param) {
    const config::ConfigMask* changed = event::payload<event::Id::ConfigsApplied>(param);
    for (MaxTierMemo* memo : liveMemos())
        if (!changed || changed->test(memo->mConfig))
            memo->drop();
}

} // namespace gameAPI::upgrade_config
