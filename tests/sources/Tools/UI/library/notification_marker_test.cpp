// The attention marker over a scripted notifications logic: the element tree
// its creators build, the icon lit while any subscription is active and
// refreshed on engine event 256, the count-down banner of the first timer
// with seconds left, the extra icon's pulse on the affectors' clock, and
// the end of every subscription on release and on destruction.
#include "sources/Tools/UI/props/UIPNotification.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace notification_marker_test {

using test_support::checkReport;
using test_support::logs;

// Possibilities answered by value; each subscription hears its pair's
// answer at once and on every change, as the notifications logic tells.
struct ScriptedLogic {
    struct Subscription {
        uint32_t possibility;
        int id;
        UIPNotification::Answer answer;
    };
    std::map<unsigned, Subscription> subscriptions;
    std::map<uint32_t, bool> answers;
    unsigned nextHandle = 1;

    UIPNotification::Hooks hooks() {
        return {[this](uint32_t possibility, UIPNotification::Answer answer, int id) {
                    const unsigned handle = nextHandle++;
                    subscriptions[handle] = {possibility, id, answer};
                    answer(handle, answers[possibility]);
                    return handle;
                },
                [this](unsigned handle) { subscriptions.erase(handle); }};
    }
    // Changes an answer, then ends the pass with event 256.
    void set(uint32_t possibility, bool active) {
        answers[possibility] = active;
        for (auto& [handle, subscription] : subscriptions)
            if (subscription.possibility == possibility)
                subscription.answer(handle, active);
        event::send<game_event::Id::NotificationsChecked>();
    }
};

class NotificationMarker : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        // The marker's icon and the banner's art.
        for (const char* file :
             {"packs/features/warbase/warbase_map.png", "packs/features/warbase/warbase_map.plist",
              "packs/features/premium_shop/premium_shop.png",
              "packs/features/premium_shop/premium_shop.plist"})
            data.copy(test_support::sourceDir() + "/data/" + file, file);
        ASSERT_TRUE(Material::loadAtlas("warbase_map", "packs/features/warbase", file::stData));
        ASSERT_TRUE(Material::loadAtlas("premium_shop", "packs/features/premium_shop", file::stData));
        ui_lib::init();
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        UIPNotification::setHooks(logic.hooks());
        page = ui_lib::empty::create("Page", {400.0f, 400.0f}, glm::vec2(0.0f));
        UIElement::getScreen()->addChild(page);
    }
    void TearDown() override {
        if (page)
            page->destroy();
        frames.frame();
        UIPNotification::setHooks({});
        if (ui_lib::isInited())
            ui_lib::shutdown();
        UIAffectorsWrapper::shutdown();
        Material::unloadAtlas("premium_shop");
        Material::unloadAtlas("warbase_map");
        UILibraryEngine::TearDown();
    }
    UIElement* place(UIElement* marker) {
        page->addChild(marker);
        return marker;
    }
    static bool lit(UIElement* marker) { return !marker->getChild("Possibility")->isHidden(); }
    static UIPNotification& prop(UIElement* marker) { return *marker->findProp<UIPNotification>(); }
    void runSeconds(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / frames.step() + 0.5f); i < n; ++i)
            frames.frame();
    }

    ScriptedLogic logic;
    UIElement* page = nullptr;
};

TEST_F(NotificationMarker, TheCreatorsBuildTheTreeWithTheIconScaledAndHidden) {
    UIElement* marker = place(UIPNotification::create("Badge", {12.0f, 7.0f}, 0.5f));
    EXPECT_STREQ(marker->getName().data(), "Badge");
    EXPECT_EQ(marker->getSize(), glm::vec2(10.0f, 10.0f));
    EXPECT_EQ(marker->getZOrder(), 4);
    UIElement* possibility = marker->getChild("Possibility");
    ASSERT_NE(possibility, nullptr);
    EXPECT_EQ(possibility->getSize(), glm::vec2(10.0f, 10.0f));
    EXPECT_EQ(possibility->getHiddenMask(), 1u << 1) << "hidden by reason 1";
    UIElement* icon = possibility->getChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getSize(), glm::vec2(18.0f, 18.0f)) << "the 36-pixel attention badge at half scale";
    EXPECT_EQ(icon->getZOrder(), 1);
    EXPECT_STREQ(place(UIPNotification::createForPossibility(3, {0.0f, 0.0f}))->getName().data(),
                 "Notification");

    UIPNotification::setVisible(marker, true);
    EXPECT_TRUE(lit(marker));
    UIPNotification::setVisible(marker, false);
    EXPECT_FALSE(lit(marker));
}

TEST_F(NotificationMarker, AMarkerOfTwoPossibilitiesShowsWhileEitherIsActive) {
    logic.answers[8] = true;
    UIElement* marker = place(UIPNotification::createForPossibilities({0.0f, 0.0f}, {7, 8}, 42));
    EXPECT_TRUE(lit(marker)) << "the creator refreshes once";
    ASSERT_EQ(logic.subscriptions.size(), 2u);
    for (const auto& [handle, subscription] : logic.subscriptions)
        EXPECT_EQ(subscription.id, 42);
    EXPECT_EQ(prop(marker).getPossibilities(), (std::vector<uint32_t>{7, 8}));

    logic.set(7, true);
    logic.set(8, false);
    EXPECT_TRUE(lit(marker));
    logic.set(7, false);
    EXPECT_FALSE(lit(marker));

    const std::string refused = checkReport("mListeners.empty()");
    logs().expectLog(refused);
    UIPNotification::setVisible(marker, true);
    EXPECT_FALSE(lit(marker)) << "a subscribed marker is not driven by hand";
    EXPECT_EQ(logs().count(refused), 1u);
}

