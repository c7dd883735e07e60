// The enemy unit info popup: the list arrows and their ends, the refused
// indices, the power factor, the read-only look that follows no event, a
// null list entry, and the attack briefing's unit cards that open it.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/UnitsLogic/UI/Popups/AttackBriefingPopup.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>

namespace unit_info_test {
namespace {

using List = UnitEnemyInfoPopup::PopupParam;
using Scaled = UnitEnemyInfoPopup::PopupParamPowerCoef;

class EnemyPopup : public UnitInfoTest {
protected:
    void SetUp() override {
        UnitInfoTest::SetUp();
        gameAPI::power_calc::loadCoefs();
    }
    UnitEnemyInfoPopup* openEnemy(const Page::Params& params) {
        return open<UnitEnemyInfoPopup>(UnitEnemyInfoPopup::getPageName(), params);
    }
    static std::string shownPower(const PopupPage* popup) {
        UIElement* value = at(popup, "Skin.Paper.OverallPower.TextValue");
        return value ? value->getProp<UIPText>()->getText() : "<none>";
    }
    static bool disabledAndGrey(const UIElement* arrow) {
        return arrow->isDisabled() && arrow->getSaturation() == 0.0f;
    }
};

TEST_F(EnemyPopup, ListArrowsAreDisabledAndGreyAtTheEnds) {
    const Unit* a = unit(kCommon).get();
    const Unit* b = unit(kLocked).get();
    const Unit* c = unit(kFirstLevel).get();
    UnitEnemyInfoPopup* one = openEnemy(Page::Params(List{{a}, 0}));
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(disabledAndGrey(one->getRoot()->getChild("Left")));
    EXPECT_TRUE(disabledAndGrey(one->getRoot()->getChild("Right")));
    one->closeImmediately();

    UnitEnemyInfoPopup* three = openEnemy(Page::Params(List{{a, b, c}, 2}));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getUnitUID(), kFirstLevel);
    UIElement* left = three->getRoot()->getChild("Left");
    UIElement* right = three->getRoot()->getChild("Right");
    EXPECT_FALSE(disabledAndGrey(left));
    EXPECT_TRUE(disabledAndGrey(right));
    test_support::tap(left);
    frames();
    EXPECT_EQ(three->getIndex(), 1);
    EXPECT_EQ(three->getUnitUID(), kLocked);
    EXPECT_FALSE(disabledAndGrey(left));
    EXPECT_FALSE(disabledAndGrey(right));
}

TEST_F(EnemyPopup, AnIndexOutsideTheListIsRefused) {
    const Unit* a = unit(kCommon).get();
    const struct {
        int32_t index;
        const char* check;
    } cases[] = {
        {-1, "!\"(int)mIndex\" \" less than \" \"0\""},
        {3, "!\"(int)mIndex\" \" greater than \" \"(int)mUnits.size()-1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        test_support::logs().expectLog(c.check);
        test_support::logs().expectLog("!\"Popup creating failed!\"");
        EXPECT_FALSE(PopupPage::show(UnitEnemyInfoPopup::getPageName(),
                                     Page::Params(List{{a, a, a}, c.index}), nullptr));
        EXPECT_EQ(topPopup(), nullptr);
    }
}

TEST_F(EnemyPopup, APowerFactorScalesTheShownPowerUnlessItIsAboutOne) {
    const Unit* shown = unit(kWearing).get();
    const uint32_t power = shown->getPower();
    ASSERT_GT(power, 0u);
    for (const float factor : {1.0005f, 1.5f}) {
        SCOPED_TRACE(factor);
        UnitEnemyInfoPopup* popup = openEnemy(Page::Params(Scaled{shown, factor}));
        ASSERT_NE(popup, nullptr);
        const uint32_t expected =
            factor == 1.5f ? battle::api::clampedTrunc<unsigned>(double(power) * 1.5) : power;
        EXPECT_EQ(shownPower(popup), ui_tools::numberToString(expected, true).data());
        EXPECT_FALSE(popup->isListMode());
        EXPECT_EQ(popup->getRoot()->getChild("Left"), nullptr);
        popup->closeImmediately();
    }
}

TEST_F(EnemyPopup, ShowsTheUnitReadOnlyAndFollowsNoEvent) {
    const Unit* shown = unit(kCommon).get();
    UnitEnemyInfoPopup* popup = openEnemy(Page::Params(shown));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getTopButtons().empty());
    EXPECT_EQ(popup->getRoot()->findChild("ResourcesPanel"), nullptr);
    EXPECT_EQ(popup->getRoot()->findChild("FireButton"), nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.Slots"), nullptr);
    // The common M4 wears nothing: a passive slot offers no picker.
    EXPECT_EQ(at(popup, "Skin.Paper.Slots.Slot_0.Plus"), nullptr);
    for (const unsigned short id : UnitInfoPopup::kEvents)
        event::sendEvent(id, reinterpret_cast<void*>(static_cast<std::uintptr_t>(kCommon)));
    EXPECT_EQ(topPopup(), popup);
}

TEST_F(EnemyPopup, ANullListEntryOpensWithoutTheUnitsParts) {
    const Unit* b = unit(kLocked).get();
    UnitEnemyInfoPopup* popup = openEnemy(Page::Params(List{{nullptr, b}, 0}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getUnitUID(), 0u);
    for (const char* part :
         {"Skin.Paper.UnitCard", "Skin.Paper.Header", "Skin.Paper.Slots", "Skin.Paper.OverallPower"})
        EXPECT_EQ(at(popup, part), nullptr) << part;
    test_support::tap(popup->getRoot()->getChild("Right"));
    frames();
    EXPECT_EQ(popup->getUnitUID(), kLocked);
    EXPECT_NE(at(popup, "Skin.Paper.UnitCard"), nullptr);
    // Back to the empty entry: the unit's parts go again.
    test_support::tap(popup->getRoot()->getChild("Left"));
    frames();
    EXPECT_EQ(at(popup, "Skin.Paper.Slots"), nullptr);
}

// A briefing of one enemy unit at level 4, its power times 1.5.
class OneUnitBriefing : public AttackBriefingPopup {
public:
    static const char* getPageName() { return "OneUnitBriefing"; }
    const char* _getTitle(std::vector<UIPLocalizable::FormatParam>&) override {
        return "IDS_CAMPAIGN_ATTACK_TITLE";
    }
    std::vector<gameAPI::EquippedUnitWithState> _getEnemyUnits() override {
        Unit made;
        EXPECT_TRUE(made.init(Unit::Name::Kv1, Unit::Tier::Common, 4, true));
        return {gameAPI::EquippedUnitWithState(made)};
    }
    std::list<std::shared_ptr<gameAPI::Commander>> _getEnemyCommanders() override { return {}; }
    gameAPI::Reward _getReward() override { return {}; }
    bool _isBoss() override { return false; }
    void _onAttack() override {}
    float _getEnemyPowerMultiplier() override { return 1.5f; }
};
inline PopupCreator<OneUnitBriefing> gBriefingCreator{OneUnitBriefing::getPageName()};

TEST_F(EnemyPopup, TheBriefingsUnitCardOpensItWithItsCopyAndMultiplier) {
    AttackBriefingPopup* briefing = open<AttackBriefingPopup>(OneUnitBriefing::getPageName(), Page::Params());
    ASSERT_NE(briefing, nullptr);
    UIElement* row = briefing->getRoot()->findChild("Row");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->getFirstChild(), nullptr);
    test_support::tap(row->getFirstChild());
    frames(60);
    auto* popup = dynamic_cast<UnitEnemyInfoPopup*>(topPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getPowerScale(), 1.5f);
    EXPECT_NE(at(popup, "Skin.Paper.UnitCard"), nullptr);
    EXPECT_NE(shownPower(popup), "<none>");
}

} // namespace
} // namespace unit_info_test
