#include "TolmarEngine/native/ui/elems/UIElement.h"

#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteColorMatrix.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

using test_support::checkReport;
using test_support::logs;
using ui_test::ProbeProp;

namespace {

struct Counter : UIProp {
    static constexpr unsigned kType = 31;
    explicit Counter(UIElement* owner) : UIProp(owner, false) {}
    unsigned getType() const override { return kType; }
    void update(float) override { ++updates; }
    void onRelease() override {}
    int updates = 0;
};

class UITree : public ui_test::UIFixture {
protected:
    std::vector<std::string> childNames(const UIElement* parent) {
        std::vector<std::string> names;
        for (UIElement* child = parent->getFirstChild(); child; child = child->getNext())
            names.push_back(child->getName().data());
        return names;
    }
};

TEST_F(UITree, AlignmentAndAnchorPlaceTheElement) {
    UIElement* parent = box("parent", screen, {100, 100}, {300, 200});
    UIElement* child = UIElement::createChild("child", parent, 0, true);
    child->setSize({50, 40});
    child->setAlignHV(UIElement::AlignH::Right, UIElement::AlignV::Bottom);
    child->setAnchor(UIElement::Anchor::BottomRight);
    child->setPos({10, 20});
    EXPECT_EQ(child->getAbsPos(), glm::vec2(340, 240));

    // Moving the parent carries the child; a centred one follows the centre.
    parent->setPos({0, 0});
    EXPECT_EQ(child->getAbsPos(), glm::vec2(240, 140));
    child->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::Center);
    child->setPos({0, 0});
    EXPECT_EQ(child->getAbsCenter(), glm::vec2(150, 100));

    // setAbsPos lands where asked whatever the alignment.
    child->setAlignAndAnchor(UIElement::Align::BottomRight, UIElement::Anchor::TopLeft);
    child->setAbsPos({30, 50});
    EXPECT_EQ(child->getAbsPos(), glm::vec2(30, 50));
}

TEST_F(UITree, SiblingsStayInZOrderAndEqualZKeepsInsertionOrder) {
    UIElement* parent = box("parent", screen, {0, 0}, {10, 10});
    UIElement::createChild("a", parent, 1, true);
    UIElement* b = UIElement::createChild("b", parent, 0, true);
    UIElement::createChild("c", parent, 1, true);
    UIElement::createChild("d", parent, 0, true);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    b->setZOrder(0);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"})) << "unchanged z stays put";
    b->setZOrder(1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "a", "c", "b"}));
}

TEST_F(UITree, VisibilityDescentStopsAtAnAlreadyInvisibleElement) {
    UIElement* top = box("top", screen, {0, 0}, {10, 10});
    UIElement* middle = box("middle", top, {0, 0}, {10, 10});
    UIElement* leaf = box("leaf", middle, {0, 0}, {10, 10});
    auto* middleProbe = middle->getProp<ProbeProp>();
    auto* leafProbe = leaf->getProp<ProbeProp>();

    middle->setVisible(false); // the leaf goes with it
    leaf->setVisible(true);
    top->setVisible(false);
    EXPECT_TRUE(leaf->isVisible()) << "the descent stopped at the invisible middle";
    middle->setVisible(false);
    EXPECT_EQ(middleProbe->visibleCalls, (std::vector<bool>{false})) << "already invisible: nothing at all";
    EXPECT_EQ(leafProbe->visibleCalls, (std::vector<bool>{false, true}));
}

TEST_F(UITree, HideReasonsAddUpAndClearingOneTellsNoProp) {
    UIElement* element = box("e", screen, {0, 0}, {10, 10});
    auto* probe = element->getProp<ProbeProp>();
    element->setHidden(true, 3);
    element->setHidden(true, 5);
    element->setHidden(false, 3);
    EXPECT_TRUE(element->isHidden());
    EXPECT_EQ(probe->visibleCalls, (std::vector<bool>{false}));
    element->setHidden(false, 5);
    EXPECT_EQ(probe->visibleCalls, (std::vector<bool>{false, true}));

    // A child with its own reason added under a hidden parent keeps both.
    UIElement* parent = box("parent", screen, {0, 0}, {10, 10});
    parent->setHidden(true, 1);
    UIElement* child = UIElement::create("child", true);
    child->setHidden(true, 4);
    parent->addChild(child);
    EXPECT_EQ(child->getHiddenMask(), (1 << 1) | (1 << 4));
}

