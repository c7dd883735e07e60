#include "TolmarEngine/native/common/account.h"

#include "TolmarEngine/native/common/game_center.h"
#include "tests/TolmarEngine/native/common/account_harness.h"
#include "tests/TolmarEngine/native/oracle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace account_test;
using test_support::logs;

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string argOf(const gs_protocol::Request& request, const std::string& key) {
    for (const auto& arg : request.args())
        if (arg.key() == key)
            return arg.value();
    return "<missing>";
}

std::vector<std::string> argKeys(const gs_protocol::Request& request) {
    std::vector<std::string> keys;
    for (const auto& arg : request.args())
        keys.push_back(arg.key());
    return keys;
}

class AccountFile : public AccountTest {};

TEST_F(AccountFile, SizeControlSumAndDataRulesDecideWhetherTheFileCounts) {
    const std::string valid = scrambledFile(payloadWithId("acc-7"));
    struct Case {
        const char* name;
        std::string bytes;
        const char* log;
    };
    const Case cases[] = {
        {"48 bytes", valid.substr(0, 48), "Fail to load Account ID from file, it's corrupted!"},
        // 49 bytes pass the size rule and fail only the control sum.
        {"49 bytes", valid.substr(0, 49), "Fail to load Account ID from file, invalid control summ!"},
        {"byte 32 not 0", scrambledFile(payloadWithId("acc-7"), '!'),
         "Fail to load Account ID from file, invalid control summ!"},
        {"payload not a property list", scrambledFile(std::string(40, 'x')),
         "Fail to load Account ID from file, invalid data!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(home.file("z"), c.bytes);
        logs().expectLog(c.log);
        start();
        EXPECT_TRUE(logs().contains(c.log));
        EXPECT_TRUE(account::isNewAccount());
        EXPECT_FALSE(account::isExistedEarlier());
        // Without an id the server is asked for one.
        EXPECT_TRUE(endsWith(startedPath(), "proto_gs_api/credentials/init/generate"));
        app::shutdown();
        logs().clear();
    }

    writeBytes(home.file("z"), valid);
    start();
    EXPECT_FALSE(account::isNewAccount());
    EXPECT_TRUE(account::isExistedEarlier());
    EXPECT_STREQ(account::getAccountId().data(), "acc-7");
}

TEST_F(AccountFile, ServiceEntriesLoadAsConnectedOnlyWhenTrueAndOnlyConnectedAreSaved) {
    answerFile(binaryPayload([](plist::Elem root) {
        root.addString("AccountID", "acc-1");
        plist::Elem services = root.addDict("Services");
        services.addBool("GameCenter", true);
        services.addBool("Facebook", false);
        services.addString("VK", "true");
        plist::Elem kongregate = services.addDict("Kongregate");
        kongregate.addBool("connected", true);
        kongregate.addString("user_name", "Kong");
        plist::Elem telegram = services.addDict("Telegram");
        telegram.addBool("connected", false);
    }));
    start();

    EXPECT_EQ(account::getServiceState(account::GameCenter), account::Connected);
    EXPECT_STREQ(account::getServiceUserName(account::GameCenter), "");
    EXPECT_EQ(account::getServiceState(account::Kongregate), account::Connected);
    EXPECT_STREQ(account::getServiceUserName(account::Kongregate), "Kong");
    for (int service : {account::Facebook, account::VK, account::Telegram, account::Yandex})
        EXPECT_EQ(account::getServiceState(service), account::Disconnected)
            << account::getServiceName(service);

    // A signed-out service is saved away; the rest stay as loaded.
    EXPECT_TRUE(account::signOutService(account::Kongregate));
    app::shutdown();
    start();
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::Connected);
    EXPECT_EQ(account::getServiceState(account::Kongregate), account::Disconnected);
    EXPECT_STREQ(account::getAccountId().data(), "acc-1");
}

