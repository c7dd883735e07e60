// The battle HUD's speed and auto-cast buttons: the speed each saved choice
// starts at (with the 4x permission, the campaign unlock and corrupted
// saves), the cycles and the locked toast; the auto-cast toggle or locked
// button by campaign position, its taps and the saved choice.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/UI/BattleAutocast.h"
#include "sources/Features/Battle/UI/ButtonSpeedUp.h"
#include "sources/Features/Battle/UI/battle_ui_settings.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/line_battlefield.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace battle_hud_buttons_test {
namespace {

using battle::ui::BattleAutocast;
using battle::ui::ButtonSpeedUp;
namespace settings = battle::ui::settings;

// Keeps the speed it is given, as the battle queue would; its commander
// places are made as the battle's set-up makes them.
class SpeedField : public battle_test::LineBattlefield {
public:
    SpeedField() { _initCommanderSlots(); }
    float getSpeed() const override { return mSpeed; }
    void setSpeed(bool withPauseQueue, bool store, float factor) override {
        EXPECT_TRUE(withPauseQueue && store);
        mSpeed = factor;
    }

private:
    float mSpeed = 1.0f;
};

// Country 2 is "france", 3 "tunisia".
constexpr const char* kGates = "<key>battle_accelerate</key><dict><key>stage</key><string>france</string>"
                               "<key>mission</key><integer>2</integer></dict>"
                               "<key>campaign_requirement_for_accelerate</key><dict><key>stage</key>"
                               "<string>tunisia</string><key>mission</key><integer>1</integer></dict>"
                               "<key>campaign_requirement_for_autocast</key><dict>"
                               "<key>demo_ends</key><dict><key>stage</key><string>france</string>"
                               "<key>mission</key><integer>2</integer></dict>"
                               "<key>unlock_from</key><dict><key>stage</key><string>tunisia</string>"
                               "<key>mission</key><integer>1</integer></dict></dict>";

class HudButtons : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(10, kGates));
        field = new SpeedField;
        battle::api::Battlefield::setDefaultInstance(field);
    }
    void TearDown() override {
        battle::api::Battlefield::destroyDefaultInstance();
        BattleUITest::TearDown();
    }
    // Before the closing mission (open), between (locked), from the reopening one (open).
    static void lockedByCampaign() { game_test::FakeCampaign::get()->setProgress(2, 5); }
    static void beforeTheLock() { game_test::FakeCampaign::get()->setProgress(2, 1); }
    static void pastTheUnlock() { game_test::FakeCampaign::get()->setProgress(3, 1); }
    static std::string icon(UIElement* button) {
        return button->getChild("Icon")->getProp<UIPImage>()->getMaterial()->getName().data();
    }
    // A bare commander: the orders manager reports the battle's missing
    // order carriers, which a battle without units has not.
    void addCommander() {
        test_support::logs().expectLog("with expresion 'u'");
        test_support::logs().expectLog("leftUnit && rightUnit");
        field->addCommander(battle::Team::Left, std::make_shared<gameAPI::Commander>());
    }
    static const InGameNotification::Item& toast() { return InGameNotification::get()->getCurrentItem(); }

    SpeedField* field = nullptr;
};

TEST_F(HudButtons, TheSavedSpeedStartsWithinWhatThePageAllows) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        bool allow4x;
        bool unlocked;
        float saved;
        float speed;
        const char* icon;
    } cases[] = {
        {true, true, 4.0f, 4.0f, "button_icon_4x"},   {false, true, 4.0f, 2.0f, "button_icon_2x"},
        {false, true, 0.5f, 1.0f, "button_icon_1x"},  {true, false, 2.0f, 1.0f, "button_icon_1x"},
        {false, false, 2.0f, 1.0f, "button_icon_1x"}, {true, true, nan, 1.0f, "button_icon_1x"},
        {true, true, 1e6f, 4.0f, "button_icon_4x"},   {false, true, 1e6f, 2.0f, "button_icon_2x"},
        {true, true, -1e6f, 1.0f, "button_icon_1x"},
    };
    for (const auto& c : cases) {
        c.unlocked ? beforeTheLock() : lockedByCampaign();
        settings::writeFloat("battle_speed", c.saved);
        ButtonSpeedUp speed(c.allow4x);
        speed.draw(root);
        const std::string label =
            std::to_string(c.saved) + (c.allow4x ? " 4x" : "") + (c.unlocked ? "" : " locked");
        EXPECT_EQ(field->getSpeed(), c.speed) << label;
        EXPECT_EQ(icon(speed.getButton()), c.icon) << label;
        EXPECT_EQ(settings::readFloat("battle_speed", 0.0f), c.speed) << label;
        speed.getButton()->destroy();
    }
}

