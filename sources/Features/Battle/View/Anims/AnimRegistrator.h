// The battle view's animation registry: every frame animation the effects
// draw, registered once at static initialisation under its name with the
// packs of its pictures and its frame sets (one per variant). Main thread
// only; the registry owns the copies and lives until exit.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <string>
#include <vector>

namespace battle::view {

class AnimRegistrator {
public:
    // A numbered picture sequence: `pattern` takes the frame number ("fire_1_%03d")
    // or names one picture; a negative `first` counts as 1, a negative `last`
    // runs to the first missing picture; `optional` sequences end silently.
    struct FrameSet {
        std::string pattern;
        int first = 0;
        int last = -1;
        bool optional = false;
    };

    // Registers a copy; a duplicate name, no frame sets or no pack are
    // reported and dropped.
    AnimRegistrator(const String& name, const String& pack, const String& optionalPack,
                    std::vector<FrameSet> frameSets);

    // The registration of that name, or null.
    static const AnimRegistrator* find(const String& name);
    // Every registration in registration order.
    static const std::vector<AnimRegistrator>& getAll();

    // The pack, then the optional pack when `all` is set or the pack is present.
    std::vector<String> getPacks(bool all) const;

    const String& getName() const { return mName; }
    const std::vector<FrameSet>& getFrameSets() const { return mFrameSets; }

private:
    String mName;
    String mPack;
    String mOptionalPack;
    std::vector<FrameSet> mFrameSets;
};

} // namespace battle::view
