#include "TolmarEngine/native/ui/elems/UIElement.h"

#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

using test_support::checkReport;
using test_support::logs;
using ui_test::ProbeProp;
using ui_test::RecordingListener;
using ui_test::touchAt;

namespace {

class TouchDispatch : public ui_test::UIFixture {
protected:
    // A touch-interested element whose probe takes every touch when `takes`.
    ProbeProp* toucher(const char* name, UIElement* parent, int z, bool takes) {
        UIElement* element = box(name, parent, {0, 0}, {100, 100}, z);
        auto* probe = element->getProp<ProbeProp>();
        probe->takes = [this, takes, element](InputEvent&) {
            order.push_back(element->getName().data());
            return takes;
        };
        return probe;
    }
    bool dispatch() {
        InputEvent touch = touchAt(0, {10, 10});
        return screen->dispatchTouch(touch);
    }

    std::vector<std::string> order;
};

TEST_F(TouchDispatch, HigherGlobalZFirstAndOfEqualZTheLaterInTheWalk) {
    // Global z: p 5, x 5 (child of p), q 5, low 1, hi 9.
    UIElement* p = box("p", screen, {0, 0}, {100, 100}, 5);
    toucher("x", p, 0, false);
    toucher("q", screen, 5, false);
    toucher("low", screen, 1, false);
    toucher("hi", screen, 9, false);
    toucher("p2", p, 0, false);
    EXPECT_FALSE(dispatch());
    EXPECT_EQ(order, (std::vector<std::string>{"hi", "q", "p2", "x", "low"}));

    order.clear();
    toucher("last", screen, 5, true);
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(order, (std::vector<std::string>{"hi", "last"}));
}

TEST_F(TouchDispatch, TheOrderIsAStableSortOfTheWalkByGlobalZ) {
    // Random trees with more distinct global z values than the queue keeps
    // tails for; the oracle is std::stable_sort over the depth-first walk.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        UIElement* page = box("page", screen, {0, 0}, {100, 100});
        std::vector<UIElement*> made{page};
        for (int i = 0; i < 150; ++i) {
            UIElement* parent = made[random() % made.size()];
            const int z = int(random() % 40) - 10;
            const std::string name = "e" + std::to_string(i);
            UIElement* element = random() % 3 == 0 ? box(name.c_str(), parent, {0, 0}, {1, 1}, z)
                                                   : toucher(name.c_str(), parent, z, false)->getOwner();
            made.push_back(element);
        }
        struct Walked {
            std::string name;
            int z;
        };
        std::vector<Walked> walk;
        std::function<void(UIElement*)> visit = [&](UIElement* parent) {
            for (UIElement* child = parent->getFirstChild(); child; child = child->getNext()) {
                if (child->hasTouchProps())
                    walk.push_back({child->getName().data(), child->getGlobalZOrder()});
                visit(child);
            }
        };
        visit(page);
        std::stable_sort(walk.begin(), walk.end(),
                         [](const Walked& a, const Walked& b) { return a.z < b.z; });
        std::vector<std::string> expected;
        for (auto it = walk.rbegin(); it != walk.rend(); ++it)
            expected.push_back(it->name);

        order.clear();
        InputEvent touch = touchAt(0, {1, 1});
        EXPECT_FALSE(page->dispatchTouch(touch));
        EXPECT_EQ(order, expected);
        page->destroy();
        frameStep();
    }
}

TEST_F(TouchDispatch, HiddenAndDisabledElementsAreLeftOutButNotTheirChildren) {
    ProbeProp* hidden = toucher("hidden", screen, 3, true);
    hidden->getOwner()->setVisible(false);
    ProbeProp* disabled = toucher("disabled", screen, 2, true);
    disabled->getOwner()->setDisabled(true, false);
    toucher("inner", disabled->getOwner(), 0, false);
    toucher("masked", screen, 1, true);
    UIElement* masked = screen->getChild("masked");
    masked->setHidden(true, 2);
    EXPECT_FALSE(dispatch());
    EXPECT_EQ(order, (std::vector<std::string>{"inner"}));
}

TEST_F(TouchDispatch, TouchAfterTakenSeesTheTouchAndItsAnswerIsIgnored) {
    toucher("button", screen, 5, true);
    ProbeProp* scroller = toucher("scroller", screen, 1, false);
    scroller->getOwner()->setTouchAfterTaken(true);
    ProbeProp* plain = toucher("plain", screen, 0, false);
    EXPECT_TRUE(dispatch());
    EXPECT_EQ(order, (std::vector<std::string>{"button", "scroller"}));
    EXPECT_EQ(plain->touches, 0);
}

TEST_F(TouchDispatch, AnElementDestroyedDuringTheDispatchIsSkipped) {
    ProbeProp* below = toucher("below", screen, 1, true);
    ProbeProp* top = toucher("top", screen, 2, false);
    top->takes = [below](InputEvent&) {
        below->getOwner()->destroy();
        return false;
    };
    EXPECT_FALSE(dispatch());
    EXPECT_EQ(below->touches, 0);
    frameStep();
}