TEST_F(AccountFile, WrittenFileUnscramblesToItsControlSumAndIsPrivate) {
    start();
    answer(
        plistAnswer("<dict><key>id</key><string>acc-python</string><key>existEarlier</key><true/></dict>"));
    ASSERT_STREQ(account::getAccountId().data(), "acc-python");

    struct stat info {};
    ASSERT_EQ(stat(home.file("z").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::string script =
        "import hashlib,sys\n"
        "b=bytearray(open(sys.argv[1],'rb').read())\n"
        "for i in range(len(b)-1,0,-1): b[i]^=b[i-1]\n"
        "b[0]^=" +
        std::to_string(account::kFileScrambleByte) +
        "\n"
        "ok=b[32]==0 and bytes(b[:32]).decode()==hashlib.md5(bytes(b[33:])).hexdigest()\n"
        "print('ok' if ok and b'acc-python' in bytes(b[33:]) else 'bad')\n";
    writeBytes(home.file("check.py"), script);
    EXPECT_EQ(oracle::run(oracle::python() + " " + home.file("check.py") + " " + home.file("z")).out, "ok\n");
}

std::string& webAccountName() {
    static std::string name;
    return name;
}

TEST_F(AccountFile, AWebAccountNameIsUsedOnlyAsOnePlainComponent) {
    const auto install = [] {
        platform::install::getWebAccountFileName([](String& out) {
            out = webAccountName().c_str();
            return true;
        });
    };
    platformSlots.push_back(install);
    install();
    writeBytes(home.file("z"), scrambledFile(payloadWithId("acc-z")));

    // The default file is taken over under the web name.
    webAccountName() = "guest_7";
    start();
    EXPECT_STREQ(account::getAccountId().data(), "acc-z");
    EXPECT_EQ(oracle::readFile(home.file("_guest_7")), oracle::readFile(home.file("z")));
    app::shutdown();

    webAccountName() = "../evil";
    logs().expectLog("web account file name refused: not one plain path component");
    start();
    EXPECT_STREQ(account::getAccountId().data(), "acc-z");
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/../evil"));
}

class Authenticate : public AccountTest {};

TEST_F(Authenticate, AnIdFromTheFileIsSentAtOnceWithoutAPost) {
    answerFile(payloadWithId("acc-2"));
    start();
    pump();
    EXPECT_EQ(transport().starts, 0);
    EXPECT_GE(events.accountIdSet, 1);
    EXPECT_TRUE(account::hasAccountId());
    const int before = events.accountIdSet;
    EXPECT_TRUE(account::authenticate());
    EXPECT_EQ(events.accountIdSet, before + 1);
    EXPECT_EQ(transport().starts, 0);
}

TEST_F(Authenticate, TheServersIdIsTakenSavedAndLoggedRedacted) {
    start();
    answer(plistAnswer("<dict><key>id</key><string>abcdef123456</string></dict>"));
    EXPECT_STREQ(account::getAccountId().data(), "abcdef123456");
    EXPECT_FALSE(account::isExistedEarlier());
    EXPECT_TRUE(logs().contains("Authenticate success, get player ID = 'abcd... (12 chars)'"));
    EXPECT_FALSE(logs().contains("abcdef123456"));
    // The next request carries the account.
    GSProtocol::makeRequest("proto_gs_api/x", GSProtocol::KeyValues{}, GSProtocol::getDefaultQueue());
    const gs_protocol::Request sent = gs_test::sentEnvelope(started());
    EXPECT_EQ(sent.client_info().account().id(), "abcdef123456");
}

TEST_F(Authenticate, AnErrorWithoutIdLeavesTheAccountEmptyAndCallsTheFailedCallback) {
    start();
    int failedCalls = 0;
    account::setAuthenticateFailedCallback([&] { ++failedCalls; });
    const int before = events.accountIdSet;
    logs().expectLog("AUTHENTICATE ERROR: 'banned'");
    answer(plistAnswer("<dict><key>error</key><string>banned</string></dict>"));
    EXPECT_TRUE(logs().contains("AUTHENTICATE ERROR: 'banned'"));
    EXPECT_FALSE(account::hasAccountId());
    EXPECT_EQ(events.accountIdSet, before + 1);
    EXPECT_EQ(failedCalls, 1);
}

TEST_F(Authenticate, AFailedRequestMakesTheDeviceIdTheAccountId) {
    start();
    int failedCalls = 0;
    account::setAuthenticateFailedCallback([&] { ++failedCalls; });
    const GSProtocol::RequestHandle request = started();
    transport().finish(request, 0, 200, errorAnswer(500, "down"));
    pump();
    EXPECT_STREQ(account::getAccountId().data(), gs_test::kDeviceId);
    EXPECT_EQ(failedCalls, 1);
    // Kept for the next start.
    app::shutdown();
    start();
    pump();
    EXPECT_EQ(transport().starts, 0);
    EXPECT_STREQ(account::getAccountId().data(), gs_test::kDeviceId);
}

std::string payloadWithServices(const char* id, std::initializer_list<const char*> connected) {
    return binaryPayload([&](plist::Elem root) {
        root.addString("AccountID", id);
        plist::Elem services = root.addDict("Services");
        for (const char* name : connected)
            services.addBool(name, true);
    });
}

class Services : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        gameCenter = &FakeGameCenter::install();
        platformSlots.push_back(&FakeGameCenter::installSlots);
        gameCenter->signedIn = true;
        gameCenter->playerId = "G:1";
        gameCenter->playerName = "Zo\xC3\xAB";
    }
    void startWith(const std::string& payload) {
        answerFile(payload);
        start();
        pump();
    }
    FakeGameCenter* gameCenter = nullptr;
};

