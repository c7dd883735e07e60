// The reset popup over the units UI owner: the cards of what a reset or a
// firing gives back, in order and in rows of five, the scroller under the
// description, its buttons by type, and the reward popup's list after
// success; and the all-attributes popup's list.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitAllAttributesPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitResetPopup.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace unit_info_test {
namespace {

// A reset or a fire ends in the reward popup, which this program does not
// build.
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, OpenedRecorder>> gRewardRecorder{
    "RewardPopup"};

using units_logic::ui::UnitAllAttributesPopup;
using units_logic::ui::UnitResetPopup;
using ResetAndFire = units_logic::api::UnitResetAndFireLogic;

class ResetPopup : public UnitInfoTest {
protected:
    void TearDown() override {
        ui_rewards_queue::clear();
        ResetAndFire::takeReturnedReward();
        UnitInfoTest::TearDown();
    }
    UnitResetPopup* show(int type, uint32_t uid) {
        return open<UnitResetPopup>(UnitResetPopup::getPageName(),
                                    Page::Params(UnitResetPopup::PopupParam{type, unit(uid).get(), nullptr}));
    }
    // The scroller's cards and margin, in reading order (the content keeps
    // them by draw order).
    static std::vector<UIElement*> gridItems(const UnitResetPopup* popup) {
        std::vector<UIElement*> items;
        const UIElement* scroller = at(popup, "Skin.Paper.Scroller");
        const UIPScroller* scroll = scroller ? scroller->findProp<UIPScroller>() : nullptr;
        if (!scroll)
            return items;
        for (UIElement* child = scroll->getContainer()->getFirstChild(); child; child = child->getNext())
            items.push_back(child);
        std::stable_sort(items.begin(), items.end(), [](const UIElement* a, const UIElement* b) {
            return a->getPos().y != b->getPos().y ? a->getPos().y < b->getPos().y
                                                  : a->getPos().x < b->getPos().x;
        });
        return items;
    }
    static UIElement* button(const UnitResetPopup* popup) {
        for (UIElement* child = at(popup, "Skin")->getFirstChild(); child; child = child->getNext())
            if (child->getPos() == glm::vec2(0.0f, 222.0f) && child->findProp<UIPButton>())
                return child;
        return nullptr;
    }
};

TEST_F(ResetPopup, AFirstLevelUnitWearingNothingShowsOnlyTheMarginAndTheGoldPrice) {
    UnitResetPopup* popup = show(0, kFirstLevel);
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> items = gridItems(popup);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->getPos(), glm::vec2(110.0f, 114.0f));
    UIElement* confirm = button(popup);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(hasKey(confirm, std::to_string(kResetGold)));
    test_support::tap(confirm);
    frames();
    EXPECT_EQ(topPopup(), popup) << "nothing to reset: it stays";
    EXPECT_EQ(unit(kFirstLevel)->getLevel(), 1u);
    EXPECT_TRUE(resource_tool::testing::warnings().empty()) << "the gold is there";
    EXPECT_TRUE(OpenedRecorder::opened().empty());
}

TEST_F(ResetPopup, FiringShowsTokensRefundsEquipmentThenMedals) {
    // Unit 1 takes unit 2's body: two pieces and one medal.
    ASSERT_TRUE(units_logic::api::UnitsLogic::get()->putOnEquips(kWearing, {102}));
    UnitResetPopup* popup = show(1, kWearing);
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> items = gridItems(popup);
    ASSERT_EQ(items.size(), 6u);
    const std::vector<std::string> names{"ResCard",   "ResCard",   "EquipCard",
                                         "EquipCard", "MedalCard", "Empty"};
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(items[i]->getName(), names[i]) << i;
    for (size_t i = 0; i + 1 < names.size(); ++i)
        EXPECT_EQ(items[i]->getPos(), UnitResetPopup::cardPosition(int(i))) << i;
    EXPECT_EQ(items[5]->getPos(), glm::vec2(110.0f, 114.0f));
    EXPECT_EQ(items[0]->getPos(), glm::vec2(110.0f, 57.0f));
    EXPECT_EQ(items[4]->getPos(), glm::vec2(546.0f, 57.0f));
    EXPECT_TRUE(hasKey(button(popup), "IDS_UNITS_FIRE_BUTTON_FIRE"));
}

