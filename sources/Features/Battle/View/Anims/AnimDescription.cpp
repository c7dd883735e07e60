#include "sources/Features/Battle/View/Anims/AnimDescription.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Tools/game_tools.h"

#include <cstring>
#include <map>
#include <string>

namespace battle::view {

namespace {

// One registered animation: the pack of its pictures and its frame pattern,
// numbered from 1 until a frame is missing.
struct Registration {
    const char* name;
    const char* pack;
    const char* pattern;
};

// The animations the game's views load by name.
constexpr Registration kRegistrations[] = {
    {"smoke", "effect_smoke", "smoke_%02d"},
};

const Registration* findRegistration(const String& name) {
    for (const Registration& registration : kRegistrations)
        if (std::strcmp(registration.name, name.data()) == 0)
            return &registration;
    return nullptr;
}

std::map<std::string, std::weak_ptr<AnimDescription>>& cache() {
    static std::map<std::string, std::weak_ptr<AnimDescription>> descriptions;
    return descriptions;
}

} // namespace

AnimDescription::AnimDescription(const String& name) {
    const Registration* registration = findRegistration(name);
    if (!TOLMAR_SOFT_ASSERT(registration != nullptr))
        return;
    const int id = game_tools::_loadAnimFrames(registration->pattern, 1, -1, false, true);
    if (id >= 0)
        mAnims.push_back(id);
}

AnimDescription::~AnimDescription() {
    for (int id : mAnims)
        AnimSprite::removeFramesStorage(id);
}

std::shared_ptr<AnimDescription> AnimDescription::get(const String& name) {
    if (!findRegistration(name))
        return {};
    std::weak_ptr<AnimDescription>& entry = cache()[name.data()];
    if (std::shared_ptr<AnimDescription> live = entry.lock())
        return live;
    auto description = std::make_shared<AnimDescription>(name);
    entry = description;
    return description;
}

std::vector<String> AnimDescription::getPacks(const String& name, bool) {
    const Registration* registration = findRegistration(name);
    if (!registration) {
        TOLMAR_SOFT_ASSERT(!"Registrator doesnt exist!");
        return {};
    }
    return {String(registration->pack)};
}

unsigned int AnimDescription::getRandomAnim() const {
    if (mAnims.empty())
        return static_cast<unsigned int>(-1);
    return static_cast<unsigned int>(mAnims[size_t(math::randomInt(0, int(mAnims.size()) - 1))]);
}

} // namespace battle::view
