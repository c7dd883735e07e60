// The base lessons' fixture owners through real libcurl at the loopback
// fixture server: each enters at its lesson with a unit that can go up a
// level now, a summon lesson without a "folders" starts the boss battle, and
// the boss battle the summon reports stays the server's step across a crash
// and restart of the server.
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/UI/Scripts/base_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <string>

namespace {

namespace scripts = tutorial_logic::ui::scripts;
namespace steps = tutorial_logic::ui::steps;
using tutorial_logic::api::TutorialLogic;
using LevelUp = units_logic::api::UnitLevelUpLogic;

constexpr unsigned kUnitsConfig = 56;

class BaseLessonOwners : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(kUnitsConfig, "units"));
        ASSERT_NO_FATAL_FAILURE(startContext());
        steps::FeatureHooks hooks;
        hooks.hasResources = [](int type, uint64_t amount) {
            return PlayerProfile::getResources().hasEnoughOf({gameAPI::resource::Type(type), amount});
        };
        steps::setFeatureHooks(std::move(hooks));
    }
    void TearDown() override {
        steps::stop();
        steps::setFeatureHooks({});
        scripts::setPerformer(nullptr);
        scripts::setRows({});
        ContextLoopback::TearDown();
    }

    void enter(const std::string& owner) {
        ASSERT_TRUE(server.scenario(owner + ".textproto"));
        ASSERT_NO_FATAL_FAILURE(reenter());
    }
    void reenter() {
        gameAPI::context::stop();
        gameAPI::context::start();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(TutorialLogic::get(), nullptr);
    }
};

TEST_F(BaseLessonOwners, EachOwnerEntersAtItsLessonWithAUnitThatCanGoUpNow) {
    const struct {
        const char* owner;
        tutorial_logic::api::GlobalStepType stored;
        tutorial_logic::api::GlobalStepType started;
    } cases[] = {
        {"at_step_4", 4, 4},
        {"at_step_5", 5, 5},
        {"at_step_6", 6, 6},
        {"at_step_7", 7, 7},
        {"at_step_7_no_folders", 7, 8},
        {"at_step_8", 8, 8},
    };
    const LevelUp levelUp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        ASSERT_NO_FATAL_FAILURE(enter(c.owner));
        EXPECT_EQ(TutorialLogic::get()->getGlobalStep(), c.stored);
        steps::onEnterGame();
        EXPECT_EQ(TutorialLogic::get()->getGlobalStep(), c.started);
        steps::stop();
        // The started step reaches the server before the next scenario.
        sentActions();
        // The war base is its stand-in here, at the owners' headquarters level.
        ASSERT_NE(game_test::FakeWarBase::get(), nullptr);
        game_test::FakeWarBase::get()->setHQLevel(1);
        // Four levels for the tank and the infantry, as the lesson taps.
        for (const uint32_t uid : {1u, 2u})
            EXPECT_EQ(levelUp.canLevelUp(uid, 4), LevelUp::ResultCode::Ok) << uid;
        EXPECT_EQ(levelUp.canLevelUp(3, 1), LevelUp::ResultCode::BaseLevelTooLow);
        EXPECT_EQ(PlayerProfile::getResources().hasEnoughOf({gameAPI::resource::Type::Folders, 1}),
                  c.stored == c.started);
    }
}

// The summon's result reports the boss battle at once; the server crashes and
// comes back, and the next enter resumes at the boss battle.
TEST_F(BaseLessonOwners, TheBossBattleTheSummonReportsOutlivesAServerRestart) {
    struct Reporter : scripts::Performer {
        bool perform(const scripts::Operation& operation) override {
            if (operation.kind == scripts::OpKind::Report)
                TutorialLogic::get()->reportGlobalStep(operation.next.global);
            return true;
        }
    } reporter;
    scripts::setRows(scripts::baseLessonRows());
    scripts::setPerformer(&reporter);
    ASSERT_NO_FATAL_FAILURE(enter("at_step_7"));
    steps::onEnterGame();
    ASSERT_EQ(TutorialLogic::get()->getGlobalStep(), 7);
    sentActions();
    const size_t before = recordsOf(game_test::kApplyPath).size();
    ASSERT_TRUE(steps::step({7, 5}));
    const std::string sent = sentActions();
    ASSERT_GT(recordsOf(game_test::kApplyPath).size(), before);
    EXPECT_NE(sent.rfind("complete_tutorial_step {\n      step: 9\n"), std::string::npos) << sent;
    EXPECT_EQ(TutorialLogic::get()->getGlobalStep(), 7) << "the result still shows";
    steps::stop();

    server.kill();
    ASSERT_TRUE(server.restart());
    ASSERT_NO_FATAL_FAILURE(reenter());
    EXPECT_EQ(TutorialLogic::get()->getGlobalStep(), 8);
}

} // namespace
