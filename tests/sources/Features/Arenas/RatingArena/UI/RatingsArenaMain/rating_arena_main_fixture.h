// The rating arena window's tests: the arena's popups registered over the
// popup stage, the window opened on a tab, and finders of its tabs, rows and
// the toast. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/rating_arena_ui_fixture.h"

namespace rating_arena_ui_test {

using rating_arena::ui::RatingArenaMainPopup;
using GlobalTab = RatingArenaMainPopup::GlobalTabType;
using Tab = RatingArenaMainPopup::TabType;

class RatingArenaMainTest : public RatingArenaUITest {
protected:
    void SetUp() override {
        RatingArenaUITest::SetUp();
        rating_arena::ui::registerPopups();
        RatingArenaMainPopup::testing::resetAutoHelp();
    }

    // The window past its opening, through the way the game opens it.
    RatingArenaMainPopup* openMain(GlobalTab tab = GlobalTab::Arena) {
        RatingArenaMainPopup::open(nullptr, tab);
        run(60);
        return dynamic_cast<RatingArenaMainPopup*>(
            page_manager::findPopup(RatingArenaMainPopup::getPageName()));
    }
    RatingArenaMainPopup* showMain(const Page::Params& params) {
        if (!PopupPage::show(RatingArenaMainPopup::getPageName(), params, nullptr))
            return nullptr;
        run(60);
        return dynamic_cast<RatingArenaMainPopup*>(
            page_manager::findPopup(RatingArenaMainPopup::getPageName()));
    }
    static std::string topPopup() {
        Page* top = page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr;
        return top ? top->getName().data() : "";
    }
    // The list's rows and headers in order: a header's title key, a row's
    // opponent name.
    static std::vector<std::string> listed(const Page* popup) {
        std::vector<std::string> out;
        const UIElement* scroller = find(popup, "Screen.Content.Scroller");
        const UIPScroller* list = scroller ? scroller->findProp<UIPScroller>() : nullptr;
        for (const UIElement* item = list ? list->getContainer()->getFirstChild() : nullptr; item;
             item = item->getNext()) {
            if (item->getName() == "Header")
                out.push_back("# " + text(item->getChild("Title")));
            else
                out.push_back(text(item->getChildByPath("Row.Name")));
        }
        return out;
    }
    static const UIElement* row(const Page* popup, const std::string& name) {
        const UIElement* scroller = find(popup, "Screen.Content.Scroller");
        const UIPScroller* list = scroller ? scroller->findProp<UIPScroller>() : nullptr;
        for (const UIElement* item = list ? list->getContainer()->getFirstChild() : nullptr; item;
             item = item->getNext())
            if (text(item->getChildByPath("Row.Name")) == name)
                return item->getChild("Row");
        return nullptr;
    }
};

} // namespace rating_arena_ui_test
