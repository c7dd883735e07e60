// The still picture of a trench assault: the trench map and both
// headquarters with their three parts, drawn 2.3 times their size, and the
// content pack that holds them. Main thread only; the background owns every
// sprite it made and releases them when destroyed.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <vector>

class Sprite;

namespace battle::view {

class QORBackground {
public:
    static constexpr float kScale = 2.3f;
    static constexpr int kMapLayer = 10;
    static constexpr int kHQPartsLayer = 12;
    static constexpr int kHQLayer = 13;

    QORBackground() = default;
    virtual ~QORBackground();
    QORBackground(const QORBackground&) = delete;
    QORBackground& operator=(const QORBackground&) = delete;

    // Makes the map and headquarters sprites; a picture the atlas lacks is
    // left out without a word.
    void init();

    static std::vector<String> getPacks();

    // Every sprite made, in creation order.
    const std::vector<Sprite*>& getSprites() const { return mSprites; }

private:
    void _addSprite(const char* material, float x, float y, int layer);

    std::vector<Sprite*> mSprites;
};

} // namespace battle::view
