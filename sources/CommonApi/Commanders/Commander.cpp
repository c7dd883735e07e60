#include "sources/CommonApi/Commanders/Commander.h"

#include "sources/CommonApi/proto_enum.h"

namespace gameAPI {
namespace {
uint32_t gCommanderLastUID = Commander::UID_INVALID;
} // namespace

bool Commander::load(const proto_vantor::Commander& message) {
    const int name = static_cast<int>(message.info().type()) - 1;
    const int tier = static_cast<int>(message.info().tier()) - 1;
    if (!VANTOR_CHECK_ENUM(Commander::Name, name, Name::Num) || !VANTOR_CHECK_ENUM(Commander::Tier, tier, Tier::Num))
        return false;
    if (!TOLMAR_SOFT_ASSERT(message.commander_id() != UID_INVALID))
        return false;
    mName = static_cast<Name>(name);
    mTier = static_cast<Tier>(tier);
    mUID = message.commander_id();
    mLevel = message.info().level();
    mIsLocked = message.is_locked();
    return true;
}

uint32_t Commander::getPower(uint32_t level, Tier tier) const {
    if (level == 0 && static_cast<int>(tier) > 114) {
        level = mLevel;
        tier = mTier;
    }
    const uint64_t power = static_cast<uint64_t>(level) * 10u * (static_cast<uint64_t>(tier) + 1u);
    return power > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(power);
}

void Commander::initSystem(uint32_t baseUid) {
    gCommanderLastUID = baseUid;
}

uint32_t Commander::getLastUID() {
    return gCommanderLastUID;
}

proto_vantor::CommanderType Commander::nameToProto(Name name) {
    return static_cast<proto_vantor::CommanderType>(VANTOR_ENUM_TO_PROTO(Name, name, Name::Num));
}

} // namespace gameAPI
