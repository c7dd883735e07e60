// The VYX battle HUD's unit card strip: the costs, limits and spacing the
// cards show, the one-road tap and hold, the three-road press, drag, select
// and drop fed through the drag copies' buttons, and the mercenary card's
// video.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/UI/battle_speed_overrides.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "tests/sources/Features/Battle/UI/VYX/vyx_page_fixture.h"

namespace vyx_battle_page_test {
namespace {

using battle::api::VYXBattlefield;
using battle::api::VYXUnitSpawnExtended;
using battle::ui::VYXUnitsSpawnUI;
using gameAPI::Unit;

class VYXStrip : public VYXPage {
protected:
    static VYXUnitSpawnExtended* spawn() {
        return dynamic_cast<VYXUnitSpawnExtended*>(VYXBattlefield::get()->getUnitSpawn());
    }
    static std::vector<const Unit*> units() { return spawn()->getUnitsForSpawn(); }
    static const Unit* firstOf(Unit::Type type) {
        for (const Unit* unit : units())
            if (Unit::getTypeByName(unit->getName()) == type)
                return unit;
        return nullptr;
    }
    static uint32_t costPerTap(const Unit* unit) {
        return spawn()->getSpawnCost(Unit::getTypeByName(unit->getName()), false, false, unit->getName());
    }
    std::string cardPath(const Unit* unit, const char* rest) const {
        return "__content.OrdersScroller._container." + std::to_string(unit->getUID()) + rest;
    }
    UIElement* cardElem(const Unit* unit, const char* rest = "") const {
        return find(cardPath(unit, rest).c_str());
    }
    static void setEnergy(float energy) {
        VYXBattlefield* field = VYXBattlefield::get();
        field->addEnergy(energy - field->getEnergy());
    }
    static size_t playerUnits(const Unit* unit) {
        size_t count = 0;
        for (battle::api::BattleUnit* onField : VYXBattlefield::get()->getUnits(Team::Left, -1, false))
            count += onField->getUnit().getName() == unit->getName() ? 1 : 0;
        return count;
    }
    VYXUnitsSpawnUI* strip() const {
        auto* page = dynamic_cast<VYXBattlePage*>(page_manager::getCurrentPage());
        return page ? page->getUnitsSpawnUI() : nullptr;
    }
};

TEST_F(VYXStrip, CardsShowTheCostPerTapInTheEnergysColourAndMarkATypeAtItsLimit) {
    game_test::setConfigJson(27, "vyx.units_limits", "enabled", "true");
    game_test::setConfigInt(27, "vyx.units_limits", Unit::typeToString(Unit::Type::Infantry), 1);
    game_test::setConfigJson(27, "vyx", "infantry_summon_number_by_1_click",
                             R"({"3": {"min": 0, "max": 1e9}})");
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    const Unit* infantry = firstOf(Unit::Type::Infantry);
    ASSERT_NE(infantry, nullptr);
    const uint32_t perTap = costPerTap(infantry);
    const uint32_t perUnit = spawn()->getSpawnCost(Unit::Type::Infantry, true, false, infantry->getName());
    ASSERT_EQ(spawn()->getInfantryPerClick(), 3);
    ASSERT_EQ(perTap, 3 * perUnit);
    EXPECT_EQ(text(cardPath(infantry, ".SpawnButton.Bg.XText").c_str()), "x3");
    EXPECT_EQ(text(cardPath(infantry, ".SpawnButton.Bg.Text").c_str()), std::to_string(perTap));
    // The cost stands on the card's black shade.
    const Sprite* shade =
        cardElem(infantry, ".SpawnButton")->getProp<UIPScaledBg>()->getSprite(UIPScaledBg::C);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(glm::vec3(shade->getColor()), glm::vec3(0.0f));
    for (const Unit* unit : units())
        if (Unit::getTypeByName(unit->getName()) != Unit::Type::Infantry) {
            EXPECT_EQ(cardElem(unit, ".SpawnButton.Bg.XText"), nullptr) << "no count on other types";
        }

    UIElement* cost = cardElem(infantry, ".SpawnButton.Bg.Text");
    setEnergy(float(perTap) - 0.1f);
    strip()->updateUnitButtons();
    EXPECT_EQ(cost->getProp<UIPText>()->getColor(), 0xFFFF0000u);
    setEnergy(float(perTap));
    strip()->updateUnitButtons();
    EXPECT_EQ(cost->getProp<UIPText>()->getColor(), 0xFFFFFFFFu);

    ASSERT_TRUE(spawn()->trySpawnUnit(infantry, nullptr));
    strip()->updateUnitButtons();
    UIElement* button = cardElem(infantry, ".SpawnButton");
    EXPECT_TRUE(cardElem(infantry, ".SpawnButton.TextMax")->isVisible());
    EXPECT_FALSE(cost->isVisible());
    EXPECT_FALSE(cardElem(infantry, ".SpawnButton.Bg.Icon")->isVisible());
    EXPECT_FLOAT_EQ(button->getAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(button->getChild("UnitCard")->getFadeAlpha(), 0.6f);
    EXPECT_FLOAT_EQ(button->getChild("UnitCard")->getSaturation(), 0.0f);
}

TEST_F(VYXStrip, CardsStand100ApartInTheBattle) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_GE(units().size(), 2u);
    for (size_t i = 1; i < units().size(); ++i)
        EXPECT_FLOAT_EQ(cardElem(units()[i])->getPos().x - cardElem(units()[i - 1])->getPos().x, 100.0f);
}

TEST_F(VYXStrip, OnOneRoadATapSendsTheUnitAndHoldingRepeatsWhileTheEnergyLasts) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    const Unit* unit = firstOf(Unit::Type::Infantry);
    ASSERT_NE(unit, nullptr);
    UIElement* face = cardElem(unit, ".SpawnButton.UnitCard.Card");
    ASSERT_NE(face, nullptr);
    setEnergy(float(costPerTap(unit)) * 3.5f);
    const size_t before = playerUnits(unit);
    ASSERT_TRUE(test_support::tapElement(face));
    EXPECT_GT(playerUnits(unit), before);
    EXPECT_LT(VYXBattlefield::get()->getEnergy(), float(costPerTap(unit)) * 3.0f);

