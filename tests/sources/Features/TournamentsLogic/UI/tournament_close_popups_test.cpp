// The confirm, result and pass popups of both tournaments: the kinds they
// accept, the lost and won result layouts and what collecting records, the
// way the confirm popup closes after the result or a purchase, and the pass
// offer with its prizes, texts, analytics and guarded purchase.
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "tests/sources/Features/TournamentsLogic/UI/tournaments_ui_fixture.h"

namespace tournaments_ui_test {
namespace {

class Listener : public PopupListener {
public:
    void onPopupClosed(const std::string& name, const Page::Params&) override { closed.push_back(name); }
    std::vector<std::string> closed;
};

using ClosePopups = TournamentsUITest;

TEST_F(ClosePopups, OnlyTheBeginnersAndChampionsKindsOpenThem) {
    ASSERT_TRUE(load(championsFinished(2)));
    for (const char* name : {"TournamentsConfirmPopup", "TournamentsResultPopup", "TournamentsPassPopup"}) {
        for (TournamentType type : {TournamentType::None, static_cast<TournamentType>(1)}) {
            const Page::Params params{UniParam<1024u>(type)};
            test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
            PopupPage::show(name, params, nullptr);
            run(5);
            EXPECT_EQ(page_manager::getPopupsCount(), 0u) << name;
        }
        ASSERT_NE(open(name, TournamentType::Champions), nullptr) << name;
        page_manager::closePopups(true, true);
        run(5);
    }
}

TEST_F(ClosePopups, APlaceWithoutPrizesShowsTheLostLayoutAndStillRecordsTheCollection) {
    // Place 60 of the champions event has no prize of any kind.
    ASSERT_TRUE(load(championsFinished(60)));
    PopupPage* result = open("TournamentsResultPopup", TournamentType::Champions);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(countImages(result->getRoot(), "result_icon_lose"), 1u);
    EXPECT_EQ(keys(find(result, "Screen.Content")),
              std::vector<std::string>{"IDS_TOURNAMENTS_RESULT_WITHOUT_REWARD"});
    EXPECT_EQ(key(find(result, "Screen.Button")), "IDS_COMMON_BUTTON_OK");
    // The opening brings everything in, to its place.
    for (const char* path :
         {"Screen.Ribbon", "Screen.Icon", "Screen.Place", "Screen.Content", "Screen.Button"}) {
        ASSERT_NE(find(result, path), nullptr) << path;
        EXPECT_EQ(find(result, path)->getFadeAlpha(), 1.0f) << path;
    }
    EXPECT_EQ(find(result, "Screen.Icon")->getPos(), glm::vec2(0.0f, -116.0f));
    EXPECT_EQ(find(result, "Screen.Place")->getPos(), glm::vec2(0.0f, 23.0f));
    // Back does nothing: only the button closes it.
    result->onBackButtonPressed();
    run(60);
    ASSERT_EQ(top(), result);

    test_support::tap(find(result, "Screen.Button"));
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_TRUE(
        batch.actions(0).champions_tournament_actions().has_collect_champions_tournament_event_reward());
    EXPECT_TRUE(ChampionsTournamentsLogic::get()->isCommonRewardCollected());
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(ClosePopups, WithThePassThePremiumPrizesAreUnlockedAndCollectedTogether) {
    struct Case {
        bool pass;
        size_t locks;
        bool band;
    };
    for (const Case& c : {Case{false, 2, true}, Case{true, 0, false}}) {
        ASSERT_TRUE(load(championsFinished(2, c.pass)));
        PopupPage* result = open("TournamentsResultPopup", TournamentType::Champions);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(key(find(result, "Screen.Button")), "IDS_COMMON_BUTTON_COLLECT");
        EXPECT_EQ(countImages(find(result, "Screen.Content"), "icon_lock"), c.locks) << c.pass;
        EXPECT_EQ(find(result, "Screen.Content.Band") != nullptr, c.band) << c.pass;
        test_support::tap(find(result, "Screen.Button"));
        run(60);
        EXPECT_TRUE(ChampionsTournamentsLogic::get()->isCommonRewardCollected());
        EXPECT_EQ(ChampionsTournamentsLogic::get()->isPremiumRewardCollected(), c.pass);
        game_test::takePendingBatch();
    }
}

TEST_F(ClosePopups, GetOpensTheResultAndClosingItClosesTheConfirmPopupToo) {
    ASSERT_TRUE(load(championsFinished(2)));
    Listener listener;
    PopupPage* confirm = open("TournamentsConfirmPopup", TournamentType::Champions, &listener);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(text(find(confirm, "Skin.BuyBtn")), "$4.99");
    test_support::tap(find(confirm, "Skin.GetBtn"));
    run(90);
    PopupPage* result = top();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->getName(), "TournamentsResultPopup");
    test_support::tap(find(result, "Screen.Button"));
    run(120);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(listener.closed, std::vector<std::string>{"TournamentsConfirmPopup"});
}

TEST_F(ClosePopups, APurchaseEndingClosesTheConfirmPopupThatStartedIt) {
    ASSERT_TRUE(load(championsFinished(2)));
    PopupPage* confirm = open("TournamentsConfirmPopup", TournamentType::Champions);
    ASSERT_NE(confirm, nullptr);
    test_support::tap(find(confirm, "Skin.BuyBtn"));
    run(2);
    ASSERT_EQ(storeCalls(), std::vector<std::string>{"general_pass_champions_tournament"});
    ASSERT_EQ(top(), confirm);
    finishStore("general_pass_champions_tournament", true);
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_TRUE(ChampionsTournamentsLogic::get()->isPassPurchased());
}

// The premium prize cards of the pass offer: empty cards (the crude back)
// where the shown place has no premium prize.
size_t emptyPrizeCards(const PopupPage* popup) {
    const UIElement* panel = popup->getRoot()->getChildByPath("Screen.Panel");
    size_t count = 0;
    for (const UIElement* child = panel ? panel->getFirstChild() : nullptr; child; child = child->getNext())
        count += showsImage(child, "icon_equip_card_bkg_crude") ? 1 : 0;
    return count;
}

TEST_F(ClosePopups, ThePassOfferShowsPlaceOneUntilTheCommonPrizeIsTaken) {
    struct Case {
        const char* name;
        TournamentType type;
        std::function<void()> load;
        bool taken;
    };
    const Case cases[] = {
        {"champions, common open", TournamentType::Champions,
         [] { ASSERT_TRUE(load(championsFinished(20))); }, false},
        {"champions, common collected", TournamentType::Champions,
         [] {
             champions_proto::ChampionsTournamentEvent message = championsFinished(20);
             message.set_is_common_collected(true);
             ASSERT_TRUE(load(message));
         },
         true},
        {"champions, place without a common prize", TournamentType::Champions,
         [] { ASSERT_TRUE(load(championsFinished(60))); }, true},
        {"beginners, place without a common prize, not collected", TournamentType::Beginners,
         [] { ASSERT_TRUE(load(beginnersTournament(beginner::REWARDS_COLLECTION, 3, 60))); }, false},
        {"beginners, collected", TournamentType::Beginners,
         [] {
             beginner::Tournament message = beginnersTournament(beginner::REWARDS_COLLECTION, 3, 60);
             message.set_is_common_collected(true);
             ASSERT_TRUE(load(message));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.load());
        PopupPage* pass = open("TournamentsPassPopup", c.type);
        ASSERT_NE(pass, nullptr);
        // Place 1 has both premium prizes; places 20 and 60 have none.
        EXPECT_EQ(emptyPrizeCards(pass), c.taken ? 2u : 0u);
        const std::string suffix = c.taken ? "_COLLECTED" : "";
        EXPECT_EQ(keys(find(pass, "Screen.Panel")),
                  (std::vector<std::string>{
                      "IDS_TOURNAMENTS_PASS_TITLE", "IDS_TOURNAMENTS_PASS_TEXT_1" + suffix,
                      "IDS_TOURNAMENTS_PASS_TEXT_2" + suffix, "IDS_TOURNAMENTS_PASS_TEXT_3" + suffix,
                      "IDS_TOURNAMENTS_PASS_TEXT_4"}));
        const auto& reports = game_analytics::testing::reports();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().name, "view_item_list");
        const bool champions = c.type == TournamentType::Champions;
        EXPECT_NE(reports.back().params.find(champions ? "champions_tournament_battle_pass"
                                                       : "beginners_tournament_battle_pass"),
                  std::string::npos);
        EXPECT_NE(reports.back().params.find(champions ? "general_pass_champions_tournament"
                                                       : "kru_newbie_tournament_2"),
                  std::string::npos);
        page_manager::closePopups(true, true);
        run(5);
    }
}

TEST_F(ClosePopups, ANumberWithoutAProductShowsNoPriceAndItsButtonDoesNothing) {
    beginner::Tournament message = beginnersTournament(beginner::IN_PROGRESS);
    message.set_number(static_cast<beginner::TournamentNumber>(7));
    test_support::logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"TournamentNumber\" \" enum value!!!\""));
    ASSERT_TRUE(load(message));
    PopupPage* pass = open("TournamentsPassPopup", TournamentType::Beginners);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(text(find(pass, "Screen.Panel.BuyBtn")), "");
    test_support::tap(find(pass, "Screen.Panel.BuyBtn"));
    run(30);
    EXPECT_TRUE(storeCalls().empty());
    EXPECT_EQ(top(), pass);
}

