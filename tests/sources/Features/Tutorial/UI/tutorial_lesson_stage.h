// The tutorial of a page variant's test: the step recorder over the lessons
// the tests play, the layer, and the tutorial loaded at a global and local
// step of a gameplay type. Main thread of the test; a fixture holds one and
// calls its set-up and tear-down.
#pragma once

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mode_tutorial_test {

using tutorial_logic::api::GlobalStepType;
using tutorial_test::Steps;

class LessonStage {
public:
    void setUp() { recorder.start({0, 1, 2, 3, 5, 6, 7, 8, 14, 15, 16, 17, 19}, 50); }
    void tearDown() { tutorial_test::RecordingSession::stop(); }
    static tutorial_logic::api::TutorialLogic& tutorial() {
        return tutorial_test::RecordingSession::tutorial();
    }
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

    tutorial_test::RecordingSession recorder;
};

} // namespace mode_tutorial_test
