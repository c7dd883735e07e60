// The mail feature in an entered context: the mailbox newest first, the
// collection of one mail and of all mails through the rewards' collector
// with the owner actions that report them, and the removal of the mails
// that are done.
#include "sources/Features/Mail/Api/MailLogic.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mail_logic_test {

using mail::api::MailLogic;

constexpr int64_t kNow = 1'767'744'000;

// A mail of the battle-pass kind sent at `sent`, with `gold` (none for 0).
std::string mailText(uint32_t id, int64_t sent, uint64_t gold = 0, bool read = false) {
    std::string text = "mails { mail_id: " + std::to_string(id) + " mail_type: BATTLE_PASS_REWARD " +
                       "sent_timestamp: " + std::to_string(sent) + (read ? " is_read: true" : "");
    if (gold)
        text += " reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                "amount: " +
                std::to_string(gold) + " } } }";
    return text + " }";
}

class MailLogicTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        MailLogic::registerFeature();
        // What the rewards logic would hand to the player's state.
        gameAPI::Reward::setCollector(
            [this](const gameAPI::Reward& reward) { collectedGold += goldOf(reward); });
        ASSERT_NO_FATAL_FAILURE(beginSession());
        GSProtocol::testing::setServerTime(kNow);
    }
    void TearDown() override {
        ContextTest::TearDown();
        gameAPI::Reward::setCollector(nullptr);
        MailLogic::registerFeature(false);
    }
    // Enters with the mailbox's mails (no mailbox at all for nullptr).
    MailLogic& enter(const char* mails) {
        proto_vantor::OwnerEnterResponse response;
        const std::string text = std::string("profile { player_info { account_id: \"me\" } } ") +
                                 (mails ? std::string("mailbox { ") + mails + " }" : "");
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response)) << text;
        enterOwner(response);
        GSProtocol::testing::setServerTime(kNow);
        game_test::takeActionTexts();
        return *MailLogic::get();
    }
    static std::vector<uint32_t> ids(const MailLogic& logic) {
        std::vector<uint32_t> out;
        for (const auto& mail : logic.getMails())
            out.push_back(mail->getId());
        return out;
    }
    static uint64_t goldOf(const gameAPI::Reward& reward) {
        uint64_t sum = 0;
        for (const auto& item : reward.getItems())
            sum += item.getCount();
        return sum;
    }

    uint64_t collectedGold = 0;
};

TEST_F(MailLogicTest, TheMailboxListsNewestFirstAndAFutureMailCountsAsNow) {
    const std::string mails =
        mailText(1, 100) + mailText(3, 300) + mailText(2, 200) + mailText(4, kNow + 500) + mailText(5, kNow);
    MailLogic& logic = enter(mails.c_str());
    EXPECT_EQ(ids(logic), (std::vector<uint32_t>{4, 5, 3, 2, 1}))
        << "4 and 5 tie at now, in the server's order";
    EXPECT_EQ(logic.findMail(2), logic.getMails()[3].get());
    EXPECT_EQ(logic.findMail(9), nullptr);
}

TEST_F(MailLogicTest, AnAbsentOrEmptyMailboxLoadsEmpty) {
    for (const char* mails : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(mails ? "empty" : "absent");
        MailLogic& logic = enter(mails);
        EXPECT_TRUE(logic.isLoaded());
        EXPECT_TRUE(logic.getMails().empty());
        gameAPI::context::stop();
        gameAPI::context::start();
    }
}

TEST_F(MailLogicTest, CollectingOneMailReadsItAndReportsByWhetherItCarriedItems) {
    const std::string mails = mailText(1, 100) + mailText(2, 200, 100) + mailText(3, 300, 0, true);
    MailLogic& logic = enter(mails.c_str());
    const struct {
        uint32_t id;
        uint64_t gold;
        std::vector<std::string> actions;
    } cases[] = {
        {1, 0, {"10.1 mail_id: 1"}},
        {2, 100, {"10.2 mail_ids: 2"}},
        {2, 0, {}}, // done now
        {3, 0, {}}, // read before
        {9, 0, {}}, // not listed
    };
    uint64_t expectedGold = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const gameAPI::Reward reward = logic.collectMail(c.id);
        EXPECT_EQ(goldOf(reward), c.gold);
        expectedGold += c.gold;
        EXPECT_EQ(collectedGold, expectedGold);
        EXPECT_EQ(game_test::takeActionTexts(), c.actions);
    }
    EXPECT_TRUE(logic.findMail(1)->isRead());
    EXPECT_TRUE(logic.findMail(2)->getReward().isCollected());
}

