// The rating arena window's refresh and arrival over ra_basic: a free
// refresh answered with a pool or with none, the paid look's countdown and
// price, the welcome's rating request, dialog and reward, the off-season
// toast, the busy indicator on a close, faction blueprints folded into one
// reward item, and other players' names drawn as written.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaLeagueLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAttackTab.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rating_arena_ui_test {
namespace {

namespace messages = proto_vantor::rating_arena;

constexpr const char* kRefreshPath = "/proto_gs_api/rating_arena/refresh_enemy_pool";
constexpr const char* kRatingPath = "/proto_gs_api/rating_arena/get_rating";

// The texts of the toast on screen and of those queued, oldest first.
std::vector<std::string> toasts() {
    std::vector<std::string> out;
    const InGameNotification* notifications = InGameNotification::get();
    if (!notifications)
        return out;
    std::function<void(const UIElement*)> collect = [&](const UIElement* elem) {
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
            if (const UIPText* prop = child->findProp<UIPText>(); prop && !prop->getText().empty())
                out.push_back(prop->getText());
            collect(child);
        }
    };
    if (const UIElement* toast = notifications->getToast())
        collect(toast);
    for (const InGameNotification::Item& item : notifications->getQueue())
        out.emplace_back(item.text.data());
    return out;
}

bool hasToast(const char* key) {
    const std::vector<std::string> shown = toasts();
    return std::find(shown.begin(), shown.end(), ui_tools::localize(key)) != shown.end();
}

// The row's icon values as (image, text): its reward and its points.
std::vector<std::pair<std::string, std::string>> values(const UIElement* row) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const UIElement* child = row ? row->getFirstChild() : nullptr; child; child = child->getNext()) {
        const UIPImage* image = child->findProp<UIPImage>();
        if (child->getChild("Text") && image && image->getMaterial())
            out.emplace_back(image->getMaterial()->getName().data(), text(child->getChild("Text")));
    }
    return out;
}

// Keeps the reward each "RewardPopup" opens with.
class RewardRecorder : public PopupPage {
public:
    static std::vector<gameAPI::Reward>& shown() {
        static std::vector<gameAPI::Reward> rewards;
        return rewards;
    }
    bool _validateCreationParam(Params& params) override {
        if (!params.holds<gameAPI::Reward>())
            return false;
        shown().push_back(params.getValue<gameAPI::Reward>());
        return true;
    }
};

class RatingArenaRefreshTest : public RatingArenaMainTest {
protected:
    void SetUp() override {
        RatingArenaMainTest::SetUp();
        // The reward popup's library lies above this window's.
        static PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RewardRecorder>>
            rewardPopup("RewardPopup");
        RewardRecorder::shown().clear();
        resource_tool::testing::reset();
        // Toasts wait for a page to show on.
        PageStateEvent shown{&mPage, 0};
        event::send<game_event::Id::PageState>(&shown);
    }

    // ra_basic's arena changed by `edit`, loaded as a partial update.
    static bool reloadWith(const std::function<void(messages::RatingArena&)>& edit) {
        proto_vantor::PartialUpdateResponse update;
        *update.mutable_rating_arena() = raBasic().rating_arena();
        edit(*update.mutable_rating_arena());
        return arena().partialUpdate(update);
    }
    // The window with nothing to show on arrival: the help seen, the welcome taken.
    RatingArenaMainPopup* openQuietly(const std::function<void(messages::RatingArena&)>& edit = {}) {
        arena().setSavedData(true, "league_auto_help");
        if (!reloadWith([&](messages::RatingArena& message) {
                message.set_is_welcome_reward_collected(true);
                if (edit)
                    edit(message);
            }))
            return nullptr;
        return openMain();
    }
    void TearDown() override {
        // A toast's animation must end before the stage takes the effects away.
        for (int i = 0; i < 600 && InGameNotification::get() &&
                        InGameNotification::get()->getState() != InGameNotification::Idle;
             ++i)
            run(1);
        RatingArenaMainTest::TearDown();
    }

    Page mPage;

    static UIElement* refreshButton(const Page* popup) { return find(popup, "Screen.Content.RefreshButton"); }
    // Taps the refresh button and answers its request with `poolText`.
    bool refreshWith(const Page* popup, const std::string& poolText) {
        test_support::tap(refreshButton(popup));
        const GSProtocol::RequestHandle request = startedBehindActions(kRefreshPath);
        if (request == GS_HANDLE_INVALID)
            return false;
        messages::RefreshEnemyPoolResponse pool;
        if (!google::protobuf::TextFormat::ParseFromString(poolText, &pool))
            return false;
        answer(request, pool);
        run(5);
        return true;
    }
};

