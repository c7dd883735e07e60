// The spawn cooldown over one card of the trench assault's strip: a dark
// sector from 12 o'clock covering the remaining share of the cooldown
// counter-clockwise, drawn as a triangle fan over the "unit_bg_mask_40"
// texture. Main thread only; the indicator owns its element and holds a
// reference on the texture; the card it covers is the strip's.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <vector>

class MeshSprite;
class Texture;
class UIElement;

namespace battle::ui {

class QORUnitCooldown {
public:
    static constexpr const char* kMaskMaterial = "unit_bg_mask_40";

    // The element "Cooldown" goes into `owner`; without the mask material
    // it stays empty.
    explicit QORUnitCooldown(UIElement* owner);
    ~QORUnitCooldown();
    QORUnitCooldown(const QORUnitCooldown&) = delete;
    QORUnitCooldown& operator=(const QORUnitCooldown&) = delete;

    UIElement* getElem() const { return mElem; }
    glm::vec2 getOwnerSize() const;
    void setSize(const glm::vec2& size);
    // `fraction` of the cooldown left: 1 just after a spawn, 0 or below none.
    void update(float fraction);
    unsigned getAngle() const { return mAngle; }

    // The fan's triangles (three points each) of a sector of `angle`
    // degrees over a w × h rectangle, in its own coordinates (top left 0,
    // y down); empty for an angle of 0.
    static std::vector<glm::vec2> sectorTriangles(const glm::vec2& size, unsigned angle);
    // The sector as a mesh sprite; null while the application is inactive,
    // for a size of 1 or less, or an angle of 0.
    static MeshSprite* createSectorSprite(const glm::vec2& size, unsigned angle, Texture* texture,
                                          const glm::vec2& uvMin, const glm::vec2& uvMax);

private:
    // Five outline points and the last edge point: at most six triangles.
    static constexpr unsigned kFanPoints = 18;
    using Fan = std::array<glm::vec2, kFanPoints>;
    static unsigned _fillFan(const glm::vec2& size, unsigned angle, Fan& fan);

    UIElement* mElem = nullptr;
    UIElement* mOwner = nullptr;
    unsigned mAngle = 0;
    Texture* mTexture = nullptr;
    glm::vec2 mUVMin{0.0f};
    glm::vec2 mUVMax{0.0f};
};

} // namespace battle::ui
