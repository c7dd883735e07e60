// The arsenal's production popup (idle and running panels, the progress of
// the order in work, the refresh timer, orders at the maximum, the refused
// cancel) and the tier chances popup (the texts, the rows kept and skipped,
// the level of an unknown arsenal).
#include "TolmarEngine/native/core/Vary.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionChancePopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionEquipmentPopup.h"
#include "sources/Tools/VantorTimer.h"
#include "tests/sources/Features/WarBase/UI/Popups/war_base_popups_fixture.h"
#include "tests/support/base/check_text.h"

namespace {

using namespace war_base_popups_test;
using war_base::api::ArsenalBuilding;
using war_base::ui::ProductionChancePopup;
using war_base::ui::ProductionEquipmentPopup;

// The plain base with an idle arsenal (id 3, level 1: ten orders of 10 min).
constexpr const char* kWithArsenal = R"(
profile { player_info { account_id: "acc-1" name: "P1" } player_level { level: 5 }
          resources { resource_type: GOLD amount: 1000 } }
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT }
  buildings { id: 3 level: 1 place: 2 building_type: ARSENAL }
  buildings_base_uid: 4 builders_count: 2 unlocked_places: [1] is_unlocked: true
}
action_base_uid: 1 apply_actions_delay_ms: 0
)";
constexpr unsigned int kArsenal = 3;

class ProductionPopupTest : public WarBasePopupsTest {
protected:
    void SetUp() override {
        WarBasePopupsTest::SetUp();
        enterBase(kWithArsenal);
        clearToasts();
    }
    ArsenalBuilding& arsenal() {
        return *dynamic_cast<ArsenalBuilding*>(WarBase::get()->getBuilding(kArsenal));
    }

    ProductionEquipmentPopup* open() { return show<ProductionEquipmentPopup>(Page::Params(kArsenal)); }
    static std::string text(Page* popup, const char* name) {
        return textOf(find(popup, (std::string("Skin.Paper.Content.Process.") + name).c_str()));
    }
    static std::string barText(Page* popup) {
        return textOf(find(popup, "Skin.Paper.Content.Process.Bar")->getChildByPath("_content.Text"));
    }
    static unsigned timers() { return vary::getNumObjects(VantorTimer::kGlobalQueue); }
    // Moves the server clock, then runs a second of frames.
    void seconds(int64_t count) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + count);
        vary::update(1.0f);
        runFrames(65);
    }
};

TEST_F(ProductionPopupTest, AnIdleArsenalShowsDashesAndRunsNoTimer) {
    const unsigned before = timers();
    ProductionEquipmentPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup, "ItemNum"), "--/10");
    EXPECT_EQ(text(popup, "TimeLeft"), "--");
    EXPECT_EQ(barText(popup), ui_tools::localize("IDS_BUILDINGS_PRODUCTION_EQUIP_STOPED"));
    EXPECT_TRUE(find(popup, "Skin.Buttons.CancelButton")->isDisabled());
    EXPECT_EQ(timers(), before);
}

TEST_F(ProductionPopupTest, AnOrderRunsTheBarAndTheTimeLeftCountsToTheLastOrder) {
    ProductionEquipmentPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const unsigned idle = timers();
    UIElement* start = find(popup, "Skin.Buttons.StartButton");
    tapElement(start);
    EXPECT_EQ(barText(popup), "0%");
    EXPECT_EQ(timers(), idle + 1);
    tapElement(start);
    EXPECT_EQ(text(popup, "ItemNum"), "2/10");
    EXPECT_EQ(text(popup, "TimeLeft"), ui_tools::timeToShortString(1200, false).data());
    EXPECT_TRUE(find(popup, "Skin.Buttons.CancelButton")->isDisabled()) << "cancelling is never offered";

    seconds(300);
    EXPECT_EQ(barText(popup), "50%");
    EXPECT_EQ(text(popup, "TimeLeft"), ui_tools::timeToShortString(900, false).data());

    // Both orders end: the first tick after switches to the stopped look.
    seconds(900);
    runFrames(65);
    EXPECT_EQ(text(popup, "ItemNum"), "--/10");
    EXPECT_EQ(barText(popup), ui_tools::localize("IDS_BUILDINGS_PRODUCTION_EQUIP_STOPED"));
}

TEST_F(ProductionPopupTest, AClockGoneBackShowsNoProgress) {
    ProductionEquipmentPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    tapElement(find(popup, "Skin.Buttons.StartButton"));
    GSProtocol::testing::setServerTime(war_base_test::kNow - 100);
    runFrames(65);
    EXPECT_EQ(barText(popup), "0%");
}

TEST_F(ProductionPopupTest, OrderingAtTheMaximumOnlyNotifies) {
    ASSERT_TRUE(arsenal().startProduction(10));
    ProductionEquipmentPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    game_test::takePendingBatch();
    tapElement(find(popup, "Skin.Buttons.StartButton"));
    runFrames(2);
    EXPECT_EQ(toasts(), std::vector<std::string>{
                            ui_tools::localize("IDS_BUILDINGS_PRODUCTION_EQUIP_WARNING_MAX_AMOUNT")});
    EXPECT_EQ(text(popup, "ItemNum"), "10/10");
    EXPECT_EQ(arsenal().getOrdersCount(), 10u);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
}

TEST_F(ProductionPopupTest, RefusesWhatIsNotOneOfThePlayersArsenals) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    for (int i = 0; i < 4; ++i)
        logs().expectLog("!\"Popup creating failed!\"");
    EXPECT_EQ(show<ProductionEquipmentPopup>(Page::Params(2u)), nullptr) << "a steel plant";
    EXPECT_EQ(show<ProductionEquipmentPopup>(Page::Params(99u)), nullptr);
    EXPECT_EQ(show<ProductionEquipmentPopup>(Page::Params(3)), nullptr) << "an int";
    EXPECT_EQ(show<ProductionChancePopup>(Page::Params(2u)), nullptr);
}

TEST_F(ProductionPopupTest, ChancesReadWithOneDecimal) {
    struct Case {
        unsigned int chance;
        const char* text;
    };
    const Case cases[] = {{1234, "12.3%"}, {25, "0.3%"}, {4, "0.0%"}, {10000, "100.0%"}, {0, "0.0%"}};
    for (const Case& c : cases)
        EXPECT_EQ(ProductionChancePopup::chanceText(c.chance), c.text) << c.chance;
}

TEST_F(ProductionPopupTest, TheChancesListEveryTierWithAChance) {
    // Level 1 gives common 99.96 % and rare 0.04 % (4 hundredths).
    plist::Elem chances =
        game_test::configDict(69, "").getElem("arsenal").getElemAt(1).getElem("equipment_tier_drop_chances");
    chances.removeElem("common");
    chances.removeElem("rare");
    chances.addInt("common", 9996);
    chances.addInt("rare", 4);
    // An unknown id reads level 1 too.
    for (unsigned int id : {kArsenal, 99u}) {
        auto* popup = show<ProductionChancePopup>(Page::Params(id));
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> values;
        float lastY = -1000.0f;
        for (UIElement* child : childrenOf(find(popup, "Skin.Paper"))) {
            const std::string value = textOf(child);
            if (!value.ends_with("%"))
                continue;
            values.push_back(value);
            EXPECT_GT(child->getPos().y, lastY);
            lastY = child->getPos().y;
        }
        EXPECT_EQ(values, (std::vector<std::string>{"100.0%", "0.0%"})) << id;
        popup->closeImmediately();
        runFrames(3);
    }
}

} // namespace
