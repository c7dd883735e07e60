// The new-medal popup over the medal owner: what it hands the shared new-item
// scene for a medal, the initial medal without a parameter, and its card,
// which opens the medal's info popup at grade 0.
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "sources/Tools/UI/localization_tool.h"
#include "tests/sources/Features/MedalLogic/UI/Popups/medal_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace medal_popups_test {
namespace {

using medal_logic::ui::NewMedalPopup;

class NewMedalPopupTest : public MedalPopups {
protected:
    NewMedalPopup* showMedal(Medal::Type type, int tier, uint32_t grade) {
        NewMedalPopup::PopupParam param;
        param.info = medal_logic::ui::lib::MedalInfo(Medal::Info(type, Medal::Tier(tier), grade, 0));
        param.startPos = glm::vec2(-200.0f, 80.0f);
        param.startScale = 0.46f;
        return show<NewMedalPopup>(Page::Params(param));
    }
};

TEST_F(NewMedalPopupTest, TheMedalGivesTheSceneItsRarityVoiceAndJournalTab) {
    struct Case {
        Medal::Type type;
        int tier;
        uint32_t unitType;
    };
    for (const Case& c : {Case{kTankAttack, 0, 1}, Case{kTankAttack, 3, 1}, Case{kInfantryAttack, 1, 0}}) {
        SCOPED_TRACE(c.tier);
        NewMedalPopup* popup = showMedal(c.type, c.tier, 2);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_getRarity(), static_cast<uint32_t>(c.tier));
        EXPECT_EQ(popup->_getUnitType(), c.unitType);
        EXPECT_EQ(popup->_getFaction(), static_cast<uint32_t>(Medal::getFaction(c.type)));
        EXPECT_LT(popup->_getFaction(), 4u);
        EXPECT_EQ(popup->_getJournalFeatureType(), 1);
        EXPECT_TRUE(popup->_hasTier());
        EXPECT_TRUE(popup->_hasJournalButton());
        EXPECT_EQ(std::string(popup->_getName().data()), localization_tool::getLocalizedName(c.type));
        EXPECT_EQ(popup->getParam().startPos, glm::vec2(-200.0f, 80.0f));
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(NewMedalPopupTest, WithoutAParameterItShowsNoMedal) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    // The card of no medal reports its type, unit type and faction.
    for (const char* report : {"\"Invalid \" \"Type\" \" enum value", "Unknown medal type",
                               "\"Invalid \" \"Faction\" \" enum value", "'icon_medal_' not found",
                               "'badge_unit_faction_' not found", "'badge_unit_type_' not found"})
        test_support::logs().expectLog(report);
    NewMedalPopup* popup = show<NewMedalPopup>(Page::Params(5));
    ASSERT_NE(popup, nullptr);
    const NewMedalPopup::PopupParam param = popup->getParam();
    EXPECT_EQ(static_cast<int>(param.info.type), 24);
    EXPECT_EQ(static_cast<int>(param.info.tier), 110);
    EXPECT_EQ(static_cast<int>(param.info.faction), 6);
    EXPECT_EQ(param.info.grade, 0u);
    popup->closeImmediately();
    run(2);
}

TEST_F(NewMedalPopupTest, TheCardOpensTheInfoPopupAtGradeZeroAboveIt) {
    NewMedalPopup* popup = showMedal(kTankAttack, 2, 3);
    ASSERT_NE(popup, nullptr);
    // Past the fly-in, so the card stands where it is drawn.
    run(60);
    UIElement* card = popup->getRoot()->findChild("MedalCard");
    ASSERT_NE(card, nullptr);
    test_support::tapElement(card);
    run(3);
    auto* info = dynamic_cast<medal_logic::ui::MedalInfoPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getInfo().type, kTankAttack);
    EXPECT_EQ(info->getInfo().tier, Medal::Tier(2));
    EXPECT_EQ(info->getInfo().grade, 0u);
    EXPECT_EQ(page_manager::getPopup(1, true), popup) << "the new-medal popup stays under it";
}

} // namespace
} // namespace medal_popups_test
