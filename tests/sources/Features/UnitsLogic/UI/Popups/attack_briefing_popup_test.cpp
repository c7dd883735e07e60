// The attack briefing base through a scripted briefing: the commanders'
// spacer, the enemy power with its multiplier, the button places, the boss
// mark's hint, and the commander cards opening their enemy info popup.
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/AttackBriefingPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitEnemyInfoParams.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/CommonUI/popup_context.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/recording_popup.h"

#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace attack_briefing_popup_test {
namespace {

using gameAPI::Commander;
using gameAPI::EquippedUnitWithState;
using gameAPI::Unit;

struct Script {
    std::vector<EquippedUnitWithState> units;
    std::list<std::shared_ptr<Commander>> commanders;
    gameAPI::Reward reward;
    float rewardX = 0.0f;
    float multiplier = 1.0f;
    bool boss = false;
    bool autoButton = false;
    // Items built as plain elements, without a button.
    bool plainItems = false;
    int attacks = 0;
    int autos = 0;
};
Script& script() {
    static Script s;
    return s;
}

class TestBriefing : public AttackBriefingPopup {
public:
    static const char* getPageName() { return "TestBriefing"; }
    UIElement* _createUnitItem(const EquippedUnitWithState& unit) override {
        return script().plainItems ? plainItem() : AttackBriefingPopup::_createUnitItem(unit);
    }
    UIElement* _createCommanderItem(std::shared_ptr<Commander> commander) override {
        return script().plainItems ? plainItem()
                                   : AttackBriefingPopup::_createCommanderItem(std::move(commander));
    }
    static UIElement* plainItem() {
        return ui_lib::empty::create(glm::vec2(kItemWidth, 100.0f), glm::vec2(0.0f));
    }
    const char* _getTitle(std::vector<UIPLocalizable::FormatParam>&) override {
        return "IDS_CAMPAIGN_ATTACK_TITLE";
    }
    std::vector<EquippedUnitWithState> _getEnemyUnits() override { return script().units; }
    std::list<std::shared_ptr<Commander>> _getEnemyCommanders() override { return script().commanders; }
    gameAPI::Reward _getReward() override { return script().reward; }
    float _getRewardOffsetX() override { return script().rewardX; }
    bool _isBoss() override { return script().boss; }
    bool _hasAutoButton() override { return script().autoButton; }
    void _onAttack() override { ++script().attacks; }
    void _onAuto() override { ++script().autos; }
    float _getEnemyPowerMultiplier() override { return script().multiplier; }
};
PopupCreator<TestBriefing> gTestBriefingCreator{"TestBriefing", {0, 0}};

// The enemy info popups, recording what they were opened with.
struct Opened {
    std::vector<std::shared_ptr<Commander>> commanders;
};
Opened& opened() {
    static Opened o;
    return o;
}
class CommanderInfoRecorder : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        if (!params.holds<std::shared_ptr<Commander>>())
            return false;
        opened().commanders.push_back(params.getValue<std::shared_ptr<Commander>>());
        return true;
    }
};
PopupCreator<
    game_test::RecordingPopupFor<commanders_logic::ui::CommanderEnemyInfoPopup, CommanderInfoRecorder>>
    gCommanderInfoCreator{"CommanderEnemyInfoPopup", {3, 3}};

class Briefing : public popup_test::PopupInContext {
protected:
    void SetUp() override {
        PopupInContext::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installCommanderConfigs());
        gameAPI::power_calc::loadCoefs();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        Unit::initSystem(100);
        Commander::initSystem(200);
        script() = Script();
        opened() = Opened();
    }
    static EquippedUnitWithState unit(int level) {
        Unit made;
        EXPECT_TRUE(made.init(Unit::Name(0), Unit::Tier(0), uint32_t(level), true));
        return EquippedUnitWithState(made);
    }
    static std::shared_ptr<Commander> commander() {
        auto made = std::make_shared<Commander>();
        EXPECT_TRUE(made->init(Commander::Name(0), Commander::Tier(0), 1, true));
        return made;
    }
    TestBriefing* open() {
        EXPECT_TRUE(PopupPage::show(TestBriefing::getPageName(), nullptr));
        auto* popup = dynamic_cast<TestBriefing*>(page_manager::getPopup(0, true));
        runFrames(20);
        return popup;
    }
    static std::vector<std::string> rowNames(TestBriefing* popup) {
        std::vector<std::string> names;
        const UIElement* row = popup->getRoot()->findChild("Row");
        for (const UIElement* child = row ? row->getFirstChild() : nullptr; child; child = child->getNext())
            names.push_back(child->getName().data());
        return names;
    }
    static std::string shownPower(TestBriefing* popup) {
        const UIElement* text = popup->getRoot()->findChild("EnemyPower");
        const UIPLocalizable* localizable = text ? text->findProp<UIPLocalizable>() : nullptr;
        if (!localizable || localizable->getParams().empty())
            return "<none>";
        return localizable->getParams()[0].value;
    }
};

TEST_F(Briefing, CommandersGetASpacerBeforeTheUnits) {
    script().units = {unit(1), unit(2)};
    TestBriefing* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> alone = rowNames(popup);
    EXPECT_EQ(std::count(alone.begin(), alone.end(), "Spacer"), 0);
    EXPECT_EQ(alone.size(), 2u);
    popup->closeImmediately();
    runFrames(2);

    script().commanders = {commander()};
    popup = open();
    const std::vector<std::string> both = rowNames(popup);
    EXPECT_EQ(both.size(), 4u);
    EXPECT_EQ(std::count(both.begin(), both.end(), "Spacer"), 1);
}

