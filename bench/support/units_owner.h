// An owner-enter answer whose profile holds `count` units of the five kinds
// the fixtures' stats give powers for, over tiers 0 to 9 and levels 1 to 60,
// uids from 1. Any thread; the caller owns the message.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"

#include <cstdint>
#include <iterator>

namespace bench_support {

inline proto_vantor::OwnerEnterResponse unitsOwner(uint32_t count) {
    constexpr proto_vantor::UnitType kKinds[] = {proto_vantor::T_34, proto_vantor::KV_1, proto_vantor::PANZER_IV,
                                                 proto_vantor::SU_76, proto_vantor::USSR_INFANTRY};
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::Units* units = response.mutable_profile()->mutable_units();
    units->set_base_uid(count + 100);
    units->set_unit_slots(count + 10);
    for (uint32_t i = 0; i < count; ++i) {
        proto_vantor::Unit* unit = units->add_units();
        unit->set_unit_id(i + 1);
        unit->mutable_unit_info()->set_unit_type(kKinds[i % std::size(kKinds)]);
        unit->mutable_unit_info()->set_unit_tier(proto_vantor::UnitTier(1 + (i * 7) % 10));
        unit->mutable_unit_info()->set_level(1 + (i * 13) % 60);
    }
    return response;
}

} // namespace bench_support
