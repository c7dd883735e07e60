// The commander card library: the view record's constructors, the card
// trees (portraits, backs, stars, hints, order cards, chevrons, the empty
// slot) over the commanders' placeholder atlas, and the order blocks and hint.
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace commanders_ui_test {
namespace {

using gameAPI::Commander;
using Name = Commander::Name;
using Tier = Commander::Tier;
using test_support::checkReport;
using test_support::logs;
namespace lib = commanders_logic::ui::lib;

using game_test::material;
using UniquePtr = game_test::OwnedElement;
using game_test::own;

class CommanderCards : public game_test::CardTest {
protected:
    static UniquePtr card(Tier tier, float scale, bool isBack = false, Name name = Name::GZhukov,
                          bool showLevel = true) {
        lib::CommanderInfo info(name, tier, 20);
        info.isBack = isBack;
        return own(lib::_card(info, showLevel, glm::vec2(0.0f), scale));
    }
};

TEST_F(CommanderCards, InfoConstructorsClampNamesTiersAndLevels) {
    const lib::CommanderInfo clamped(Name(45), Tier(200), 500);
    EXPECT_EQ(clamped.name, Name(0));
    EXPECT_EQ(clamped.tier, Tier::Common);
    EXPECT_EQ(clamped.level, 100u);
    EXPECT_EQ(clamped.commander, nullptr);

    const Tier highest = Commander::getMaxTier(Name::ERommel);
    const lib::CommanderInfo maximal(Name::ERommel, lib::KindTier::Highest);
    EXPECT_EQ(maximal.tier, highest);
    EXPECT_EQ(maximal.level, Commander::cfg_MaxLevel(highest));
    ASSERT_GT(static_cast<int>(highest), 0);
    const lib::CommanderInfo base(Name(41), lib::KindTier::Base);
    EXPECT_EQ(base.name, Name(0));
    EXPECT_EQ(base.tier, Tier::Common);
    EXPECT_EQ(base.level, 1u);

    const lib::CommanderInfo reward(gameAPI::RewardItem::CommanderInfo{Name::Num, Tier::Num, 3});
    EXPECT_EQ(reward.name, Name(0)) << "clamped like the others";
    EXPECT_EQ(reward.tier, Tier::Common);
    EXPECT_EQ(reward.level, 1u);

    auto owned = std::make_shared<Commander>();
    ASSERT_TRUE(owned->init(Name::ERommel, Tier(3), 7, true));
    const lib::CommanderInfo copied(owned.get());
    EXPECT_EQ(copied.tier, Tier(3));
    EXPECT_EQ(copied.level, 7u);
    ASSERT_NE(copied.commander, nullptr);
    EXPECT_NE(copied.commander.get(), owned.get()) << "a private copy";

    logs().expectLog(checkReport("_commander && \"WTF!? _commander is nullptr!\""));
    const lib::CommanderInfo none(static_cast<const Commander*>(nullptr));
    EXPECT_EQ(none.name, Name(0));
    EXPECT_EQ(none.level, 1u);
    EXPECT_FALSE(none.isBack);
}

TEST_F(CommanderCards, HalfScaleUsesTheHalfPortraitAtDoubleSize) {
    const UniquePtr half = card(Tier::Common, 0.5f);
    const UIElement* face = half->getChild("Card");
    EXPECT_EQ(material(face), "icon_card_g_zhukov_05x");
    const UniquePtr full = card(Tier::Common, 0.51f);
    EXPECT_EQ(material(full->getChild("Card")), "icon_card_g_zhukov");
    // In layout units, before the card's own scaling, both fill the card.
    for (const auto& [built, scale] :
         {std::pair<const UIElement*, float>{face, 0.5f}, {full->getChild("Card"), 0.51f}}) {
        EXPECT_NEAR(built->getSize().x / scale, lib::CARD_SIZE.x, 0.01f);
        EXPECT_NEAR(built->getSize().y / scale, lib::CARD_SIZE.y, 0.01f);
    }
    EXPECT_EQ(full->getSize(), lib::CARD_SIZE * 0.51f);
}

TEST_F(CommanderCards, AFaceDownCardKeepsTheFrameButNotTheCommandersBadges) {
    const UniquePtr back = card(Tier(16), 1.0f, true);
    EXPECT_EQ(material(back->getChild("Card")), "icon_commander_card_back_blue");
    EXPECT_EQ(material(back->getChild("Card")->getChild("Bkg")), "icon_card_bkg_ascended");
    for (const char* kept : {"PlusTop", "PlusBottom", "Faction", "Stars", "LevelBkg"})
        EXPECT_NE(back->getChild(kept), nullptr) << kept;
    for (const char* gone : {"Type", "Special", "OrderCard"})
        EXPECT_EQ(back->getChild(gone), nullptr) << gone;
    const UniquePtr front = card(Tier(16), 1.0f, false, Name::ERommel);
    for (const char* shown : {"Type", "Special", "OrderCard"})
        EXPECT_NE(front->getChild(shown), nullptr) << shown;
}

TEST_F(CommanderCards, StarsFollowTheTier) {
    const struct {
        int tier;
        const char* image; // null: no row of stars
        int lit;
        const char* number; // the single star's number
    } cases[] = {
        {9, nullptr, 0, nullptr},
        {10, "star_level_yellow", 1, nullptr},
        {15, "star_level_yellow", 0, nullptr},
        {16, "star_level_grade", 1, nullptr},
        {20, "star_level_grade", 5, nullptr},
        {21, nullptr, 0, "6"},
        {114, nullptr, 0, "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        const UniquePtr built = card(Tier(c.tier), 1.0f, false, Name::GZhukov, false);
        const std::string lastText = game_test::lastDrawnText();
        const UIElement* stars = built->getChild("Stars");
        ASSERT_EQ(stars != nullptr, c.image != nullptr);
        if (stars) {
            int count = 0, lit = 0;
            for (const UIElement* star = stars->getFirstChild(); star; star = star->getNext(), ++count) {
                EXPECT_EQ(material(star), c.image);
                lit += star->getAlpha() == 1.0f && game_test::tintOf(star) == 0xFFFFFFu;
            }
            EXPECT_EQ(count, 5);
            EXPECT_EQ(lit, c.lit);
        }
        const UIElement* single = built->getChild("Star");
        ASSERT_EQ(single != nullptr, c.number != nullptr);
        if (single) {
            EXPECT_EQ(lastText, c.number);
        }
    }
}

TEST_F(CommanderCards, BadgesGetHintsFromThreeQuartersScale) {
    for (float scale : {0.74f, 0.75f}) {
        SCOPED_TRACE(scale);
        const UniquePtr built = card(Tier(4), scale, false, Name::ERommel);
        for (const char* badge : {"Faction", "Type", "Special"})
            EXPECT_EQ(built->getChild(badge)->findProp<UIPHint>() != nullptr, scale >= 0.75f) << badge;
    }
}

TEST_F(CommanderCards, OrderCardBacksShowTheAbilitysSide) {
    const struct {
        gameAPI::AbilityType ability;
        uint32_t back;
        const char* large;
    } cases[] = {
        {gameAPI::AbilityType::Restoration, 0x00FF78u, "commander_order_back_green"},
        {gameAPI::AbilityType::Bomber, 0xFF0000u, "commander_order_back_red"},
    };
    for (const auto& c : cases) {
        const UniquePtr small = own(lib::orderCard(c.ability, glm::vec2(0.0f), 1.0f));
        EXPECT_EQ(game_test::tintOf(small->getChild("Back")), c.back);
        EXPECT_EQ(material(small->getChild("Icon")), lib::getOrderIcon(c.ability));
        const UniquePtr large = own(lib::orderCardLarge(c.ability, glm::vec2(0.0f), 1.0f));
        EXPECT_EQ(material(large->getChild("Back")), c.large);
        EXPECT_EQ(large->getSize(), glm::vec2(141.0f));
    }
    EXPECT_EQ(lib::getOrderIcon(gameAPI::AbilityType::Bomber), "icon_order_bomber_05x");
}

TEST_F(CommanderCards, ChevronsByTier) {
    const struct {
        int tier;
        const char* image;
        uint32_t colour;
    } cases[] = {
        {0, "chevron_tier", 0x56EB72u},       {1, "chevron_tier", 0x5AD6FFu},
        {2, "chevron_tier_plus", 0x5AD6FFu},  {3, "chevron_tier", 0xF095FFu},
        {4, "chevron_tier_plus", 0xF095FFu},  {5, "chevron_tier", 0xFFD24Au},
        {6, "chevron_tier_plus", 0xFFD24Au},  {7, "chevron_tier", 0xFF6969u},
        {8, "chevron_tier_plus", 0xFF6969u},  {9, "chevron_tier", 0xD0F0FFu},
        {10, "chevron_tier_plus", 0xD0F0FFu}, {14, "chevron_tier_plus", 0xD0F0FFu},
        {15, "chevron_tier", 0xFFFFFFu},      {115, "chevron_tier", 0xFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        const UniquePtr chevron = own(lib::tierChevron(Tier(c.tier)));
        EXPECT_EQ(material(chevron.get()), c.image);
        EXPECT_EQ(game_test::tintOf(chevron.get()), c.colour);
    }
}

TEST_F(CommanderCards, TheEmptySlotShowsItsNumber) {
    const UniquePtr slot = own(lib::emptySlotCard(7, glm::vec2(0.0f), 1.0f));
    EXPECT_EQ(material(slot.get()), "icon_card_bkg_crude");
    EXPECT_EQ(game_test::lastDrawnText(), "7");
    const UIElement* glow = nullptr;
    for (const UIElement* child = slot->getFirstChild(); child; child = child->getNext())
        if (material(child) == "glow_2")
            glow = child;
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->getPos().y, -225.0f / 7.0f);
    EXPECT_FLOAT_EQ(glow->getSize().x, 4000.0f / 7.0f);
    EXPECT_EQ(game_test::tintOf(glow), 0x00DEFFu);
}

TEST_F(CommanderCards, FaceDownCardAndShirt) {
    const UniquePtr back =
        own(lib::cardBack(Tier(2), glm::vec2(0.0f), gameAPI::Unit::Faction::Germany, 0.5f));
    EXPECT_EQ(material(back.get()), "icon_commander_card_back_blue");
    EXPECT_EQ(material(back->getChild("Bkg")), "icon_card_bkg_rare");
    EXPECT_EQ(material(back->getChild("Faction")), "badge_unit_faction_germany");
    EXPECT_EQ(back->getSize(), lib::CARD_SIZE * 0.5f);
    logs().expectLog(checkReport("!\"Invalid \" \"Faction\" \" enum value!!!\""));
    const UniquePtr noFaction =
        own(lib::cardBack(Tier(2), glm::vec2(0.0f), gameAPI::Unit::Faction::Num, 1.0f));
    EXPECT_EQ(noFaction->getChild("Faction"), nullptr);
    const UniquePtr shirt = own(lib::cardShirt(Tier(3), glm::vec2(0.0f), 1.0f, 12.0f));
    EXPECT_EQ(material(shirt.get()), "commander_card_shirt");
    EXPECT_FLOAT_EQ(shirt->findProp<UIPImage>()->getRotation(), 12.0f);
}

TEST_F(CommanderCards, SkillRowsStandOnlyForAttributesWithAValue) {
    // An artillery commander with a secondary attack.
    game_test::setConfigFloat(16, "stats.d_eisenhower", "dps_secondary", 5.0f);
    const struct {
        Name name;
        const char* why;
        std::vector<int> attributes;
    } cases[] = {
        {Name::KRokossovsky, "infantry: hp and dps", {0, 1}},
        {Name::GZhukov, "tank", {0, 1, 2}},
        {Name::DEisenhower, "artillery", {0, 1, 2}},
        {Name::ERommel, "a tank without a secondary attack", {0, 1}},
    };
    constexpr float kGap = -4.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const UniquePtr list =
            own(lib::skillsList(lib::CommanderInfo(c.name, Tier(2), 10), 5, glm::vec2(0.0f), false, kGap));
        std::vector<int> attributes;
        float y = 0.0f;
        for (const UIElement* row = list->getFirstChild(); row; row = row->getNext()) {
            const UIPCustomData* data = row->findProp<UIPCustomData>();
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->getDataType(), UIPCustomData::Type::Int2);
            attributes.push_back(data->getValue());
            EXPECT_FLOAT_EQ(row->getPos().y, y) << "rows follow each other without gaps";
            y += 94.0f + kGap;
            EXPECT_FALSE(row->getChild("TextNextValue")->isVisible());
            EXPECT_FALSE(row->getChild("Arrow")->isVisible());
        }
        EXPECT_EQ(attributes, c.attributes);
    }
}

TEST_F(CommanderCards, ThePowerRowShowsTheOwnedCommandersPower) {
    auto owned = std::make_shared<Commander>();
    ASSERT_TRUE(owned->init(Name::GZhukov, Tier(3), 12, true));
    const UniquePtr row = own(lib::powerRow(lib::CommanderInfo(owned.get()), glm::vec2(5.0f, 119.0f)));
    EXPECT_EQ(game_test::lastDrawnText(), std::to_string(owned->getPower(12, Tier(3))));
    EXPECT_EQ(row->getPos(), glm::vec2(5.0f, 119.0f));
}

TEST_F(CommanderCards, TheLevelUpOrderBlockShowsARiseOnlyWhenTheOrderLevelRises) {
    const struct {
        unsigned gained;
        const char* why;
        bool arrow;
    } cases[] = {{4, "level 25 to 29 stays at order level 1", false},
                 {5, "level 30 reaches order level 2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const UniquePtr block = own(lib::orderLevelUpBlock(lib::CommanderInfo(Name::GZhukov, Tier(5), 25),
                                                           c.gained, glm::vec2(0.0f)));
        const UIElement* paper = block->getChild("Paper");
        ASSERT_NE(paper, nullptr);
        const UIElement* current = paper->getChild("OrderLevel");
        EXPECT_EQ(current->findProp<UIPText>()->getColor(), 0xFF282014u);
        EXPECT_FLOAT_EQ(current->getPos().x, c.arrow ? -20.0f : 0.0f);
        EXPECT_EQ(paper->getChild("Arrow") != nullptr, c.arrow);
        const UIElement* next = paper->getChild("NextOrderLevel");
        ASSERT_EQ(next != nullptr, c.arrow);
        if (next) {
            EXPECT_EQ(next->findProp<UIPText>()->getColor(), 0xFF114E00u);
            EXPECT_EQ(game_test::lastDrawnText(), "2");
        } else {
            EXPECT_EQ(game_test::lastDrawnText(), "1");
        }
    }
}

