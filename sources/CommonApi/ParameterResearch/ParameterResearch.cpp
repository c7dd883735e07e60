#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"

#include "sources/CommonApi/proto_enum.h"

#include <algorithm>

namespace gameAPI {

bool ParameterResearch::load(const proto_vantor::researches::ParameterResearch& message) {
    const int attribute = static_cast<int>(message.key().parameter()) - 1;
    const int type = static_cast<int>(message.key().unit_class()) - 1;
    const int faction = static_cast<int>(message.key().faction()) - 1;
    mLevel = message.level();
    if (!VANTOR_CHECK_ENUM(Unit::Attribute, attribute, Unit::Attribute::Num) ||
        !VANTOR_CHECK_ENUM(Unit::Type, type, Unit::Type::Num) ||
        !VANTOR_CHECK_ENUM(Unit::Faction, faction, Unit::Faction::Num))
        return false;
    mInfo = {static_cast<uint32_t>(attribute), static_cast<uint32_t>(type), static_cast<uint32_t>(faction)};
    return true;
}

bool ParameterResearch::isValid() const {
    return mInfo.attribute < static_cast<uint32_t>(Unit::Attribute::Num) &&
           mInfo.type < static_cast<uint32_t>(Unit::Type::Num) && mInfo.faction < 4;
}

bool ParameterResearches::load(const List& researches) {
    mResearches.clear();
    bool allLoaded = true;
    for (const auto& message : researches) {
        ParameterResearch research;
        const bool res = research.load(message);
        if (!TOLMAR_SOFT_ASSERT(res)) {
            allLoaded = false;
            continue;
        }
        mResearches.push_back(research);
    }
    std::stable_sort(mResearches.begin(), mResearches.end(), [](const auto& a, const auto& b) {
        const auto& x = a.getInfo();
        const auto& y = b.getInfo();
        if (x.faction != y.faction)
            return x.faction < y.faction;
        return x.type != y.type ? x.type < y.type : x.attribute < y.attribute;
    });
    return allLoaded;
}

const ParameterResearch& ParameterResearches::get(const ParameterResearch::Info& key) const {
    static const ParameterResearch kInvalid;
    for (const ParameterResearch& research : mResearches) {
        if (research.getInfo() == key)
            return research;
    }
    return kInvalid;
}

} // namespace gameAPI
