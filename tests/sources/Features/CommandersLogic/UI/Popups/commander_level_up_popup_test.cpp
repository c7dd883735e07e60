// The commander level-up popup: the levels it offers by mode and what its
// confirmation does for each result of the level-up logic.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderLevelUpPopup.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CommandersLogic/UI/Popups/commander_widgets_fixture.h"

#include <gtest/gtest.h>

namespace commander_widgets_test {
namespace {

using commanders_logic::ui::CommanderLevelUpPopup;
using ResultCode = api::CommanderLevelUpLogic::ResultCode;

std::string textAt(const UIElement* root, const char* path) {
    const UIElement* elem = root ? root->getChildByPath(path) : nullptr;
    const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
    return text ? text->getText() : "<none>";
}

class LevelUpPopupTest : public CommanderWidgetsTest {
protected:
    CommanderLevelUpPopup* open(int mode, uint32_t uid) {
        EXPECT_TRUE(PopupPage::show(CommanderLevelUpPopup::getPageName(),
                                    Page::Params(CommanderLevelUpPopup::PopupParam{mode, uid}), nullptr));
        frames();
        return dynamic_cast<CommanderLevelUpPopup*>(topPopup());
    }
    static UIElement* paper(CommanderLevelUpPopup* popup) {
        return popup->getRoot()->getChildByPath("Skin.Paper");
    }
};

TEST_F(LevelUpPopupTest, OffersLevelsByModeAndAffordability) {
    const struct {
        const char* name;
        int mode;
        uint32_t affordable;
        uint32_t levels;
    } cases[] = {
        {"one level", 0, 3, 1},
        {"all affordable", 1, 3, 3},
        {"exactly one affordable", 1, 1, 1},
        {"none affordable", 1, 0, 0},
    };
    // The owner state holds kinds the stats config leaves out; the feature
    // reports them when a level-up makes it sort its commanders by power.
    test_support::logs().expectLog(
        commanders_test::checkReport("!\"Fail to \" \"rootElem.isValid()\"\" !!!\""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t uid = levelableUid();
        ASSERT_NE(uid, 0u);
        affordExactly(uid, c.affordable);
        const uint32_t level = commander(uid)->getLevel();
        CommanderLevelUpPopup* popup = open(c.mode, uid);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLevels(), c.levels);
        UIElement* root = paper(popup);
        ASSERT_NE(root, nullptr);
        const std::string header =
            c.levels >= 2
                ? ui_tools::localizeWithParams("IDS_UNITS_LEVEL_UP_MAX_LEVEL",
                                               {{"&level", std::to_string(level + c.levels), {}, false}})
                : ui_tools::localize("IDS_UNITS_LEVEL_UP_NEXT_LEVEL");
        EXPECT_EQ(textAt(root, "Header.Text"), header);
        const std::shared_ptr<Commander> shown = commander(uid);
        const auto powerText = [&](uint32_t at) {
            return std::string(ui_tools::numberToString(shown->getPower(at, shown->getTier()), true).data());
        };
        EXPECT_EQ(textAt(root, "PowerRow.TextValue"), powerText(level));
        EXPECT_EQ(textAt(root, "PowerRow.TextNextValue"), powerText(level + c.levels));

        popup->_levelUp();
        frames(40);
        EXPECT_EQ(commander(uid)->getLevel(), level + c.levels);
        EXPECT_EQ(topPopup(), nullptr) << "the popup closes after confirming";
        page_manager::shutdown();
        page_manager::init();
    }
}

// Resources spent elsewhere after opening: the levels shown are not bought
// in part, the warning names the price of all of them.
TEST_F(LevelUpPopupTest, ConfirmsTheLevelsItShowed) {
    const uint32_t uid = levelableUid();
    ASSERT_NE(uid, 0u);
    affordExactly(uid, 3);
    const uint32_t level = commander(uid)->getLevel();
    CommanderLevelUpPopup* popup = open(1, uid);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getLevels(), 3u);
    const gameAPI::Resources price = api::getCommanderLevelUpLogic()->getLevelUpPrice(uid, 3);
    affordExactly(uid, 2);
    popup->_levelUp();
    EXPECT_EQ(commander(uid)->getLevel(), level);
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0], price);
}

TEST_F(LevelUpPopupTest, OtherRefusalsAreOnlyLogged) {
    const uint32_t uid = levelableUid();
    ASSERT_NE(uid, 0u);
    const struct {
        const char* name;
        ResultCode code;
    } cases[] = {
        {"academy too low", ResultCode::AcademyLevelTooLow},
        {"commander gone", ResultCode::CommanderNotFound},
    };
    // The commander is removed by the last case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        affordExactly(uid, 1);
        const uint32_t level = commander(uid)->getLevel();
        CommanderLevelUpPopup* popup = open(0, uid);
        ASSERT_NE(popup, nullptr);
        test_support::logs().expectLog("Unknown error");
        // The profile reports the lookup of a commander it no longer holds.
        test_support::logs().expectLog("Commander by uid not found!");
        if (c.code == ResultCode::AcademyLevelTooLow)
            setAcademyLevel(0);
        else
            ASSERT_TRUE(inventory()->removeCommander(uid));
        ASSERT_EQ(api::getCommanderLevelUpLogic()->canLevelUp(uid, 1), c.code);
        test_support::logs().clear();
        popup->_levelUp();
        EXPECT_EQ(test_support::logs().count("Unknown error"), 1u);
        EXPECT_TRUE(resource_tool::testing::warnings().empty());
        if (const std::shared_ptr<Commander> held = commander(uid)) {
            EXPECT_EQ(held->getLevel(), level);
        }
        setAcademyLevel(3);
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(LevelUpPopupTest, RefusesAnotherParameter) {
    CommanderLevelUpPopup popup;
    Page::Params params(7);
    EXPECT_FALSE(popup._validateCreationParam(params));
}

} // namespace
} // namespace commander_widgets_test
