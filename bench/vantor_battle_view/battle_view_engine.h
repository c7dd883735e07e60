// The started engine the battle view benchmarks run on: the checkout's data
// and an offscreen software view, with or without the battle view's three
// queues and the effect lists. Benchmark thread only; the object owns what it starts.
#pragma once

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "bench/support/bench_device.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/storage_roots.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace battle_view_bench {

// The engine alone over the checkout's data, on an offscreen software view.
class StartedEngine {
public:
    explicit StartedEngine(uint32_t width = 64, uint32_t height = 32)
        : mView(bench_support::worldDevice(), width, height) {
        app::InitParams params;
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s",
                      (test_support::sourceDir() + "/data").c_str());
        params.renderBackend = 1;
        params.modules &= ~(app::MODULE_CONFIGS | app::MODULE_ACCOUNT | app::MODULE_GS_PROTOCOL);
        mStorage.fillEmpty(params);
        app::init(&params);
    }
    ~StartedEngine() { app::shutdown(); }
    StartedEngine(const StartedEngine&) = delete;
    StartedEngine& operator=(const StartedEngine&) = delete;

    OffscreenMetalView& view() { return mView; }

private:
    OffscreenMetalView mView;
    test_support::StorageRoots mStorage;
};

// The started engine with the battle view's queues and effect lists.
class Engine : public StartedEngine {
public:
    // `beforeLists` runs once the queues exist, before the effect lists register.
    explicit Engine(unsigned viewQueueCapacity = 16384, uint32_t width = 64, uint32_t height = 32,
                    const std::function<void()>& beforeLists = {})
        : StartedEngine(width, height) {
        using battle::view::Effect;
        vary::createQueue(Effect::kViewQueue,
                          {int(viewQueueCapacity), 0.01f, 0.05f, "VARY_BATTLE_VIEW_QUEUE"});
        vary::createQueue(Effect::kEffectsQueue, {1024, 0.01f, 0.05f, "VARY_BATTLE_EFFECTS_VIEW_QUEUE"});
        vary::createQueue(Effect::kPauseQueue, {512, 0.01f, 0.05f, "VARY_BATTLE_PAUSE_VIEW_QUEUE"});
        if (beforeLists)
            beforeLists();
        Effect::initEffects();
    }
    ~Engine() {
        using battle::view::Effect;
        Effect::clearEffects();
        GameSpriteTemplate::removeAll();
        for (int queue : {Effect::kViewQueue, Effect::kEffectsQueue, Effect::kPauseQueue})
            vary::removeQueue(queue);
    }

    // Drops every listed effect (with its sprites) and trail template, as the
    // battlefield view does when it goes, and lists anew.
    static void clear() {
        battle::view::Effect::clearEffects();
        GameSpriteTemplate::removeAll();
        battle::view::Effect::initEffects();
    }
};

} // namespace battle_view_bench
