#include "sources/Tools/game_tools.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/Material.h"

#include <cstdio>
#include <vector>

namespace game_tools {

namespace {
constexpr int kMaxFrames = 1024;
} // namespace

int _loadAnimFrames(const char* format, int first, int last, bool pingPong, bool optional) {
    std::vector<Material*> frames;
    if (!format)
        return -1;
    const int start = first < 0 ? 1 : first;
    const int direction = last >= 0 && last < start ? -1 : 1;
    for (int number = start; int(frames.size()) < kMaxFrames; number += direction) {
        char name[256];
        std::snprintf(name, sizeof(name), format, number);
        Material* mat = Material::get(name);
        if (!mat) {
            if (!optional) {
                const int numFrames = int(frames.size());
                if (last >= 0)
                    LOG_ERROR("Couldn't find material with name '%s'\n", name);
                if (last >= 0 || numFrames == 0)
                    TOLMAR_SOFT_ASSERT_MSG(mat || (last < 0 && numFrames > 0), "%s", name);
            }
            break;
        }
        frames.push_back(mat);
        if (last >= 0 && number == last)
            break;
    }
    // n frames run back without the last: 1, 2, 3 becomes 1, 2, 3, 2, 1.
    if (pingPong && frames.size() >= 2)
        for (int i = int(frames.size()) - 2; i >= 0 && int(frames.size()) < kMaxFrames; --i)
            frames.push_back(frames[size_t(i)]);
    return AnimSprite::addFramesStorage(frames.data(), int(frames.size()));
}

} // namespace game_tools
