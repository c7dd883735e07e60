// The ability scene with what the mines, strike, mark and order views' tests
// read: squads placed at battle positions, the run lists by kind and by the
// squad they follow, sounds with the moment they started, and scripted random
// draws. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "tests/sources/Features/Battle/View/Abilities/ability_scene.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ability_views_test {

using LiveEffects = std::vector<battle::view::effects_testing::LiveEffect>;

class StrikeScene : public AbilityScene {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        AbilityScene::SetUp();
        // Pumping frames for the sound banks left the offscreen view's size
        // as the screen: back to the tablet, its wide-screen answer fresh.
        render::get()->setScreenSize(1024, 768);
        battle::view::params::testing::forgetWideScreen();
        draw() = 0;
        math::setRandomSource([] { return draw(); });
    }
    void TearDown() override {
        views.clear();
        math::setRandomSource(nullptr);
        battle::view::params::testing::forgetWideScreen();
        AbilityScene::TearDown();
    }

    // Every random value from now on: 0 gives the low end of a range, 10000 the high end.
    static void drawAlways(uint32_t value) { draw() = value; }

    // A squad at a battle position, with the run lists emptied of its own effects.
    battle::view::SquadView& squadAt(unsigned uid, glm::vec2 battle) {
        battle::view::SquadView& squad = field->addSquad(uid, gameAPI::Unit::Name::T34);
        moveTo(squad, battle);
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
        return squad;
    }
    static void moveTo(battle::view::SquadView& squad, glm::vec2 battle) {
        battle::BattleEvent move(battle::BattleEvent::UnitMove, int32_t(squad.getUid()), 0, 0.0f);
        move.set<float>(16, battle.x);
        move.set<float>(20, battle.y);
        squad.onBattleEvent(move);
    }
    static battle::BattleEvent dying(unsigned uid) {
        battle::BattleEvent event(battle::BattleEvent::UnitHealth, int32_t(uid), int32_t(uid), 1.0f);
        event.set<uint8_t>(21, 1);
        return event;
    }
    battle::view::AbilityView& view(gameAPI::AbilityType type) {
        views.push_back(battle::view::AbilityView::create(type, int(views.size()) + 1));
        return *views.back();
    }

    static LiveEffects staged(bool pauseList = false) {
        return battle::view::effects_testing::runList(pauseList);
    }
    static LiveEffects ofKind(const LiveEffects& effects, battle::view::Effect::Type kind) {
        LiveEffects out;
        std::copy_if(effects.begin(), effects.end(), std::back_inserter(out),
                     [kind](const auto& live) { return live.type == kind; });
        return out;
    }
    static LiveEffects on(const battle::view::SquadView& squad) {
        LiveEffects out;
        const auto anchor = squad.getHandle().lock();
        for (const auto& live : staged())
            if (live.placement.target.lock() == anchor)
                out.push_back(live);
        return out;
    }
    static std::vector<battle::view::Effect::Type> kinds(const LiveEffects& effects) {
        std::vector<battle::view::Effect::Type> out;
        for (const auto& live : effects)
            out.push_back(live.type);
        return out;
    }

    // Runs the clock for `seconds` and answers the moments, counted from the
    // call, at which effects of the kind that follow the squad first showed up.
    static std::vector<float> appearances(const battle::view::SquadView& squad,
                                          battle::view::Effect::Type kind, float seconds) {
        std::vector<float> out;
        std::vector<const battle::view::Effect*> seen;
        for (int i = 0; float(i) * kStep <= seconds + 1e-4f; ++i) {
            if (i > 0)
                step(kStep);
            for (const auto& live : ofKind(on(squad), kind)) {
                if (std::find(seen.begin(), seen.end(), live.effect) != seen.end())
                    continue;
                seen.push_back(live.effect);
                out.push_back(float(i) * kStep);
            }
        }
        return out;
    }

    // Runs the clock for `seconds` and answers each sound started with the
    // moment it started, counted from the call.
    std::vector<std::pair<std::string, float>> soundsOver(float seconds) {
        std::vector<std::pair<std::string, float>> out;
        for (const std::string& name : sounds())
            out.emplace_back(name, 0.0f);
        for (int i = 1; float(i) * kStep <= seconds + 1e-4f; ++i) {
            step(kStep);
            for (const std::string& name : sounds())
                out.emplace_back(name, float(i) * kStep);
        }
        return out;
    }
    // Each moment within one clock step after the expected one.
    static void expectMoments(const std::vector<std::pair<std::string, float>>& got, const std::string& name,
                              const std::vector<float>& expected) {
        std::vector<float> moments;
        for (const auto& [sound, at] : got)
            if (sound == name)
                moments.push_back(at);
        ASSERT_EQ(moments.size(), expected.size()) << name;
        for (size_t i = 0; i < moments.size(); ++i) {
            EXPECT_GE(moments[i], expected[i] - 1e-4f) << name << " #" << i;
            EXPECT_LE(moments[i], expected[i] + kStep + 1e-4f) << name << " #" << i;
        }
    }

    std::vector<std::unique_ptr<battle::view::AbilityView>> views;

private:
    static uint32_t& draw() {
        static uint32_t value = 0;
        return value;
    }
};

} // namespace ability_views_test
