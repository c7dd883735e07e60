// The extra-builder offer: one more builder granted after a qualifying
// purchase, its state from the owner enter and the mark that the player has
// seen it. Main thread only; the war base owns the logic.
#pragma once

#include "TolmarEngine/native/core/event.h"

#include <cstdint>

namespace proto_vantor {
class ExtraBuilderOffer;
} // namespace proto_vantor

namespace war_base::api {

class WarBase;

class BuildersLogic : public event::SmartListener {
public:
    enum State : uint32_t { NoOffer = 0, Offered = 1, Collectable = 2, Collected = 3 };

    // The logic of the current war base; null without one.
    static BuildersLogic* get();

    explicit BuildersLogic(WarBase* owner);

    bool load(const proto_vantor::ExtraBuilderOffer* offer);
    uint32_t getState() const { return mState; }
    bool isSeen() const { return mSeen; }
    void markSeen();
    // Only while collectable: the builder joins and the action is recorded.
    void collect();

    void onEvent(unsigned short id, void* param) override;

private:
    WarBase* mOwner;
    uint32_t mState = NoOffer;
    bool mSeen = false;
};

} // namespace war_base::api
