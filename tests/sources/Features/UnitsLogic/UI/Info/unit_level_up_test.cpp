// Levelling a unit up from its info popup, on real touches and the fixed-step
// page clock: the tap and the hold, the "max" hint, the bar by the one-level
// check, the banner, the two-phase effect with its seeded arrows, and the
// level-up popup it opens.
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitLevelUpPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitResetPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromotePopupParams.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/touch_hold.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace unit_info_test {
namespace {

using units_logic::ui::PromotePopupParams;
using units_logic::ui::UnitLevelUpPopup;
using Result = units_logic::api::UnitLevelUpLogic::ResultCode;

// The new-tier button opens the promote popup, which this program does not
// build.
PopupCreator<game_test::RecordingPopupFor<units_logic::ui::PromotePopup, OpenedRecorder>> gPromoteRecorder{
    PromotePopupParams::getPageName()};

// Unit 12 holds no ability; unit 5's first slot opens at level 10; unit 7 is
// rare, below its kind's highest tier; unit 3 stands at level 20, below the
// base's gate.
constexpr uint32_t kPlain = kFirstLevel, kWithAbility = 5, kRare = 7, kAtGate = 3;
constexpr float kStep = 0.05f;

uint32_t gScriptedDraw = 0;

class LevelUp : public UnitInfoTest {
protected:
    void TearDown() override {
        math::setRandomSource(nullptr);
        UnitInfoTest::TearDown();
    }
    static units_logic::api::UnitLevelUpLogic& logic() { return *units_logic::api::getUnitLevelUpLogic(); }
    static uint32_t level(uint32_t uid) { return unit(uid)->getLevel(); }
    static UIElement* upgradeButton(const UnitInfoPopup* popup) {
        return at(popup, "Skin.Buttons.UpgradeButton");
    }
    static void hold(const UnitInfoPopup* popup, float seconds, bool release) {
        UIElement* button = upgradeButton(popup);
        ASSERT_NE(button, nullptr);
        test_support::holdAt(button->getAbsCenter(), seconds, kStep, release);
    }
    // Opened on its Stats tab, by the tab's button.
    UnitInfoPopup* openOnStats(uint32_t uid) {
        UnitInfoPopup* popup = openOwned(uid);
        if (!popup)
            return nullptr;
        for (UIElement* child = at(popup, "Skin.Paper")->getFirstChild(); child; child = child->getNext())
            if (child->findProp<UIPButton>() && child->getPos() == glm::vec2(331.0f, 187.0f))
                test_support::tap(child);
        frames();
        return popup->getInnerTab() == UnitInfoPopup::InnerTabType::Stats ? popup : nullptr;
    }
    static void reopenPages() {
        page_manager::shutdown();
        page_manager::init();
    }
    // The money for exactly `levels` more levels.
    static void affordLevels(uint64_t levels) { setOwned(Resource::Money, levels * kLevelPrice); }
    static std::vector<UIElement*> arrows(UIElement* paper) {
        std::vector<UIElement*> found;
        for (UIElement* child = paper->getFirstChild(); child; child = child->getNext())
            if (game_test::material(child) == "upgrade_arrow_yellow")
                found.push_back(child);
        return found;
    }
};

TEST_F(LevelUp, ATapGivesOneLevelOnReleaseAndAHoldOneEveryFifthOfASecondAfterHalfOne) {
    const struct {
        float seconds;
        bool release;
        uint32_t levels;
    } cases[] = {{0.45f, false, 0}, {0.45f, true, 1}, {0.6f, false, 1}, {1.35f, false, 5}, {1.35f, true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, released " << c.release);
        const uint32_t before = level(kPlain);
        UnitInfoPopup* popup = openOwned(kPlain);
        ASSERT_NE(popup, nullptr);
        hold(popup, c.seconds, c.release);
        EXPECT_EQ(level(kPlain), before + c.levels);
        EXPECT_EQ(popup->isHoldActive(), !c.release);
        reopenPages();
    }
}

TEST_F(LevelUp, ALevelThatRaisesAnAbilityStopsTheHoldAndAsksFirst) {
    ASSERT_TRUE(unit(kWithAbility)->setLevel(8));
    UnitInfoPopup* popup = openOwned(kWithAbility);
    ASSERT_NE(popup, nullptr);
    hold(popup, 0.75f, false);
    EXPECT_EQ(level(kWithAbility), 9u) << "level 9 raises nothing, 10 does";
    EXPECT_FALSE(popup->isHoldActive());
    frames();
    const auto* asking = dynamic_cast<const UnitLevelUpPopup*>(topPopup());
    ASSERT_NE(asking, nullptr);
    EXPECT_EQ(asking->getLevelsCount(), 1u) << "type 0";
    EXPECT_EQ(level(kWithAbility), 9u);
}

TEST_F(LevelUp, TheMaxHintFollowsFiveLevelsOfAHoldOnlyWithTenMoreAffordable) {
    for (const uint32_t left : {10u, 9u}) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(unit(kPlain)->setLevel(1));
        affordLevels(5 + left);
        UnitInfoPopup* popup = openOwned(kPlain);
        ASSERT_NE(popup, nullptr);
        hold(popup, 1.35f, true);
        ASSERT_EQ(level(kPlain), 6u);
        UIElement* hint = at(popup, "Skin.Buttons.UpgradeButton.MaxHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->isVisible(), left >= UnitInfoPopup::kMaxHintLevels);
        if (hint->isVisible()) {
            // The stats area beside the bar takes a touch without acting on it.
            test_support::tapAt(at(popup, "Skin.Paper.Params")->getAbsCenter());
            EXPECT_FALSE(hint->isVisible()) << "a touch-down outside hides it";
        }
        reopenPages();
    }
}

TEST_F(LevelUp, TheMaxHintOpensTheLevelUpPopupForAllAffordableLevels) {
    affordLevels(15);
    UnitInfoPopup* popup = openOwned(kPlain);
    ASSERT_NE(popup, nullptr);
    hold(popup, 1.35f, true);
    UIElement* hint = at(popup, "Skin.Buttons.UpgradeButton.MaxHint");
    ASSERT_TRUE(hint && hint->isVisible());
    test_support::tap(hint);
    frames();
    EXPECT_FALSE(hint->isVisible());
    const auto* asking = dynamic_cast<const UnitLevelUpPopup*>(topPopup());
    ASSERT_NE(asking, nullptr);
    EXPECT_EQ(asking->getLevelsCount(), 10u) << "what the money left buys";
}

TEST_F(LevelUp, ARefusedLevelWithNothingLackingLogsUnknownError) {
    UnitInfoPopup* popup = openOwned(kPlain);
    ASSERT_NE(popup, nullptr);
    // The gate moves after the bar was built.
    game_test::setConfigInt(units_test::kUnitsConfig, "unit_level_limit", "2", 10);
    test_support::logs().expectLog("Unknown error\n");
    hold(popup, 0.1f, true);
    EXPECT_EQ(level(kPlain), 1u);
    EXPECT_TRUE(resource_tool::testing::warnings().empty());
}

TEST_F(LevelUp, TheBarFollowsTheOneLevelCheck) {
    const Unit::Tier top = Unit::getMaxTier(unit(kWearing)->getName());
    ASSERT_GE(unit(kWearing)->getTier(), top);
    const struct {
        const char* name;
        uint32_t uid;
        uint32_t setLevel;
        const char* shown;
    } cases[] = {
        {"rare at its tier's last level", kRare, 100, "IDS_UNITS_INFO_NEW_TIER"},
        {"common at its last level", kPlain, 100, "IDS_UNITS_INFO_MAX_LEVEL"},
        {"at the kind's highest tier", kWearing, Unit::cfg_MaxLevel(unit(kWearing)->getTier()),
         "IDS_UNITS_INFO_MAX_LEVEL"},
        {"below the base's gate", kAtGate, 20, "IDS_UNITS_INFO_BASE_POWER_NOT_ENOUGHT"},
        {"affordable", kPlain, 1, "IDS_UNITS_INFO_NEW_LEVEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(unit(c.uid)->setLevel(c.setLevel));
        UnitInfoPopup* popup = openOwned(c.uid);
        ASSERT_NE(popup, nullptr);
        const UIElement* buttons = at(popup, "Skin.Buttons");
        EXPECT_TRUE(hasKey(buttons, c.shown));
        EXPECT_TRUE(hasKey(buttons, "IDS_UNITS_INFO_USE_EQUIP"));
        EXPECT_TRUE(hasKey(buttons, "IDS_UNITS_INFO_DROP_EQUIP"));
        EXPECT_EQ(upgradeButton(popup) != nullptr, std::string(c.shown) == "IDS_UNITS_INFO_NEW_LEVEL");
        reopenPages();
    }
}

TEST_F(LevelUp, TheGateRowShowsTheBaseLevelAgainstTheNeededOne) {
    ASSERT_EQ(logic().canLevelUp(kAtGate, 1), Result::BaseLevelTooLow);
    UnitInfoPopup* popup = openOwned(kAtGate);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(hasKey(at(popup, "Skin.Buttons.BasePower.Align"), "<clr:#ff0000>9</clr>/<sz:22>10</sz>"));
}

TEST_F(LevelUp, TheNewTierButtonOpensThePromotion) {
    ASSERT_TRUE(unit(kRare)->setLevel(100));
    UnitInfoPopup* popup = openOwned(kRare);
    ASSERT_NE(popup, nullptr);
    UIElement* button = nullptr;
    for (UIElement* child = at(popup, "Skin.Buttons")->getFirstChild(); child; child = child->getNext())
        if (hasKey(child, "IDS_UNITS_INFO_NEW_TIER"))
            button = child;
    ASSERT_NE(button, nullptr);
    test_support::tap(button);
    frames();
    ASSERT_EQ(OpenedRecorder::opened().size(), 1u);
    ASSERT_TRUE(OpenedRecorder::opened()[0].second.holds<PromotePopupParams::PopupParam>());
    const auto param = OpenedRecorder::opened()[0].second.getValue<PromotePopupParams::PopupParam>();
    EXPECT_EQ(param.uid, kRare);
    EXPECT_EQ(param.type, 0);
}

TEST_F(LevelUp, TheBannerGoesWithTheLevelThatMakesTheCheckFail) {
    gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
    const std::vector<uint32_t> worth = units.getUnitsToLevelUp(false);
    uint32_t shown = 0;
    for (const uint32_t uid : worth)
        if (!shown && logic().canLevelUp(uid, 1) == Result::Ok &&
            units_logic::ui::lib::getImprovedAbilities(unit(uid).get(), 1).empty())
            shown = uid;
    ASSERT_NE(shown, 0u) << "the fixture has a unit worth levelling up";
    affordLevels(1);
    UnitInfoPopup* popup = openOwned(shown);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->hasUpgradeNotification());
    EXPECT_NE(at(popup, "Skin.Buttons.UpgradeButtonNotification"), nullptr);
    hold(popup, 0.1f, true);
    EXPECT_FALSE(popup->hasUpgradeNotification());
    EXPECT_EQ(at(popup, "Skin.Buttons.UpgradeButtonNotification"), nullptr);
}

TEST_F(LevelUp, TheAbilitiesTabSkipsTheFirstPhase) {
    UnitInfoPopup* popup = openOwned(kPlain);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getInnerTab(), UnitInfoPopup::InnerTabType::Abilities);
    ASSERT_TRUE(logic().levelUp(kPlain, 1));
    EXPECT_EQ(popup->getEffectsState(), UnitInfoPopup::kEffectsSecondPhase);
    EXPECT_EQ(popup->getEffectsCount(), 1u) << "the power value only";
}

TEST_F(LevelUp, TheStatsTabSlidesTheRowsThenPulsesPowerRowsAndGlowsWithTenSeededArrows) {
    math::setRandomSource([] { return gScriptedDraw; });
    UnitInfoPopup* popup = openOnStats(kPlain);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(logic().levelUp(kPlain, 1));
    EXPECT_EQ(popup->getEffectsState(), UnitInfoPopup::kEffectsFirstPhase);
    size_t gains = 0, values = 0;
    for (const UIElement* row = at(popup, "Skin.Paper.Params.AttributesList")->getFirstChild(); row;
         row = row->getNext()) {
        gains += row->getChild("TextAddValue") ? 1 : 0;
        values += row->getChild("TextValue") ? 1 : 0;
    }
    ASSERT_GT(gains, 0u);
    EXPECT_EQ(popup->getEffectsCount(), gains) << "one slide per row's gain";
    ASSERT_GE(
        pumpUntil([popup] { return popup->getEffectsState() != UnitInfoPopup::kEffectsFirstPhase; }, 120), 0);
    EXPECT_EQ(popup->getEffectsState(), UnitInfoPopup::kEffectsSecondPhase);
    EXPECT_EQ(popup->getEffectsCount(), 1 + gains + values) << "power, then each row's gain and value";
    UIElement* paper = at(popup, "Skin.Paper");
    EXPECT_EQ(game_test::material(at(popup, "Skin.Paper.GlowHolder")->getFirstChild()), "glow");
    const std::vector<UIElement*> burst = arrows(paper);
    ASSERT_EQ(burst.size(), 10u);
    // Draws of 0: every arrow points along x, 40 out and pushed at most 10 more.
    const glm::vec2 cardPos = paper->getChild("UnitCard")->getPos();
    for (const UIElement* arrow : burst) {
        EXPECT_GE(arrow->getPos().x - cardPos.x, 39.5f);
        EXPECT_LE(arrow->getPos().x - cardPos.x, 50.5f);
        EXPECT_NEAR(arrow->getPos().y, cardPos.y, 0.5f);
    }
    ASSERT_GE(pumpUntil([popup] { return popup->getEffectsState() == UnitInfoPopup::kEffectsIdle; }, 120), 0);
    for (int i = 0; i < 120; ++i)
        frame();
    EXPECT_TRUE(arrows(paper).empty()) << "faded arrows go";
    EXPECT_EQ(at(popup, "Skin.Paper.GlowHolder")->getFirstChild(), nullptr) << "the glow goes with its flash";
}

TEST_F(LevelUp, ALevelDuringTheFirstPhaseRebuildsTheRowsFirst) {
    UnitInfoPopup* popup = openOnStats(kPlain);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(logic().levelUp(kPlain, 1));
    const UIElement* rows = at(popup, "Skin.Paper.Params.AttributesList");
    ASSERT_EQ(popup->getEffectsState(), UnitInfoPopup::kEffectsFirstPhase);
    ASSERT_TRUE(logic().levelUp(kPlain, 1));
    EXPECT_EQ(popup->getEffectsState(), UnitInfoPopup::kEffectsFirstPhase);
    EXPECT_NE(at(popup, "Skin.Paper.Params.AttributesList"), rows);
    ASSERT_GE(pumpUntil([popup] { return popup->getEffectsState() == UnitInfoPopup::kEffectsIdle; }, 240), 0);
}

// Under the address checks: the popup and its effects end cleanly.
TEST_F(LevelUp, FiringRightAfterALevelClosesThePopupMidEffect) {
    UnitInfoPopup* popup = openOnStats(kPlain);
    ASSERT_NE(popup, nullptr);
    hold(popup, 0.1f, true);
    ASSERT_EQ(level(kPlain), 2u);
    tapTab(popup->getTopButtons().at(2));
    frames(60);
    auto* fire = dynamic_cast<units_logic::ui::UnitResetPopup*>(topPopup());
    ASSERT_NE(fire, nullptr);
    UIElement* confirm = nullptr;
    for (UIElement* child = at(fire, "Skin")->getFirstChild(); child; child = child->getNext())
        if (hasKey(child, "IDS_UNITS_FIRE_BUTTON_FIRE"))
            confirm = child;
    ASSERT_NE(confirm, nullptr);
    test_support::tap(confirm);
    EXPECT_EQ(unit(kPlain), nullptr);
    for (int i = 0; i < 120; ++i)
        frame();
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        EXPECT_EQ(dynamic_cast<UnitInfoPopup*>(page_manager::getPopup(i, true)), nullptr);
}

TEST_F(LevelUp, ATapAtTheTiersLastLevelRebuildsTheBarUnderTheFinger) {
    ASSERT_TRUE(unit(kRare)->setLevel(99));
    UnitInfoPopup* popup = openOwned(kRare);
    ASSERT_NE(popup, nullptr);
    hold(popup, 0.1f, true);
    EXPECT_EQ(level(kRare), 100u);
    for (int i = 0; i < 120; ++i)
        frame();
    EXPECT_EQ(upgradeButton(popup), nullptr);
    EXPECT_TRUE(hasKey(at(popup, "Skin.Buttons"), "IDS_UNITS_INFO_NEW_TIER"));
}

} // namespace
} // namespace unit_info_test
