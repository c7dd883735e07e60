// The game's destroy-callback, on-demand-builder, custom-data and
// events-listener props on a live element tree.
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPEventsListener.h"
#include "sources/Tools/UI/props/UIPOnDemandBuilder.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <string>
#include <vector>

namespace ui_game_props {

using test_support::logs;

class GameProps : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        screen(320, 200);
        list = ui_tools::createElem("List", 0, UIElement::getScreen(), 0, 0);
    }
    void TearDown() override {
        list->destroy();
        UIEngine::TearDown();
    }
    // A 50 × 50 item at x inside the list, its builder counting its runs.
    UIElement* item(float x, int& builds) {
        UIElement* made = ui_tools::createElem("Item", 0, list, 0, 0);
        made->setSize({50.0f, 50.0f});
        made->setPos({x, 0.0f});
        UIPOnDemandBuilder* builder = made->getProp<UIPOnDemandBuilder>();
        builder->setBuilder([&builds, made](UIElement* owner) { builds += owner == made; });
        return made;
    }
    void scrollTo(float x) { list->setPos({x, 0.0f}); }

    UIElement* list = nullptr;
};

TEST_F(GameProps, AnItemIsBuiltOnceWhenItsLeftEdgeReachesTheScreen) {
    int builds = 0;
    UIElement* card = item(330.0f, builds);
    scrollTo(-5.0f); // left edge at 325: still right of the screen
    EXPECT_EQ(builds, 0);
    scrollTo(-10.0f); // left edge at 320, the screen's width
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(card->findProp<UIPOnDemandBuilder>()->isBuilt());
    scrollTo(-500.0f);
    scrollTo(-100.0f);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(card->hasTouchProps());
}

TEST_F(GameProps, ASuspendedBuilderWaitsForResumeAndAMove) {
    int builds = 0;
    UIElement* card = ui_tools::createElem("Card", 0, list, 0, 0);
    card->setSize({50.0f, 50.0f});
    UIPOnDemandBuilder* builder = card->getProp<UIPOnDemandBuilder>();
    builder->suspend();
    builder->setBuilder([&builds](UIElement*) { ++builds; });
    card->setPos({10.0f, 10.0f});
    EXPECT_EQ(builds, 0);
    builder->resume();
    EXPECT_EQ(builds, 0);
    scrollTo(1.0f);
    EXPECT_EQ(builds, 1);
}

TEST_F(GameProps, AnEmptyBuilderMarksBuiltAndANewOneWaitsAgain) {
    UIElement* card = ui_tools::createElem("Card", 0, list, 0, 0);
    card->setSize({50.0f, 50.0f});
    UIPOnDemandBuilder* builder = card->getProp<UIPOnDemandBuilder>();
    builder->setBuilder(nullptr);
    EXPECT_TRUE(builder->isBuilt());
    int builds = 0;
    builder->setBuilder([&builds](UIElement*) { ++builds; });
    EXPECT_FALSE(builder->isBuilt());
    scrollTo(2.0f);
    EXPECT_EQ(builds, 1);
    // Even after a build, a new builder runs on the next check on screen.
    builder->setBuilder([&builds](UIElement*) { builds += 10; });
    scrollTo(3.0f);
    EXPECT_EQ(builds, 11);
}

TEST_F(GameProps, ADestroyCallbackRunsOnceWithTheLiveElement) {
    UIElement* marker = ui_tools::createElem("Marker", 0, list, 0, 0);
    std::vector<std::string> calls;
    UIPDestroyCallback* callback = marker->getProp<UIPDestroyCallback>();
    callback->setCallback([&calls](UIElement*) { calls.push_back("first"); });
    // One prop per element: the second setting replaces the first.
    EXPECT_EQ(marker->getProp<UIPDestroyCallback>(), callback);
    marker->getProp<UIPDestroyCallback>()->setCallback([&calls, marker](UIElement* element) {
        calls.push_back(element == marker && !element->isDeleted() && element->getParent()
                            ? "second, whole"
                            : "second, broken");
    });
    EXPECT_FALSE(marker->hasTouchProps());
    marker->destroy();
    marker->destroy();
    list->destroy();
    EXPECT_EQ(calls, std::vector<std::string>{"second, whole"});
    list = ui_tools::createElem("List", 0, UIElement::getScreen(), 0, 0);
}

TEST_F(GameProps, CustomDataKeepsItsTypeAgainstRefusedTypes) {
    UIElement* card = ui_tools::createElem("Card", 0, list, 0, 0);
    UIPCustomData* data = card->getProp<UIPCustomData>();
    EXPECT_EQ(data->getDataType(), UIPCustomData::Type::Num);
    EXPECT_FALSE(data->getRewardItem().isValid());
    data->setType(UIPCustomData::Type::Int2, 17);

    const std::string enumReport = test_support::checkReport("!\"Invalid \" \"Type\" \" enum value!!!\"");
    const std::string rewardReport = test_support::checkReport("type != Type::RewardItem");
    logs().expectLog(enumReport);
    logs().expectLog(rewardReport);
    data->setType(UIPCustomData::Type::RewardItem, 3);
    data->setType(static_cast<UIPCustomData::Type>(5), 4);
    EXPECT_EQ(logs().count(rewardReport), 1u);
    EXPECT_EQ(logs().count(enumReport), 1u);
    EXPECT_EQ(logs().count("value '5'"), 1u);
    EXPECT_EQ(data->getDataType(), UIPCustomData::Type::Int2);
    EXPECT_EQ(data->getValue(), 17);

    const gameAPI::RewardItem gold(gameAPI::resource::Type(1), 250);
    data->setRewardItem(gold);
    EXPECT_EQ(data->getDataType(), UIPCustomData::Type::RewardItem);
    EXPECT_EQ(data->getRewardItem(), gold);
    EXPECT_EQ(data->getRewardItem().getResource().amount, 250u);
    EXPECT_EQ(data->getValue(), 17);
    EXPECT_EQ(card->findProp<UIPCustomData>()->getType(), 34u);
}

TEST_F(GameProps, AnEventsListenerHearsItsEventsUntilReplacedOrItsElementGoes) {
    constexpr unsigned short kFirst = 298;
    constexpr unsigned short kSecond = 299;
    UIElement* panel = ui_tools::createElem("Panel", 0, list, 0, 0);
    std::vector<std::string> heard;
    auto record = [&heard](const char* what) {
        return [&heard, what](void* param) {
            heard.push_back(std::string(what) +
                            (param ? " " + std::to_string(*static_cast<int*>(param)) : ""));
        };
    };
    UIPEventsListener* listener = panel->getProp<UIPEventsListener>();
    EXPECT_EQ(panel->getProp<UIPEventsListener>(), listener) << "one prop per element";
    EXPECT_EQ(listener->getType(), 48u);
    listener->addEvent(kFirst, record("first"));
    listener->addEvent(kSecond, record("second"));
    int value = 7;
    event::sendEvent(kFirst, &value);
    event::sendEvent(kSecond);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 7", "second"}));

    // A new callback of an id replaces the old one; an empty one only leaves.
    heard.clear();
    listener->addEvent(kFirst, record("replaced"));
    listener->addEvent(kSecond, nullptr);
    event::sendEvent(kFirst);
    event::sendEvent(kSecond);
    EXPECT_EQ(heard, std::vector<std::string>{"replaced"});

    // Once the element goes, nothing reaches its callbacks.
    heard.clear();
    listener->addEvent(kSecond, record("again"));
    panel->destroy();
    event::sendEvent(kFirst);
    event::sendEvent(kSecond);
    EXPECT_TRUE(heard.empty());
}

} // namespace ui_game_props
