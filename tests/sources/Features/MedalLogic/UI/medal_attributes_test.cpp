// The medal's attribute list (order, row limit, scroller, value texts), its
// ability badge (locked, unlocked, tier badge, hint) and the power row.
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "tests/sources/Features/MedalLogic/UI/medal_ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace medal_ui_test {
namespace {

using Attribute = Unit::Attribute;

// Rare arta_orden_def_1 at grade 0: twelve attributes above 0 (speed 0 is
// left out) with values whose texts round, truncate or carry a percent.
const char* const kStatsBody =
    "<key>medals</key><dict><key>arta_orden_def_1</key><dict><key>rare</key><array><dict>"
    "<key>hp</key><real>99.9</real><key>dps</key><real>5</real><key>dps_secondary</key><real>1</real>"
    "<key>armor</key><real>2</real><key>crit_chance</key><real>12.34</real>"
    "<key>crit_coef</key><real>0.0125</real><key>hp_restore</key><real>3</real><key>dodge</key><real>4</real>"
    "<key>accuracy</key><real>6</real><key>fire_rate</key><real>1.25</real>"
    "<key>fire_rate_2</key><real>7</real><key>speed</key><real>0</real><key>dist_min</key><real>8</real>"
    "<key>luck</key><real>9</real></dict></array>"
    "<key>epic</key><array><dict><key>hp</key><real>1</real></dict></array></dict></dict>";

// Precise shot works from epic on.
const char* const kAbilityBody =
    "<key>precise_shot</key><dict><key>base_stats</key><dict><key>cooldown</key><real>30.9</real></dict>"
    "<key>medal_levels</key><dict>"
    "<key>rare</key><dict><key>crit_coef</key><real>0</real></dict>"
    "<key>epic</key><dict><key>crit_coef</key><real>0.5</real><key>cooldown</key><real>12</real></dict>"
    "<key>legendary_plus</key><dict><key>crit_coef</key><real>0.9</real></dict></dict></dict>";

class MedalAttributes : public MedalUITest {
protected:
    void SetUp() override {
        MedalUITest::SetUp();
        ASSERT_NO_FATAL_FAILURE(installConfig(63, kStatsBody));
        ASSERT_NO_FATAL_FAILURE(installMedalsConfig(std::string(kMedalsBody) +
                                                    "<key>ability_by_type</key><dict><key>arta_orden_def_1</"
                                                    "key><string>precise_shot</string></dict>"));
        ASSERT_NO_FATAL_FAILURE(installConfig(3, kAbilityBody));
    }
    static lib::MedalInfo rare() { return lib::MedalInfo(Medal::Info(kArtaDef, Tier::Rare, 0, 0)); }
    // The icon and its frame are both "Image".
    static UIElement* childWithMaterial(const UIElement* parent, const std::string& name) {
        for (UIElement* child = parent->getFirstChild(); child; child = child->getNext())
            if (material(child) == name)
                return child;
        return nullptr;
    }
    static std::vector<int> rowAttributes(const UIElement* list) {
        std::vector<int> attributes;
        for (const UIElement* row = list->getFirstChild(); row; row = row->getNext())
            if (const UIPCustomData* data = row->findProp<UIPCustomData>())
                attributes.push_back(data->getValue());
        return attributes;
    }
};

TEST_F(MedalAttributes, RowsFollowEnumOrderUpToTheLimit) {
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 18};
    UIElement* every = keep(lib::attributes(rare(), 0, glm::vec2(0.0f), 280.0f, 0.0f));
    EXPECT_EQ(every->getName(), "AttributesList");
    EXPECT_EQ(rowAttributes(every), all);
    UIElement* ten = keep(lib::attributes(rare(), 10, glm::vec2(0.0f), 280.0f, 0.0f));
    EXPECT_EQ(rowAttributes(ten), std::vector<int>(all.begin(), all.begin() + 10));
    const UIElement* first = ten->getFirstChild();
    EXPECT_FALSE(first->getChild("TextAddValue")->isVisible());
    EXPECT_FALSE(first->getChild("ArrowAddValue")->isVisible());
    EXPECT_TRUE(first->hasProp<UIPHint>());
}

TEST_F(MedalAttributes, OnlyAListTallerThanTheLimitScrolls) {
    // Three rows of 49.
    UIElement* fits = keep(lib::attributes(rare(), 3, glm::vec2(-6.0f, -170.0f), 280.0f, 147.0f));
    EXPECT_EQ(fits->getName(), "AttributesList");
    EXPECT_EQ(fits->getSize().y, 147.0f);
    UIElement* scrolls = keep(lib::attributes(rare(), 3, glm::vec2(-6.0f, -170.0f), 280.0f, 146.0f));
    EXPECT_EQ(scrolls->getName(), "AttributesListScroller");
    EXPECT_EQ(scrolls->getSize(), glm::vec2(290.0f, 134.0f));
    EXPECT_EQ(scrolls->getPos(), glm::vec2(-11.0f, -170.0f));
    EXPECT_NE(scrolls->findChild("AttributesList"), nullptr);
}

