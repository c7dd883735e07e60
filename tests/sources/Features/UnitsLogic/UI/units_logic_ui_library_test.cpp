// The units UI library's spine: rarity colours and image names, attribute
// texts, unit view records and the unit card's tree over the placeholder
// card atlases, and the periodic events' gain card.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/config_plists.h"

#include <google/protobuf/text_format.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace units_ui_test {
namespace {

using game_test::material;
using game_test::own;
using gameAPI::Unit;
using Attribute = Unit::Attribute;
using Name = Unit::Name;
using Tier = Unit::Tier;
namespace lib = units_logic::ui::lib;

std::string text(const char* value) {
    return value ? value : "(null)";
}

TEST(UnitsRarity, OneTableOverTiersForAllSixFunctions) {
    struct Row {
        unsigned tier;
        uint32_t color, light, bright, dark, rgb;
        const char* tag;
    };
    const Row rows[] = {
        {0, 0xff00b068u, 0xff57d86fu, 0xff00e45bu, 0xff1a5b34u, 0x6c993cu, "#00e45b"},
        {1, 0xff0ed3ffu, 0xff60c7e8u, 0xff45c4ffu, 0xff16485fu, 0x6c8f99u, "#45c4ff"},
        {2, 0xff0ed3ffu, 0xff60c7e8u, 0xff45c4ffu, 0xff16485fu, 0x6c8f99u, "#45c4ff"},
        {3, 0xfff095ffu, 0xffff6cdbu, 0xfffe6bffu, 0xff582558u, 0x977fa3u, "#fe6bff"},
        {4, 0xfff095ffu, 0xffff6cdbu, 0xfffe6bffu, 0xff582558u, 0x977fa3u, "#fe6bff"},
        {5, 0xfff8c837u, 0xffffdb5cu, 0xffffd308u, 0xff55480du, 0xb4864fu, "#ffd308"},
        {6, 0xfff8c837u, 0xffffdb5cu, 0xffffd308u, 0xff55480du, 0xb4864fu, "#ffd308"},
        {7, 0xffb93d3du, 0xfffc6e6eu, 0xffff3636u, 0xff551d1du, 0xd26868u, "#ff3636"},
        {8, 0xffb93d3du, 0xfffc6e6eu, 0xffff3636u, 0xff551d1du, 0xd26868u, "#ff3636"},
        {9, 0xffffffffu, 0xffffffffu, 0xffafe6ffu, 0xff2d3032u, 0x8d8d8du, "#afe6ff"},
        {115, 0xffffffffu, 0xffffffffu, 0xffafe6ffu, 0xff2d3032u, 0x8d8d8du, "#afe6ff"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tier);
        EXPECT_EQ(lib::getRarityColor(row.tier, false), row.color);
        EXPECT_EQ(lib::getRarityColor(row.tier, true), row.light);
        EXPECT_EQ(lib::getRarityBrightColor(row.tier), row.bright);
        EXPECT_EQ(lib::getRarityDarkColor(row.tier), row.dark);
        EXPECT_EQ(lib::getRarityRGB(row.tier), row.rgb);
        EXPECT_EQ(text(lib::getRarityColorTag(row.tier)), row.tag);
    }
}

TEST(UnitsRarity, BackgroundAndPlusBadgeNames) {
    const std::vector<std::pair<unsigned, const char*>> backgrounds = {
        {0, "icon_card_bkg_common"},     {2, "icon_card_bkg_rare"},     {4, "icon_card_bkg_epic"},
        {8, "icon_card_bkg_heroic"},     {9, "icon_card_bkg_ascended"}, {57, "icon_card_bkg_ascended"},
        {114, "icon_card_bkg_ascended"}, {115, "icon_card_bkg_crude"},
    };
    for (const auto& [tier, name] : backgrounds)
        EXPECT_EQ(text(lib::getCardBkgImage(tier)), name) << tier;
    const std::vector<std::pair<unsigned, const char*>> badges = {
        {2, "badge_rare_plus"},   {4, "badge_epic_plus"},      {6, "badge_legendary_plus"},
        {8, "badge_heroic_plus"}, {15, "badge_ascended_plus"}, {114, "badge_ascended_plus"},
    };
    for (const auto& [tier, name] : badges)
        EXPECT_EQ(text(lib::getPlusBadgeImage(tier)), name) << tier;
    for (unsigned tier : {0u, 1u, 3u, 5u, 7u, 9u, 10u, 14u, 115u})
        EXPECT_EQ(lib::getPlusBadgeImage(tier), nullptr) << tier;
}

TEST(UnitsRarity, IconAndKeyHelpers) {
    float scale = 0.0f;
    EXPECT_EQ(text(lib::getAbilityIcon(gameAPI::AbilityType::Assist, scale)), "icon_ability_assist_05x");
    EXPECT_EQ(scale, 2.0f);
    scale = 0.0f;
    EXPECT_EQ(text(lib::getAuraIcon({Attribute::Armor, true}, scale)), "icon_aura_add_armor_05x");
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(text(lib::getEquipSlotElemName(2)), "Slot_2");
    EXPECT_EQ(text(lib::getMedalSlotElemName(1)), "MedalSlot_1");
    EXPECT_EQ(lib::getUnitKey(Name::T34), "unit_t_34");
    EXPECT_EQ(lib::getIRIKey(Name::Wyllis), "iri_tank");
    EXPECT_EQ(lib::getIRIKey(Name::Stg44Soldiers), "iri_infantry");
}

TEST(UnitsTexts, ValuesAndGains) {
    struct Case {
        Attribute attribute;
        double value;
        const char* shown;
    };
    const Case values[] = {
        {Attribute::CritChance, 5.0, "5.0%"}, {Attribute::CritCoef, 1.5, "150.0%"},
        {Attribute::Hp, 123456.0, "123K"},    {Attribute::Hp, 12345678.0, "12M"},
        {Attribute::Dps, 12.7, "12"},         {Attribute::Hp, 9999.9, "9999"},
        {Attribute::Hp, 10000.0, "10K"},      {Attribute::Hp, 9999999.0, "9999K"},
        {Attribute::Hp, 10000000.0, "10M"},   {Attribute::FireRate, 1.25, "1.2"},
        {Attribute::Hp, 1e30, "2147483647M"}, {Attribute::Hp, std::nan(""), "0"},
    };
    for (const Case& c : values)
        EXPECT_EQ(lib::attributeValueText(c.attribute, c.value), c.shown) << c.value;
    const Case gains[] = {
        {Attribute::Hp, 0.009, ""},
        {Attribute::Hp, -0.005, ""},
        {Attribute::Hp, 12.9, "12"},
        {Attribute::Hp, 0.45, "0.5"},
        {Attribute::HpRestore, 0.125, "0.13"},
        {Attribute::CritCoef, 0.05, "5.0%"},
        {Attribute::CritChance, 0.25, "0.3%"},
        {Attribute::Hp, 25000.0, "25K"},
    };
    for (const Case& c : gains)
        EXPECT_EQ(lib::attributeGainText(c.attribute, c.value), c.shown) << c.value;
}

class UnitCards : public game_test::CardTest {
protected:
    void SetUp() override {
        game_test::CardTest::SetUp();
        ASSERT_TRUE(Material::loadAtlas("units_ui", "packs/features/units_ui", file::stData));
    }
    void TearDown() override {
        if (app::getInitCount() > 0)
            Material::unloadAtlas("units_ui");
        game_test::CardTest::TearDown();
    }

