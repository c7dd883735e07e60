// The tutorial's promotion popups over the promote owner: the moments the
// promotion lesson asks for as the player picks, promotes and reads the
// result, the cards its script points at, and what the variants keep from or
// change against their bases in and outside the lesson.
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/Tutorial/UI/Promote/PromotePopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitResetAndFireLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitRisingLogic.h"
#include "sources/Tools/UI/props/UIPScreenshot.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_action_performer.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"
#include "tests/sources/Features/UnitsLogic/UI/Promote/promote_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace promote_test {
namespace {

using tutorial_logic::ui::PromoteConfirmPopup_Tutorial;
using tutorial_logic::ui::PromotePopup_Tutorial;
using tutorial_logic::ui::PromoteResultPopup_Tutorial;
using tutorial_test::Steps;
using State = units_logic::ui::PromotePopup::ItemState;

constexpr int kLesson = 21;
constexpr int kNoStep = 27;
// A second rare KV-1 of the player's faction, for a rise on four donors.
constexpr uint32_t kKv1Extra = 300;

// The reward popup the promote popup opens, by name.
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, unit_info_test::OpenedRecorder>>
    gRewardRecorder{"RewardPopup"};

class PromoteTutorialTest : public PromoteTest {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse owner = PromoteTest::ownerState();
        auto* units = owner.mutable_profile()->mutable_units()->mutable_units();
        proto_vantor::Unit extra = units->Get(1);
        extra.set_unit_id(kKv1Extra);
        *units->Add() = extra;
        return owner;
    }
    void SetUp() override {
        PromoteTest::SetUp();
        tutorial_logic::ui::registerPromotePopups();
        recorder.start({21}, 32);
        ui_rewards_queue::clear();
        units_logic::api::UnitResetAndFireLogic::takeReturnedReward();
    }
    void TearDown() override {
        UIPScreenshot::release();
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        ui_rewards_queue::clear();
        PromoteTest::TearDown();
    }
    static uint32_t localStep() { return tutorial_logic::ui::steps::getLocalStep(); }

    PromotePopup_Tutorial* showPromote(const Page::Params& params = Page::Params()) {
        return open<PromotePopup_Tutorial>(PromotePopup_Tutorial::getPageName(), params);
    }
    PromoteConfirmPopup_Tutorial* showConfirm() {
        return open<PromoteConfirmPopup_Tutorial>(
            PromoteConfirmPopup_Tutorial::getPageName(),
            Page::Params(units_logic::ui::PromoteConfirmPopup::PopupParam{kMaster, &mDonors, 0}));
    }
    PromoteResultPopup_Tutorial* showResult() {
        return open<PromoteResultPopup_Tutorial>(
            PromoteResultPopup_Tutorial::getPageName(),
            Page::Params(units_logic::ui::PromoteResultPopup::PopupParam{kMaster, 0}));
    }
    static UIElement* card(const PromotePopup_Tutorial* popup, uint32_t uid) {
        UIElement* content = at(popup, "Screen.Skin.Paper.Scroller")->getProp<UIPScroller>()->getContainer();
        return content->getChild(std::to_string(uid).c_str());
    }
    static uint32_t uidOf(const UIElement* card) {
        return card ? uint32_t(card->findProp<UIPUserData>()->getData()) : 0;
    }
    void tap(UIElement* element) {
        test_support::tapOnScreen(element);
        frames(2);
    }

    tutorial_test::RecordingSession recorder;
    std::vector<uint32_t> mDonors{kKv1, kSu76};
};

TEST_F(PromoteTutorialTest, PickingMasterAndDonorsWalksTheDonorMomentsUntilTheSelectionIsComplete) {
    struct Case {
        int donors;
        Steps walk;
    };
    for (const Case& c : {Case{1, {"21,3", "21,7"}}, Case{3, {"21,3", "21,4", "21,5", "21,7"}},
                          Case{4, {"21,3", "21,4", "21,5", "21,6", "21,7"}}}) {
        setRareFuse(c.donors);
        recorder.at(kLesson, 0);
        PromotePopup_Tutorial* popup = showPromote();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(recorder.seen, Steps{"21,1"}) << c.donors;
        recorder.at(kLesson, 2);
        tap(card(popup, kMaster));
        ASSERT_EQ(popup->getMasterUID(), kMaster);
        for (const uint32_t donor : {kKv1, kSu76, kKv1Low, kKv1Extra}) {
            if (popup->getDonorUIDs().size() == size_t(c.donors))
                break;
            tap(card(popup, donor));
        }
        EXPECT_EQ(recorder.seen, c.walk) << c.donors << " donors";
        // A donor taken back is no moment of the lesson.
        recorder.seen.clear();
        tap(card(popup, kKv1));
        EXPECT_EQ(popup->_getItemState(kKv1), State::Candidate);
        EXPECT_TRUE(recorder.seen.empty());
        popup->close();
        frames(60);
    }
}

