// The bar prop (type 3): a progress bar of up to three image pieces (start,
// middle, end) that fill in order as the value grows, each cropped with its
// texture rather than stretched, and a child "__bar" covering the filled
// part. Main thread only; the prop owns its sprites and their material clones.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

class UIPBar : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Bar;

    enum Direction : uint32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3, Num = 4 };
    static constexpr int kPieces = 3;

    explicit UIPBar(UIElement* owner) : UIProp(owner, false) {}
    ~UIPBar() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onVisibleChanged(bool visible) override;
    void onZOrderChanged(int globalZ) override;
    void onAlphaChanged(float alpha) override;
    void onColorMatrixChanged(float hue, float saturation, float brightness) override;
    void onMaskChanged(const UIMaskData& mask) override;
    void onRelease() override;

    // Each given material is cloned, so cropping touches no other user of it.
    void setup(Material* main, Material* middle, Material* end, uint32_t direction, bool nearest, float step);
    // Unknown names give no piece.
    void setup(const char* main, const char* middle, const char* end, uint32_t direction, bool nearest,
               float step);
    // Percent, clamped to 0..100; changes under 0.001 are ignored.
    void setValue(float value);
    float getValue() const { return mValue; }
    void setColor(uint32_t argb);

    Sprite* getPieceSprite(int index) const { return mPieces[index].sprite; }
    float getPieceShare(int index) const { return mPieces[index].share; }
    UIElement* getBarElement() const { return mBarElement; }

private:
    struct Piece {
        Sprite* sprite = nullptr;
        float share = 0.0f;
        glm::vec2 pos{0.0f};
        // Full length along x and y, and the full texture rectangle.
        glm::vec2 length{0.0f};
        glm::vec4 texRect{0.0f};
    };

    void _layout();
    void _applyValue(float progress);
    bool _horizontal() const { return mDirection != BottomToTop && mDirection != TopToBottom; }
    template <class F> void _forSprites(F&& f);

    Piece mPieces[kPieces];
    float mValue = 0.0f;
    uint32_t mDirection = Num;
    float mStep = 0.0f;
    UIElement* mBarElement = nullptr;
};