    static game_test::OwnedElement cardOf(Name name, Tier tier, float scale, bool closed = false) {
        lib::UnitInfo info(name, tier, 1);
        info.flags = closed ? 1 : 0;
        return own(lib::card(info, true, scale, glm::vec2(0.0f)));
    }

    static bool hasHint(const UIElement* elem) { return elem && elem->findProp<UIPHint>() != nullptr; }

    // "lit" or "dark" per star of the "Stars" row, with the image of the first.
    static std::string stars(const UIElement* face) {
        const UIElement* row = face->getChild("Stars");
        if (!row)
            return "-";
        std::string out = material(row->getFirstChild()) + ":";
        for (const UIElement* star = row->getFirstChild(); star; star = star->getNext())
            out += star->getAlpha() < 1.0f ? "o" : "*";
        return out;
    }
};

TEST_F(UnitCards, RecordsFromNothingFromRangesAndFromUnits) {
    test_support::logs().expectLog("WTF!? _unit is nullptr!");
    const lib::UnitInfo none(static_cast<const Unit*>(nullptr));
    EXPECT_EQ(std::tuple(none.name, none.tier, none.level, none.unit),
              std::tuple(Name(0), Tier(0), 1u, nullptr));
    EXPECT_TRUE(test_support::logs().contains("WTF!? _unit is nullptr!"));

    const lib::UnitInfo clamped(Name(80), Tier(200), 999);
    EXPECT_EQ(std::tuple(clamped.name, clamped.tier, clamped.level),
              std::tuple(Name(0), Tier(0), Unit::cfg_MaxLevel(Tier(0))));

    Unit unit;
    ASSERT_TRUE(unit.init(Name::T34, Tier::Epic, 5, false));
    const lib::UnitInfo record(&unit);
    const lib::UnitInfo copy = record;
    ASSERT_TRUE(unit.setLevel(9));
    EXPECT_EQ(record.level, 5u);
    EXPECT_EQ(record.unit->getLevel(), 5u) << "a private copy of the unit";
    EXPECT_EQ(copy.unit, record.unit) << "copies share one unit";
    EXPECT_EQ(lib::UnitInfo(Name::Maus, true).tier, Unit::getMaxTier(Name::Maus));
}

TEST_F(UnitCards, StarsByTier) {
    struct Case {
        Tier tier;
        const char* stars;
    };
    const Case cases[] = {
        {Tier(9), "star_level_yellow:ooooo"},   {Tier(12), "star_level_yellow:***oo"},
        {Tier(15), "star_level_yellow:ooooo"},  {Tier(17), "star_level_grade:**ooo"},
        {Tier(115), "star_level_yellow:ooooo"}, {Tier(21), "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        const auto card = cardOf(Name::Maus, c.tier, 1.0f);
        EXPECT_EQ(stars(card->getChild("Card")), c.stars);
    }
    const auto numbered =
        own(lib::card(lib::UnitInfo(Name::Maus, Tier(21), 1), false, 1.0f, glm::vec2(0.0f)));
    EXPECT_EQ(game_test::lastDrawnText(), "6");
    const UIElement* star = numbered->getChild("Card")->getChild("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(material(star), "star_rate_us");
    EXPECT_EQ(stars(cardOf(Name::Stg44Soldiers, Tier::Rare, 1.0f)->getChild("Card")), "-")
        << "no stars for a kind that never reaches the ascended grades";
}

TEST_F(UnitCards, ScaleChoosesArtAndHints) {
    struct Case {
        float scale;
        const char* art;
        bool hints;
    };
    for (const Case& c : {Case{0.5f, "icon_card_t_34_05x", false}, Case{0.6f, "icon_card_t_34", false},
                          Case{0.75f, "icon_card_t_34", true}}) {
        SCOPED_TRACE(c.scale);
        const auto card = cardOf(Name::T34, Tier::Epic, c.scale);
        EXPECT_STREQ(card->getName().data(), "UnitCard");
        EXPECT_EQ(card->getSize(), lib::CARD_SIZE * c.scale);
        const UIElement* face = card->getChild("Card");
        EXPECT_EQ(material(face), c.art);
        EXPECT_EQ(material(face->getChild("Bkg")), "icon_card_bkg_epic");
        EXPECT_EQ(face->getSize(), glm::vec2(240.0f, 358.0f) * c.scale) << "half art drawn at double size";
        for (const char* badge : {"Faction", "Type", "Special"})
            EXPECT_EQ(hasHint(face->getChild(badge)), c.hints) << badge;
    }
}

TEST_F(UnitCards, ClosedCardShowsTheBackWithoutTypeOrSpecial) {
    const auto card = cardOf(Name::T34, Tier::EpicPlus, 1.0f, true);
    const UIElement* face = card->getChild("Card");
    EXPECT_EQ(material(face), "icon_card_back_blue");
    EXPECT_EQ(material(face->getChild("PlusTop")), "badge_epic_plus");
    EXPECT_NE(face->getChild("Faction"), nullptr);
    EXPECT_NE(face->getChild("CardLevelBkg"), nullptr);
    EXPECT_EQ(face->getChild("Type"), nullptr);
    EXPECT_EQ(face->getChild("Special"), nullptr);
}

TEST_F(UnitCards, VyxCardsShowOneTypeIconPerSquad) {
    ASSERT_NO_FATAL_FAILURE(beginSession());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    PlayerProfile::get().setGameplayType(3);
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        27, "<key>vyx</key><dict><key>units_type_icons_amount</key><dict>"
            "<key>t_34</key><integer>3</integer><key>maus</key><integer>1000000000</integer></dict></dict>"));
    const auto card = cardOf(Name::T34, Tier::Epic, 1.0f);
    const UIElement* type = card->getChild("Card")->getChild("Type");
    ASSERT_NE(type->getChild("Shadow"), nullptr);
    std::vector<std::pair<glm::vec2, int>> adds;
    for (const UIElement* child = type->getFirstChild(); child; child = child->getNext())
        if (std::strcmp(child->getName().data(), "Add") == 0) {
            adds.emplace_back(child->getPos(), child->getZOrder());
            EXPECT_NE(child->getChild("Shadow"), nullptr);
        }
    EXPECT_EQ(adds, (std::vector<std::pair<glm::vec2, int>>{{{60.0f, 0.0f}, -4}, {{30.0f, 0.0f}, -2}}))
        << "in draw order";

    test_support::logs().expectLog("VYX type icons amount out of range");
    const auto huge = cardOf(Name::Maus, Tier::Epic, 1.0f);
    EXPECT_EQ(huge->getChild("Card")->getChild("Type")->getChild("Add"), nullptr);
    EXPECT_TRUE(test_support::logs().contains("VYX type icons amount out of range"));
}

TEST_F(UnitCards, AMissingPortraitFallsBackToItsHalfArt) {
    // No atlas but those already loaded can be loaded: the full portrait's
    // is missing, the half art is the units UI's.
    ui_lib::setActivePageAssetFinder([](const char*, String& folder, resource_loader::ResourceType) {
        folder = "packs/features/absent";
        return true;
    });
    test_support::logs().expectLog("Couldn't load atlas");
    test_support::logs().expectLog("on dir 'packs/features/absent' has processing error!");
    test_support::logs().expectLog("Fail to get material");
    const auto card = cardOf(Name::Panther, Tier::Rare, 1.0f);
    ui_lib::setActivePageAssetFinder(nullptr);
    EXPECT_TRUE(test_support::logs().contains("Fail to get material 'icon_card_panther'!"));
    EXPECT_TRUE(
        test_support::logs().contains("Try to use 05x icon instead of failed fullsize: 'icon_card_panther'"));
    const UIElement* face = card->getChild("Card");
    EXPECT_EQ(material(face), "icon_card_panther_05x");
    EXPECT_EQ(face->getSize(), glm::vec2(240.0f, 358.0f));
}

TEST_F(UnitCards, ClickableCardRunsItsCallback) {
    int clicks = 0;
    const auto card = own(lib::card(lib::UnitInfo(Name::T34, Tier::Epic, 3), false, 1.0f, glm::vec2(0.0f),
                                    [&clicks] { ++clicks; }));
    EXPECT_EQ(card->getChild("Card")->getChild("CardLevelBkg"), nullptr);
    EXPECT_TRUE(test_support::tapElement(card.get()));
    EXPECT_TRUE(test_support::tapElement(card.get()));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UnitCards, ShirtAndShirtImage) {
    const auto shirt = own(lib::cardShirt(Tier::Num, glm::vec2(5.0f, 0.0f), Unit::Faction::Num, 0.5f));
    EXPECT_STREQ(shirt->getName().data(), "UnitCardShirt");
    EXPECT_EQ(material(shirt.get()), "icon_card_back_blue");
    EXPECT_EQ(material(shirt->getChild("Bkg")), "icon_card_bkg_crude");
    EXPECT_EQ(shirt->getChild("Faction"), nullptr);
    EXPECT_EQ(shirt->getSize(), lib::CARD_SIZE * 0.5f);
    const auto image = own(lib::cardShirtImage(Tier::Epic, glm::vec2(0.0f), 1.0f, 10.0f));
    EXPECT_EQ(material(image.get()), "card_shirt");
    EXPECT_EQ(game_test::tintOf(image.get()), 0xf095ffu);
}

} // namespace
} // namespace units_ui_test

