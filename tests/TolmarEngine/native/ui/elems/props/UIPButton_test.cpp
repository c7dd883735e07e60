#include "TolmarEngine/native/ui/elems/props/UIPButton.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/game/GameSound/GameSound.h"
#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>

using test_support::checkReport;
using test_support::logs;
using ui_test::RecordingListener;
using ui_test::touchAt;

namespace {

// The button's element covers x 100..139, y 100..119.
constexpr glm::vec2 kInside(110, 110);
constexpr glm::vec2 kOutside(200, 200);

class Buttons : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        screen->addListener(&listener);
        element = box("button", screen, {100, 100}, {40, 20});
        button = element->getProp<UIPButton>();
    }
    void TearDown() override {
        UIPButton::setGlobalClickHandler(nullptr);
        UIFixture::TearDown();
    }

    // Offers the touch as a page would: through the root's dispatch.
    bool touch(uint32_t kind, glm::vec2 position, glm::vec2 previous) {
        InputEvent record = touchAt(kind, position, previous);
        return screen->dispatchTouch(record);
    }
    bool touch(uint32_t kind, glm::vec2 position) { return touch(kind, position, position); }
    bool click(glm::vec2 at = kInside) { return touch(0, at) && touch(2, at); }

    RecordingListener listener;
    UIElement* element = nullptr;
    UIPButton* button = nullptr;
};

// One step of a sequence: a touch, a move of the element, or an update.
struct Step {
    enum What { Touch, MoveElement, Update } what;
    uint32_t kind = 0;
    glm::vec2 position{0.0f};
    glm::vec2 previous{0.0f};
};
Step touchStep(uint32_t kind, glm::vec2 position, glm::vec2 previous) {
    return {Step::Touch, kind, position, previous};
}
Step touchStep(uint32_t kind, glm::vec2 position) {
    return touchStep(kind, position, position);
}
Step moveElement(glm::vec2 by) {
    return {Step::MoveElement, 0, by, {}};
}
Step update(float dt) {
    return {Step::Update, 0, glm::vec2(dt, 0.0f), {}};
}

struct Sequence {
    const char* name;
    std::function<void(UIPButton*)> setup;
    std::vector<Step> steps;
    std::vector<unsigned> events;
};

TEST_F(Buttons, TouchSequencesSendTheirEvents) {
    const std::vector<Sequence> sequences = {
        {"leave and come back",
         nullptr,
         {touchStep(0, kInside), touchStep(1, kOutside, kInside), touchStep(1, kInside, kOutside),
          touchStep(2, kInside)},
         {2, 7, 2, 7, 1}},
        {"scrolled away while pressed",
         nullptr,
         {touchStep(0, kInside), moveElement({25, 0}), touchStep(1, {126, 110}, {125, 110}),
          touchStep(2, {126, 110})},
         {2, 7}},
        {"moved less than 20 stays pressed",
         nullptr,
         {touchStep(0, kInside), moveElement({12, 0}), touchStep(1, {126, 110}, {125, 110}),
          touchStep(2, {126, 110})},
         {2, 7, 1}},
        {"toggle clicked twice",
         [](UIPButton* b) { b->setMode(UIPButton::Mode::Toggle); },
         {touchStep(0, kInside), touchStep(2, kInside), touchStep(0, kInside), touchStep(2, kInside)},
         {2, 7, 8, 1, 2, 7, 9, 1}},
        {"drag",
         [](UIPButton* b) { b->setDraggable(true); },
         {touchStep(0, kInside), touchStep(1, {112, 110}, {110, 110}), touchStep(1, {114, 111}, {112, 110}),
          touchStep(1, {118, 111}, {114, 111}), touchStep(1, {117, 111}, {118, 111}),
          touchStep(2, {117, 111}, {117, 111})},
         {2, 4, 5, 4, 5, 3, 4, 5, 4, 5, 7, 6}},
        {"repeat 0.2 s held 0.5 s",
         [](UIPButton* b) { b->setRepeatInterval(0.2f); },
         {touchStep(0, kInside), update(0.1f), update(0.1f), update(0.1f), update(0.1f), update(0.1f)},
         {2, 1, 1}},
        {"padding takes a touch 9 points left",
         [](UIPButton* b) {
             b->setTouchPadding({10, 10});
         },
         {touchStep(0, {91, 110}), touchStep(2, {91, 110})},
         {2, 7, 1}},
        {"release outside without a move: only the look ends",
         nullptr,
         {touchStep(0, kInside), touchStep(2, kOutside)},
         {2}},
        {"disabled",
         [](UIPButton* b) { b->getOwner()->setDisabled(true, false); },
         {touchStep(0, kInside), touchStep(1, kOutside, kInside), touchStep(2, kInside)},
         {}},
    };
    element->setVisible(false); // each sequence has a button of its own
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        UIElement* target = box("target", screen, {100, 100}, {40, 20});
        auto* b = target->getProp<UIPButton>();
        if (sequence.setup)
            sequence.setup(b);
        listener.codes.clear();
        for (const Step& step : sequence.steps) {
            if (step.what == Step::Touch)
                touch(step.kind, step.position, step.previous);
            else if (step.what == Step::MoveElement)
                target->setPos(target->getPos() + step.position);
            else
                screen->updateProps(step.position.x);
        }
        EXPECT_EQ(listener.codes, sequence.events);
        target->destroy();
    }
}

