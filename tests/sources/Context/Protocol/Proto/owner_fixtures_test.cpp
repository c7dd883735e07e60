// The owner-state fixtures that the loopback game server answers with stay
// readable as the schemas evolve, and stay plausible: configs that unpack to
// their digest, ids below the counters that the state carries, a partial
// update that holds exactly the blocks of its features.
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/paths.h"

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace pb = google::protobuf;
using namespace proto_vantor;

const fs::path kFixtures = fs::path(test_support::sourceDir()) / "tests/fixtures/owner";

class CollectErrors : public pb::io::ErrorCollector {
public:
    void AddError(int line, int column, const std::string& message) override {
        text += "\n  " + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
    }
    void AddWarning(int line, int column, const std::string& message) override {
        AddError(line, column, message);
    }
    std::string text;
};

// Reads a text-format fixture; every unknown or misspelt name fails the test.
template <class Message> Message readFixture(const std::string& name) {
    std::ifstream in(kFixtures / name);
    EXPECT_TRUE(in) << "cannot read " << name;
    std::stringstream text;
    text << in.rdbuf();

    Message message;
    CollectErrors errors;
    pb::TextFormat::Parser parser;
    parser.RecordErrorsTo(&errors);
    EXPECT_TRUE(parser.ParseFromString(text.str(), &message)) << name << ":" << errors.text;
    EXPECT_TRUE(errors.text.empty()) << name << ":" << errors.text;

    // The binary form reads back the same.
    Message reparsed;
    EXPECT_TRUE(reparsed.ParseFromString(message.SerializeAsString()));
    EXPECT_TRUE(pb::util::MessageDifferencer::Equals(message, reparsed)) << name;
    return message;
}

// Python's gzip and hashlib, as an oracle for the config entries.
std::string unpackedDigest(const std::string& gzipBytes) {
    const fs::path packed =
        fs::path(test_support::binaryDir()) / ("owner_fixture_config_" + std::to_string(getpid()) + ".gz");
    std::ofstream(packed, std::ios::binary) << gzipBytes;
    const std::string command =
        std::string(TOLMAR_SYSTEM_PYTHON) +
        " -c 'import gzip,hashlib,sys; print(hashlib.md5(gzip.open(sys.argv[1]).read())"
        ".hexdigest())' " +
        packed.string();
    std::string digest;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[64] = {};
        if (fgets(line, sizeof line, pipe))
            digest = line;
        pclose(pipe);
    }
    fs::remove(packed);
    while (!digest.empty() && std::isspace(static_cast<unsigned char>(digest.back())))
        digest.pop_back();
    return digest;
}

std::vector<std::string> setFieldNames(const pb::Message& message) {
    std::vector<const pb::FieldDescriptor*> fields;
    message.GetReflection()->ListFields(message, &fields);
    std::vector<std::string> names;
    for (const auto* field : fields)
        names.push_back(field->name());
    return names;
}

// Beside what every entered player has: a headquarters, a campaign stage, a
// summon faction, the idle quests' safe and a battle scale.
TEST(OwnerFixtures, MinimalEnterHoldsOnlyTheProfileTheActionNumbersACompletedTutorialAndThePlayersBasics) {
    const auto enter = readFixture<OwnerEnterResponse>("enter_minimal.textproto");
    EXPECT_EQ(setFieldNames(enter),
              (std::vector<std::string>{"profile", "action_base_uid", "war_base", "campaign", "summon",
                                        "vip_safes", "tutorial", "ab_testing_params"}));
    EXPECT_TRUE(enter.tutorial().campaign_tutorial().is_complete());
    EXPECT_EQ(enter.action_base_uid(), 1u);
    EXPECT_EQ(enter.apply_actions_delay_ms(), 0u);
    EXPECT_FALSE(enter.profile().player_info().account_id().empty());
}

