// The rating arena's battle page over the shared KRU squads: an attack keeps
// the opponent's half of the HUD; an enemy without units is the defence
// arrangement, whose apply button refuses an empty field, saves the placed
// units and leaves for the mode map with the window queued on its defence
// tab, and which the season's end closes at once. The arena's feature stands
// behind the page: the rating list is fetched ahead unless it is loaded, and
// a fetch still pending when the page closes is cancelled.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/BattlePage_RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_battle_screens.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "tests/sources/Features/Battle/UI/KRU/kru_page_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rating_arena_battle_test {
namespace {

using battle::Team;
using battle::ui::BattlePage_RatingArena;
using rating_arena::api::RatingArena;
using rating_arena::api::RatingArenaBattleLogic;
using rating_arena::api::RatingArenaRatingLogic;
using rating_arena::ui::RatingArenaMainPopup;

constexpr unsigned short kSeasonEndedEvent = 232;
// The mode map is no page of this fixture: asking for it reports this.
constexpr const char* kNoModeMap = "Couldn't create page by name 'ModeMapPage'";
constexpr const char* kGetRatingPath = "/proto_gs_api/rating_arena/get_rating";
constexpr const char* kOtherPage = "RatingArenaPageTestOther";
PageCreatorOf<battle_ui_test::PlainPage> gOther(kOtherPage);
constexpr const char* kEnemyHUD[] = {"__content.VS", "__content.OpponentAurasBtn", "__content.ArmyPower_1",
                                     "__content.EnemyArmyBtn"};

class ArenaFeature : public battle_ui_test::BattleFeature {
public:
    Type getType() const override { return Type::RatingArena; }
};

class RatingArenaPage : public kru_battle_page_test::KRUPage {
protected:
    void SetUp() override {
        // The owner's enter makes the arena's feature.
        RatingArena::registerFeature();
        ASSERT_NO_FATAL_FAILURE(KRUPage::SetUp());
        ASSERT_NE(RatingArena::get(), nullptr);
        rating_arena::ui::registerBattleScreens();
        ui_popup_queue::clear();
    }
    void TearDown() override {
        KRUPage::TearDown();
        ui_popup_queue::clear();
        RatingArena::registerFeature(false);
    }
    // The rating arena's battle; without enemy units the defence arrangement.
    // The players' names are given for both or neither.
    BattlePage_RatingArena* openArena(bool defence, const char* ownName = nullptr,
                                      const char* enemyName = nullptr) {
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        if (ownName && enemyName) {
            attack.ownerProfile.setName(ownName);
            attack.enemyProfile.setName(enemyName);
        }
        EXPECT_TRUE(attack.ownerSquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/ussr_squad.textproto")));
        if (!defence)
            EXPECT_TRUE(attack.enemySquad.load(
                game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/enemy_squad.textproto")));
        attack.country = gameAPI::Country(kru_battle_page_test::kCountry);
        EXPECT_TRUE(battle::api::BattleContext::get()->load(&arena, attack));
        return dynamic_cast<BattlePage_RatingArena*>(open(BattlePage_RatingArena::kPageName));
    }
    std::string text(const char* path) const {
        const UIElement* elem = find(path);
        const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
        return prop ? prop->getText() : "<none>";
    }
    bool ratingRunning() {
        for (GSProtocol::RequestHandle request : transport().running)
            if (pathOf(request) == kGetRatingPath)
                return true;
        return false;
    }
    bool visible(const char* path) const {
        const UIElement* elem = find(path);
        return elem && elem->isVisible();
    }
    ArenaFeature arena;
};

TEST_F(RatingArenaPage, AnAttackKeepsTheOpponentsHalfAndTheSeasonsEndChangesNothing) {
    BattlePage_RatingArena* page = openArena(false);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    EXPECT_FALSE(page->isDefenceMode());
    for (const char* path : kEnemyHUD)
        EXPECT_TRUE(visible(path)) << path;
    EXPECT_EQ(find("__content.Girl"), nullptr);
    event::sendEvent(kSeasonEndedEvent);
    runSeconds(1.0f);
    EXPECT_EQ(page_manager::getCurrentPage(), page);
    EXPECT_FALSE(test_support::logs().contains(kNoModeMap));
}

TEST_F(RatingArenaPage, TheBattleHUDShowsBothPlayersNamesAsTheyAre) {
    // A name that reads like a text key is shown as it is.
    ASSERT_NE(openArena(false, "Marshal 100%", "IDS_BATTLE_OPPONENT"), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    EXPECT_EQ(text("__content.PlayerName"), "Marshal 100%");
    EXPECT_EQ(text("__content.OpponentName"), "IDS_BATTLE_OPPONENT");
}

TEST_F(RatingArenaPage, ALoadedRatingIsNotFetchedAgain) {
    proto_vantor::rating_arena::GetRatingResponse rating;
    rating.add_players()->set_place(1);
    RatingArenaRatingLogic::get()->applyRatings(rating);
    BattlePage_RatingArena* page = openArena(false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(started(kGetRatingPath), GS_HANDLE_INVALID);
    EXPECT_EQ(page->getRatingsRequest(), 0u);
}

TEST_F(RatingArenaPage, ARatingFetchStillPendingIsCancelledWhenThePageCloses) {
    BattlePage_RatingArena* page = openArena(false);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(started(kGetRatingPath), GS_HANDLE_INVALID);
    EXPECT_NE(page->getRatingsRequest(), 0u);
    const int cancels = transport().cancels;
    page_manager::gotoPage(kOtherPage, Page::Params());
    runSeconds(1.0f);
    ASSERT_NE(page_manager::getCurrentPage()->getName(), BattlePage_RatingArena::kPageName);
    EXPECT_EQ(transport().cancels, cancels + 1);
    EXPECT_FALSE(ratingRunning());
}

TEST_F(RatingArenaPage, TheDefenceApplyRefusesAnEmptyFieldThenSavesAndQueuesTheDefenceTab) {
    test_support::logs().expectLog(kNoModeMap);
    BattlePage_RatingArena* page = openArena(true);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    ASSERT_TRUE(page->isDefenceMode());
    for (const char* path : kEnemyHUD)
        EXPECT_FALSE(visible(path)) << path;
    EXPECT_NE(find("__content.Girl.Bkg.Content"), nullptr);

    battle::api::Battlefield* field = battle::api::Battlefield::getDefaultInstance();
    battle::api::BattleUnitSlotsBase* slots = field->getUnitSlots();
    const std::vector<uint64_t> placed = slots->getFormation();
    ASSERT_FALSE(placed.empty());
    slots->removeAllUnits(Team::Left);
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    runSeconds(0.2f);
    EXPECT_EQ(page_manager::getCurrentPage(), page);
    EXPECT_STREQ(toast().text.data(), "Choose your units.");
    EXPECT_TRUE(RatingArenaBattleLogic::get()->getDefenceFormation().getUnits().empty());

    slots->reset();
    const std::vector<uint64_t> arranged = slots->getFormation();
    ASSERT_FALSE(arranged.empty());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    runSeconds(0.2f);
    gameAPI::Formation::Pairs expected;
    for (uint64_t entry : arranged)
        expected.push_back({uint32_t(entry & 0xFFFFFFFFu), uint32_t(entry >> 32)});
    EXPECT_EQ(RatingArenaBattleLogic::get()->getDefenceFormation().getUnits(), expected);
    const auto& queued = ui_popup_queue::getEntries();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].name, RatingArenaMainPopup::getPageName());
    EXPECT_EQ(int(queued[0].priority), 1);
    ASSERT_TRUE(queued[0].param.holds<RatingArenaMainPopup::TabInfo>());
    const auto& tab = queued[0].param.getValue<RatingArenaMainPopup::TabInfo>();
    EXPECT_EQ(tab.tab, RatingArenaMainPopup::TabType::Defence);
    EXPECT_FALSE(tab.flag);
    runSeconds(1.0f);
    EXPECT_TRUE(test_support::logs().contains(kNoModeMap)) << "the mode map was asked for";
}

TEST_F(RatingArenaPage, TheSeasonsEndLeavesTheDefenceArrangementAtOnce) {
    test_support::logs().expectLog(kNoModeMap);
    BattlePage_RatingArena* page = openArena(true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isDefenceMode());
    event::sendEvent(kSeasonEndedEvent);
    runSeconds(1.0f);
    EXPECT_TRUE(test_support::logs().contains(kNoModeMap)) << "the mode map was asked for";
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
}

} // namespace
} // namespace rating_arena_battle_test
