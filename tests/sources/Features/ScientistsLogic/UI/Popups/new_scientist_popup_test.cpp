// The new-scientist popup's answers to the shared new-item scene: its
// parameter, card, rarity, voice, faction, texts and journal tab.
#include "sources/Features/ScientistsLogic/UI/Popups/NewScientistPopup.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

namespace new_scientist_popup_test {
namespace {

using gameAPI::Scientist;
using scientists_logic::ui::NewScientistPopup;

class NewScientistPopupTest : public game_test::CardTest {};

TEST_F(NewScientistPopupTest, AnswersAsAnAscendedInfantryCardOfItsFaction) {
    NewScientistPopup popup;
    Page::Params other(3.0f);
    EXPECT_FALSE(popup._validateCreationParam(other));
    Page::Params params(NewScientistPopup::PopupParam{Scientist::Name::Turing, {12.0f, 0.0f}, 0.4f});
    ASSERT_TRUE(popup._validateCreationParam(params));
    EXPECT_EQ(popup._getRarity(), 9u);
    EXPECT_EQ(popup._getUnitType(), 0u);
    EXPECT_EQ(popup._getFaction(), static_cast<uint32_t>(gameAPI::Unit::Faction::UnitedKingdom));
    EXPECT_FALSE(popup._hasTier());
    EXPECT_TRUE(popup._hasJournalButton());
    EXPECT_EQ(popup._getJournalFeatureType(), 3);
    EXPECT_STREQ(popup._getName().data(), "Turing");
    const game_test::OwnedElement card = game_test::own(popup._createContent());
    EXPECT_STREQ(card->getName().data(), "ScientistCard");
    EXPECT_EQ(card->getZOrder(), 10);
    EXPECT_EQ(card->getSize(), glm::vec2(240.0f, 358.0f) * 0.9f);
}

} // namespace
} // namespace new_scientist_popup_test