TEST_F(Buttons, TouchesOutsideAreNotTakenAndDragInfoNeedsADraggable) {
    EXPECT_FALSE(touch(0, {91, 110}));
    EXPECT_FALSE(touch(0, {140, 110})) << "the right edge is outside";
    glm::vec2 last(-1.0f);
    EXPECT_FALSE(button->getDragInfo(&last, nullptr));
    EXPECT_EQ(last, glm::vec2(-1.0f));
    button->setDraggable(true);
    EXPECT_TRUE(touch(0, kInside));
    EXPECT_TRUE(touch(1, {113, 112}, kInside));
    glm::vec2 distance;
    EXPECT_TRUE(button->getDragInfo(&last, &distance));
    EXPECT_EQ(last, glm::vec2(113, 112));
    EXPECT_EQ(distance, glm::vec2(3, 2));
}

TEST_F(Buttons, DragEventsCarryWholeNumbersInTheirParameter) {
    RecordingListener detail;
    element->addListener(&detail);
    button->setDraggable(true);
    touch(0, kInside);
    touch(1, {107.5f, 112.9f}, kInside);
    ASSERT_EQ(detail.events.size(), 3u);
    const uint64_t move = (uint64_t(int64_t(-2)) << 16) | 2u;
    const uint64_t position = (uint64_t(107) << 16) | 112u;
    EXPECT_EQ(detail.events[1], "2.4." + std::to_string(move) + "@screen.button");
    EXPECT_EQ(detail.events[2], "2.5." + std::to_string(position) + "@screen.button");
    element->removeListener(&detail);
}

TEST_F(Buttons, StatesShowTheirMaterialsAndPlacement) {
    button->setStateInfo(UIPButton::State::Normal, "ui_normal");
    button->setStateInfo(UIPButton::State::Pressed, "ui_pressed", {0, 2});
    button->setStateInfo(UIPButton::State::Disabled, "ui_disabled");
    ASSERT_NE(button->getSprite(), nullptr);
    EXPECT_EQ(button->getSprite()->getMaterial(), materials[0]);
    EXPECT_EQ(button->getSprite()->getSize(), glm::vec2(40, 20)) << "stretched over the element";

    touch(0, kInside);
    EXPECT_EQ(button->getState(), UIPButton::State::Pressed);
    EXPECT_EQ(button->getSprite()->getMaterial(), materials[1]);
    EXPECT_EQ(element->getAbsPos(), glm::vec2(100, 102));
    touch(2, kInside);
    EXPECT_EQ(element->getAbsPos(), glm::vec2(100, 100));
    EXPECT_EQ(button->getSprite()->getMaterial(), materials[0]);

    element->setDisabled(true, false);
    EXPECT_EQ(button->getSprite()->getMaterial(), materials[2]);
    listener.codes.clear();
    EXPECT_FALSE(click());
    EXPECT_TRUE(listener.codes.empty());
    element->setDisabled(false, false);
    EXPECT_EQ(button->getState(), UIPButton::State::Normal);
    EXPECT_EQ(button->getSprite()->getMaterial(), materials[0]);

    // Changing the shown state's offset moves the element by the difference.
    touch(0, kInside);
    button->setStateInfo(UIPButton::State::Pressed, "ui_pressed", {0, 5});
    EXPECT_EQ(element->getAbsPos(), glm::vec2(100, 105));
    touch(2, kInside);
    EXPECT_EQ(element->getAbsPos(), glm::vec2(100, 100));

    logs().expectLog(
        "Fail to set button state info of UI element at path 'screen.button', material with name "
        "'nothing' not found!");
    button->setStateInfo(UIPButton::State::Normal, "nothing");
    EXPECT_TRUE(logs().contains("material with name 'nothing' not found!"));
}

