// The VYX battle HUD's spells: the panel's charges and ready band, the
// radial menu a field tap opens at a tenth of the speed and closes on the
// next release, the red flashes with no spell ready, the cast's toast, and
// the owner whose enter turns the spells and the smart army on.
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpell.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpells.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXTargetFinder.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/sources/Features/Battle/UI/VYX/vyx_page_fixture.h"

namespace vyx_battle_page_test {
namespace {

using battle::api::VYXSpell;
using battle::ui::VYXSpellsUI;
using gameAPI::Unit;

class VYXSpellsBar : public VYXPage {
protected:
    void SetUp() override {
        VYXPage::SetUp();
        installChargeableSpells();
        page = open();
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle());
        ASSERT_FLOAT_EQ(spell(0)->getRequiredPoints(), 100.0f);
        // A tablet's screen until the next frame.
        render::get()->setScreenSizeCoef(1.0f);
        render::get()->setScreenSize(1024, 768);
    }
    static VYXSpell* spell(int type) {
        return battle::api::VYXBattlefield::get()->getSpells()->getSpell(type);
    }
    static void charge(int type, int kills) { chargeSpell(type, kills); }
    static float barValue(UIElement* element) {
        return element ? element->getProp<UIPBar>()->getValue() : -1.0f;
    }
    bool touchSpells(const glm::vec2& at, uint32_t kind) {
        InputEvent touch = test_support::oneFinger(at, kind);
        return page->getSpellsUI()->onUnhandledTouch(touch);
    }
    UIElement* menu() const { return page->getRoot()->getChild("SpellsMenu"); }

    VYXBattlePage* page = nullptr;
    const glm::vec2 fieldPoint{100.0f, 50.0f};
};

TEST_F(VYXSpellsBar, TheFillCoversTheIconsInnerPartTheBackTheWholeChargeAndReadyWaitsForItsEnd) {
    const struct {
        int kills;
        float fill;
        float back;
    } cases[] = {{11, 0.0f, 11.0f}, {39, 50.0f, 50.0f}, {39, 100.0f, 89.0f}};
    for (const auto& step : cases) {
        charge(0, step.kills);
        page->getSpellsUI()->updateSpells();
        EXPECT_NEAR(barValue(find("__content.Spells.Spell0.Fill")), step.fill, 0.01f) << step.back;
        EXPECT_NEAR(barValue(find("__content.Spells.Spell0.FillBkg")), step.back, 0.01f);
    }
    // Short of a full charge no part of the icon's ready mark shows.
    for (UIElement* part = find("__content.Spells.Spell0.Ready"); part; part = part->getFirstChild())
        EXPECT_FALSE(part->isVisible()) << part->getName().data();
    charge(0, 11);
    page->getSpellsUI()->updateSpells();
    for (UIElement* part = find("__content.Spells.Spell0.Ready"); part; part = part->getFirstChild())
        EXPECT_TRUE(part->isVisible()) << part->getName().data();
}

TEST_F(VYXSpellsBar, TheReadyBandIsGreenForASpellOnAlliesAndRedForOneOnTheField) {
    EXPECT_FALSE(find("__content.Spells.Ready")->isVisible());
    // The band's panel is what a player sees coloured: every piece of it.
    auto bandColour = [this] {
        const UIPScaledBg* panel = find("__content.Spells.Ready")->findProp<UIPScaledBg>();
        EXPECT_NE(panel, nullptr);
        std::vector<glm::vec3> colours;
        for (int piece = 0; panel && piece < UIPScaledBg::NumPieces; ++piece)
            if (const Sprite* sprite = panel->getSprite(piece))
                colours.push_back(glm::vec3(sprite->getColor()));
        EXPECT_FALSE(colours.empty());
        for (const glm::vec3& colour : colours)
            EXPECT_EQ(colour, colours.front());
        return colours.empty() ? glm::vec3(-1.0f) : colours.front();
    };
    const glm::vec3 red(1.0f, 0.0f, 0.0f);
    const glm::vec3 green(0.0f, float(0x76) / 255.0f, float(0x08) / 255.0f);
    charge(1, 100);
    page->getSpellsUI()->updateSpells();
    UIElement* band = find("__content.Spells.Ready");
    EXPECT_TRUE(band->isVisible());
    EXPECT_TRUE(find("__content.Spells.Spell1.Ready")->isVisible());
    EXPECT_TRUE(band->getChild("+")->isVisible());
    EXPECT_FALSE(band->getChild("-")->isVisible());
    EXPECT_EQ(bandColour(), green) << "a repair is cast on the player's own units";
    EXPECT_EQ(band->findProp<UIPImage>(), nullptr) << "no image laid over the panel";
    spell(1)->clear();
    charge(0, 100);
    page->getSpellsUI()->updateSpells();
    EXPECT_TRUE(band->isVisible());
    EXPECT_FALSE(band->getChild("+")->isVisible());
    EXPECT_TRUE(band->getChild("-")->isVisible());
    EXPECT_EQ(bandColour(), red) << "an air strike is cast on the field";
}

TEST_F(VYXSpellsBar, TheMenuSlowsTheBattleUntilTheNextReleaseAndGivesTheSpeedBack) {
    charge(0, 100);
    battlefield()->setSpeed(true, true, 2.0f);
    const glm::vec2 at = onScreen(fieldPoint);
    EXPECT_FALSE(touchSpells(at, 0)) << "the touch goes on";
    ASSERT_TRUE(page->getSpellsUI()->isMenuOpen());
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(find("__content")->getFadeAlpha(), 0.3f);
    ASSERT_NE(menu(), nullptr);
    // Types 5, 2, 0, 1, 4, 3: left and right column, rows at -130, 0 and 130.
    std::vector<glm::vec2> places;
    for (UIElement* button = menu()->getFirstChild(); button; button = button->getNext())
        places.push_back(button->getPos());
    ASSERT_EQ(places.size(), 6u);
    for (size_t k = 0; k < places.size(); ++k) {
        EXPECT_FLOAT_EQ(places[k].y, 130.0f * float(k / 2) - 130.0f) << k;
        EXPECT_EQ(places[k].x < 0.0f, k % 2 == 0) << k;
    }
    EXPECT_LT(places[2].x, places[0].x) << "the middle row stands out";

    EXPECT_TRUE(touchSpells(at, 2));
    EXPECT_TRUE(page->getSpellsUI()->isMenuOpen()) << "the opening finger's release";
    EXPECT_TRUE(touchSpells(at + glm::vec2(300.0f, 0.0f), 0));
    EXPECT_TRUE(touchSpells(at + glm::vec2(300.0f, 0.0f), 2));
    EXPECT_FALSE(page->getSpellsUI()->isMenuOpen());
    EXPECT_EQ(menu(), nullptr);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(find("__content")->getFadeAlpha(), 1.0f);

    touchSpells(at, 0);
    ASSERT_TRUE(page->getSpellsUI()->isMenuOpen());
    InputEvent two = test_support::oneFinger(at, 0);
    two.all.count = 2;
    EXPECT_FALSE(page->getSpellsUI()->onUnhandledTouch(two));
    EXPECT_FALSE(page->getSpellsUI()->isMenuOpen()) << "a second finger";
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);
}

