// Packs of extra inventory slots sold from a config list of {"slots_count",
// "cost"} entries, where entry k is the (k+1)-th pack bought: reading the
// next packs and choosing those that make room. Main thread only (the list
// is a config element); the answers are the caller's.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"

#include <cstdint>
#include <vector>

namespace gameAPI::slot_packs {

// What one inventory takes from one pack.
constexpr uint32_t kMinPackSlots = 1;
constexpr uint32_t kMaxPackSlots = 100;

struct Pack {
    uint32_t slots = 0;
    // In gold; a missing key reads as 0.
    uint64_t gold = 0;
};

// Appends packs first .. first + numPacks - 1 to `packs`; false at the first
// missing one, with those before it appended. An invalid list is reported as
// "!\"Invalid config data!\"".
bool read(const plist::Elem& list, uint32_t first, uint32_t numPacks, std::vector<Pack>& packs);

// The packs from `first` on that raise `freeSlots` to `required`, appended
// to `packs` and counted in `numPacks`; false when the list runs out first.
// While the slots are already free: the one next pack (numPacks 1), and
// whether it exists.
bool forFreeSlots(const plist::Elem& list, uint32_t first, uint64_t freeSlots, uint32_t required,
                  std::vector<Pack>& packs, uint32_t& numPacks);

// Whether every pack gives what the inventory takes at once.
bool fitInventory(const std::vector<Pack>& packs);

} // namespace gameAPI::slot_packs
