// The tournament popups over the placeholder art and the game fonts: the
// champions rating with the own row pinned under the list, and the beginners
// tournament collecting its rewards with the confirm popup on top. Compared
// with their goldens.
#include "sources/Context/Protocol/Proto/beginner_tournament.pb.h"
#include "tests/sources/Features/TournamentsLogic/UI/tournaments_ui_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace tournaments_ui_test {
namespace {

using RatingFrame = game_test::PopupFrameTest<TournamentsUITest>;

TEST_F(RatingFrame, ChampionsRatingWithTheOwnRowBelowTheList) {
    ASSERT_TRUE(load(championsEvent(3600, 50, 57)));
    tournaments_logic::ui::lib::showChampionsTournamentPopup();
    expectGolden(90, "tournaments_ui", "champions_rating_own_row_below", 2);
}

TEST_F(RatingFrame, BeginnersCollectingWithTheConfirmPopupOnTop) {
    beginner::Tournament tournament = beginnersTournament(beginner::REWARDS_COLLECTION, 8, 2);
    ASSERT_TRUE(PopupPage::show("BeginnersTournamentPopup", nullptr));
    const GSProtocol::RequestHandle first =
        startedBehindActions("/proto_gs_api/beginner_tournament/get_tournament");
    ASSERT_NE(first, GS_HANDLE_INVALID);
    answer(first, tournament);
    const GSProtocol::RequestHandle second = startedBehindActions("/proto_gs_api/beginner_tournament/get_rating");
    ASSERT_NE(second, GS_HANDLE_INVALID);
    beginner::GetRatingResponse rating;
    *rating.mutable_players() = tournament.players();
    *rating.mutable_player() = tournament.player();
    answer(second, rating);
    run(5);
    ASSERT_NE(top(), nullptr);
    ASSERT_TRUE(PopupPage::show("TournamentsConfirmPopup", Page::Params(UniParam<1024u>(TournamentType::Beginners)),
                                top()));
    expectGolden(90, "tournaments_ui", "beginners_collecting_confirm", 2);
}

} // namespace
} // namespace tournaments_ui_test