TEST_F(UITree, PropSpritesFollowGlobalZAndColourMatrix) {
    UIElement* parent = box("parent", screen, {0, 0}, {10, 10}, 100);
    UIElement* element = box("e", parent, {0, 0}, {10, 10}, 20);
    auto* image = element->getProp<UIPImage>();
    Sprite* sprite = image->createSprite(materials[0], 2);
    EXPECT_EQ(sprite->getLayer(), 122);
    EXPECT_EQ(sprite->getShaderInfo()->getType(), SSIT_DEFAULT) << "an untouched colour matrix";
    Sprite::destroy(sprite);

    element->setHue(0.3f, false);
    sprite = image->createSprite(materials[0], 0);
    EXPECT_EQ(sprite->getShaderInfo()->getType(), SSIT_COLOR_MATRIX);
    Sprite::destroy(sprite);

    // Pushing z reaches the image's own sprite.
    image->setMaterial(materials[0]);
    parent->setZOrder(5);
    EXPECT_EQ(image->getSprite()->getLayer(), 25);
}

TEST_F(UITree, ColourMatrixWithinToleranceDoesNothingAnywhere) {
    UIElement* parent = box("parent", screen, {0, 0}, {10, 10});
    UIElement* child = box("child", parent, {0, 0}, {10, 10});
    parent->setColorMatrix(0.0005f, -1.0005f, 0.0f, true);
    EXPECT_FALSE(parent->isColorMatrixUsed());
    EXPECT_FALSE(child->isColorMatrixUsed());
    parent->setColorMatrix(0.5f, -1.0f, 0.0f, true);
    EXPECT_TRUE(child->isColorMatrixUsed());
    EXPECT_EQ(child->getHue(), 0.5f);
}

TEST_F(UITree, DestroyedElementsStayReadableUntilTheNextFrameStep) {
    UIElement* parent = box("parent", screen, {0, 0}, {10, 10});
    UIElement* child = box("child", parent, {0, 0}, {10, 10});
    auto* probe = child->getProp<ProbeProp>();
    parent->destroy();
    EXPECT_TRUE(probe->released);
    EXPECT_EQ(probe->getOwner(), nullptr);
    EXPECT_STREQ(parent->getName().data(), "parent__deleted");
    EXPECT_STREQ(child->getName().data(), "child__deleted");
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(parent->getFirstChild(), nullptr);
    EXPECT_EQ(screen->getChild("parent"), nullptr);
    parent->destroy();
    UIElement::destroyElement(nullptr);
    EXPECT_STREQ(parent->getName().data(), "parent__deleted") << "a second destroy does nothing";
    frameStep(); // ASan sees any later read of the freed elements
    EXPECT_EQ(screen->getFirstChild(), nullptr);
}

TEST_F(UITree, ListenersAreToldOfTheDestructionOnce) {
    struct Watcher : UIElement::Listener {
        void onElementDestroyed(UIElement* element) override { destroyed.push_back(element); }
        std::vector<UIElement*> destroyed;
    } watcher;
    UIElement* element = box("e", screen, {0, 0}, {10, 10});
    element->addListener(&watcher);
    element->destroy();
    element->destroy();
    EXPECT_EQ(watcher.destroyed, (std::vector<UIElement*>{element}));
}

TEST_F(UITree, LookUpsAndPaths) {
    UIElement* a = box("a", screen, {0, 0}, {10, 10});
    UIElement* b = box("b", a, {0, 0}, {10, 10});
    UIElement* c = box("c", b, {0, 0}, {10, 10});
    struct Case {
        const char* path;
        UIElement* found;
    };
    for (const Case& test : {Case{"a.b.c", c}, Case{"a.b", b}, Case{"a..c", nullptr}, Case{"", nullptr},
                             Case{"a.x", nullptr}, Case{"a.b.c.d", nullptr}})
        EXPECT_EQ(screen->getChildByPath(test.path), test.found) << test.path;
    EXPECT_EQ(screen->getChild(""), nullptr);
    EXPECT_EQ(screen->findChild("c"), c);

    String path;
    c->getPath(path);
    EXPECT_STREQ(path.data(), "screen.a.b.c");
    path = "x";
    c->getPath(path, a);
    EXPECT_STREQ(path.data(), "x.b.c");

    const std::string longName(64, 'n');
    logs().expectLog(checkReport("dotPos - parsePos < ARR_SZ(elemName)"));
    EXPECT_EQ(screen->getChildByPath(longName.c_str()), nullptr);
}

TEST_F(UITree, TreeMisuseIsReportedAndChangesNothing) {
    UIElement* a = box("a", screen, {0, 0}, {10, 10});
    UIElement* b = box("b", a, {0, 0}, {10, 10});
    logs().expectLog(checkReport("parent != child"));
    logs().expectLog(checkReport("child && child->mParent == this"));
    logs().expectLog(checkReport("child"));
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr) << "detached from its old parent";
    EXPECT_EQ(b->getParent(), a);
    screen->removeChild(b);
    screen->addChild(nullptr);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(logs().count(checkReport("parent != child")), 1u);
    a->destroy(); // detached elements are their maker's to end
}

