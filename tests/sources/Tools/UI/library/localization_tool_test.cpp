// Localized names of the model's things: keys, tier display, resource classes
// with their parameters, equipment texts, language keys and outside text.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/EquipLogic/Api/equip_logic_facts.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/feature_toolkit_hooks.h"

namespace localization_tool_test {

using gameAPI::Equip;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using ui_library_test::drawnText;
using Res = gameAPI::resource::Type;

// The tiers' colours are the units UI library's own: an epic unit's pink, a
// rare+ medal's (colour tier 2) blue, common green.
class LocalizationTool : public ui_library_test::UILibraryEngine {
protected:
    game_test::FeatureToolkitHooks featureHooks;
};

TEST_F(LocalizationTool, UnitTiersShowTheTierBelowWithAPlus) {
    const struct {
        Unit::Tier tier;
        const char* english;
    } cases[] = {{Unit::Tier::Common, "Common"},  {Unit::Tier::RarePlus, "Rare+"},
                 {Unit::Tier::EpicPlus, "Epic+"}, {Unit::Tier::Legendary, "Legendary"},
                 {Unit::Tier(12), "Ascended"},    {Unit::Tier(15), "Ascended+"},
                 {Unit::Tier(17), "Ascended+"},   {Unit::Tier::HeroicPlus, "Heroic+"}};
    for (const auto& c : cases) {
        EXPECT_EQ(localization_tool::getLocalizedName(c.tier), c.english) << int(c.tier);
        EXPECT_EQ(localization_tool::getLocalizedTierName(unsigned(c.tier)), c.english) << int(c.tier);
    }
    ASSERT_TRUE(setLanguage("russian"));
    EXPECT_EQ(localization_tool::getLocalizedName(Unit::Tier::RarePlus), "Редкий+");
}

TEST_F(LocalizationTool, EquipmentAndMedalTiersAreOneStepHigher) {
    const struct {
        Equip::Tier tier;
        const char* english;
    } cases[] = {{Equip::Tier::Crude, "Crude"},
                 {Equip::Tier::Rare, "Rare"},
                 {Equip::Tier::RarePlus, "Rare+"},
                 {Equip::Tier::Heroic, "Heroic"},
                 {Equip::Tier::HeroicPlus, "Heroic+"},
                 {Equip::Tier::Ascended, "Ascended"},
                 {Equip::Tier::AscendedPlus, "Ascended+"},
                 {Equip::Tier(30), "Ascended+"}};
    for (const auto& c : cases)
        EXPECT_EQ(localization_tool::getLocalizedName(c.tier), c.english) << int(c.tier);
    EXPECT_EQ(localization_tool::getLocalizedMedalTierName(gameAPI::Medal::Tier::Rare), "Rare");
    EXPECT_EQ(localization_tool::getLocalizedMedalTierName(gameAPI::Medal::Tier::RarePlus), "Rare+");
}

TEST_F(LocalizationTool, KeysFromConfigurationNames) {
    EXPECT_EQ(localization_tool::getLocalizedName(Unit::Name::T34), "T-34");
    EXPECT_EQ(localization_tool::getNameKey(Unit::Attribute::Hp), "IDS_COMMON_ATTRIBUTE_HP");
    EXPECT_EQ(localization_tool::getHintKey(Unit::Attribute::CritChance), "IDS_HINT_ATTRIBUTE_CRIT_CHANCE");
    EXPECT_EQ(localization_tool::getHintKey(Unit::AuraType{Unit::Attribute::Dps, true}, true),
              "IDS_HINT_AURA_ADD_DPS_WITH_PARAMS");
    EXPECT_EQ(localization_tool::getHintKey(Unit::AuraType{Unit::Attribute::Armor, false}, false),
              "IDS_HINT_AURA_DEC_ARMOR");
    EXPECT_EQ(localization_tool::getLocalizedName(Unit::EquipSlot::Head, Unit::Type::Tank), "Turret");
    EXPECT_EQ(localization_tool::getLocalizedName(Unit::Faction::Ussr, 0), "USSR");
    EXPECT_EQ(localization_tool::getLocalizedName(Unit::Faction::Ussr, localization_tool::kKindCommander),
              "Soviet commander");
    // The bonus is the commander model's, read from the commanders' stats config.
    game_test::installConfigText(16, "<key>faction_bonus</key><integer>15</integer>");
    gameAPI::Commander::initSystem(0);
    EXPECT_EQ(localization_tool::getLocalizedHint(Unit::Faction::Ussr, localization_tool::kKindCommander),
              "+15% to Soviet units");
    // A negative bonus shows as none, never as a wrapped-round number.
    game_test::installConfigText(16, "<key>faction_bonus</key><integer>-5</integer>");
    gameAPI::Commander::initSystem(0);
    EXPECT_EQ(localization_tool::getLocalizedHint(Unit::Faction::Ussr, localization_tool::kKindCommander),
              "+0% to Soviet units");
    EXPECT_EQ(localization_tool::getLocalizedHint(Unit::Type::Tank, localization_tool::kKindRole),
              "Takes the first blows in front.");
    const struct {
        int language;
        const char* key;
    } languages[] = {{0, "IDS_LANGUAGE_ENGLISH"}, {1, "IDS_LANGUAGE_RUSSIAN"},  {7, "IDS_LANGUAGE_ENGLISH"},
                     {13, "IDS_LANGUAGE_IRAN"},   {17, "IDS_LANGUAGE_TURKISH"}, {99, "IDS_LANGUAGE_ENGLISH"}};
    for (const auto& l : languages)
        EXPECT_STREQ(localization_tool::getLanguageNameKey(l.language), l.key) << l.language;
}

TEST_F(LocalizationTool, BadEnumeratorsReportAndShowTheirKeys) {
    logs().expectLog("enum value!!!");
    EXPECT_EQ(localization_tool::getLocalizedName(Unit::Name::Num), "IDS_UNIT_NAME_");
    EXPECT_EQ(localization_tool::getLocalizedName(3), "ERROR");
    EXPECT_TRUE(logs().contains(checkReport("!\"Invalid \" \"MemberType\" \" enum value!!!\"")));
}

TEST_F(LocalizationTool, ResourceClassesPickTheirWordAndParameters) {
    // The medal feature's tier of the set: medal rare_plus, equipment tier 3.
    equip_logic::api::setMedalReads({[](Res) { return 2u; }, nullptr});
    const struct {
        Res kind;
        bool description;
        const char* text;
    } cases[] = {
        {Res::OilPerMinute, false, "Oil"},
        {Res::OilPerMinute, true, "Fuel for the army"},
        {Res::Oil, true, "Fuel for the army"},
        {Res::EpicSummonVolume, false, "<clr:#fe6bff>Epic</clr> summon"},
        {Res::FactionEmblemUssr, false, "USSR emblem"},
        {Res::RareDogTags, true, "Collect <clr:#ffcc00>60</clr> to summon"},
        {Res::CommonMedalSet, true, "A <clr:#45c4ff>Rare+</clr> medal"},
        {Res::CommonEquipmentSet, false, "Equipment set"},
        {Res::BlueprintCommonUssr, false, " blueprint"},
        {Res::CommonRandomFactionEmblemSet, false, "Random <clr:#00e45b>Common</clr> emblem set"},
        {Res::MedalTokenCommon, true, "Worth 1 upgrade points for medals."},
        {Res::RatingArenaAttackToken, true, "One attack in the rating arena; up to 0 are stored."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.description ? localization_tool::getLocalizedDesc(c.kind)
                                : localization_tool::getLocalizedName(c.kind),
                  c.text)
            << int(c.kind) << (c.description ? " description" : " name");
    equip_logic::api::setMedalReads({});
}

TEST_F(LocalizationTool, AColouredTierIsATemplateInTheHostsFont) {
    EXPECT_EQ(localization_tool::getLocalizedName(Res::EpicSummonVolume, true),
              "[templ:colorfull_tier] summon");
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    UIElement* host = ui_lib::text::create("Host", "x", {100.0f, -1.0f}, style, {0.0f, 0.0f}, true);
    UIElement* tier = ui_lib::_createTextTemplElem("colorfull_tier", host->getProp<UIPText>());
    ASSERT_NE(tier, nullptr);
    const UIPText* text = tier->findProp<UIPText>();
    EXPECT_EQ(text->getColor(), 0xFFFE6BFFu);
    EXPECT_STREQ(text->getFontName().data(), "Tahoma-Bold");
    EXPECT_EQ(text->getFontSize(), 21);
    EXPECT_EQ(tier->getPos(), glm::vec2(0.0f, 5.0f));
    EXPECT_EQ(tier->getZOrder(), 0);
    EXPECT_EQ(text->getArea().x, 600.0f);
    tier->destroy();
    host->destroy();
}

TEST_F(LocalizationTool, EquipmentTextsInTheFactionView) {
    Equip piece;
    ASSERT_TRUE(
        piece.init(Unit::Type::Tank, Unit::EquipSlot::Head, Equip::Tier::Rare, 0, Unit::Faction::Ussr, 0, 5));
    EXPECT_EQ(localization_tool::getLocalizedName(piece.getInfo(), false), "Turret");
    EXPECT_EQ(localization_tool::getLocalizedName(piece.getInfo(), true), "USSR equipment");
    // Without stats the model reports that the piece has no faction bonus.
    test_support::logs().expectLog("levelInfo.isValid()");
    test_support::logs().expectLog("factionElem.isValid()");
    EXPECT_EQ(localization_tool::getLocalizedDesc(piece.getInfo(), true), "Raises accuracy.");
    // The stats give the USSR a bonus at the piece's tier and grade.
    game_test::installConfigText(58,
                                 "<key>equipment</key><dict><key>tank_head</key><dict><key>rare</key><array>"
                                 "<dict><key>faction_bonuses</key><dict><key>ussr</key><dict><key>hp</key>"
                                 "<real>0.1</real></dict></dict></dict></array></dict></dict>");
    EXPECT_EQ(localization_tool::getLocalizedDesc(piece.getInfo(), true),
              "USSR equipment. Worn by USSR units: Health +10% (Bonus inactive).");
}

TEST_F(LocalizationTool, SubstitutedOutsideTextShowsAsWritten) {
    for (const char* name : {"<clr:#ff0000>Bob", "[templ:x]"}) {
        SCOPED_TRACE(name);
        UIElement* text =
            ui_lib::text::createLocalized("IDS_PLAYER_GREETING", {{"&name", name, {}, true}}, {400.0f, -1.0f},
                                          ui_lib::text::Info(), {0.0f, 0.0f}, false);
        EXPECT_EQ(drawnText(), std::string("Hello, ") + name + "!");
        EXPECT_EQ(text->getChild("emb_0"), nullptr);
        text->destroy();
    }
    // The template's own markup still works: the name is green, not drawn as a tag.
    UIElement* own =
        ui_lib::text::createLocalized("IDS_PLAYER_GREETING", {{"&name", "Bob", {}, false}}, {400.0f, -1.0f},
                                      ui_lib::text::Info(), {0.0f, 0.0f}, false);
    EXPECT_EQ(drawnText(), "Hello, Bob!");
    own->destroy();
}

} // namespace localization_tool_test