TEST_F(RatingArenaRefreshTest, AFreeRefreshRebuildsListAndButtonWhichCountsDownToTheNextFreeOne) {
    RatingArenaMainPopup* popup = openQuietly([](messages::RatingArena& message) {
        message.mutable_enemy_pool()->set_free_refresh_timestamp(uint32_t(kNow - 86400));
    });
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(refreshButton(popup), nullptr);
    ASSERT_NE(refreshButton(popup)->getChild("Label"), nullptr) << "the free look";
    // Due in half an hour, before the next attack token changes the window.
    const int64_t due = kNow + 1800;
    const int64_t stamp = due - rating_arena::api::RatingArenaSettings::getEnemyPoolFreeRefreshCooldown();
    ASSERT_TRUE(refreshWith(popup, "enemy_pool { enemies { profile { account_id: \"n1\" name: \"Newcomer\" } "
                                   "difficulty: ENEMY_EASY } free_refresh_timestamp: " +
                                       std::to_string(stamp) + " }"));
    EXPECT_EQ(listed(popup), (std::vector<std::string>{"# Easy", "Newcomer"}));
    UIElement* button = refreshButton(popup);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getChild("Label"), nullptr);
    EXPECT_EQ(key(button->getChild("FreeIn")), "IDS_RATING_ARENA_ATTACK_FREE_UPDATE_IN");
    EXPECT_EQ(text(button->getChildByPath("Countdown.Value")),
              ui_tools::timeToShortString(due - api_tools::getServerTime(), false).data());

    // When it is due the battle logic's event brings the free look back.
    runFor(1805.0);
    ASSERT_NE(refreshButton(popup), nullptr);
    EXPECT_NE(refreshButton(popup)->getChild("Label"), nullptr);
}

TEST_F(RatingArenaRefreshTest, ARefreshAnsweredWithoutEnemiesKeepsTheListAndSaysSo) {
    RatingArenaMainPopup* popup = openQuietly();
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> before = listed(popup);
    ASSERT_TRUE(refreshWith(popup, "enemy_pool { }"));
    EXPECT_TRUE(hasToast("IDS_RATING_ARENA_ATTACK_WARNING_NOT_UPDATED"));
    EXPECT_EQ(listed(popup), before);
}

TEST_F(RatingArenaRefreshTest, APaidRefreshWithoutTheGoldAsksForThePrice) {
    RatingArenaMainPopup* popup = openQuietly([](messages::RatingArena& message) {
        message.mutable_enemy_pool()->set_free_refresh_timestamp(uint32_t(kNow + 3600));
    });
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(refreshButton(popup), nullptr);
    ASSERT_NE(refreshButton(popup)->getChild("FreeIn"), nullptr) << "the paid look";
    hold(Type::Gold, 0);
    test_support::tap(refreshButton(popup));
    run(5);
    EXPECT_EQ(started(kRefreshPath), GS_HANDLE_INVALID);
    const auto& warned = resource_tool::testing::warnings();
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0].entries(),
              rating_arena::api::RatingArenaSettings::getEnemyPoolRefreshPrice().entries());
}

TEST_F(RatingArenaRefreshTest, FactionBlueprintsOfAWinFoldIntoOneRareBlueprint) {
    RatingArenaMainPopup* popup = openQuietly([](messages::RatingArena& message) {
        messages::EnemyPool& pool = *message.mutable_enemy_pool();
        pool.clear_enemies();
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "profile { account_id: \"b1\" name: \"Builder\" } difficulty: ENEMY_EASY "
            "reward { "
            "reward_items { reward_item_type: RESOURCE resource_info { resource_type: BLUEPRINT_RARE_USSR "
            "amount: 2 } } "
            "reward_items { reward_item_type: RESOURCE resource_info { resource_type: BLUEPRINT_EPIC_GERMANY "
            "amount: 3 } } "
            "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 0 } } }",
            pool.add_enemies()));
    });
    ASSERT_NE(popup, nullptr);
    std::vector<std::pair<std::string, std::string>> shown = values(row(popup, "Builder"));
    // The league points of a win stand first; the reward follows.
    ASSERT_FALSE(shown.empty());
    shown.erase(shown.begin());
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"icon_blueprint_rare", "5"}}));
}