TEST_F(UITree, ScaleToSizeScalesChildrenAndCountsAZeroSizeAsOne) {
    UIElement* parent = box("parent", screen, {10, 10}, {100, 50});
    UIElement* child = box("child", parent, {20, 10}, {40, 20});
    parent->scaleToSize({200, 100}, false);
    EXPECT_EQ(child->getSize(), glm::vec2(80, 40));
    EXPECT_EQ(child->getPos(), glm::vec2(40, 20));
    EXPECT_EQ(child->getAbsPos(), glm::vec2(50, 30));

    UIElement* empty = box("empty", screen, {0, 0}, {0, 0});
    UIElement* inner = box("inner", empty, {0, 0}, {2, 3});
    empty->scaleToSize({5, 5}, false);
    EXPECT_EQ(inner->getSize(), glm::vec2(10, 15)) << "ratio 5 / 1";

    parent->scaleToSize({100, 50}, true);
    EXPECT_EQ(parent->getAbsCenter(), glm::vec2(110, 60)) << "the centre stays";
}

TEST_F(UITree, ScaleToSizeKeepsTheCentreForEveryAlignmentAndAnchor) {
    UIElement* parent = box("parent", screen, {0, 0}, {400, 300});
    struct Case {
        unsigned align;
        unsigned anchor;
        glm::vec2 centre;
    };
    // Centres of a 50 × 40 box at (10, 20) in a 400 × 300 parent.
    const Case cases[] = {
        {0, 0, {35, 40}},  {0, 4, {10, 20}},   {0, 8, {-15, 0}},   {1, 1, {210, 40}},  {2, 2, {365, 40}},
        {2, 8, {365, 0}},  {3, 3, {35, 170}},  {4, 4, {210, 170}}, {4, 0, {235, 190}}, {5, 5, {365, 170}},
        {6, 6, {35, 260}}, {7, 7, {210, 260}}, {8, 8, {365, 260}}, {8, 0, {415, 300}}, {8, 4, {390, 280}},
    };
    for (const Case& c : cases) {
        UIElement* child = UIElement::createChild("child", parent, 0, true);
        child->setSize({50, 40});
        child->setAlignAndAnchor(c.align, c.anchor);
        child->setPos({10, 20});
        EXPECT_EQ(child->getAbsCenter(), c.centre) << c.align << " " << c.anchor;
        child->scaleToSize({100, 80}, true);
        EXPECT_EQ(child->getSize(), glm::vec2(100, 80));
        EXPECT_EQ(child->getAbsCenter(), c.centre) << c.align << " " << c.anchor;
        child->scaleToSize({30, 10}, true);
        EXPECT_EQ(child->getAbsCenter(), c.centre) << c.align << " " << c.anchor;
        child->destroy();
    }
}

TEST_F(UITree, MovingWithoutChildrenKeepsTheChildrenInPlace) {
    UIElement* parent = box("parent", screen, {10, 10}, {100, 50});
    UIElement* left = box("left", parent, {5, 5}, {10, 10});
    UIElement* right = box("right", parent, {5, 5}, {10, 10});
    right->setAlignHV(UIElement::AlignH::Right, UIElement::AlignV::Bottom);
    const glm::vec2 leftAt = left->getAbsPos();
    const glm::vec2 rightAt = right->getAbsPos();
    parent->setPos({30, 40}, false);
    EXPECT_EQ(parent->getAbsPos(), glm::vec2(30, 40));
    EXPECT_EQ(left->getAbsPos(), leftAt);
    EXPECT_EQ(right->getAbsPos(), rightAt);
    parent->setPos({0, 0}, true);
    EXPECT_EQ(left->getAbsPos(), leftAt - glm::vec2(30, 40));
}

TEST_F(UITree, UpdatesSkipHiddenAndDisabledSubtrees) {
    UIElement* parent = box("parent", screen, {0, 0}, {10, 10});
    UIElement* child = box("child", parent, {0, 0}, {10, 10});
    auto* counter = child->getProp<Counter>();
    screen->updateProps(0.1f);
    parent->setDisabled(true, false);
    screen->updateProps(0.1f);
    parent->setDisabled(false, false);
    parent->setHidden(true, 0);
    screen->updateProps(0.1f);
    EXPECT_EQ(counter->updates, 1);
}

} // namespace
