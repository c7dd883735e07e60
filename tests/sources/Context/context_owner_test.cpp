// Owner requests on the in-process transport: what is posted for a first
// enter, for stale features and for nothing stale, how answers and failures
// reach the callbacks, and what the full load and the partial update do.
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/support/base/scoped_limits.h"
#include "tests/support/game/context_fixture.h"

#include <zlib.h>

#include <map>

namespace {

using game_test::Outcome;
using gameAPI::context::Mode;
using gameAPI::context::Result;
using Type = gameAPI::Feature::Type;
using test_support::logs;
namespace context = gameAPI::context;
namespace recordings = game_test::recordings;

// zlib's gzip stream of `bytes`.
std::string gzip(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string xmlPlist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" + dictBody +
           "</dict>\n</plist>\n";
}

void addConfig(proto_vantor::OwnerEnterResponse& response, const char* name, const std::string& data,
               bool gzip) {
    proto_vantor::Config* entry = response.add_configs();
    entry->set_name(name);
    entry->set_plist_tolmar_data(data);
    entry->set_hash_md5("00000000000000000000000000000000");
    entry->set_is_gzip(gzip);
}

// Events 31 and 278 with what the stand-in features had been called by then.
struct Announcements {
    Announcements() {
        instance() = this;
        event::regHandler(event::Id::ConfigsApplied, &onEvent, true);
        event::regHandler(game_event::Id::OwnerContextLoaded, &onEvent, true);
    }
    ~Announcements() {
        event::unregHandler(event::Id::ConfigsApplied, &onEvent);
        event::unregHandler(game_event::Id::OwnerContextLoaded, &onEvent);
    }
    std::vector<std::vector<unsigned>> configs;
    std::vector<size_t> loadedAfterCalls;

    static Announcements*& instance() {
        static Announcements* self = nullptr;
        return self;
    }
    static void onEvent(unsigned short id, void* param) {
        if (event::Id{id} == event::Id::ConfigsApplied) {
            const config::ConfigMask* mask = event::payload<event::Id::ConfigsApplied>(param);
            std::vector<unsigned> bits;
            for (unsigned i = 0; i < 100; ++i)
                if (mask && mask->test(i))
                    bits.push_back(i);
            instance()->configs.push_back(bits);
        } else {
            instance()->loadedAfterCalls.push_back(recordings::calls().size());
        }
    }
};

class OwnerRequests : public game_test::ContextTest {
protected:
    void waitAnswered() {
        for (int i = 0; i < 10 && context::isRequesting(); ++i)
            frame();
    }
    // Asks for the owner's enter and answers it with `response`.
    void enterWith(const proto_vantor::OwnerEnterResponse& response, std::vector<Outcome>& outcomes) {
        ASSERT_TRUE(context::request(Mode::Owner, recorder(outcomes)));
        transport().finish(started(game_test::kEnterPath), NetworkAPI::RESULT_OK, 200,
                           gs_test::envelope(true, response.SerializeAsString()));
        waitAnswered();
    }
    std::vector<int> typesOf(const std::string& what) {
        std::vector<int> out;
        for (const game_test::Call& call : recordings::callsOf(what))
            out.push_back(static_cast<int>(call.type));
        return out;
    }
};

TEST_F(OwnerRequests, NothingStalePostsNothingAndTheSwitchKeepsTheActionNumbering) {
    beginSession();
    proto_vantor::OwnerEnterResponse response;
    response.set_action_base_uid(700);
    enterOwner(response);
    gameAPI::protocol::createOwnerUserAction();
    const int startsBefore = transport().starts;

    const size_t reportsBefore = game_analytics::testing::reports().size();
    std::vector<Outcome> outcomes;
    EXPECT_FALSE(context::request(Mode::Owner, recorder(outcomes)));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, Result::OK);
    EXPECT_EQ(outcomes[0].mode, Mode::Owner);
    EXPECT_FALSE(outcomes[0].hadResponse);
    EXPECT_FALSE(context::isRequesting());
    frame();
    // Only the flushed batch left.
    EXPECT_EQ(transport().starts, startsBefore + 1);
    EXPECT_NE(started(game_test::kApplyPath), GS_HANDLE_INVALID);