TEST_F(MailLogicTest, CollectingAllSumsTheMailsWithItemsAndLeavesTheOthersUnread) {
    const std::string mails =
        mailText(1, 100, 100) + mailText(2, 200) + mailText(3, 300, 100) + mailText(4, 400, 100, true);
    MailLogic& logic = enter(mails.c_str());
    const gameAPI::Reward total = logic.collectAll();
    ASSERT_EQ(total.getItems().size(), 1u) << "the two gold items merge";
    EXPECT_EQ(total.getItems()[0].getCount(), 200u);
    EXPECT_EQ(collectedGold, 200u);
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"10.2 mail_ids: 3 mail_ids: 1"});
    EXPECT_FALSE(logic.findMail(2)->isRead());

    EXPECT_TRUE(logic.collectAll().isEmpty());
    EXPECT_TRUE(game_test::takeActionTexts().empty()) << "nothing left to collect sends nothing";
}

TEST_F(MailLogicTest, RemovingTheDoneMailsKeepsTheOthersInOrderAndAlwaysReports) {
    const std::string mails = mailText(1, 100) + mailText(2, 200, 0, true) + mailText(3, 300);
    MailLogic& logic = enter(mails.c_str());
    logic.removeReadMails();
    EXPECT_EQ(ids(logic), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"10.3 "});
    logic.removeReadMails();
    EXPECT_EQ(ids(logic), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"10.3 "}) << "sent with nothing removed";
}

TEST_F(MailLogicTest, MailsOfUnknownKindsAreLeftOutWithOneReportAnAnswer) {
    // Kinds 0 ("not set") and 26 (past the last) between known ones, the
    // unknown ones the youngest.
    std::string mails = mailText(1, 100) + mailText(2, 200);
    for (uint32_t id = 10; id < 14; ++id)
        mails += "mails { mail_id: " + std::to_string(id) + " sent_timestamp: 900" +
                 (id % 2 ? " mail_type: 26" : "") + " }";
    const std::string report = "!\"Invalid \" \"Type\" \" enum value!!!\"";
    test_support::logs().expectLog(report);
    MailLogic& logic = enter(mails.c_str());
    EXPECT_EQ(test_support::logs().count(report), 1u);
    EXPECT_TRUE(test_support::logs().contains("4 mails of unknown kinds left out"));
    EXPECT_EQ(ids(logic), (std::vector<uint32_t>{2, 1}));
}

TEST_F(MailLogicTest, ALongMailboxKeepsItsYoungestMailsWithOneReport) {
    // Sent times out of order, mail i at second i, and one in the future.
    std::string mails;
    const int count = MailLogic::kMaxMails + 3;
    for (int i = 1; i <= count; ++i) {
        const int sent = i == 2 ? count + 1 : (i * 7) % count + 1;
        mails += mailText(static_cast<uint32_t>(i), i == 5 ? kNow + 100 : sent);
    }
    // An unknown kind younger than every other takes no kept place.
    mails += "mails { mail_id: 9999 mail_type: 0 sent_timestamp: " + std::to_string(kNow) + " }";
    test_support::logs().expectLog("!\"Invalid \" \"Type\" \" enum value!!!\"");
    const std::string report =
        test_support::checkReport("!\"knownMails\" \" greater than \" \"kMaxMails\"");
    test_support::logs().expectLog(report);
    MailLogic& logic = enter(mails.c_str());
    EXPECT_EQ(test_support::logs().count(report), 1u);
    ASSERT_EQ(logic.getMails().size(), static_cast<size_t>(MailLogic::kMaxMails));
    EXPECT_EQ(logic.getMails().front()->getId(), 5u) << "the future mail counts as now";
    int64_t oldestKept = kNow;
    for (const auto& mail : logic.getMails())
        oldestKept = std::min<int64_t>(oldestKept, mail->getSentTime());
    // The three oldest sent times, 1 to 3, are the ones dropped.
    EXPECT_EQ(oldestKept, 4);
}

TEST_F(MailLogicTest, MailsTiedAtTheCutAreKeptInTheServersOrder) {
    // The youngest mail first, then more mails of one sent time than places
    // are left: the earliest of them are kept.
    const auto count = static_cast<uint32_t>(MailLogic::kMaxMails + 2);
    std::string mails;
    for (uint32_t id = 1; id <= count; ++id)
        mails += mailText(id, id == 1 ? 600 : 500);
    test_support::logs().expectLog(
        test_support::checkReport("!\"knownMails\" \" greater than \" \"kMaxMails\""));
    MailLogic& logic = enter(mails.c_str());
    std::vector<uint32_t> expected;
    for (uint32_t id = 1; id <= static_cast<uint32_t>(MailLogic::kMaxMails); ++id)
        expected.push_back(id);
    EXPECT_EQ(ids(logic), expected);
}

} // namespace mail_logic_test
