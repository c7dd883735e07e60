// The support links on an entered owner context: the mail's subject and body
// as the platform receives them, the alert that names the configured mailbox
// when the device has no mail, the distribution codes that hide the button,
// and the two pages.
#include "sources/Tools/Player/support_tools.h"

#include "TolmarEngine/native/platform.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

namespace support_tools_test {

struct Mail {
    std::string to, subject, body;
};
std::vector<Mail> gMails;
std::vector<std::string> gAlerts;
std::vector<std::string> gOpened;
bool gCanMail = true;
int gDistribution = 0;

bool composeMail(const char* to, const char* subject, const char* body) {
    if (!gCanMail)
        return false;
    gMails.push_back({to, subject, body});
    return true;
}
void showAlert(const char* title, const char* message, platform::AlertCallback) {
    gAlerts.push_back(std::string(title) + "|" + message);
}
void openURL(const char* url) {
    gOpened.emplace_back(url);
}
void distribution(int* code) {
    if (gDistribution >= 0)
        *code = gDistribution;
}

class SupportTools : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        gMails.clear();
        gAlerts.clear();
        gOpened.clear();
        gCanMail = true;
        gDistribution = 0;
        platform::install::composeMail(composeMail);
        platform::install::showAlert(showAlert);
        platform::install::openURL(openURL);
        platform::install::getWebPublisher(distribution);
        support_tools::setAddresses({"help@example.test", "https://example.test/privacy", "https://example.test/terms"});
        beginSession();
    }
    void TearDown() override {
        support_tools::setAddresses({});
        ContextTest::TearDown();
    }
    void enterAs(bool buyer) {
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_player_info()->set_name("Rook & <b>Pawn</b>");
        response.mutable_profile()->mutable_player_info()->set_is_buyer(buyer);
        enterOwner(response);
    }
};

TEST_F(SupportTools, AMailForANonPayerHasNoVipMarkAndCarriesTheDetails) {
    enterAs(false);
    EXPECT_TRUE(support_tools::sendSupportMail());
    ASSERT_EQ(gMails.size(), 1u);
    EXPECT_EQ(gMails[0].to, "help@example.test");
    EXPECT_EQ(gMails[0].subject, "Support request (KRU v2.12.72)");
    const std::string& body = gMails[0].body;
    EXPECT_EQ(body.rfind("\n\n\n\nPlease describe your problem:\nDevice and game details for our support team:\n"
                         "System info: Test Phone 9, Linux(v6.1)(ios)(rev.3818)(29.09.25 11:38)\n(",
                         0),
              0u)
        << body;
    EXPECT_NE(body.find(")\n(Rook & <b>Pawn</b>)"), std::string::npos) << body;
}

TEST_F(SupportTools, APayerIsMarkedVip) {
    enterAs(true);
    EXPECT_TRUE(support_tools::sendSupportMail());
    ASSERT_EQ(gMails.size(), 1u);
    EXPECT_EQ(gMails[0].subject, "VIP Support request (KRU v2.12.72)");
}

TEST_F(SupportTools, WithoutMailTheAlertNamesTheConfiguredAddress) {
    enterAs(false);
    gCanMail = false;
    EXPECT_FALSE(support_tools::sendSupportMail());
    EXPECT_EQ(gAlerts, (std::vector<std::string>{"|No mail account is set up. Please write to help@example.test."}));
}

TEST_F(SupportTools, TheButtonIsHiddenForSomeDistributions) {
    for (const auto& [code, available] : std::vector<std::pair<int, bool>>{
             {-1, true}, {0, true}, {1, true}, {2, false}, {5, false}, {15, false}, {16, false}, {17, true}}) {
        gDistribution = code;
        EXPECT_EQ(support_tools::isSupportAvailable(), available) << code;
    }
}

TEST_F(SupportTools, ThePagesOpenTheirAddresses) {
    EXPECT_TRUE(support_tools::openPrivacyPolicy());
    EXPECT_TRUE(support_tools::openRenewalAgreement());
    EXPECT_EQ(gOpened, (std::vector<std::string>{"https://example.test/privacy", "https://example.test/terms"}));
}

} // namespace support_tools_test
