// The promote popup on the commanders tab of the commanders owner: the grid
// with commanders at their highest tier, the states of a master's candidates,
// the donor slots and the academy warning in place of the buttons.
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CommandersLogic/UI/Popups/commander_widgets_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace promote_commanders_test {
namespace {

using units_logic::ui::PromotePopup;
using State = PromotePopup::ItemState;

// Commanders of commanders.textproto whose kinds the stats describe: common
// Soviet 301 (master), 302 (locked here) and 304; the American 310.
constexpr uint32_t kMaster = 301, kLocked = 302, kSoviet = 304, kAmerican = 310;

class PromoteCommandersTest : public commander_widgets_test::CommanderWidgetsTest {
protected:
    void SetUp() override {
        CommanderWidgetsTest::SetUp();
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
    static UIElement* at(const PromotePopup* popup, const char* path) {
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
    // The commanders' logic offers no locked donors.
    EXPECT_EQ(popup->_onSelectCommander(kLocked), State::Unfit);
    EXPECT_EQ(toasts().back(), ui_tools::localize("IDS_UNITS_PROMOTE_WRONG_UNIT"));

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

} // namespace
} // namespace promote_commanders_test
