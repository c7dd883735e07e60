#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/sources/Tools/tools_engine.h"
#include "tests/support/base/check_text.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace ui_affectors_test {

using test_support::logs;
using tools_test::kUIEffectsQueue;

constexpr float kForever = std::numeric_limits<float>::infinity();

// Counts its updates and its release; ends after a given number of updates.
class ProbeAffector : public UIAffectorsWrapper::UIAffector {
public:
    ProbeAffector(int* released, int updates = 1000) : mReleased(released), mLeft(updates) {}
    void release() override {
        ++*mReleased;
        delete this;
    }
    bool update(UIAffectorsWrapper*, float) override { return mLeft-- > 0; }
    UIAffector* clone() const override { return new ProbeAffector(*this); }
    float getEnd() const override { return 1.0f; }

private:
    int* mReleased;
    int mLeft;
};

class UIAffectors : public tools_test::ToolsEngine {
protected:
    void SetUp() override {
        ToolsEngine::SetUp();
        data.copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/DejaVuSans.ttf");
        startEngine(data.path());
        ASSERT_TRUE(textRenderer::loadFont("Bender", "fonts/DejaVuSans.ttf"));
        UIAffectorsWrapper::init(kUIEffectsQueue);
        element = box("panel");
    }
    void TearDown() override {
        UIAffectorsWrapper::shutdown();
        ToolsEngine::TearDown();
    }
    static UIElement* box(const char* name) {
        UIElement* e = UIElement::createChild(name, UIElement::getScreen(), 0, true);
        e->setSize({100.0f, 50.0f});
        e->setPos({10.0f, 20.0f});
        return e;
    }
    // Records the order of the callbacks of a wrapper.
    void watch(UIAffectorsWrapper* wrapper) {
        wrapper->endCallback = [this](UIAffectorsWrapper*) { calls.push_back("end"); };
        wrapper->finishCallback = [this](UIAffectorsWrapper*) { calls.push_back("finish"); };
    }
    static std::string drawnText() {
        std::string out;
        for (uint32_t c : textRenderer::getDrawnCodePoints())
            string_tools::appendUtf8(out, c);
        return out;
    }

    tools_test::DataFolder data;
    UIElement* element = nullptr;
    std::vector<std::string> calls;
    // Outlives the test's body: the affectors still running are released at
    // the wrapper's shutdown, in TearDown.
    int released = 0;
};

TEST_F(UIAffectors, A33rdAffectorIsReleasedAndTheOthersKeepRunning) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    for (unsigned i = 0; i < UIAffectorsWrapper::kMaxAffectors; ++i)
        ASSERT_TRUE(wrapper->addAffector(new ProbeAffector(&released)));
    logs().expectLog("mAffectors.canAdd()");
    EXPECT_FALSE(wrapper->addAffector(new ProbeAffector(&released)));
    EXPECT_EQ(released, 1);
    frames.frame();
    EXPECT_EQ(wrapper->getNumAffectors(), 32u);
}

TEST_F(UIAffectors, AWrapperLeftWithoutAffectorsEndsAtItsFirstUpdateEndBeforeFinish) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    watch(wrapper);
    // Finished at step 0: applied inside addAffector and released.
    EXPECT_TRUE(wrapper->addAffector(new AlphaUIAffector(false, false, 0, 0.0f, 0.0f, 1.0f, 0.5f)));
    EXPECT_EQ(element->getAlpha(), 0.5f);
    EXPECT_EQ(wrapper->getNumAffectors(), 0u);
    EXPECT_TRUE(calls.empty());
    frames.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "finish"}));
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize);
}

TEST_F(UIAffectors, FinishCompletesEveryRangeButNotAWrapperThatLoops) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    watch(wrapper);
    wrapper->addAffector(new AlphaUIAffector(false, true, 0, 0.0f, kForever, 1.0f, 0.25f));
    wrapper->addAffector(new PositionUIAffector({0.0f, 0.0f}, {300.0f, 40.0f}, true, 2, 1.0f, kForever));
    UIAffectorsWrapper::finish(wrapper);
    EXPECT_EQ(element->getFadeAlpha(), 0.25f);
    EXPECT_EQ(element->getPos(), glm::vec2(300.0f, 40.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "finish"}));
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize);

    calls.clear();
    UIAffectorsWrapper* looping = UIAffectorsWrapper::create(element, -1);
    watch(looping);
    looping->addAffector(new AlphaUIAffector(false, false, 0, 0.0f, kForever, 1.0f, 0.75f));
    looping->addAffector(new LoopAnotherUIAffector(new VisibleUIAffector(true, 0.0f), 0.5f, 0.5f));
    UIAffectorsWrapper::finish(looping);
    EXPECT_EQ(element->getAlpha(), 0.75f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(looping->getNumAffectors(), 1u);
    frames.frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(UIAffectors, AnElementDestroyedFirstGivesOnlyTheEndCallback) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    watch(wrapper);
    wrapper->addAffector(new AlphaUIAffector(false, false, 0, 0.0f, 10.0f, 1.0f, 0.0f));
    UIElement::destroyElement(element);
    frames.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize);
}

TEST_F(UIAffectors, Flag2DestroysTheElementWithTheWrapper) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT);
    wrapper->addAffector(new VisibleUIAffector(false, 0.1f));
    frames.frame();
    EXPECT_EQ(UIElement::getScreen()->getChild("panel"), nullptr);
}

