// The typical base's player and the bundle's first gold pack, as the runs that
// deliver a pack an earlier run paid for see them: the owner file and its
// server time, the server's receipt check, the owner's gold and the pack's.
#pragma once

#include <cstdint>

namespace gold_pack_owner {

inline constexpr const char* kOwnerFile = "enter_base_typical.textproto";
inline constexpr int64_t kT0 = 1767744000;
inline constexpr const char* kCheckPath = "/proto_gs_api/inapppurchases/check_receipt_apple";
// The owner file's gold (and no VIP points) and the bundle's first pack.
inline constexpr uint64_t kOwnersGold = 1000;
inline constexpr uint64_t kPackGold = 80;
inline constexpr uint64_t kPackVipPoints = 10;
inline constexpr const char* kPackProduct = "krugold099";

} // namespace gold_pack_owner
