// The mail record: kinds from the protocol, the keys and arguments of system
// mails, the languages of server-written notifications, and the read state.
#include "sources/Features/Mail/Api/Mail.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "sources/Context/Protocol/Proto/mail.pb.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ::mail::api::Mail;
using Type = Mail::Type;
using TextType = Mail::TextType;

constexpr const char* kInvalidType = "!\"Invalid \" \"Type\" \" enum value!!!\"";
constexpr const char* kGold = "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                              "amount: 5 } }";

Mail mailOf(const std::string& text) {
    proto_vantor::Mail message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    Mail mail;
    EXPECT_TRUE(mail.load(message));
    return mail;
}

std::string text(const String& value) {
    return value.data();
}

class MailRecord : public game_test::ContextTest {
protected:
    // Russian (1) besides English, as the server settings make it supported.
    void SetUp() override {
        gs_test::forcedLanguage() = 1;
        ContextTest::SetUp();
    }
};

TEST_F(MailRecord, KindsAreTheProtocolValueLessOneAndUnknownOnesFailToLoadUnreported) {
    const struct {
        int proto;
        Type kind;
    } cases[] = {
        {0, Type::Num},
        {1, Type::GameNotification},
        {2, Type::UpdateNotification},
        {24, Type::AlliancePlayerKick},
        {25, Type::AllianceWarReward},
        {26, Type::Num},
        {-1, Type::Num},
    };
    for (const auto& c : cases) {
        proto_vantor::Mail message;
        message.set_mail_id(9);
        message.set_mail_type(static_cast<proto_vantor::MailType>(c.proto));
        Mail mail;
        EXPECT_EQ(mail.load(message), c.kind != Type::Num) << c.proto;
        EXPECT_EQ(mail.getType(), c.kind) << c.proto;
        EXPECT_EQ(Mail::typeFromProto(c.proto), c.kind) << c.proto;
        EXPECT_EQ(mail.isSystemMail(), c.proto != 1 && c.proto != 2) << c.proto;
    }
    EXPECT_EQ(test_support::logs().count(kInvalidType), 0u) << "the mail logic reports the answer once";
}

TEST_F(MailRecord, SystemKeysUseTheKindsOwnPartsAndTheEventNumberWithoutFallback) {
    const struct {
        Type kind;
        TextType textType;
        const char* key;
    } keys[] = {
        {Type::OilBattlePassReward, TextType::Subject, "IDS_MAIL_OILPASS_REWARD_SUBJECT"},
        {Type::VipBattlePassReward, TextType::Body, "IDS_MAIL_VIP_BATTLEPASS_REWARD_BODY"},
        {Type::ContractSubscriptionDailyReward, TextType::FromWhom,
         "IDS_MAIL_SHOPS_CONTRACT_SUBSCRIPTION_REWARD_FROM_WHOM"},
        {Type::GoldBattlePassReward, TextType::Subject, "IDS_MAIL_GOLD_BATTLEPASS_REWARD_SUBJECT"},
        {Type::DailyLoginReward, TextType::Subject, "IDS_MAIL_DAILY_LOGIN_REWARD_SUBJECT"},
        {Type::GameNotification, TextType::Body, "IDS_MAIL__not_used_BODY"},
    };
    for (const auto& k : keys)
        EXPECT_EQ(text(Mail::getTextKey(k.kind, k.textType)), k.key);
    test_support::logs().expectLog(kInvalidType);
    test_support::logs().expectLog("!\"Invalid \" \"TextType\" \" enum value!!!\"");
    EXPECT_EQ(text(Mail::getTextKey(Type::Num, TextType::Body)), "");
    EXPECT_EQ(text(Mail::getTextKey(Type::DailyReward, TextType::Num)), "");

    // The event's own text; absent from the string tables, a key reads as itself.
    const Mail event =
        mailOf("mail_type: ACTIVITY_EVENT_REWARD mail_args { key: \"event_number\" value: \"3\" }");
    EXPECT_EQ(text(event.getSubject()), "Activity event 3 reward");
    EXPECT_EQ(text(event.getBodyKey()), "IDS_MAIL_ACTIVITY_EVENT_REWARD_BODY");
    const Mail unnamed =
        mailOf("mail_type: ACTIVITY_EVENT_REWARD mail_args { key: \"event_number\" value: \"77\" }");
    EXPECT_EQ(text(unnamed.getBody()), "IDS_MAIL_ACTIVITY_EVENT_REWARD_BODY_77");
}