// An order of twelve levels worth 1.5 damage each, and an order level every
// ten commander levels up to 200.
class OrderHint : public CommanderCards {
protected:
    void SetUp() override {
        CommanderCards::SetUp();
        plist::Elem commanders = game_test::configDict(14, "");
        commanders.removeElem("orders_lvl_up_on_levels");
        plist::Elem thresholds = commanders.addArray("orders_lvl_up_on_levels");
        for (int level = 10; level <= 200; level += 10)
            thresholds.addInt("", level);
        Commander::initSystem(500);
        std::string levels;
        for (int level = 0; level <= 12; ++level)
            levels += "<dict><key>damage</key><real>" + std::to_string(level * 1.5) + "</real></dict>";
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
            15, "<key>abilities</key><dict><key>bomber</key><dict><key>base_stats</key><dict>"
                "<key>cooldown</key><real>30.9</real><key>duration_sec</key><real>4</real></dict>"
                "<key>levels</key><array>" +
                    levels + "</array></dict></dict>"));
    }
    static UniquePtr hint(Name name, unsigned level) {
        const auto factory = lib::orderHintFactory(gameAPI::AbilityType::Bomber, name, level);
        return own(factory());
    }
    static std::string textOf(const UIElement* elem) { return elem->findProp<UIPText>()->getText(); }
};