TEST_F(RatingArenaRefreshTest, AnOpponentsNameIsDrawnAsWrittenInItsRowAndItsInfo) {
    const std::string name = "<clr:#ff0000>Red[img:icon_gold]";
    RatingArenaMainPopup* popup = openQuietly([&](messages::RatingArena& message) {
        messages::Enemy* enemy = message.mutable_enemy_pool()->add_enemies();
        enemy->mutable_profile()->set_account_id("m1");
        enemy->mutable_profile()->set_name(name);
        enemy->set_difficulty(messages::ENEMY_ELITE);
    });
    ASSERT_NE(popup, nullptr);
    // Its tags and brackets kept from the markup scan.
    const std::string written = textRenderer::escapeMarkup(name);
    ASSERT_NE(written, name);
    EXPECT_NE(row(popup, written), nullptr) << ::testing::PrintToString(listed(popup));
    rating_arena::ui::RatingArenaMainAttackTab::_showOpponentInfo("m1");
    run(30);
    Page* info = page_manager::findPopup("RatingArenaOpponentInfoPopup");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(find(info, "Screen.Panel.Name")), written);
}

TEST_F(RatingArenaRefreshTest, ANewPlayerIsWelcomedWithTheLeaguePointsOfTheConfiguredPlace) {
    // The config's place 10; the player himself stands 7th.
    const struct {
        const char* name;
        const char* rating;
        uint32_t points;
    } cases[] = {
        {"the place listed",
         "player { place: 7 } players { enemy { profile { account_id: \"r10\" name: \"Tenth\" } "
         "league_points: 345 } place: 10 }",
         345},
        {"no such place", "player { place: 7 } players { enemy { league_points: 900 } place: 9 }", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        arena().setSavedData(true, "league_auto_help");
        ASSERT_TRUE(reloadWith([](messages::RatingArena&) {}));
        RatingArenaMainPopup* popup = openMain();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(requests_ui_indicator::isShown());
        const GSProtocol::RequestHandle request = startedBehindActions(kRatingPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        messages::GetRatingResponse rating;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(c.rating, &rating));
        answer(request, rating);
        run(30);
        EXPECT_FALSE(requests_ui_indicator::isShown());
        EXPECT_EQ(topPopup(), "YesNoDialog");
        EXPECT_TRUE(arena().getLeagueLogic().isWelcomeRewardCollected());
        const std::vector<UIElement*> buttons = dialogButtons();
        ASSERT_EQ(buttons.size(), 1u);
        test_support::tap(buttons[0]);
        run(30);
        EXPECT_EQ(topPopup(), "RewardPopup");
        ASSERT_EQ(RewardRecorder::shown().size(), 1u);
        gameAPI::Reward welcome;
        welcome.addItem(gameAPI::RewardItem(Type::Gold, 100), false);
        if (c.points)
            welcome.addItem(gameAPI::RewardItem(Type::RatingArenaLeaguePoint, c.points), true);
        EXPECT_EQ(RewardRecorder::shown()[0].getItems(), welcome.getItems());
        RewardRecorder::shown().clear();
        page_manager::closePopups(true, true);
        run(5);
        RatingArenaMainPopup::testing::resetAutoHelp();
    }
}

TEST_F(RatingArenaRefreshTest,
       AWelcomeWithItsRatingRequestUnansweredCloseStopsTheIndicatorAndDropsTheAnswer) {
    arena().setSavedData(true, "league_auto_help");
    RatingArenaMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    const GSProtocol::RequestHandle request = startedBehindActions(kRatingPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    ASSERT_TRUE(requests_ui_indicator::isShown());
    popup->closeImmediately();
    run(5);
    EXPECT_FALSE(requests_ui_indicator::isShown());
    if (GSProtocol::impl::findRequest(request))
        answer(request, messages::GetRatingResponse());
    run(30);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(RatingArenaRefreshTest, OffSeasonTheWindowToastsAndStaysShut) {
    ASSERT_TRUE(reloadWith([](messages::RatingArena& message) { message.set_instance_type("0"); }));
    EXPECT_EQ(openMain(), nullptr);
    EXPECT_TRUE(hasToast("IDS_RATING_ARENA_WARNING_OFF_SEASON"));
    EXPECT_TRUE(arena().isOutOfDate());
}

} // namespace
} // namespace rating_arena_ui_test
