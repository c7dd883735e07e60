// Scroller builders and the integer slider: what they are made of, and the
// values the slider reports from its buttons and drags.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPSlider.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPScrollSign.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <string>
#include <vector>

namespace ui_library_scrollers_test {

using test_support::checkReport;
using test_support::logs;
namespace slider = ui_lib::slider;

class Sliders : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        ui_lib::init();
    }
    UIElement* make(const slider::Info& info, bool withButtons = true) {
        root = slider::createGreen({0.0f, 0.0f}, withButtons, [this](int v) { reported.push_back(v); }, info);
        return root;
    }
    float thumb() { return root->getChild("Slider")->getProp<UIPSlider>()->getValue(); }
    float fill() { return root->getChild("Empty")->getProp<UIPBar>()->getValue(); }
    void press(const char* name) {
        UIElement* button = root->getChild(name);
        button->sendEvent(button, UIPButton::kType, UIPButton::Click, 0);
    }
    void drag(int percent) {
        UIElement* thumbElem = root->getChild("Slider");
        thumbElem->sendEvent(thumbElem, UIPSlider::kType, UIPSlider::Changed, uint64_t(percent));
    }

    UIElement* root = nullptr;
    std::vector<int> reported;
};

TEST_F(Sliders, ButtonsMoveByTheirStepAndReportSnappedValues) {
    make({100, 0, 10, 0, 5});
    EXPECT_EQ(thumb(), 0.0f);
    press("BtnPlus");
    EXPECT_NEAR(thumb(), 5.0f, 1.0e-3f);
    EXPECT_NEAR(fill(), 5.0f, 1.0e-3f);
    press("BtnPlus");
    EXPECT_NEAR(thumb(), 10.0f, 1.0e-3f);
    press("BtnMinus");
    press("BtnMinus");
    press("BtnMinus");
    EXPECT_EQ(thumb(), 0.0f);
    // 5 ÷ 10 rounds away from zero; at the ends nothing is snapped.
    EXPECT_EQ(reported, (std::vector<int>{10, 10, 10, 0, 0}));
    root->destroy();

    make({10, 0, 3, 10, 1});
    EXPECT_EQ(thumb(), 100.0f);
    press("BtnPlus");
    EXPECT_EQ(thumb(), 100.0f);
    EXPECT_EQ(reported.back(), 10);
    root->destroy();
}

TEST_F(Sliders, DragsReportTheEndsUnsnapped) {
    make({95, 5, 10, 50, 5});
    struct Case {
        int percent;
        int value;
    };
    // 5 + trunc(p × 0.9); inside the range rounded to tens.
    for (const Case& c : {Case{0, 5}, Case{100, 95}, Case{50, 50}, Case{43, 40}, Case{1, 5}}) {
        drag(c.percent);
        EXPECT_EQ(reported.back(), c.value) << c.percent;
        EXPECT_EQ(fill(), float(c.percent));
    }
    root->destroy();
}

TEST_F(Sliders, WithoutButtonsOnlyTrackFillAndThumbAndAnEmptyCallbackStillFills) {
    root = slider::createSwamp({0.0f, 0.0f}, false, nullptr, {100, 0, 1, 20, 1});
    std::vector<std::string> names;
    for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
        names.push_back(child->getName().data());
    EXPECT_EQ(names, (std::vector<std::string>{"Image", "Empty", "Slider"}));
    EXPECT_EQ(root->getSize(), glm::vec2(333.0f, 54.0f));
    EXPECT_EQ(root->getChild("Image")->getSize(), glm::vec2(333.0f, 15.0f));
    EXPECT_EQ(fill(), 20.0f);
    drag(70);
    EXPECT_EQ(fill(), 70.0f);
    root->destroy();

    make({100, 0, 10, 0, 5});
    EXPECT_EQ(root->getChild("BtnPlus")->getSize(), glm::vec2(40.0f, 40.0f));
    EXPECT_EQ(root->getChild("BtnMinus")->getPos(), glm::vec2(-190.0f, 0.0f));
    root->destroy();
}

