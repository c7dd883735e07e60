// The army popup's parameter and totals without a battle, and the help
// popup's reward button, faction text and numbered points.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Battle/UI/Popup/BattleArmyPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleHelpPopup.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/protocol_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using battle::Team;
using battle::ui::BattleArmyPopup;
using battle::ui::BattleHelpPopup;
using tutorial_logic::api::TutorialLogic;

constexpr unsigned kUnitsStatsConfig = 65;

std::vector<gameAPI::Reward>& shownRewards() {
    static std::vector<gameAPI::Reward> rewards;
    return rewards;
}
class RewardRecorder : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        if (params.holds<gameAPI::Reward>())
            shownRewards().push_back(params.getValue<gameAPI::Reward>());
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RewardRecorder>> gRewardPopup{
    "RewardPopup", {3, 3}};

// The first element below `root` (itself included) that `match` takes.
UIElement* findFirst(UIElement* root, const std::function<bool(UIElement*)>& match) {
    if (match(root))
        return root;
    for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
        if (UIElement* found = findFirst(child, match))
            return found;
    return nullptr;
}

UIElement* withKey(UIElement* root, const std::string& key) {
    return findFirst(root, [&key](UIElement* element) {
        return element->hasProp<UIPLocalizable>() && element->getProp<UIPLocalizable>()->getKey() == key;
    });
}

class ArmyAndHelp : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        // The reward's action needs the owner's session.
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installCommanderConfigs());
        ASSERT_NO_FATAL_FAILURE(loadHelpPopupData());
        shownRewards().clear();
    }
    template <class T> T* show(const PopupPage::Params& params) {
        if (!PopupPage::show(T::getPageName(), params, nullptr))
            return nullptr;
        runFrames(3);
        return dynamic_cast<T*>(page_manager::findPopup(T::getPageName()));
    }
};

TEST_F(ArmyAndHelp, TheArmyPopupTakesOnlyATeamOfEitherSide) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Popup creating failed!");
    test_support::logs().expectLog("\"battle::Team\"");
    EXPECT_EQ(show<BattleArmyPopup>(PopupPage::Params(Team::Both)), nullptr);
    EXPECT_EQ(show<BattleArmyPopup>(PopupPage::Params(1)), nullptr);

    BattleArmyPopup* popup = show<BattleArmyPopup>(PopupPage::Params(Team::Right));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTeam(), Team::Right);
    // Without a battlefield: no cards, units "0", commanders "-".
    const auto text = [popup](const char* part) {
        UIElement* found = findFirst(popup->getRoot(), [part](UIElement* element) {
            return element->hasProp<UIPText>() &&
                   element->getProp<UIPText>()->getText().find(part) != std::string::npos;
        });
        return found ? found->getProp<UIPText>()->getText() : std::string();
    };
    EXPECT_NE(text("<sz:25>0</sz>"), "");
    EXPECT_NE(text("<sz:25>-</sz>"), "");
}

TEST_F(ArmyAndHelp, TheHelpRewardIsOfferedOnceAndItsTapShowsIt) {
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    BattleHelpPopup* popup = show<BattleHelpPopup>(PopupPage::Params());
    ASSERT_NE(popup, nullptr);
    UIElement* button = findFirst(popup->getRoot(), [](UIElement* element) {
        return element->getName() == "Button" && element->getChildByPath("Notification");
    });
    ASSERT_NE(button, nullptr) << "collectable: the reward button with its badge";
    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(tutorial->getCanBattleHelpReward());
    ASSERT_EQ(shownRewards().size(), 1u) << "RewardPopup with the reward";
    // The collection is told to the server in the next batch of actions.
    gameAPI::protocol::flushUserActions();
    const GSProtocol::RequestHandle batch = started(game_test::kApplyPath);
    ASSERT_NE(batch, GS_HANDLE_INVALID);
    proto_vantor::ApplyOwnerActionRequest actions;
    ASSERT_TRUE(actions.ParseFromString(messageOf(batch)));
    EXPECT_NE(actions.ShortDebugString().find("read_battle_help"), std::string::npos)
        << actions.ShortDebugString();
    page_manager::closePopups(true, true);

    popup = show<BattleHelpPopup>(PopupPage::Params());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(
        findFirst(popup->getRoot(),
                  [](UIElement* element) { return element->getChildByPath("Notification") != nullptr; }),
        nullptr)
        << "collected: no button";
}

TEST_F(ArmyAndHelp, TheHelpTextsFollowOneAnother) {
    // The units' stats config holds 20; without the key the text shows 0.
    const auto bonusShown = [this]() -> std::string {
        BattleHelpPopup* popup = show<BattleHelpPopup>(PopupPage::Params());
        UIElement* factions = popup ? withKey(popup->getRoot(), "IDS_BATTLE_HELP_FACTIONS_DESC") : nullptr;
        if (!factions || factions->getProp<UIPLocalizable>()->getParams().size() != 1)
            return "none";
        const UIPLocalizable::FormatParam& param = factions->getProp<UIPLocalizable>()->getParams()[0];
        return param.tag + "=" + param.value;
    };
    EXPECT_EQ(bonusShown(), "&value=20");
    page_manager::closePopups(true, true);
    game_test::configDict(kUnitsStatsConfig, "").removeElem("faction_bonus");
    EXPECT_EQ(bonusShown(), "&value=0");
    BattleHelpPopup* popup = dynamic_cast<BattleHelpPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    for (const std::string format : {"IDS_BATTLE_HELP_BATTLEFIELD_", "IDS_COMMANDERS_BATTLE_HELP_DESC_"}) {
        for (int n = 1; n < 3; ++n) {
            UIElement* previous = withKey(popup->getRoot(), format + std::to_string(n));
            UIElement* next = withKey(popup->getRoot(), format + std::to_string(n + 1));
            ASSERT_TRUE(previous && next) << format << n;
            EXPECT_FLOAT_EQ(next->getPos().y, previous->getPos().y + previous->getSize().y + 20.0f)
                << format << n;
        }
    }
}

} // namespace