// A button given its states while its element is small, and told only then to
// take its material's size, draws its face at that size from the start, not
// first after a press.
TEST_F(Buttons, MaterialSizeAskedAfterTheStatesSizesTheSpritesAtOnce) {
    UIElement* small = box("small", screen, {200, 200}, {10, 10});
    UIPButton* face = small->getProp<UIPButton>();
    face->setHighlight(true);
    face->setStateInfo(UIPButton::State::Normal, "ui_normal");
    face->setStateInfo(UIPButton::State::Pressed, "ui_pressed");
    ASSERT_EQ(face->getSprite()->getSize(), glm::vec2(10, 10));
    face->setUseMaterialSize(true);
    EXPECT_EQ(small->getSize(), glm::vec2(40, 20));
    for (Sprite* sprite : {face->getSprite(), face->getHighlightSprite()}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSize(), glm::vec2(40, 20));
        EXPECT_EQ(sprite->getPosition(), small->getAbsPos());
    }
}

TEST_F(Buttons, AToggleShowsSelectedAfterItsFirstClick) {
    button->setMode(UIPButton::Mode::Toggle);
    click();
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->getState(), UIPButton::State::Selected);
    click();
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->getState(), UIPButton::State::Normal);
}

TEST_F(Buttons, RadioGroupsKeepOneSelectedAndUnpressable) {
    UIPButton::createGroup("tabs");
    std::vector<UIPButton*> tabs;
    for (int i = 0; i < 3; ++i) {
        auto* tab = box("tab", screen, {float(200 + 50 * i), 0}, {40, 20})->getProp<UIPButton>();
        tab->setGroup("tabs");
        EXPECT_EQ(tab->getMode(), UIPButton::Mode::Radio);
        tabs.push_back(tab);
    }
    tabs[0]->setSelected(true);
    EXPECT_TRUE(tabs[0]->getOwner()->isDisabled());
    tabs[1]->setSelected(true);
    EXPECT_FALSE(tabs[0]->getOwner()->isDisabled());
    EXPECT_FALSE(tabs[0]->isSelected());
    EXPECT_TRUE(tabs[1]->getOwner()->isDisabled());
    EXPECT_FALSE(tabs[2]->getOwner()->isDisabled());

    // Clicking a tab selects it through the touch path.
    EXPECT_TRUE(click({310, 10}));
    EXPECT_TRUE(tabs[2]->isSelected());
    EXPECT_FALSE(tabs[1]->isSelected());
    EXPECT_TRUE(tabs[2]->getOwner()->isDisabled());
    EXPECT_FALSE(click({310, 10})) << "the selected tab cannot be pressed again";

    logs().expectLog(checkReport("index >= 0"));
    logs().expectLog(checkReport("index < 0"));
    logs().expectLog(checkReport("mode != Mode::Radio"));
    button->setGroup("never made");
    EXPECT_EQ(button->getMode(), UIPButton::Mode::Plain);
    UIPButton::createGroup("tabs");
    button->setMode(UIPButton::Mode::Radio);
    EXPECT_EQ(button->getMode(), UIPButton::Mode::Plain);

    // Leaving the group: setMode takes the button out.
    tabs[0]->setMode(UIPButton::Mode::Plain);
    tabs[1]->setSelected(true);
    EXPECT_TRUE(tabs[0]->getOwner()->isDisabled() == false);
}

class ButtonSounds : public Buttons {
protected:
    void SetUp() override {
        Buttons::SetUp();
        GameSound::init();
        const std::string text =
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>sfx/click</string></plist>";
        sound = plist::loadFromMemory(text.data(), unsigned(text.size()));
        ASSERT_NE(GameSoundTemplate::create("single", "click", sound), nullptr);
    }
    void TearDown() override {
        GameSound::shutdown();
        plist::destroyElement(sound);
        Buttons::TearDown();
    }
    plist::Element* sound = nullptr;
};