namespace units_ui_test {
namespace {

TEST(UnitsFilters, EachFilterSelectsItsFactionAndType) {
    using F = Unit::Faction;
    using T = Unit::Type;
    const std::pair<F, T> expected[] = {
        {F::Num, T::Num},     {F::Ussr, T::Num},     {F::America, T::Num}, {F::UnitedKingdom, T::Num},
        {F::Germany, T::Num}, {F::Num, T::Infantry}, {F::Num, T::Tank},    {F::Num, T::Artillery},
    };
    for (int filter = 0; filter < 8; ++filter)
        EXPECT_EQ(lib::getFilterParams(lib::UnitsFilterType(filter)), expected[filter]) << filter;
    test_support::logs().expectLog("UnitsFilterType");
    EXPECT_EQ(lib::getFilterParams(lib::UnitsFilterType(8)), std::pair(F(6), T(3)));
    EXPECT_TRUE(test_support::logs().contains("value '8'"));
}

class UnitTabs : public UnitCards {
protected:
    void TearDown() override {
        gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
        UnitCards::TearDown();
    }
    static std::string imageOf(const UIElement* tab) {
        const Sprite* sprite = tab->findProp<UIPButton>()->getSprite();
        return sprite && sprite->getMaterial() ? sprite->getMaterial()->getName().data() : "-";
    }
};

TEST_F(UnitTabs, OnlyTheUnselectedTabSwitches) {
    std::vector<lib::UCTabTypes> calls;
    const auto tabs = own(lib::_createUCTabs(
        "unit_tabs_test", [&calls](lib::UCTabTypes tab) { calls.push_back(tab); }, glm::vec2(0.0f),
        lib::UCTabTypes::Commanders));
    UIElement* units = tabs->getChild(lib::getUCTabElemName(lib::UCTabTypes::Units));
    UIElement* commanders = tabs->getChild(lib::getUCTabElemName(lib::UCTabTypes::Commanders));
    ASSERT_NE(units, nullptr);
    ASSERT_NE(commanders, nullptr);
    EXPECT_EQ(imageOf(units), "header_tabs_2_left_off");
    EXPECT_EQ(imageOf(commanders), "header_tabs_2_right_on");

    test_support::tapElement(tabs.get(), commanders->getAbsCenter());
    EXPECT_TRUE(calls.empty());
    test_support::tapElement(tabs.get(), units->getAbsCenter());
    EXPECT_EQ(calls, std::vector<lib::UCTabTypes>{lib::UCTabTypes::Units});
    EXPECT_EQ(imageOf(units), "header_tabs_2_left_on");
    EXPECT_EQ(imageOf(commanders), "header_tabs_2_right_off");
}

TEST_F(UnitTabs, ArrowsCallBackWithTheirDirection) {
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
    std::vector<lib::DirectionType> calls;
    const auto right = own(
        lib::arrowButton(lib::DirectionType::Right, [&calls](lib::DirectionType d) { calls.push_back(d); }));
    const auto bare = own(lib::arrowButton(lib::DirectionType::Left, nullptr));
    EXPECT_EQ(right->getPos(), glm::vec2(520.0f, 16.0f));
    EXPECT_TRUE(test_support::tapElement(right.get()));
    EXPECT_EQ(calls, std::vector<lib::DirectionType>{lib::DirectionType::Right});
    test_support::tapElement(bare.get());
    EXPECT_NE(bare->findProp<UIPButton>()->getHighlightSprite(), nullptr) << "still highlights";
    const UIElement* marker = right->getChild("Notification");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPos(), glm::vec2(-22.0f, 0.0f));
    EXPECT_FALSE(marker->findProp<UIPNotification>()->isLit());
    EXPECT_EQ(bare->getChild("Notification")->getPos(), glm::vec2(22.0f, 0.0f));
}

TEST_F(UnitTabs, OnlyTheOwnersGameMarksTheArrows) {
    for (auto mode : {gameAPI::context::Mode::Attack, gameAPI::context::Mode::DebugAttack,
                      gameAPI::context::Mode::Replay}) {
        gameAPI::context::testing::setMode(mode);
        const auto arrow = own(lib::arrowButton(lib::DirectionType::Left, nullptr));
        EXPECT_EQ(arrow->getChild("Notification"), nullptr) << static_cast<int>(mode);
    }
}

} // namespace
} // namespace units_ui_test