TEST_F(TouchDispatch, NestedDispatchAndPoolGrowthLeaveThePoolFree) {
    // More touch elements than one pool page holds, and a prop that dispatches
    // into content of its own; the pool's checks report any entry not given back.
    for (int i = 0; i < 300; ++i)
        toucher("many", screen, i % 7, false);
    UIElement* content = UIElement::create("content", true);
    ProbeProp* inner = toucher("inner", content, 0, true);
    ProbeProp* scroller = toucher("scroller", screen, 50, false);
    bool nested = false;
    scroller->takes = [&](InputEvent& touch) {
        nested = content->dispatchTouch(touch);
        return nested;
    };
    EXPECT_TRUE(dispatch());
    EXPECT_TRUE(nested);
    EXPECT_EQ(inner->touches, 1);
    EXPECT_EQ(order.size(), 1u) << "taken at the scroller";
    order.clear();
    EXPECT_TRUE(dispatch());
    content->destroy();
}

// Consumes every event but answers false to clicks.
struct Answering : RecordingListener {
    bool onUIEvent(UIElement* sender, const String& path, unsigned type, unsigned code,
                   uint64_t param) override {
        RecordingListener::onUIEvent(sender, path, type, code, param);
        return true;
    }
    bool onButtonClick(UIElement*, const String& path) override {
        clicks.push_back(path.data());
        return false;
    }
    std::vector<std::string> clicks;
};

// Listeners outlive the elements, which the fixture's tear-down destroys.
class UIEvents : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        a = box("a", screen, {0, 0}, {10, 10});
        b = box("b", a, {0, 0}, {10, 10});
        c = box("c", b, {0, 0}, {10, 10});
    }
    UIElement* a = nullptr;
    UIElement* b = nullptr;
    UIElement* c = nullptr;
    RecordingListener onScreen, onA, onC;
    Answering onB;
    RecordingListener listeners[5];
};

TEST_F(UIEvents, PathsAreRelativeToEachListeningAncestor) {
    screen->addListener(&onScreen);
    a->addListener(&onA);
    c->addListener(&onC);
    EXPECT_FALSE(c->sendEvent(c, 2, 7, 42));
    EXPECT_EQ(onC.events, (std::vector<std::string>{"2.7.42@screen.a.b.c"}));
    EXPECT_EQ(onA.events, (std::vector<std::string>{"2.7.42@b.c"}));
    EXPECT_EQ(onScreen.events, (std::vector<std::string>{"2.7.42@a.b.c"}));
}

TEST_F(UIEvents, TheClickAnswerReplacesTheEventAnswer) {
    b->addListener(&onB);
    a->addListener(&onA);

    EXPECT_FALSE(c->sendEvent(c, 2, 1, 0)) << "the click's own answer was false";
    EXPECT_EQ(onB.clicks, (std::vector<std::string>{"c"}));
    EXPECT_EQ(onA.codes, (std::vector<unsigned>{1}));

    EXPECT_TRUE(c->sendEvent(c, 2, 2, 0)) << "not a click: the event answer stands";
    EXPECT_TRUE(c->sendEvent(c, 3, 1, 0)) << "code 1 of another prop type is no click";
    EXPECT_EQ(onA.codes, (std::vector<unsigned>{1}));
}

TEST_F(UIEvents, AHandlerThatConsumesStopsTheEventBeforeTheListeners) {
    c->addListener(&onC);
    std::vector<unsigned> handled;
    c->setEventHandler([&](unsigned, unsigned code, uint64_t) {
        handled.push_back(code);
        return code == 1;
    });
    EXPECT_TRUE(c->sendEvent(c, 2, 1, 0));
    EXPECT_FALSE(c->sendEvent(c, 2, 7, 0));
    EXPECT_EQ(handled, (std::vector<unsigned>{1, 7}));
    EXPECT_EQ(onC.codes, (std::vector<unsigned>{7}));

    // Only the sender's own handler is asked.
    b->setEventHandler([](unsigned, unsigned, uint64_t) { return true; });
    EXPECT_FALSE(c->sendEvent(c, 2, 9, 0));
    c->setEventHandler(nullptr);
    EXPECT_FALSE(c->sendEvent(c, 2, 1, 0)) << "a click nobody takes is false at the root";
}

TEST_F(UIEvents, ListenerListMisuseIsReported) {
    logs().expectLog(checkReport("index < 0"));
    logs().expectLog(checkReport("mListeners.canAdd()"));
    for (RecordingListener& listener : listeners)
        c->addListener(&listener);
    c->addListener(&listeners[0]);
    EXPECT_EQ(logs().count(checkReport("mListeners.canAdd()")), 1u);
    EXPECT_EQ(logs().count(checkReport("index < 0")), 1u);
    c->removeListener(&listeners[0]);
    c->sendEvent(c, 2, 7, 0);
    EXPECT_TRUE(listeners[0].codes.empty());
    EXPECT_EQ(listeners[1].codes.size(), 1u);
    EXPECT_TRUE(listeners[4].codes.empty()) << "never added";
}

} // namespace