TEST_F(ButtonSounds, AGlobalClickHandlerReplacesTheDefaultClickSound) {
    EXPECT_TRUE(click());
    EXPECT_EQ(GameSound::getNumPlaying(), 1u) << "the default \"click\" template";
    frameStep();
    frameStep();
    ASSERT_EQ(GameSound::getNumPlaying(), 0u);

    std::vector<UIElement*> handled;
    UIPButton::setGlobalClickHandler([&](UIElement* clicked) { handled.push_back(clicked); });
    EXPECT_TRUE(click());
    EXPECT_EQ(handled, (std::vector<UIElement*>{element}));
    EXPECT_EQ(GameSound::getNumPlaying(), 0u);

    button->setSilent(true);
    listener.codes.clear();
    EXPECT_TRUE(click());
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_EQ(listener.codes, (std::vector<unsigned>{2, 7, 1})) << "silent clicks are still sent";
}

TEST_F(Buttons, AClickCallbackConsumesTheClickOnly) {
    int clicks = 0;
    button->setClickCallback([&] { ++clicks; });
    EXPECT_TRUE(click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(listener.codes, (std::vector<unsigned>{2, 7}));
}

// Each first callback reads its capture (on the heap) after setting its
// successor, which replaces the stored callable while it runs.
TEST_F(Buttons, CallbacksMaySetTheirSuccessorWhileTheyRun) {
    const std::string first(64, 'a');
    std::vector<std::string> heard;
    const auto second = [&heard] { heard.push_back("second"); };

    button->setClickCallback([&, first] {
        button->setClickCallback(second);
        heard.push_back(first);
    });
    EXPECT_TRUE(click());
    EXPECT_TRUE(click());
    EXPECT_EQ(heard, (std::vector<std::string>{first, "second"})) << "click callback";

    heard.clear();
    UIElement* plain = box("plain", screen, {0, 0}, {40, 20});
    plain->getProp<UIPButton>();
    UIPButton::setGlobalClickHandler([&, first](UIElement*) {
        UIPButton::setGlobalClickHandler([second](UIElement*) { second(); });
        heard.push_back(first);
    });
    const glm::vec2 onPlain(10, 10);
    EXPECT_TRUE(touch(0, onPlain) && touch(2, onPlain));
    EXPECT_TRUE(touch(0, onPlain) && touch(2, onPlain));
    EXPECT_EQ(heard, (std::vector<std::string>{first, "second"})) << "global click handler";
}

TEST_F(Buttons, TheSecondPathPressesAndReleasesWithItsParameters) {
    RecordingListener detail;
    element->addListener(&detail);
    std::vector<UIElement*> altPressed;
    UIPButton::setGlobalAltPressHandler([&](UIElement* pressed) { altPressed.push_back(pressed); });
    EXPECT_TRUE(touch(UIPButton::kAltPress, kInside));
    EXPECT_EQ(button->getState(), UIPButton::State::Pressed);
    EXPECT_TRUE(touch(UIPButton::kAltPress, kOutside)) << "held: still taken";
    EXPECT_FALSE(touch(UIPButton::kAltRelease, kInside)) << "inside: nothing";
    EXPECT_FALSE(touch(UIPButton::kAltRelease, kOutside));
    EXPECT_EQ(button->getState(), UIPButton::State::Normal);
    EXPECT_EQ(detail.events, (std::vector<std::string>{"2.2.1@screen.button", "2.7.1@screen.button"}));
    EXPECT_EQ(altPressed, (std::vector<UIElement*>{element}));

    button->setTouchFlag(true);
    EXPECT_FALSE(touch(UIPButton::kAltPress, kInside)) << "main touch only";
    UIPButton::setGlobalAltPressHandler(nullptr);
    element->removeListener(&detail);
}

TEST_F(Buttons, HidingCancelsThePress) {
    touch(0, kInside);
    element->setVisible(false);
    EXPECT_EQ(listener.codes, (std::vector<unsigned>{2, 7}));
    element->setVisible(true);
    EXPECT_FALSE(touch(2, kInside)) << "no longer pressed";
}

} // namespace
