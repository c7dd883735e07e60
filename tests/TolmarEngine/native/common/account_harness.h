// Account tests: the engine started with the account service on a scratch
// documents folder and the scriptable in-process transport; account files
// built and read as the service writes them; a record of AccountIdSet and
// SignInServiceChanged. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/tools.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"

#include <fstream>
#include <string>
#include <vector>

namespace account_test {

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The stored form: 32 hex digits of the payload's MD5, a zero byte, the
// payload, then the XOR chain.
inline std::string scrambledFile(const std::string& payload, char byte32 = 0) {
    plist::init();
    String sum;
    tools::md5Hex(payload.data(), payload.size(), sum);
    std::string bytes = std::string(sum.data(), 32) + byte32 + payload;
    bytes[0] = static_cast<char>(bytes[0] ^ account::kFileScrambleByte);
    for (size_t i = 1; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ bytes[i - 1]);
    return bytes;
}

// A payload in the engine's binary form; `build` fills the root dictionary.
template <class Build> std::string binaryPayload(Build build) {
    plist::init();
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    build(plist::Elem(root));
    unsigned size = 0;
    void* data = plist::saveToMemory(root, true, &size);
    std::string bytes(static_cast<const char*>(data), size);
    tolmar_free(data);
    plist::destroyElement(root);
    return bytes;
}

// The payload of an account file holding only its id.
inline std::string payloadWithId(const std::string& id) {
    return binaryPayload([&id](plist::Elem root) { root.addString("AccountID", id.c_str()); });
}

struct Events {
    Events() {
        instance() = this;
        event::regHandler(event::Id::AccountIdSet, &onEvent, true);
        event::regHandler(event::Id::SignInServiceChanged, &onEvent, true);
    }
    ~Events() {
        event::unregHandler(event::Id::AccountIdSet, &onEvent);
        event::unregHandler(event::Id::SignInServiceChanged, &onEvent);
        instance() = nullptr;
    }
    int accountIdSet = 0;
    std::vector<int> serviceChanges;

private:
    static Events*& instance() {
        static Events* events = nullptr;
        return events;
    }
    static void onEvent(unsigned short id, void* param) {
        if (event::Id{id} == event::Id::AccountIdSet)
            ++instance()->accountIdSet;
        else
            instance()->serviceChanges.push_back(event::payload<event::Id::SignInServiceChanged>(param));
    }
};

// An answer of the server: a success with a property list, or an error.
inline std::string plistAnswer(const std::string& xmlBody) {
    return gs_test::envelope(true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" +
                                       xmlBody + "\n</plist>\n");
}

inline std::string errorAnswer(int32_t code, const char* message) {
    gs_protocol::Response response;
    response.set_client_ip("127.0.0.1");
    response.set_server_timestamp(1700000000);
    response.set_status(false);
    response.mutable_error()->set_code(code);
    response.mutable_error()->set_title("Error");
    response.mutable_error()->set_msg(message);
    return response.SerializeAsString();
}

// The platform's Game Center as the engine's table sees it; the test plays
// the platform's side through the stored status receiver.
struct FakeGameCenter {
    bool supported = true;
    bool signedIn = false;
    bool acceptsLogin = true;
    std::string playerId;
    std::string playerName;
    int logins = 0;
    int startupLogins = 0;
    int logouts = 0;
    int reviews = 0;
    platform::GameCenterLoginCallback receiver = nullptr;

    static FakeGameCenter& install() {
        get() = FakeGameCenter{};
        installSlots();
        return get();
    }
    // Again after a restart, which empties the table.
    static void installSlots() {
        platform::install::isGameCenterSupported([] { return get().supported; });
        platform::install::isGameCenterLoggedIn([] { return get().signedIn; });
        platform::install::setGameCenterLoginCallback(
            [](platform::GameCenterLoginCallback callback) { get().receiver = callback; });
        platform::install::gameCenterLogin([] { return ++get().logins, get().acceptsLogin; });
        platform::install::gameCenterLoginWithUI([] { return ++get().startupLogins, get().acceptsLogin; });
        platform::install::gameCenterLogout([] { ++get().logouts; });
        platform::install::showReviewUI([] { return ++get().reviews, true; });
        platform::install::getGameCenterPlayerName([](String& out) {
            out = get().playerName.c_str();
            return !get().playerName.empty();
        });
        platform::install::getGameCenterPlayerId([](String& out) {
            out = get().playerId.c_str();
            return !get().playerId.empty();
        });
    }
    static FakeGameCenter& get() {
        static FakeGameCenter fake;
        return fake;
    }
    // The platform reports a status change.
    void report(bool nowSignedIn, bool cancelled) {
        signedIn = nowSignedIn;
        receiver(nowSignedIn, cancelled);
    }
};

class AccountTest : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
    }

    // Every start after the first finds the table emptied by the shutdown.
    void start() {
        if (mStarts++ > 0) {
            device = &test_support::FakePlatform::install();
            for (const auto& install : platformSlots)
                install();
        }
        startEngine([this](app::InitParams& params) {
            std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s", home.path().c_str());
            params.modules |= app::MODULE_ACCOUNT;
            if (withConfigs)
                params.modules |= app::MODULE_CONFIGS;
        });
    }

    gs_test::FakeTransport& transport() {
        return *static_cast<gs_test::FakeTransport*>(GSProtocol::testing::transport());
    }
    void pump() { GSProtocol::update(0.016f); }

    // The one request started since the last answer, after a pump.
    GSProtocol::RequestHandle started() {
        pump();
        EXPECT_EQ(transport().running.size(), 1u);
        return transport().running.empty() ? GSProtocol::RequestHandle{} : transport().running.back();
    }
    std::string startedPath() {
        const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(started());
        return pending ? std::string(pending->url.data()) : std::string();
    }
    void answer(const std::string& body) {
        transport().finish(started(), 0, 200, body);
        pump();
    }
    void answerFile(const std::string& payload) { writeBytes(home.file("z"), scrambledFile(payload)); }

    oracle::TempDir home;
    Events events;
    // The remote configs, for tests that install one.
    bool withConfigs = false;
    // Fakes of further platform slots, installed again at each restart.
    std::vector<std::function<void()>> platformSlots;

private:
    int mStarts = 0;
};

} // namespace account_test
