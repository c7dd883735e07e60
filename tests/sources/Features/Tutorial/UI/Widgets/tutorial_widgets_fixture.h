// The tutorial layer with its widgets installed, on a tablet screen with the
// game's fonts, the UI library and the layer's atlases, over an entered
// owner whose tutorial stands at the opening battle. Main thread of the test
// only.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Tutorial/UI/Pages/tutorial_page_hooks.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_widgets.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

namespace tutorial_widgets_test {

namespace lib = tutorial_logic::ui::lib;

class TutorialWidgets : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse owner;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "tutorial { campaign_tutorial { step: 2 } }", &owner));
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NO_FATAL_FAILURE(startStage({"tutorial"}));
        tutorial_logic::ui::widgets::install(tutorial_logic::ui::widgets::Pages::Variants);
        tutorial_logic::ui::pages::installLessonHooks();
        lib::init();
    }
    void TearDown() override {
        lib::remove();
        tutorial_logic::ui::widgets::uninstall();
        tutorial_logic::ui::pages::installLessonHooks(false);
        stopStage();
        PopupStageTest::TearDown();
    }

    // One step of a script: the items shown go in as the step before's go.
    template <class F> void step(F show) {
        lib::beginStep();
        show();
        lib::endStep();
    }
};

} // namespace tutorial_widgets_test