namespace units_ui_test {
namespace {

static_assert(!std::is_constructible_v<lib::UnitInfo, Name, int>, "a tier in place of the flag");
static_assert(std::is_constructible_v<lib::UnitInfo, Name, bool>);

class UnitAttributes : public UnitCards {
protected:
    // The marks of the list's rows, in order.
    static std::vector<int> marks(const UIElement* list) {
        std::vector<int> out;
        for (const UIElement* row = list->getFirstChild(); row; row = row->getNext())
            if (const UIPCustomData* data = row->findProp<UIPCustomData>())
                out.push_back(data->getValue());
        return out;
    }
    static const UIElement* rowOf(const UIElement* list, Attribute attribute) {
        for (const UIElement* row = list->getFirstChild(); row; row = row->getNext())
            if (const UIPCustomData* data = row->findProp<UIPCustomData>();
                data && data->getValue() == static_cast<int>(attribute))
                return row;
        return nullptr;
    }
};

TEST_F(UnitAttributes, InfantryListsNoSecondaryDamage) {
    const auto infantry =
        own(lib::attributesList(lib::UnitInfo(Name::UssrInfantry, Tier::Rare, 3), 0, false, glm::vec2(0.0f)));
    EXPECT_EQ(marks(infantry.get()), (std::vector<int>{28, 0, 1, 9, 3}));
    const auto tank =
        own(lib::attributesList(lib::UnitInfo(Name::T34, Tier::Rare, 3), 0, false, glm::vec2(0.0f)));
    EXPECT_EQ(marks(tank.get()), (std::vector<int>{28, 0, 1, 2, 9, 3}));
}

TEST_F(UnitAttributes, ArmourAndDodgeShowTheirShare) {
    EXPECT_EQ(lib::attributeValueText(Attribute::Armor, 0.0), "0");
    struct Case {
        Attribute attribute;
        float points;
        int percent;
    };
    const auto list =
        own(lib::attributesList(lib::UnitInfo(Name::T34, Tier::Rare, 3), 0, true, glm::vec2(0.0f)));
    auto valueOf = [&list](Attribute attribute) {
        return rowOf(list.get(), attribute)->getChild("TextValue")->findProp<UIPText>()->getText();
    };
    EXPECT_EQ(valueOf(Attribute::Armor), "12 (1%)");
    EXPECT_EQ(valueOf(Attribute::Dodge), "4 (0%)");
    EXPECT_EQ(valueOf(Attribute::CritChance), "10.0%") << "no share for other attributes";
    EXPECT_EQ(rowOf(list.get(), Attribute::Armor)->getChild("TextAddValue"), nullptr)
        << "armour does not grow";
    for (const Case& c : {Case{Attribute::Armor, 100.0f, 11}, Case{Attribute::Dodge, 100.0f, 8}})
        EXPECT_EQ(int((c.attribute == Attribute::Armor ? battle::api::ParamsLogic::armorReduction(c.points)
                                                       : battle::api::ParamsLogic::dodgeChance(c.points)) *
                      100.0f),
                  c.percent);
}

TEST_F(UnitAttributes, TallListsScrollAndInvalidKindsFail) {
    const auto full = own(lib::attributesList(lib::UnitInfo(Name::T34, Tier::Rare, 3), 0, true,
                                              glm::vec2(0.0f), glm::vec2(300.0f, 416.0f)));
    EXPECT_STREQ(full->getName().data(), "AttributesScroller");
    EXPECT_EQ(full->getSize(), glm::vec2(300.0f, 416.0f));
    test_support::logs().expectLog("Name");
    lib::UnitInfo none;
    const auto failed = own(lib::attributesList(none, 0, false, glm::vec2(0.0f)));
    EXPECT_STREQ(failed->getName().data(), "_failed_attrs");
}

TEST_F(UnitAttributes, PowerScalesOnlyAwayFromOne) {
    gameAPI::power_calc::init();
    Unit unit;
    ASSERT_TRUE(unit.init(Name::T34, Tier::Rare, 3, false));
    const lib::UnitInfo info(&unit);
    const unsigned power = unit.getPower(3, Tier::Num);
    ASSERT_GT(power, 0u);
    const auto same = own(lib::overallPower(info, glm::vec2(0.0f), 1.0005f));
    EXPECT_EQ(game_test::lastDrawnText(), ui_tools::numberToString(power, true).data());
    const auto half = own(lib::overallPower(info, glm::vec2(0.0f), 1.5f));
    EXPECT_EQ(game_test::lastDrawnText(), ui_tools::numberToString(unsigned(power * 1.5), true).data());
    const auto grouped = own(lib::overallPower(1501u, glm::vec2(0.0f)));
    EXPECT_EQ(game_test::lastDrawnText(), ui_tools::numberToString(1501u, true).data());
}

} // namespace
} // namespace units_ui_test

