// The units UI library's abilities and battle ratings: value texts, the slots
// a level-up improves, ability icons and their hints, the pentagram's
// geometry and the targeting panel, over the test unit and ability configs.
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace units_abilities_test {
namespace {

using game_test::own;
using gameAPI::AbilityType;
using gameAPI::Unit;
using Attribute = Unit::Attribute;
namespace lib = units_logic::ui::lib;

constexpr unsigned kAbilitiesConfig = 3;
constexpr unsigned kAurasConfig = 9;
constexpr unsigned kRolesConfig = 52;
constexpr unsigned kExperimentsConfig = 27;

// A unit of the temporary counter, which may take any level.
std::shared_ptr<Unit> makeUnit(Unit::Name name, uint32_t level) {
    auto unit = std::make_shared<Unit>();
    EXPECT_TRUE(unit->init(name, Unit::Tier::Common, level, true));
    return unit;
}

std::string textOf(const UIElement* elem) {
    const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
    return text ? text->getText() : std::string();
}

class UnitAbilities : public game_test::CardTest {
protected:
    void SetUp() override {
        game_test::CardTest::SetUp();
        for (const char* atlas : {"units_ui", "units_info", "medal_cards"})
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
            kAurasConfig,
            "<key>aura_add_hp_restore</key><dict><key>levels</key><array><real>0.05</real>"
            "<real>0.1</real></array></dict>"
            "<key>aura_add_dps</key><dict><key>levels</key><array><real>0.123</real></array></dict>"
            "<key>aura_dec_dodge</key><dict><key>levels</key><array><real>2</real><real>4</real>"
            "</array></dict>"));
    }
    void TearDown() override {
        if (app::getInitCount() > 0)
            for (const char* atlas : {"medal_cards", "units_info", "units_ui"})
                Material::unloadAtlas(atlas);
        game_test::CardTest::TearDown();
    }
    // The ability's "levels", `count` entries long.
    static void setAbilityLevels(const char* ability, int count) {
        plist::Elem config = game_test::configDict(kAbilitiesConfig, ability);
        config.removeElem("levels");
        plist::Elem levels = config.addArray("levels");
        for (int i = 0; i < count; ++i)
            levels.addDict(nullptr).addFloat("bomb_dmg_%_from_caster_dps", 1.5f + float(i));
    }
    // The hint's content as the player's finger shows it.
    static UIElement* hintOf(UIElement* icon) {
        InputEvent touch = test_support::oneFinger(icon->getAbsCenter(), 0);
        icon->dispatchTouch(touch);
        UIElement* hint = icon->findProp<UIPHint>()->getHintElement();
        return hint ? hint->findChild("Container") : nullptr;
    }
    static bool hasImage(const UIElement* elem, const std::string& name) {
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            if (game_test::material(child) == name)
                return true;
        return false;
    }
};

TEST_F(UnitAbilities, ValueTexts) {
    EXPECT_STREQ(lib::formatAbilityValue(AbilityType::Assist, 0.15f).data(), "15");
    EXPECT_STREQ(lib::formatAbilityValue(AbilityType::PreciseShot, 0.257f).data(), "25");
    EXPECT_STREQ(lib::formatAbilityValue(AbilityType::AirStrike, 2.5f).data(), "2.5");
    EXPECT_STREQ(lib::formatAbilityValue(AbilityType::AirStrike, 2.05f).data(), "2");
    const struct {
        Attribute attribute;
        int level;
        const char* text;
    } auras[] = {
        {Attribute::HpRestore, 0, "5"}, {Attribute::HpRestore, 1, "10"}, {Attribute::Dps, 0, "0.12"},
        {Attribute::Dodge, 1, "4"},     {Attribute::Dps, 3, "0.00"},
    };
    for (const auto& aura : auras) {
        const Unit::AuraType type{aura.attribute, aura.attribute != Attribute::Dodge};
        EXPECT_STREQ(lib::formatAuraValue(type, aura.level).data(), aura.text)
            << Unit::auraToString(type).data() << " " << aura.level;
    }
}

