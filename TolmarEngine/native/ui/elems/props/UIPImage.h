// The image prop (type 0): one material stretched over its element, in one
// sprite that follows the element's place, size, layer, visibility, alpha,
// colour matrix and mask. Main thread only; the prop owns its sprite.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <cstdint>

class UIPImage : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Image;

    explicit UIPImage(UIElement* owner);
    ~UIPImage() override;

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

    // Takes over the sprite (null leaves the image empty).
    virtual void setSprite(Sprite* sprite);
    virtual void setMaterial(Material* material, bool useMaterialSize = false);
    // A missing material is logged with the element's path; the image stays.
    virtual void setMaterial(const char* name, bool useMaterialSize = false);

    Material* getMaterial() const;
    Sprite* getSprite() const { return mSprite; }
    void setAdditive(bool additive);
    void setNearestFilter(bool nearest);
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    // The alpha byte is replaced by the element's alpha.
    void setColor(uint32_t argb);
    void setRotation(float degrees);
    float getRotation() const { return mRotation; }

private:
    void _deleteSprite();
    // Places the sprite at `pos`, moved so a stretched atlas frame keeps its
    // trim offset in proportion.
    void _place(const glm::vec2& pos);

    Sprite* mSprite = nullptr;
    bool mAdditive = false;
    bool mNearestFilter = false;
    bool mFlipX = false;
    bool mFlipY = false;
    float mRotation = 0.0f;
};