TEST_F(MedalAttributes, ValueTextsRoundTruncateOrCarryAPercent) {
    const struct {
        Attribute attribute;
        const char* text;
    } cases[] = {
        {Attribute::CritCoef, "1.3%"}, {Attribute::CritChance, "12.3%"},
        {Attribute::Hp, "99"},         {Attribute::FireRate, "1.2"},
        {Attribute::Dps, "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lib::attributeValueToString(rare(), c.attribute, 0), c.text)
            << static_cast<int>(c.attribute);
}

TEST_F(MedalAttributes, AbilityIsLockedBelowItsFirstTierAndFramedFromIt) {
    UIElement* locked = keep(lib::ability(rare(), glm::vec2(25.0f, 91.0f)));
    EXPECT_EQ(locked->getName(), "Ability");
    UIElement* icon = childWithMaterial(locked, "icon_ability_precise_shot_05x");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(material(icon), "icon_ability_precise_shot_05x");
    EXPECT_FLOAT_EQ(icon->getSaturation(), 0.0f);
    EXPECT_FLOAT_EQ(icon->getAlpha(), 0.5f);
    EXPECT_EQ(material(icon->getFirstChild()), "icon_lock");
    EXPECT_TRUE(icon->hasProp<UIPHint>());

    const struct {
        Tier tier;
        std::string badge;
        uint32_t frame;
    } unlocked[] = {
        {Tier::Epic, "medal_ability_badge_epic", 0xFFECA7FFu},
        // No badge material for this tier: the badge is left out.
        {Tier::LegendaryPlus, "", 0xFFFFD11Eu},
        {Tier(40), "medal_ability_badge_ascended_plus", 0xFFFFFFFFu},
    };
    for (const auto& c : unlocked) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        UIElement* badge =
            keep(lib::ability(lib::MedalInfo(kArtaDef, c.tier, Unit::Faction::Ussr, 0), glm::vec2(0.0f)));
        UIElement* image = childWithMaterial(badge, "icon_ability_precise_shot_05x");
        ASSERT_NE(image, nullptr);
        EXPECT_FLOAT_EQ(image->getAlpha(), 1.0f);
        EXPECT_EQ(material(image->getFirstChild()), c.badge);
        const UIElement* frame = childWithMaterial(badge, "medal_ability_bkg");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->findProp<UIPImage>()->getSprite()->getColor(),
                  glm::vec4(((c.frame >> 16) & 0xFF) / 255.0f, ((c.frame >> 8) & 0xFF) / 255.0f,
                            (c.frame & 0xFF) / 255.0f, 1.0f));
    }
}

TEST_F(MedalAttributes, TheAbilityHintTellsWhenItOpensOrWhatItDoesAtTheTier) {
    const struct {
        Tier tier;
        const char* body;
    } cases[] = {
        {Tier::Rare, "Precise Shot opens at tier "},
        // The tier's value as a percentage, the base stats whole.
        {Tier::Epic, "Precise Shot: 50 for 0 s, every 30 s."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        UIElement* badge =
            keep(lib::ability(lib::MedalInfo(kArtaDef, c.tier, Unit::Faction::Ussr, 0), glm::vec2(0.0f)));
        UIElement* icon = childWithMaterial(badge, "icon_ability_precise_shot_05x");
        ASSERT_NE(icon, nullptr);
        // Held: the hint stays while the finger is down.
        InputEvent touch = test_support::oneFinger(icon->getAbsCenter(), 0);
        icon->dispatchTouch(touch);
        frame();
        const UIElement* hint = icon->findProp<UIPHint>()->getHintElement();
        ASSERT_NE(hint, nullptr);
        std::vector<std::string> texts;
        std::function<void(const UIElement*)> collect = [&](const UIElement* elem) {
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                if (const UIPText* text = child->findProp<UIPText>())
                    texts.push_back(text->getText());
                collect(child);
            }
        };
        collect(hint);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0].rfind("Precise Shot", 0), 0u) << texts[0];
        EXPECT_EQ(texts[1].rfind(c.body, 0), 0u) << texts[1];
        touch.kind = 2;
        icon->dispatchTouch(touch);
        frame();
    }
}

TEST_F(MedalAttributes, PowerRowWithAddUsesSmallerValueTextAndHidesTheAddedValue) {
    UIElement* plain = keep(lib::overallPower(1234u, 320, glm::vec2(25.0f, 13.0f)));
    EXPECT_EQ(plain->getName(), "OverallPower");
    EXPECT_EQ(plain->getChild("TextValue")->findProp<UIPText>()->getFontSize(), 41);
    EXPECT_EQ(plain->getChild("TextName")->findProp<UIPLocalizable>()->getKey(), "IDS_MEDALS_MAIN_POWER");
    UIElement* preview = keep(lib::overallPower(1234u, true, 0, glm::vec2(0.0f)));
    EXPECT_EQ(preview->getChild("TextValue")->findProp<UIPText>()->getFontSize(), 29);
    // Text sizes are held as the nominal size + 1.
    ASSERT_NE(preview->findChild("TextAddValue"), nullptr);
    EXPECT_FALSE(preview->findChild("TextAddValue")->isVisible());
}

} // namespace
} // namespace medal_ui_test