// The lesson's own rows over the popup: the master card, then the donor
// card, are raised and remembered; the selection goes back down with the
// popup's input.
TEST_F(PromoteTutorialTest, TheLessonsRowsRaiseTheMasterThenADonorAndLowerTheSelection) {
    setRareFuse(2);
    tutorial_logic::ui::scripts::setRows(tutorial_logic::ui::scripts::hintLessonRows());
    tutorial_test::ActionPerformer performer;
    tutorial_logic::ui::scripts::setPerformer(&performer);
    recorder.at(kLesson, 0);
    PromotePopup_Tutorial* popup = showPromote();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(performer.seen, Steps{"IDS_TUTORIAL_PROMOTE_HELPER_1"});
    ASSERT_TRUE(tutorial_logic::ui::steps::step({kLesson, 2}));
    ASSERT_NE(popup->getPromotableCard(), nullptr);
    EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), popup->getPromotableCard());

    tap(card(popup, kMaster));
    ASSERT_EQ(localStep(), 3u);
    ASSERT_NE(popup->getDonorCard(), nullptr);
    EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), popup->getDonorCard());

    popup->addForceInputEventElement("Screen.Skin.Paper.PromoteBtn");
    performer.seen.clear();
    recorder.at(kLesson, 8);
    ASSERT_TRUE(tutorial_logic::ui::steps::step({kLesson, 9}));
    EXPECT_EQ(performer.seen, (Steps{"", "promote.lowerSelection"}));
    EXPECT_FALSE(popup->hasForceInputEventElements());
    EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), nullptr);
}

TEST_F(PromoteTutorialTest, TheCardLookupsFollowTheRiseStateAndTheItemStates) {
    setRareFuse(2);
    recorder.at(kLesson, 0);
    PromotePopup_Tutorial* popup = showPromote();
    ASSERT_NE(popup, nullptr);
    const units_logic::api::UnitRisingLogic* rising = units_logic::api::getUnitRisingLogic();
    UIElement* promotable = popup->getPromotableCard();
    ASSERT_NE(promotable, nullptr);
    EXPECT_EQ(rising->getRiseState(uidOf(promotable)), 1u);
    for (UIElement* before = promotable->getPrev(); before; before = before->getPrev())
        if (const UIPUserData* data = before->findProp<UIPUserData>())
            EXPECT_NE(rising->getRiseState(uint32_t(data->getData())), 1u) << "not the first";
    EXPECT_EQ(popup->getDonorCard(), nullptr) << "no master, no donor states";

    tap(card(popup, kMaster));
    UIElement* donor = popup->getDonorCard();
    ASSERT_NE(donor, nullptr);
    const State state = popup->_getItemState(uidOf(donor));
    EXPECT_TRUE(state == State::Candidate || state == State::CandidateAtMaxTier);
    EXPECT_EQ(popup->getPromoteButton(), at(popup, "Screen.Skin.Paper.PromoteBtn"));
    EXPECT_EQ(popup->getSelectionElements(),
              (std::vector<UIElement*>{at(popup, "Screen.Skin.Paper.HeaderContainer"),
                                       at(popup, "Screen.Skin.Paper.MasterCard"),
                                       at(popup, "Screen.Skin.Paper.DonorCards")}));
}

TEST_F(PromoteTutorialTest, TheLessonOpensWithoutOfferedMasterAndStartHint) {
    setHintRecord({});
    struct Case {
        int global;
        uint32_t master;
        bool hint;
    };
    for (const Case c : {Case{kLesson, 0, false}, Case{kNoStep, kMaster, true}}) {
        units_logic::ui::PromotePopup::testing::resetHintCheck();
        setHintRecord({});
        recorder.at(c.global, 0);
        PromotePopup_Tutorial* popup =
            showPromote(Page::Params(units_logic::ui::PromotePopup::PopupParam{kMaster, 0}));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMasterUID(), c.master) << c.global;
        EXPECT_EQ(popup->getRoot()->getChild("StartHint") != nullptr, c.hint) << c.global;
        popup->close();
        frames(60);
    }
    EXPECT_TRUE(recorder.seen.empty()) << "outside the lesson nothing runs";
}

