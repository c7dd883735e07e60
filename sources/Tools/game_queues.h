// The game's frame queues as the game root makes them: their ids, capacities
// and steps in one table, which the root and the tests' fixtures both read, so
// a test meets the limits a player does. Main thread only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"

namespace game_queues {

inline constexpr int kRoot = 9;
inline constexpr int kGameEffects = 11;
inline constexpr int kUIEffects = 12;
inline constexpr int kGlobalTimers = 13;
inline constexpr int kGameAPI = 16;
inline constexpr int kFeatureTimers = 23;

struct Row {
    int id;
    int capacity;
    float minStep;
    float maxStep;
    const char* name;
};

inline constexpr Row kAll[] = {
    {kRoot, 32, 0.01f, 0.05f, "VARY_ROOT_QUEUE"},
    {kUIEffects, 512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"},
    {kGlobalTimers, 1024, 0.01f, 0.05f, "VARY_GLOBAL_TIMERS_QUEUE"},
    {kGameEffects, 1024, 0.01f, 0.05f, "VARY_GAME_EFFECTS_QUEUE"},
    {kGameAPI, 128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"},
    {kFeatureTimers, 64, 0.01f, 0.05f, "VARY_FEATURE_TIMERS_QUEUE"},
};

// Makes the queue `id` of the table; false for an id not in it or a queue the
// engine refused.
inline bool create(int id) {
    for (const Row& row : kAll)
        if (row.id == id)
            return vary::createQueue(id, {row.capacity, row.minStep, row.maxStep, row.name});
    return false;
}

} // namespace game_queues