    // Held: a tap every 0.2 s until the energy runs short.
    const size_t afterTap = playerUnits(unit);
    InputEvent touch = test_support::oneFinger(face->getAbsCenter(), 0);
    face->dispatchTouch(touch);
    runSeconds(1.0f);
    touch.kind = 2;
    face->dispatchTouch(touch);
    EXPECT_GE(playerUnits(unit) - afterTap, 2 * (afterTap - before)) << "at least two more taps";
    EXPECT_LT(VYXBattlefield::get()->getEnergy(), float(costPerTap(unit))) << "until short";
}

class VYXThreeRoads : public VYXStrip {
protected:
    void SetUp() override {
        VYXStrip::SetUp();
        vyx::testing::setLayout(true, false);
        ASSERT_NE(open(), nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle());
        unit = firstOf(Unit::Type::Infantry);
        ASSERT_NE(unit, nullptr);
        copy = cardElem(unit, ".SpawnButton.UnitCard.UnitCard");
        ASSERT_NE(copy, nullptr);
        face = copy->getChild("Card");
        ASSERT_NE(face, nullptr);
        battlefield()->setSpeed(true, true, 2.0f);
        setEnergy(float(costPerTap(unit)) * 5.0f);
        // A tablet's screen until the next frame: the drag thresholds and the
        // strip's band at the bottom are screen measures.
        render::get()->setScreenSizeCoef(1.0f);
        render::get()->setScreenSize(1024, 768);
    }
    void touch(const glm::vec2& at, uint32_t kind) {
        InputEvent event = test_support::oneFinger(at, kind);
        face->dispatchTouch(event);
    }
    // A finger moving from `from` to `to` in steps, as a drag reports it.
    void moveFinger(const glm::vec2& from, const glm::vec2& to) {
        for (int step = 1; step <= 4; ++step)
            touch(from + (to - from) * (float(step) / 4.0f), 1);
    }
    UIElement* holder() const { return static_cast<UIElement*>(copy->getProp<UIPUserData>()->getData2()); }
    static glm::vec2 screen() { return render::get()->getScreenSize(); }

    const Unit* unit = nullptr;
    UIElement* copy = nullptr;
    UIElement* face = nullptr;
};

TEST_F(VYXThreeRoads, APressSlowsTheBattleAndATapSelectsThenDeselectsGivingBackTheSpeed) {
    const glm::vec2 at = face->getAbsCenter();
    const glm::vec2 centre = holder()->getAbsCenter();
    UIElement* card = holder()->getChild("SpawnButton");
    const glm::vec2 cardSize = card->getSize();
    touch(at, 0);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 0.3f);
    touch(at, 2);
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kSelected);
    EXPECT_EQ(holder()->getSize(), glm::vec2(96.0f, 165.5f) * 0.8f);
    EXPECT_EQ(card->getSize(), cardSize * 0.8f) << "the card shrinks with its holder";
    EXPECT_NEAR(holder()->getAbsCenter().x, centre.x, 0.01f);
    EXPECT_NEAR(holder()->getAbsCenter().y, centre.y, 0.01f);
    touch(at, 0);
    touch(at, 2);
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kIdle);
    EXPECT_EQ(holder()->getSize(), glm::vec2(96.0f, 165.5f));
    EXPECT_NEAR(card->getSize().x, cardSize.x, 0.01f);
    EXPECT_NEAR(card->getSize().y, cardSize.y, 0.01f);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f) << "the speed before, not 1";
}