namespace units_ui_test {
namespace {

using gameAPI::Gain;

class GainCards : public UnitCards {
protected:
    void SetUp() override {
        UnitCards::SetUp();
        game_test::installBundleConfig(35, "modes_gains");
        ASSERT_TRUE(Material::loadAtlas("units_gains", "packs/features/units_gains", file::stData));
    }
    void TearDown() override {
        if (app::getInitCount() > 0)
            Material::unloadAtlas("units_gains");
        UnitCards::TearDown();
    }

    static Gain gainOf(const std::string& text) {
        proto_vantor::event::Gain message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
        Gain gain;
        EXPECT_TRUE(gain.load(message)) << text;
        return gain;
    }
    static const UIElement* bkgOf(const UIElement* card) { return card->getChild("Bkg"); }
    static const std::string& keyOf(const UIElement* text) {
        return text->findProp<UIPLocalizable>()->getKey();
    }
    static std::string paramOf(const UIElement* text, const std::string& tag) {
        for (const UIPLocalizable::FormatParam& param : text->findProp<UIPLocalizable>()->getParams())
            if (param.tag == tag)
                return param.value;
        return "-";
    }
};

TEST_F(GainCards, TheTierTintsTheCardAndTheValueFollowsTheAttribute) {
    struct Case {
        const char* tier;
        uint32_t rgb;
    };
    for (const Case& c : {Case{"RARE", 0x0ED3FFu}, Case{"EPIC", 0xF095FFu}, Case{"LEGENDARY", 0xF8C837u}}) {
        const game_test::OwnedElement card = own(lib::gainCard(
            gainOf(std::string("gain_bonus_type: PARAMETERS parameter: HP gain_purpose: ALL gain_tier: ") +
                   c.tier),
            glm::vec2(0.0f), {}));
        ASSERT_STREQ(card->getName().data(), "GainCard");
        EXPECT_EQ(game_test::tintOf(bkgOf(card.get())->getChild("gradient")), c.rgb) << c.tier;
    }
    const game_test::OwnedElement card = own(
        lib::gainCard(gainOf("gain_bonus_type: PARAMETERS parameter: HP gain_tier: EPIC gain_purpose: ALL"),
                      glm::vec2(0.0f), {}));
    EXPECT_EQ(keyOf(bkgOf(card.get())->getChild("Title")), "IDS_GAIN_HP_TITLE");
    const UIElement* description = bkgOf(card.get())->getChild("Description");
    EXPECT_EQ(keyOf(description), "IDS_GAIN_HP_ALL");
    EXPECT_EQ(paramOf(description, "&value"), "10.00");
    EXPECT_EQ(material(bkgOf(card.get())->getChild("Target")), "badge_unit_all");
}

TEST_F(GainCards, AUnitTargetShowsWhetherThePlayerOwnsIt) {
    const Gain gain = gainOf("gain_bonus_type: PARAMETERS parameter: DPS gain_tier: EPIC "
                             "gain_purpose: UNIT_TYPE unit_type: T_34");
    struct Case {
        const char* what;
        std::function<lib::UnitInfo(Name)> unitInfo;
        bool owned;
    };
    const Case cases[] = {
        {"no callback", {}, false},
        {"not owned", [](Name) { return lib::UnitInfo(); }, false},
        {"owned", [](Name name) { return lib::UnitInfo(name, Tier(3), 7); }, true},
    };
    for (const Case& c : cases) {
        const game_test::OwnedElement card = own(lib::gainCard(gain, glm::vec2(0.0f), c.unitInfo));
        const UIElement* unitCard = bkgOf(card.get())->getChild("UnitCard");
        ASSERT_NE(unitCard, nullptr) << c.what;
        EXPECT_EQ(unitCard->getChild("Overlay") != nullptr, !c.owned) << c.what;
        const UIElement* ownership = unitCard->getChild("Ownership");
        EXPECT_EQ(keyOf(ownership),
                  c.owned ? "IDS_PERIODIC_EVENT_GAIN_HAS_UNIT" : "IDS_PERIODIC_EVENT_GAIN_HAS_NOT_UNIT")
            << c.what;
        EXPECT_EQ(ownership->findProp<UIPText>()->getColor() & 0xFFFFFFu, c.owned ? 0x39B43Fu : 0xCC4848u)
            << c.what;
        EXPECT_EQ(keyOf(bkgOf(card.get())->getChild("Description")), "IDS_GAIN_DPS_NAME") << c.what;
    }
}

TEST_F(GainCards, AnAuraWithoutALevelNumberIsReportedAndShowsZero) {
    // A level in words: no config a player meets has one.
    game_test::setConfigJson(35, "auras.aura_add_armor.legendary", "unit_class", R"("armor_plus_15")");
    test_support::logs().expectLog("level != 0");
    const game_test::OwnedElement card = own(lib::gainCard(
        gainOf("gain_bonus_type: AURAS aura: AURA_ADD_ARMOR gain_tier: LEGENDARY gain_purpose: UNIT_CLASS "
               "unit_class: TANK"),
        glm::vec2(0.0f), {}));
    EXPECT_TRUE(test_support::logs().contains("level != 0"));
    EXPECT_EQ(paramOf(bkgOf(card.get())->getChild("Description"), "&value"), "0");
}

} // namespace
} // namespace units_ui_test
