#include "TolmarEngine/native/graphics/2d/internal/static_batching.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>
#include <vector>

namespace static_batching {

namespace {

std::vector<SpriteInfo*> gRecords;
testing::Counts gCounts;

} // namespace

void init() {
    gRecords.clear();
    gCounts = {};
}

void shutdown() {
    for (SpriteInfo* info : gRecords)
        delete info;
    gRecords.clear();
}

SpriteInfo* addSprite(Sprite* sprite) {
    if (!TOLMAR_SOFT_ASSERT(sprite))
        return nullptr;
    ++gCounts.added;
    gRecords.push_back(new SpriteInfo{sprite});
    return gRecords.back();
}

void removeSprite(SpriteInfo* info) {
    if (!TOLMAR_SOFT_ASSERT(info))
        return;
    ++gCounts.removed;
    gRecords.erase(std::remove(gRecords.begin(), gRecords.end(), info), gRecords.end());
    delete info;
}

void invalidate(SpriteInfo* info) {
    if (TOLMAR_SOFT_ASSERT(info))
        ++gCounts.invalidated;
}

void relink(SpriteInfo* info) {
    if (!TOLMAR_SOFT_ASSERT(info))
        return;
    invalidate(info);
    ++gCounts.relinked;
}

namespace testing {
const Counts& counts() {
    return gCounts;
}
void resetCounts() {
    gCounts = {};
}
} // namespace testing

} // namespace static_batching
