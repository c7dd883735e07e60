// The gain popups: choosing one offered gain, what Confirm does without a
// choice and with one, the back button, the close when nothing is claimable
// any more, and the list of collected gains.
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"

#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventGainsPopups.h"

#include <google/protobuf/text_format.h>

namespace periodic_event_popups_test {
namespace {

using periodic_event::ui::PeriodicEventGainsListPopup;
using periodic_event::ui::PeriodicEventSelectGainPopup;

gameAPI::Gain gainOf(const char* tier) {
    proto_vantor::event::Gain message;
    const std::string text =
        std::string("gain_bonus_type: PARAMETERS parameter: HP gain_purpose: ALL gain_tier: ") + tier;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message));
    gameAPI::Gain gain;
    EXPECT_TRUE(gain.load(message));
    return gain;
}

class GainsPopupsTest : public PeriodicEventPopupsTest {
protected:
    void SetUp() override {
        PeriodicEventPopupsTest::SetUp();
        // The marker on a defeated enemy (an empty squad) offering three gains.
        PeriodicEvent::testing::setCurrentCell(int(kEnemyCell));
        for (const char* tier : {"RARE", "EPIC", "LEGENDARY"})
            cellAt(kEnemyCell).enemyInfo.gains.add(gainOf(tier));
    }
    PeriodicEventSelectGainPopup* openChoice(ClosedListener* listener) {
        if (!PopupPage::show(PeriodicEventSelectGainPopup::getPageName(), Page::Params(), listener))
            return nullptr;
        run(30);
        return dynamic_cast<PeriodicEventSelectGainPopup*>(page_manager::getPopup(0, true));
    }
    // Row `row`'s green frame, rows counted in the paper's order.
    static UIElement* frameOf(const PeriodicEventSelectGainPopup* popup, int row) {
        int i = 0;
        UIElement* paper = at(popup, "Skin.Paper");
        for (UIElement* child = paper ? paper->getFirstChild() : nullptr; child; child = child->getNext())
            if (UIElement* select = child->getChildByPath("Bkg.Select"))
                if (i++ == row)
                    return select;
        return nullptr;
    }
};

TEST_F(GainsPopupsTest, SelectingMovesTheFrameAndConfirmClaimsTheChoice) {
    ClosedListener listener;
    PeriodicEventSelectGainPopup* popup = openChoice(&listener);
    ASSERT_NE(popup, nullptr);
    UIElement* confirm = at(popup, "Skin.Confirm");
    ASSERT_NE(confirm, nullptr);
    popup->_onConfirm();
    EXPECT_EQ(lastToast(), "Choose at least one gain.");
    EXPECT_EQ(confirm->getSaturation(), 0.0f);
    popup->onBackButtonPressed();
    run(30);
    ASSERT_EQ(page_manager::getPopup(0, true), popup) << "the back button is ignored";

    ASSERT_NE(frameOf(popup, 2), nullptr);
    popup->_selectGain(1);
    popup->_selectGain(1);
    EXPECT_TRUE(frameOf(popup, 1)->isVisible()) << "re-tapping the selected row changes nothing";
    popup->_selectGain(2);
    EXPECT_FALSE(frameOf(popup, 1)->isVisible());
    EXPECT_TRUE(frameOf(popup, 2)->isVisible());
    EXPECT_EQ(confirm->getSaturation(), 1.0f);
    popup->_onConfirm();
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"7.2 index: 2"});
    run(40);
    EXPECT_EQ(listener.results, std::vector<bool>{true});
    ASSERT_EQ(PeriodicEvent::get()->getGains().size(), 1u);
    EXPECT_EQ(PeriodicEvent::get()->getGains().at(0).getTier(), gameAPI::Gain::Tier::Legendary);
    EXPECT_TRUE(cellAt(kEnemyCell).isCompleted);
}

TEST_F(GainsPopupsTest, NothingClaimableAnyMoreClosesTheChoiceWithFalse) {
    ClosedListener listener;
    ASSERT_NE(openChoice(&listener), nullptr);
    // As a partial update that took the gains away would.
    cellAt(kEnemyCell).enemyInfo.gains.clear();
    run(40);
    EXPECT_EQ(listener.results, std::vector<bool>{false});
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(GainsPopupsTest, TheListShowsLegendaryBeforeRareAndOnlyTheSpacerWhenEmpty) {
    auto* popup = open<PeriodicEventGainsListPopup>(Page::Params());
    ASSERT_NE(popup, nullptr);
    UIElement* content = at(popup, "Screen.Skin.Paper.Scroller._container");
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->getFirstChild(), nullptr);
    EXPECT_EQ(std::string(content->getFirstChild()->getName().data()), "_spacer_bottom");
    EXPECT_EQ(content->getFirstChild()->getNext(), nullptr);
    popup->closeImmediately();
    run(3);

    gameAPI::GainsCollection gains;
    for (const char* tier : {"RARE", "LEGENDARY", "RARE"})
        gains.add(gainOf(tier));
    PeriodicEvent::testing::setGains(gains);
    popup = open<PeriodicEventGainsListPopup>(Page::Params());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getGains().size(), 3u);
    EXPECT_EQ(popup->getGains()[0].getTier(), gameAPI::Gain::Tier::Legendary);
    EXPECT_EQ(popup->getGains()[2].getTier(), gameAPI::Gain::Tier::Rare);
}

} // namespace
} // namespace periodic_event_popups_test
