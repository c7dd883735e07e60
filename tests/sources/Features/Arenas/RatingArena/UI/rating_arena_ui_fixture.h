// The rating arena window's tests over the entered "ra_basic" owner: the
// popup stage, the arena's popups registered, and finders of elements and
// their texts. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "tests/sources/Features/Arenas/RatingArena/Api/rating_arena_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/popup_stage.h"

#include <string>
#include <vector>

namespace rating_arena_ui_test {

using namespace rating_arena_test;

inline std::string text(const UIElement* elem) {
    const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
    return prop ? prop->getText() : "";
}
inline std::string key(const UIElement* elem) {
    const UIPLocalizable* prop = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    return prop ? prop->getKey() : "";
}
inline uint32_t textColor(const UIElement* elem) {
    const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
    return prop ? prop->getColor() : 0;
}
inline std::vector<std::string> childNames(const UIElement* elem) {
    std::vector<std::string> names;
    for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
        names.emplace_back(child->getName().data());
    return names;
}
inline UIElement* find(const Page* popup, const char* path) {
    const auto* page = dynamic_cast<const PopupPage*>(popup);
    return page ? page->getRoot()->getChildByPath(path) : nullptr;
}

class RatingArenaUITest : public game_test::PopupStageTest<RatingArenaTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_NO_FATAL_FAILURE(startStage({"rating_arena"}));
    }
    void TearDown() override {
        stopStage();
        PopupStageTest::TearDown();
    }
};

} // namespace rating_arena_ui_test
