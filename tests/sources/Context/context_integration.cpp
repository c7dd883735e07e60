// The owner enter and the partial update through real libcurl against the
// loopback fixture server, which answers from the text-format owner states;
// config digests are checked with Python's gzip and hashlib.
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/owner_fixture.h"

#include <google/protobuf/text_format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using game_test::Outcome;
using gameAPI::context::Mode;
using gameAPI::context::Result;
using Type = gameAPI::Feature::Type;
namespace context = gameAPI::context;
namespace recordings = game_test::recordings;

using game_test::ownerFixture;

// Python's MD5 of the gunzipped bytes.
std::string pythonGunzipMd5(const std::string& gzipped, const oracle::TempDir& dir) {
    const std::string file = dir.file("config.gz");
    std::ofstream(file, std::ios::binary) << gzipped;
    return oracle::run("/usr/bin/python3 -c 'import gzip,hashlib,sys; "
                       "print(hashlib.md5(gzip.decompress(open(sys.argv[1],\"rb\").read())).hexdigest())' '" +
                       file + "'")
        .out.substr(0, 32);
}

// Events 31 and 278, in order.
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
            std::vector<unsigned> bits;
            for (unsigned i = 0; i < 100; ++i)
                if (event::payload<event::Id::ConfigsApplied>(param)->test(i))
                    bits.push_back(i);
            instance()->configs.push_back(bits);
        } else {
            instance()->loadedAfterCalls.push_back(recordings::calls().size());
        }
    }
};

class ContextLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        game_test::ContextLoopback::SetUp();
        game_test::recordings::setMeasureAnswers(true);
        ASSERT_NO_FATAL_FAILURE(startContext());
    }

    // Requests the owner context and waits for its answer, kept in `answer`.
    void requestOwner() {
        std::vector<Outcome> outcomes;
        ASSERT_TRUE(context::request(Mode::Owner, [this, &outcomes](Result result, Mode mode,
                                                                    const GSProtocol::Response* response,
                                                                    const std::string& text) {
            outcomes.push_back({result, mode, true, text});
            if (response && response->data)
                answer.assign(reinterpret_cast<const char*>(response->data), size_t(response->size));
        }));
        ASSERT_TRUE(pumpUntil([&] { return !outcomes.empty(); }));
        ASSERT_EQ(outcomes[0].result, Result::OK) << outcomes[0].text;
    }
    void requestAndSwitch() {
        ASSERT_NO_FATAL_FAILURE(requestOwner());
        ASSERT_TRUE(context::switchToRequestedMode());
    }
    std::vector<int> typesOf(const std::string& what) {
        std::vector<int> out;
        for (const game_test::Call& call : recordings::callsOf(what))
            out.push_back(static_cast<int>(call.type));
        return out;
    }

    oracle::TempDir scratch;
    // The server's answer to the last owner request: the owner file and what
    // the server lays out beside it.
    std::string answer;
    proto_vantor::OwnerEnterResponse enterAnswer() const {
        proto_vantor::OwnerEnterResponse enter;
        EXPECT_TRUE(enter.ParseFromString(answer));
        return enter;
    }
};

