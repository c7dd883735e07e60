// The agreements popup on the headless host over the real page bases, UI
// library and game fonts: its tabs and check-box text, the countdown to the
// accept expiry, the accept button gated by the check box, view mode, and the
// back action.
#include "tests/sources/CommonUI/GDPR/gdpr_popup_fixture.h"

namespace gdpr_popup_test {


TEST_F(AgreementsPopup, OnlyTheTermsGiveOneTabAndTheFirstCheckBoxText) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms}, true, 3600));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    UIElement* tabs = at(popup, "Skin.Paper.Tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(tabs->getFirstChild(), nullptr);
    EXPECT_EQ(tabs->getFirstChild(), tabs->getLastChild());
    // The tabs stand in a column; the first at -80 along it.
    EXPECT_EQ(tabs->getFirstChild()->getPos().y, -80.0f);
    EXPECT_TRUE(tabs->getFirstChild()->findProp<UIPButton>()->isSelected());

    const UIPLocalizable* label = localizable(at(popup, "Skin.Paper.Content.CheckBox.Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKey(), "IDS_GDPR_INFO_CHECK_BOX_1");
    ASSERT_EQ(label->getParams().size(), 1u);
    EXPECT_EQ(label->getParams()[0].tag, "&term3");
    EXPECT_EQ(label->getParams()[0].value, "Terms <b>of</b> Service");
    EXPECT_TRUE(label->getParams()[0].literal);

    // The text's parts, split at the separator.
    UIElement* list = at(popup, "Skin.Paper.Content.Scroller._container");
    ASSERT_NE(list, nullptr);
    int parts = 0;
    for (UIElement* child = list->getFirstChild(); child; child = child->getNext())
        ++parts;
    EXPECT_EQ(parts, 2);

    EXPECT_EQ(keyOf(at(popup, "Skin.Paper.Status")), "IDS_GDPR_INFO_WARNING");
    EXPECT_EQ(labelOf(at(popup, "Skin.Paper.Content.CheckBox.Button")), "IDS_GDPR_INFO_NOT_NOW");
    EXPECT_EQ(at(popup, "Skin.Paper.Close"), nullptr) << "no close button while agreements wait";
}

TEST_F(AgreementsPopup, OpenedAfterTheExpiryItOffersOnlyToLeave) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms, kPrivacy}, true, -60));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(keyOf(at(popup, "Skin.Paper.Status")), "<none>") << "no warning";
    EXPECT_EQ(labelOf(at(popup, "Skin.Paper.Content.CheckBox.Button")), "IDS_GDPR_INFO_EXIT_GAME");
    EXPECT_EQ(keyOf(at(popup, "Skin.Paper.Content.CheckBox.Label")), "IDS_GDPR_INFO_CHECK_BOX_2");
}

TEST_F(AgreementsPopup, TheExpiryPassingWhileOpenHidesTheWarningAndSwapsTheButton) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms}, true, 2));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    UIElement* status = at(popup, "Skin.Paper.Status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(keyOf(status), "IDS_GDPR_INFO_WARNING");
    EXPECT_TRUE(status->isVisible());
    ASSERT_GE(frames.pumpUntilReal([&] { return !status->isVisible(); }, 10000), 0);
    EXPECT_EQ(labelOf(at(popup, "Skin.Paper.Content.CheckBox.Button")), "IDS_GDPR_INFO_EXIT_GAME");
}

TEST_F(AgreementsPopup, TheCheckBoxLineGatesTheAcceptButton) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms, kPrivacy}, true, 3600));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    const auto accept = [&] { return at(popup, "Skin.Paper.Content.CheckBox.Accept"); };
    const auto line = [&] { return at(popup, "Skin.Paper.Content.CheckBox.Line"); };
    const auto marker = [&] { return at(popup, "Skin.Paper.Content.CheckBox.Marker"); };
    EXPECT_FALSE(isEnabled(accept()));
    EXPECT_FALSE(marker()->isVisible());
    test_support::tap(line());
    EXPECT_TRUE(popup->isTicked());
    EXPECT_TRUE(isEnabled(accept()));
    EXPECT_TRUE(marker()->isVisible());
    test_support::tap(line());
    EXPECT_FALSE(isEnabled(accept()));

    // Tabs in the order privacy policy, terms, 80 apart; another tab starts
    // unticked and one press ticks it.
    UIElement* tabs = at(popup, "Skin.Paper.Tabs");
    const glm::vec2 gap = tabs->getLastChild()->getPos() - tabs->getFirstChild()->getPos();
    EXPECT_EQ(gap.y, 80.0f);
    EXPECT_FALSE(tabs->getFirstChild()->findProp<UIPButton>()->isSelected());
    EXPECT_TRUE(tabs->getLastChild()->findProp<UIPButton>()->isSelected());
    test_support::tap(line());
    test_support::tap(tabs->getFirstChild());
    EXPECT_EQ(popup->getCurrentType(), AgreementType::PrivacyPolicy);
    EXPECT_FALSE(popup->isTicked());
    EXPECT_FALSE(isEnabled(accept()));
    test_support::tap(line());
    EXPECT_TRUE(isEnabled(accept()));

    test_support::tap(accept());
    EXPECT_FALSE(agreements::hasNewAgreements());
    EXPECT_NE(agreements::getAcceptTime(), 0u);
}

TEST_F(AgreementsPopup, ViewModeShowsTheAcceptDateAndACloseButton) {
    StoredAgreement accepted = kTerms;
    accepted.acceptedAt = 1765432100;
    ASSERT_NO_FATAL_FAILURE(prepare({accepted}, false, 3600));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    const UIPLocalizable* status = localizable(at(popup, "Skin.Paper.Status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getKey(), "IDS_GDPR_INFO_ACCEPT_DATE");
    ASSERT_EQ(status->getParams().size(), 1u);
    EXPECT_EQ(status->getParams()[0].value, ui_tools::dateToString(1765432100, true).data());
    EXPECT_EQ(at(popup, "Skin.Paper.Content.CheckBox"), nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.Close"), nullptr);
    pressBack();
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
}

TEST_F(AgreementsPopup, TheBackActionLeavesItOpen) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms}, true, 3600));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    pressBack();
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
}

} // namespace gdpr_popup_test
