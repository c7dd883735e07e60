// The nine-slice background prop (type 4): corners keep their size, edges
// stretch (or tile) along the element, the centre fills. Main thread only;
// the prop owns its sprites and the material copies of tiled edges.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <cstdint>

class UIPScaledBg : public UIProp {
public:
    static constexpr unsigned kType = UIProp::ScaledBg;

    // Sprite slots: left/centre/right × top/centre/bottom.
    enum Piece : int { LT = 0, CT, RT, LC, C, RC, LB, CB, RB, NumPieces };
    // Option bytes: the low one filters every piece nearest, the high one tiles the edges.
    static constexpr uint16_t kNearest = 0x0001;
    static constexpr uint16_t kTiled = 0x0100;

    explicit UIPScaledBg(UIElement* owner) : UIProp(owner, false) {}
    ~UIPScaledBg() override;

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

    void setup(Material* lt, Material* ct, Material* rt, Material* lc, Material* c, Material* rc,
               Material* lb, Material* cb, Material* rb, uint16_t options);
    // Looks up the pattern with its one "%s" replaced by "lt", "ct", "rt",
    // "lc", "c", "rc", "lb", "cb", "rb"; missing materials give no piece.
    void setMaterials(const char* pattern, bool nearest, bool tiled);
    void setColor(uint32_t argb);

    Sprite* getSprite(int piece) const { return mSprites[piece]; }

private:
    void _layout();
    void _deleteSprites();

    Sprite* mSprites[NumPieces] = {};
};
