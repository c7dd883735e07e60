// The single arena's UI library: the arena badge as wide as its name, and
// the start-of-season dialog, which collects the reward as it opens and
// whose confirm shows that reward.
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_ui_fixture.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "tests/support/engine/touches.h"

namespace single_arena_ui_test {
namespace {

namespace lib = single_arena::ui::lib;

using LibraryTest = SingleArenaUITest;

TEST_F(LibraryTest, TheArenaBadgeIsAsWideAsItsName) {
    float widths[2] = {};
    for (const bool premium : {false, true}) {
        SCOPED_TRACE(premium);
        UIElement* badge = lib::createArenaTypeMarker(premium, {5.0f, 6.0f});
        ASSERT_EQ(std::string(badge->getName().data()), "PremiumPanel");
        const UIElement* name = withKey(badge, premium ? "IDS_ARENA_PREMIUM" : "IDS_ARENA_COMMON");
        ASSERT_NE(name, nullptr);
        ASSERT_GT(name->getSize().x, 0.0f);
        EXPECT_FLOAT_EQ(badge->getSize().x, name->getSize().x + 54.0f);
        const UIElement* back = badge->getChild("ScaledPanel");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getSize(), glm::vec2(badge->getSize().x, 32.0f));
        const UIElement* marker = badge->getChild(premium ? "arena_premium_marker" : "arena_common_marker");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(textOf(name), ui_tools::localize(keyOf(name).c_str()));
        widths[premium] = badge->getSize().x;
        UIElement::destroyElement(badge);
    }
    // "Common arena" is two letters longer than "Gold arena".
    EXPECT_GT(widths[0], widths[1]);
}

struct SeasonCase {
    bool first;
    const char* title;
    const char* reward;
    const char* description;
};

TEST_F(LibraryTest, TheFirstSeasonsDialogUsesItsOwnKeysAndOpeningItCollectsTheReward) {
    for (const SeasonCase& c :
         {SeasonCase{true, "IDS_ARENA_START_SEASON_TITLE_FIRST", "IDS_ARENA_START_SEASON_REWARD_FIRST",
                     "IDS_ARENA_START_SEASON_DESC_FIRST"},
          SeasonCase{false, "IDS_ARENA_START_SEASON_TITLE", "IDS_ARENA_START_SEASON_REWARD",
                     "IDS_ARENA_START_SEASON_DESC"}}) {
        SCOPED_TRACE(c.first);
        ArenaState state;
        state.seasonReward = true;
        state.firstSeason = c.first;
        ASSERT_NO_FATAL_FAILURE(enter(state));
        ASSERT_TRUE(arena().getLeague().canClaimSeasonReward());

        lib::showStartSeasonPopup();
        // Collected as it opens, before any button is pressed.
        EXPECT_FALSE(arena().getLeague().canClaimSeasonReward());
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        ASSERT_EQ(batch.actions_size(), 1);
        EXPECT_TRUE(batch.actions(0).single_arena_actions().has_collect_single_arena_season_reward());
        run(30);
        auto* dialog = dynamic_cast<YesNoDialog*>(topPopup());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getParam(), nullptr);
        EXPECT_EQ(std::string(dialog->getParam()->title.data()), c.title);
        EXPECT_NE(withKey(dialog->getRoot(), c.reward), nullptr);
        EXPECT_NE(withKey(dialog->getRoot(), c.description), nullptr);
        const UIElement* caption = withKey(dialog->getRoot(), "IDS_ARENA_START_SEASON_CAPTION");
        ASSERT_NE(caption, nullptr);
        EXPECT_NE(textOf(caption).find(std::string(ui_tools::localize("IDS_COMMON_DATE_NOVEMBER")) + "-2023"),
                  std::string::npos)
            << textOf(caption);

        dialog->closeImmediately();
        run(5);
        EXPECT_TRUE(RecordingPopup::opened().empty()) << "dismissed, nothing more is shown";
        restartSession();
    }
}

TEST_F(LibraryTest, TheConfirmShowsTheWholeSeasonReward) {
    ArenaState state;
    state.seasonReward = true;
    ASSERT_NO_FATAL_FAILURE(enter(state));
    lib::showStartSeasonPopup();
    run(30);
    const std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 1u);
    test_support::tapOnScreen(buttons[0]);
    run(30);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    const Opened& shown = RecordingPopup::opened()[0];
    EXPECT_EQ(shown.name, "RewardPopup");
    ASSERT_TRUE(shown.params.holds<gameAPI::Reward>());
    const gameAPI::Reward reward = shown.params.getValue<gameAPI::Reward>();
    EXPECT_EQ(reward.getItems().size(), 1u);
    EXPECT_EQ(reward.getResources()[ResourceType::Gold], 25u);
}

TEST_F(LibraryTest, TheLatenessWarningIsADialogOfItsOwnKeysThatItsButtonCloses) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    lib::showLatenessWarningPopup();
    run(30);
    auto* dialog = dynamic_cast<YesNoDialog*>(topPopup());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getParam(), nullptr);
    EXPECT_EQ(std::string(dialog->getParam()->title.data()), "IDS_ARENA_LATENESS_WARNING_TITLE");
    EXPECT_EQ(std::string(dialog->getParam()->text.data()), "IDS_ARENA_LATENESS_WARNING_DESC");
    const std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 1u);
    test_support::tapOnScreen(buttons[0]);
    run(30);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace single_arena_ui_test