    ASSERT_TRUE(context::canSwitchToRequestedMode(Mode::Owner));
    ASSERT_TRUE(context::switchToRequestedMode());
    EXPECT_EQ(context::getMode(), Mode::Owner);
    EXPECT_EQ(gameAPI::protocol::createOwnerUserAction()->uid(), 701u);
    EXPECT_EQ(game_analytics::testing::reports().size(), reportsBefore)
        << "a switch without a server answer reports no request";
}

TEST_F(OwnerRequests, StaleFeaturesChooseThePartialUpdateOrABareEnter) {
    beginSession();
    enterOwner();
    context::getFeatureByType(Type::Spies)->_markAsOutOfDate();
    context::getFeatureByType(Type::Quests)->_markAsOutOfDate();
    EXPECT_TRUE(context::request(Mode::Owner, {}));
    const GSProtocol::RequestHandle partial = started(game_test::kPartialUpdatePath);
    ASSERT_NE(partial, GS_HANDLE_INVALID);
    proto_vantor::PartialUpdateRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(partial)));
    ASSERT_EQ(sent.features_size(), 2);
    EXPECT_EQ(sent.features(0), proto_vantor::QUESTS);
    EXPECT_EQ(sent.features(1), proto_vantor::SPIES);
    EXPECT_EQ(game_analytics::testing::reports().back().params, "mode|0");
    // The next session's enter would wait behind it in the sequential queue.
    GSProtocol::cancelRequest(partial);
    context::stop();

    context::start();
    enterOwner();
    context::getFeatureByType(Type::Spies)->_markAsOutOfDate();
    context::getFeatureByType(Type::Quests)->_markAsOutOfDate();
    context::getFeatureByType(Type::Shop)->_markAsOutOfDate();
    EXPECT_TRUE(context::request(Mode::Owner, {}));
    const GSProtocol::RequestHandle enter = started(game_test::kEnterPath);
    ASSERT_NE(enter, GS_HANDLE_INVALID);
    EXPECT_TRUE(messageOf(enter).empty());
}

TEST_F(OwnerRequests, ASecondRequestWaitsForTheFirstsOutcome) {
    beginSession();
    std::vector<Outcome> first, second;
    ASSERT_TRUE(context::request(Mode::Owner, recorder(first)));
    logs().expectLog("!isRequesting()");
    EXPECT_FALSE(context::request(Mode::Owner, recorder(second)));
    EXPECT_TRUE(logs().contains(
        "Request already requesting context 0, just add another callback and wait for finish...\n"));
    transport().finish(started(game_test::kEnterPath), NetworkAPI::RESULT_OK, 200,
                       game_test::errorEnvelope(505, "Update", "Please update"));
    waitAnswered();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    for (const auto* outcomes : {&first, &second}) {
        EXPECT_EQ((*outcomes)[0].result, Result::AppNeedUpdate);
        EXPECT_EQ((*outcomes)[0].mode, Mode::Owner);
        EXPECT_TRUE((*outcomes)[0].hadResponse);
        EXPECT_EQ((*outcomes)[0].text, "Please update");
    }
    EXPECT_EQ(game_analytics::testing::reports().back().name, "context_full_request_failed");
    EXPECT_EQ(context::getRequestedMode(), Mode::Num);

    logs().expectLog("Invalid mode for request!");
    std::vector<Outcome> attack;
    EXPECT_FALSE(context::request(Mode::Attack, recorder(attack)));
    EXPECT_TRUE(attack.empty());
}

