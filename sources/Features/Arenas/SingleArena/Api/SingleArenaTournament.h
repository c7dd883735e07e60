// The least of the single arena's tournament that the game-mode chooser asks:
// whether a tournament is on. Main thread only; the module owns the
// tournament, get() answers null without one.
#pragma once

namespace single_arena::api {

class SingleArenaTournament {
public:
    static SingleArenaTournament* get();

    // The tournament's state is not inactive.
    bool isActive() const { return mActive; }
    void setActive(bool active) { mActive = active; }

    struct testing {
        static SingleArenaTournament* create();
        static void remove();
    };

private:
    bool mActive = false;
};

} // namespace single_arena::api
