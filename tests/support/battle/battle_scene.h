// A battle scene that stands in for a battle page: the engine on the frame
// pump's virtual clock, the logic queues 18 and 26, a least mode view that
// makes a squad view per squad, its installation as the current battlefield
// view and its teardown. Main thread of the test; the scene owns the
// installed view until it destroys it.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/platform.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/sources/Tools/tools_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace battle_test {

// The least mode view: squads and calls as a page's mode view would get them.
class TestModeView : public battle::view::BattlefieldView {
public:
    std::vector<std::string> calls;

    battle::view::SquadView& addSquad(unsigned uid, gameAPI::Unit::Name name,
                                      battle::Team team = battle::Team::Left, unsigned health = 100,
                                      std::vector<String>* packs = nullptr) {
        std::vector<String> none;
        mSquadViews.push_back(
            std::make_unique<battle::view::SquadView>(0.0f, uid, name, gameAPI::Unit::Tier(0), 1, team, 0.0f,
                                                      health, nullptr, 0, packs ? packs : &none));
        return *mSquadViews.back();
    }

    void onCreateSquad(battle::proxy::SquadTranslator& translator, int32_t health, float time,
                       float facing) override {
        const std::vector<gameAPI::AbilityType> abilities = translator.getAbilityTypes();
        mSquadViews.push_back(std::make_unique<battle::view::SquadView>(
            time, unsigned(translator.getUid()), translator.getName(), translator.getTier(),
            unsigned(translator.getLevel()), translator.getTeam(), facing, unsigned(std::max(health, 0)),
            &abilities, 0, nullptr));
        translator.addListener(mSquadViews.back().get());
    }
    void onRemoveSquad(battle::proxy::SquadTranslator& translator) override {
        const auto found = std::find_if(mSquadViews.begin(), mSquadViews.end(), [&](const auto& squad) {
            return int(squad->getUid()) == translator.getUid();
        });
        if (found != mSquadViews.end())
            mSquadViews.erase(found);
    }
    void onBattleFinish(const battle::api::FinishInfo&, const gameAPI::Reward&) override {
        calls.push_back("onBattleFinish");
    }
    void onUpdateUnits() override { calls.push_back("onUpdateUnits"); }
    void onUnitAttack(int, int) override { calls.push_back("onUnitAttack"); }
    void onInited() override {
        calls.push_back("onInited");
        vary::add(this, kViewQueue);
    }
    void onStarted() override {
        calls.push_back("onStarted");
        BattlefieldView::onStarted();
    }
};

// Counts the updates its queue gives it.
class QueueProbe : public Vary {
public:
    explicit QueueProbe(int queue) { vary::add(this, queue); }
    int updates = 0;
    bool update(float) override {
        ++updates;
        return true;
    }
};

class BattleScene : public tools_test::ToolsEngine {
protected:
    static constexpr int kLogicQueue = 18;
    static constexpr int kLogicPauseQueue = 26;

    void SetUp() override {
        audio::testing::reset();
        ToolsEngine::SetUp();
        // The bundle's placeholder data, and the one face the slot numbers are drawn in.
        ASSERT_TRUE(test_support::copyPlaceholderData(data.path()));
        data.copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/DejaVuSans.ttf");
        startEngine(data.path());
        // The info panels' and badges' backs, which the game's UI library makes.
        whiteMaterial();
        ASSERT_TRUE(textRenderer::loadFont("Tahoma-Regular", "fonts/DejaVuSans.ttf"));
        // The squads' info panels and floating texts, and the views' titles.
        data.copy("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts/DejaVuSans-Bold.ttf");
        ASSERT_TRUE(textRenderer::loadFont("Tahoma-Bold", "fonts/DejaVuSans-Bold.ttf"));
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        // A tablet screen of 1024 × 768.
        render::get()->setScreenSize(1024, 768);
        ASSERT_TRUE(vary::createQueue(kLogicQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"}));
        ASSERT_TRUE(vary::createQueue(kLogicPauseQueue, {512, 0.01f, 0.05f, "VARY_BATTLE_PAUSE_QUEUE"}));
        vary::setQueuePaused(kLogicQueue, true);
        // The pack loader's worker opens a loading context beside the renderer.
        platform::install::createLoadingContext([] { return true; });
        PacksManager::init();
    }
    void TearDown() override {
        battle::view::destroyBattlefieldView();
        PacksManager::shutdown();
        UIAffectorsWrapper::shutdown();
        battle::view::params::init(battle::view::params::kKRU);
        ToolsEngine::TearDown();
        audio::testing::reset();
    }

    // Makes and installs the mode view of a gameplay type.
    TestModeView& install(int gameplayType = battle::view::params::kKRU) {
        battle::view::params::init(gameplayType);
        auto* view = new TestModeView();
        battle::view::setBattlefieldView(view);
        return *view;
    }
    tools_test::DataFolder data;
    // Steps every queue once.
    static void step(float dt = 0.025f) { vary::update(dt); }
};

} // namespace battle_test