TEST_F(UnitAbilities, ALevelUpImprovesTheSlotsWhoseAbilityLevelRises) {
    // Ability levels rise at the special levels 10, 20, 30, ..., slot 1
    // first: at 20 slots 1 and 2 stand at 1, slot 3 at 0.
    const struct {
        uint32_t level;
        int levels;
        std::vector<uint32_t> slots;
    } cases[] = {{9, 11, {1, 2}}, {9, 1, {1}}, {10, 5, {}}, {29, 1, {3}}, {9, -5, {}}};
    for (const auto& c : cases) {
        const std::shared_ptr<Unit> unit = makeUnit(Unit::Name::T34, c.level);
        std::vector<uint32_t> slots;
        for (const lib::GradeAbilityInfo& entry : lib::getImprovedAbilities(unit.get(), c.levels)) {
            slots.push_back(entry.slot);
            EXPECT_LT(entry.fromLevel, entry.toLevel);
            EXPECT_EQ(entry.isAura, entry.slot != 1) << "T-34: air strike, then two auras";
        }
        EXPECT_EQ(slots, c.slots) << c.level << " + " << c.levels;
    }
    EXPECT_TRUE(lib::getImprovedAbilities(nullptr, 10).empty());
}

TEST_F(UnitAbilities, IconsStandCentredAndALockedOneIsGreyWithAPadlock) {
    // The T-34's three abilities, then two of them, at step 85.
    const auto xs = [](const UIElement* list) {
        std::vector<float> out;
        for (const UIElement* icon = list->getFirstChild(); icon; icon = icon->getNext())
            out.push_back(icon->getPos().x);
        return out;
    };
    auto three = own(lib::abilitiesList(lib::UnitInfo(Unit::Name::T34, Unit::Tier::Common, 1), {0.0f, 113.0f},
                                        false, 85.0f));
    EXPECT_EQ(xs(three.get()), (std::vector<float>{-85.0f, 0.0f, 85.0f}));
    // The KV-1's first slot is empty: its two abilities stand centred all the same.
    auto later = own(lib::abilitiesList(lib::UnitInfo(Unit::Name::Kv1, Unit::Tier::Common, 1),
                                        glm::vec2(0.0f), false, 85.0f));
    EXPECT_EQ(xs(later.get()), (std::vector<float>{-42.5f, 42.5f}));
    plist::Elem slots = game_test::configDict(65, "stats.t_34");
    slots.removeElem("abilities");
    plist::Elem two = slots.addArray("abilities");
    two.addString(nullptr, "air_strike");
    two.addString(nullptr, "aura_add_dps");
    auto pair = own(lib::abilitiesList(lib::UnitInfo(Unit::Name::T34, Unit::Tier::Common, 1), glm::vec2(0.0f),
                                       false, 85.0f));
    EXPECT_EQ(xs(pair.get()), (std::vector<float>{-42.5f, 42.5f}));

    // Level 1: every slot locked; level 10: the first at level 1 with its badge.
    UIElement* locked = pair->getFirstChild();
    EXPECT_EQ(locked->getSaturation(), 0.0f);
    EXPECT_EQ(locked->getAlpha(), 0.5f);
    EXPECT_TRUE(hasImage(locked, "icon_lock"));
    EXPECT_TRUE(hasImage(locked, "medal_ability_bkg"));
    EXPECT_FALSE(hasImage(pair->getFirstChild()->getNext(), "medal_ability_bkg")) << "an aura has no backing";
    auto open = own(lib::abilityIcon(lib::UnitInfo(Unit::Name::T34, Unit::Tier::Common, 10), 1, false));
    EXPECT_FALSE(hasImage(open.get(), "icon_lock"));
    EXPECT_TRUE(hasImage(open.get(), "ability_level_bkg"));
    EXPECT_NE(open->getSaturation(), 0.0f);
    // A preview draws neither.
    auto preview = own(lib::abilityIcon(lib::UnitInfo(Unit::Name::T34, Unit::Tier::Common, 10), 1, true));
    EXPECT_FALSE(hasImage(preview.get(), "icon_lock"));
    EXPECT_FALSE(hasImage(preview.get(), "ability_level_bkg"));
}