TEST_F(OwnerRequests, AnAnswerToAnotherRequestIsIgnoredAndFeatureTimersWait) {
    beginSession();
    game_test::FeatureTimerProbe probe;
    std::vector<Outcome> outcomes;
    ASSERT_TRUE(context::request(Mode::Owner, recorder(outcomes)));
    const GSProtocol::RequestHandle enter = started(game_test::kEnterPath);
    const std::string body = "x";
    const GSProtocol::RequestHandle other =
        GSProtocol::makeRequest("/proto_gs_api/owner/other", &body, context::getBgConcurrentQueue());
    ASSERT_NE(started("/proto_gs_api/owner/other"), GS_HANDLE_INVALID);
    transport().finish(other, NetworkAPI::RESULT_OK, 200, gs_test::envelope(true));
    const int runsBefore = probe.runs();
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(context::isRequesting());
    EXPECT_EQ(probe.runs(), runsBefore) << "queue 23 stays paused";

    answer(enter, proto_vantor::OwnerEnterResponse());
    waitAnswered();
    ASSERT_EQ(outcomes.size(), 1u);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_GT(probe.runs(), runsBefore);
}

TEST_F(OwnerRequests, CancelledUnstartableAndUnparsableRequestsFail) {
    beginSession();
    std::vector<Outcome> outcomes;
    ASSERT_TRUE(context::request(Mode::Owner, recorder(outcomes)));
    GSProtocol::cancelRequest(started(game_test::kEnterPath));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, Result::FailToStartRequest);
    EXPECT_FALSE(context::isRequesting());
    EXPECT_FALSE(context::canSwitchToRequestedMode(Mode::Owner)) << "the request info was reset";
    EXPECT_EQ(game_analytics::testing::reports().back().name, "context_full_request_failed");

    transport().failCreates = 1;
    logs().expectLog("Couldn't start GS request");
    ASSERT_TRUE(context::request(Mode::Owner, recorder(outcomes)));
    waitAnswered();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].result, Result::FailToStartRequest);

    // A full queue refuses the post, and the callback hears of it at once.
    const std::string filler = "x";
    for (int i = 0; i < 16; ++i)
        ASSERT_NE(GSProtocol::makeRequest("/proto_gs_api/owner/filler", &filler, context::getGameAPIQueue()),
                  GS_HANDLE_INVALID);
    logs().expectLog("Fail to start request!");
    logs().expectLog("requests limit in queue was reached");
    logs().expectLog("/proto_gs_api/");
    EXPECT_FALSE(context::request(Mode::Owner, recorder(outcomes)));
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[2].result, Result::FailToStartRequest);
    EXPECT_FALSE(context::canSwitchToRequestedMode(Mode::Owner));
    EXPECT_TRUE(logs().contains("/proto_gs_api/owner/enter"));
    GSProtocol::cancelQueue(context::getGameAPIQueue());

    ASSERT_TRUE(context::request(Mode::Owner, recorder(outcomes)));
    transport().finish(started(game_test::kEnterPath), NetworkAPI::RESULT_OK, 200,
                       gs_test::envelope(true, "\xff\xff\xff"));
    waitAnswered();
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[3].result, Result::FailToParseResponse);

    enterOwner();
    context::getFeatureByType(Type::Quests)->_markAsOutOfDate();
    ASSERT_TRUE(context::request(Mode::Owner, recorder(outcomes)));
    transport().finish(started(game_test::kPartialUpdatePath), NetworkAPI::RESULT_OK, 503,
                       "Service unavailable");
    waitAnswered();
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[4].result, Result::ServerMaintenance);
    EXPECT_EQ(game_analytics::testing::reports().back().name, "context_partial_request_failed");
}

