// The VIP battle pass popup's tests over an entered owner: the VIP pass loaded
// from an owner state with the given conditions and points, the popup opened
// past its opening, and finders of its track, bars and buttons. Main thread
// of the test only.
#pragma once

#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "sources/Features/Quests/UI/VipBattlePassPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Quests/Api/battle_pass_script.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace battle_pass_test {

using battle_pass::api::VipBattlePass;
using battle_pass::ui::VipBattlePassPopup;
using R = gameAPI::resource::Type;

inline constexpr int64_t kNow = 10000000;
inline constexpr uint32_t kDay = 86400;

class VipBattlePassPopupTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // The real reward popup, where this program records none of its own.
        if (!PagePrerequisites::findByName("RewardPopup"))
            rewards_logic::ui::registerPopups();
        registerPasses();
        rewards_logic::api::RewardsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(installConfig());
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(
            startStage({"vip_battle_pass", "vip_ui", "economy", "medal_cards", "warbase_hud"}));
        battle_pass::ui::registerVipBattlePassPopup();
        game_test::takePendingBatch();
    }
    void TearDown() override {
        stopStage();
        rewards_logic::api::RewardsLogic::registerFeature(false);
        registerPasses(false);
        PopupStageTest::TearDown();
    }
    // The pass with `conditions` and the server's `points`, no VIP points
    // gained since the load.
    void enter(std::initializer_list<uint32_t> conditions, uint32_t points) {
        PlayerProfile::get().setResourceAmount({R::VipPoints, 1000});
        ASSERT_NO_FATAL_FAILURE(load(FeatureType::VipBattlePass, running(kDay, conditions, points)));
        ASSERT_EQ(VipBattlePass::get()->getPoints(), points);
    }
    VipBattlePassPopup* open() { return showFor<VipBattlePassPopup>(Page::Params(), 90); }
    static UIElement* paper(VipBattlePassPopup* popup) {
        return popup->getRoot()->getChildByPath("Screen.Skin.Paper");
    }
    static UIElement* track(VipBattlePassPopup* popup) {
        UIElement* scroller = paper(popup)->getChild("Scroller");
        return scroller ? scroller->findProp<UIPScroller>()->getContainer() : nullptr;
    }
    static UIPScroller* scroller(VipBattlePassPopup* popup) {
        return paper(popup)->getChild("Scroller")->findProp<UIPScroller>();
    }
    static UIElement* column(VipBattlePassPopup* popup, int index) {
        return track(popup)->getChild(std::to_string(index).c_str());
    }
    static float barOf(const UIElement* holder) {
        for (const UIElement* child = holder->getFirstChild(); child; child = child->getNext())
            if (const UIPBar* bar = child->findProp<UIPBar>())
                return bar->getValue();
        ADD_FAILURE() << "no bar";
        return -1.0f;
    }
    static std::string conditionOf(const UIElement* holder) {
        const UIElement* text = holder->findChild("Condition");
        return text ? text->findProp<UIPText>()->getText() : "";
    }
    static UIElement* collectButton(const UIElement* holder) { return holder->findChild("Button"); }
};

} // namespace battle_pass_test
