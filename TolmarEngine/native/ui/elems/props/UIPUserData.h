// The user-data prop (type 11): two free values the game keeps on an element;
// a scroller's owner may carry its layer span in the first. Main thread only;
// the pointer is the game's, never followed or freed here.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <cstdint>

class UIPUserData : public UIProp {
public:
    static constexpr unsigned kType = UIProp::UserData;

    explicit UIPUserData(UIElement* owner) : UIProp(owner, false) {}
    ~UIPUserData() override = default;

    unsigned getType() const override { return kType; }
    void onRelease() override {}

    void setData(int64_t value) { mData = value; }
    void setData2(void* pointer) { mData2 = pointer; }
    int64_t getData() const { return mData; }
    void* getData2() const { return mData2; }

private:
    int64_t mData = 0;
    void* mData2 = nullptr;
};
