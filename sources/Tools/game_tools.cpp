#include "sources/Tools/game_tools.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/platform.h"

#include <algorithm>
#include <cstdio>

namespace game_tools {
namespace {

struct RamRecord {
    uint32_t initCount = 0;
    int megabytes = -1;
};
RamRecord gRam;

Material* findFrame(const char* format, int number, char* name, size_t nameSize) {
    std::snprintf(name, nameSize, format, number);
    return Material::get(name);
}

} // namespace

int _loadAnimFrames(const char* format, int first, int last, bool pingPong, bool optional) {
    if (!TOLMAR_SOFT_ASSERT(format && *format))
        return -1;
    std::vector<Material*> frames;
    const int start = first < 0 ? 1 : first;
    const int step = last >= 0 && last < start ? -1 : 1;
    char name[256];
    for (int number = start;; number += step) {
        if (static_cast<int>(frames.size()) >= kMaxAnimFrames) {
            TOLMAR_SOFT_ASSERT_MSG(!"Too many animation frames", "format: %s", format);
            break;
        }
        if (last < 0 && number > kMaxAnimFrames)
            break;
        Material* mat = findFrame(format, number, name, sizeof(name));
        if (!mat) {
            if (!optional) {
                if (last >= 0)
                    LOG_ERROR("Couldn't find material with name '%s'\n", name);
                const int numFrames = static_cast<int>(frames.size());
                TOLMAR_SOFT_ASSERT_MSG(mat || (last < 0 && numFrames > 0), "name: %s", name);
            }
            break;
        }
        frames.push_back(mat);
        if (last >= 0 && number == last)
            break;
    }
    if (pingPong && frames.size() >= 2) {
        const size_t forward = frames.size();
        for (size_t i = forward - 1; i-- > 0;) {
            if (static_cast<int>(frames.size()) >= kMaxAnimFrames) {
                TOLMAR_SOFT_ASSERT_MSG(!"Too many animation frames", "format: %s", format);
                break;
            }
            frames.push_back(frames[i]);
        }
    }
    if (frames.empty())
        return -1;
    return AnimSprite::addFramesStorage(frames.data(), static_cast<int>(frames.size()));
}

std::vector<std::string> split(std::string text, const std::string& delimiter, bool keepEmptyRest) {
    std::vector<std::string> parts;
    if (delimiter.empty()) {
        if (!text.empty() || keepEmptyRest)
            parts.push_back(std::move(text));
        return parts;
    }
    size_t begin = 0;
    for (size_t found = text.find(delimiter); found != std::string::npos;
         found = text.find(delimiter, begin)) {
        parts.push_back(text.substr(begin, found - begin));
        begin = found + delimiter.size();
    }
    if (begin < text.size() || keepEmptyRest)
        parts.push_back(text.substr(begin));
    return parts;
}

bool isWideScreen() {
    Render* render = render::get();
    if (!render)
        return false;
    const glm::vec2 size = render->getScreenSize();
    return size.y > 0.001f && size.x / size.y > 1.7777778f;
}

int getRAMSizeMB() {
    const uint32_t initCount = app::getInitCount();
    if (gRam.initCount == initCount && initCount != 0)
        return gRam.megabytes;
    gRam.initCount = initCount;
    const uint64_t megabytes = platform::getRAMSizeMB() / 1024;
    if (megabytes == 0) {
        LOG_WARNING("Fail to get RAM size!");
        gRam.megabytes = -1;
    } else {
        gRam.megabytes = static_cast<int>(std::min<uint64_t>(megabytes, INT32_MAX));
        LOG_INFO("RAM size: %d MB", gRam.megabytes);
    }
    return gRam.megabytes;
}

} // namespace game_tools
