// The mail popups over an entered mailbox: the empty list, the rows' cards,
// opening a mail from its row (read as it opens, collected by its get
// button, or left alone by its close button), the kick reasons, the expiry
// line, the update address, and deleting while the list scrolls.
#include "tests/sources/Features/Mail/UI/mail_popups_fixture.h"

#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/platform.h"
#include "tests/support/game/ui_dump.h"

namespace mail_ui_test {
namespace {

using mail::ui::MailContentPopup;
using mail::ui::MailListPopup;
using mail::ui::MailRewardPopup;

std::vector<std::string> gOpenedUrls;
void recordUrl(const char* url) {
    gOpenedUrls.emplace_back(url);
}

TEST_F(MailPopupsTest, AnEmptyMailboxShowsOnlyTheEmptyTextAndItsButtonsShowNothing) {
    ASSERT_NO_FATAL_FAILURE(enter(""));
    PopupPage* list = show(MailListPopup::getPageName());
    ASSERT_NE(list, nullptr);
    UIElement* scroller = list->getRoot()->getChildByPath("Skin.Paper.Scroller");
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(labels(scroller), std::vector<std::string>{"IDS_MAIL_LIST_EMPTY"});
    for (const char* button : {"Skin.DeleteAll", "Skin.CollectAll"}) {
        SCOPED_TRACE(button);
        test_support::tapOnScreen(list->getRoot()->getChildByPath(button));
        runFrames(5);
        EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(MailPopupsTest, ARowShowsAtMostFourCardsAndCountsTheRest) {
    const struct {
        int items;
        int cards;
        const char* more;
    } cases[] = {{7, 4, "+3"}, {4, 4, nullptr}, {0, 0, nullptr}};
    std::string mails;
    for (uint32_t i = 0; i < std::size(cases); ++i)
        mails += mail(i + 1, "BATTLE_PASS_REWARD", cases[i].items ? reward(cases[i].items) : "");
    ASSERT_NO_FATAL_FAILURE(enter(mails));
    PopupPage* list = show(MailListPopup::getPageName());
    ASSERT_NE(list, nullptr);
    const std::vector<UIElement*> shown = rows(list);
    ASSERT_EQ(shown.size(), std::size(cases));
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(cases[i].items);
        EXPECT_EQ(cardCount(shown[i]), cases[i].cards);
        const UIElement* more = shown[i]->findChild("More");
        EXPECT_EQ(more ? labels(more) : std::vector<std::string>{},
                  cases[i].more ? std::vector<std::string>{cases[i].more} : std::vector<std::string>{});
    }
}

TEST_F(MailPopupsTest, AnUnreadNotificationWithoutRewardIsReadAsItOpensAndItsRowTurnsRead) {
    ASSERT_NO_FATAL_FAILURE(enter(mail(5, "GAME_NOTIFICATION")));
    PopupPage* list = show(MailListPopup::getPageName());
    ASSERT_EQ(rows(list).size(), 1u);
    EXPECT_FLOAT_EQ(rows(list)[0]->getAlpha(), 1.0f);
    test_support::tapOnScreen(rows(list)[0]);
    runFrames(90);
    PopupPage* content = top();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(std::string(content->getName().data()), MailContentPopup::getPageName());
    EXPECT_EQ(sent(), std::vector<std::string>{"10.1 mail_id: 5"});
    EXPECT_TRUE(hasLabel(content->getRoot()->getChildByPath("Skin.Get"), "IDS_COMMON_BUTTON_OK"));
    // The popup's own close cross, not its button.
    content->close();
    runFrames(60);
    ASSERT_EQ(top(), list);
    EXPECT_FLOAT_EQ(rows(list)[0]->getAlpha(), 0.5f);
    EXPECT_NE(ui_test::dump(rows(list)[0]->getChild("MailIcon")).find("image{mail_open}"), std::string::npos);
}

TEST_F(MailPopupsTest, ClosingAnUnreadRewardMailCollectsNothingAndItsGetCollects) {
    ASSERT_NO_FATAL_FAILURE(enter(mail(7, "DAILY_REWARD", reward(2))));
    PopupPage* list = show(MailListPopup::getPageName());
    test_support::tapOnScreen(rows(list)[0]);
    runFrames(90);
    PopupPage* detail = top();
    ASSERT_NE(detail, list);
    EXPECT_EQ(std::string(detail->getName().data()), MailRewardPopup::getPageName());
    EXPECT_TRUE(hasLabel(detail->getRoot()->getChildByPath("Skin.Get"), "IDS_COMMON_BUTTON_GET"));
    detail->close();
    runFrames(60);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(collected, 0);
    EXPECT_FALSE(MailLogic::get()->findMail(7)->isRead());
    EXPECT_FLOAT_EQ(rows(list)[0]->getAlpha(), 1.0f);

    test_support::tapOnScreen(rows(list)[0]);
    runFrames(90);
    test_support::tapOnScreen(top()->getRoot()->getChildByPath("Skin.Get"));
    runFrames(60);
    EXPECT_EQ(sent(), std::vector<std::string>{"10.2 mail_ids: 7"});
    EXPECT_EQ(collected, 1);
    ASSERT_EQ(game_test::RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(game_test::RecordingPopup::opened()[0].first, "RewardPopup");
    EXPECT_TRUE(game_test::RecordingPopup::opened()[0].second.holds<gameAPI::Reward>());
    EXPECT_FLOAT_EQ(rows(list)[0]->getAlpha(), 0.5f);
}

TEST_F(MailPopupsTest, AReadMailShowsCloseAndGreyCardsAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(enter(mail(3, "GAME_NOTIFICATION", reward(1) + " is_read: true") +
                                  mail(4, "DAILY_REWARD", reward(1) + " is_read: true")));
    const struct {
        uint32_t id;
        const char* popup;
    } cases[] = {{3u, MailContentPopup::kPageName}, {4u, MailRewardPopup::kPageName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        PopupPage* detail = show(c.popup, Page::Params(UniParam<1024u>(c.id)));
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(hasLabel(detail->getRoot()->getChildByPath("Skin.Close"), "IDS_COMMON_BUTTON_CLOSE"));
        UIElement* cards = detail->getRoot()->findChild("Reward");
        ASSERT_NE(cards, nullptr);
        EXPECT_FLOAT_EQ(cards->getSaturation(), 0.0f);
        test_support::tapOnScreen(detail->getRoot()->getChildByPath("Skin.Close"));
        runFrames(60);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(MailPopupsTest, ADetailPopupOpensOnlyForAListedMailId) {
    ASSERT_NO_FATAL_FAILURE(enter(mail(3, "GAME_NOTIFICATION")));
    test_support::logs().expectLog("Popup creating failed");
    for (const char* name : {MailContentPopup::kPageName, MailRewardPopup::kPageName}) {
        PopupPage::show(name, Page::Params(UniParam<1024u>(4u)), nullptr);
        runFrames(5);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u) << name;
    }
}

TEST_F(MailPopupsTest, TheSeasonWinnerShowsTheBadgeWithoutCardsAndItsGetStillCollects) {
    ASSERT_NO_FATAL_FAILURE(enter(mail(9, "RATING_ARENA_SEASON_WINNER", reward(3))));
    PopupPage* detail = show(MailRewardPopup::getPageName(), Page::Params(UniParam<1024u>(9u)));
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(detail->getRoot()->findChild("Badge"), nullptr);
    EXPECT_EQ(detail->getRoot()->findChild("Reward"), nullptr);
    test_support::tapOnScreen(detail->getRoot()->getChildByPath("Skin.Get"));
    runFrames(60);
    EXPECT_EQ(sent(), std::vector<std::string>{"10.2 mail_ids: 9"});
    ASSERT_EQ(game_test::RecordingPopup::opened().size(), 1u);
}

TEST_F(MailPopupsTest, AKickMailNamesItsReasonAndAnyOtherValueLowActivity) {
    EXPECT_STREQ(mail::ui::lib::kickReasonKey("3"), "IDS_ALLIANCES_DISMISS_REASON_BEHAVIOR");
    EXPECT_STREQ(mail::ui::lib::kickReasonKey("2"), "IDS_ALLIANCES_DISMISS_REASON_LEVEL");
    for (const char* reason : {"0", "1", "4", "-1", "x", "3x", "", "99999999999999999999"})
        EXPECT_STREQ(mail::ui::lib::kickReasonKey(reason), "IDS_ALLIANCES_DISMISS_REASON_ACTIVITY") << reason;
    EXPECT_STREQ(mail::ui::lib::kickReasonKey(nullptr), "IDS_ALLIANCES_DISMISS_REASON_ACTIVITY");

    const struct {
        const char* arg;
        const char* shown;
    } mails[] = {{"mail_args { key: \"&reason\" value: \"3\" }", "bad behaviour"},
                 {"mail_args { key: \"&reason\" value: \"4\" }", "low activity"},
                 {"", "low activity"}};
    std::string box;
    for (uint32_t i = 0; i < std::size(mails); ++i)
        box += mail(i + 1, "ALLIANCE_PLAYER_KICK", mails[i].arg);
    ASSERT_NO_FATAL_FAILURE(enter(box));
    for (uint32_t i = 0; i < std::size(mails); ++i) {
        SCOPED_TRACE(mails[i].arg);
        PopupPage* detail = show(MailRewardPopup::getPageName(), Page::Params(UniParam<1024u>(i + 1)));
        ASSERT_NE(detail, nullptr);
        const UIPText* body = detail->getRoot()->findChild("Body")->findProp<UIPText>();
        EXPECT_EQ(body->getText(),
                  std::string("You were dismissed from the alliance for ") + mails[i].shown + ".");
        detail->closeImmediately();
        runFrames(5);
    }
}

TEST_F(MailPopupsTest, TheExpiryLineNamesTheLargestWholeUnitAndNeverLessThanAMinute) {
    const struct {
        int64_t seconds;
        const char* shown;
    } cases[] = {{30, "1 "},    {-5, "1 "},   {60, "1 "},     {119, "1 "},
                 {3599, "59 "}, {3600, "1 "}, {86399, "23 "}, {86400 * 3 + 5, "3 "}};
    for (const auto& c : cases)
        EXPECT_EQ(mail::ui::lib::timeLeftText(c.seconds).rfind(c.shown, 0), 0u) << c.seconds;
    EXPECT_NE(mail::ui::lib::timeLeftText(30), mail::ui::lib::timeLeftText(3600)) << "minutes against hours";
    EXPECT_NE(mail::ui::lib::timeLeftText(3600), mail::ui::lib::timeLeftText(86400)) << "hours against days";
}

TEST_F(MailPopupsTest, TheUpdateButtonOpensOnlyHttpAddressesAndAlwaysCollectsAndCloses) {
    platform::install::openURL(recordUrl);
    const struct {
        const char* url;
        bool opened;
    } cases[] = {{"https://store.example.test/app", true},
                 {"http://store.example.test/app", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"market://details?id=x", false},
                 {"", false}};
    std::string mails;
    for (uint32_t i = 0; i < std::size(cases); ++i)
        mails +=
            mail(i + 1, "UPDATE_NOTIFICATION",
                 std::string("mail_args { key: \"store_url_for_update\" value: \"") + cases[i].url + "\" }");
    ASSERT_NO_FATAL_FAILURE(enter(mails));
    for (uint32_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        gOpenedUrls.clear();
        PopupPage* detail = show(MailContentPopup::getPageName(), Page::Params(UniParam<1024u>(i + 1)));
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(sent().empty()) << "an update notice waits for its button";
        test_support::tapOnScreen(detail->getRoot()->getChildByPath("Skin.Update"));
        runFrames(60);
        EXPECT_EQ(gOpenedUrls,
                  cases[i].opened ? std::vector<std::string>{cases[i].url} : std::vector<std::string>{});
        EXPECT_EQ(sent(), std::vector<std::string>{"10.1 mail_id: " + std::to_string(i + 1)});
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    }
    platform::install::openURL(nullptr);
}

TEST_F(MailPopupsTest, ServerTextsAreShownAsWritten) {
    ASSERT_NO_FATAL_FAILURE(enter("mails { mail_id: 4 mail_type: GAME_NOTIFICATION subject { text: "
                                  "\"<clr:FF0000>Hi\" localization: english }"
                                  " body { text: \"[img:gold] body\" localization: english } from_whom { "
                                  "text: \"[templ:x]\" localization: english } }"));
    PopupPage* detail = show(MailContentPopup::getPageName(), Page::Params(UniParam<1024u>(4u)));
    ASSERT_NE(detail, nullptr);
    // Each drawn through the markup escape, never parsed as written.
    for (const char* text : {"<clr:FF0000>Hi", "[img:gold] body"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(textRenderer::escapeMarkup(text), text);
        EXPECT_TRUE(hasLabel(detail->getRoot(), textRenderer::escapeMarkup(text)));
    }
    const UIPText* sender = detail->getRoot()->findChild("Sender")->findProp<UIPText>();
    EXPECT_NE(sender->getText().find(textRenderer::escapeMarkup("[templ:x]")), std::string::npos)
        << sender->getText();
}

TEST_F(MailPopupsTest, DeletingTheReadMailsWithTheListOpenThenScrollingRebuildsFromTheLiveList) {
    std::string mails;
    for (uint32_t id = 1; id <= 12; ++id)
        mails += mail(id, "BATTLE_PASS_REWARD", id % 2 ? " is_read: true" : reward(1));
    ASSERT_NO_FATAL_FAILURE(enter(mails));
    PopupPage* list = show(MailListPopup::getPageName());
    ASSERT_FALSE(rows(list).empty());
    test_support::tapOnScreen(list->getRoot()->getChildByPath("Skin.DeleteAll"));
    runFrames(90);
    PopupPage* dialog = top();
    ASSERT_NE(dialog, list);
    EXPECT_TRUE(hasLabel(dialog->getRoot(), "IDS_MAIL_DELETE_ALL_TEXT"));
    UIElement* remove = nullptr;
    for (UIElement* elem : {dialog->getRoot()}) {
        std::vector<UIElement*> pending{elem};
        while (!pending.empty() && !remove) {
            UIElement* e = pending.back();
            pending.pop_back();
            if (e->findProp<UIPButton>() && hasLabel(e, "IDS_COMMON_BUTTON_DELETE"))
                remove = e;
            for (UIElement* child = e->getFirstChild(); child; child = child->getNext())
                pending.push_back(child);
        }
    }
    ASSERT_NE(remove, nullptr);
    test_support::tapOnScreen(remove);
    runFrames(60);
    EXPECT_EQ(sent(), std::vector<std::string>{"10.3 "});
    EXPECT_EQ(MailLogic::get()->getMails().size(), 6u);
    UIPDynamicScroller* scroller =
        list->getRoot()->getChildByPath("Skin.Paper.Scroller")->findProp<UIPDynamicScroller>();
    for (int step = 0; step < 20; ++step) {
        scroller->scroll({0.0f, -60.0f});
        frame();
    }
    for (UIElement* row : rows(list))
        EXPECT_FLOAT_EQ(row->getAlpha(), 1.0f) << "only unread mails are left";
    EXPECT_LE(scroller->getLastIndex(), 5);
}

} // namespace
} // namespace mail_ui_test
