// The multiplier choice: which item the multiplier card offers with its
// tint, medals, factor and points, the shop for a player without an item,
// the cards rebuilt on resource and mission-end events, a closed operation's
// countdown, and the operation number it accepts.
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"
#include "tests/support/base/check_text.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventChooseMultiplierPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/recording_popup.h"

#include <cmath>
#include <map>

namespace periodic_event_popups_test {
namespace {

using periodic_event::ui::PeriodicEventChooseMultiplierPopup;
using Type = gameAPI::resource::Type;

class ShopRecorder : public PopupPage {
public:
    static int& opened() {
        static int count = 0;
        return count;
    }
    bool _validateCreationParam(Params&) override {
        ++opened();
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<shop::ui::ShopBySoftPopup, ShopRecorder>> gSoftShop{
    "ShopBySoftPopup"};

// The image's tint as opaque ARGB; its alpha follows the entrance's fades.
uint32_t tintOf(const UIElement* image) {
    const glm::vec4 c = image->findProp<UIPImage>()->getSprite()->getColor();
    auto channel = [](float v) { return uint32_t(std::lround(v * 255.0f)); };
    return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

std::vector<const UIElement*> childrenNamed(const UIElement* parent, const char* name) {
    std::vector<const UIElement*> found;
    for (const UIElement* child = parent ? parent->getFirstChild() : nullptr; child; child = child->getNext())
        if (child->getName() == name)
            found.push_back(child);
    return found;
}

std::string textOf(const UIElement* elem) {
    const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
    return text ? text->getText() : "<none>";
}

// The key of the first localized text in the subtree, or the first text
// (a button's label is its key while the key has no text).
std::string keyIn(const UIElement* elem) {
    if (!elem)
        return "<none>";
    if (const UIPLocalizable* text = elem->findProp<UIPLocalizable>())
        return text->getKey();
    if (const UIPText* text = elem->findProp<UIPText>())
        return text->getText();
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
        const std::string key = keyIn(child);
        if (key != "<none>")
            return key;
    }
    return "<none>";
}

class ChooseMultiplierPopupTest : public PeriodicEventPopupsTest {
protected:
    void SetUp() override {
        PeriodicEventPopupsTest::SetUp();
        // Its own config: a factor for each kind, so that every card's points tell its kind.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(PeriodicEvent::kConfig, ""));
        game_test::setConfigJson(PeriodicEvent::kConfig, "", "missions",
                                 R"([{}, {"recommended_mission_power": 1500, "rewards": {"event_points": 40}},
                                     {}, {}, {}, {}])");
        game_test::setConfigJson(
            PeriodicEvent::kConfig, "", "multipliers",
            R"({"event_multiplier_common": 3, "event_multiplier_rare": 4, "event_multiplier_epic": 5})");
        // No mission runs; missions 1 and 2 may start.
        PeriodicEvent::testing::setMissions(0, 2, {});
        ShopRecorder::opened() = 0;
    }
    static void own(Type type, uint64_t amount) { PlayerProfile::get().setResourceAmount({type, amount}); }
    PeriodicEventChooseMultiplierPopup* openFor(uint32_t mission) {
        return open<PeriodicEventChooseMultiplierPopup>(Page::Params(mission));
    }
    static UIElement* card(const BasePage* popup, bool withMultiplier) {
        return at(popup, withMultiplier ? "Screen.ItemWithMultiplier" : "Screen.ItemWithoutMultiplier");
    }
};

TEST_F(ChooseMultiplierPopupTest, TheMultiplierCardOffersTheBestOwnedItem) {
    struct Case {
        const char* what;
        std::map<Type, uint64_t> owned;
        const char* icon;
        uint32_t tint;
        size_t medals;
        const char* factor;
        const char* points;
        const char* startKey;
    };
    const Case cases[] = {
        {"common only",
         {{Type::EventMultiplierCommon, 1}},
         "icon_event_multiplier_common",
         0xFFFF8E4Au,
         2,
         "x3",
         "120",
         "IDS_BATTLE_REPLAY_START_BUTTON"},
        {"rare and common",
         {{Type::EventMultiplierRare, 1}, {Type::EventMultiplierCommon, 4}},
         "icon_event_multiplier_rare",
         0xFF4AD7FFu,
         3,
         "x4",
         "160",
         "IDS_BATTLE_REPLAY_START_BUTTON"},
        {"epic and common",
         {{Type::EventMultiplierEpic, 1}, {Type::EventMultiplierCommon, 2}},
         "icon_event_multiplier_epic",
         0xFFFFD24Au,
         5,
         "x5",
         "200",
         "IDS_BATTLE_REPLAY_START_BUTTON"},
        {"none",
         {},
         "icon_event_multiplier_common",
         0xFFFF8E4Au,
         2,
         "x3",
         "120",
         "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_ADD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Type type : {Type::EventMultiplierCommon, Type::EventMultiplierRare, Type::EventMultiplierEpic})
            own(type, c.owned.count(type) ? c.owned.at(type) : 0);
        PeriodicEventChooseMultiplierPopup* popup = openFor(1);
        ASSERT_NE(popup, nullptr);
        const UIElement* multiplier = card(popup, true);
        ASSERT_NE(multiplier, nullptr);
        const UIElement* icon = multiplier->getChildByPath("Empty.Image");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->findProp<UIPImage>()->getMaterial()->getName(), c.icon);
        const auto medals = childrenNamed(multiplier, "Medal");
        EXPECT_EQ(medals.size(), c.medals);
        for (const UIElement* medal : medals)
            EXPECT_EQ(tintOf(medal), c.tint);
        EXPECT_EQ(textOf(childrenNamed(multiplier->getChild("Empty"), "Text").back()), c.factor);
        EXPECT_EQ(textOf(multiplier->getChild("Points")), c.points);
        EXPECT_EQ(keyIn(multiplier->getChild("StartBtn")), c.startKey);

        const UIElement* plain = card(popup, false);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(textOf(plain->getChild("Points")), "40");
        const auto plainMedals = childrenNamed(plain, "Medal");
        ASSERT_EQ(plainMedals.size(), 1u);
        EXPECT_EQ(tintOf(plainMedals[0]), 0xFFA7EFFFu);
        EXPECT_EQ(keyIn(plain->getChild("StartBtn")), "IDS_BATTLE_REPLAY_START_BUTTON");
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(ChooseMultiplierPopupTest, WithoutAnItemTheMultiplierButtonOpensTheSoftShop) {
    PeriodicEventChooseMultiplierPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    tap(at(popup, "Screen.ItemWithMultiplier.StartBtn"));
    run(2);
    EXPECT_EQ(ShopRecorder::opened(), 1);
    EXPECT_EQ(PeriodicEvent::get()->getCurrentMission(), 0u) << "nothing started";
}

TEST_F(ChooseMultiplierPopupTest, ResourceAndMissionEndEventsRebuildTheirCards) {
    own(Type::EventMultiplierCommon, 1);
    PeriodicEventChooseMultiplierPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(childrenNamed(card(popup, true), "Medal").size(), 2u);
    // Event 167: an epic item arrived.
    own(Type::EventMultiplierEpic, 1);
    EXPECT_EQ(childrenNamed(card(popup, true), "Medal").size(), 5u);
    // The last items spent elsewhere: the common kind again, now to the shop.
    own(Type::EventMultiplierEpic, 0);
    own(Type::EventMultiplierCommon, 0);
    EXPECT_EQ(keyIn(card(popup, true)->getChild("StartBtn")), "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_ADD");

    // Event 234: operation 1 closed for the day; the plain card counts down.
    PeriodicEvent::testing::setMissions(0, 2, {1}, kNow + 3600);
    event::sendEvent(PeriodicEvent::kMissionFinishedEvent, nullptr);
    run(2);
    const UIElement* plain = card(popup, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getChild("StartBtn"), nullptr);
    EXPECT_EQ(keyIn(plain->getChild("Text")), "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_AVAILABLE_IN");
    EXPECT_EQ(textOf(childrenNamed(plain, "Empty").back()->getChild("Text")),
              ui_tools::timeToShortString(3600, false).data());
    EXPECT_EQ(childrenNamed(at(popup, "Screen"), "ItemWithoutMultiplier").size(), 1u)
        << "replaced, not added";
}

TEST_F(ChooseMultiplierPopupTest, TheOperationNumberComesUnsigned) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_EQ(open<PeriodicEventChooseMultiplierPopup>(Page::Params(int32_t(2))), nullptr);
    PeriodicEventChooseMultiplierPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMission(), 1u);
    const UIElement* title = at(popup, "Screen.Line.Title");
    ASSERT_NE(title, nullptr);
    const auto& params = title->findProp<UIPLocalizable>()->getParams();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].tag, "&index");
    EXPECT_EQ(params[0].value, "1");
    EXPECT_EQ(textOf(at(popup, "Screen.Power")->getLastChild()), "1.50K") << "the short number form";
    EXPECT_EQ(at(popup, "Screen")->getSize(), popup->getRoot()->getSize())
        << "the header's corners are the screen's";
}

} // namespace
} // namespace periodic_event_popups_test
