#include "sources/Features/Battle/View/Anims/AnimDescription.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimRegistrator.h"
#include "sources/Tools/game_tools.h"

#include <map>
#include <string>

namespace battle::view {

namespace {

// Observes the live descriptions; expired entries stay until their name is loaded again.
std::map<std::string, std::weak_ptr<AnimDescription>>& cache() {
    static std::map<std::string, std::weak_ptr<AnimDescription>> descriptions;
    return descriptions;
}

} // namespace

AnimDescription::AnimDescription(const String& name) {
    const AnimRegistrator* r = AnimRegistrator::find(name);
    if (!TOLMAR_SOFT_ASSERT_MSG(r != nullptr, "%s", name.data()))
        return;
    for (const AnimRegistrator::FrameSet& set : r->getFrameSets()) {
        if (set.pattern.empty())
            continue;
        const int id =
            game_tools::_loadAnimFrames(set.pattern.c_str(), set.first, set.last, false, set.optional);
        if (id >= 0)
            mAnims.add(static_cast<unsigned>(id));
    }
}

AnimDescription::~AnimDescription() {
    for (unsigned id : mAnims)
        AnimSprite::removeFramesStorage(static_cast<int>(id));
}

std::shared_ptr<AnimDescription> AnimDescription::get(const String& name) {
    std::weak_ptr<AnimDescription>& entry = cache()[name.data()];
    if (std::shared_ptr<AnimDescription> live = entry.lock())
        return live;
    auto description = std::make_shared<AnimDescription>(name);
    entry = description;
    return description;
}

std::vector<String> AnimDescription::getPacks(const String& name, bool all) {
    const AnimRegistrator* registration = AnimRegistrator::find(name);
    if (!registration) {
        TOLMAR_SOFT_ASSERT_MSG(!"Registrator doesnt exist!", "%s", name.data());
        return {};
    }
    return registration->getPacks(all);
}

unsigned AnimDescription::getRandomAnim() const {
    if (mAnims.size() == 0)
        return kNoAnim;
    return mAnims[unsigned(math::randomInt(0, int(mAnims.size()) - 1))];
}

} // namespace battle::view