TEST_F(VYXThreeRoads, AnotherSlowedSpeedOutlastingTheCardKeepsItsSpeedUntilItEnds) {
    const glm::vec2 at = face->getAbsCenter();
    touch(at, 0);
    const int menu = 0;
    battle::ui::speed_overrides::begin(&menu, 0.1f);
    touch(at, 2);
    touch(at, 0);
    touch(at, 2);
    ASSERT_EQ(strip()->getState(), VYXUnitsSpawnUI::kIdle);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 0.1f) << "the other one still runs";
    battle::ui::speed_overrides::end(&menu);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f) << "the stored speed, not the one the card found";
}

TEST_F(VYXThreeRoads, ADragStartsBeyondTheThresholdsSidewaysOrUpButNeverDown) {
    const glm::vec2 at = face->getAbsCenter();
    touch(at, 0);
    const glm::vec2 down = at + glm::vec2(0.0f, screen().y * 0.05f);
    moveFinger(at, down);
    EXPECT_NE(strip()->getState(), VYXUnitsSpawnUI::kDragged) << "downwards";
    moveFinger(down, down + glm::vec2(screen().x * 0.04f, 0.0f));
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kDragged) << "sideways";
    // Dropped over the strip's band: back, and nothing sent.
    const size_t before = playerUnits(unit);
    touch(at + glm::vec2(screen().x * 0.04f, screen().y * 0.05f), 2);
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kIdle);
    EXPECT_EQ(playerUnits(unit), before);
    EXPECT_FLOAT_EQ(copy->getFadeAlpha(), 0.0f);
    EXPECT_EQ(strip()->getPreview(), nullptr);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);
}

TEST_F(VYXThreeRoads, ADropOnTheFieldSendsTheUnitDownTheRoadOfItsHeight) {
    const glm::vec2 at = face->getAbsCenter();
    touch(at, 0);
    const glm::vec2 field(screen().x * 0.5f, screen().y * 0.5f);
    const glm::vec2 up = at + glm::vec2(0.0f, -screen().y * 0.05f);
    moveFinger(at, up);
    ASSERT_EQ(strip()->getState(), VYXUnitsSpawnUI::kDragged) << "upwards";
    moveFinger(up, field);
    ASSERT_NE(strip()->getPreview(), nullptr) << "the preview follows the finger";
    const size_t before = playerUnits(unit);
    touch(field, 2);
    EXPECT_GT(playerUnits(unit), before);
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kIdle);
}

TEST_F(VYXThreeRoads, ASelectedCardIsDraggedFromABattlefieldTouch) {
    const glm::vec2 at = face->getAbsCenter();
    touch(at, 0);
    touch(at, 2);
    ASSERT_EQ(strip()->getState(), VYXUnitsSpawnUI::kSelected);
    InputEvent onField = test_support::oneFinger(screen() * 0.5f, 0);
    EXPECT_TRUE(strip()->onBattlefieldTouch(onField));
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kDragged);
    EXPECT_FLOAT_EQ(copy->getFadeAlpha(), 1.0f);
    const size_t before = playerUnits(unit);
    touch(copy->getAbsCenter(), 2);
    EXPECT_GT(playerUnits(unit), before) << "the release drops the card where it stands";
}

TEST_F(VYXThreeRoads, APressWhilePausedIsIgnoredAndARebuildDuringASelectionLeavesNothingBehind) {
    const glm::vec2 at = face->getAbsCenter();
    battlefield()->setPaused(true);
    touch(at, 0);
    touch(at, 2);
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kIdle);
    battlefield()->setPaused(false);

    touch(at, 0);
    touch(at, 2);
    ASSERT_EQ(strip()->getState(), VYXUnitsSpawnUI::kSelected);
    ASSERT_FLOAT_EQ(battlefield()->getSpeed(), 0.3f);
    strip()->recreateUnitScroller();
    frame();
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kIdle);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);
    // The new strip's card works: a freed selection would be touched here.
    copy = cardElem(unit, ".SpawnButton.UnitCard.UnitCard");
    ASSERT_NE(copy, nullptr);
    face = copy->getChild("Card");
    touch(face->getAbsCenter(), 0);
    touch(face->getAbsCenter(), 2);
    EXPECT_EQ(strip()->getState(), VYXUnitsSpawnUI::kSelected);
}

} // namespace
} // namespace vyx_battle_page_test