TEST_F(MailRecord, ArgumentsAreTaggedParametersFoundByExactKey) {
    // The tags are replaced where the text names them.
    const Mail kick = mailOf("mail_type: ALLIANCE_PLAYER_KICK mail_args { key: \"&reason\" value: \"2\" } "
                             "mail_args { key: \"PLAYER\" value: \"<clr:red>\" } "
                             "subject { text: \"server text\" localization: english }");
    EXPECT_STREQ(kick.getArg("&reason"), "2");
    EXPECT_EQ(kick.getArg("&REASON"), nullptr);
    EXPECT_EQ(kick.getArg("reason"), nullptr);
    const std::string body = text(kick.getBody());
    EXPECT_EQ(body, "You were dismissed from the alliance for 2.") << "the argument replaced its tag";
    EXPECT_EQ(body.find("<clr:red>"), std::string::npos) << "a server value is never markup: " << body;
    EXPECT_EQ(text(kick.getSubject()), "Alliance player kick") << "server texts are not kept";
}

// A kick mail (its body names "&reason") of mail id 7 with `args` as its map.
Mail kickMail(const std::vector<std::pair<std::string, std::string>>& args,
              const std::string& more = std::string()) {
    proto_vantor::Mail message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "mail_id: 7 mail_type: ALLIANCE_PLAYER_KICK " + more, &message));
    for (const auto& [key, value] : args)
        (*message.mutable_mail_args())[key] = value;
    Mail mail;
    EXPECT_TRUE(mail.load(message));
    return mail;
}

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST_F(MailRecord, AMailKeepsTheArgumentsOfTheSmallestKeysUpToItsBound) {
    std::vector<std::pair<std::string, std::string>> args{{"&reason", "2"}};
    for (int i = 0; i < 99; ++i)
        args.emplace_back("&z" + std::to_string(10 + i), "v");
    const Mail mail = kickMail(args);
    EXPECT_TRUE(
        test_support::logs().contains("Mail 7: 36 of its 100 arguments are left out; a mail keeps 64"));
    EXPECT_STREQ(mail.getArg("&reason"), "2");
    EXPECT_STREQ(mail.getArg("&z63"), "v") << "the last of the 64 smallest keys";
    EXPECT_EQ(mail.getArg("&z64"), nullptr);
    EXPECT_EQ(text(mail.getBody()), "You were dismissed from the alliance for 2.");

    // A mail at its bound keeps every argument and says nothing.
    test_support::logs().clear();
    args.resize(Mail::kMaxArgs);
    EXPECT_STREQ(kickMail(args).getArg(args.back().first.c_str()), "v");
    EXPECT_FALSE(test_support::logs().contains("left out"));
}

TEST_F(MailRecord, TextsAndValuesLongerThanAMailShowsAreCutBetweenCodePoints) {
    // Two bytes a letter: a cut at an odd byte count would split one.
    const std::string letter = "\xD1\x8F";
    const Mail kick = kickMail({{"&reason", repeated(letter, 5000)}});
    EXPECT_TRUE(test_support::logs().contains("Mail 7: 1 of its argument values are cut to 8192 bytes"));
    EXPECT_EQ(std::string(kick.getArg("&reason")), repeated(letter, 4096));
    const std::string opening = "You were dismissed from the alliance for ";
    ASSERT_EQ(opening.size() % 2, 1u);
    const std::string body = text(kick.getBody());
    EXPECT_EQ(body, opening + repeated(letter, (Mail::kMaxBodyBytes - opening.size()) / 2));
    EXPECT_TRUE(test_support::logs().contains("Mail 7: its BODY text of " +
                                              std::to_string(opening.size() + 8192 + 1) +
                                              " bytes is cut to " + std::to_string(body.size())));

    const Mail notice = mailOf("mail_id: 8 mail_type: GAME_NOTIFICATION subject { text: \"" +
                               repeated(letter, 300) + "\" localization: english } body { text: \"" +
                               repeated("b", 9000) + "\" localization: english }");
    EXPECT_EQ(text(notice.getSubject()), repeated(letter, 128));
    EXPECT_EQ(text(notice.getBody()), repeated("b", 8192));
    EXPECT_TRUE(test_support::logs().contains("Mail 8: 1 of its SUBJECT texts are cut to 256 bytes"));
    EXPECT_TRUE(test_support::logs().contains("Mail 8: 1 of its BODY texts are cut to 8192 bytes"));

    // Only the first text of a language shows: more texts than languages
    // are left unread.
    std::string many = "mail_id: 9 mail_type: GAME_NOTIFICATION ";
    for (int i = 0; i < 30; ++i)
        many += "subject { text: \"s" + std::to_string(i) +
                "\" localization: " + (i % 10 == 3 ? "english" : "german") + " } ";
    EXPECT_EQ(text(mailOf(many).getSubject()), "s3");
    EXPECT_TRUE(test_support::logs().contains("Mail 9: of its 30 SUBJECT texts it keeps the first 19"));
}