TEST_F(OrderHint, ListsAtMostFourComingLevelsThatTheHighestTierReaches) {
    // The rare-topped commander ends at level 100 (order level 10), the
    // heroic-topped one at 180 (18, beyond the order's twelve levels).
    const struct {
        Name name;
        unsigned level;
        const char* title;
        const char* description;
        std::vector<std::string> lines; // of the level list, after its leading break
    } cases[] = {
        {Name::AVasilevsky,
         5,
         "Bomber",
         "Bomber: &param for &duration s, every &cooldown s.",
         {"Order level 1 at commander level 10: 1.5", "Order level 2 at commander level 20: 3",
          "Order level 3 at commander level 30: 4.5", "Order level 4 at commander level 40: 6"}},
        {Name::GZhukov,
         35,
         "Bomber (Lv. 3)",
         "Bomber: 4.5 for 4 s, every 30 s.",
         {"Order level 4 at commander level 40: 6", "Order level 5 at commander level 50: 7.5",
          "Order level 6 at commander level 60: 9", "Order level 7 at commander level 70: 10.5"}},
        {Name::AVasilevsky,
         75,
         "Bomber (Lv. 7)",
         "Bomber: 10.5 for 4 s, every 30 s.",
         {"Order level 8 at commander level 80: 12", "Order level 9 at commander level 90: 13.5",
          "Order level 10 at commander level 100: 15"}},
        {Name::AVasilevsky, 100, "Bomber (Lv. 10)", "Bomber: 15 for 4 s, every 30 s.", {}},
        {Name::GZhukov, 190, "Bomber (Lv. 12)", "Bomber: 18 for 4 s, every 30 s.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level));
        const UniquePtr content = hint(c.name, c.level);
        EXPECT_EQ(content->getName(), "Container");
        EXPECT_EQ(textOf(content->getChild("Title")), c.title);
        const UIElement* description = content->getChild("Description");
        EXPECT_EQ(textOf(description), c.description);
        const UIElement* list = content->getChild("Levels");
        ASSERT_EQ(list != nullptr, !c.lines.empty());
        float width = 500.0f;
        if (list) {
            std::string expected;
            for (const std::string& line : c.lines)
                expected += "\n" + line;
            EXPECT_EQ(textOf(list), expected);
            width = list->getSize().x;
            EXPECT_FLOAT_EQ(list->getPos().y, description->getPos().y + description->getSize().y + 15.0f);
        }
        EXPECT_FLOAT_EQ(content->getSize().x, width);
        EXPECT_FLOAT_EQ(description->findProp<UIPText>()->getArea().x, width);
    }
}

TEST_F(OrderHint, AbilityValuesAreWholeUnlessATenthOrMoreAndStatsTruncated) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        15, "<key>abilities</key><dict><key>bomber</key><dict><key>base_stats</key><dict>"
            "<key>cooldown</key><real>30.9</real><key>accuracy</key><real>-2.7</real></dict>"
            "<key>levels</key><array><dict/><dict><key>damage</key><real>3.05</real></dict>"
            "<dict><key>damage</key><real>2.3</real></dict><dict><key>damage</key><real>7</real></dict>"
            "</array></dict></dict>"));
    namespace units = units_logic::ui::lib;
    const gameAPI::AbilityType bomber = gameAPI::AbilityType::Bomber;
    EXPECT_EQ(units::getAbilityLevelValueText(bomber, 1), "3");
    EXPECT_EQ(units::getAbilityLevelValueText(bomber, 2), "2.3");
    EXPECT_EQ(units::getAbilityLevelValueText(bomber, 3), "7");
    EXPECT_EQ(units::getAbilityStatText(bomber, "cooldown"), "30");
    EXPECT_EQ(units::getAbilityStatText(bomber, "accuracy"), "-2");
    EXPECT_EQ(units::getAbilityStatText(bomber, "bomb_count"), "0");
}

