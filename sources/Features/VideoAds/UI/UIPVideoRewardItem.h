// The UI prop (type 38) the victory debriefing puts on its video reward
// items and collects from its elements; it takes no touches. Main thread
// only; the element owns the prop, which drops what it holds on release.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace video_ads::ui {

class UIPVideoRewardItem : public UIProp {
public:
    static constexpr unsigned kType = 38;

    explicit UIPVideoRewardItem(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onRelease() override { data.reset(); }

    // What the debriefing keeps with the item; empty at creation.
    std::shared_ptr<void> data;
    std::function<void()> callback;
    int32_t first = 0;
    int32_t second = 0;
};

} // namespace video_ads::ui
