// The choice of the common or gold arena: a start button is grey while its
// ticket is missing and recolours as the ticket comes, a grey press warns
// about that ticket, a coloured one chooses the arena and asks the server
// once, and nothing starts while a tournament runs; each card shows its
// multiplier and place 1 of the current league multiplied.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSelectMultiplierPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_ui_fixture.h"

#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

namespace single_arena_ui_test {
namespace {

using single_arena::ui::SingleArenaSelectMultiplierPopup;

constexpr const char* kPartialUpdatePath = "/proto_gs_api/owner/partial_update";

class MultiplierPopupTest : public SingleArenaUITest {
protected:
    void SetUp() override {
        SingleArenaUITest::SetUp();
        resource_tool::testing::reset();
    }
    SingleArenaSelectMultiplierPopup* openPopup() { return open<SingleArenaSelectMultiplierPopup>(); }
    static float saturation(const Page* popup, const char* item, const char* button) {
        const UIElement* elem = find(popup, std::string("Screen.") + item + "." + button);
        return elem ? elem->getSaturation() : -1.0f;
    }
    static float premium(const Page* popup) { return saturation(popup, "PremiumItem", "StartPremiumBtn"); }
    static float common(const Page* popup) { return saturation(popup, "CommonItem", "StartCommonBtn"); }
    void press(const Page* popup, const char* item, const char* button) {
        test_support::tapOnScreen(find(popup, std::string("Screen.") + item + "." + button));
        run(10);
    }
    size_t partialUpdates() {
        size_t count = 0;
        for (GSProtocol::RequestHandle request : transport().running)
            count += pathOf(request) == kPartialUpdatePath;
        return count;
    }
    // The amount a preview cell of `item` shows for its resource.
    static std::string previewAmount(const Page* popup, const char* item, int cell) {
        const UIElement* preview = find(popup, std::string("Screen.") + item + ".Preview");
        const UIElement* child = preview ? preview->getFirstChild() : nullptr;
        for (int i = 0; child && i < cell; ++i)
            child = child->getNext();
        return textOf(child ? child->getChild("Value") : nullptr);
    }
    static std::string multiplierText(const Page* popup, const char* item) {
        return textOf(withKey(find(popup, std::string("Screen.") + item), "IDS_ARENA_MULTIPLIER_REWARDS"));
    }
};

TEST_F(MultiplierPopupTest, AButtonWithoutItsTicketIsGreyAndTheTicketsChangeRecoloursIt) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    SingleArenaSelectMultiplierPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(premium(popup), 0.0f);
    EXPECT_EQ(common(popup), 1.0f);

    PlayerProfile::get().setResourceAmount({ResourceType::GoldSingleArenaTicket, 1});
    EXPECT_EQ(premium(popup), 1.0f) << "at once, without a frame";
    PlayerProfile::get().setResourceAmount({ResourceType::CommonSingleArenaTicket, 0});
    EXPECT_EQ(common(popup), 0.0f);
    EXPECT_EQ(premium(popup), 1.0f);
}

TEST_F(MultiplierPopupTest, AGreyPressWarnsAboutItsTicketAndStartsNothing) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    SingleArenaSelectMultiplierPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    press(popup, "PremiumItem", "StartPremiumBtn");
    const auto& warnings = resource_tool::testing::warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0][ResourceType::GoldSingleArenaTicket], 1u);
    EXPECT_EQ(warnings[0][ResourceType::CommonSingleArenaTicket], 0u);
    EXPECT_FALSE(arena().isGoldArena());
    EXPECT_EQ(partialUpdates(), 0u);
}

TEST_F(MultiplierPopupTest, AColouredPressChoosesTheArenaAndAsksForTheFeatureOnce) {
    for (const bool gold : {false, true}) {
        SCOPED_TRACE(gold);
        ArenaState state;
        state.goldTickets = 1;
        ASSERT_NO_FATAL_FAILURE(enter(state));
        arena().setGoldArena(!gold);
        SingleArenaSelectMultiplierPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        const size_t before = partialUpdates();
        press(popup, gold ? "PremiumItem" : "CommonItem", gold ? "StartPremiumBtn" : "StartCommonBtn");
        EXPECT_EQ(arena().isGoldArena(), gold);
        EXPECT_EQ(partialUpdates() - before, 1u);
        EXPECT_TRUE(resource_tool::testing::warnings().empty());
        popup->closeImmediately();
        run(2);
        for (GSProtocol::RequestHandle request : std::vector<GSProtocol::RequestHandle>(transport().running))
            if (pathOf(request) == kPartialUpdatePath)
                GSProtocol::cancelRequest(request);
        restartSession();
    }
}

struct PreviewCase {
    const char* name;
    ArenaState state;
    // League points and currency of the common, then the gold arena.
    const char* common[2];
    const char* gold[2];
};

TEST_F(MultiplierPopupTest, ThePreviewShowsPlaceOneOfTheLeagueMultipliedBesideTheConfiguredMultiplier) {
    ArenaState noSeason;
    noSeason.season = false;
    for (const PreviewCase& c :
         {PreviewCase{"league 3", ArenaState{}, {"15", "90"}, {"45", "270"}},
          PreviewCase{"no season reads the first entry", noSeason, {"2", "7"}, {"6", "21"}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enter(c.state));
        SingleArenaSelectMultiplierPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        for (int cell = 0; cell < 2; ++cell) {
            EXPECT_EQ(previewAmount(popup, "CommonItem", cell), c.common[cell]) << cell;
            EXPECT_EQ(previewAmount(popup, "PremiumItem", cell), c.gold[cell]) << cell;
        }
        // The common arena's multiplier is not configured.
        EXPECT_NE(multiplierText(popup, "CommonItem").find('1'), std::string::npos);
        EXPECT_NE(multiplierText(popup, "PremiumItem").find('3'), std::string::npos);
        popup->closeImmediately();
        run(2);
        restartSession();
    }
}

TEST_F(MultiplierPopupTest, APressWhileATournamentRunsReportsAndDoesNothing) {
    ArenaState state;
    state.tournament = true;
    ASSERT_NO_FATAL_FAILURE(enter(state));
    ASSERT_TRUE(arena().getArenaTournament().isTournamentActive());
    SingleArenaSelectMultiplierPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    test_support::logs().expectLog(
        test_support::checkReport("!logic->getArenaTournament().isTournamentActive()"));
    press(popup, "CommonItem", "StartCommonBtn");
    EXPECT_EQ(partialUpdates(), 0u);
    EXPECT_TRUE(resource_tool::testing::warnings().empty());
    EXPECT_FALSE(arena().isGoldArena());
}

} // namespace
} // namespace single_arena_ui_test
