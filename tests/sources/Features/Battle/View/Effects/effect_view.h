// The battle view's effect queues on a started engine, over the bundle's
// placeholder battle atlases, with the effect lists registered. Main thread
// of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "tests/sources/Tools/tools_engine.h"

namespace battle_view_test {

class EffectView : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        startEngine();
        for (const auto& [queue, capacity, name] :
             {std::tuple{battle::view::Effect::kViewQueue, 4096, "VARY_BATTLE_VIEW_QUEUE"},
              {battle::view::Effect::kEffectsQueue, 1024, "VARY_BATTLE_EFFECTS_VIEW_QUEUE"},
              {battle::view::Effect::kPauseQueue, 512, "VARY_BATTLE_PAUSE_VIEW_QUEUE"}})
            ASSERT_TRUE(vary::createQueue(queue, {capacity, 0.01f, 0.05f, name}));
        battle::view::Effect::initEffects();
    }
    void TearDown() override {
        battle::view::Effect::clearEffects();
        ToolsEngine::TearDown();
    }
    // One step of every queue.
    static void step(float dt) { vary::update(dt); }
};

} // namespace battle_view_test
