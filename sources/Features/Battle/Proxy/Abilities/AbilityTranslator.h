// What an ability view listens to: one ability of a live battle or of a
// replay, with its uid and type, and the view the events go to. Main thread
// only; the view is not owned.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/Api/BattleEvent.h"

#include <cstdint>

namespace battle::proxy {

class AbilityTranslator {
public:
    static constexpr uint32_t UID_MIN = 1;
    static constexpr uint32_t UID_MAX = 0x7fffffff;

    // A uid outside UID_MIN..UID_MAX is reported and kept.
    explicit AbilityTranslator(uint32_t uid);
    virtual ~AbilityTranslator() = default;
    AbilityTranslator(const AbilityTranslator&) = delete;
    AbilityTranslator& operator=(const AbilityTranslator&) = delete;

    virtual gameAPI::AbilityType getAbilityType() const = 0;

    // Sets or replaces the view; null detaches it.
    void setListener(BattleEventListener* listener) { mListener = listener; }
    BattleEventListener* getListener() const { return mListener; }
    uint32_t getUid() const { return mUID; }

protected:
    BattleEventListener* mListener = nullptr;
    uint32_t mUID;
};

} // namespace battle::proxy
