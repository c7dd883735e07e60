// The battle view's loaded animations: frame storages of a registered
// animation, shared by name while anybody holds them, and the packs their
// pictures come from. Main thread only; callers share a description through
// the returned pointer, the cache only observes it.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <memory>
#include <vector>

namespace battle::view {

class AnimDescription {
public:
    explicit AnimDescription(const String& name);
    ~AnimDescription();
    AnimDescription(const AnimDescription&) = delete;
    AnimDescription& operator=(const AnimDescription&) = delete;

    // The live description of that name, loaded anew when none is held;
    // empty for a name that is not registered.
    static std::shared_ptr<AnimDescription> get(const String& name);
    // The packs the named animation needs; empty (reported) for an unknown name.
    static std::vector<String> getPacks(const String& name, bool all);

    // A frame-storage id of one variant, -1 when none loaded.
    unsigned int getRandomAnim() const;

private:
    std::vector<int> mAnims;
};

} // namespace battle::view
