// The select-medal popup: the list's place for an empty and a worn slot, the
// rebuild when medals are summoned, the equip sound and close of a pick, and
// a refused pick that leaves it open and silent.
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/MedalLogic/UI/Popups/SelectMedalPopup.h"
#include "tests/sources/Features/MedalLogic/UI/Popups/medal_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace medal_popups_test {
namespace {

using medal_logic::ui::SelectMedalPopup;
namespace lib = medal_logic::ui::lib;
using Tier = Medal::Tier;

class SelectMedal : public MedalPopups {
protected:
    SelectMedalPopup* open(const lib::MedalFilterInfo& filter) {
        return show<SelectMedalPopup>(Page::Params(filter));
    }
    static lib::MedalFilterInfo filter(uint32_t unitUid, uint32_t current) {
        return {unitUid, current, Unit::MedalSlot::Attack};
    }
    static UIElement* scroller(SelectMedalPopup* popup) {
        return popup->getRoot()->findChild("Paper")->getChild("Scroller");
    }
};

TEST_F(SelectMedal, TheListMakesRoomForTheEmptySlotsText) {
    ASSERT_TRUE(units().putOnMedals(mTank, {61}));
    const struct {
        uint32_t current;
        float height;
        float y;
        bool text;
    } cases[] = {{0, 365.0f, 58.0f, true}, {61, 410.0f, 35.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        SelectMedalPopup* popup = open(filter(mTank, c.current));
        ASSERT_NE(popup, nullptr);
        const UIElement* paper = popup->getRoot()->findChild("Paper");
        const UIElement* list = scroller(popup);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getSize(), glm::vec2(paper->getSize().x - 38.0f, c.height));
        EXPECT_EQ(list->getPos(), glm::vec2(0.0f, c.y));
        const UIElement* text = paper->getChild("Text");
        EXPECT_EQ(text != nullptr, c.text);
        if (text) {
            EXPECT_EQ(text->findProp<UIPLocalizable>()->getKey(), "IDS_MEDALS_SELECT_EMPTY_DESC");
        }
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(SelectMedal, SummonedMedalsRebuildTheList) {
    SelectMedalPopup* popup = open(filter(mTank, 0));
    ASSERT_NE(popup, nullptr);
    const UIElement* before = scroller(popup);
    ASSERT_NE(before, nullptr);
    event::send<game_event::Id::MedalsSummoned>();
    const UIElement* after = scroller(popup);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    int lists = 0;
    for (const UIElement* child = popup->getRoot()->findChild("Paper")->getFirstChild(); child;
         child = child->getNext())
        lists += child->getName() == "Scroller";
    EXPECT_EQ(lists, 1);
}

TEST_F(SelectMedal, APickPutsTheMedalOnWithTheUnitTypesWeaponSound) {
    SelectMedalPopup* popup = open(filter(mInfantry, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_onSelect(65));
    run(30);
    EXPECT_EQ(medal(65)->getOnUnitId(), mInfantry);
    EXPECT_EQ(played(), std::vector<std::string>{"Equipment_Equip_infantry_weapon"});
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr) << "closed";
}

TEST_F(SelectMedal, ARefusedPickLeavesItOpenAndSilent) {
    SelectMedalPopup* popup = open(filter(mInfantry, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_onSelect(61)) << "a tank medal on infantry";
    run(30);
    EXPECT_EQ(medal(61)->getOnUnitId(), 0u);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
}

TEST_F(SelectMedal, RefusesAnotherParameter) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(SelectMedalPopup::getPageName(), Page::Params(7), nullptr));
}

} // namespace
} // namespace medal_popups_test
