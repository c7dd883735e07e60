// The programme popup's bootcamp and daily-login tabs over the quests of the
// "quests_basic" owner fixture: the popup stage, the popup opened on a
// programme and finders of its day columns and time markers. Main thread of
// the test only.
#pragma once

#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"

#include "sources/Features/Quests/Api/Logics/DailyLoginQuestsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "tests/sources/Features/Quests/Api/quests_feature_fixture.h"
#include "tests/sources/Features/Quests/UI/battle_pass_popup_fixture.h"

#include <vector>

namespace battle_pass_ui_test {

using quests::api::DailyLoginQuestsLogic;
using QuestType = gameAPI::QuestEvent::Type;

class TempQuestsTabTest : public game_test::PopupStageTest<quests_test::QuestsFeatureTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStage({}));
        quests::ui::registerBattlePassPopups();
        // The real reward popup its collects open, where this program records none of its own.
        if (!PagePrerequisites::findByName("RewardPopup"))
            rewards_logic::ui::registerPopups();
    }
    void TearDown() override {
        stopStage();
        PopupStageTest::TearDown();
    }
    BattlePassAndTempQuestsPopup* open(Programme type) {
        return showFor<BattlePassAndTempQuestsPopup>(Page::Params(UniParam<1024u>(type)), 90);
    }
    static UIElement* content(PopupPage* popup) { return popup->getRoot()->getChild("Content"); }
    static std::vector<UIElement*> columns(PopupPage* popup) {
        return findAll(content(popup)->findChild("Track"),
                       [](const UIElement* e) { return e->getName() == "Column"; });
    }
    static size_t markers(UIElement* column) {
        return findAll(column, [](const UIElement* e) { return e->getName() == "TimeMarker"; }).size();
    }
};

} // namespace battle_pass_ui_test
