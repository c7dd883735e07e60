// The least of the single arena's tournament that the game-mode chooser and
// the arena's own participant ask: whether a tournament is on, and the
// player's formation for it. Main thread only; the module owns the
// tournament, get() answers null without one.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"

namespace single_arena::api {

class SingleArenaTournament {
public:
    static SingleArenaTournament* get();

    // The tournament's state is not inactive.
    bool isActive() const { return mActive; }
    void setActive(bool active) { mActive = active; }
    const gameAPI::Formation& getFormation() const { return mFormation; }
    void setFormation(const gameAPI::Formation& formation) { mFormation = formation; }

    struct testing {
        static SingleArenaTournament* create();
        static void remove();
    };

private:
    bool mActive = false;
    gameAPI::Formation mFormation;
};

} // namespace single_arena::api