// Every entered player has an account id and a tutorial block; an answer
// without them parses but was cut short, and would read as a new player's.
TEST_F(OwnerRequests, AnEnterWithoutTheAccountIdOrTheTutorialIsUnparsable) {
    proto_vantor::OwnerEnterResponse cut;
    cut.mutable_profile()->mutable_player_info()->set_account_id("acc-1");
    cut.mutable_profile()->mutable_player_level()->set_level(30);
    proto_vantor::OwnerEnterResponse noAccount;
    noAccount.mutable_profile()->mutable_player_level()->set_level(30);
    noAccount.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
    proto_vantor::OwnerEnterResponse noProfile;
    noProfile.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
    noProfile.set_action_base_uid(7);
    const std::pair<const char*, proto_vantor::OwnerEnterResponse> cases[] = {
        {"empty", {}}, {"no tutorial", cut}, {"no account id", noAccount}, {"no profile", noProfile}};
    beginSession();
    for (const auto& [what, response] : cases) {
        SCOPED_TRACE(what);
        logs().clear();
        std::vector<Outcome> outcomes;
        ASSERT_NO_FATAL_FAILURE(enterWith(response, outcomes));
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].result, Result::FailToParseResponse);
        EXPECT_TRUE(logs().contains("Owner enter answer without the player's profile or tutorial"));
        EXPECT_FALSE(context::canSwitchToRequestedMode(Mode::Owner));
        EXPECT_TRUE(recordings::callsOf("load").empty());
    }
    std::vector<Outcome> outcomes;
    cut.mutable_tutorial();
    ASSERT_NO_FATAL_FAILURE(enterWith(cut, outcomes));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, Result::OK);
}

// The action counter is as wide as the protocol's 32-bit uid: a base uid past
// int32's range numbers on without wrapping, and one that leaves a session no
// room for its actions is refused as a broken answer. The server's pacing of
// batches is held to ten seconds.
TEST_F(OwnerRequests, TheBaseUidAndTheBatchPacingAreHeldToTheirRanges) {
    constexpr uint32_t kLastRoomy = UINT32_MAX - gameAPI::protocol::kActionUidRoom;
    const struct {
        uint32_t baseUid;
        bool entered;
    } cases[] = {{2147483646u, true},
                 {2147483648u, true},
                 {kLastRoomy, true},
                 {kLastRoomy + 1, false},
                 {UINT32_MAX, false}};
    beginSession();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseUid);
        logs().clear();
        // Each case is a session's first enter.
        context::stop();
        context::start();
        proto_vantor::OwnerEnterResponse response = game_test::asEntered({});
        response.set_action_base_uid(c.baseUid);
        response.set_apply_actions_delay_ms(UINT32_MAX);
        std::vector<Outcome> outcomes;
        ASSERT_NO_FATAL_FAILURE(enterWith(response, outcomes));
        ASSERT_EQ(outcomes.size(), 1u);
        if (!c.entered) {
            EXPECT_EQ(outcomes[0].result, Result::FailToParseResponse);
            EXPECT_TRUE(logs().contains("which leaves no room for the session's actions"));
            continue;
        }
        ASSERT_EQ(outcomes[0].result, Result::OK);
        logs().expectLog("The owner enter's apply_actions_delay_ms 4294967295 is held to 10000");
        ASSERT_TRUE(context::switchToRequestedMode());
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(gameAPI::protocol::createOwnerUserAction()->uid(), c.baseUid + i);
        // The batch goes out within the held ten seconds, not 49 days.
        const int framesToSend = frames.pumpUntil(
            [] { return !gameAPI::protocol::testing::applyRequestsInFlight().empty(); }, 11 * 60);
        EXPECT_GE(framesToSend, 9 * 60);
        const GSProtocol::RequestHandle batch = started(game_test::kApplyPath);
        ASSERT_NE(batch, GS_HANDLE_INVALID);
        proto_vantor::ApplyOwnerActionRequest sent;
        ASSERT_TRUE(sent.ParseFromString(messageOf(batch)));
        ASSERT_EQ(sent.actions_size(), 3);
        EXPECT_EQ(sent.actions(2).uid(), c.baseUid + 2);
        answer(batch, proto_vantor::ApplyOwnerActionResponse());
        frame();
    }
}