TEST_F(Sliders, RangesThatWouldDivideByZeroAreRefused) {
    logs().expectLog(checkReport("info.maximum > info.minimum && info.step > 0"));
    for (const slider::Info& info : {slider::Info{5, 5, 1, 5, 1}, slider::Info{5, 10, 1, 5, 1},
                                     slider::Info{10, 0, 0, 5, 1}, slider::Info{10, 0, -2, 5, 1}})
        EXPECT_EQ(slider::create({0.0f, 0.0f}, slider::Color::Green, true, nullptr, info), nullptr);
    EXPECT_EQ(logs().count(checkReport("info.maximum > info.minimum && info.step > 0")), 4u);
    logs().expectLog(checkReport("!\"Invalid \" \"Color\" \" enum value!!!\""));
    EXPECT_EQ(slider::create({0.0f, 0.0f}, slider::Color::Num, true, nullptr, {10, 0, 1, 0, 1}), nullptr);
}

TEST_F(Sliders, ScrollersHaveDrawOrderTwentyAndAContainer) {
    for (UIElement* e : {ui_lib::scroller::create({100.0f, 50.0f}, {1.0f, 2.0f}),
                         ui_lib::scroller::create("List", {100.0f, 50.0f}, {1.0f, 2.0f}),
                         ui_lib::scroller::createVertical({100.0f, 50.0f}, {1.0f, 2.0f}),
                         ui_lib::scroller::createVertical("List", {100.0f, 50.0f}, {1.0f, 2.0f}),
                         ui_lib::scroller::create("Both", UIPScroller::Both, false, {100.0f, 50.0f}, {})}) {
        EXPECT_EQ(e->getZOrder(), 20);
        EXPECT_EQ(e->getSize(), glm::vec2(100.0f, 50.0f));
        EXPECT_NE(e->getChild("_container"), nullptr);
        EXPECT_EQ(e->getProp<UIPScroller>()->getLayerSpan(), 50);
        e->destroy();
    }
    UIElement* vertical = ui_lib::scroller::createVertical({100.0f, 50.0f}, {});
    EXPECT_EQ(vertical->getProp<UIPScroller>()->getScrollType(), uint32_t(UIPScroller::Vert));
    EXPECT_EQ(vertical->getName(), String("Scroller"));
    vertical->destroy();
}

// A list's end sign, shown while a row goes on past the end, stands inside
// the end's middle but off the ink of a text of the row it lies on there.
TEST_F(Sliders, AListsEndSignStandsOffTheTextOfTheRowCutThere) {
    UIElement* list = ui_lib::scroller::createVertical({400.0f, 200.0f}, {});
    UIElement* row = ui_lib::empty::create("Row", {400.0f, 100.0f}, {0.0f, 150.0f});
    row->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Align::TopLeft);
    list->getChild("_container")->addChild(row);
    UIElement* title = ui_lib::text::create(
        "Title", "Summon unit", {300.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u), {0.0f, 28.0f}, true);
    title->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Align::TopCenter);
    row->addChild(title);
    UIElement* sign = list->getChild("ScrollSignEnd");
    ASSERT_NE(sign, nullptr);
    const auto place = [sign] {
        sign->findProp<UIPScrollSign>()->update(0.0f);
        return sign->getAbsPos();
    };
    const auto onInk = [title, sign] {
        const Rect<float> ink = title->findProp<UIPText>()->getInkRect();
        const glm::vec2 at = sign->getAbsPos(), size = glm::max(sign->getSize(), glm::vec2(1.0f));
        return ink.x < at.x + size.x && at.x < ink.x + ink.w && ink.y < at.y + size.y && at.y < ink.y + ink.h;
    };
    title->setVisible(false);
    const glm::vec2 middle = place();
    EXPECT_EQ(sign->getAlpha(), 1.0f);
    EXPECT_LE(middle.y + sign->getSize().y, list->getAbsPos().y + list->getSize().y - 1.0f)
        << "the sign stands inside the list's end";
    title->setVisible(true);
    ASSERT_TRUE(onInk()) << "the title lies where the sign stands in the middle";
    const glm::vec2 beside = place();
    EXPECT_FALSE(onInk());
    EXPECT_EQ(beside.y, middle.y);
    EXPECT_NE(beside.x, middle.x);
    title->setVisible(false);
    EXPECT_EQ(place(), middle);
    list->destroy();
}

} // namespace ui_library_scrollers_test