TEST_F(VYXSpellsBar, ATapWithNoSpellReadyFlashesTheGlowsAndATapOffTheFieldDoesNothing) {
    battlefield()->setSpeed(true, true, 2.0f);
    EXPECT_FALSE(touchSpells(onScreen({-50.0f, 50.0f}), 0));
    frame();
    EXPECT_FLOAT_EQ(find("__content.Spells.Spell0.Glow")->getAlpha(), 0.0f) << "off the field";
    EXPECT_FALSE(touchSpells(onScreen(fieldPoint), 0));
    EXPECT_FALSE(page->getSpellsUI()->isMenuOpen());
    frame();
    for (int i = 0; i < 6; ++i) {
        const float alpha =
            find(("__content.Spells.Spell" + std::to_string(i) + ".Glow").c_str())->getAlpha();
        EXPECT_GT(alpha, 0.0f) << i;
        EXPECT_LE(alpha, 0.5f) << i;
    }
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(find("__content.Spells.Spell5.Glow")->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);
}

TEST_F(VYXSpellsBar, ACastWithNoTargetToastsAndClosesTheMenu) {
    charge(5, 100);
    const glm::vec2 at = onScreen(fieldPoint);
    touchSpells(at, 0);
    ASSERT_NE(menu(), nullptr);
    // Pierce armour, the first button, finds no enemy where none has come yet.
    ASSERT_TRUE(test_support::tapElement(menu()->getFirstChild()));
    EXPECT_STREQ(toast().text.data(), "No targets");
    EXPECT_FALSE(page->getSpellsUI()->isMenuOpen());
    EXPECT_TRUE(spell(5)->isReady()) << "the charge is kept";
}

// The owner in the A/B test group whose experiments the enter carries:
// spells on and the smart army's target choice.
class VYXSpellsOwner : public VYXPage {
protected:
    proto_vantor::OwnerEnterResponse enteredOwner() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("battle_vyx_spells.textproto");
    }
    bool keepsEnteredExperiments() const override { return true; }
};

TEST_F(VYXSpellsOwner, HisBattleShowsTheSpellsBarAndHisTanksChooseTheirTargetsAsTheSmartArmy) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_NE(find("__content.Spells"), nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(find(("__content.Spells.Spell" + std::to_string(i)).c_str()), nullptr) << i;
    auto* spawn = dynamic_cast<battle::api::VYXUnitSpawnExtended*>(battle::api::VYXBattlefield::get()->getUnitSpawn());
    ASSERT_NE(spawn, nullptr);
    const std::vector<const Unit*> cards = spawn->getUnitsForSpawn();
    const auto tank = std::find_if(cards.begin(), cards.end(), [](const Unit* unit) {
        return Unit::getTypeByName(unit->getName()) == Unit::Type::Tank;
    });
    ASSERT_NE(tank, cards.end());
    spawn->spawnUnit(*tank, false, nullptr);
    bool smart = false;
    for (battle::api::BattleUnit* unit : battlefield()->getUnits(Team::Left, -1, true))
        smart = smart || (unit->getUnit().getName() == (*tank)->getName() &&
                          dynamic_cast<battle::api::VYXTargetFinder*>(&unit->getTargetFinder()));
    EXPECT_TRUE(smart) << "the tank sent in has the smart army's finder";
}

class VYXSpellsOff : public VYXPage {};

TEST_F(VYXSpellsOff, SpellsOffByTheConfigShowNoPanelMenuOrFlash) {
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    EXPECT_EQ(find("__content.Spells"), nullptr);
    InputEvent touch = test_support::oneFinger(render::get()->getScreenSize() * 0.5f, 0);
    EXPECT_FALSE(page->getSpellsUI()->onUnhandledTouch(touch));
    EXPECT_FALSE(page->getSpellsUI()->isMenuOpen());
}

} // namespace
} // namespace vyx_battle_page_test
