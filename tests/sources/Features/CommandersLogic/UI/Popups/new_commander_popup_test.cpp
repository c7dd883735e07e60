// The new-commander popup's answers to the shared new-item scene: its
// parameter, card, rarity, voice, faction, texts and journal tab.
#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

namespace new_commander_popup_test {
namespace {

using gameAPI::Commander;
using Name = Commander::Name;
using Tier = Commander::Tier;
using commanders_logic::ui::NewCommanderPopup;
namespace lib = commanders_logic::ui::lib;

class NewCommanderPopupTest : public game_test::CardTest {};

TEST_F(NewCommanderPopupTest, AnswersFromItsCommander) {
    const struct {
        Name name;
        Tier tier;
        const char* shown;
    } cases[] = {{Name::ERommel, Tier(3), "E. Rommel"}, {Name::GZhukov, Tier::Common, "G. Zhukov"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Commander::nameToString(c.name));
        NewCommanderPopup popup;
        Page::Params params(
            NewCommanderPopup::PopupParam{lib::CommanderInfo(c.name, c.tier, 5), {-40.0f, 8.0f}, 0.3f});
        ASSERT_TRUE(popup._validateCreationParam(params));
        EXPECT_EQ(popup._getRarity(), static_cast<uint32_t>(c.tier));
        EXPECT_EQ(popup._getUnitType(), static_cast<uint32_t>(Commander::getSpecialization(c.name)));
        EXPECT_EQ(popup._getFaction(), static_cast<uint32_t>(Commander::getFactionByName(c.name)));
        EXPECT_FALSE(popup._hasTier());
        EXPECT_TRUE(popup._hasJournalButton());
        EXPECT_EQ(popup._getJournalFeatureType(), 2);
        EXPECT_STREQ(popup._getName().data(), c.shown);
        const game_test::OwnedElement card = game_test::own(popup._createContent());
        EXPECT_STREQ(card->getName().data(), "CommanderCard");
        EXPECT_EQ(card->getSize(), lib::CARD_SIZE * 0.9f);
        EXPECT_EQ(card->getZOrder(), 10);
        EXPECT_EQ(card->getChild("LevelBkg"), nullptr) << "no level plate";
    }
}

TEST_F(NewCommanderPopupTest, RefusesAnotherParameter) {
    NewCommanderPopup popup;
    Page::Params params(7);
    EXPECT_FALSE(popup._validateCreationParam(params));
}

} // namespace
} // namespace new_commander_popup_test
