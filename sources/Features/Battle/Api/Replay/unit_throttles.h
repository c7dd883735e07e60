// What a replay writer last recorded of each unit's repetitive events, found
// by the unit's uid in one open-addressed block: the writer asks for a unit
// on nearly every event. The writer's thread; references stay valid until
// the next unit is added.
#pragma once

#include <cstdint>
#include <vector>

namespace battle::api {

struct UnitThrottle {
    uint32_t moveCount = 0;
    float lastHealthTime = 0;
    float lastHealthChangeTime = 0;
    float pendingHealthChange = 0;
    uint32_t rotateCount = 0;
    uint8_t lastUpdateByte = 0;
    int32_t lastTeam = 2;
    float lastModifiersTime = 0;
};

class UnitThrottles {
public:
    // The unit's throttle, made fresh the first time.
    UnitThrottle& get(int32_t uid) { return mLast && mLast->uid == uid ? mLast->throttle : _get(uid); }
    // Null for a unit not asked for yet.
    UnitThrottle* find(int32_t uid);

private:
    struct Slot {
        int32_t uid = 0;
        bool used = false;
        UnitThrottle throttle;
    };

    UnitThrottle& _get(int32_t uid);
    // Where the uid is or would go.
    size_t _slotOf(int32_t uid) const;
    void _grow();

    // A power of two.
    std::vector<Slot> mSlots;
    size_t mCount = 0;
    // A unit's events come together: the last one asked for is checked first.
    Slot* mLast = nullptr;
};

} // namespace battle::api