TEST_F(MailRecord, ArgumentValuesAreShownAsWrittenWithoutFillingPlaceholdersInThem) {
    // A value naming another argument's tag, and one of no key naming the
    // body's own: neither is filled, so no answer makes its text grow.
    const Mail kick = kickMail({{"&reason", "&name"}, {"&name", "Bob"}, {"", "[img:x]&reason "}});
    EXPECT_EQ(text(kick.getBody()), textRenderer::escapeMarkup("[img:x]&reason ") +
                                        "You were dismissed from the alliance for &name.");
}

TEST_F(MailRecord, NotificationsPickTheLanguageThenEnglishElseReportEmpty) {
    const Mail both = mailOf("mail_type: GAME_NOTIFICATION subject { text: \"Hello\" localization: english } "
                             "subject { text: \"Privet\" localization: russian } "
                             "body { text: \"Body\" localization: english }");
    const Mail german =
        mailOf("mail_type: UPDATE_NOTIFICATION subject { text: \"Hallo\" localization: german }");
    ASSERT_TRUE(localization::setLanguage(1, false));
    EXPECT_EQ(text(both.getSubject()), "Privet");
    EXPECT_EQ(text(both.getBody()), "Body");
    test_support::logs().expectLog("!\"Fail to get text for mail!\"");
    EXPECT_EQ(text(german.getSubject()), "") << "neither Russian nor English";
    ASSERT_TRUE(localization::setLanguage(localization::kEnglish, false));
    EXPECT_EQ(text(both.getSubject()), "Hello");
    EXPECT_TRUE(test_support::logs().contains("Type: 1"));
}

TEST_F(MailRecord, SubjectAndBodyAreHeldApart) {
    const Mail reward = mailOf("mail_type: DAILY_REWARD");
    const String subject = reward.getSubject();
    const String body = reward.getBody();
    EXPECT_EQ(text(subject), "Daily reward");
    EXPECT_EQ(text(body), "Daily reward: see what this mail brings you.");
}

TEST_F(MailRecord, ACollectedRewardReadsAsReadAndReadingWithoutItemsOnlyMarks) {
    EXPECT_TRUE(
        mailOf(std::string("mail_type: DAILY_REWARD reward { ") + kGold + " is_collected: true }").isRead());
    EXPECT_FALSE(mailOf("mail_type: DAILY_REWARD reward { is_collected: true }").isRead());
    EXPECT_TRUE(mailOf("mail_type: DAILY_REWARD is_read: true").isRead());

    Mail plain = mailOf("mail_type: WEEKLY_REWARD");
    EXPECT_FALSE(plain.isRead());
    plain.read();
    EXPECT_TRUE(plain.isRead());
    EXPECT_TRUE(plain.getReward().isEmpty());
}

TEST_F(MailRecord, TheMailboxOwnersMailsLoadByKindWithTextsOnlyForNotifications) {
    const proto_vantor::OwnerEnterResponse owner =
        game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("mailbox.textproto");
    ASSERT_EQ(owner.mailbox().mails_size(), 25);
    ASSERT_TRUE(localization::setLanguage(1, false));
    for (const proto_vantor::Mail& message : owner.mailbox().mails()) {
        const int proto = message.mail_type();
        SCOPED_TRACE(proto);
        Mail mail;
        ASSERT_TRUE(mail.load(message));
        EXPECT_EQ(mail.getType(), Type(proto - 1));
        EXPECT_STREQ(mail.getArg("&reason"), "2");
        const std::string body = text(mail.getBody());
        if (mail.isSystemMail())
            EXPECT_TRUE(!body.empty() && body.find("body") == std::string::npos)
                << "its kind's text, not the server's: " << body;
        else
            EXPECT_EQ(body, "Tekst body " + std::to_string(proto)) << "the Russian text";
    }
}

} // namespace