TEST_F(OrderHint, AnInvalidOrderOrNameGivesNoHint) {
    logs().expectLog(checkReport("!\"Invalid \" \"gameAPI::AbilityType\" \" enum value!!!\""));
    EXPECT_FALSE(lib::orderHintFactory(gameAPI::AbilityType::Num, Name::GZhukov, 1));
    logs().expectLog(checkReport("!\"Invalid \" \"gameAPI::Commander::Name\" \" enum value!!!\""));
    EXPECT_FALSE(lib::orderHintFactory(gameAPI::AbilityType::Bomber, Name(40), 1));
}

TEST_F(OrderHint, TheOrderBlockCarriesTheHintOnItsCard) {
    const UniquePtr block =
        own(lib::orderBlock(lib::CommanderInfo(Name::GZhukov, Tier(2), 35), glm::vec2(4.0f, 6.0f)));
    EXPECT_EQ(block->getName(), "Order");
    EXPECT_EQ(block->getSize(), glm::vec2(236.0f, 357.0f));
    const UIElement* card = block->getChild("OrderCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPos(), glm::vec2(0.0f, -94.0f));
    EXPECT_NE(card->findProp<UIPHint>(), nullptr);
    EXPECT_EQ(textOf(block->getChild("Title")), "Order");
    const UIElement* name = block->getChild("Name");
    EXPECT_FLOAT_EQ(block->getChild("Description")->getPos().y, name->getSize().y - 9.0f + 2.0f + 5.0f);
    const UniquePtr levelUp =
        own(lib::orderLevelUpBlock(lib::CommanderInfo(Name::GZhukov, Tier(2), 35), 1, glm::vec2(0.0f)));
    EXPECT_NE(levelUp->getChild("OrderCard")->findProp<UIPHint>(), nullptr);
}

} // namespace
} // namespace commanders_ui_test