TEST_F(ContextLoopback, TheTypicalEnterInstallsItsConfigsAndLoadsEveryFeature) {
    ASSERT_NO_FATAL_FAILURE(requestOwner());
    // No frame runs until the checks below: event 31 comes from the switch alone.
    Announcements announcements;
    ASSERT_TRUE(context::switchToRequestedMode());

    const auto enters = recordsOf(game_test::kEnterPath);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_TRUE(enters[0]["signature_ok"].get<bool>());
    proto_vantor::OwnerEnterRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(enters[0])));
    ASSERT_EQ(sent.configs_size(), 68);
    for (const proto_vantor::Config& entry : sent.configs()) {
        EXPECT_NE(entry.name(), "config");
        EXPECT_NE(entry.name(), "content");
        EXPECT_NE(entry.name(), "purchases");
        EXPECT_EQ(entry.hash_md5().size(), 32u) << entry.name();
    }
    EXPECT_EQ(sent.device_info().display_width(), 1024u);
    EXPECT_EQ(sent.device_info().display_height(), 768u);

    // Both compressed configs, installed with the digests of their plain bytes.
    const auto typical = ownerFixture<proto_vantor::OwnerEnterResponse>("enter_typical.textproto");
    ASSERT_EQ(announcements.configs.size(), 1u);
    EXPECT_EQ(announcements.configs[0], (std::vector<unsigned>{38, 68}));
    const std::pair<const char*, const char*> installed[] = {
        {"player_levels", "9d03d86bc5e77e1f0fec5c5955e938a8"}, {"vip", "36000e123f75480f5ad00b5c8d199c8b"}};
    for (const auto& [name, digest] : installed) {
        const int index = config::getIndex(name);
        const auto entry =
            std::find_if(typical.configs().begin(), typical.configs().end(),
                         [name = name](const proto_vantor::Config& c) { return c.name() == name; });
        ASSERT_NE(entry, typical.configs().end());
        EXPECT_EQ(pythonGunzipMd5(entry->plist_tolmar_data(), scratch), digest);
        EXPECT_STREQ(config::getHash(static_cast<unsigned>(index))->data(), digest);
        EXPECT_TRUE(std::filesystem::exists(cache.file(std::string(name) + ".plist"))) << name;
    }
    EXPECT_EQ(plist::Elem(config::get(68)).getElem("first_purchase_bonus_levels").getInt(), 5);

    // Priority 0, then 1, then the rest; 278 once, after every onLoaded. The
    // tutorial's own feature records nothing.
    const std::vector<int> loads = typesOf("load");
    ASSERT_EQ(loads.size(), 39u);
    EXPECT_EQ(std::vector<int>(loads.begin(), loads.begin() + 5), (std::vector<int>{1, 17, 18, 20, 28}));
    EXPECT_EQ(enterAnswer().profile().player_info().account_id(),
              typical.profile().player_info().account_id());
    for (const game_test::Call& call : recordings::callsOf("load"))
        EXPECT_EQ(call.answerBytes, answer.size());
    EXPECT_EQ(typesOf("onLoaded"), loads);
    ASSERT_EQ(announcements.loadedAfterCalls.size(), 1u);
    EXPECT_EQ(announcements.loadedAfterCalls[0], recordings::calls().size());

    // The first action carries the enter's base uid.
    EXPECT_EQ(context::getMode(), Mode::Owner);
    gameAPI::protocol::createOwnerUserAction()->mutable_war_base_actions()->mutable_buy_builder();
    ASSERT_TRUE(pumpUntil([&] { return !recordsOf(game_test::kApplyPath).empty(); }));
    proto_vantor::ApplyOwnerActionRequest batch;
    ASSERT_TRUE(batch.ParseFromString(messageOf(recordsOf(game_test::kApplyPath)[0])));
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uid(), 10000u);
}

