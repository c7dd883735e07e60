// The equipment card: its background, plus badges, badges and hints by
// faction and scale, the flame's use of the animation, the grade row and the
// numbered star, the count, the face-down cards, and the tier tables and
// ascended star count.
#include "TolmarEngine/native/common/config.h"
#include "sources/Tools/UI/ui_anim.h"
#include "tests/sources/Features/EquipLogic/UI/equip_ui_fixture.h"

namespace equip_ui_test {
namespace {

using EquipCard = EquipUITest;
using Faction = Unit::Faction;

TEST_F(EquipCard, TheBackgroundAndPlusBadgesFollowTheTier) {
    const struct {
        int tier;
        const char* background;
        const char* badge;
        bool plus;
    } cases[] = {
        {3, "icon_equip_card_bkg_rare", "badge_rare_plus", true},
        {2, "icon_equip_card_bkg_rare", "badge_rare_plus", false},
        {9, "icon_equip_card_bkg_heroic", "badge_heroic_plus", true},
        {12, "icon_equip_card_bkg_ascended", "badge_ascended_plus", true},
        {10, "icon_equip_card_bkg_ascended", "badge_rare_plus", false},
        {0, "icon_equip_card_bkg_crude", "badge_rare_plus", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        UIElement* card = keep(lib::card(tankWeapon(Tier(c.tier)), false, 1.0f, glm::vec2(0.0f), 1));
        const UIElement* bkg = card->getChild("Bkg");
        ASSERT_NE(bkg, nullptr);
        EXPECT_EQ(material(bkg), c.background);
        for (const char* name : {"PlusTop", "PlusBottom"}) {
            const UIElement* plus = bkg->getChild(name);
            ASSERT_NE(plus, nullptr) << name;
            EXPECT_EQ(material(plus), c.badge);
            EXPECT_EQ(plus->isHidden(), !c.plus);
        }
    }
}

TEST_F(EquipCard, BadgesAndHintsFollowTheFactionAndTheScale) {
    const struct {
        const char* what;
        Faction faction;
        float scale;
        bool factionImage;
        bool factionHint;
        bool typeHint;
        glm::vec2 typePos;
        const char* art;
    } cases[] = {
        {"no faction", Faction::Num, 1.0f, false, false, true, {-101.0f, -98.0f}, "icon_tank_weapon_rare"},
        {"nation", Faction::Germany, 1.0f, true, true, true, {-101.0f, -23.0f}, "icon_tank_weapon_rare"},
        {"none", Faction::None, 1.0f, true, false, true, {-101.0f, -23.0f}, "icon_tank_weapon_rare"},
        {"random", Faction::Random, 1.0f, true, false, true, {-101.0f, -23.0f}, "icon_tank_weapon_rare"},
        {"small", Faction::Germany, 0.5f, true, false, false, {-101.0f, -23.0f}, "icon_tank_weapon_rare_05x"},
        {"hint size", Faction::Germany, 0.75f, true, true, true, {-101.0f, -23.0f}, "icon_tank_weapon_rare"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIElement* card =
            keep(lib::card(tankWeapon(Tier::Epic, 0, c.faction), false, c.scale, glm::vec2(0.0f), 1));
        EXPECT_EQ(material(card), c.art);
        // The art's natural size (240, the half art's doubled), scaled.
        EXPECT_FLOAT_EQ(card->getSize().x, 240.0f * c.scale);
        const UIElement* faction = card->getChild("Faction");
        ASSERT_NE(faction, nullptr);
        EXPECT_EQ(!material(faction).empty(), c.factionImage);
        EXPECT_EQ(faction->hasProp<UIPHint>(), c.factionHint);
        const UIElement* type = card->getChild("Type");
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(material(type), "badge_unit_type_tank");
        EXPECT_EQ(type->hasProp<UIPHint>(), c.typeHint);
        // Offsets are in full-size units, scaled with the card.
        EXPECT_FLOAT_EQ(type->getPos().x, c.typePos.x * c.scale);
        EXPECT_FLOAT_EQ(type->getPos().y, c.typePos.y * c.scale);
    }
}

TEST_F(EquipCard, AModifiedCardBurnsWhileItLivesAndGivesBackItsAnimation) {
    UIElement* nation =
        lib::card(tankWeapon(Tier::Epic, 0, Faction::Ussr, true), false, 1.0f, glm::vec2(0.0f), 1);
    UIElement* random =
        lib::card(tankWeapon(Tier::Epic, 0, Faction::Random, true), false, 1.0f, glm::vec2(0.0f), 1);
    UIElement* plain =
        lib::card(tankWeapon(Tier::Epic, 0, Faction::Ussr, false), false, 1.0f, glm::vec2(0.0f), 1);
    EXPECT_NE(nation->findChild("FireAnim"), nullptr);
    EXPECT_NE(random->findChild("FireAnim"), nullptr);
    EXPECT_EQ(plain->findChild("FireAnim"), nullptr);
    EXPECT_EQ(nation->findChild("FireAnim")->getParent(), nation->getChild("Faction"));
    for (UIElement* card : {nation, random, plain})
        card->destroy();
    // Both uses released: the frames' atlas is gone with the last.
    EXPECT_FALSE(Material::unloadAtlas("faction_fire_anim_0"));
}

TEST_F(EquipCard, GradeRowsAndTheNumberedStar) {
    // Tier 12 grade 2: the whole of ascended_plus (5 + 1) and 2 more.
    UIElement* numbered = keep(lib::card(tankWeapon(Tier(12), 2), false, 1.0f, glm::vec2(0.0f), 1));
    const UIElement* star = numbered->getChild("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isHidden());
    EXPECT_EQ(text(star->getChild("NumStars")),
              std::to_string(Equip::cfg_getMaxGrade(Tier::AscendedPlus) + 3));
    EXPECT_EQ(numbered->findChild("Stars"), nullptr);

    // Epic has two grades: two places, the first reached.
    UIElement* graded = keep(lib::card(tankWeapon(Tier::Epic, 1), false, 1.0f, glm::vec2(0.0f), 1));
    const UIElement* row = graded->getChild("Stars");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(graded->getChild("Star"), nullptr);
    EXPECT_EQ(row->getChild("2"), nullptr);
    EXPECT_FLOAT_EQ(row->getChild("0")->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(row->getChild("1")->getAlpha(), 0.6f);

    // Grade 0 draws no stars unless asked; twice set leaves one row.
    UIElement* bare = keep(lib::card(tankWeapon(Tier::Epic), false, 1.0f, glm::vec2(0.0f), 1));
    EXPECT_EQ(bare->findChild("Stars"), nullptr);
    lib::setStars(bare, tankWeapon(Tier::Epic), false);
    lib::setStars(bare, tankWeapon(Tier::Epic), false);
    EXPECT_EQ(countNamed(bare, "Stars"), 1);

    // Tier 11 in preview: the star is built but hidden, five places with hidden overlays.
    UIElement* preview = keep(lib::card(tankWeapon(Tier::AscendedPlus, 1), false, 1.0f, glm::vec2(0.0f), 1));
    lib::setStars(preview, tankWeapon(Tier::AscendedPlus, 1), true);
    ASSERT_NE(preview->getChild("Star"), nullptr);
    EXPECT_TRUE(preview->getChild("Star")->isHidden());
    const UIElement* places = preview->getChild("Stars");
    ASSERT_NE(places, nullptr);
    ASSERT_NE(places->getChild("4"), nullptr);
    EXPECT_TRUE(places->getChild("4")->getChild("Add")->isHidden());
    EXPECT_EQ(countNamed(preview, "Star"), 1);
}

TEST_F(EquipCard, TheCountShowsFromTwoAndANullPieceIsACommonInfantryHead) {
    UIElement* one = keep(lib::card(tankWeapon(Tier::Epic), false, 1.0f, glm::vec2(0.0f), 1));
    EXPECT_EQ(one->getChild("Count"), nullptr);
    UIElement* two = keep(lib::card(tankWeapon(Tier::Epic), false, 1.0f, glm::vec2(0.0f), 2));
    EXPECT_EQ(text(two->getChild("Count")), "x2");

    UIElement* none = keep(lib::card(static_cast<const Equip*>(nullptr), false, 1.0f, glm::vec2(0.0f), 1));
    EXPECT_EQ(material(none), "icon_infantry_head_rare");
    EXPECT_EQ(material(none->getChild("Bkg")), "icon_equip_card_bkg_common");
    EXPECT_EQ(material(none->getChild("Faction")), "");
    const lib::EquipInfo empty(static_cast<const Equip*>(nullptr));
    EXPECT_EQ(empty.faction, Faction::Num);
    EXPECT_EQ(empty.tier, Tier::Common);
}

TEST_F(EquipCard, FaceDownCardsTakeTheTierTint) {
    UIElement* image = keep(lib::cardShirtImage(Tier::Rare, glm::vec2(0.0f), 1.0f, 0.0f));
    EXPECT_EQ(material(image), "card_equip_shirt");
    EXPECT_EQ(image->findProp<UIPImage>()->getSprite()->getColor(),
              glm::vec4(0x0e / 255.0f, 0xd3 / 255.0f, 1.0f, 1.0f));
    UIElement* shirt = keep(lib::cardShirt(Tier::Epic, glm::vec2(0.0f), Faction::Ussr, 0.5f));
    EXPECT_EQ(material(shirt->getChild("Bkg")), "icon_equip_card_bkg_epic");
    EXPECT_EQ(material(shirt->getChild("Faction")), "badge_unit_faction_ussr");
    EXPECT_FLOAT_EQ(shirt->getSize().x, 120.0f);
    UIElement* noBadge = keep(lib::cardShirt(Tier::Epic, glm::vec2(0.0f), Faction::Num, 1.0f));
    EXPECT_EQ(noBadge->getChild("Faction"), nullptr);
}

TEST_F(EquipCard, TierTablesFollowTheUnitsRarityColours) {
    const struct {
        int tier;
        unsigned unitTier;
        uint32_t color;
        uint32_t back;
        const char* hex;
        uint32_t tint;
    } cases[] = {
        {0, 115, 0xFFAFE6FFu, 0xFF2D3032u, "#afe6ff", 0xFF544733u},
        {1, 0, 0xFF00E45Bu, 0xFF1A5B34u, "#00e45b", 0xFF00B068u},
        {3, 2, 0xFF45C4FFu, 0xFF16485Fu, "#45c4ff", 0xFF0ED3FFu},
        {5, 4, 0xFFFE6BFFu, 0xFF582558u, "#fe6bff", 0xFFF095FFu},
        {7, 6, 0xFFFFD308u, 0xFF55480Du, "#ffd308", 0xFFF8C837u},
        {8, 7, 0xFFFF3636u, 0xFF551D1Du, "#ff3636", 0xFFB93D3Du},
        {10, 9, 0xFFAFE6FFu, 0xFF2D3032u, "#afe6ff", 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(lib::getUnitTier(Tier(c.tier)), c.unitTier);
        EXPECT_EQ(lib::getTierColor(Tier(c.tier)), c.color);
        EXPECT_EQ(lib::getTierBackColor(Tier(c.tier)), c.back);
        EXPECT_EQ(lib::getTierColorHex(Tier(c.tier)), c.hex);
        EXPECT_EQ(lib::getTierTint(Tier(c.tier)), c.tint);
    }
    unsigned shownTier = 0;
    unsigned shownGrade = 0;
    lib::getDisplayGrade(Tier(12), 1, shownTier, shownGrade);
    EXPECT_EQ(shownTier, 11u);
    EXPECT_EQ(shownGrade, 7u);
    lib::getDisplayGrade(Tier::Epic, 1, shownTier, shownGrade);
    EXPECT_EQ(shownTier, 4u);
    EXPECT_EQ(shownGrade, 1u);
}

TEST_F(EquipCard, TheStarMemoKeysOnTierAndGradeAndForgetsOnAConfigChange) {
    // Tier 12 grade 10 and tier 13 grade 0 share tier × 10 + grade.
    EXPECT_EQ(lib::getAscendedStars(Tier(12), 10), 16u);
    EXPECT_EQ(lib::getAscendedStars(Tier(13), 0), 6u + 3u);
    EXPECT_EQ(lib::getAscendedStars(Tier::AscendedPlus, 3), 0u);
    // ascended_plus grows to seven grades.
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        57,
        "<key>points_for_upgrade</key><dict><key>ascended_plus</key><array><integer>0</integer>"
        "<integer>1</integer><integer>2</integer><integer>3</integer><integer>4</integer><integer>5</integer>"
        "<integer>6</integer><integer>7</integer></array></dict>"));
    game_test::sendConfigsApplied({57});
    EXPECT_EQ(lib::getAscendedStars(Tier(12), 10), 18u);
}

} // namespace
} // namespace equip_ui_test
