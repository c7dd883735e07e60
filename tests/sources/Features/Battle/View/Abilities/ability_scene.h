// A battle scene for ability views: the battle's sound banks loaded, a mode
// view installed for squads, the battle timers' queue running, and readers of
// the sounds played and of the effects that follow squads. Main thread of the
// test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Tools/VantorTimer.h"
#include "tests/support/battle/battle_scene.h"

#include <string>
#include <utility>
#include <vector>

namespace ability_views_test {

class AbilityScene : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        const String folder("packs/features/sounds/media");
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
        ASSERT_GE(frames.pumpUntilReal([] { return banksLoaded() == 1; }), 0);
        field = &install();
        vary::setQueuePaused(VantorTimer::kBattleQueue, false);
    }
    void TearDown() override {
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        BattleScene::TearDown();
    }

    // The sounds started since the last call.
    std::vector<std::string> sounds() {
        tolmar_fmod::_update(0.0f);
        const std::vector<audio::testing::InstanceRecord> all = audio::testing::instances();
        std::vector<std::string> out;
        for (size_t i = mSoundsSeen; i < all.size(); ++i)
            if (all[i].starts > 0)
                out.push_back(all[i].path.substr(all[i].path.rfind('/') + 1));
        mSoundsSeen = all.size();
        return out;
    }
    // The sounds started over the next `seconds` of battle, each with the
    // time of the 0.01 s step that started it.
    std::vector<std::pair<std::string, float>> soundsOver(float seconds) {
        std::vector<std::pair<std::string, float>> out;
        for (int i = 1, n = int(seconds / 0.01f + 0.5f); i <= n; ++i) {
            vary::update(0.01f);
            for (std::string& name : sounds())
                out.emplace_back(std::move(name), float(i) * 0.01f);
        }
        return out;
    }
    // Runs every queue for `seconds`, battle timers included.
    static void runBattle(float seconds) {
        for (int i = 0, n = int(seconds / 0.01f + 0.5f); i < n; ++i)
            vary::update(0.01f);
    }
    // The running effects that follow a squad: the squads' own decals and
    // death blasts stay where they were made.
    static std::vector<battle::view::effects_testing::LiveEffect> following(bool pauseList = false) {
        std::vector<battle::view::effects_testing::LiveEffect> out;
        for (const auto& live : battle::view::effects_testing::runList(pauseList))
            if (!live.placement.target.expired())
                out.push_back(live);
        return out;
    }

    battle_test::TestModeView* field = nullptr;

private:
    static int& banksLoaded() {
        static int loaded = 0;
        return loaded;
    }
    static void onBanksLoaded() { ++banksLoaded(); }

    size_t mSoundsSeen = 0;
};

} // namespace ability_views_test