namespace vyx_battle_page_test {
namespace {

class VYXMercenary : public VYXPageWithAds {
protected:
    void SetUp() override {
        VYXPageWithAds::SetUp();
        game_test::setConfigJson(27, "vyx.additional_hero", "is_enabled", "true");
        // The hero is rolled from the player's own units.
        gameAPI::Unit owned;
        const gameAPI::Inventory nothingWorn;
        ASSERT_TRUE(owned.initWithUID(Unit::Name::T34, Unit::Tier::Common, 5, 900, &nothingWorn));
        PlayerProfile::getUnitsInventory().addUnitSlots(1);
        ASSERT_TRUE(PlayerProfile::getUnitsInventory().addUnit(owned));
        // Only the T-34's packs count as present, so the hero is one whose card art is in.
        vyx::setPacksCheck([](Unit::Name kind, uint32_t, const std::vector<gameAPI::AbilityType>&) {
            return kind == Unit::Name::T34;
        });
        ASSERT_NO_FATAL_FAILURE(loadAds());
        ASSERT_NE(open(), nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle());
        button = part("Btn");
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override {
        vyx::setPacksCheck(nullptr);
        VYXPageWithAds::TearDown();
    }
    // A part of the mercenary card.
    UIElement* part(const char* name) const {
        return find((std::string("__content.OrdersScroller._container.AdsUnit.") + name).c_str());
    }
    std::string partText(const char* name) const {
        UIElement* element = part(name);
        return element ? element->getProp<UIPText>()->getText().data() : "<none>";
    }
    UIElement* button = nullptr;
};

TEST_F(VYXMercenary, AWatchedVideoUnlocksTheHeroAndKeepsTheBattlePausedUntilItsPopupCloses) {
    EXPECT_EQ(partText("SpawnButton.Text"), "Mercenary");
    UIElement* unscaled = ui_lib::button::create("Unscaled", ui_lib::button::Type::Small,
                                                 ui_lib::button::Color::Color1, [] {}, {0.0f, 0.0f});
    ui_lib::button::setIconAndText("icon_video", "IDS_COMMON_BUTTON_GET", unscaled, Font::Size::S20, 0.7f);
    EXPECT_EQ(button->getSize(), unscaled->getSize() * 0.72f) << "the video button at 0.72 of its size";
    UIElement::destroyElement(unscaled);
    videoAds->setReady(false);
    event::send<game_event::Id::VideoAdReadinessChanged>();
    EXPECT_EQ(button->getSaturation(), 0.0f) << "no video: grey";
    videoAds->setReady(true);
    event::send<game_event::Id::VideoAdReadinessChanged>();
    EXPECT_EQ(button->getSaturation(), 1.0f);

    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
    // The popup's look-alikes are random kinds, most without card art here.
    logs().expectLog("Fail to get material");
    videoAds->end(true, 0.5f);
    ASSERT_GE(frames.pumpUntil([] { return topPopup<battle::VYXNewUnitPopup>() != nullptr; }, 120), 0);
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused) << "until the popup closes";
    ASSERT_NE(vyx::getAdsUnit(), nullptr);
    EXPECT_NE(part("SpawnButton.UnitCard"), nullptr) << "the hero's card";
    EXPECT_EQ(part("Btn"), nullptr);
    const std::string charge = partText("SpawnButton.Text");
    EXPECT_EQ(charge.rfind("<clr:#ff0000>0</clr>/", 0), 0u) << charge;

    // The popup waits for the hero's packs before it closes, which the view
    // has only when the battlefield told it of the hero.
    auto* roll = topPopup<battle::VYXNewUnitPopup>();
    UIElement* screen = roll->getRoot()->getChildByPath("ScreenBtn");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test_support::tapElement(screen)) << "stops the roll";
    ASSERT_GE(frames.pumpUntil([roll] { return roll->isAnimFinished(); }, 900), 0);
    ASSERT_TRUE(test_support::tapElement(screen));
    ASSERT_GE(frames.pumpUntil([] { return topPopup<battle::VYXNewUnitPopup>() == nullptr; }, 600), 0)
        << "the popup closed within 10 s of frames";
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
}

TEST_F(VYXMercenary, AVideoThatCannotStartToastsAndResumesTheBattle) {
    videoAds->setReady(false);
    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_STREQ(toast().text.data(), "No video is ready. Try again later.");
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
    EXPECT_EQ(vyx::getAdsUnit(), nullptr);
}

} // namespace
} // namespace vyx_battle_page_test
