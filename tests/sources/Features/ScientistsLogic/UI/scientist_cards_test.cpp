// The scientist cards over the commanders' placeholder atlas: the face card's
// portrait by scale, background and badge, and the face-down card.
#include "sources/Features/ScientistsLogic/UI/scientists_logic_ui_library.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

namespace scientists_ui_test {
namespace {

using game_test::material;
using Name = gameAPI::Scientist::Name;
namespace lib = scientists_logic::ui::lib;

class ScientistCards : public game_test::CardTest {};

TEST_F(ScientistCards, TheFaceCardTakesTheHalfPortraitAtHalfScale) {
    const auto half = game_test::own(lib::card(Name::Turing, glm::vec2(0.0f), 0.5f));
    const auto full = game_test::own(lib::card(Name::Turing, glm::vec2(0.0f), 0.6f));
    const UIElement* halfFace = half->getChild("Card");
    const UIElement* fullFace = full->getChild("Card");
    EXPECT_EQ(material(halfFace), "icon_card_turing_05x");
    EXPECT_EQ(material(fullFace), "icon_card_turing");
    EXPECT_EQ(halfFace->getSize() * 0.6f, fullFace->getSize() * 0.5f)
        << "both drawn at the card's layout size before the final scaling";
    EXPECT_EQ(half->getSize(), glm::vec2(240.0f, 358.0f) * 0.5f);
    EXPECT_EQ(material(fullFace->getChild("Bkg")), "icon_card_bkg_ascended");
    EXPECT_EQ(material(fullFace->getChild("Faction")), "badge_unit_faction_united_kingdom");
    EXPECT_EQ(fullFace->getChild("LevelBkg"), nullptr);
}

TEST_F(ScientistCards, TheShirtShowsTheBackOnTheCrudeBackground) {
    const auto shirt = game_test::own(lib::cardShirt(glm::vec2(10.0f, 0.0f), 0.42f));
    EXPECT_STREQ(shirt->getName().data(), "ScientistCardShirt");
    EXPECT_EQ(material(shirt.get()), "icon_scientist_card_back");
    EXPECT_EQ(material(shirt->getChild("Bkg")), "icon_card_bkg_crude");
    EXPECT_EQ(shirt->getSize(), glm::vec2(240.0f, 358.0f) * 0.42f);
}

} // namespace
} // namespace scientists_ui_test
