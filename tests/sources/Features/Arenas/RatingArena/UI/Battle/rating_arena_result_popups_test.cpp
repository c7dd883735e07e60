// The early promotion popup's leagues and reward, and the defeat
// debriefing's way back and its ignored back button.
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleDefeatPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaEarlyPromotionPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_victory_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rating_arena_victory_test {
namespace {

using rating_arena::ui::RatingArenaBattleDefeatPopup;
using rating_arena::ui::RatingArenaEarlyPromotionPopup;
namespace lib = rating_arena::ui::lib;

constexpr const char* kPartialUpdatePath = "/proto_gs_api/owner/partial_update";
// The stage registers no mode map: asking for it is what shows the way out.
constexpr const char* kNoModeMap = "Couldn't create page by name 'ModeMapPage'";

std::string imageOf(const UIElement* elem) {
    const UIPImage* image = elem->findProp<UIPImage>();
    return image && image->getMaterial() ? image->getMaterial()->getName().data() : "";
}

void collectTexts(const UIElement* elem, std::vector<std::string>& out) {
    if (const UIPText* text = elem->findProp<UIPText>())
        out.push_back(text->getText());
    if (const UIPResourceCardText* count = elem->findProp<UIPResourceCardText>())
        out.push_back(count->getText());
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        collectTexts(child, out);
}

template <class T> T* shown() {
    return dynamic_cast<T*>(page_manager::findPopup(T::getPageName()));
}

class ResultPopupsTest : public VictoryStage {
protected:
    void TearDown() override {
        ui_popup_queue::clear();
        battle::api::BattleContext::get()->reset();
        VictoryStage::TearDown();
    }
    template <class T> T* show() {
        EXPECT_TRUE(PopupPage::show(T::getPageName(), UniParam<1024u>(), nullptr));
        run(60);
        return shown<T>();
    }
};

TEST_F(ResultPopupsTest, EarlyPromotionShowsTheLeagueBelowAndItsFirstPlaceReward) {
    struct Case {
        uint32_t league, from;
        const char* reward;
    };
    // League 1's first place holds 500 gold, league 6's every place 60.
    const Case cases[] = {{0, 1, "500"}, {1, 1, "500"}, {2, 1, "500"}, {7, 6, "60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.league);
        ASSERT_TRUE(rating_arena_test::RatingArenaTest::reload("instance_type: \"" +
                                                               std::to_string(c.league) + "\""));
        RatingArenaEarlyPromotionPopup* popup = show<RatingArenaEarlyPromotionPopup>();
        ASSERT_NE(popup, nullptr);
        const UIElement* panel = popup->getRoot()->getChildByPath("Screen.Panel");
        ASSERT_NE(panel, nullptr);
        std::vector<std::string> emblems;
        for (const UIElement* child = panel->getFirstChild(); child; child = child->getNext())
            if (child->getFirstChild() && imageOf(child).rfind("rating_arena_league_", 0) == 0)
                emblems.push_back(imageOf(child) + "/" + imageOf(child->getFirstChild()));
        const std::vector<std::string> expected{std::string(lib::getLeagueIconName(c.from)) + "/" +
                                                    lib::getLeagueDivisionIconName(c.from),
                                                std::string(lib::getLeagueIconName(c.from + 1)) + "/" +
                                                    lib::getLeagueDivisionIconName(c.from + 1)};
        EXPECT_EQ(emblems, expected);
        std::vector<std::string> texts;
        collectTexts(panel, texts);
        EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                               [&](const std::string& t) { return t.find(c.reward) != std::string::npos; }),
                  texts.end())
            << testing::PrintToString(texts);
        const UIElement* desc = popup->getRoot()->getChildByPath("Screen.Girl.Bubble.Desc");
        ASSERT_NE(desc, nullptr);
        EXPECT_NE(desc->findProp<UIPText>()->getText().find(lib::getLeagueName(c.from)), std::string::npos);

        // The back layer covers the screen: a tap anywhere closes the popup.
        ASSERT_TRUE(test_support::tapElement(popup->getRoot()->getChildByPath("Screen.Back")));
        run(60);
        EXPECT_EQ(shown<RatingArenaEarlyPromotionPopup>(), nullptr);
    }
}

TEST_F(ResultPopupsTest, DefeatBackIsIgnoredAndOkLeavesWithTheWindowOrAloneWhenOutOfDate) {
    wonBattle(9, 9, true);
    for (const bool outOfDate : {false, true}) {
        SCOPED_TRACE(outOfDate);
        battle::api::BattleContext::get()->reset();
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&arena(), battle::api::AttackContext()));
        if (outOfDate)
            arena()._markAsOutOfDate();
        RatingArenaBattleDefeatPopup* popup = show<RatingArenaBattleDefeatPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->getRoot()->getChildByPath("Skin.BattleResult"), nullptr);
        popup->onBackButtonPressed();
        run(30);
        EXPECT_EQ(shown<RatingArenaBattleDefeatPopup>(), popup);

        test_support::logs().expectLog(kNoModeMap);
        ASSERT_TRUE(test_support::tapElement(popup->getRoot()->getChildByPath("Skin.OkBtn")));
        run(2);
        std::vector<std::string> queued;
        for (const ui_popup_queue::Entry& entry : ui_popup_queue::getEntries())
            queued.push_back(entry.name);
        EXPECT_EQ(queued,
                  outOfDate ? std::vector<std::string>{} : std::vector<std::string>{"RatingArenaMainPopup"});
        const GSProtocol::RequestHandle update = started(kPartialUpdatePath);
        if (update != GS_HANDLE_INVALID)
            answer(update, proto_vantor::PartialUpdateResponse());
        run(60);
        EXPECT_TRUE(test_support::logs().contains(kNoModeMap)) << "the mode map was asked for";
        PopupPage::closeAllPopups();
        ui_popup_queue::clear();
        run(2);
    }
}

} // namespace
} // namespace rating_arena_victory_test
