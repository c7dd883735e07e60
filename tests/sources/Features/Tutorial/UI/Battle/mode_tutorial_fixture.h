// The tutorial of a battle page variant's test: recorder scripts for every
// moment, so the steps a page asks for are read in order, and the tutorial
// loaded at a global and local step of a gameplay type. Main thread of the
// test; a fixture holds one and calls its set-up and tear-down.
#pragma once

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mode_tutorial_test {

using tutorial_logic::api::GlobalStepType;
using Steps = std::vector<std::string>;

class StepRecorder : public tutorial_logic::ui::scripts::Performer {
public:
    bool perform(const tutorial_logic::ui::scripts::Operation& operation) override {
        seen.push_back(operation.target);
        return true;
    }
    Steps seen;
};

class LessonStage {
public:
    void setUp() {
        std::vector<tutorial_logic::ui::scripts::Row> rows;
        for (GlobalStepType global = 0; global < tutorial_logic::api::kNoGlobalStep; ++global)
            for (uint32_t local = 0; local < 50; ++local) {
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
    void tearDown() {
        tutorial_logic::ui::lib::remove();
        tutorial_logic::ui::scripts::setPerformer(nullptr);
        tutorial_logic::ui::scripts::setRows({});
    }
    static std::string name(GlobalStepType global, uint32_t local) {
        return std::to_string(global) + "," + std::to_string(local);
    }
    static tutorial_logic::api::TutorialLogic& tutorial() { return *tutorial_logic::api::TutorialLogic::get(); }
    // The tutorial at a moment of a gameplay type ("TRENCH_ASSAULT",
    // "BASE_DEFENSE", "VYX"), with nothing seen yet.
    void at(GlobalStepType global, uint32_t local, const char* gameplay) {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "tutorial { campaign_tutorial { step: " + std::to_string(global + 1) +
                " } } segments { create_gameplay: " + gameplay + " }",
            &response));
        ASSERT_TRUE(tutorial().load(response));
        tutorial().setLocalStep(int(local));
        recorder.seen.clear();
    }

    StepRecorder recorder;
};

} // namespace mode_tutorial_test
