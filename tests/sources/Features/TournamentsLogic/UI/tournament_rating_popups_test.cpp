// The champions and beginners tournament popups: where the rating list opens
// and how the own row stands past place 50, the bottom-right action of each
// state and where it leads, the close when the deadline has passed, the
// first-view announcement, a row's avatar opening the profile, the bonus tap
// that rebuilds the content under itself, and the beginners' requests in
// their order with events outside their turn ignored.
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/Protocol/Proto/beginner_tournament.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/TournamentsLogic/UI/TournamentRatingPopup.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_events_marker.h"
#include "sources/Tools/UI/ui_running_string.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/TournamentsLogic/UI/tournaments_ui_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <set>

namespace tournaments_ui_test {
namespace {

using tournaments_logic::ui::firstShownRow;

constexpr const char* kTournamentPath = "/proto_gs_api/beginner_tournament/get_tournament";
constexpr const char* kRatingPath = "/proto_gs_api/beginner_tournament/get_rating";

// Keeps the parameters the profile popup was opened with.
class ParamRecorder : public PopupPage {
public:
    static std::vector<std::pair<std::string, Params>>& shown() {
        static std::vector<std::pair<std::string, Params>> all;
        return all;
    }
    bool _validateCreationParam(Params& params) override {
        shown().emplace_back(getName(), params);
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<player_info::ui::AnotherPlayerInfoPopup, ParamRecorder>>
    gProfilePopup{"AnotherPlayerInfoPopup"};

TEST(TournamentRatingRows, TheListOpensAtTheOwnPlaceAndNeverBeforeTheFirstRow) {
    struct Case {
        uint32_t place, count;
        int first;
    };
    for (const Case& c : {Case{3, 40, 2}, Case{38, 40, 35}, Case{1, 40, 0}, Case{36, 40, 35}, Case{2, 3, 0},
                          Case{0, 40, 0}, Case{0, 4, 0}, Case{5, 5, 0}})
        EXPECT_EQ(firstShownRow(c.place, c.count), c.first) << c.place << " of " << c.count;
}

class RatingPopups : public TournamentsUITest {
protected:
    void SetUp() override {
        TournamentsUITest::SetUp();
        ParamRecorder::shown().clear();
    }
    PopupPage* openChampions() {
        tournaments_logic::ui::lib::showChampionsTournamentPopup();
        run(90);
        PopupPage* popup = top();
        return popup && popup->getName() == "ChampionsTournamentPopup" ? popup : nullptr;
    }
    static UIElement* paper(const PopupPage* popup) { return find(popup, "Screen.Skin.Paper"); }
    // The paper's direct children named "Empty": the list and, past place 50,
    // the own row under it.
    static std::vector<UIElement*> empties(const PopupPage* popup) {
        std::vector<UIElement*> found;
        for (UIElement* child = paper(popup)->getFirstChild(); child; child = child->getNext())
            if (child->getName() == "Empty")
                found.push_back(child);
        return found;
    }
    static const UIPDynamicScroller* list(const PopupPage* popup) {
        for (UIElement* elem : empties(popup))
            if (const auto* scroller = elem->findProp<UIPDynamicScroller>())
                return scroller;
        return nullptr;
    }
    // A label's key, or the key a button's label was localized from.
    static std::string keyOf(const UIElement* elem) {
        static const char* const kKeys[] = {
            "IDS_TOURNAMENTS_MAIN_BUY_BONUS", "IDS_TOURNAMENTS_MAIN_BONUS_BOUGHT",
            "IDS_TOURNAMENTS_MAIN_REWARD_CLAIMED", "IDS_COMMON_BUTTON_COLLECT", "IDS_COMMON_BUTTON_FINISH_NOW",
            "IDS_CHAMPIONS_TOURNAMENT_BUTTON_GO_TO_ARENA", "IDS_COMMON_BUTTON_GET"};
        if (!key(elem).empty())
            return key(elem);
        for (const char* candidate : kKeys)
            if (!text(elem).empty() && text(elem) == ui_tools::localizeWithParams(candidate, {}))
                return candidate;
        return "";
    }
    // The bottom-right action's keys on the paper.
    static std::string actionKey(const PopupPage* popup) {
        static const std::set<std::string> kActions = {
            "IDS_TOURNAMENTS_MAIN_BUY_BONUS", "IDS_TOURNAMENTS_MAIN_BONUS_BOUGHT",
            "IDS_TOURNAMENTS_MAIN_REWARD_CLAIMED", "IDS_COMMON_BUTTON_COLLECT", "IDS_COMMON_BUTTON_FINISH_NOW"};
        std::string found;
        for (UIElement* child = paper(popup)->getFirstChild(); child; child = child->getNext())
            if (kActions.count(keyOf(child)))
                found += (found.empty() ? "" : "+") + keyOf(child);
        return found;
    }
    static UIElement* byKey(const PopupPage* popup, const std::string& wanted) {
        for (UIElement* child = paper(popup)->getFirstChild(); child; child = child->getNext())
            if (keyOf(child) == wanted)
                return child;
        return nullptr;
    }
    // Opens the beginners popup and answers its two requests in turn.
    PopupPage* openBeginners(const beginner::Tournament& tournament) {
        if (!PopupPage::show("BeginnersTournamentPopup", nullptr))
            return nullptr;
        const GSProtocol::RequestHandle first = startedBehindActions(kTournamentPath, &mBatches);
        if (first == GS_HANDLE_INVALID)
            return nullptr;
        answer(first, tournament);
        const GSProtocol::RequestHandle second = startedBehindActions(kRatingPath);
        if (second == GS_HANDLE_INVALID)
            return nullptr;
        beginner::GetRatingResponse rating;
        *rating.mutable_players() = tournament.players();
        *rating.mutable_player() = tournament.player();
        answer(second, rating);
        run(5);
        return top();
    }

    std::string mBatches;
};

TEST_F(RatingPopups, PastPlace50TheOwnRowStandsWithoutPrizesUnderAShorterList) {
    struct Case {
        uint32_t place;
        float height;
        size_t empties;
    };
    for (const Case& c : {Case{51, 273.0f, 2}, Case{50, 358.0f, 1}}) {
        ASSERT_TRUE(load(championsEvent(3600, 60, c.place)));
        PopupPage* popup = openChampions();
        ASSERT_NE(popup, nullptr);
        const std::vector<UIElement*> found = empties(popup);
        ASSERT_EQ(found.size(), c.empties) << c.place;
        const UIPDynamicScroller* rows = list(popup);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->getOwner()->getSize(), glm::vec2(860.0f, c.height)) << c.place;
        // The logic lists 50 players, so the list opens at the last five.
        ASSERT_EQ(ChampionsTournamentsLogic::get()->getPlayers().size(), 50u);
        EXPECT_EQ(rows->getFirstIndex(), 45);
        for (const UIElement* own : found) {
            if (own == rows->getOwner())
                continue;
            EXPECT_EQ(own->getPos(), glm::vec2(0.0f, 123.0f));
            EXPECT_EQ(countImages(own, "player_badge"), 1u);
            EXPECT_EQ(countImages(own, "icon_equip_card_bkg_crude"), 3u) << "no prizes on the own row";
        }
        page_manager::closePopups(true, true);
        run(5);
    }
}

TEST_F(RatingPopups, BeforeAnybodyIsRatedTheInvitationListsThePrizesByPlace) {
    // The first range made one place wide.
    plist::Elem first = game_test::configDict(ChampionsTournamentsLogic::kConfig, "").getElem("prizes").getElemAt(0);
    first.removeElem("place_to");
    first.addInt("place_to", 1);
    ASSERT_TRUE(load(championsEvent(3600, 0, 1)));
    PopupPage* popup = openChampions();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(list(popup), nullptr) << "no rating list";
    EXPECT_EQ(key(find(popup, "Screen.Skin.Paper.Text")), "IDS_CHAMPIONS_TOURNAMENT_INVITATION_DESC");
    std::vector<std::string> places;
    for (const UIElement* text : collect(find(popup, "Screen.Skin.Paper.Scroller"), [](const UIElement* e) {
             return e->findProp<UIPLocalizable>() &&
                    e->findProp<UIPLocalizable>()->getKey() == "IDS_CHAMPIONS_TOURNAMENT_INVITATION_REWARD_PLACE";
         }))
        places.push_back(text->findProp<UIPLocalizable>()->getParams().at(0).value);
    EXPECT_EQ(places, (std::vector<std::string>{"1", "4-10", "11-50"}));
    EXPECT_EQ(actionKey(popup), "") << "no action before the rating";
}

TEST_F(RatingPopups, TheChampionsActionFollowsTheStateAndLeadsToItsPopup) {
    struct Case {
        const char* what;
        champions_proto::ChampionsTournamentEvent event;
        std::string action;
        const char* opens;
    };
    champions_proto::ChampionsTournamentEvent boughtRunning = championsEvent(3600, 40, 2);
    boughtRunning.set_is_premium_purchased(true);
    champions_proto::ChampionsTournamentEvent collected = championsFinished(2);
    collected.set_is_common_collected(true);
    const Case cases[] = {
        {"running", championsEvent(3600, 40, 2), "IDS_TOURNAMENTS_MAIN_BUY_BONUS", "TournamentsPassPopup"},
        {"running with the pass", boughtRunning, "IDS_TOURNAMENTS_MAIN_BONUS_BOUGHT", nullptr},
        {"finished", championsFinished(2), "IDS_COMMON_BUTTON_COLLECT", "TournamentsConfirmPopup"},
        {"finished with the pass", championsFinished(2, true), "IDS_COMMON_BUTTON_COLLECT",
         "TournamentsResultPopup"},
        {"finished without a prize", championsFinished(60), "IDS_COMMON_BUTTON_FINISH_NOW",
         "TournamentsResultPopup"},
        {"collected", collected, "IDS_TOURNAMENTS_MAIN_REWARD_CLAIMED", nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(c.event)) << c.what;
        PopupPage* popup = openChampions();
        ASSERT_NE(popup, nullptr) << c.what;
        EXPECT_EQ(actionKey(popup), c.action) << c.what;
        if (c.opens) {
            test_support::tap(byKey(popup, c.action));
            run(60);
            ASSERT_NE(top(), nullptr);
            EXPECT_EQ(top()->getName(), c.opens) << c.what;
        }
        page_manager::closePopups(true, true);
        run(5);
    }
}

TEST_F(RatingPopups, TheOwnRowsGetTakesThePremiumPrizesWithThePassAndOffersThePassWithout) {
    for (bool pass : {true, false}) {
        champions_proto::ChampionsTournamentEvent event = championsFinished(2, pass);
        event.set_is_common_collected(true);
        // The listed entry at the own place is the player's.
        event.mutable_players_rating()->mutable_players(1)->mutable_profile()->set_account_id("own");
        ASSERT_TRUE(load(event));
        PopupPage* popup = openChampions();
        ASSERT_NE(popup, nullptr);
        const std::vector<const UIElement*> gets = collect(list(popup)->getContainer(), [](const UIElement* e) {
            return e->findProp<UIPButton>() && keyOf(e) == "IDS_COMMON_BUTTON_GET";
        });
        ASSERT_EQ(gets.size(), 1u) << "only on the own row";
        test_support::tap(gets[0]);
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        run(60);
        EXPECT_EQ(ChampionsTournamentsLogic::get()->isPremiumRewardCollected(), pass);
        if (pass) {
            EXPECT_EQ(RecordingPopup::opened(), std::vector<std::string>{"RewardPopup"});
            ASSERT_EQ(batch.actions_size(), 1);
            EXPECT_TRUE(batch.actions(0)
                            .champions_tournament_actions()
                            .has_collect_champions_tournament_event_reward());
        } else {
            EXPECT_EQ(batch.actions_size(), 0);
            EXPECT_EQ(top()->getName(), "TournamentsPassPopup");
        }
        page_manager::closePopups(true, true);
        run(5);
        RecordingPopup::opened().clear();
    }
}

TEST_F(RatingPopups, ClosingTheResultOfAPlaceWithoutPrizeClosesTheChampionsPopupToo) {
    ASSERT_TRUE(load(championsFinished(60)));
    PopupPage* popup = openChampions();
    ASSERT_NE(popup, nullptr);
    test_support::tap(byKey(popup, "IDS_COMMON_BUTTON_FINISH_NOW"));
    run(60);
    ASSERT_EQ(top()->getName(), "TournamentsResultPopup");
    test_support::tap(find(top(), "Screen.Button"));
    run(120);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    game_test::takePendingBatch();
}

TEST_F(RatingPopups, APassedDeadlineClosesThePopupRightAfterItsContentIsBuilt) {
    // Past the collection deadline, and a running one whose end comes.
    ASSERT_TRUE(load(championsEvent(-86400 - 10, 40, 2)));
    tournaments_logic::ui::lib::showChampionsTournamentPopup();
    run(90);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);

