// One cell of the base defence's grid as drawn: its element, lit in its
// merge group's colours or by the drag over it, and the spawn effect that
// plays in it. Main thread only; the battlefield view owns the slot views,
// each its element and its hold on the spawn effect; the cell is the
// battlefield's.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class UIElement;

namespace battle::api {
class ZULGridSlot;
}

namespace battle::view {

class Effect;

class ZULSlotView {
public:
    // The group that lights no cell.
    static constexpr int kNoGroup = 5;
    static constexpr int kGroups = 5;
    static constexpr float kIdleAlpha = 0.5f;
    static constexpr int kZOrder = 11;

    // Element and glow colours (0xRRGGBB) of groups 0 .. 5.
    struct Colours {
        uint32_t element;
        uint32_t glow;
    };
    static Colours getColours(int group);

    ZULSlotView(api::ZULGridSlot* slot, unsigned index, UIElement* parent);
    ~ZULSlotView();
    ZULSlotView(const ZULSlotView&) = delete;
    ZULSlotView& operator=(const ZULSlotView&) = delete;

    // Drops the element and builds it again for the cell's state now.
    void rebuild(bool visible, int group);

    // The cell's centre in view units and the drawing scale there.
    glm::vec2 getViewPosition() const;
    float getScale() const;

    api::ZULGridSlot* getSlot() const { return mSlot; }
    UIElement* getElement() const { return mElement; }
    std::shared_ptr<Effect>& spawnEffect() { return mSpawnEffect; }

private:
    api::ZULGridSlot* mSlot;
    unsigned mIndex;
    UIElement* mParent;
    UIElement* mElement = nullptr;
    std::shared_ptr<Effect> mSpawnEffect;
};

} // namespace battle::view
