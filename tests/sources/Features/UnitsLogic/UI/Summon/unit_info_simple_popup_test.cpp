// The simple unit info popup over the units owner state: its frame by mode
// and parameter form, the power's place without the smart army, and the
// summon choice confirmed with and without a free unit slot.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "tests/sources/Features/UnitsLogic/UI/Summon/summon_screens_fixture.h"
#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace summon_screens_test {
namespace {

using units_logic::ui::UnitInfoSimplePopup;
namespace lib = units_logic::ui::lib;

class UnitInfoSimplePopupTest : public SummonScreensTest {
protected:
    void SetUp() override {
        SummonScreensTest::SetUp();
        for (const auto id : {game_event::Id::SummonChoiceConfirmed, game_event::Id::SummonFromInfoPopup})
            mEvents.regEvent(static_cast<unsigned short>(id), [this, id](void*) {
                mSeen.push_back(int(id));
                if (id == game_event::Id::SummonFromInfoPopup)
                    mRewardsAt218 = RecordingPopup::opened().size();
            });
    }
    UnitInfoSimplePopup* open(const Page::Params& params) {
        EXPECT_TRUE(PopupPage::show(UnitInfoSimplePopup::getPageName(), params, nullptr));
        run(60);
        return top<UnitInfoSimplePopup>();
    }
    UnitInfoSimplePopup* openChoice() {
        return open(Page::Params(
            UnitInfoSimplePopup::PopupParam{2, Tier::Rare, lib::UnitInfo(Name::Kv1, Tier::Rare, 1)}));
    }
    // Selects the shown unit and confirms the choice.
    void choose(UnitInfoSimplePopup* popup) {
        UIElement* select = at(popup, "Skin.Paper.Content.Button");
        ASSERT_NE(select, nullptr);
        tap(select);
        run(10);
        const std::vector<UIElement*> buttons = dialogButtons();
        ASSERT_EQ(buttons.size(), 2u);
        test_support::tapElement(buttons[1]);
        run(10);
    }

    std::vector<int> mSeen;
    size_t mRewardsAt218 = 0;

private:
    event::SmartListener mEvents;
};

TEST_F(UnitInfoSimplePopupTest, APlainViewHasTheSmallSkinAndNeitherTabsNorArrowsNorSummon) {
    game_test::setConfigJson(27, "vyx", "smart_army", "false");
    UnitInfoSimplePopup* popup = open(Page::Params(lib::UnitInfo(Name::Kv1, Tier::Rare, 1)));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMode(), 0);
    EXPECT_EQ(at(popup, "Skin")->getSize(), glm::vec2(896.0f, 521.0f));
    EXPECT_EQ(at(popup, "Left"), nullptr);
    EXPECT_EQ(at(popup, "Right"), nullptr);
    EXPECT_EQ(at(popup, "Skin.Paper.Content.Button"), nullptr);
    UIElement* power = at(popup, "Skin.Paper.Content.OverallPower");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->getPos(), glm::vec2(-374.0f, 191.0f));
    EXPECT_EQ(at(popup, "Skin.Paper.Content.Targeting"), nullptr);

    // A reward card hands the reward's unit: the same plain view.
    PopupPage::closeAllPopups();
    run(30);
    popup = open(Page::Params(gameAPI::RewardItem::UnitInfo{Name::T34, Tier::Epic, 1}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMode(), 0);
    EXPECT_EQ(popup->getUnitInfo().name, Name::T34);
    EXPECT_EQ(popup->getUnitInfo().tier, Tier::Epic);
    EXPECT_EQ(at(popup, "Skin.Paper.Content.Button"), nullptr);

    // Any other parameter is refused.
    PopupPage::closeAllPopups();
    run(30);
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_FALSE(PopupPage::show(UnitInfoSimplePopup::getPageName(), Page::Params(42), nullptr));
}

TEST_F(UnitInfoSimplePopupTest, AChoiceWithoutAFreeSlotClosesAndOffersSlotsWithoutTheSummonEvent) {
    setSlots(uint32_t(inventory().getUnits().size()));
    UnitInfoSimplePopup* popup = openChoice();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(at(popup, "Skin")->getSize(), glm::vec2(896.0f, 593.0f));
    const size_t held = inventory().getUnits().size();
    ASSERT_NO_FATAL_FAILURE(choose(popup));
    EXPECT_EQ(mSeen, std::vector<int>{217});
    EXPECT_EQ(top<UnitInfoSimplePopup>(), nullptr) << "the popup has closed";
    YesNoDialog* offer = top<YesNoDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_STREQ(offer->getParam()->title.data(), "IDS_UNITS_INVENTORY_SLOT_TITLE");
    EXPECT_EQ(inventory().getUnits().size(), held);
    EXPECT_TRUE(RecordingPopup::opened().empty());
}

TEST_F(UnitInfoSimplePopupTest, AConfirmedChoiceRewardsTheUnitThenTellsTheSummon) {
    UnitInfoSimplePopup* popup = openChoice();
    ASSERT_NE(popup, nullptr);
    const size_t held = inventory().getUnits().size();
    ASSERT_NO_FATAL_FAILURE(choose(popup));
    EXPECT_EQ(mSeen, (std::vector<int>{217, 218}));
    EXPECT_EQ(inventory().getUnits().size(), held + 1);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(mRewardsAt218, 1u) << "the reward shows before 218";
    const Page::Params& shown = RecordingPopup::opened()[0].second;
    ASSERT_TRUE(shown.holds<gameAPI::Reward>());
    const std::vector<gameAPI::RewardItem> units = shown.getValue<gameAPI::Reward>().getUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].getUnit(), (gameAPI::RewardItem::UnitInfo{Name::Kv1, Tier::Rare, 1}));
}

} // namespace
} // namespace summon_screens_test
