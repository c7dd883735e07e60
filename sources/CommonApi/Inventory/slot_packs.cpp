#include "sources/CommonApi/Inventory/slot_packs.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>

namespace gameAPI::slot_packs {

bool read(const plist::Elem& list, uint32_t first, uint32_t numPacks, std::vector<Pack>& packs) {
    if (!list.isValid())
        return TOLMAR_SOFT_ASSERT(!"Invalid config data!");
    for (uint64_t index = first; index < uint64_t{first} + numPacks; ++index) {
        if (index >= list.getNumElems())
            return false;
        const plist::Elem entry = list.getElemAt(static_cast<unsigned>(index));
        packs.push_back({static_cast<uint32_t>(
                             std::clamp<int64_t>(entry.getElem("slots_count").getInt64(0), 0, UINT32_MAX)),
                         static_cast<uint64_t>(std::max<int64_t>(entry.getElem("cost").getInt64(0), 0))});
    }
    return true;
}

bool forFreeSlots(const plist::Elem& list, uint32_t first, uint64_t freeSlots, uint32_t required,
                  std::vector<Pack>& packs, uint32_t& numPacks) {
    if (freeSlots >= required) {
        numPacks = 1;
        return read(list, first, 1, packs);
    }
    numPacks = 0;
    for (uint64_t index = first; freeSlots < required && index <= UINT32_MAX; ++index) {
        if (!read(list, static_cast<uint32_t>(index), 1, packs))
            break;
        ++numPacks;
        freeSlots += packs.back().slots;
    }
    return freeSlots >= required;
}

bool fitInventory(const std::vector<Pack>& packs) {
    return std::all_of(packs.begin(), packs.end(), [](const Pack& pack) {
        return pack.slots >= kMinPackSlots && pack.slots <= kMaxPackSlots;
    });
}

} // namespace gameAPI::slot_packs
