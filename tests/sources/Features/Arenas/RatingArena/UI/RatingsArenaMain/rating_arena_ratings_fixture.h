// The rating arena window's ratings tab drawn into the tablet's 1024 x 768
// over "ra_basic" without a welcome reward, and the get_rating answer of
// fifty members with the player at a place or outside the list. Main thread
// of the test only.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "platform/fmod/fmod.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_fixture.h"
#include "tests/support/game/popup_frame.h"

#include <string>

namespace rating_arena_ui_test {

constexpr const char* kGetRatingPath = "/proto_gs_api/rating_arena/get_rating";
constexpr uint32_t kMembers = 50;
// A place past the list: the player is not among its members.
constexpr uint32_t kOutside = 60;

// Fifty members, points falling with the place; the player the member at
// `ownPlace`, or outside the list.
inline proto_vantor::rating_arena::GetRatingResponse ratingOf(uint32_t ownPlace) {
    proto_vantor::rating_arena::GetRatingResponse response;
    for (uint32_t place = 1; place <= kMembers; ++place) {
        auto* member = response.add_players();
        member->set_place(place);
        auto* enemy = member->mutable_enemy();
        enemy->mutable_profile()->set_account_id(place == ownPlace ? "acc-ra-self"
                                                                   : "m-" + std::to_string(place));
        enemy->mutable_profile()->set_name("Member " + std::to_string(place));
        enemy->set_league_points(1000 - 10 * place);
    }
    response.mutable_player()->mutable_enemy()->mutable_profile()->set_account_id("acc-ra-self");
    response.mutable_player()->set_place(ownPlace);
    return response;
}

inline std::string imageNameOf(const UIElement* elem) {
    const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
    return image && image->getMaterial() ? image->getMaterial()->getName().data() : "";
}

// The image's tint as 0xRRGGBB.
inline uint32_t tintRgbOf(const UIElement* elem) {
    const UIPImage* image = elem->findProp<UIPImage>();
    if (!image || !image->getSprite())
        return 0;
    const glm::vec4& color = image->getSprite()->getColor();
    const auto byte = [](float value) { return static_cast<uint32_t>(value * 255.0f + 0.5f); };
    return byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

// Drawn into the tablet's 1024 x 768, so the list shows some rows, not all.
class RatingsTabTest : public game_test::PopupFrameTest<RatingArenaMainTest> {
protected:
    void SetUp() override {
        PopupFrameTest::SetUp();
        // Without a welcome reward no arrival request competes with the tab's.
        game_test::setConfigJson(rating_arena::api::RatingArenaSettings::kConfig, "", "welcome_rewards",
                                 "[]");
    }
    // The banner's transition sound is no later test's.
    void TearDown() override {
        PopupFrameTest::TearDown();
        audio::testing::reset();
    }
    RatingArenaMainPopup* openOn(Tab tab) {
        return showMain(Page::Params(UniParam<1024u>(RatingArenaMainPopup::TabInfo{tab, false})));
    }
    void answerRating(uint32_t ownPlace) {
        const GSProtocol::RequestHandle request = started(kGetRatingPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, ratingOf(ownPlace));
        run(5);
    }
    static UIPDynamicScroller* list(const Page* popup) {
        UIElement* scroller = find(popup, "Screen.Content.Scroller");
        return scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    }
    static const UIElement* item(const Page* popup, int index) {
        UIPDynamicScroller* rows = list(popup);
        return rows ? rows->findItem(index) : nullptr;
    }
    static const UIElement* pinned(const Page* popup) {
        return find(popup, "Screen.Content.Scroller.player_pinned_item");
    }
};

} // namespace rating_arena_ui_test
