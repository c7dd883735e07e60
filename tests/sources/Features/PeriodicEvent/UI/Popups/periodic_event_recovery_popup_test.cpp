// The total recovery popup: the damaged units' order and grid, a card's info
// from anywhere on the card, Request with and without radio, and with nothing
// to heal.
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventRecoveryPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/support/engine/touches.h"

namespace periodic_event_popups_test {
namespace {

using periodic_event::ui::PeriodicEventRecoveryPopup;
using Name = gameAPI::Unit::Name;
using Tier = gameAPI::Unit::Tier;

class RecoveryPopupTest : public PeriodicEventPopupsTest {
protected:
    void SetUp() override {
        PeriodicEventPopupsTest::SetUp();
        resource_tool::testing::reset();
        setRadio(3);
    }
    static void setRadio(uint64_t amount) {
        PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Radio, amount});
    }
    PeriodicEventRecoveryPopup* openPopup() { return open<PeriodicEventRecoveryPopup>(Page::Params()); }
    // The list's entries in order: each card's health, and -1 for the margin.
    static std::vector<int> entries(const PeriodicEventRecoveryPopup* popup,
                                    std::vector<glm::vec2>* positions = nullptr) {
        std::vector<int> out;
        UIElement* content = at(popup, "Skin.Paper.Scroller._container");
        for (UIElement* child = content ? content->getFirstChild() : nullptr; child;
             child = child->getNext()) {
            UIElement* bar = child->getChild("Bar");
            out.push_back(bar ? int(bar->getProp<UIPBar>()->getValue() + 0.5f) : -1);
            if (positions)
                positions->push_back(child->getPos());
        }
        return out;
    }
};

TEST_F(RecoveryPopupTest, DamagedUnitsSortByTierLevelPowerThenUid) {
    // Healths tell the cards apart.
    addUnit(unitOf(Name::T34, 40, 10, Tier::Common), 10);
    addUnit(unitOf(Name::T34, 41, 10, Tier::Rare), 20);
    addUnit(unitOf(Name::T34, 42, 30, Tier::Common), 30);
    addUnit(unitOf(Name::T34, 39, 10, Tier::Common), 40);
    addUnit(unitOf(Name::Kv1, 43, 10, Tier::Common), 50);
    addUnit(unitOf(Name::T34, 44, 10, Tier::Common), 100);
    addUnit(unitOf(Name::T34, 45, 10, Tier::Common), 0);
    const bool kv1Stronger = unitOf(Name::Kv1, 90, 10).getPower() > unitOf(Name::T34, 91, 10).getPower();
    PeriodicEventRecoveryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    std::vector<int> expected = {20, 30};
    if (kv1Stronger)
        expected.push_back(50);
    // Equal tier, level and power: the lower uid first.
    for (int health : {40, 10, 0})
        expected.push_back(health);
    if (!kv1Stronger)
        expected.push_back(50);
    expected.push_back(-1);
    EXPECT_EQ(entries(popup), expected) << "the 100 % unit has no card";
    UIElement* content = at(popup, "Skin.Paper.Scroller._container");
    UIElement* zero = nullptr;
    for (UIElement* child = content->getFirstChild(); child; child = child->getNext())
        if (UIElement* bar = child->getChild("Bar"); bar && bar->getProp<UIPBar>()->getValue() == 0.0f)
            zero = child;
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getChild("UnitCard")->getSaturation(), 0.0f) << "grey at 0 %";
}

TEST_F(RecoveryPopupTest, TwelveDamagedUnitsFillTwoRowsAndTheMarginSitsAt311) {
    for (uint32_t uid = 100; uid < 112; ++uid)
        addUnit(unitOf(Name::T34, uid, 10), 50);
    PeriodicEventRecoveryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    std::vector<glm::vec2> positions;
    ASSERT_EQ(entries(popup, &positions).size(), 13u);
    EXPECT_EQ(positions[6], glm::vec2(64.0f, 232.0f));
    EXPECT_EQ(positions[11], glm::vec2(64.0f + 117.0f * 5, 232.0f));
    EXPECT_EQ(positions[12], glm::vec2(64.0f, 311.0f));
}

// The card's holder is a small box in its middle; a tap on the card's top
// or on its health bar opens the unit's info as well.
TEST_F(RecoveryPopupTest, ATapAnywhereOnACardOpensItsUnitsInfo) {
    addUnit(unitOf(Name::T34, 40, 10), 10);
    PeriodicEventRecoveryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    UIElement* holder = at(popup, "Skin.Paper.Scroller._container")->getFirstChild();
    ASSERT_NE(holder, nullptr);
    const Rect<float> card = holder->getChild("UnitCard")->getScreenRect();
    const Rect<float> bar = holder->getChild("Bar")->getScreenRect();
    for (const glm::vec2& at : {glm::vec2(card.x + card.w * 0.5f, card.y + 6.0f),
                                glm::vec2(card.x + 6.0f, card.y + card.h * 0.5f),
                                glm::vec2(bar.x + bar.w * 0.5f, bar.y + bar.h * 0.5f)}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        test_support::tapAt(at);
        // It opens once the page under it has faded.
        run(40);
        ASSERT_EQ(page_manager::getPopupsCount(), 2u);
        EXPECT_EQ(page_manager::getPopup(0, true)->getName(), "UnitInfoSimplePopup");
        dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
        run(3);
    }
}

TEST_F(RecoveryPopupTest, RequestHealsEveryUnitForOneRadioAndCloses) {
    addUnit(unitOf(Name::T34, 40, 10), 10);
    addUnit(unitOf(Name::UssrInfantry, 41, 10), 60);
    PeriodicEventRecoveryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    tap(at(popup, "Skin.Request"));
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"7.6 complete: true"});
    run(40);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_DOUBLE_EQ(healthOf(40), 100.0);
    EXPECT_DOUBLE_EQ(healthOf(41), 100.0);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Radio), 2u);
}

TEST_F(RecoveryPopupTest, WithoutRadioOrDamageRequestIsGreyAndExplains) {
    PeriodicEventRecoveryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(entries(popup), std::vector<int>{});
    EXPECT_EQ(at(popup, "Skin.Request")->getSaturation(), 0.0f);
    tap(at(popup, "Skin.Request"));
    EXPECT_EQ(lastToast(), "Nothing to recover.");
    popup->closeImmediately();
    run(3);

    addUnit(unitOf(Name::T34, 40, 10), 10);
    setRadio(0);
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(at(popup, "Skin.Request")->getSaturation(), 0.0f);
    tap(at(popup, "Skin.Request"));
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0].getAmount(gameAPI::resource::Type::Radio), 1u);
    EXPECT_DOUBLE_EQ(healthOf(40), 10.0);
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

} // namespace
} // namespace periodic_event_popups_test