TEST_F(OwnerRequests, AFullLoadGoesByPriorityAndAnnouncesOnceAfterEveryOnLoaded) {
    beginSession();
    Announcements announcements;
    proto_vantor::OwnerEnterResponse response;
    response.set_action_base_uid(42);
    response.set_apply_actions_delay_ms(1500);
    enterOwner(response);

    // The tutorial's own feature records nothing.
    const std::vector<int> loads = typesOf("load");
    ASSERT_EQ(loads.size(), 39u);
    const std::vector<int> head(loads.begin(), loads.begin() + 5);
    EXPECT_EQ(head, (std::vector<int>{1, 17, 18, 20, 28}));
    EXPECT_EQ(typesOf("onLoaded"), loads);
    ASSERT_EQ(announcements.loadedAfterCalls.size(), 1u);
    EXPECT_EQ(announcements.loadedAfterCalls[0], recordings::calls().size());
    EXPECT_EQ(recordings::calls().back().what, "onLoaded");
    EXPECT_EQ(context::getMode(), Mode::Owner);
    EXPECT_EQ(gameAPI::protocol::createOwnerUserAction()->uid(), 42u);
    EXPECT_EQ(game_analytics::testing::reports().back().name, "context_full_request_success");
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(context::getFeatureByType(Type(i))->isLoaded());
}

TEST_F(OwnerRequests, AProfileThatFailsLeavesNoContext) {
    beginSession();
    context::setProfileHooks({[]() -> PlayerProfile* { return new PlayerProfile(); },
                              [](PlayerProfile* profile) { delete profile; },
                              [](PlayerProfile&, const proto_vantor::OwnerEnterResponse&) { return false; }});
    std::vector<Outcome> outcomes;
    ASSERT_TRUE(context::request(Mode::Owner, recorder(outcomes)));
    answer(started(game_test::kEnterPath), proto_vantor::OwnerEnterResponse());
    waitAnswered();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(context::switchToRequestedMode());
    EXPECT_EQ(context::getMode(), Mode::Num);
    EXPECT_TRUE(recordings::callsOf("load").empty());
    EXPECT_EQ(game_analytics::testing::reports().back().name, "context_full_request_failed");
}

TEST_F(OwnerRequests, OnlyCompressedKnownGameConfigsAreInstalledAndAnnounced) {
    beginSession();
    Announcements announcements;
    const int levels = config::getIndex("player_levels");
    const int vip = config::getIndex("vip");
    const int units = config::getIndex("units");
    const String vipHash = *config::getHash(static_cast<unsigned>(vip));
    const std::string levelsPlist = xmlPlist("<key>required_exp</key><integer>7</integer>");
    // Not the array the player's level reads: its checks report the table.
    test_support::logs().expectLog("levelsElem.getNumElems() > 0u");
    test_support::logs().expectLog("level < levelsElem.getNumElems()");
    test_support::logs().expectLog("!\"exp\" \" less than \" \"1\"");

    proto_vantor::OwnerEnterResponse response;
    addConfig(response, "player_levels", gzip(levelsPlist), true);
    addConfig(response, "vip", xmlPlist("<key>a</key><integer>1</integer>"), false);
    addConfig(response, "purchases", gzip(xmlPlist("")), true);
    addConfig(response, "no_such_config", gzip(xmlPlist("")), true);
    addConfig(response, "units", "not gzip at all", true);
    logs().expectLog("unzippedData");
    logs().expectLog("Fail to unzip data");
    enterOwner(response);

    ASSERT_EQ(announcements.configs.size(), 1u);
    std::vector<unsigned> expected = {static_cast<unsigned>(levels), static_cast<unsigned>(units),
                                      static_cast<unsigned>(vip)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(announcements.configs[0], expected);
    String digest;
    tools::md5Hex(levelsPlist.data(), levelsPlist.size(), digest);
    EXPECT_STREQ(config::getHash(static_cast<unsigned>(levels))->data(), digest.data());
    EXPECT_EQ(plist::Elem(config::get(static_cast<unsigned>(levels))).getElem("required_exp").getInt(), 7);
    EXPECT_STREQ(config::getHash(static_cast<unsigned>(vip))->data(), vipHash.data());
    EXPECT_TRUE(logs().contains("unzippedData"));
}

TEST_F(OwnerRequests, HostileCompressedConfigsTakeTheFailurePathAndLeaveTheirConfigs) {
    const test_support::ScopedLimits elements(&plist::limits, &plist::setLimits,
                                              plist::Limits{1000, 1u << 20});
    beginSession();
    Announcements announcements;
    auto elementsPlist = [](unsigned count) {
        std::string body;
        for (unsigned i = 0; i < count; ++i)
            body += "<true/>";
        return xmlPlist("<key>a</key><array>" + body + "</array>");
    };
    // A binary list whose hint asks for 4 GB and whose array claims a million children.
    const std::string claims = std::string("QTV3_PBH\xff\xff\xff\xff\x05\x40\x42\x0f\x00", 17) + "\x00\x01";
    struct Case {
        const char* config;
        std::string data;
        std::vector<const char*> logs; // none when the config is installed
    };
    const Case cases[] = {
        {"player_levels",
         gzip(std::string(48u << 20, ' ')),
         {"unzippedData", "output exceeds 16777216 bytes"}},
        {"vip",
         gzip(elementsPlist(300000)),
         {"Fail to read plist!", "Couldn't read plist, it holds more than 1000 elements"}},
        {"units", gzip(claims), {"Fail to read plist!"}},
        // The dictionary, its array and 998 children.
        {"quests", gzip(elementsPlist(998)), {}},
    };
    proto_vantor::OwnerEnterResponse response;
    std::vector<unsigned> indices;
    std::vector<String> hashes;
    for (const Case& c : cases) {
        addConfig(response, c.config, c.data, true);
        for (const char* text : c.logs)
            logs().expectLog(text);
        indices.push_back(static_cast<unsigned>(config::getIndex(c.config)));
        hashes.push_back(*config::getHash(indices.back()));
    }
    logs().expectLog("assertion fault");
    enterOwner(response);

    ASSERT_EQ(announcements.configs.size(), 1u);
    std::vector<unsigned> announced = indices;
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announcements.configs[0], announced);
    std::map<std::string, size_t> expectedLogs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].config);
        for (const char* text : cases[i].logs)
            ++expectedLogs[text];
        const bool installed = cases[i].logs.empty();
        EXPECT_EQ(*config::getHash(indices[i]) == hashes[i], !installed);
    }
    for (const auto& [text, count] : expectedLogs)
        EXPECT_EQ(logs().count(text), count) << text;
    EXPECT_EQ(plist::Elem(config::get(indices.back())).getElem("a").getNumElems(), 998u);
}