TEST_F(HudButtons, TapsCycleTheSpeedsThePageAllows) {
    for (bool allow4x : {true, false}) {
        settings::writeFloat("battle_speed", 1.0f);
        pastTheUnlock();
        ButtonSpeedUp speed(allow4x);
        speed.draw(root);
        std::vector<float> speeds;
        for (int tap = 0; tap < 3; ++tap) {
            ASSERT_TRUE(test_support::tapElement(speed.getButton()));
            speeds.push_back(field->getSpeed());
        }
        EXPECT_EQ(speeds, allow4x ? (std::vector<float>{2, 4, 1}) : (std::vector<float>{2, 1, 2}));
        EXPECT_EQ(settings::readFloat("battle_speed", 0.0f), speeds.back());
        speed.getButton()->destroy();
    }
}

TEST_F(HudButtons, ALockedSpeedTapOnlyExplains) {
    lockedByCampaign();
    ButtonSpeedUp speed(true);
    speed.draw(root);
    ASSERT_TRUE(test_support::tapElement(speed.getButton()));
    EXPECT_EQ(field->getSpeed(), 1.0f);
    EXPECT_STREQ(toast().text.data(), "IDS_BATTLE_SPEEDUP_WARNING");
    EXPECT_STREQ(toast().icon.data(), "button_icon_shop_common");
}

TEST_F(HudButtons, AutoCastFollowsTheCampaignPosition) {
    addCommander();
    const struct {
        void (*position)();
        bool open;
    } cases[] = {{beforeTheLock, true}, {lockedByCampaign, false}, {pastTheUnlock, true}};
    for (const auto& c : cases) {
        c.position();
        settings::writeBool("auto_orders", true);
        UIElement* button = BattleAutocast::createButton();
        ASSERT_NE(button, nullptr);
        root->addChild(button);
        EXPECT_EQ(std::string(button->getName().data()), "AutoBtn");
        EXPECT_EQ(button->getPos(), glm::vec2(94.0f, 32.0f));
        EXPECT_EQ(button->getAlignH() + 3 * button->getAlignV(), 8u);
        EXPECT_EQ(button->getChild("Image") != nullptr, c.open) << "the hold-state toggle";
        EXPECT_EQ(button->getChild("Icon") == nullptr, c.open) << "the square icon button";
        EXPECT_EQ(settings::readBool("auto_orders", false), c.open) << "locked forces the save off";
        EXPECT_EQ(field->getCommanderOrdersManager()->isAutoUse(), c.open);
        if (!c.open) {
            ASSERT_TRUE(test_support::tapElement(button));
            EXPECT_STREQ(toast().text.data(), "IDS_BATTLE_ORDER_AUTOCAST_WARNING");
            EXPECT_STREQ(toast().icon.data(), "button_icon_shop_common");
        }
        button->destroy();
    }
}

TEST_F(HudButtons, TheToggleFlipsTheOrdersAndTheSave) {
    addCommander();
    beforeTheLock();
    UIElement* button = BattleAutocast::createButton();
    root->addChild(button);
    EXPECT_FALSE(button->getProp<UIPButton>()->isSelected());
    for (bool expected : {true, false}) {
        ASSERT_TRUE(test_support::tapElement(button));
        EXPECT_EQ(field->getCommanderOrdersManager()->isAutoUse(), expected);
        EXPECT_EQ(settings::readBool("auto_orders", !expected), expected);
        EXPECT_EQ(button->getChild("FX") != nullptr, expected);
    }
    // The campaign moved into the locked stretch under the open toggle.
    lockedByCampaign();
    test_support::logs().expectLog("canAutocast()");
    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_FALSE(field->getCommanderOrdersManager()->isAutoUse());
}

TEST_F(HudButtons, WithoutCommandersThereIsNoButtonButTheChoiceApplies) {
    settings::writeBool("auto_orders", true);
    beforeTheLock();
    EXPECT_EQ(BattleAutocast::createButton(), nullptr);
    EXPECT_TRUE(field->getCommanderOrdersManager()->isAutoUse());
    settings::writeBool("auto_orders", false);
    BattleAutocast::applySavedSetting();
    EXPECT_FALSE(field->getCommanderOrdersManager()->isAutoUse());
}

TEST_F(HudButtons, AMissingStageIsReportedAndLeavesAutoCastOpen) {
    ASSERT_NO_FATAL_FAILURE(
        game_test::installConfigText(10, "<key>campaign_requirement_for_autocast</key><dict/>"));
    lockedByCampaign();
    test_support::logs().expectLog("stageElem.isValid()");
    EXPECT_TRUE(BattleAutocast::canAutocast());
}

} // namespace
} // namespace battle_hud_buttons_test
