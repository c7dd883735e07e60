// The attention marker (prop type 37): the least of it that the summon
// screens and the HUD place on their buttons, a plain element that remembers
// the notification possibilities it stands for (with an id) and shows only
// when told. Main
// thread only; the element owns the prop, the builders return elements
// without a parent.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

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
    // Subscribed to each possibility with the id (-1 for none).
    static UIElement* createForPossibility(uint32_t possibility, int id, const glm::vec2& pos, float scale);
    static UIElement* createForPossibilities(const glm::vec2& pos, const std::vector<uint32_t>& possibilities,
                                             int id, float scale);
    // Once per marker: the icon shows a second time beside itself.
    static void addExtraIcon(UIElement* marker);
    static void setVisible(UIElement* marker, bool visible);

    // The first possibility; kNoPossibility for none.
    uint32_t getPossibility() const { return mPossibilities.empty() ? kNoPossibility : mPossibilities[0]; }
    const std::vector<uint32_t>& getPossibilities() const { return mPossibilities; }
    int getId() const { return mId; }
    bool hasExtraIcon() const { return mExtraIcon; }

private:
    std::vector<uint32_t> mPossibilities;
    int mId = -1;
    bool mExtraIcon = false;
};
