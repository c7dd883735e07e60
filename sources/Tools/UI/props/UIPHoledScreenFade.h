// The holed screen fade prop (type 45): a screen-centred white layer of the
// element's size with soft holes cut where chosen sprites lie, recomputed in
// sprite passes on the frame after a change and kept in a render target in
// between. Main thread only; the element owns the prop, the prop owns its
// final material reference and every sprite it made.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <utility>
#include <vector>

class Material;
class Sprite;

class UIPHoledScreenFade : public UIProp {
public:
    static constexpr unsigned kType = 45;

    explicit UIPHoledScreenFade(UIElement* owner);
    ~UIPHoledScreenFade() override;

    unsigned getType() const override { return kType; }
    void onSizeChanged(const glm::vec2&) override { mDirty = true; }
    void update(float dt) override;
    void onRelease() override;

    // A hole of the material's picture centred on `centre`; its id, unique in
    // the run and never 0, or 0 for a null material.
    unsigned addHole(Material* material, const glm::vec2& centre, const glm::vec2& size);
    unsigned addHole(const char* materialName, const glm::vec2& centre, const glm::vec2& size);
    void clearHoles();

    Material* getFinalMaterial() const { return mFinalMaterial; }
    const std::vector<std::pair<unsigned, Sprite*>>& getHoles() const { return mHoles; }
    Sprite* getWhiteSprite() const { return mWhite; }
    Sprite* getFinalSprite() const { return mFinal; }
    bool isDirty() const { return mDirty; }

private:
    void _rebuild();

    Material* mFinalMaterial = nullptr;
    bool mDirty = false;
    std::vector<std::pair<unsigned, Sprite*>> mHoles;
    Sprite* mWhite = nullptr;
    Sprite* mFinal = nullptr;
};