TEST_F(NotificationMarker, TheBannerShowsTheFirstTimerWithSecondsLeftOnlyWhileNothingIsActive) {
    UIElement* marker = place(UIPNotification::createForPossibility(5, {0.0f, 0.0f}));
    uint32_t urgent = 0;
    prop(marker).addTimer([] { return 7200u; }, 2, {0.0f, 20.0f}, 0.5f);
    prop(marker).addTimer([&urgent] { return urgent; }, 1, {0.0f, 20.0f}, 0.5f);
    prop(marker).addTimer([] { return 90u; }, 2, {0.0f, 20.0f}, 0.5f);
    UIElement* banner = marker->getChild("Timer");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getChildByPath("Icon")->getSize(), glm::vec2(55.0f, 18.0f));
    UIElement* text = banner->getChildByPath("Icon.Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getPos(), glm::vec2(0.0f, -2.0f));
    EXPECT_FALSE(banner->isHidden());
    // Priority 1 gives nothing; of the two of priority 2 the smaller first.
    EXPECT_EQ(text->findProp<UIPText>()->getText(), ui_tools::timeToShortString(90, false).data());
    urgent = 30;
    event::send<game_event::Id::NotificationsChecked>();
    EXPECT_EQ(text->findProp<UIPText>()->getText(), ui_tools::timeToShortString(30, false).data())
        << "the order was taken when the timers were added; priority 1 leads";

    logic.set(5, true);
    EXPECT_TRUE(banner->isHidden()) << "an active marker shows its icon instead";

    const std::string missing = checkReport("!\"Fail to \" \"callback != nullptr\"\" !!!\"");
    logs().expectLog(missing);
    prop(marker).addTimer(nullptr, {0.0f, 0.0f});
    EXPECT_EQ(logs().count(missing), 1u);
}

TEST_F(NotificationMarker, TheExtraIconIsAddedOnceAndPulsesOnlyWhileShown) {
    UIElement* marker = place(UIPNotification::createForPossibility(9, {0.0f, 0.0f}));
    UIPNotification::addExtraIcon(marker);
    UIPNotification::addExtraIcon(marker);
    UIElement* possibility = marker->getChild("Possibility");
    int extras = 0;
    for (UIElement* child = possibility->getFirstChild(); child; child = child->getNext())
        extras += child->getName() == "AddIcon";
    EXPECT_EQ(extras, 1);
    EXPECT_EQ(possibility->getChild("AddIcon")->getSize(), possibility->getChild("Icon")->getSize());
    EXPECT_FALSE(prop(marker).isPulsing()) << "hidden, no pulse";

    logic.set(9, true);
    ASSERT_TRUE(prop(marker).isPulsing());
    UIElement* extra = possibility->getChild("AddIcon");
    const float iconWidth = possibility->getChild("Icon")->getSize().x;
    const auto grown = [&] { return extra->getSize().x / iconWidth; };
    runSeconds(0.25f);
    EXPECT_NEAR(extra->getAlpha(), 0.5f, 0.05f);
    runSeconds(0.375f);
    EXPECT_NEAR(grown(), 1.0f + 0.85f * std::sin(0.625f / 1.2f * 1.5707963f), 0.01f)
        << "sine ease-out to 1.85";
    runSeconds(1.875f);
    EXPECT_NEAR(grown(), 1.0f, 0.01f) << "put back at 2 s";
    runSeconds(0.625f);
    EXPECT_NEAR(extra->getAlpha(), 0.5f, 0.01f) << "the next pulse from 3 s";
    EXPECT_GT(grown(), 1.2f);

    logic.set(9, false);
    EXPECT_FALSE(prop(marker).isPulsing());
}

TEST_F(NotificationMarker, AfterReleaseAnswersChangeNothing) {
    UIElement* marker = place(UIPNotification::createForPossibility(11, {0.0f, 0.0f}));
    ASSERT_EQ(logic.subscriptions.size(), 1u);
    const UIPNotification::Answer answer = logic.subscriptions.begin()->second.answer;
    prop(marker).onRelease();
    EXPECT_TRUE(logic.subscriptions.empty());
    logic.answers[11] = true;
    answer(1, true);
    event::send<game_event::Id::NotificationsChecked>();
    EXPECT_FALSE(lit(marker));
}

TEST_F(NotificationMarker, ADestroyedMarkerUnsubscribesSoALaterPassReachesNothing) {
    UIElement* marker = place(UIPNotification::createForPossibility(12, {0.0f, 0.0f}));
    UIPNotification::addExtraIcon(marker);
    logic.set(12, true);
    marker->destroy();
    frames.frame();
    EXPECT_TRUE(logic.subscriptions.empty());
    logic.set(12, false);
    logic.set(12, true);
    runSeconds(0.5f);
}

} // namespace notification_marker_test
