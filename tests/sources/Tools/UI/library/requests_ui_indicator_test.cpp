// The busy indicator on the virtual clock: invisible through its delay, one
// for two starts, forgotten with its popup, the local black layer, and stops
// that never touch what is gone.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"

namespace requests_ui_indicator_test {

class RequestsIndicator : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        screen(1024, 768);
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        ui_lib::init();
        requests_ui_indicator::init();
    }
    void TearDown() override {
        requests_ui_indicator::release();
        UIAffectorsWrapper::shutdown();
        UILibraryEngine::TearDown();
    }
    void runFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += frames.step())
            frames.frame();
    }
    static UIElement* indicator() { return UIElement::getScreen()->findChild("__request_indicator"); }
};

TEST_F(RequestsIndicator, AShortRequestIsNeverSeenAndTwoStartsMakeOne) {
    requests_ui_indicator::start(UIElement::getScreen(), 0.3f, true, false);
    requests_ui_indicator::start(UIElement::getScreen(), 0.0f, false, false);
    UIElement* shown = indicator();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getNext() == nullptr || shown->getNext()->getName() != "__request_indicator", true);
    EXPECT_EQ(shown->getSize(), glm::vec2(1024.0f, 768.0f));
    EXPECT_EQ(shown->getChild("Black")->getSize(), glm::vec2(1024.0f, 768.0f));
    runFor(0.25f);
    EXPECT_EQ(shown->getFadeAlpha(), 0.0f);
    requests_ui_indicator::stop();
    EXPECT_FALSE(requests_ui_indicator::isShown());
    runFor(0.5f);

    // A longer wait fades it in.
    requests_ui_indicator::start(UIElement::getScreen(), 0.3f, false, false);
    runFor(0.8f);
    EXPECT_FLOAT_EQ(indicator()->getFadeAlpha(), 1.0f);
    EXPECT_EQ(indicator()->getChild("Black"), nullptr);
    requests_ui_indicator::stop();
}

TEST_F(RequestsIndicator, ALocalIndicatorGoesWithItsPopup) {
    UIElement* content = ui_tools::createElem("Content", 0, UIElement::getScreen(), 0, 0);
    content->setSize({400.0f, 300.0f});
    const unsigned freeBefore = UIAffectorsWrapper::getNumFree();
    requests_ui_indicator::start(content, 0.0f, true, true);
    ASSERT_TRUE(requests_ui_indicator::isShown());
    EXPECT_EQ(content->getChild("__request_indicator")->getChild("Black")->getSize(),
              glm::vec2(400.0f, 300.0f));
    EXPECT_EQ(content->getChild("__request_indicator")->getZOrder(), 1000);
    runFor(0.1f);
    content->destroy();
    frames.frame();
    EXPECT_FALSE(requests_ui_indicator::isShown());
    runFor(0.1f);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), freeBefore);
    // Another user takes the slots; a stop now must leave them alone.
    UIElement* other = ui_tools::createElem("Other", 0, UIElement::getScreen(), 0, 0);
    UIAffectorsWrapper* theirs = UIAffectorsWrapper::create(other, -1);
    ASSERT_NE(theirs, nullptr);
    requests_ui_indicator::stop();
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), freeBefore - 1);
    UIAffectorsWrapper::destroy(theirs);
    other->destroy();

    requests_ui_indicator::start(UIElement::getScreen(), 0.0f, false, false);
    EXPECT_NE(indicator(), nullptr);
    requests_ui_indicator::stop();
}

} // namespace requests_ui_indicator_test
