// The rating arena window's alliances war tabs over "ra_basic" with the
// player leading the alliance "own" of war instance 1 (the bundle's
// "alliance_war" config), the war rating of twenty alliances with the own
// below the rows in view, and the alliance and profile popups the tabs open
// recorded by name. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_ratings_fixture.h"
#include "tests/support/engine/fake_transport.h"
#include "tests/support/game/alliance_state.h"
#include "tests/support/game/recording_popup.h"

#include <string>

namespace rating_arena_ui_test {

constexpr const char* kWarRatingPath = "/proto_gs_api/alliances/get_rating";
constexpr uint32_t kAlliances = 20;
// The own alliance's index in the rating: below the rows in view.
constexpr uint32_t kOwnIndex = 15;
// The alliance the server has not placed yet.
constexpr uint32_t kUnplacedIndex = 5;

inline PopupCreator<game_test::RecordingPopupFor<alliances::ui::AllianceInfoPopup>> gAllianceInfo{
    alliances::ui::AllianceInfoPopup::getPageName()};
inline PopupCreator<game_test::RecordingPopupFor<player_info::ui::AnotherPlayerInfoPopup>> gAnotherPlayer{
    "AnotherPlayerInfoPopup"};

// Twenty alliances by war points, the own at kOwnIndex; titles carry markup
// to show they are drawn as written.
inline proto_vantor::alliance::GetAllianceRatingResponse warRating() {
    proto_vantor::alliance::GetAllianceRatingResponse response;
    for (uint32_t index = 0; index < kAlliances; ++index) {
        auto* alliance = response.add_alliances();
        alliance->set_internal_alliance_id(index == kOwnIndex ? "own" : "a-" + std::to_string(index));
        alliance->set_title("<clr:red>Alliance " + std::to_string(index));
        alliance->set_war_points(10000 - 100 * index);
        alliance->set_power(50000 + index);
        alliance->set_first_place_badge_count(index % 3);
        alliance->set_rating_place(index == kUnplacedIndex ? 0 : index + 1);
        alliance->set_instance_type("1");
    }
    return response;
}

class AllianceTabsTest : public RatingsTabTest {
protected:
    void SetUp() override {
        alliances::api::Alliances::registerFeature();
        RatingsTabTest::SetUp();
        game_test::installBundleConfig(rating_arena::api::AlliancesWarRatingLogic::kConfig, "alliance_war");
        ASSERT_NO_FATAL_FAILURE(game_test::loadAlliances(
            "account_id: \"acc-ra-self\" member_type: LEADER alliance { internal_alliance_id: \"own\" "
            "title: \"Own\" instance_type: \"1\" rating_place: 16 war_points: 8500 }"));
        game_test::RecordingPopup::opened().clear();
    }
    void TearDown() override {
        RatingsTabTest::TearDown();
        alliances::api::Alliances::registerFeature(false);
    }
    RatingArenaMainPopup* openWar() {
        return showMain(Page::Params(UniParam<1024u>(GlobalTab::AllianceWar)));
    }
    void answerWarRating() {
        const GSProtocol::RequestHandle request = started(kWarRatingPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, warRating());
        run(5);
    }
    bool isRunning(const char* path) {
        for (GSProtocol::RequestHandle request : transport().running)
            if (pathOf(request) == path)
                return true;
        return false;
    }
    void closeTopPopup() {
        auto* top = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
        ASSERT_NE(top, nullptr);
        top->closeImmediately();
        run(5);
    }
    static std::string placeOf(const UIElement* item) { return text(item->getChildByPath("Bkg.Place")); }
};

} // namespace rating_arena_ui_test