TEST_F(PromoteTutorialTest, PressingPromoteConfirmingAndClosingTheResultRunTheirMoments) {
    recorder.at(kLesson, 8);
    PromotePopup_Tutorial* popup = showPromote();
    ASSERT_NE(popup, nullptr);
    tap(card(popup, kMaster));
    recorder.seen.clear();
    popup->_onPromote();
    EXPECT_EQ(recorder.seen, Steps{"21,9"});

    // With a capture to animate, the opening draws the dialog through it.
    UIPScreenshot::init();
    ASSERT_TRUE(UIPScreenshot::isReady());
    PromoteConfirmPopup_Tutorial* confirm = showConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(recorder.seen, (Steps{"21,9", "21,10"})) << "at the end of the opening";
    EXPECT_EQ(confirm->getRoot()->findChild(PopupPage::kScreenshotName), nullptr) << "its capture gone";
    EXPECT_EQ(confirm->getPromoteButton(), at(confirm, "Skin.Skin.PromoteButton"));
    confirm->_onRiseDone();
    EXPECT_EQ(recorder.seen.back(), "21,11");

    PromoteResultPopup_Tutorial* result = showResult();
    ASSERT_NE(result, nullptr);
    EXPECT_GE(pumpUntil([this] { return recorder.seen.back() == "21,12"; }, 600), 0) << "after the opening";
    EXPECT_EQ(result->getButton(), at(result, "Skin.Skin.Button"));
    recorder.at(kLesson, 13);
    result->close();
    frames(60);
    EXPECT_EQ(recorder.seen, Steps{"21,14"});
}

TEST_F(PromoteTutorialTest, TheBackButtonLeavesEveryVariantOpen) {
    recorder.at(kNoStep, 0);
    using Show = std::function<PopupPage*()>;
    for (const Show& show :
         std::vector<Show>{[this] { return showPromote(); }, [this] { return showConfirm(); },
                           [this] { return showResult(); }}) {
        PopupPage* popup = show();
        ASSERT_NE(popup, nullptr);
        const std::string name = popup->getName();
        popup->onBackButtonPressed();
        frames(60);
        ASSERT_NE(topPopup(), nullptr) << name;
        EXPECT_EQ(topPopup()->getName(), name);
        popup->closeImmediately();
        frames(2);
    }
}

TEST_F(PromoteTutorialTest, TheDonorsWarningIsLeftOutOnlyInTheLesson) {
    for (const int global : {kLesson, 14, 22, kNoStep}) {
        recorder.at(global, 0);
        PromoteConfirmPopup_Tutorial* confirm = showConfirm();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->_needDonorsWarning(), global != kLesson) << global;
        confirm->closeImmediately();
        frames(2);
    }
}

TEST_F(PromoteTutorialTest, OnlyTheLessonsResultPopupShowsTheRewardsAndOthersLeaveThemPending) {
    recorder.at(kLesson, 12);
    PromotePopup_Tutorial* popup = showPromote();
    ASSERT_NE(popup, nullptr);
    const size_t shown = page_manager::getPopupsCount();
    popup->onPopupClosed(PromoteResultPopup_Tutorial::getPageName(), Page::Params());
    frames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), shown) << "nothing pending, nothing shown";

    units_logic::api::getUnitResetAndFireLogic()->_refundUnit(kKv1);
    for (const char* name : {"PromoteAutoResultPopup", "PromoteResultPopup", "HelpPopup"})
        popup->onPopupClosed(name, Page::Params());
    frames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), shown);
    EXPECT_TRUE(ui_rewards_queue::getRewards().empty());

    popup->onPopupClosed(PromoteResultPopup_Tutorial::getPageName(), Page::Params());
    frames(3);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getName(), "RewardPopup");
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    EXPECT_EQ(ui_rewards_queue::getRewards()[0].caption, "IDS_UNITS_RESET_FIRE_RESULT_DESC");
}

} // namespace
} // namespace promote_test
