// The squad UI: its element tree per unit and mode, the info panel's stars,
// the floating texts as the text renderer drew them, the status icons, moves
// and highlighting.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"
#include "tests/sources/Features/Battle/UI/SquadUI/squad_ui_fixture.h"
#include "tests/support/base/log_capture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace squad_ui_test {
namespace {

using battle::BattleEvent;
using battle::Team;
using battle::ui::SquadUI;
using Mode = SquadUI::Mode;
using Name = gameAPI::Unit::Name;
using Tier = gameAPI::Unit::Tier;

constexpr float u = SquadUI::kUnit;
constexpr int kTextLayer = 9022;

std::vector<std::string> childNames(const UIElement* element) {
    std::vector<std::string> names;
    for (const UIElement* child = element ? element->getFirstChild() : nullptr; child; child = child->getNext())
        names.push_back(child->getName().data());
    return names;
}

std::vector<const Sprite*> spritesOn(int layer) {
    std::vector<const Sprite*> found;
    for (const Sprite* sprite = Sprite::getRoot(); sprite; sprite = sprite->getNext())
        if (sprite->getLayer() == layer)
            found.push_back(sprite);
    return found;
}

std::string lastDrawnText() {
    std::string text;
    for (uint32_t point : textRenderer::getDrawnCodePoints())
        text += char(point);
    return text;
}

class SquadUITest : public SquadUIEngine {
protected:
    static BattleEvent event(int32_t type) { return BattleEvent(type, 1, 1, 0.0f); }
    static BattleEvent valued(int32_t type, float value, uint8_t flag = 0, int32_t ability = 61) {
        BattleEvent made = event(type);
        made.set<float>(16, value);
        made.set<uint8_t>(20, flag);
        made.set<int32_t>(28, ability);
        return made;
    }
    static BattleEvent modifiers(std::vector<battle::ModifierGroup> groups) {
        BattleEvent made = event(BattleEvent::UnitModifiers);
        for (const battle::ModifierGroup& group : groups)
            made.addModifierGroup(group);
        return made;
    }
    static float barLength(const SquadUI& squad) {
        return squad.getContainer()->getChild("Bar")->getSize().x;
    }
};

TEST_F(SquadUITest, TheTreeFollowsTheUnitAndTheMode) {
    const struct Case {
        Name name;
        Team team;
        unsigned merge;
        Mode mode;
        std::vector<std::string> rootChildren;
        std::vector<std::string> containerChildren;
    } cases[] = {
        {Name::Headquarters, Team::Left, 3, Mode::Other, {"TankLandingContainer"}, {}},
        {Name::T34, Team::Left, 0, Mode::Other, {"Empty", "TankLandingContainer"}, {"Bar", "Attention", "InfoPanel"}},
        {Name::T34, Team::Right, 2, Mode::Other,
         {"Empty", "TankLandingContainer"}, {"Bar", "Attention", "Image", "InfoPanel"}},
        {Name::T34, Team::Left, 2, Mode::VYX, {"Empty", "TankLandingContainer"}, {"Bar", "Attention", "Image"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gameAPI::Unit::nameToString(c.name));
        SquadUI squad(c.name, c.team, Tier(3), 7, c.merge, c.mode);
        ASSERT_EQ(squad.getRoot()->getName(), String("SquadUIRoot"));
        EXPECT_EQ(squad.getRoot()->getParent(), UIElement::getScreen());
        EXPECT_EQ(squad.getRoot()->getZOrder(), c.team == Team::Left ? 9004 : 9002);
        EXPECT_EQ(childNames(squad.getRoot()), c.rootChildren);
        EXPECT_EQ(childNames(squad.getContainer()), c.containerChildren);
        EXPECT_EQ(squad.getHealthBar() == nullptr, c.name == Name::Headquarters);
        if (c.merge && squad.getContainer()) {
            const UIElement* count = squad.getContainer()->getChildByPath("Image.Text");
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->findProp<UIPText>()->getText(), std::to_string(c.merge));
        }
        if (c.mode == Mode::VYX) {
            EXPECT_FALSE(squad.getContainer()->getChild("Bar")->isVisible()) << "hidden until hurt";
        }
    }
}

TEST_F(SquadUITest, ABarricadeBarIsShorterAndSitsLower) {
    SquadUI tank(Name::T34, Team::Left, Tier(0), 1, 0, Mode::Other);
    SquadUI barricade(Name::Barricade, Team::Left, Tier(0), 1, 0, Mode::Other);
    EXPECT_FLOAT_EQ(barLength(tank), 168.0f * u);
    EXPECT_FLOAT_EQ(barLength(barricade), 80.0f * u);
    for (SquadUI* squad : {&tank, &barricade})
        squad->onMove({{100.0f, 200.0f}, 3000, 1.0f});
    EXPECT_FLOAT_EQ(tank.getContainer()->getPos().y, -94.0f * u);
    EXPECT_FLOAT_EQ(barricade.getContainer()->getPos().y, (-94.0f + 16.0f) * u);
}

TEST_F(SquadUITest, TheInfoPanelShowsTheStarsOfTheTier) {
    const struct Case {
        unsigned tier;
        const char* stars;
        const char* image;
    } cases[] = {{9, nullptr, nullptr},
                 {10, "1 / ", "star_level_yellow"},
                 {14, "5 / ", "star_level_yellow"},
                 {15, nullptr, nullptr},
                 {16, "1 / ", "star_level_grade"},
                 {20, "5 / ", "star_level_grade"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        SquadUI squad(Name::T34, Team::Left, Tier(c.tier), 12, 0, Mode::Other);
        const UIElement* row = squad.getContainer()->getChildByPath("InfoPanel.Empty");
        ASSERT_NE(row, nullptr);
        const UIElement* stars = row->getChild("Stars");
        ASSERT_EQ(stars != nullptr, c.stars != nullptr);
        ASSERT_NE(row->getChild("Level"), nullptr);
        if (!c.stars) {
            EXPECT_EQ(childNames(row), std::vector<std::string>{"Level"});
            continue;
        }
        EXPECT_EQ(childNames(row), (std::vector<std::string>{"Empty", "Empty", "Stars", "Level"}));
        EXPECT_EQ(stars->findProp<UIPText>()->getText(), c.stars);
        const UIElement* image = row->getFirstChild()->getChild("Star");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->findProp<UIPImage>()->getMaterial()->getName(), String(c.image));
    }
    SquadUI squad(Name::T34, Team::Left, Tier(3), 12, 0, Mode::Other);
    squad.hideInfoPanel();
    EXPECT_FALSE(squad.getContainer()->getChild("InfoPanel")->isVisible());
}

TEST_F(SquadUITest, FloatingTextsRoundUpAndFollowTheMode) {
    const struct Case {
        const char* what;
        Mode mode;
        BattleEvent event;
        const char* text; // null: nothing shown
        int size;         // the font size
    } cases[] = {
        {"heal", Mode::Other, valued(BattleEvent::UnitHealthChange, 0.2f), "+1", 20},
        {"silent heal", Mode::Other, valued(BattleEvent::UnitHealthChange, 5.0f, 1), nullptr, 0},
        {"heal of NaN", Mode::Other, valued(BattleEvent::UnitHealthChange, std::nanf("")), nullptr, 0},
        {"no damage", Mode::Other, valued(BattleEvent::UnitDamage, 0.0f), nullptr, 0},
        {"small damage", Mode::Other, valued(BattleEvent::UnitDamage, 0.4f), "-1", 20},
        {"huge damage", Mode::Other, valued(BattleEvent::UnitDamage, 1e20f), "-4294967295", 20},
        {"precise critical", Mode::Other, valued(BattleEvent::UnitDamage, 12.5f, 1, 2), "-13", 30},
        {"other critical", Mode::Other, valued(BattleEvent::UnitDamage, 12.0f, 1, 5), "-12", 25},
        {"VYX damage", Mode::VYX, valued(BattleEvent::UnitDamage, 12.0f), nullptr, 0},
        {"VYX critical", Mode::VYX, valued(BattleEvent::UnitDamage, 12.0f, 1, 5), "-12", 25},
        {"energy", Mode::Other, valued(BattleEvent::UnitCommanderEnergy, 7.6f), "7", 20},
        {"VYX energy", Mode::VYX, valued(BattleEvent::UnitCommanderEnergy, 7.0f), nullptr, 0},
        {"energy of NaN", Mode::Other, valued(BattleEvent::UnitCommanderEnergy, std::nanf("")), nullptr, 0},
        {"ability names off", Mode::Other, valued(BattleEvent::UnitAbilityTriggered, 0.0f), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SquadUI squad(Name::T34, Team::Left, Tier(0), 1, 0, c.mode);
        squad.onMove({{300.0f, 400.0f}, 3000, 1.0f});
        const size_t before = spritesOn(kTextLayer).size();
        switch (c.event.type) {
        case BattleEvent::UnitHealthChange: squad.onHeal(c.event); break;
        case BattleEvent::UnitDamage: squad.onDamage(c.event); break;
        case BattleEvent::UnitCommanderEnergy: squad.onCommanderEnergy(c.event); break;
        default: squad.onAbilityUsed(c.event); break;
        }
        const std::vector<const Sprite*> shown = spritesOn(kTextLayer);
        if (!c.text) {
            EXPECT_EQ(shown.size(), before);
            continue;
        }
        EXPECT_EQ(lastDrawnText(), c.text);
        const bool energy = c.event.type == BattleEvent::UnitCommanderEnergy;
        ASSERT_EQ(shown.size(), before + (energy ? 2u : 1u)) << "the energy text comes with its icon";
        // Drawn at its font size: as large as the same text drawn at that size.
        TextRenderParams box;
        box.width = 200;
        box.height = c.size + 5;
        Sprite* same = tools::createText(c.text, 0, {0.0f, 0.0f}, 0, "Tahoma-Bold", c.size, 0xffffffffu, 0, box);
        ASSERT_NE(same, nullptr);
        const auto text = std::find_if(shown.begin(), shown.end(), [](const Sprite* sprite) {
            return sprite->getMaterial()->getName() != String("commander_energy");
        });
        ASSERT_NE(text, shown.end());
        EXPECT_EQ((*text)->getSize(), same->getSize());
        Sprite::destroy(same);
        // The text starts transparent and fades in.
        runFrames(1);
        EXPECT_GT(shown.back()->getColor().a, 0.0f);
        // Every text ends within two seconds, and its sprite with it; the view
        // queue takes at most 0.05 s a frame.
        runFrames(45);
        EXPECT_EQ(spritesOn(kTextLayer).size(), before);
    }
}

TEST_F(SquadUITest, TheMissAndTheTextsOutliveTheirSquad) {
    auto squad = std::make_unique<SquadUI>(Name::T34, Team::Left, Tier(0), 1, 0, Mode::Other);
    squad->onMiss();
    EXPECT_EQ(lastDrawnText(), "IDS_BATTLE_MISS");
    squad.reset();
    EXPECT_EQ(spritesOn(kTextLayer).size(), 1u);
    runFrames(45);
    EXPECT_TRUE(spritesOn(kTextLayer).empty());
}

TEST_F(SquadUITest, ARebuildKeepsTheKeptIconAndDropsTheOther) {
    SquadUI squad(Name::T34, Team::Left, Tier(0), 1, 0, Mode::Other);
    squad.onMove({{300.0f, 400.0f}, 3000, 1.0f});
    squad.onModifiersChanged(modifiers({{1, 61, 1}, {24, 61, 2}, {13, 5, 1}, {2, 61, 1}}));
    ASSERT_EQ(squad.getIcons().size(), 2u) << "kind 13 without ability 11 and kind 2 get none";
    const Sprite* stun = squad.getIcons()[1]->sprite;
    EXPECT_EQ(squad.getIcons()[1]->name, String("stun_icon"));

    squad.onModifiersChanged(modifiers({{24, 61, 3}, {13, 11, 1}, {4, 61, 1}}));
    ASSERT_EQ(squad.getIcons().size(), 3u);
    EXPECT_EQ(squad.getIcons()[0]->sprite, stun) << "kept, not made again";
    EXPECT_EQ(squad.getIcons()[1]->name, String("damage_weapon_icon"));
    EXPECT_EQ(squad.getIcons()[2]->name, String("morale_icon"));
    std::vector<std::string> materials;
    for (const Sprite* sprite = Sprite::getRoot(); sprite; sprite = sprite->getNext())
        if (sprite->getMaterial())
            materials.push_back(sprite->getMaterial()->getName().data());
    EXPECT_EQ(std::count(materials.begin(), materials.end(), "assist_icon"), 0) << "the dropped one is destroyed";

    // A row centred over the squad, 47 apart, 45 above the bar.
    const glm::vec2 bar = squad.getContainer()->getPos();
    for (unsigned i = 0; i < 3; ++i) {
        const Sprite* sprite = squad.getIcons()[i]->sprite;
        const glm::vec2 centre = sprite->getPosition() + sprite->getSize() * 0.5f;
        EXPECT_FLOAT_EQ(centre.x, 300.0f + (float(i) - 1.0f) * 47.0f + bar.x);
        EXPECT_FLOAT_EQ(centre.y, 400.0f + bar.y - 45.0f);
        EXPECT_EQ(sprite->getLayer(), 3000);
    }
    SquadUI headquarters(Name::Headquarters, Team::Left, Tier(0), 1, 0, Mode::Other);
    headquarters.onModifiersChanged(modifiers({{24, 61, 1}}));
    EXPECT_TRUE(headquarters.getIcons().empty());

    squad.release();
    EXPECT_TRUE(squad.getIcons().empty());
    squad.onModifiersChanged(modifiers({{24, 61, 1}}));
    EXPECT_TRUE(squad.getIcons().empty()) << "nothing after the release";
    EXPECT_EQ(squad.getRoot(), nullptr);
    squad.onMove({{1.0f, 1.0f}, 10, 1.0f});
    squad.setHighlighted(event(BattleEvent::UnitFlags));
}

TEST_F(SquadUITest, MovesPlaceTheRootAndTheBarOnlyOnANewDepth) {
    SquadUI squad(Name::T34, Team::Right, Tier(0), 1, 0, Mode::Other);
    squad.onMove({{100.0f, 200.0f}, 4321, 0.5f});
    EXPECT_EQ(squad.getRoot()->getAbsPos(), glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(squad.getRoot()->getGlobalZOrder(), 4321);
    EXPECT_FLOAT_EQ(squad.getContainer()->getPos().y, -104.0f * u * 0.5f);
    squad.onMove({{150.0f, 200.0f}, 4321, 0.9f});
    EXPECT_FLOAT_EQ(squad.getContainer()->getPos().y, -104.0f * u * 0.5f) << "same y: not placed again";
    squad.onMove({{150.0f, 260.0f}, 4400, 0.0f});
    EXPECT_FLOAT_EQ(squad.getContainer()->getPos().y, -104.0f * u) << "a depth factor of 0 counts as 1";
}

TEST_F(SquadUITest, HighlightSideAndHealthDriveTheBar) {
    SquadUI squad(Name::T34, Team::Left, Tier(0), 1, 0, Mode::Other);
    UIElement* attention = squad.getContainer()->getChild("Attention");
    BattleEvent flag = event(BattleEvent::UnitFlags);
    flag.set<uint8_t>(16, 1);
    squad.setHighlighted(flag);
    EXPECT_EQ(squad.getContainer()->getZOrder(), 1000);
    EXPECT_FLOAT_EQ(attention->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(attention->getChild("o")->getAlpha(), 1.0f);
    squad.setHighlighted(event(BattleEvent::UnitFlags));
    EXPECT_EQ(squad.getContainer()->getZOrder(), 2);
    EXPECT_FLOAT_EQ(attention->getChild("o")->getAlpha(), 0.0f);

    UIElement* trailing = squad.getContainer()->getChild("Bar");
    UIElement* front = trailing->getChild("Bar");
    BattleEvent health = event(BattleEvent::UnitHealth);
    health.set<int32_t>(16, 40);
    squad.onHealthChanged(health);
    EXPECT_FLOAT_EQ(front->getProp<UIPBar>()->getValue(), 40.0f);
    EXPECT_FLOAT_EQ(trailing->getProp<UIPBar>()->getValue(), 100.0f) << "catches up later";
    runFrames(4);
    EXPECT_FLOAT_EQ(trailing->getProp<UIPBar>()->getValue(), 40.0f);
    health.set<int32_t>(16, 250);
    squad.resetHealth(health);
    EXPECT_FLOAT_EQ(front->getProp<UIPBar>()->getValue(), 100.0f);
    EXPECT_FLOAT_EQ(trailing->getProp<UIPBar>()->getValue(), 100.0f);
}

TEST_F(SquadUITest, TheVYXBarShowsOnlyWhileHurt) {
    SquadUI squad(Name::T34, Team::Left, Tier(0), 1, 0, Mode::VYX);
    UIElement* trailing = squad.getContainer()->getChild("Bar");
    BattleEvent health = event(BattleEvent::UnitHealth);
    for (const auto& [percent, shown] : {std::pair{99, true}, std::pair{100, false}}) {
        health.set<int32_t>(16, percent);
        squad.onHealthChanged(health);
        EXPECT_EQ(trailing->isVisible(), shown) << percent;
    }
}

TEST_F(SquadUITest, TankLandingContentIsReplaced) {
    SquadUI squad(Name::T34, Team::Left, Tier(0), 1, 0, Mode::Other);
    squad.setTankLandingContent(UIElement::create("first", false));
    squad.setTankLandingContent(UIElement::create("second", false));
    EXPECT_EQ(childNames(squad.getRoot()->getChild("TankLandingContainer")), std::vector<std::string>{"second"});
}

} // namespace
} // namespace squad_ui_test
