// The summon lesson's popups: the summon popup's two flags by step, the
// lesson's steps from the summon button to the new unit's close, and that
// close leaving the mode map with no popup, and the controls the lesson's
// script finds by name; the new-unit popup's own hide
// effect in the lesson.
#include "sources/Features/Tutorial/UI/Summon/SummonPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_lesson_stage.h"
#include "tests/sources/Features/UnitsLogic/UI/Summon/summon_screens_fixture.h"

#include <gtest/gtest.h>

namespace summon_screens_test {
namespace {

using mode_tutorial_test::Steps;
using tutorial_logic::ui::NewUnitPopup_Tutorial;
using tutorial_logic::ui::SummonPopup_Tutorial;
using tutorial_logic::ui::UnitPresentationPopup_Tutorial;
using SummonType = SummonUIHelperBase::SummonType;
using PackSize = SummonUIHelperBase::PackSize;
namespace lib = units_logic::ui::lib;
namespace scripts = tutorial_logic::ui::scripts;

constexpr const char* kFoldersPath = "/proto_gs_api/owner/summon_units_by_folders";
// The presentation's own images.
constexpr const char* kAtlases[] = {"units_info", "units_presentation"};

class SummonLesson : public SummonScreensTest {
protected:
    void SetUp() override {
        SummonScreensTest::SetUp();
        tutorial_logic::ui::registerSummonPopups_Tutorial();
        ASSERT_NE(tutorial_logic::api::TutorialLogic::get(), nullptr);
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        lessons.setUp();
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        run(2);
        for (const char* atlas : kAtlases)
            Material::unloadAtlas(atlas);
        lessons.tearDown();
        SummonScreensTest::TearDown();
    }
    SummonPopup_Tutorial* openAt(tutorial_logic::api::GlobalStepType global, uint32_t local) {
        lessons.at(global, local, "GAMEPLAY_TYPE_NOT_SET");
        EXPECT_TRUE(PopupPage::show(SummonPopup_Tutorial::getPageName(), Page::Params(), nullptr));
        run(90);
        return top<SummonPopup_Tutorial>();
    }
    static lib::UnitInfo t34() {
        gameAPI::RewardItem::UnitInfo unit;
        unit.name = Name::T34;
        unit.tier = Tier::Common;
        unit.count = 1;
        return lib::UnitInfo(unit);
    }
    const Steps& seen() const { return lessons.recorder.seen; }

    mode_tutorial_test::LessonStage lessons;
};

TEST_F(SummonLesson, TheSummonFlagsFollowTheLesson) {
    struct Case {
        tutorial_logic::api::GlobalStepType global;
        bool completed;
        bool itemFlag;
        bool resultFlag;
    };
    for (const Case& c : {Case{8, false, false, false}, Case{7, false, false, true},
                          Case{14, false, true, false}, Case{3, true, true, false}}) {
        SCOPED_TRACE(c.global);
        SummonPopup_Tutorial* popup = openAt(c.global, 0);
        ASSERT_NE(popup, nullptr);
        lessons.tutorial().setCompleted(c.completed);
        EXPECT_EQ(popup->_isFreeSummonEnabled(), c.itemFlag);
        EXPECT_EQ(popup->_isTutorialSummon(), c.resultFlag);
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(SummonLesson, TheLessonRunsFromTheSummonButtonToTheNewUnitsCloseAndLeavesNoPopup) {
    SummonPopup_Tutorial* popup = openAt(7, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(seen(), (Steps{"7,4"}));
    ASSERT_NE(popup->getSummonButton(), nullptr);
    EXPECT_EQ(popup->getSummonButton()->getParent(), popup->getRoot()->findChild("Item"));
    EXPECT_EQ(scripts::lookUp("summon.summonButton").element, popup->getSummonButton());

    setOwned(Resource::Folders, 10);
    inventory().addUnitSlots(20);
    helper()->_onSummonButton(SummonType::Common, PackSize::One);
    EXPECT_EQ(seen(), (Steps{"7,4", "7,5"}));
    answerSummon(kFoldersPath, commons(1));
    settle(popup);
    EXPECT_EQ(seen(), (Steps{"7,4", "7,5", "7,6"}));
    ASSERT_NE(popup->getFirstResultCard(), nullptr);
    EXPECT_EQ(scripts::lookUp("summon.firstResultCard").element, popup->getFirstResultCard());
    ASSERT_TRUE(test_support::tapElement(popup->getFirstResultCard()));
    run(60);
    // The new unit's own popup opened over the card; its close ends the card.
    auto* newItem = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
    ASSERT_NE(newItem, nullptr);
    ASSERT_NE(newItem, popup);
    newItem->closeImmediately();
    run(30);
    EXPECT_EQ(seen(), (Steps{"7,4", "7,5", "7,6", "7,7"}));

    ASSERT_TRUE(PopupPage::show(UnitPresentationPopup_Tutorial::getPageName(), Page::Params(t34()), popup));
    run(120);
    auto* presentation = top<UnitPresentationPopup_Tutorial>();
    ASSERT_NE(presentation, nullptr);
    EXPECT_EQ(seen().back(), "7,8");
    ASSERT_NE(presentation->getCloseButton(), nullptr);
    EXPECT_EQ(scripts::lookUp("presentation.closeButton").element, presentation->getCloseButton());
    EXPECT_FALSE(scripts::lookUp("summon.summonButton")) << "the summon popup is not on top";
    ASSERT_TRUE(test_support::tapElement(presentation->getCloseButton()));
    run(60);
    EXPECT_EQ(seen().back(), "7,9");
    EXPECT_EQ(page_manager::getPopupsCount(), 0u) << "the summon popup went with it";
}

TEST_F(SummonLesson, OutsideTheLessonThePresentationClosesOnlyItself) {
    SummonPopup_Tutorial* popup = openAt(8, 0);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(PopupPage::show(UnitPresentationPopup_Tutorial::getPageName(), Page::Params(t34()), popup));
    run(120);
    auto* presentation = top<UnitPresentationPopup_Tutorial>();
    ASSERT_NE(presentation, nullptr);
    ASSERT_TRUE(test_support::tapElement(presentation->getCloseButton()));
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_EQ(top<SummonPopup_Tutorial>(), popup);
    EXPECT_TRUE(seen().empty());
}

TEST_F(SummonLesson, TheNewUnitPopupInTheLessonHasNoJournalButtonAndItsOwnHideEffect) {
    lessons.at(7, 7, "GAMEPLAY_TYPE_NOT_SET");
    ASSERT_TRUE(PopupPage::show(NewUnitPopup_Tutorial::getPageName(),
                                Page::Params(units_logic::ui::NewUnitPopup::PopupParam{t34(), {0, 0}, 1.0f}),
                                nullptr));
    run(120);
    auto* popup = top<NewUnitPopup_Tutorial>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(seen(), (Steps{"7,8"}));
    EXPECT_EQ(popup->getRoot()->findChild("JournalBtn"), nullptr);
    popup->_initHideUIEffect();
    ASSERT_TRUE(ui_effects::hasPattern(popup->getName(), "HidePopup"));
    popup->_initHideUIEffect();
    EXPECT_TRUE(ui_effects::hasPattern(popup->getName(), "HidePopup"));
}

} // namespace
} // namespace summon_screens_test
