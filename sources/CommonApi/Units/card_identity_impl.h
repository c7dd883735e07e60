// The members of CardIdentity, included by the source of each card class
// that instantiates it.
#pragma once

#include "sources/CommonApi/Units/card_identity.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/range_report.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace gameAPI {

namespace card_identity_detail {

// The report of a written bound check, `!"<what>" " <relation> " "<bound>"`
// with the value, for a member whose name the card's texts give.
inline bool reportBound(const char* what, const char* relation, const char* bound, uint32_t value) {
    const std::string text = std::string("!\"") + what + "\" \" " + relation + " \" \"" + bound + "\"";
    _tolmar_log_assert(__FILE__, __LINE__, text.c_str(), "value '%d'", static_cast<int>(value));
    return false;
}

// The index of a non-empty text among `count` names, or `count`.
template <class GetName> int indexOf(const char* text, int count, GetName name) {
    if (!text || !*text)
        return count;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(name(i), text) == 0)
            return i;
    return count;
}

} // namespace card_identity_detail

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
uint32_t CardIdentity<NameT, TierT, kTexts>::cfg_MaxLevel(Tier tier) {
    if (!VANTOR_CHECK_ENUM(Tier, tier, Tier::Num))
        return 0;
    const uint32_t value = static_cast<uint32_t>(tier);
    return value <= 3 ? 100 : 100 + 20 * (value - 3);
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
uint32_t CardIdentity<NameT, TierT, kTexts>::getLastUID(bool temporary) {
    return temporary ? sCounters.temporary : sCounters.main;
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
void CardIdentity<NameT, TierT, kTexts>::restartUIDs(uint32_t baseUid) {
    sCounters = {baseUid, baseUid};
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
void CardIdentity<NameT, TierT, kTexts>::raiseUIDsPast(uint32_t uid) {
    sCounters.main = std::max(sCounters.main, uid + 1);
    sCounters.temporary = std::max(sCounters.temporary, uid + 1);
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
uint32_t CardIdentity<NameT, TierT, kTexts>::nextUID(bool temporary) {
    uint32_t& counter = temporary ? sCounters.temporary : sCounters.main;
    if (counter == 0) {
        TOLMAR_SOFT_ASSERT(!"Units system is not initialized!");
        return 0;
    }
    const uint32_t uid = counter;
    // Saturates: a wrap to 0 would read as "not initialised".
    if (counter < std::numeric_limits<uint32_t>::max())
        ++counter;
    return uid;
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
bool CardIdentity<NameT, TierT, kTexts>::checkFresh() const {
    return mUID <= UID_INVALID ||
           card_identity_detail::reportBound(kTexts.uidField, "greater than", "UID_INVALID", mUID);
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
bool CardIdentity<NameT, TierT, kTexts>::checkNewUID(uint32_t uid) {
    if (uid < UID_MIN)
        return VANTOR_REPORT_LESS("uid", "UID_MIN", static_cast<int>(uid));
    if (uid > UID_MAX)
        return VANTOR_REPORT_GREATER("uid", "UID_MAX", static_cast<int>(uid));
    return true;
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
bool CardIdentity<NameT, TierT, kTexts>::hasValidUID() const {
    if (mUID < UID_MIN)
        return card_identity_detail::reportBound(kTexts.uidField, "less than", "UID_MIN", mUID);
    if (mUID > UID_MAX)
        return card_identity_detail::reportBound(kTexts.uidField, "greater than", "UID_MAX", mUID);
    return true;
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
void CardIdentity<NameT, TierT, kTexts>::setIdentity(Name name, uint32_t uid, Tier tier, uint32_t level,
                                                     bool locked) {
    mName = name;
    mUID = uid;
    mTier = tier;
    mLevel = level;
    mIsLocked = locked;
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
bool CardIdentity<NameT, TierT, kTexts>::init(Name name, Tier tier, uint32_t level, bool temporary) {
    if (!checkFresh() || !VANTOR_CHECK_ENUM(Name, name, Name::Num) ||
        !VANTOR_CHECK_ENUM(Tier, tier, Tier::Num))
        return false;
    if (!temporary) {
        if (level < 1)
            return VANTOR_REPORT_LESS("level", "1", static_cast<int>(level));
        if (level > cfg_MaxLevel(tier))
            return VANTOR_REPORT_GREATER("level", "cfg_MaxLevel(tier)", static_cast<int>(level));
    }
    const uint32_t uid = nextUID(temporary);
    if (!checkNewUID(uid))
        return false;
    setIdentity(name, uid, tier, level, false);
    return true;
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
bool CardIdentity<NameT, TierT, kTexts>::setTier(Tier tier) {
    if (!hasValidUID() || !VANTOR_CHECK_ENUM(Tier, tier, Tier::Num))
        return false;
    mTier = tier;
    return true;
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
bool CardIdentity<NameT, TierT, kTexts>::setLevel(uint32_t newLevel) {
    if (!hasValidUID())
        return false;
    if (newLevel < 1)
        return VANTOR_REPORT_LESS("newLevel", "1", static_cast<int>(newLevel));
    if (newLevel > cfg_MaxLevel(mTier))
        return card_identity_detail::reportBound("newLevel", "greater than", kTexts.levelBound, newLevel);
    mLevel = newLevel;
    return true;
}

template <typename NameT, typename TierT, const CardReportTexts& kTexts>
bool CardIdentity<NameT, TierT, kTexts>::setLocked(bool locked) {
    if (!hasValidUID())
        return false;
    mIsLocked = locked;
    return true;
}

} // namespace gameAPI