TEST_F(UnitAbilities, TheHintListsTheLevelsAboveTheCurrentOne) {
    // Three levels of air strike (four entries).
    setAbilityLevels("air_strike", 4);
    const struct {
        const char* why;
        uint32_t unitLevel;
        int entries;
        // Lines of the upgrade list, 0 for none.
        int lines;
    } cases[] = {
        {"locked: levels 1 to 3", 1, 4, 4},
        {"at level 1 of 3", 10, 4, 3},
        {"at the last level", 10, 2, 0},
        {"no levels at all", 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        setAbilityLevels("air_strike", c.entries);
        auto icon =
            own(lib::abilityIcon(lib::UnitInfo(Unit::Name::T34, Unit::Tier::Common, c.unitLevel), 1, false));
        UIElement* content = hintOf(icon.get());
        ASSERT_NE(content, nullptr);
        UIElement* list = content->getChild("Upgrades");
        if (c.lines == 0) {
            EXPECT_EQ(list, nullptr);
            EXPECT_EQ(content->getSize().x, 500.0f);
            continue;
        }
        ASSERT_NE(list, nullptr);
        const std::string text = textOf(list);
        EXPECT_EQ(int(std::count(text.begin(), text.end(), '\n')) + 1, c.lines) << text;
        EXPECT_EQ(content->getSize().x, list->getSize().x);
    }
}

TEST_F(UnitAbilities, ThePentagramPutsEachRatingOnItsAxis) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        kRolesConfig, "<key>units_roles</key><dict><key>_default</key><dict/><key>t_34</key><dict>"
                      "<key>damage</key><integer>100</integer><key>range</key><integer>100</integer>"
                      "<key>movespeed</key><integer>100</integer><key>debuff</key><integer>100</integer>"
                      "<key>survive</key><integer>100</integer></dict></dict>"));
    const glm::vec2 ends[] = {
        {156.0f, 9.5f}, {304.0f, 116.5f}, {247.5f, 289.5f}, {65.0f, 289.5f}, {8.5f, 116.5f}};
    const auto circles = [](const UIElement* pentagram) {
        std::vector<glm::vec2> out;
        for (const UIElement* child = pentagram->getFirstChild(); child; child = child->getNext())
            if (game_test::material(child) == "pentagram_circle")
                out.push_back(child->getPos());
        return out;
    };
    auto full = own(lib::unitPentagram(Unit::Name::T34, glm::vec2(0.0f), 1.0f, 0.66f));
    EXPECT_STREQ(full->getName().data(), "UnitPentagram");
    const std::vector<glm::vec2> atEnds = circles(full.get());
    ASSERT_EQ(atEnds.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(atEnds[k].x, ends[k].x, 0.001f) << k;
        EXPECT_NEAR(atEnds[k].y, ends[k].y, 0.001f) << k;
    }
    // A kind without ratings collapses to the centre.
    auto empty = own(lib::unitPentagram(Unit::Name::Kv1, glm::vec2(0.0f), 1.0f, 0.66f));
    for (const glm::vec2& pos : circles(empty.get()))
        EXPECT_EQ(pos, glm::vec2(156.5f, 162.5f));
    UIElement* pentagon = empty->getChild("Pentagon");
    ASSERT_NE(pentagon, nullptr);
    const Sprite* sprite = pentagon->getProp<UIPImage>()->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getType(), 1) << "a mesh sprite";
}

TEST_F(UnitAbilities, TargetingNamesWhatTheKindAttacksFirst) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        kExperimentsConfig,
        "<key>vyx</key><dict><key>subtype_priority</key><dict><key>light_tank_units</key>"
        "<array><string>t_34</string></array><key>gun_units</key><array/></dict></dict>"));
    const struct {
        Unit::Type type;
        Unit::Name name;
        const char* key;
    } cases[] = {
        {Unit::Type::Infantry, Unit::Name::UssrInfantry, "IDS_UNITS_JOURNAL_ARTILLERY"},
        {Unit::Type::Tank, Unit::Name::T34, "IDS_BATTLE_VYX_ENEMY_NO_DEBUFF"},
        {Unit::Type::Tank, Unit::Name::Kv1, "IDS_UNITS_JOURNAL_TANK"},
        {Unit::Type::Artillery, Unit::Name::M7Priest, "IDS_UNITS_JOURNAL_TANK"},
    };
    for (const auto& c : cases) {
        auto panel = own(lib::targetingInfo(c.type, c.name, {-281.0f, 183.0f}, {214.0f, 70.0f}));
        EXPECT_STREQ(panel->getName().data(), "Targeting");
        std::vector<std::string> keys;
        for (const UIElement* child = panel->getFirstChild(); child; child = child->getNext())
            if (const auto* text = child->findProp<UIPLocalizable>())
                keys.push_back(text->getKey());
        EXPECT_EQ(keys, (std::vector<std::string>{"IDS_BATTLE_VYX_TARGETING", c.key})) << int(c.name);
    }
}

} // namespace
} // namespace units_abilities_test