TEST_F(ClosePopups, ASecondTapOnBuyFindsThePurchaseRunning) {
    ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS)));
    PopupPage* pass = open("TournamentsPassPopup", TournamentType::Beginners);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(text(find(pass, "Screen.Panel.BuyBtn")), "$4.99");
    test_support::tap(find(pass, "Screen.Panel.BuyBtn"));
    run(2);
    test_support::tap(find(pass, "Screen.Panel.BuyBtn"));
    run(2);
    EXPECT_EQ(storeCalls(), std::vector<std::string>{"kru_newbie_tournament_2"});
    finishStore("kru_newbie_tournament_2", false);
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_FALSE(BeginnersTournamentsLogic::get()->isPassPurchased());
}

TEST_F(ClosePopups, APurchaseOutlivingItsPopupLeavesTheReopenedOneOpen) {
    ASSERT_TRUE(load(championsEvent(3600, 40, 3)));
    PopupPage* first = open("TournamentsPassPopup", TournamentType::Champions);
    ASSERT_NE(first, nullptr);
    test_support::tap(find(first, "Screen.Panel.BuyBtn"));
    run(2);
    ASSERT_EQ(storeCalls().size(), 1u);
    test_support::tap(find(first, "Screen.CloseBtn"));
    run(60);
    ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    PopupPage* second = open("TournamentsPassPopup", TournamentType::Champions);
    ASSERT_NE(second, nullptr);
    finishStore("general_pass_champions_tournament", true);
    run(60);
    EXPECT_EQ(top(), second);
    EXPECT_TRUE(ChampionsTournamentsLogic::get()->isPassPurchased());
}

TEST_F(ClosePopups, APurchaseEndingWhileItsPopupClosesClosesItOnce) {
    ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS)));
    Listener listener;
    PopupPage* pass = open("TournamentsPassPopup", TournamentType::Beginners, &listener);
    ASSERT_NE(pass, nullptr);
    test_support::tap(find(pass, "Screen.Panel.BuyBtn"));
    run(2);
    ASSERT_EQ(storeCalls().size(), 1u);
    test_support::tap(find(pass, "Screen.CloseBtn"));
    run(1);
    finishStore("kru_newbie_tournament_2", true);
    run(90);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(listener.closed, std::vector<std::string>{"TournamentsPassPopup"});
    EXPECT_TRUE(BeginnersTournamentsLogic::get()->isPassPurchased());
}

} // namespace
} // namespace tournaments_ui_test
