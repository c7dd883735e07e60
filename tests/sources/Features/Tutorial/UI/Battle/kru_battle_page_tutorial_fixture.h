// The tutorial's KRU battle page over the KRU page fixture's seeded battle,
// with the tutorial at a step a test sets and recorder scripts: every moment
// of the battle lessons has a script whose one operation names the moment,
// so the steps the page asks for are read in order. Main thread of the test.
#pragma once

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/UI/Battle/BattlePageUnits_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/KRUBattleCommandersUI_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Battle/UI/KRU/kru_page_fixture.h"

#include <string>
#include <vector>

namespace tutorial_battle_test {

using battle::Team;
using tutorial_logic::api::GlobalStepType;
using tutorial_logic::ui::BattlePageUnits_Tutorial;
using tutorial_logic::ui::KRUBattleCommandersUI_Tutorial;
using tutorial_logic::ui::KRUBattlePage_Tutorial;
using Steps = std::vector<std::string>;

// Names each moment it is asked to draw.
class StepRecorder : public tutorial_logic::ui::scripts::Performer {
public:
    bool perform(const tutorial_logic::ui::scripts::Operation& operation) override {
        seen.push_back(operation.target);
        return true;
    }
    Steps seen;
};

class TutorialKRUPage : public kru_battle_page_test::KRUPage {
protected:
    void SetUp() override {
        KRUPage::SetUp();
        tutorial_logic::ui::registerBattlePages();
        std::vector<tutorial_logic::ui::scripts::Row> rows;
        for (GlobalStepType global = 0; global < tutorial_logic::api::kNoGlobalStep; ++global)
            for (uint32_t local = 0; local < 20; ++local) {
                tutorial_logic::ui::scripts::Operation named;
                named.kind = tutorial_logic::ui::scripts::OpKind::Raise;
                named.target = name(global, local);
                rows.push_back({global, std::nullopt, local, {named}});
            }
        tutorial_logic::ui::scripts::setRows(std::move(rows));
        tutorial_logic::ui::scripts::setPerformer(&recorder);
        tutorial_logic::ui::steps::testing::forgetAbandon();
        tutorial_logic::ui::lib::init();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        tutorial_logic::ui::lib::remove();
        tutorial_logic::ui::steps::setArrangementCheck({});
        tutorial_logic::ui::scripts::setPerformer(nullptr);
        tutorial_logic::ui::scripts::setRows({});
        KRUPage::TearDown();
    }
    // A player in the tutorial's second battle; tests move the step.
    proto_vantor::OwnerEnterResponse ownerState() const override {
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_tutorial()->mutable_campaign_tutorial()->set_step(proto_vantor::TutorialStep(2));
        return owner;
    }

    static std::string name(GlobalStepType global, uint32_t local) {
        return std::to_string(global) + "," + std::to_string(local);
    }
    static tutorial_logic::api::TutorialLogic& tutorial() {
        return *tutorial_logic::api::TutorialLogic::get();
    }
    // The tutorial at a moment, with nothing seen yet.
    void at(GlobalStepType global, uint32_t local) {
        tutorial().setGlobalStep(global);
        tutorial().setLocalStep(int(local));
        recorder.seen.clear();
    }
    KRUBattlePage_Tutorial* openTutorial(const char* squad = "attack/ussr_squad.textproto") {
        loadBattle(true, squad);
        return dynamic_cast<KRUBattlePage_Tutorial*>(open(KRUBattlePage_Tutorial::kPageName));
    }
    BattlePageUnits_Tutorial& units(KRUBattlePage_Tutorial& page) {
        return *dynamic_cast<BattlePageUnits_Tutorial*>(page.getUnitsPanel());
    }
    static battle::api::BattleUnitSlot& slot(int number) {
        return battlefield()->getUnitSlots()->getSlots(Team::Left)[size_t(number - 1)];
    }
    static const gameAPI::EquippedUnitWithState* record(uint32_t uid) {
        for (const gameAPI::EquippedUnitWithState& unit :
             battle::api::BattleContext::get()->getSquad(Team::Left).equippedUnits())
            if (unit.getUnit().getUID() == uid)
                return &unit;
        return nullptr;
    }
    // Puts the squad's unit into the numbered slot through the army panel.
    void place(KRUBattlePage_Tutorial& page, uint32_t uid, int number) {
        units(page)._setSlotUnit(Team::Left, &slot(number), record(uid));
    }
    // The start button shown again, as the lessons' scripts do, and tapped.
    void startTutorialBattle(KRUBattlePage_Tutorial& page) {
        ASSERT_NO_FATAL_FAILURE(waitUntilReady());
        ASSERT_TRUE(test_support::tapElement(page.getStartButton()));
        runSeconds(1.6f);
        ASSERT_EQ(battlefield()->getState(), battle::api::BattleState::Running);
    }

    StepRecorder recorder;
};

} // namespace tutorial_battle_test
