// The fixture owners of the hint lessons and the mini tutorials, entered
// through real libcurl at the loopback fixture server: each puts the tutorial
// at its lesson, with the money and unit experience for a level-up or none,
// and the minis' owner has the tutorial done with no mini tutorial done and
// the units a promotion needs.
#include "sources/CommonApi/Resources/resource.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/game/context_loopback.h"

#include <string>

namespace {

using tutorial_logic::api::TutorialLogic;

class HintOwners : public game_test::ContextLoopback {
protected:
    // The context starts once; each later owner enters a fresh one.
    void enter(const std::string& owner) {
        ASSERT_TRUE(server.scenario(owner));
        if (mStarted) {
            gameAPI::context::stop();
            gameAPI::context::start();
        } else {
            ASSERT_NO_FATAL_FAILURE(startContext());
            mStarted = true;
        }
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }
    static uint64_t amountOf(proto_vantor::ResourceType type) {
        return PlayerProfile::getResources().getAmount(gameAPI::resource::typeFromProto(type));
    }

private:
    bool mStarted = false;
};

TEST_F(HintOwners, EachHintOwnerEntersAtItsLessonWithOrWithoutALevelUp) {
    struct Case {
        int step;
        bool affordable;
    };
    const Case cases[] = {{14, true}, {15, true}, {16, false}, {17, false}, {18, true}, {19, false}};
    for (const Case& c : cases) {
        const std::string owner = "at_step_" + std::to_string(c.step) + ".textproto";
        SCOPED_TRACE(owner);
        ASSERT_NO_FATAL_FAILURE(enter(owner));
        const TutorialLogic* tutorial = TutorialLogic::get();
        ASSERT_NE(tutorial, nullptr);
        EXPECT_FALSE(tutorial->isCompleted());
        EXPECT_EQ(tutorial->getGlobalStep(), c.step);
        EXPECT_EQ(PlayerProfile::getUnitsInventory().getUnits().size(), 7u);
        EXPECT_EQ(amountOf(proto_vantor::MONEY) > 0, c.affordable);
        EXPECT_EQ(amountOf(proto_vantor::UNIT_EXP) > 0, c.affordable);
    }
}

TEST_F(HintOwners, TheMinisOwnerHasTheTutorialDoneAndNoMiniTutorial) {
    ASSERT_NO_FATAL_FAILURE(enter("minis.textproto"));
    const TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isCompleted());
    for (const auto kind : {tutorial_logic::api::MiniTutorialType::Promote,
                            tutorial_logic::api::MiniTutorialType::PeriodicEvent,
                            tutorial_logic::api::MiniTutorialType::IdleQuests,
                            tutorial_logic::api::MiniTutorialType::SingleArena,
                            tutorial_logic::api::MiniTutorialType::NewCampaignDifficulty})
        EXPECT_FALSE(tutorial->isMiniTutorialCompleted(int(kind))) << int(kind);
    size_t donors = 0;
    for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
        donors += unit->getTier() == gameAPI::Unit::Tier::RarePlus ? 1 : 0;
    EXPECT_EQ(donors, 3u);
}

} // namespace
