// The picture of a base defence battle: the location's sky, ground and mask
// strips in the art variants drawn once per run, the headquarters and four
// barricades before the grid, and the packs that hold them. Main thread
// only; the background owns every sprite it made and releases them when
// destroyed.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <vector>

class Sprite;

namespace battle::view {

class ZULBackground {
public:
    static constexpr int kGroundLayer = 10;
    static constexpr int kPropsLayer = 11;
    static constexpr int kMaskLayer = 8990;
    static constexpr int kBarricades = 4;

    ZULBackground() = default;
    ~ZULBackground();
    ZULBackground(const ZULBackground&) = delete;
    ZULBackground& operator=(const ZULBackground&) = delete;

    void build();

    // "base_defense" and "battlefield_tunisia".
    static std::vector<String> getPacks();
    static int getTopVariant();
    static int getBottomVariant();

    // Every sprite made, in creation order.
    const std::vector<Sprite*>& getSprites() const { return mSprites; }

private:
    void _addImage(const char* material, float x, float y);

    std::vector<Sprite*> mSprites;
};

namespace zul_background_testing {
// Fixes the variants every later build uses.
void setVariants(int top, int bottom);
} // namespace zul_background_testing

} // namespace battle::view