TEST_F(ResetPopup, CardsFillRowsOfFiveAboveTheMargin) {
    const struct {
        int count;
        glm::vec2 last;
        glm::vec2 margin;
    } cases[] = {
        {0, {0.0f, 0.0f}, {110.0f, 114.0f}},
        {5, {546.0f, 57.0f}, {110.0f, 114.0f}},
        {6, {110.0f, 166.0f}, {110.0f, 223.0f}},
        {11, {110.0f, 275.0f}, {110.0f, 332.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        if (c.count > 0) {
            EXPECT_EQ(UnitResetPopup::cardPosition(c.count - 1), c.last);
        }
        EXPECT_EQ(UnitResetPopup::marginPosition(c.count), c.margin);
    }
}

TEST_F(ResetPopup, TheScrollerStartsUnderTheDescriptionAndEndsAt200) {
    for (const float height : {20.0f, 200.0f, 329.0f, 331.0f, 900.0f}) {
        SCOPED_TRACE(height);
        const UnitResetPopup::Layout layout = UnitResetPopup::layoutFor(height);
        EXPECT_FLOAT_EQ(layout.descriptionY - height / 2.0f, -145.0f) << "the description's top stays";
        EXPECT_GE(layout.scrollerSize.y, 0.0f);
        EXPECT_FLOAT_EQ(layout.scrollerPos.y + layout.scrollerSize.y / 2.0f, 200.0f);
        if (height + 45.0f <= 360.0f) {
            EXPECT_FLOAT_EQ(layout.scrollerPos.y - layout.scrollerSize.y / 2.0f, -145.0f + height + 15.0f);
        }
    }
    UnitResetPopup* popup = show(0, kCommon);
    ASSERT_NE(popup, nullptr);
    const UIElement* scroller = at(popup, "Skin.Paper.Scroller");
    ASSERT_NE(scroller, nullptr);
    EXPECT_FLOAT_EQ(scroller->getPos().y + scroller->getSize().y / 2.0f, 200.0f);
}

TEST_F(ResetPopup, AfterAResetTheRewardPopupListsExactlyWhatCameBack) {
    const gameAPI::Reward expected = ResetAndFire().getResetReward(kCommon);
    ASSERT_FALSE(expected.getItems().empty());
    const uint64_t gold = owned(Resource::Gold);
    UnitResetPopup* popup = show(0, kCommon);
    ASSERT_NE(popup, nullptr);
    test_support::tap(button(popup));
    frames();
    EXPECT_EQ(unit(kCommon)->getLevel(), 1u);
    EXPECT_EQ(owned(Resource::Gold), gold - kResetGold);
    ASSERT_EQ(OpenedRecorder::opened().size(), 1u);
    EXPECT_EQ(OpenedRecorder::opened()[0].first, "RewardPopup");
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    const ui_rewards_queue::Entry& entry = ui_rewards_queue::getRewards()[0];
    EXPECT_EQ(entry.caption, "IDS_UNITS_RESET_FIRE_RESULT_DESC");
    EXPECT_EQ(entry.reward.getResources().getAmount(Resource::Money),
              expected.getResources().getAmount(Resource::Money));
    EXPECT_EQ(entry.reward.getItems().size(), expected.getItems().size());
    EXPECT_TRUE(ResetAndFire::takeReturnedReward().getItems().empty()) << "taken by the popup";
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        EXPECT_EQ(dynamic_cast<UnitResetPopup*>(page_manager::getPopup(i, true)), nullptr);
}

TEST_F(ResetPopup, AnEquipmentCardOpensItsInfoAboveThePopup) {
    UnitResetPopup* popup = show(0, kWearing);
    ASSERT_NE(popup, nullptr);
    UIElement* card = nullptr;
    for (UIElement* item : gridItems(popup))
        if (item->getName() == "EquipCard")
            card = item;
    ASSERT_NE(card, nullptr);
    test_support::tap(card);
    frames();
    ASSERT_EQ(page_manager::getPopupsCount(), 2u);
    EXPECT_EQ(static_cast<BasePage*>(topPopup())->getName(), "EquipInfoPopup");
    EXPECT_EQ(page_manager::getPopup(1, true), popup);
}

TEST_F(ResetPopup, ATypeOutsideResetAndFireShowsNoTextsAndNoButton) {
    UnitResetPopup* popup = show(5, kCommon);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(keysUnder(at(popup, "Skin.Paper.Header")).empty());
    EXPECT_EQ(button(popup), nullptr);
    const std::vector<std::string> texts = keysUnder(at(popup, "Skin.Paper"));
    for (const char* key : {"IDS_UNITS_RESET_DESC", "IDS_UNITS_FIRE_DESC"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), key), texts.end());
}

// The commanders feature entered beside the units one.
class CommanderResetPopup : public ResetPopup {
protected:
    void SetUp() override {
        commanders_logic::api::CommandersLogic::registerFeature();
        ResetPopup::SetUp();
        game_test::installCommanderConfigs();
    }
    void TearDown() override {
        ResetPopup::TearDown();
        commanders_logic::api::CommanderResetLogic::testing::reset();
        commanders_logic::api::CommandersLogic::registerFeature(false);
    }
};

TEST_F(CommanderResetPopup, ShowsTheCommandersRefundAndResetsItForItsGold) {
    commanders_logic::api::CommanderResetLogic* logic = commanders_logic::api::getCommanderResetLogic();
    ASSERT_NE(logic, nullptr);
    const std::shared_ptr<gameAPI::Commander> commander =
        PlayerProfile::getCommandersInventory()->getCommander(307);
    ASSERT_NE(commander, nullptr);
    const gameAPI::Reward refund = logic->getResetRefund(307);
    ASSERT_FALSE(refund.getItems().empty());
    const uint64_t price = logic->getResetCost().getAmount(Resource::Gold);
    auto* popup = open<UnitResetPopup>(UnitResetPopup::getPageName(),
                                       Page::Params(UnitResetPopup::PopupParam{0, nullptr, commander.get()}));
    ASSERT_NE(popup, nullptr);
    std::vector<UIElement*> cards = gridItems(popup);
    cards.pop_back();
    EXPECT_EQ(cards.size(), refund.getItems().size());
    UIElement* confirm = button(popup);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(hasKey(confirm, std::to_string(price)));
    test_support::tap(confirm);
    frames();
    EXPECT_EQ(commander->getLevel(), 1u);
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    EXPECT_EQ(ui_rewards_queue::getRewards()[0].reward.getItems().size(), refund.getItems().size());
    EXPECT_TRUE(logic->takeRefundReward().getItems().empty());
}

TEST_F(ResetPopup, TheAllAttributesPopupListsAKindWithoutAUnit) {
    const units_logic::ui::lib::UnitInfo kind(Unit::Name::M4Sherman, Unit::Tier::Rare, 12);
    auto* popup = open<UnitAllAttributesPopup>(UnitAllAttributesPopup::getPageName(), Page::Params(kind));
    ASSERT_NE(popup, nullptr);
    const UIElement* list = popup->getRoot()->findChild("AttributesList");
    ASSERT_NE(list, nullptr);
    const UIElement* scroller = popup->getRoot()->findChild("AttributesScroller");
    EXPECT_EQ(scroller != nullptr, list->getSize().y > UnitAllAttributesPopup::kListHeight);
    EXPECT_TRUE(hasKey(at(popup, "Skin.Paper.Header"), "IDS_UNITS_ALL_ATTRIBUTES_TITLE"));
}

} // namespace
} // namespace unit_info_test
