// The rating arena's victory debriefing: the battle result block's rows,
// shift and place change, no quest lines, the back button ignored, the
// ribbon's sound as it lands, and the opening pattern kept for the run.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_victory_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace rating_arena_victory_test {
namespace {

size_t victorySounds() {
    size_t count = 0;
    for (const auto& instance : audio::testing::instances())
        count += instance.path.find("Battle_Victory_Popup") != std::string::npos && instance.starts > 0;
    return count;
}

const UIElement* placeChange(const UIElement* block) {
    return block->getChildByPath("Own.Place.Change");
}

TEST_F(VictoryTest, TheBattleResultBlockShowsThePlaceChangeAndMovesUpForItsRows) {
    struct Case {
        uint32_t before, after;
        bool inAlliance;
        float shift;
        const char* change;
        uint32_t color;
    };
    const Case cases[] = {
        {12, 9, true, 43.0f, "(+3)", 0xFF00FF00u},
        {9, 12, true, 43.0f, "(-3)", 0xFFFF0000u},
        {7, 7, true, 21.5f, nullptr, 0},
    };
    for (const Case& c : cases) {
        wonBattle(c.before, c.after, c.inAlliance);
        UIElement* block = rating_arena::ui::lib::createBattleResult({0.0f, -80.0f});
        EXPECT_FLOAT_EQ(block->getPos().y, -80.0f - c.shift) << c.before << " " << c.after;
        const UIElement* change = placeChange(block);
        if (c.change) {
            ASSERT_NE(change, nullptr) << c.before;
            EXPECT_EQ(change->findProp<UIPText>()->getText(), c.change);
            EXPECT_EQ(change->findProp<UIPText>()->getColor(), c.color);
            EXPECT_FLOAT_EQ(block->getChildByPath("Own.Alliance")->getPos().y, 175.0f);
        } else {
            EXPECT_EQ(change, nullptr);
            EXPECT_FLOAT_EQ(block->getChildByPath("Own.Alliance")->getPos().y, 130.0f);
        }
        EXPECT_EQ(block->getChildByPath("Enemy.Points"), nullptr) << "the enemy column ends with the name";
        UIElement::destroyElement(block);
    }
}

TEST_F(VictoryTest, NoQuestsBackIgnoredTheRibbonSoundsAsItLandsAndThePatternIsKept) {
    wonBattle(12, 9, true);
    ASSERT_TRUE(open());
    RatingArenaBattleVictoryPopup* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->getQuestInfos().empty());
    EXPECT_EQ(shown->getRoot()->findChild("Q0"), nullptr);
    EXPECT_NE(shown->getRoot()->getChildByPath("Screen.BattleResult"), nullptr);
    EXPECT_NE(shown->getRoot()->getChildByPath("Screen.Reward"), nullptr);

    // Frames at 1/60 s from the start of the opening.
    run(51);
    EXPECT_EQ(victorySounds(), 0u) << "before 0.85 s";
    run(6);
    EXPECT_EQ(victorySounds(), 1u) << "by 0.95 s";
    shown->onBackButtonPressed();
    run(5);
    EXPECT_EQ(popup(), shown);

    ASSERT_TRUE(ui_effects::hasPattern(shown->getName(), "OpenPopup"));
    shown->closeImmediately();
    run(5);
    // A second opening finds the pattern; registering it again would report.
    ASSERT_TRUE(open());
    run(60);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(ui_effects::hasPattern(popup()->getName(), "OpenPopup"));
}

} // namespace
} // namespace rating_arena_victory_test
