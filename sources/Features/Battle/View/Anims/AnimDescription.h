// The battle view's loaded animations: the frame storages of a registered
// animation (one per variant), shared by name while anybody holds them, and
// the packs their pictures come from. Main thread only; callers share a
// description through the returned pointer, the cache only observes it.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <memory>
#include <vector>

namespace battle::view {

class AnimDescription {
public:
    static constexpr unsigned kMaxVariants = 16;
    static constexpr unsigned kNoAnim = static_cast<unsigned>(-1);

    // Loads every frame set of the registration; an unknown name is reported
    // and gives a description without variants.
    explicit AnimDescription(const String& name);
    ~AnimDescription();
    AnimDescription(const AnimDescription&) = delete;
    AnimDescription& operator=(const AnimDescription&) = delete;

    // The live description of that name, loaded anew when none is held; never null.
    static std::shared_ptr<AnimDescription> get(const String& name);
    // The packs the named animation needs; empty (reported) for an unknown name.
    static std::vector<String> getPacks(const String& name, bool all);

    // A frame-storage id of one variant picked at random, kNoAnim when none loaded.
    unsigned getRandomAnim() const;
    const SimpleArray<unsigned, kMaxVariants>& getAnims() const { return mAnims; }

private:
    SimpleArray<unsigned, kMaxVariants> mAnims;
};

} // namespace battle::view