    ASSERT_TRUE(load(championsEvent(3600, 40, 2)));
    ASSERT_NE(openChampions(), nullptr);
    GSProtocol::testing::setServerTime(kNow + 3601);
    run(150);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(RatingPopups, OnlyTheFirstLookAtARunAnnouncesTheChanges) {
    ChampionsTournamentsLogic* logic = ChampionsTournamentsLogic::get();
    // Only a tournament with its banner is announced.
    Texture* texture = Texture::create(TF_RGBA8888, 8, 8, 0u, "champions_banner_rating_test");
    Material* banner = Material::create(texture, "champions_banner_rating_test");
    texture->release();
    champions_proto::ChampionsTournamentEvent run1 = championsEvent(3600, 40, 2);
    ASSERT_TRUE(load(run1, banner));
    EXPECT_FALSE(logic->isStartTimestampSeen());
    const int64_t prevState = logic->getPrevState();
    ASSERT_NE(prevState, logic->getCurState());
    ASSERT_NE(openChampions(), nullptr);
    EXPECT_TRUE(logic->isStartTimestampSeen());
    top()->close();
    run(90);
    EXPECT_EQ(logic->getPrevState(), logic->getCurState()) << "the first view stored the state as seen";

    // The same run finished: the second look announces nothing.
    run1.set_end_timestamp(fromNow(-60));
    ASSERT_TRUE(load(run1, banner));
    const int64_t seen = logic->getPrevState();
    ASSERT_NE(seen, logic->getCurState());
    ASSERT_NE(openChampions(), nullptr);
    top()->close();
    run(90);
    EXPECT_EQ(logic->getPrevState(), seen);
    ui_running_string::clear();
    ui_events_marker::shutdown();
    banner->release();
}

TEST_F(RatingPopups, ARowsAvatarOpensThatPlayersProfile) {
    ASSERT_TRUE(load(championsEvent(3600, 40, 1)));
    PopupPage* popup = openChampions();
    ASSERT_NE(popup, nullptr);
    const UIPDynamicScroller* rows = list(popup);
    ASSERT_NE(rows, nullptr);
    UIElement* first = rows->findItem(0);
    ASSERT_NE(first, nullptr);
    const std::vector<const UIElement*> avatars =
        collect(first, [](const UIElement* e) { return e->getName() == "Avatar" && e->findProp<UIPButton>(); });
    ASSERT_EQ(avatars.size(), 1u);
    EXPECT_EQ(text(collect(first, [](const UIElement* e) { return e->getName() == "Name"; }).at(0)), "player0");
    test_support::tap(avatars[0]);
    run(30);
    ASSERT_EQ(ParamRecorder::shown().size(), 1u);
    const Page::Params& params = ParamRecorder::shown()[0].second;
    ASSERT_TRUE(params.holds<player_info::ui::lib::ProfileInfo>());
    EXPECT_EQ(params.getValue<player_info::ui::lib::ProfileInfo>().accountId, "acc0");
}

TEST_F(RatingPopups, ABonusTapCollectsOnceTheTapHasReturnedAndRebuildsUnderIt) {
    beginner::Tournament tournament = beginnersTournament(beginner::IN_PROGRESS, 3, 2);
    tournament.mutable_player()->set_points(100000);
    PopupPage* popup = openBeginners(tournament);
    ASSERT_NE(popup, nullptr);
    BeginnersTournamentsLogic* logic = BeginnersTournamentsLogic::get();
    ASSERT_TRUE(logic->canCollectBonusPrize());
    const uint32_t before = logic->getCurrentBonusPrizeNum();
    UIElement* tapArea = find(popup, "Screen.Skin.Paper.PointsBar.PrizeTap");
    ASSERT_NE(tapArea, nullptr);
    test_support::tap(tapArea);
    run(30);
    EXPECT_EQ(logic->getCurrentBonusPrizeNum(), before + 1);
    EXPECT_EQ(RecordingPopup::opened(), std::vector<std::string>{"RewardPopup"});
    EXPECT_NE(find(popup, "Screen.Skin.Paper.PointsBar"), nullptr) << "the content was rebuilt";
    game_test::takePendingBatch();
}

TEST_F(RatingPopups, WithEveryBonusPrizeTakenTheBarKeepsTheLastOneDisabled) {
    beginner::Tournament tournament = beginnersTournament(beginner::IN_PROGRESS, 3, 2);
    tournament.set_bonus_prize_collected(5);
    PopupPage* popup = openBeginners(tournament);
    ASSERT_NE(popup, nullptr);
    UIElement* bar = find(popup, "Screen.Skin.Paper.PointsBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(text(bar->getChildByPath("_content.Text")), ui_lib::progress_bar::getValueText(5, 10000))
        << "measured against the last prize";
    EXPECT_EQ(bar->getChild("PrizeTap"), nullptr);
    const std::vector<const UIElement*> disabled =
        collect(bar, [](const UIElement* e) { return e->isDisabled() && e->getName() != "PointsBar"; });
    EXPECT_FALSE(disabled.empty()) << "the last prize greyed";
    test_support::tapElement(bar->getChild("Tap"));
    run(30);
    EXPECT_TRUE(RecordingPopup::opened().empty());
}

TEST_F(RatingPopups, TheBeginnersPopupAsksForTheTournamentThenTheRatingAndIgnoresEventsOutOfTurn) {
    beginner::Tournament tournament = beginnersTournament(beginner::IN_PROGRESS, 3, 2);
    ASSERT_TRUE(PopupPage::show("BeginnersTournamentPopup", nullptr));
    const GSProtocol::RequestHandle first = startedBehindActions(kTournamentPath, &mBatches);
    ASSERT_NE(first, GS_HANDLE_INVALID);
    EXPECT_NE(mBatches.find("PAGE_BEGINNER_TOURNAMENT"), std::string::npos) << mBatches;
    PopupPage* popup = top();
    ASSERT_EQ(popup->getName(), "BeginnersTournamentPopup");
    // A rating event before the tournament answered builds nothing.
    event::send<game_event::Id::BeginnersTournamentRatingLoaded>();
    run(2);
    EXPECT_EQ(find(popup, "Screen.Skin.Paper.PointsBar"), nullptr);

    answer(first, tournament);
    const GSProtocol::RequestHandle second = startedBehindActions(kRatingPath);
    ASSERT_NE(second, GS_HANDLE_INVALID);
    beginner::GetRatingResponse rating;
    *rating.mutable_players() = tournament.players();
    *rating.mutable_player() = tournament.player();
    answer(second, rating);
    run(5);
    ASSERT_NE(find(popup, "Screen.Skin.Paper.PointsBar"), nullptr);
    EXPECT_EQ(actionKey(popup), "IDS_TOURNAMENTS_MAIN_BUY_BONUS");

    // A later tournament event starts no second rating request.
    event::send<game_event::Id::BeginnersTournamentChanged>();
    run(30);
    for (GSProtocol::RequestHandle request : transport().running)
        EXPECT_NE(pathOf(request), kRatingPath);
}

TEST_F(RatingPopups, TheBeginnersActionAndTimeFollowTheStage) {
    struct Case {
        const char* what;
        beginner::TournamentStage stage;
        bool pass, common, premium;
        std::string action;
        std::string date;
        glm::vec2 timePos;
    };
    const Case cases[] = {
        {"in progress", beginner::IN_PROGRESS, false, false, false, "IDS_TOURNAMENTS_MAIN_BUY_BONUS",
         "IDS_BEGINNERS_TOURNAMENT_MAIN_REGISTRATION_DATE", {-368.0f, 200.0f}},
        {"in progress with the pass", beginner::IN_PROGRESS, true, false, false,
         "IDS_TOURNAMENTS_MAIN_BONUS_BOUGHT", "IDS_BEGINNERS_TOURNAMENT_MAIN_REGISTRATION_DATE",
         {-368.0f, 200.0f}},
        {"collecting", beginner::REWARDS_COLLECTION, false, false, false, "IDS_COMMON_BUTTON_COLLECT", "",
         {0.0f, 190.0f}},
        {"common taken", beginner::REWARDS_COLLECTION, false, true, false, "IDS_TOURNAMENTS_MAIN_REWARD_CLAIMED",
         "", {0.0f, 190.0f}},
        {"all taken", beginner::REWARDS_COLLECTION, true, true, true, "IDS_TOURNAMENTS_MAIN_REWARD_CLAIMED",
         "IDS_TOURNAMENTS_MAIN_FINISHED", {-368.0f, 200.0f}},
    };
    for (const Case& c : cases) {
        beginner::Tournament tournament = beginnersTournament(c.stage, 3, 2);
        tournament.set_is_purchased(c.pass);
        tournament.set_is_common_collected(c.common);
        tournament.set_is_premium_collected(c.premium);
        PopupPage* popup = openBeginners(tournament);
        ASSERT_NE(popup, nullptr) << c.what;
        EXPECT_EQ(actionKey(popup), c.action) << c.what;
        EXPECT_EQ(key(find(popup, "Screen.Skin.Paper.Date")), c.date) << c.what;
        ASSERT_NE(find(popup, "Screen.Skin.Paper.Time"), nullptr);
        EXPECT_EQ(find(popup, "Screen.Skin.Paper.Time")->getPos(), c.timePos) << c.what;
        page_manager::closePopups(true, true);
        run(5);
        game_test::takePendingBatch();
    }
}

TEST_F(RatingPopups, TheBeginnersHelpShowsTheDurationInWholeHours) {
    game_test::configDict(BeginnersTournamentsLogic::kConfig, "officers").removeElem("tournament_duration");
    game_test::configDict(BeginnersTournamentsLogic::kConfig, "officers")
        .addString("tournament_duration", "23h59m59s");
    ASSERT_EQ(BeginnersTournamentsLogic::cfg_tournamentDuration(2), 86399u);
    PopupPage* popup = openBeginners(beginnersTournament(beginner::IN_PROGRESS, 3, 2));
    ASSERT_NE(popup, nullptr);
    // The test screen has no width, so the corner button is reached directly.
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.HelpBtn")));
    run(60);
    auto* help = dynamic_cast<HelpPopup*>(top());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getParagraphs(), (std::vector<std::string>{"IDS_BEGINNERS_TOURNAMENT_HELP_TEXT_2",
                                                                "IDS_BEGINNERS_TOURNAMENT_HELP_TEXT_COMMON"}));
    const std::vector<const UIElement*> texts = collect(help->getRoot(), [](const UIElement* e) {
        const UIPLocalizable* text = e->findProp<UIPLocalizable>();
        return text && text->getKey() == "IDS_BEGINNERS_TOURNAMENT_HELP_TEXT_2";
    });
    ASSERT_EQ(texts.size(), 1u);
    std::string duration;
    for (const auto& param : texts[0]->findProp<UIPLocalizable>()->getParams())
        if (param.tag == "&tournament_duration")
            duration = param.value;
    EXPECT_EQ(duration, "23");
}

} // namespace
} // namespace tournaments_ui_test
