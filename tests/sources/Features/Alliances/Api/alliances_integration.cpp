// The alliances feature through real libcurl against the loopback fixture
// server: creating an alliance refused by the server and accepted, with the
// requests as protoc decodes them, and a refused creation that sends
// nothing; then leaving, as the apply_actions batch carries it.
#include "sources/Features/Alliances/Api/Alliances.h"

#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <google/protobuf/text_format.h>

namespace {

using alliances::api::AlliancePlayer;
using alliances::api::Alliances;
using Create = Alliances::CreateErrorType;

constexpr const char* kCreatePath = "/proto_gs_api/alliances/create_alliance";

class AlliancesLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        Alliances::registerFeature();
    }
    void TearDown() override {
        ContextLoopback::TearDown();
        Alliances::registerFeature(false);
    }
    bool scriptCreate(const std::string& answerText) {
        proto_vantor::alliance::CreateAllianceResponse answer;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(answerText, &answer));
        return server.script(
            {{"path", kCreatePath}, {"result_b64", test_support::encodeBase64(answer.SerializeAsString())}});
    }
    // Creates and waits for the callback.
    std::pair<bool, Create> create(const char* title) {
        std::optional<std::pair<bool, Create>> result;
        Alliances::get()->createAlliance(title, [&](bool ok, Create error) { result.emplace(ok, error); });
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
        return result.value_or(std::make_pair(false, Create::None));
    }
    static uint64_t gold() { return PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold); }
};

TEST_F(AlliancesLoopback, CreatingSpendsOnlyForTheServersAllianceAndARefusalSendsNothing) {
    // A new player in no alliance, given the gold of two creations.
    ASSERT_TRUE(server.scenario("enter_minimal.textproto"));
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(6, "alliance"));
    PlayerProfile::get().addResourceWithLimit({gameAPI::resource::Type::Gold, 20000});
    ASSERT_EQ(gold(), 20000u);

    ASSERT_TRUE(scriptCreate("error: 1"));
    EXPECT_EQ(create("Taken"), std::make_pair(false, Create::NameNotUnique));
    EXPECT_EQ(gold(), 20000u);

    ASSERT_TRUE(scriptCreate("alliance { internal_alliance_id: \"all-7\" title: \"Iron\" join_type: JOIN_OPEN }"));
    EXPECT_EQ(create("Iron"), std::make_pair(true, Create::None));
    EXPECT_EQ(gold(), 10000u);
    Alliances& alliances = *Alliances::get();
    EXPECT_EQ(alliances.getPlayer()->getMemberType(), AlliancePlayer::Leader);
    ASSERT_EQ(alliances.getAllianceMembers("all-7").size(), 1u);
    EXPECT_EQ(alliances.getAllianceMembers("all-7")[0].getAllianceMember().getMemberType(), AlliancePlayer::Leader);

    const auto records = recordsOf(kCreatePath);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(proto_test::Protoc::decode("proto_vantor.alliance.CreateAllianceRequest", "alliance.proto",
                                         messageOf(records[1]))
                  .value_or("?"),
              "title: \"Iron\"\njoin_type: JOIN_OPEN\n");

    test_support::logs().expectLog(
        test_support::checkReport("!\"Fail to \" \"canCreateAlliance() == CreateErrorType::None\"\" !!!\""));
    alliances.createAlliance("Again", [](bool, Create) { ADD_FAILURE() << "called back"; });
    ASSERT_TRUE(alliances.leaveAlliance());
    EXPECT_EQ(recordsOf(kCreatePath).size(), 2u);
    const std::string actions = sentActions();
    EXPECT_NE(actions.find("alliance_actions {\n    exit_alliance {\n      internal_alliance_id: \"all-7\"\n    }"),
              std::string::npos)
        << actions;
}

} // namespace
