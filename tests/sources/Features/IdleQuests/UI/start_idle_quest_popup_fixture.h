// The start popup's tests over the idle quests popups' stage: quests of
// several party requirements and finders of the popup's slots, badges and
// unit cards. Main thread of the test only.
#pragma once

#include "tests/sources/Features/IdleQuests/UI/idle_quests_popup_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"

#include <string>
#include <vector>

namespace idle_quests_ui_test {

using idle_quests::ui::StartIdleQuestPopup;

// 1: two USSR and an American unit; 2: three units, one of them Soviet;
// 3 runs with unit 8; 4 is done with unit 9; 5 wants a heroic unit; 6 any
// one unit.
inline const std::string kQuests =
    quest(1, 0,
          "factions_required: USSR factions_required: USSR factions_required: AMERICA units_with_tier: 1 "
          "total_units_count: 3 tier_for_units: COMMON_UNIT",
          "", 5400) +
    quest(2, 0,
          "factions_required: USSR units_with_tier: 1 total_units_count: 3 tier_for_units: COMMON_UNIT") +
    quest(3, kNow + 100, "", "unit_ids: 8") + quest(4, kNow - 5, "", "unit_ids: 9") +
    quest(5, 0, "units_with_tier: 1 total_units_count: 1 tier_for_units: HEROIC_UNIT") + quest(6, 0);

class StartIdleQuestPopupTest : public IdleQuestsPopupTest {
protected:
    StartIdleQuestPopup* openFor(uint32_t uid) {
        return open<StartIdleQuestPopup>(Page::Params(UniParam<1024u>(uid)));
    }
    static UIElement* paper(StartIdleQuestPopup* popup) { return popup->getRoot()->findChild("Paper"); }
    static std::vector<UIElement*> cards(StartIdleQuestPopup* popup) {
        std::vector<UIElement*> found;
        const UIElement* list =
            popup->getRoot()->findChild("Scroller")->findProp<UIPScroller>()->getContainer();
        for (UIElement* child = list->getFirstChild(); child; child = child->getNext())
            if (child->hasProp<UIPCustomData>())
                found.push_back(child);
        return found;
    }
    static uint32_t uidOf(const UIElement* card) {
        return uint32_t(card->findProp<UIPCustomData>()->getValue());
    }
    static Uids listed(StartIdleQuestPopup* popup) {
        Uids uids;
        for (const UIElement* card : cards(popup))
            uids.push_back(uidOf(card));
        return uids;
    }
    static UIElement* card(StartIdleQuestPopup* popup, uint32_t uid) {
        for (UIElement* found : cards(popup))
            if (uidOf(found) == uid)
                return found;
        return nullptr;
    }
    void tapUnit(StartIdleQuestPopup* popup, uint32_t uid) {
        UIElement* found = card(popup, uid);
        ASSERT_NE(found, nullptr) << uid;
        test_support::tap(found);
        runFrames(2);
    }
    void tapButton(StartIdleQuestPopup* popup, const char* name) {
        test_support::tap(paper(popup)->getChild(name));
        runFrames(2);
    }
    // The units in the slots, 0 for an empty one.
    static Uids party(StartIdleQuestPopup* popup) {
        Uids uids;
        for (int i = 0; const UIElement* slot = paper(popup)->getChild(("Slot" + std::to_string(i)).c_str());
             ++i) {
            const UIElement* unit = slot->getChild("UnitCard");
            uids.push_back(unit ? uidOf(unit) : 0);
        }
        return uids;
    }
    // The text of the hint a tap on `elem` opens.
    std::string hintOf(UIElement* elem) {
        const UIPHint* prop = elem ? elem->findProp<UIPHint>() : nullptr;
        if (!prop)
            return "";
        test_support::tap(elem);
        runFrames(2);
        const UIElement* hint = prop->getHintElement();
        return hint ? textOf(hint->findChild("Text")) : "";
    }
    static std::vector<bool> ticks(StartIdleQuestPopup* popup) {
        std::vector<bool> ticked;
        for (int j = 0;
             const UIElement* badge = paper(popup)->getChild(("Badge" + std::to_string(j)).c_str()); ++j)
            ticked.push_back(badge->getChild("Marker")->isVisible());
        return ticked;
    }
};

} // namespace idle_quests_ui_test
