// The dismiss popup over the leader's own alliance with its member list
// answered: the grey button's hint, the reasons as one radio group per open
// popup, the name it shows, and the kick it records (decoded) or, without an
// own alliance, does not.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Features/Alliances/UI/DismissAllianceMemberPopup.h"
#include "tests/sources/Features/Alliances/UI/alliance_info_popup_fixture.h"

#include <string>
#include <vector>

namespace dismiss_alliance_member_popup_test {
namespace {

using alliance_info_popup_test::InfoPopup;
using alliances::api::Alliances;
using alliances::ui::DismissAllianceMemberPopup;

class DismissPopup : public InfoPopup {
protected:
    // The leader's info popup over "own" with its members answered; m1's
    // profile under a display name of its own.
    void openOwn() {
        ASSERT_NO_FATAL_FAILURE(enter(1));
        ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
        ASSERT_NO_FATAL_FAILURE(answerMembers("own", 1));
        for (const gameAPI::AlienProfile& member : Alliances::get()->getAllianceMembers("own"))
            if (member.getAccountId() == String("m1"))
                m1 = member;
        ASSERT_EQ(m1.getAccountId(), String("m1"));
        m1.setName("<clr:red>Wolf");
        game_test::takeActionTexts();
    }
    DismissAllianceMemberPopup* openDismiss() {
        auto* dismiss = showFor<DismissAllianceMemberPopup>(Page::Params(m1), 30);
        EXPECT_NE(dismiss, nullptr);
        return dismiss;
    }
    static std::vector<UIElement*> reasons(DismissAllianceMemberPopup* dismiss) {
        std::vector<UIElement*> buttons;
        UIElement* paper = dismiss->getRoot()->findChild("Paper");
        for (UIElement* child = paper->getFirstChild(); child; child = child->getNext())
            if (child->getName() == "Empty")
                buttons.push_back(child);
        return buttons;
    }
    // Per reason: selected (shown green, and not pressable while so).
    static std::vector<bool> selected(DismissAllianceMemberPopup* dismiss) {
        std::vector<bool> shown;
        for (UIElement* reason : reasons(dismiss)) {
            const UIPButton* button = reason->getProp<UIPButton>();
            EXPECT_EQ(button->isSelected(), button->getState() != UIPButton::State::Normal);
            shown.push_back(button->isSelected());
        }
        return shown;
    }
    static UIElement* dismissButton(DismissAllianceMemberPopup* dismiss) {
        return dismiss->getRoot()->getChildByPath("Skin.Button");
    }

    gameAPI::AlienProfile m1;
};

TEST_F(DismissPopup, GreyUntilAReasonThenTheLastChosenReasonIsSent) {
    ASSERT_NO_FATAL_FAILURE(openOwn());
    DismissAllianceMemberPopup* dismiss = openDismiss();
    ASSERT_NE(dismiss, nullptr);

    // The name is the display name, as written.
    UIElement* confirm = dismiss->getRoot()->findChild("Paper")->getChild("Text");
    const UIPLocalizable* named = confirm->getProp<UIPLocalizable>();
    EXPECT_EQ(named->getKey(), "IDS_ALLIANCES_DISMISS_CONFIRM");
    ASSERT_EQ(named->getParams().size(), 1u);
    EXPECT_EQ(named->getParams()[0].value, "<clr:red>Wolf");
    EXPECT_TRUE(named->getParams()[0].literal);

    EXPECT_EQ(dismissButton(dismiss)->getSaturation(), 0.0f);
    const size_t before = toasts().size();
    test_support::tap(dismissButton(dismiss));
    ASSERT_EQ(toasts().size(), before + 1);
    EXPECT_EQ(toasts().back(), text("IDS_ALLIANCES_DISMISS_SELECT_REASON_HINT"));
    EXPECT_TRUE(game_test::takeActionTexts().empty());
    ASSERT_EQ(page_manager::getPopup(0, true), dismiss);

    const std::vector<UIElement*> buttons = reasons(dismiss);
    ASSERT_EQ(buttons.size(), 3u);
    test_support::tap(buttons[1]);
    EXPECT_EQ(dismissButton(dismiss)->getSaturation(), 1.0f);
    test_support::tap(buttons[2]);
    EXPECT_EQ(dismiss->getSelectedReason(), 3u);

    test_support::tap(dismissButton(dismiss));
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    const proto_vantor::alliance::KickMemberAction& kick = batch.actions(0).alliance_actions().kick_member();
    EXPECT_EQ(kick.internal_alliance_id(), "own");
    EXPECT_EQ(kick.kicked_member_id(), "m1");
    EXPECT_EQ(kick.kick_reason(), proto_vantor::alliance::KICK_REASON_BAD_BEHAVIOUR);
    run(30);
    EXPECT_EQ(page_manager::findPopup(DismissAllianceMemberPopup::kPageName), nullptr);
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
    EXPECT_EQ(Alliances::get()->getAllianceMembersCount("own"), 3u);
}

TEST_F(DismissPopup, EachPopupHasOneRadioGroupOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(openOwn());
    DismissAllianceMemberPopup* first = openDismiss();
    ASSERT_NE(first, nullptr);
    DismissAllianceMemberPopup* second = openDismiss();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->getGroupName(), second->getGroupName());

    test_support::tap(reasons(second)[0]);
    EXPECT_EQ(selected(second), (std::vector<bool>{true, false, false}));
    test_support::tap(reasons(second)[2]);
    EXPECT_EQ(selected(second), (std::vector<bool>{false, false, true}));
    // The other popup's choice is its own.
    EXPECT_EQ(selected(first), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(first->getSelectedReason(), 0u);
}

TEST_F(DismissPopup, WithoutAnOwnAllianceNothingIsSentAndThePopupCloses) {
    ASSERT_NO_FATAL_FAILURE(openOwn());
    DismissAllianceMemberPopup* dismiss = openDismiss();
    ASSERT_NE(dismiss, nullptr);
    test_support::tap(reasons(dismiss)[0]);
    ASSERT_TRUE(Alliances::get()->leaveAlliance());
    game_test::takeActionTexts();
    test_support::tap(dismissButton(dismiss));
    EXPECT_TRUE(game_test::takeActionTexts().empty());
    run(30);
    EXPECT_EQ(page_manager::findPopup(DismissAllianceMemberPopup::kPageName), nullptr);
}

} // namespace
} // namespace dismiss_alliance_member_popup_test