TEST_F(Services, ConnectAnswersDecideTheStateAndTheAccountId) {
    struct Case {
        const char* answer;
        account::ServiceState state;
        const char* accountId;
    };
    const Case cases[] = {
        {"<key>result</key><string>success_connect</string>", account::Connected, "acc-1"},
        {"<key>result</key><string>success_rewrite</string>", account::Connected, "acc-1"},
        {"<key>result</key><string>already_connect</string>", account::Connected, "acc-1"},
        {"<key>result</key><string>new_empty_reference</string>", account::Connected, ""},
        {"<key>exists_account_id</key><string>acc-9</string><key>result</key>"
         "<string>reference_already_exists</string>",
         account::Connected, "acc-9"},
        {"<key>result</key><string>reference_already_exists</string>", account::Disconnected, "acc-1"},
        {"<key>result</key><string>something_else</string>", account::Disconnected, "acc-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        startWith(payloadWithId("acc-1"));
        ASSERT_TRUE(account::connectService(account::GameCenter));
        EXPECT_EQ(account::getServiceState(account::GameCenter), account::Connecting);
        answer(plistAnswer(std::string("<dict>") + c.answer + "</dict>"));
        EXPECT_EQ(account::getServiceState(account::GameCenter), c.state);
        EXPECT_STREQ(account::getAccountId().data(), c.accountId);
        app::shutdown();
    }
    start();
}

TEST_F(Services, AFailedConnectAnswerDisconnects) {
    startWith(payloadWithId("acc-1"));
    ASSERT_TRUE(account::connectService(account::GameCenter));
    logs().expectLog(
        "Request for connect service 'GameCenter' was failed and return error code '777' and msg 'no'");
    answer(errorAnswer(777, "no"));
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::Disconnected);
}

TEST_F(Services, GameCenterConnectSendsTheNameAsThirtyTwoBitUnits) {
    startWith(payloadWithId("acc-1"));
    ASSERT_TRUE(account::connectService(account::GameCenter));
    const gs_protocol::Request sent = gs_test::sentEnvelope(started());
    EXPECT_EQ(argKeys(sent), (std::vector<std::string>{"player_id", "display_name", "rewrite"}));
    EXPECT_EQ(argOf(sent, "player_id"), "G:1");
    EXPECT_EQ(argOf(sent, "display_name"), std::string("Z\0\0\0o\0\0\0\xEB\0\0\0", 12));
    EXPECT_EQ(argOf(sent, "rewrite"), "False");
}

TEST_F(Services, SignInRunsTheStatusCheckOrThePlatformSignInOnce) {
    startWith(payloadWithId("acc-1"));
    // Signed in to Game Center: the status check runs at once.
    EXPECT_TRUE(account::signInService(account::GameCenter));
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::RequestingStatus);
    logs().expectLog("Fail to sign in service 'GameCenter', request is in progress.");
    EXPECT_FALSE(account::signInService(account::GameCenter));
    answer(plistAnswer("<dict><key>status</key><string>exists</string></dict>"));
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::StatusReceived);
    EXPECT_STREQ(account::getServiceStatusInfo(account::GameCenter).getElem("status").getString(), "exists");
    EXPECT_STREQ(account::getServiceUserName(account::GameCenter), "Zo\xC3\xAB");

    // Sign-out waits for Game Center's report; then the platform sign-in runs once.
    EXPECT_TRUE(account::signOutService(account::GameCenter));
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::SigningOut);
    gameCenter->report(false, false);
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::Disconnected);
    EXPECT_TRUE(account::signInService(account::GameCenter));
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::SigningIn);
    EXPECT_TRUE(account::signInService(account::GameCenter));
    EXPECT_EQ(gameCenter->logins, 1);

    EXPECT_FALSE(account::signInService(account::Idnet));
    EXPECT_FALSE(account::signInService(account::Steam));
    logs().expectLog("Couldn't get service state, because service is invalid: '99'");
    EXPECT_EQ(account::getServiceState(99), account::numServiceStates);
}

TEST_F(Services, SwitchingWithGameCenterConnectedButSignedOutPostsNothing) {
    gameCenter->signedIn = false;
    startWith(payloadWithServices("acc-1", {"GameCenter"}));
    ASSERT_EQ(account::getServiceState(account::GameCenter), account::Connected);

    account::switchAccount("acc-5");
    pump();
    EXPECT_STREQ(account::getAccountId().data(), "acc-5");
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::Disconnected);
    EXPECT_EQ(transport().starts, 0);
}

TEST_F(Services, SwitchingReconnectsTheConnectedServiceAsARewrite) {
    startWith(payloadWithServices("acc-1", {"GameCenter"}));
    account::switchAccount("acc-5");
    const gs_protocol::Request sent = gs_test::sentEnvelope(started());
    EXPECT_EQ(argOf(sent, "rewrite"), "True");
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::Connecting);
}

TEST_F(Services, IdnetSignOutAnswersFalseAndKeepsItsStateGamepushDisconnects) {
    startWith(payloadWithServices("acc-1", {"Idnet", "Gamepush"}));
    logs().expectLog("Forgot anything?");
    EXPECT_FALSE(account::signOutService(account::Idnet));
    EXPECT_EQ(account::getServiceState(account::Idnet), account::Connected);
    EXPECT_TRUE(account::signOutService(account::Gamepush));
    EXPECT_EQ(account::getServiceState(account::Gamepush), account::Disconnected);
}

} // namespace