TEST_F(ContextLoopback, APartialUpdateRenewsTheStaleFeaturesAndGivesEveryOneTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(requestAndSwitch());
    context::getFeatureByType(Type::Quests)->_markAsOutOfDate();
    context::getFeatureByType(Type::Campaign)->_markAsOutOfDate();
    const size_t callsBefore = recordings::calls().size();
    ASSERT_NO_FATAL_FAILURE(requestAndSwitch());

    const auto partials = recordsOf(game_test::kPartialUpdatePath);
    ASSERT_EQ(partials.size(), 1u);
    proto_vantor::PartialUpdateRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(partials[0])));
    ASSERT_EQ(sent.features_size(), 2);
    EXPECT_EQ(sent.features(0), proto_vantor::CAMPAIGN);
    EXPECT_EQ(sent.features(1), proto_vantor::QUESTS);

    std::vector<int> made, deleted, updated;
    proto_vantor::PartialUpdateResponse partial;
    ASSERT_TRUE(partial.ParseFromString(answer));
    EXPECT_EQ(partial.quests().ByteSizeLong(),
              ownerFixture<proto_vantor::PartialUpdateResponse>("partial_update.textproto")
                  .quests()
                  .ByteSizeLong());
    for (size_t i = callsBefore; i < recordings::calls().size(); ++i) {
        const game_test::Call& call = recordings::calls()[i];
        const int type = static_cast<int>(call.type);
        if (call.what == "create")
            made.push_back(type);
        else if (call.what == "delete")
            deleted.push_back(type);
        else if (call.what == "partialUpdate") {
            updated.push_back(type);
            EXPECT_EQ(call.answerBytes, answer.size());
        }
    }
    EXPECT_EQ(made, (std::vector<int>{1, 8}));
    EXPECT_EQ(deleted, (std::vector<int>{1, 8}));
    ASSERT_EQ(updated.size(), 39u) << "every recorder";
    EXPECT_EQ(std::vector<int>(updated.begin(), updated.begin() + 5), (std::vector<int>{1, 17, 18, 20, 28}));
    EXPECT_TRUE(context::getFeatureByType(Type::Campaign)->isLoaded());
    EXPECT_EQ(context::getMode(), Mode::Owner);
}

TEST_F(ContextLoopback, AStaleFeatureOnlyAnEnterRefreshesMakesTheRequestAnEnter) {
    ASSERT_NO_FATAL_FAILURE(requestAndSwitch());
    context::getFeatureByType(Type::Quests)->_markAsOutOfDate();
    context::getFeatureByType(Type::Shop)->_markAsOutOfDate();
    ASSERT_EQ(context::getFeatureByType(Type::Shop)->getPartialUpdateFeature(),
              proto_vantor::FEATURE_NOT_SET);
    ASSERT_NO_FATAL_FAILURE(requestAndSwitch());

    EXPECT_EQ(recordsOf(game_test::kEnterPath).size(), 2u);
    EXPECT_TRUE(recordsOf(game_test::kPartialUpdatePath).empty());
    EXPECT_FALSE(context::getFeatureByType(Type::Shop)->isOutOfDate());
}

TEST_F(ContextLoopback, AnotherScenarioIsAnsweredWhenChosen) {
    ASSERT_TRUE(server.scenario("enter_minimal.textproto"));
    EXPECT_FALSE(server.scenario("../enter_minimal.textproto"));
    ASSERT_NO_FATAL_FAILURE(requestAndSwitch());
    const auto minimal = ownerFixture<proto_vantor::OwnerEnterResponse>("enter_minimal.textproto");
    ASSERT_FALSE(recordings::callsOf("load").empty());
    EXPECT_EQ(enterAnswer().profile().player_info().account_id(),
              minimal.profile().player_info().account_id());
    EXPECT_EQ(recordings::callsOf("load")[0].answerBytes, answer.size());
}

TEST_F(ContextLoopback, AnotherPartialUpdateIsAnsweredWhenChosen) {
    ASSERT_TRUE(server.partialUpdate("pu_warehouse_only.textproto"));
    EXPECT_FALSE(server.partialUpdate("../pu_warehouse_only.textproto"));
    ASSERT_NO_FATAL_FAILURE(requestAndSwitch());
    context::getFeatureByType(Type::Campaign)->_markAsOutOfDate();
    const size_t callsBefore = recordings::calls().size();
    ASSERT_NO_FATAL_FAILURE(requestAndSwitch());
    const auto chosen = ownerFixture<proto_vantor::PartialUpdateResponse>("pu_warehouse_only.textproto");
    size_t updates = 0;
    for (size_t i = callsBefore; i < recordings::calls().size(); ++i) {
        const game_test::Call& call = recordings::calls()[i];
        if (call.what != "partialUpdate")
            continue;
        ++updates;
        EXPECT_EQ(call.answerBytes, chosen.ByteSizeLong());
    }
    EXPECT_GT(updates, 0u);
}

} // namespace