TEST_F(OwnerRequests, TheFirstEnterListsTheGameConfigsAndTheDevice) {
    beginSession();
    game_analytics::_onConversionDataReceived(platform::OrganicInstall, "organic");
    game_analytics::_onConversionDataReceived(platform::NonOrganicInstall, "paid");
    ASSERT_TRUE(context::request(Mode::Owner, {}));
    const GSProtocol::RequestHandle enter = started(game_test::kEnterPath);
    proto_vantor::OwnerEnterRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(enter)));
    ASSERT_EQ(sent.configs_size(), 68);
    for (const proto_vantor::Config& entry : sent.configs()) {
        const int index = config::getIndex(entry.name().c_str());
        EXPECT_GE(index, 3) << entry.name();
        EXPECT_STREQ(entry.hash_md5().c_str(), config::getHash(static_cast<unsigned>(index))->data());
        EXPECT_TRUE(entry.plist_tolmar_data().empty());
    }
    EXPECT_EQ(sent.device_info().display_width(), 1024u);
    EXPECT_EQ(sent.device_info().display_height(), 768u);
    EXPECT_FALSE(sent.device_info().is_hd_enabled());
    EXPECT_EQ(sent.appsflyer_install_info().organic_data(), "organic");
    EXPECT_EQ(sent.appsflyer_install_info().conversion_data(), "paid");
    EXPECT_EQ(sent.appsflyer_install_info().attribution_data(), "");

    answer(enter, proto_vantor::OwnerEnterResponse());
    waitAnswered();
    EXPECT_FALSE(game_analytics::isConversionDataUnsent(platform::OrganicInstall));
    EXPECT_FALSE(game_analytics::isConversionDataUnsent(platform::NonOrganicInstall));
}

} // namespace
