// The medal card library: the card's parts by scale, stars, count and flare,
// the flare's timeline on the virtual clock, the face-down card, the tier
// helpers' tables and the star count, and the inventory item.
#include "tests/sources/Features/MedalLogic/UI/medal_ui_fixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace medal_ui_test {
namespace {

using MedalCard = MedalUITest;

TEST_F(MedalCard, PartsFollowScaleStarsCountAndTier) {
    struct Case {
        const char* what;
        Tier tier;
        uint32_t grade;
        bool alwaysShowStars;
        bool animated;
        int count;
        float scale;
        std::string art;
        glm::vec2 size;
        int hints;
        // "" none, "column" the grade stars, "numbered" the single star.
        std::string stars;
        std::string count_text;
        bool flare;
    };
    const std::string full = "icon_medal_arta_orden_def_1";
    const std::string half = full + "_05x";
    const Case cases[] = {
        {"half art doubles", Tier::Rare, 0, false, false, 1, 0.5f, half, {128.0f, 128.0f}, 0, "", "", false},
        {"hints from 0.75", Tier::Rare, 0, false, false, 1, 0.75f, full, {192.0f, 192.0f}, 3, "", "", false},
        {"no hints at 0.74",
         Tier::Rare,
         0,
         false,
         false,
         1,
         0.74f,
         full,
         {189.44f, 189.44f},
         0,
         "",
         "",
         false},
        {"grade 0, stars forced",
         Tier::Rare,
         0,
         true,
         false,
         1,
         1.0f,
         full,
         {256.0f, 256.0f},
         3,
         "column",
         "",
         false},
        {"tier 10 grade 3",
         Tier::AscendedPlus,
         3,
         false,
         false,
         1,
         1.0f,
         full,
         {256.0f, 256.0f},
         3,
         "column",
         "",
         false},
        {"tier 11 grade 2",
         Tier(11),
         2,
         false,
         false,
         1,
         1.0f,
         full,
         {256.0f, 256.0f},
         3,
         "numbered",
         "",
         false},
        {"count 2", Tier::Epic, 0, false, false, 2, 1.0f, full, {256.0f, 256.0f}, 3, "", "x2", false},
        {"animated ascended",
         Tier::Ascended,
         0,
         false,
         true,
         1,
         1.0f,
         full,
         {256.0f, 256.0f},
         3,
         "",
         "",
         true},
        {"unanimated ascended",
         Tier::Ascended,
         0,
         false,
         false,
         1,
         1.0f,
         full,
         {256.0f, 256.0f},
         3,
         "",
         "",
         false},
        {"animated heroic_plus",
         Tier::HeroicPlus,
         0,
         false,
         true,
         1,
         1.0f,
         full,
         {256.0f, 256.0f},
         3,
         "",
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIElement* medal = card(kArtaDef, c.tier, c.grade, c.alwaysShowStars, c.animated, c.count, c.scale);
        EXPECT_EQ(medal->getName(), "MedalCard");
        EXPECT_EQ(material(medal), c.art);
        EXPECT_NEAR(medal->getSize().x, c.size.x, 0.01f);
        EXPECT_NEAR(medal->getSize().y, c.size.y, 0.01f);
        EXPECT_EQ(hints(medal), c.hints);
        const UIElement* column = medal->getChild("Stars");
        const UIElement* numbered = medal->getChild("Star");
        EXPECT_EQ(c.stars == "column", column && !column->isHidden());
        EXPECT_EQ(c.stars == "numbered", numbered && !numbered->isHidden());
        EXPECT_EQ(medal->getChild("Count") != nullptr, !c.count_text.empty());
        if (!c.count_text.empty()) {
            EXPECT_EQ(drawnText(), c.count_text);
        }
        const UIElement* anim = medal->getChild("Anim");
        EXPECT_EQ(anim != nullptr, c.flare);
        if (c.flare) {
            for (const char* part : {"Mask", "Flare", "Glow"})
                EXPECT_NE(anim->getChild(part), nullptr) << part;
        }
    }
}

TEST_F(MedalCard, GradeStarsDarkenWhatIsNotEarnedAndTheNumberedStarCountsSinceAscendedPlus) {
    UIElement* forced = card(kArtaDef, Tier::Rare, 0, true, false, 1, 1.0f);
    const UIElement* column = forced->getChild("Stars");
    ASSERT_NE(column, nullptr);
    const uint32_t rareGrades = Medal::getMaxGrade(Tier::Rare);
    ASSERT_EQ(rareGrades, 3u);
    int shown = 0;
    for (const UIElement* star = column->getFirstChild(); star; star = star->getNext()) {
        ++shown;
        EXPECT_TRUE(isDark(star)) << star->getName().data();
        EXPECT_FLOAT_EQ(star->getAlpha(), 0.6f);
    }
    EXPECT_EQ(shown, 3);

    UIElement* tier10 = card(kArtaDef, Tier::AscendedPlus, 3, false, false, 1, 1.0f);
    std::vector<bool> dark;
    for (const UIElement* star = tier10->getChild("Stars")->getFirstChild(); star; star = star->getNext())
        dark.push_back(isDark(star));
    // Five places at most, the first three earned.
    EXPECT_EQ(dark, (std::vector<bool>{false, false, false, true, true}));

    UIElement* tier11 = card(kArtaDef, Tier(11), 2, false, false, 1, 1.0f);
    const uint32_t expected = Medal::getMaxGrade(Tier::AscendedPlus) + 1 + 2;
    EXPECT_EQ(lib::getAscendedStarCount(Tier(11), 2), expected);
    EXPECT_NE(tier11->getChildByPath("Star.NumStars"), nullptr);
    EXPECT_EQ(drawnText(), std::to_string(expected));
    EXPECT_EQ(tier11->getChild("Stars"), nullptr);
    EXPECT_EQ(lib::getAscendedStarCount(Tier(12), 1), expected - 2 + Medal::getMaxGrade(Tier(11)) + 1 + 1);
    EXPECT_EQ(lib::getAscendedStarCount(Tier::AscendedPlus, 5), 0u);

    Tier shownTier = Tier::Num;
    uint32_t shownGrade = 0;
    lib::toStarsTierAndGrade(Tier(11), 2, shownTier, shownGrade);
    EXPECT_EQ(shownTier, Tier::AscendedPlus);
    EXPECT_EQ(shownGrade, expected);
    lib::toStarsTierAndGrade(Tier::Epic, 1, shownTier, shownGrade);
    EXPECT_EQ(shownTier, Tier::Epic);
    EXPECT_EQ(shownGrade, 1u);
}

TEST_F(MedalCard, StarCountsFollowAConfigUpdate) {
    const uint32_t before = lib::getAscendedStarCount(Tier(11), 0);
    EXPECT_EQ(before, 7u);
    ASSERT_NO_FATAL_FAILURE(
        installMedalsConfig("<key>points_for_upgrade</key><dict><key>ascended_plus</key>"
                            "<array><integer>0</integer><integer>10</integer></array></dict>"));
    EXPECT_EQ(lib::getAscendedStarCount(Tier(11), 0), Medal::getMaxGrade(Tier::AscendedPlus) + 1);
    EXPECT_NE(lib::getAscendedStarCount(Tier(11), 0), before);
}

TEST_F(MedalCard, FlareSweepsOnlyBetweenOneAndOneAndAHalfSecondsOfEachCycle) {
    UIElement* medal = card(kArtaDef, Tier::Ascended, 0, false, true, 1, 1.0f);
    const UIElement* flare = medal->findChild("Flare");
    const UIElement* glow = medal->findChild("Glow");
    ASSERT_NE(flare, nullptr);
    ASSERT_NE(glow, nullptr);
    // Sampled in frames of 1/60 s; each cycle starts 2 s after the card and
    // lasts 4 s.
    std::vector<std::pair<double, bool>> changes;
    float glowPeak = 0.0f;
    bool shown = flare->isVisible();
    for (int f = 1; f <= 60 * 11; ++f) {
        frame();
        const double t = f / 60.0;
        if (flare->isVisible() != shown) {
            shown = flare->isVisible();
            changes.emplace_back(t, shown);
        }
        glowPeak = std::max(glowPeak, glow->getAlpha());
    }
    ASSERT_EQ(changes.size(), 4u);
    const double expected[] = {3.0, 3.5, 7.0, 7.5};
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_NEAR(changes[i].first, expected[i], 0.05) << i;
        EXPECT_EQ(changes[i].second, i % 2 == 0) << i;
    }
    EXPECT_NEAR(glowPeak, 0.75f, 0.02f);
}

TEST_F(MedalCard, FaceDownCardShowsCountAndFactionOnlyWhenTheyMean) {
    struct Case {
        Unit::Faction faction;
        int have;
        int need;
        bool badge;
        std::string count;
    };
    const Case cases[] = {
        {Unit::Faction::Ussr, 3, 0, true, ""},
        {Unit::Faction::Germany, 3, 10, true, "3/10"},
        {static_cast<Unit::Faction>(6), 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        UIElement* back = keep(lib::cardBack(Tier::EpicPlus, c.faction, c.have, c.need, 1.0f));
        EXPECT_EQ(back->getName(), "MedalCardShirt");
        EXPECT_EQ(material(back), "icon_medal_card_back");
        EXPECT_EQ(material(back->getChild("Bkg")), "icon_equip_card_bkg_epic");
        EXPECT_EQ(material(back->getChild("PlusTop")), "badge_epic_plus");
        EXPECT_EQ(back->getChild("Image") != nullptr, c.badge);
        EXPECT_EQ(back->getChild("Count") != nullptr, !c.count.empty());
        if (!c.count.empty()) {
            EXPECT_EQ(drawnText(), c.count);
        }
    }
    UIElement* plain = keep(lib::cardBack(Tier::Epic, Unit::Faction::Ussr, 0.5f));
    EXPECT_EQ(plain->getChild("PlusTop"), nullptr);
    EXPECT_FLOAT_EQ(plain->getSize().x, 128.0f);
}

TEST_F(MedalCard, TierTablesForwardToTheNextEquipmentTier) {
    struct Case {
        Tier tier;
        std::string background;
        std::string badge;
        uint32_t glow;
    };
    const Case cases[] = {
        {Tier::Common, "icon_equip_card_bkg_common", "", 0xFF00B068u},
        {Tier::Rare, "icon_equip_card_bkg_rare", "", 0xFF0ED3FFu},
        {Tier::RarePlus, "icon_equip_card_bkg_rare", "badge_rare_plus", 0xFF0ED3FFu},
        {Tier::Epic, "icon_equip_card_bkg_epic", "", 0xFFF095FFu},
        {Tier::EpicPlus, "icon_equip_card_bkg_epic", "badge_epic_plus", 0xFFF095FFu},
        {Tier::Legendary, "icon_equip_card_bkg_legendary", "", 0xFFF8C837u},
        {Tier::LegendaryPlus, "icon_equip_card_bkg_legendary", "badge_legendary_plus", 0xFFF8C837u},
        {Tier::Heroic, "icon_equip_card_bkg_heroic", "", 0xFFB93D3Du},
        {Tier::HeroicPlus, "icon_equip_card_bkg_heroic", "badge_heroic_plus", 0xFFB93D3Du},
        {Tier::Ascended, "icon_equip_card_bkg_ascended", "", 0xFFFFFFFFu},
        {Tier::AscendedPlus, "icon_equip_card_bkg_ascended", "badge_ascended_plus", 0xFFFFFFFFu},
        {Tier(109), "icon_equip_card_bkg_ascended", "badge_ascended_plus", 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        EXPECT_EQ(lib::toEquipTier(c.tier), static_cast<gameAPI::Equip::Tier>(static_cast<int>(c.tier) + 1));
        EXPECT_EQ(lib::getCardBackgroundImage(c.tier), c.background);
        bool hasBadge = true;
        const std::string badge = lib::getPlusBadgeImage(c.tier, hasBadge);
        EXPECT_EQ(hasBadge, !c.badge.empty());
        if (hasBadge) {
            EXPECT_EQ(badge, c.badge);
        }
        EXPECT_EQ(lib::getTierGlowColor(c.tier), c.glow);
        UIElement* medal = card(kArtaDef, c.tier, 1, false, false, 1, 1.0f);
        EXPECT_EQ(material(medal->getChild("Bkg")), c.background);
        EXPECT_EQ(medal->getChildByPath("Bkg.PlusTop")->isHidden(), c.badge.empty());
    }
    EXPECT_EQ(lib::getTierTextColor(Tier::Rare), 0xFF45C4FFu);
    EXPECT_EQ(lib::getTierDarkColor(Tier::Legendary), 0xFF55480Du);
    EXPECT_EQ(lib::getTierColorHex(Tier::Heroic), "#ff3636");
    EXPECT_EQ(lib::getTierColorHex(Tier::Ascended), "#afe6ff");
}

TEST_F(MedalCard, TheShirtTakesTheTiersGlowColour) {
    for (const auto& [tier, rgb] : {std::pair{Tier::Rare, 0x0ED3FFu}, std::pair{Tier::Heroic, 0xB93D3Du}}) {
        SCOPED_TRACE(static_cast<int>(tier));
        UIElement* shirt = keep(lib::cardShirt(tier, glm::vec2(5.0f, 6.0f), 0.5f, 30.0f));
        EXPECT_EQ(material(shirt), "card_medal_shirt");
        const UIPImage* image = shirt->findProp<UIPImage>();
        EXPECT_FLOAT_EQ(image->getRotation(), 30.0f);
        const glm::vec4 colour = image->getSprite()->getColor();
        const auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
        EXPECT_EQ(byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b), rgb);
    }
}

TEST_F(MedalCard, InventoryItemOpensTheInfoPopupWithTheMedal) {
    std::vector<std::pair<std::string, std::shared_ptr<Medal>>> opened;
    ui_lib::pages::PageHooks hooks;
    hooks.showPopup = [&opened](const char* name, const UniParam<1024u>& param) {
        opened.emplace_back(
            name, param.holds<std::shared_ptr<Medal>>() ? param.getValue<std::shared_ptr<Medal>>() : nullptr);
        return true;
    };
    ui_lib::pages::setPageHooks(hooks);
    auto medal = std::make_shared<Medal>();
    ASSERT_TRUE(medal->init(Medal::Info(kArtaDef, Tier::Epic, 1, 0), 0, 41));
    EXPECT_EQ(lib::itemForInventory(nullptr), nullptr);
    UIElement* item = keep(lib::itemForInventory(medal));
    EXPECT_EQ(item->getSize(), glm::vec2(95.0f));
    const UIElement* shown = item->getChild("MedalCard");
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->getSize().x, 256.0f * 0.36f, 0.01f);
    EXPECT_TRUE(test_support::tapElement(item));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "MedalInfoPopup");
    EXPECT_EQ(opened[0].second, medal);
}

} // namespace
} // namespace medal_ui_test
