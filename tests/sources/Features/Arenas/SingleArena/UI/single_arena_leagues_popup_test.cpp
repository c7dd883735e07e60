// The leagues strip on the virtual clock: the league last seen saved, the
// promotion of a risen league with its input lock, each card's look by its
// relation to the current league and the headquarters, the season's
// countdown, the start-of-season dialog over the strip and the campaign
// hint the tutorial's variant leaves out.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeaguesPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_ui_fixture.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/support/engine/touches.h"

#include <cmath>

namespace single_arena_ui_test {
namespace {

using single_arena::ui::SingleArenaLeaguesPopup;

// The popup under a name of its own, telling when its show effect ended;
// with `tutorial` it is the tutorial's variant.
class ProbePopup : public SingleArenaLeaguesPopup {
public:
    static const char* getPageName() { return "LeaguesProbe"; }
    static bool& tutorial() {
        static bool value = false;
        return value;
    }
    static bool& shown() {
        static bool value = false;
        return value;
    }
    void _onShowAnimFinished() override {
        shown() = true;
        SingleArenaLeaguesPopup::_onShowAnimFinished();
    }
    bool inputEnabled() { return _isInputEnabled(); }

protected:
    bool _canShowCampaignRequirementHint() override { return !tutorial(); }
};
inline PopupCreator<ProbePopup> gProbe{ProbePopup::getPageName(), {2, 2}};

int& hintCalls() {
    static int calls = 0;
    return calls;
}
void countHint(gameAPI::Feature&) {
    ++hintCalls();
}

class LeaguesPopupTest : public SingleArenaUITest {
protected:
    void SetUp() override {
        SingleArenaUITest::SetUp();
        ProbePopup::tutorial() = false;
        ProbePopup::shown() = false;
        hintCalls() = 0;
        SingleArenaLeaguesPopup::setCampaignRequirementHint(&countHint);
    }
    void TearDown() override {
        SingleArenaLeaguesPopup::setCampaignRequirementHint(nullptr);
        SingleArenaUITest::TearDown();
    }
    // Shown and run until its show effect ended.
    ProbePopup* openProbe() {
        if (!PopupPage::show(ProbePopup::getPageName(), nullptr))
            return nullptr;
        auto* popup = dynamic_cast<ProbePopup*>(page_manager::getPopup(0, true));
        if (frames.pumpUntil([] { return ProbePopup::shown(); }) < 0)
            return nullptr;
        return popup;
    }
    void see(int64_t league) { arena().setSavedData(league, SingleArenaLeaguesPopup::kSeenLeagueKey); }
    static int64_t seen() {
        return arena().getSavedData(SingleArenaLeaguesPopup::kSeenLeagueKey).getInt(100);
    }
    static UIElement* card(const Page* popup, uint32_t league) {
        return find(popup, "Screen.Scroller._container." + std::to_string(league));
    }
    static float scrollOffset(const Page* popup) {
        return find(popup, "Screen.Scroller")->getProp<UIPScroller>()->getOffset().x;
    }
    static std::string countdown(const Page* popup) {
        const UIElement* season =
            withKey(find(popup, "Screen.Header.ScaledPanel"), "IDS_ARENA_SINGLE_LEAGUE_SEASON_TIME");
        return textOf(season ? season->getChildByPath("icon_time.Value") : nullptr);
    }
    static uint32_t ribbonColor(const Page* popup, uint32_t league) {
        const UIElement* ribbon = card(popup, league)->getChildByPath("Item.arena_league_ribbon");
        const Sprite* sprite = ribbon ? ribbon->findProp<UIPImage>()->getSprite() : nullptr;
        if (!sprite)
            return 0;
        // Opaque: the tint's alpha follows the element's.
        const glm::vec4& c = sprite->getColor();
        const auto byte = [](float v) { return uint32_t(std::lround(v * 255.0f)); };
        return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
};

TEST_F(LeaguesPopupTest, TheFirstVisitSavesTheLeagueWithoutAnimationAndScrollsToItsCard) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    ProbePopup* popup = openProbe();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(seen(), 3);
    EXPECT_FALSE(ui_effects::hasPattern(ProbePopup::getPageName(), "AnimMain"));
    EXPECT_EQ(find(popup, "Fade"), nullptr);
    EXPECT_EQ(card(popup, 3)->getChild("3"), nullptr) << "no second look";
    EXPECT_FLOAT_EQ(scrollOffset(popup), card(popup, 3)->getPos().x - 210.0f);
    EXPECT_TRUE(popup->inputEnabled());
    EXPECT_EQ(hintCalls(), 1);
}

TEST_F(LeaguesPopupTest, ARiseFromThreeToFiveAnimatesFiveAndFourOneLookAtATimeAndLocksInputWhileTheMainAnimationRuns) {
    ArenaState state;
    state.league = 5;
    ASSERT_NO_FATAL_FAILURE(enter(state));
    see(3);
    ProbePopup* popup = openProbe();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(seen(), 5);
    const std::string label = ProbePopup::getPageName();
    for (const char* name : {"AnimMain", "AnimNew", "AnimPrev"})
        EXPECT_TRUE(ui_effects::hasPattern(label, name)) << name;
    // The old looks, inside the new league's card and the previous one's only.
    EXPECT_NE(card(popup, 5)->getChild("5"), nullptr);
    EXPECT_NE(card(popup, 4)->getChild("4"), nullptr);
    EXPECT_EQ(card(popup, 3)->getChild("3"), nullptr);
    EXPECT_NE(card(popup, 5)->getChild("Flash"), nullptr);
    EXPECT_FLOAT_EQ(scrollOffset(popup), card(popup, 5)->getPos().x - 420.0f);
    ASSERT_NE(find(popup, "Fade"), nullptr);
    EXPECT_TRUE(find(popup, "Fade")->hasProp<UIPOverlay>()) << "a shade by design";

    // The old looks are drawn through: at 0.50 s each card shows its old one alone.
    run(30);
    for (const uint32_t league : {5u, 4u}) {
        SCOPED_TRACE(league);
        EXPECT_TRUE(card(popup, league)->getChild(std::to_string(league).c_str())->isVisible());
        EXPECT_FALSE(card(popup, league)->getChild("Item")->isVisible());
    }
    ui_layout_audit::Findings overlaps;
    ui_layout_audit::checkTextOverlaps(ui_layout_audit::snapshot(popup->getRoot()), overlaps);
    for (const std::string& finding : overlaps)
        ADD_FAILURE() << finding;

    // Sampled on both sides of the main animation's end at 2.45 s.
    run(114);
    EXPECT_FALSE(popup->inputEnabled()) << "2.40 s";
    EXPECT_GT(find(popup, "Fade")->getAlpha(), 0.0f);
    run(6);
    EXPECT_TRUE(popup->inputEnabled()) << "2.50 s";
    EXPECT_FALSE(card(popup, 5)->getChild("5")->isVisible());
    EXPECT_FALSE(card(popup, 4)->getChild("4")->isVisible());
    EXPECT_TRUE(card(popup, 5)->getChild("Item")->isVisible());
    EXPECT_TRUE(card(popup, 4)->getChild("Item")->isVisible());
    EXPECT_FLOAT_EQ(card(popup, 5)->getChild("Btn")->getAlpha(), 1.0f);
}

TEST_F(LeaguesPopupTest, CardsTakeTheirLookFromTheCurrentLeagueAndTheHeadquarters) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    ProbePopup* popup = openProbe();
    ASSERT_NE(popup, nullptr);
    struct Look {
        uint32_t league;
        uint32_t ribbon;
        bool button;
        bool cover;
        bool lock;
    };
    // League 5 asks headquarters 9 of the player's 5; league 4 asks 5.
    for (const Look& look :
         {Look{1, 0xFF3D5057u, false, true, false}, Look{2, 0xFF3D5057u, false, true, false},
          Look{3, 0xFFFFB422u, true, false, false}, Look{4, 0xFF45BEEBu, false, false, false},
          Look{5, 0xFF3D5057u, false, false, true}}) {
        SCOPED_TRACE(look.league);
        const UIElement* league = card(popup, look.league);
        ASSERT_NE(league, nullptr);
        EXPECT_EQ(ribbonColor(popup, look.league), look.ribbon);
        EXPECT_EQ(league->getChild("Btn") != nullptr, look.button);
        EXPECT_EQ(league->getChildByPath("Item.Cover") != nullptr, look.cover);
        const UIElement* lock = league->getChildByPath("Item.arena_league_item_lock");
        EXPECT_EQ(lock != nullptr, look.lock);
        if (lock)
            EXPECT_NE(textOf(withKey(lock, "IDS_ARENA_SINGLE_LEAGUE_ITEM_HQ_REQUIRE")).find('9'),
                      std::string::npos);
        EXPECT_EQ(withKey(league, "IDS_ARENA_SINGLE_LEAGUE_YOUR_LEAGUE") != nullptr, look.league == 3);
        EXPECT_EQ(league->getChildByPath("Item.Points") != nullptr, look.league != 3);
    }
    // The season's time as it is from the first frame on.
    EXPECT_EQ(countdown(popup), ui_tools::timeToShortString(kSeasonLeft, false).data());
}

TEST_F(LeaguesPopupTest, WithoutASeasonEveryCardIsAvailableOrLockedWithoutButtonOrCountdown) {
    ArenaState state;
    state.season = false;
    ASSERT_NO_FATAL_FAILURE(enter(state));
    // Every league's points reached: only the headquarters decide.
    PlayerProfile::get().setResourceAmount({ResourceType::SingleArenaLeaguePoint, 5000});
    ProbePopup* popup = openProbe();
    ASSERT_NE(popup, nullptr);
    for (uint32_t league = 1; league <= SingleArenaLeague::getMaxLeague(); ++league) {
        SCOPED_TRACE(league);
        const uint32_t ribbon = ribbonColor(popup, league);
        const bool locked = card(popup, league)->getChildByPath("Item.arena_league_item_lock") != nullptr;
        EXPECT_EQ(ribbon, locked ? 0xFF3D5057u : 0xFF45BEEBu);
        EXPECT_EQ(locked, SingleArenaLeague::getRequiredHQLevel(league) > 5);
        EXPECT_EQ(card(popup, league)->getChild("Btn"), nullptr);
        EXPECT_EQ(card(popup, league)->getChildByPath("Item.Cover"), nullptr);
    }
    run(120);
    EXPECT_EQ(countdown(popup), "00h 00m");
    EXPECT_FLOAT_EQ(scrollOffset(popup), 0.0f);
}

TEST_F(LeaguesPopupTest, AWaitingSeasonRewardOpensItsDialogOverTheBuiltStripWhateverThePromotion) {
    ArenaState state;
    state.seasonReward = true;
    ASSERT_NO_FATAL_FAILURE(enter(state));
    see(2);
    ASSERT_TRUE(PopupPage::show(ProbePopup::getPageName(), nullptr));
    run(30);
    const PopupPage* top = topPopup();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(std::string(top->getName().data()), "YesNoDialog");
    const Page* strip = page_manager::getPopup(1, true);
    ASSERT_NE(strip, nullptr);
    EXPECT_NE(card(strip, 3), nullptr);
    EXPECT_TRUE(ui_effects::hasPattern(ProbePopup::getPageName(), "AnimMain"));
    EXPECT_FALSE(arena().getLeague().canClaimSeasonReward());
}

TEST_F(LeaguesPopupTest, ACaseOpensItsLeaguesRewardsAndTheButtonTheArenaChoice) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    ProbePopup* popup = openProbe();
    ASSERT_NE(popup, nullptr);
    test_support::tapOnScreen(card(popup, 4)->getChildByPath("Item.arena_case_04"));
    run(30);
    PopupPage* rewards = topPopup();
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(std::string(rewards->getName().data()), "SingleArenaLeagueRewards");
    // League 4's first place.
    EXPECT_EQ(cardsIn(find(rewards, "Skin.Paper.Content.1.Reward")),
              (std::vector<std::pair<ResourceType, uint64_t>>{{ResourceType::SingleArenaCurrency, 120},
                                                              {ResourceType::SingleArenaLeaguePoint, 15}}));
    rewards->closeImmediately();
    run(5);

    test_support::tapOnScreen(card(popup, 3)->getChild("Btn"));
    run(30);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(std::string(topPopup()->getName().data()), "SingleArenaSelectMultiplierPopup");
}

TEST_F(LeaguesPopupTest, TheTutorialVariantNeverAsksForTheCampaignHint) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    ProbePopup::tutorial() = true;
    ASSERT_NE(openProbe(), nullptr);
    run(60);
    EXPECT_EQ(hintCalls(), 0);
}

} // namespace
} // namespace single_arena_ui_test
