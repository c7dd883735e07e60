// The custom-data prop (type 34): tags an element with a small typed value,
// an integer of one of three builder-defined kinds or a reward item, which
// list and card builders read back. Main thread only; the element owns the
// prop, the prop owns its copy of the reward item.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"
#include "sources/CommonApi/Rewards/RewardItem.h"

#include <cstdint>

class UIPCustomData : public UIProp {
public:
    static constexpr unsigned kType = 34;

    // 0..2 are integer tags whose meaning belongs to the builder that sets them.
    enum class Type : uint32_t { Int0 = 0, Int1 = 1, Int2 = 2, RewardItem = 3, Num = 4 };

    explicit UIPCustomData(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onRelease() override {}

    // Integer kinds only: a reward item goes through setRewardItem, and any
    // other type is reported and changes nothing.
    void setType(Type type, int value);
    // The type becomes RewardItem; the integer value is left as it was.
    void setRewardItem(const gameAPI::RewardItem& item);

    Type getDataType() const { return mDataType; }
    int getValue() const { return mValue; }
    const gameAPI::RewardItem& getRewardItem() const { return mRewardItem; }

private:
    Type mDataType = Type::Num;
    int32_t mValue = 0;
    gameAPI::RewardItem mRewardItem;
};