// The client refuses an enter answer without these, as one cut short.
TEST(OwnerFixtures, EveryEnterHoldsTheAccountIdAndTheTutorial) {
    size_t enters = 0;
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        std::ifstream in(entry.path());
        std::string line;
        bool isEnter = false;
        while (std::getline(in, line) && line.rfind("#", 0) == 0)
            isEnter = isEnter || line == "# proto-message: proto_vantor.OwnerEnterResponse";
        if (!isEnter)
            continue;
        ++enters;
        const std::string name = entry.path().filename().string();
        const auto enter = readFixture<OwnerEnterResponse>(name);
        EXPECT_FALSE(enter.profile().player_info().account_id().empty()) << name;
        EXPECT_TRUE(enter.has_tutorial()) << name;
    }
    EXPECT_GT(enters, 50u);
}

TEST(OwnerFixtures, TypicalEnterIsPlausible) {
    const auto enter = readFixture<OwnerEnterResponse>("enter_typical.textproto");
    EXPECT_EQ(enter.action_base_uid(), 10000u);
    EXPECT_EQ(enter.apply_actions_delay_ms(), 50u);

    ASSERT_FALSE(enter.configs().empty());
    for (const auto& config : enter.configs()) {
        SCOPED_TRACE(config.name());
        EXPECT_TRUE(config.is_gzip());
        EXPECT_EQ(unpackedDigest(config.plist_tolmar_data()), config.hash_md5());
    }

    // The counters a state carries lie past every id it holds.
    const auto& profile = enter.profile();
    for (const auto& unit : profile.units().units())
        EXPECT_LT(unit.unit_id(), profile.units().base_uid());
    for (const auto& piece : profile.inventory().equipments().equipments())
        EXPECT_LT(piece.equipment_id(), profile.inventory().equipments().base_uid());
    for (const auto& medal : profile.inventory().medals().medals())
        EXPECT_LT(medal.medal_id(), profile.inventory().medals().base_uid());
    for (const auto& commander : profile.commanders().commanders())
        EXPECT_LT(commander.commander_id(), profile.commanders().base_uid());
    for (const auto& building : enter.war_base().buildings())
        EXPECT_LT(building.id(), enter.war_base().buildings_base_uid());
    for (const auto& formation : enter.formations().formations())
        EXPECT_LT(formation.formation_id(), enter.formations().base_uid());

    // A named top only (1 to 19).
    for (int top : enter.tops_with_reward())
        EXPECT_TRUE(top >= 1 && top <= 19) << top;
}

TEST(OwnerFixtures, PartialUpdateHoldsTheBlocksOfItsFeatures) {
    const auto update = readFixture<PartialUpdateResponse>("partial_update.textproto");
    // Asked for CAMPAIGN and QUESTS; the VIP safes come with the quests.
    EXPECT_EQ(setFieldNames(update), (std::vector<std::string>{"campaign", "quests", "vip_safes"}));
}

// A partial update's block of feature v is field v for the first three
// features, the VIP safes take 4, and from EVENT on the field is v + 1. Each
// block is named after its feature (but for the videos and the profile) and
// has the type of the enter response's block of that name.
TEST(OwnerFixtures, PartialUpdateFieldsFollowTheFeatureNumbers) {
    const auto* features = FeatureEnum_descriptor();
    const auto* update = PartialUpdateResponse::descriptor();
    const auto* enter = OwnerEnterResponse::descriptor();
    ASSERT_EQ(update->field_count(), features->value_count()); // 17 blocks and vip_safes; 17 features and 0.

    EXPECT_EQ(update->FindFieldByNumber(4)->name(), "vip_safes");
    for (int i = 0; i < features->value_count(); ++i) {
        const int feature = features->value(i)->number();
        if (feature == FEATURE_NOT_SET)
            continue;
        const auto* block = update->FindFieldByNumber(feature <= QUESTS ? feature : feature + 1);
        ASSERT_NE(block, nullptr) << features->value(i)->name();
        std::string name = features->value(i)->name();
        for (auto& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string expectedName = feature == VIDEO            ? "videos"
                                         : feature == PLAYER_PROFILE ? "profile"
                                                                     : name;
        EXPECT_EQ(block->name(), expectedName);
        const auto* enterBlock = enter->FindFieldByName(block->name());
        ASSERT_NE(enterBlock, nullptr) << block->name();
        EXPECT_EQ(block->message_type(), enterBlock->message_type()) << block->name();
    }
}

} // namespace
