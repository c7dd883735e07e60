// The one world (started engine, game context, configs) of a benchmark
// program. A program holds the benchmarks of every file of its library, each
// file with a world of its own, and the engine starts once per process: asking
// for a file's world stops the world of the file before. Main thread; the
// reference holds until another world is asked for or stopSoleWorld().
#pragma once

#include <cstdlib>
#include <functional>
#include <utility>

namespace bench_support {

namespace detail {

struct HeldWorld {
    const void* mKind = nullptr;
    void* mWorld = nullptr;
    std::function<void()> mStop;

    void stop() {
        if (mStop)
            mStop();
        mStop = nullptr;
        mWorld = nullptr;
        mKind = nullptr;
    }
    ~HeldWorld() { stop(); }
};

inline HeldWorld& heldWorld() {
    static HeldWorld held;
    return held;
}

} // namespace detail

// The held world of this kind, made from `args` when another kind (or none)
// is held.
template <class World, class... Args> World& soleWorld(Args&&... args) {
    static const char kind = 0;
    detail::HeldWorld& held = detail::heldWorld();
    if (held.mKind != &kind) {
        held.stop();
        World* world = new World(std::forward<Args>(args)...);
        held.mKind = &kind;
        held.mWorld = world;
        held.mStop = [world] { delete world; };
        // Stopped at exit before the statics its start made are destroyed,
        // as a static world would be.
        std::atexit([] { detail::heldWorld().stop(); });
    }
    return *static_cast<World*>(held.mWorld);
}

// Stops the held world, if any.
inline void stopSoleWorld() {
    detail::heldWorld().stop();
}

// Stops the held world at exit before the statics made until now (by the case
// that calls it, after the world started) are destroyed.
inline void stopSoleWorldAtExit() {
    std::atexit(stopSoleWorld);
}

} // namespace bench_support
