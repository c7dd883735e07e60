// The battle view's effect queues on a started engine, over the bundle's
// placeholder battle atlases, with the effect lists registered. Main thread
// of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "tests/sources/Tools/tools_engine.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle_view_test {

class EffectView : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        startEngine(dataPath);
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
    // The data the engine starts on; a fixture may point it elsewhere before SetUp.
    std::string dataPath = test_support::sourceDir() + "/data";
    // One step of every queue.
    static void step(float dt) { vary::update(dt); }

    // Hundredths of a second: the queues' smallest step, fine enough for fades.
    static constexpr float kFineStep = 0.01f;
    // Runs the battle view for `seconds` in steps of kFineStep.
    static void runFor(float seconds) {
        for (int i = 0, n = int(seconds / kFineStep + 0.5f); i < n; ++i)
            vary::update(kFineStep);
    }
    // Whether the effect is on the normal run list.
    static bool isRunning(const std::shared_ptr<battle::view::Effect>& effect) {
        for (const battle::view::effects_testing::LiveEffect& live :
             battle::view::effects_testing::runList(false))
            if (live.effect == effect.get())
                return true;
        return false;
    }
    // Declares what loading the pictures of a pack that is not there reports.
    static void expectMissingPack(const std::string& pack) {
        test_support::logs().expectLog("Couldn't load atlas texture:'name:" + pack);
        test_support::logs().expectLog("resource '" + pack + "' on dir");
        test_support::logs().expectLog("Couldn't find material with name");
        test_support::logs().expectLog("mat || (last < 0 && numFrames > 0)");
    }
    // Starts an effect of the kind from the record with the placement.
    template <class Record>
    static std::shared_ptr<battle::view::Effect>
    launchEffect(battle::view::Effect::Type type, const Record& record,
                 const battle::view::Effect::DynamicParams& placement) {
        const battle::view::EffectDescription description{type, UniParam<128u>(record)};
        return battle::view::Effect::createAndStart(&description, placement);
    }
    // A squad for effects to follow, at `position`.
    static std::shared_ptr<battle::view::SquadAnchor> squadAt(const glm::vec2& position) {
        auto squad = std::make_shared<battle::view::SquadAnchor>();
        squad->position = position;
        return squad;
    }
    static glm::vec2 spriteCentre(const GameSprite* gameSprite) {
        const Sprite* sprite = gameSprite->getSprite();
        return sprite->getPosition() + sprite->getSize() * 0.5f;
    }
    static float spriteAlpha(const GameSprite* gameSprite) { return gameSprite->getSprite()->getColor().a; }

    // A fixed walk through the 32-bit range for the random seam, so draws vary but repeat.
    static uint32_t scriptedRandom() {
        static uint32_t state = 0;
        state = state * 1664525u + 1013904223u;
        return state;
    }
};

} // namespace battle_view_test
