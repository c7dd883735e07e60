// The attention marker (prop type 37): the least of it that the summon
// screens place on their buttons, a plain element that remembers the
// notification possibility it stands for and shows only when told. Main
// thread only; the element owns the prop, the builders return elements
// without a parent.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>

class UIPNotification : public UIProp {
public:
    static constexpr unsigned kType = 37;
    // Possibilities of this number or more stand for none.
    static constexpr uint32_t kNoPossibility = 154;

    explicit UIPNotification(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onRelease() override {}

    // "Notification", 30 × 30 × scale at `pos`, hidden.
    static UIElement* create(const glm::vec2& pos, float scale);
    static UIElement* createForPossibility(uint32_t possibility, const glm::vec2& pos, float scale);
    static void setVisible(UIElement* marker, bool visible);

    uint32_t getPossibility() const { return mPossibility; }

private:
    uint32_t mPossibility = kNoPossibility;
};