TEST_F(UIAffectors, CounterWritesOnlyChangedValuesAndNeverTheStart) {
    UIPText* text = element->getProp<UIPText>();
    text->setup("-", "Bender", 20, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    wrapper->addAffector(new CounterUIAffector(0, 7, "x%s", 0, 0.0f, 2.0f));
    std::vector<std::string> shown;
    for (int frame = 0; frame < 20; ++frame) {
        frames.frame(); // 16 steps over the range: at most one new value each
        if (drawnText() != (shown.empty() ? "-" : shown.back()))
            shown.push_back(drawnText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"x1", "x2", "x3", "x4", "x5", "x6", "x7"}));
}

TEST_F(UIAffectors, TheOffsetFormStartsWhereTheElementStandsWhenItsRangeStarts) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    wrapper->addAffector(new PositionUIAffector({100.0f, 0.0f}, false, 0, 0.25f, 0.5f));
    frames.frame();
    element->setPos({30.0f, 20.0f}); // moved before the range starts
    frames.frame();                  // 0.25: started
    EXPECT_EQ(element->getPos(), glm::vec2(30.0f, 20.0f));
    frames.frame();
    EXPECT_EQ(element->getPos(), glm::vec2(80.0f, 20.0f));
    frames.frame();
    EXPECT_EQ(element->getPos(), glm::vec2(130.0f, 20.0f));
}

TEST_F(UIAffectors, BarsFillToAtMostAHundredFromWhereTheyStand) {
    UIPBar* bar = element->getProp<UIPBar>();
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    wrapper->addAffector(new ProgressBarUIAffector(0u, 150u, 0, 0.0f, 0.5f));
    frames.frame();
    EXPECT_EQ(bar->getValue(), 25.0f);
    frames.frame();
    frames.frame();
    frames.frame();
    EXPECT_EQ(bar->getValue(), 100.0f);

    bar->setValue(40.0f);
    UIAffectorsWrapper* refill = UIAffectorsWrapper::create(element, -1);
    refill->addAffector(new ProgressBarUIAffector(60u, 0, 0.25f, 0.75f));
    bar->setValue(20.0f); // before the range starts: the fill starts here
    frames.frame();
    frames.frame();
    EXPECT_EQ(bar->getValue(), 20.0f);
    frames.frame();
    EXPECT_EQ(bar->getValue(), 30.0f);
}

TEST_F(UIAffectors, DynamicScrollEndsAtTheEndOfTheList) {
    // Three items of 40 in a list of 100: 20 to scroll.
    UIPDynamicScroller* list = element->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Horizontal, 10);
    list->setup(
        [](unsigned) {
            UIElement* item = UIElement::create("Item", true);
            item->setSize({40.0f, 50.0f});
            return item;
        },
        [](unsigned index) { return index < 3; }, 0, false);
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    watch(wrapper);
    wrapper->addAffector(new DynamicScrollUIAffector(0.0f, 10.0f, 40.0f));
    frames.frame();
    EXPECT_EQ(list->findItem(0)->getPos().x, -5.0f);
    for (int frame = 0; frame < 10 && calls.empty(); ++frame)
        frames.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "finish"}));
    EXPECT_EQ(list->findItem(2)->getPos().x + 40.0f, 95.0f);
}

TEST_F(UIAffectors, The513thCreateOnTheEffectsQueueAnswersNull) {
    for (int i = 0; i < 512; ++i)
        ASSERT_NE(UIAffectorsWrapper::create(box("item"), -1), nullptr) << i;
    EXPECT_EQ(UIAffectorsWrapper::create(box("item"), -1), nullptr);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize - 512);
}

TEST_F(UIAffectors, AWrapperTheElementCannotListenToIsRefused) {
    std::vector<UIAffectorsWrapper*> wrappers;
    for (unsigned i = 0; i < UIElement::kMaxListeners; ++i)
        wrappers.push_back(UIAffectorsWrapper::create(element, -1));
    ASSERT_EQ(std::count(wrappers.begin(), wrappers.end(), nullptr), 0);
    logs().expectLog(test_support::checkReport("mListeners.canAdd()"));
    EXPECT_EQ(UIAffectorsWrapper::create(element, -1), nullptr);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize - UIElement::kMaxListeners);
    UIElement::destroyElement(element);
    element = nullptr;
    frames.frame();
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize)
        << "each heard the destruction";
}

TEST_F(UIAffectors, ASecondGiveBackIsReportedAndHarmless) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
    UIAffectorsWrapper* kept = wrapper;
    UIAffectorsWrapper::destroy(wrapper);
    EXPECT_EQ(wrapper, nullptr);
    logs().expectLog("gWrapperPool.isInUse(ending)");
    UIAffectorsWrapper::destroy(kept);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize);

    // Destroyed from its own finish callback: given back once its update is over.
    UIAffectorsWrapper* self = UIAffectorsWrapper::create(element, -1);
    self->finishCallback = [&self](UIAffectorsWrapper*) { UIAffectorsWrapper::destroy(self); };
    frames.frame();
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize);
    // The next two takes are different slots: nothing sits on the free stack twice.
    UIAffectorsWrapper* first = UIAffectorsWrapper::create(element, -1);
    UIAffectorsWrapper* second = UIAffectorsWrapper::create(box("other"), -1);
    EXPECT_NE(first, second);
}

} // namespace ui_affectors_test
