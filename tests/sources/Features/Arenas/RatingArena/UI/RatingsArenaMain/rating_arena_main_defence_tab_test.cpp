// The defence tab: the party power of the defence formation without the
// units and commanders the profile lost, and the way to the battle page
// that edits the defence, from the edit button and from the squad preview.
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/BattlePage_RatingArena.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_fixture.h"
#include "tests/support/game/page_for.h"

#include <gtest/gtest.h>

#include <optional>

namespace rating_arena_ui_test {
namespace {

using Pairs = gameAPI::Formation::Pairs;

// The battle page as far as the tab sees it: the parameter it was opened with.
std::optional<int> gBattlePageParam;
class BattlePageParamRecorder : public Page {
public:
    bool init(const Params& params) override {
        gBattlePageParam = params.holds<int>() ? std::optional<int>(params.getValue<int>()) : std::nullopt;
        return Page::init(params);
    }
};
PageCreatorOf<game_test::PageFor<battle::ui::BattlePage_RatingArena, BattlePageParamRecorder>> gBattlePage{"BattlePage_RatingArena"};

UIElement* withKey(UIElement* elem, const char* wanted) {
    if (!elem || key(elem) == wanted)
        return elem;
    for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (UIElement* found = withKey(child, wanted))
            return found;
    return nullptr;
}

UIElement* firstButton(UIElement* elem) {
    if (!elem || elem->findProp<UIPButton>())
        return elem;
    for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (UIElement* found = firstButton(child))
            return found;
    return nullptr;
}

UIElement* buttonOf(UIElement* elem) {
    while (elem && !elem->findProp<UIPButton>())
        elem = elem->getParent();
    return elem;
}

uint64_t unitPower(uint32_t uid) {
    return PlayerProfile::getUnit(uid, true)->getPower();
}

class DefenceTabTest : public RatingArenaMainTest {
protected:
    void TearDown() override {
        battle::api::BattleContext::get()->reset();
        gBattlePageParam.reset();
        RatingArenaMainTest::TearDown();
    }
    RatingArenaMainPopup* openDefence(const Pairs& units, const Pairs& commanders) {
        arena().getBattleLogic().saveDefenceFormation(gameAPI::Formation(units, commanders));
        game_test::takePendingBatch();
        return showMain(Page::Params(UniParam<1024u>(RatingArenaMainPopup::TabInfo{Tab::Defence, false})));
    }
};

TEST_F(DefenceTabTest, ThePartyPowerSkipsWhatTheProfileNoLongerHolds) {
    struct Case {
        Pairs units, commanders;
        uint64_t power;
    };
    // "ra_basic" holds units 1 to 3 and no commander.
    const Case cases[] = {
        {{}, {}, 0},
        {{{1, 1}, {2, 2}}, {}, unitPower(1) + unitPower(2)},
        {{{1, 1}, {2, 999}}, {{1, 777}}, unitPower(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        RatingArenaMainPopup* popup = openDefence(c.units, c.commanders);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(find(popup, "Screen.Content.Defence.Power.Value")),
                  ui_tools::numberToString(static_cast<unsigned long long>(c.power), true).data());
        EXPECT_EQ(key(find(popup, "Screen.Content.Defence.Power.Label")),
                  "IDS_RATING_ARENA_DEFENCE_PARTY_POWER");
        EXPECT_NE(find(popup, "Screen.Content.Defence.Army.UnitsSquad"), nullptr);
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(DefenceTabTest, EditAndAPreviewTapOpenTheBattlePageOnTheFilledDefence) {
    // With units the edit button leads there; an empty formation's slots do too.
    for (const bool fromPreview : {false, true}) {
        SCOPED_TRACE(fromPreview);
        const Pairs units = fromPreview ? Pairs{} : Pairs{{1, 1}, {2, 2}};
        RatingArenaMainPopup* popup = openDefence(units, {});
        ASSERT_NE(popup, nullptr);
        UIElement* defence = find(popup, "Screen.Content.Defence");
        UIElement* target = fromPreview ? firstButton(find(popup, "Screen.Content.Defence.Army.UnitsSquad"))
                                        : buttonOf(withKey(defence, "IDS_RATING_ARENA_DEFENCE_BUTTON_EDIT"));
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(test_support::tapElement(target));
        run(60);
        EXPECT_EQ(gBattlePageParam, std::optional<int>(1));
        battle::api::BattleContext* context = battle::api::BattleContext::get();
        EXPECT_EQ(context->getFeatureType(), gameAPI::Feature::Type::RatingArena);
        EXPECT_EQ(context->getSquad(battle::Team::Left).getFormation().getUnits().size(), units.size());
        EXPECT_TRUE(context->getSquad(battle::Team::Right).getFormation().getUnits().empty())
            << "no enemy: the page edits the defence";
        PopupPage::closeAllPopups();
        battle::api::BattleContext::get()->reset();
        gBattlePageParam.reset();
        run(5);
    }
}

} // namespace
} // namespace rating_arena_ui_test
