// The still picture of a VYX battle: the road tiles with their tree rows,
// laid for the road and defense-buildings layouts, and both headquarters
// (the building among the units by its depth, its whole footprint under
// them); and the content packs a VYX battle always needs. Main thread only;
// the background owns every sprite it made and releases them when destroyed.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/vec2.hpp>

#include <vector>

class Sprite;

namespace battle::view {

class VYXBackground {
public:
    static constexpr float kScale = 1.31f;
    static constexpr float kTileSpacing = 1020.0f;
    static constexpr float kTreeRowHeight = 337.0f;
    static constexpr int kGroundLayer = 10;
    static constexpr int kHQFootprintLayer = 11;
    static constexpr int kHQDrawBase = 1000;
    // Most tiles on either side of the middle one; a longer field is drawn
    // that wide, with a report.
    static constexpr int kMaxTileSteps = 16;

    VYXBackground() = default;
    virtual ~VYXBackground();
    VYXBackground(const VYXBackground&) = delete;
    VYXBackground& operator=(const VYXBackground&) = delete;

    // Makes the tiles, trees and headquarters for the current mission's
    // layout; a picture not loaded is left out without a word.
    void build();

    // "vyx", then the packs of both defense buildings' squads.
    static std::vector<String> getPacks();

    // Every sprite made, in creation order.
    const std::vector<Sprite*>& getSprites() const { return mSprites; }

private:
    // Centred on `position`, times the scale when `scaled`; a layer of 10
    // and above is a render layer or a unit draw order alike.
    void _addSprite(const char* material, glm::vec2 position, int layer, bool scaled);

    std::vector<Sprite*> mSprites;
};

} // namespace battle::view