TEST_F(Briefing, EnemyPowerIsTheSumTimesTheMultiplier) {
    script().units = {unit(1), unit(3)};
    script().commanders = {commander()};
    const unsigned long long sum = script().units[0].getUnit().getPower() +
                                   script().units[1].getUnit().getPower() +
                                   script().commanders.front()->getPower(0, Commander::Tier::Num);
    ASSERT_GT(sum, 0u);
    constexpr unsigned long long kMost = std::numeric_limits<unsigned long long>::max();
    struct Case {
        float multiplier;
        unsigned long long expected;
    };
    // A multiplier from outside that is no number, negative or huge shows
    // the nearest count.
    const Case cases[] = {{1.0f, sum},
                          {1.5f, (unsigned long long)(double(sum) * 1.5)},
                          {-1.0f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {1e30f, kMost}};
    for (const Case& c : cases) {
        script().multiplier = c.multiplier;
        TestBriefing* popup = open();
        EXPECT_EQ(shownPower(popup), std::string(ui_tools::numberToString(c.expected, true).data()))
            << c.multiplier;
        popup->closeImmediately();
        runFrames(2);
    }
}

TEST_F(Briefing, ButtonsSitByTheAutoButton) {
    for (bool withAuto : {false, true}) {
        script().autoButton = withAuto;
        TestBriefing* popup = open();
        UIElement* attack = popup->getRoot()->findChild("AttackBtn");
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->getPos(), glm::vec2(withAuto ? -140.0f : 0.0f, 250.0f));
        UIElement* autoButton = popup->getRoot()->findChild("AutoBtn");
        EXPECT_EQ(autoButton != nullptr, withAuto);
        if (autoButton) {
            EXPECT_EQ(autoButton->getPos(), glm::vec2(140.0f, 250.0f));
            test_support::tap(autoButton);
        }
        test_support::tap(attack);
        popup->closeImmediately();
        runFrames(2);
    }
    EXPECT_EQ(script().attacks, 2);
    EXPECT_EQ(script().autos, 1);
}

TEST_F(Briefing, TheRewardsCardsSitAtTheOffset) {
    using Type = gameAPI::resource::Type;
    script().reward.addItem(gameAPI::RewardItem(Type::Gold, 100), true);
    script().reward.addItem(gameAPI::RewardItem(Type::Oil, 50), true);
    script().rewardX = 120.0f;
    TestBriefing* popup = open();
    UIElement* area = popup->getRoot()->getChildByPath("Skin.Paper.Reward");
    ASSERT_NE(area, nullptr);
    const UIElement* cards = area->getChild("Reward");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getPos(), glm::vec2(120.0f, 3.0f));
    int count = 0;
    for (const UIElement* card = cards->getFirstChild(); card; card = card->getNext())
        ++count;
    EXPECT_EQ(count, 2);
}

TEST_F(Briefing, BossSquareHintsTheBossDescription) {
    // The skull's picture is not part of the repository's bundle.
    test_support::logs().expectLog(
        "Fail to set image of UI element with path 'Skull', material with name 'icon_big_skull' not found! ");
    script().boss = true;
    TestBriefing* popup = open();
    UIElement* area = popup->getRoot()->findChild("TextArea");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->getChild("Skull"), nullptr);
    UIElement* square = nullptr;
    for (UIElement* child = area->getFirstChild(); child; child = child->getNext())
        if (child->hasProp<UIPHint>())
            square = child;
    ASSERT_NE(square, nullptr);
    test_support::tap(square);
    runFrames(2);
    UIElement* hint = square->findProp<UIPHint>()->getHintElement();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->findChild("Text"), nullptr);
    // The hint's text is the last one drawn: it is made on the tap.
    std::string drawn;
    for (uint32_t c : textRenderer::getDrawnCodePoints())
        string_tools::appendUtf8(drawn, c);
    EXPECT_EQ(drawn, ui_tools::localize("IDS_HINT_BRIEFING_BOSS_DESC"));
}

// The unit cards open the enemy unit info popup, which its own tests drive.
TEST_F(Briefing, CommanderCardsOpenTheirEnemyInfoPopup) {
    script().commanders = {commander()};
    TestBriefing* popup = open();
    UIElement* row = popup->getRoot()->findChild("Row");
    ASSERT_NE(row, nullptr);
    test_support::tap(row->getFirstChild());
    runFrames(3);
    auto* top = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
    ASSERT_NE(top, popup);
    ASSERT_EQ(opened().commanders.size(), 1u);
    EXPECT_EQ(opened().commanders[0], script().commanders.front());
    // A unit card's record points into the briefing: no popup opened after a
    // fade takes it.
    EXPECT_TRUE(PopupPage::isPointerParam(
        Page::Params(units_logic::ui::UnitEnemyInfoParams::PopupParamPowerCoef{nullptr, 1.5f})));
}

TEST_F(Briefing, ItemsWithoutAButtonOpenNothing) {
    script().units = {unit(4)};
    script().commanders = {commander()};
    script().plainItems = true;
    TestBriefing* popup = open();
    UIElement* row = popup->getRoot()->findChild("Row");
    ASSERT_NE(row, nullptr);
    for (UIElement* child = row->getFirstChild(); child; child = child->getNext()) {
        test_support::tap(child);
        runFrames(3);
    }
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_TRUE(opened().commanders.empty());
}

} // namespace
} // namespace attack_briefing_popup_test
