// The promote popup on the commanders tab of the commanders owner: the grid
// with commanders at their highest tier, the states of a master's candidates,
// the donor slots and the academy warning in place of the buttons.
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteConfirmPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteResultPopup.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CommandersLogic/UI/Popups/commander_widgets_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace promote_commanders_test {
namespace {

using units_logic::ui::PromoteConfirmPopup;
using units_logic::ui::PromotePopup;
using units_logic::ui::PromoteResultPopup;
using State = PromotePopup::ItemState;

// Commanders of commanders.textproto whose kinds the stats describe: common
// Soviet 301 (master), 302 (locked here) and 304; the American 310.
constexpr uint32_t kMaster = 301, kLocked = 302, kSoviet = 304, kAmerican = 310;

class PromoteCommandersTest : public commander_widgets_test::CommanderWidgetsTest {
protected:
    void SetUp() override {
        CommanderWidgetsTest::SetUp();
        units_logic::ui::registerPromotePopup();
        for (const char* atlas : {"units_ui", "units_promote"})
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        // The grid draws every card: only kinds the stats describe stay.
        for (const uint32_t uid : {303u, 305u, 306u})
            ASSERT_TRUE(inventory()->removeCommander(uid));
        ASSERT_TRUE(commander(kLocked)->setLocked(true));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        if (app::getInitCount() > 0)
            for (const char* atlas : {"units_promote", "units_ui"})
                Material::unloadAtlas(atlas);
        CommanderWidgetsTest::TearDown();
    }

    PromotePopup* show(uint32_t uid) {
        if (!PopupPage::show(PromotePopup::getPageName(), Page::Params(PromotePopup::PopupParam{uid, 1}),
                             nullptr))
            return nullptr;
        frames(60);
        return dynamic_cast<PromotePopup*>(topPopup());
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static UIElement* card(const PromotePopup* popup, uint32_t uid) {
        return at(popup, "Screen.Skin.Paper.Scroller")
            ->getProp<UIPScroller>()
            ->getContainer()
            ->getChild(std::to_string(uid).c_str());
    }
};

TEST_F(PromoteCommandersTest, AMasterSortsItsCandidatesAndFillsItsSlots) {
    PromotePopup* popup = show(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(card(popup, kMaster)->isDisabled());

    EXPECT_EQ(popup->_onSelectCommander(kMaster), State::Master);
    EXPECT_EQ(popup->_getItemState(kSoviet), State::Candidate);
    EXPECT_EQ(popup->_getItemState(kAmerican), State::Unfit);
    EXPECT_EQ(card(popup, kAmerican)->getSaturation(), 0.0f);
    // A locked commander that would fit shows its lock and says so when
    // tapped, and never becomes a donor.
    EXPECT_EQ(popup->_getItemState(kLocked), State::LockedCandidate);
    EXPECT_EQ(popup->_onSelectCommander(kLocked), State::LockedCandidate);
    EXPECT_EQ(toasts().back(), ui_tools::localize("IDS_COMMANDERS_PROMOTE_LOCKED_COMMANDER"));
    EXPECT_TRUE(popup->getDonorUIDs().empty());
    EXPECT_FALSE(card(popup, kLocked)->getChild("VariantMarker")->isHidden());

    // Two slots: a placeholder, "+" and a placeholder, then a donor fills one.
    const auto rowData = [popup] {
        std::vector<int> data;
        for (UIElement* child = at(popup, "Screen.Skin.Paper.DonorCards")->getFirstChild(); child;
             child = child->getNext()) {
            const UIPUserData* user = child->findProp<UIPUserData>();
            data.push_back(user ? static_cast<int>(user->getData()) : -1);
        }
        return data;
    };
    EXPECT_EQ(rowData(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(popup->_onSelectCommander(kSoviet), State::Donor);
    EXPECT_EQ(rowData(), (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(popup->_onSelectCommander(kSoviet), State::Candidate) << "a second tap drops it";
    EXPECT_TRUE(popup->getDonorUIDs().empty());
}

TEST_F(PromoteCommandersTest, AnAcademyTooLowForTheNextTierReplacesTheButtons) {
    setAcademyLevel(0);
    PromotePopup* popup = show(kMaster);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getMasterUID(), kMaster);
    UIElement* warning = at(popup, "Screen.Skin.Paper.CommanderWarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->isHidden());
    EXPECT_TRUE(at(popup, "Screen.Skin.Paper.PromoteBtn")->isHidden());
    EXPECT_TRUE(at(popup, "Screen.Skin.Paper.AutoBtn")->isHidden());
    const std::string text = warning->getChild("Text")->getProp<UIPText>()->getText();
    EXPECT_EQ(text.find("&level"), std::string::npos) << text;

    // Back to no master: the buttons return.
    EXPECT_EQ(popup->_onSelectCommander(kMaster), State::Unchanged);
    EXPECT_TRUE(warning->isHidden());
    EXPECT_FALSE(at(popup, "Screen.Skin.Paper.PromoteBtn")->isHidden());
}

TEST_F(PromoteCommandersTest, TheConfirmPopupWarnsAndRisesACommander) {
    ASSERT_TRUE(commander(kLocked)->setLocked(false));
    const std::vector<uint32_t> donors = {kSoviet, kLocked};
    size_t valuable = 0;
    for (const uint32_t uid : donors)
        valuable += static_cast<int>(gameAPI::Commander::getMaxTier(commander(uid)->getName())) >= 9 ? 1 : 0;
    ASSERT_GT(valuable, 0u) << "the kinds of both donors rise beyond heroic_plus";
    ASSERT_TRUE(PopupPage::show(PromoteConfirmPopup::getPageName(),
                                Page::Params(PromoteConfirmPopup::PopupParam{kMaster, &donors, 1}), nullptr));
    frames(40);
    auto* confirm = dynamic_cast<PromoteConfirmPopup*>(topPopup());
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(at(confirm, "Skin.Skin")->findChild("CommanderCard"), nullptr);
    test_support::tapOnScreen(at(confirm, "Skin.Skin.PromoteButton"));
    frames(40);
    const auto* dialog = dynamic_cast<const YesNoDialog*>(topPopup());
    ASSERT_NE(dialog, nullptr);
    size_t cards = 0;
    for (const UIElement* child = dialog->getParam()->content->getFirstChild(); child;
         child = child->getNext())
        cards += child->getName() == "CommanderCard" ? 1 : 0;
    EXPECT_EQ(cards, valuable);
    test_support::tapOnScreen(dialog->getRoot()->getChildByPath("Skin.Empty.Button"));
    frames(2);
    EXPECT_EQ(static_cast<int>(commander(kMaster)->getTier()), 1);
    const PromoteResultPopup* result = nullptr;
    // The result shows after the page behind has faded.
    for (int i = 0; i < 600 && !result; ++i) {
        frames(1);
        result = dynamic_cast<const PromoteResultPopup*>(topPopup());
    }
    ASSERT_NE(result, nullptr);
    EXPECT_NE(at(result, "Skin.Cur.CommanderCard"), nullptr);
    EXPECT_NE(at(result, "Skin.Prev.CommanderCard"), nullptr);
}

} // namespace
} // namespace promote_commanders_test
