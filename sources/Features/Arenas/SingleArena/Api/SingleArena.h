// The least of the single arena feature that the quests ask: whether a
// battle of a kind (1 or 2) can start now, that is the arena is not blocked
// and its entry cost is affordable. Main thread only; the module owns the
// arena, get() answers null without it.
#pragma once

#include <set>

namespace single_arena::api {

class SingleArena {
public:
    static SingleArena* get();

    bool canStartBattle(int kind) const { return mStartable.count(kind) > 0; }
    void setCanStartBattle(int kind, bool can) {
        if (can)
            mStartable.insert(kind);
        else
            mStartable.erase(kind);
    }

    struct testing {
        static SingleArena* create();
        static void remove();
    };

private:
    std::set<int> mStartable;
};

} // namespace single_arena::api
