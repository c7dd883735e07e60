// Whole-file facts of the top schemas that the per-field expectations do not
// state: the serialised descriptor of the action schema as one checksum, the
// import lists, the type counts, and the shape every action category shares
// across the files that define one.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;

const pb::FileDescriptor* schema(const std::string& name) {
    const auto* file = pb::DescriptorPool::generated_pool()->FindFileByName(name);
    EXPECT_NE(file, nullptr) << name << " is not registered";
    return file;
}

std::vector<std::string> importsOf(const pb::FileDescriptor* file) {
    std::vector<std::string> imports;
    for (int i = 0; i < file->dependency_count(); ++i)
        imports.push_back(file->dependency(i)->name());
    return imports;
}

int messageTypesIn(const pb::Descriptor* message) {
    int count = 1;
    for (int i = 0; i < message->nested_type_count(); ++i)
        count += messageTypesIn(message->nested_type(i));
    return count;
}

int messageTypesIn(const pb::FileDescriptor* file) {
    int count = 0;
    for (int i = 0; i < file->message_type_count(); ++i)
        count += messageTypesIn(file->message_type(i));
    return count;
}

// The serialised descriptor is what the file registers at start-up; its size
// depends on every name, number, type, label, oneof, map entry, option and
// import string, so it guards the whole file at once.
TEST(UserActionsSchema, SerialisedDescriptorAndImports) {
    const auto* file = schema("user_actions.proto");
    ASSERT_NE(file, nullptr);
    pb::FileDescriptorProto proto;
    file->CopyTo(&proto);
    EXPECT_EQ(proto.ByteSizeLong(), 20445u);
    EXPECT_FALSE(proto.has_source_code_info());

    EXPECT_EQ(importsOf(file), (std::vector<std::string>{"activity_event.proto",
                                                         "activity_event_summon.proto",
                                                         "attack.proto",
                                                         "contract_subscriptions.proto",
                                                         "event.proto",
                                                         "features.proto",
                                                         "player_profile.proto",
                                                         "inventory.proto",
                                                         "war_base.proto",
                                                         "units.proto",
                                                         "researches.proto",
                                                         "resources.proto",
                                                         "video.proto",
                                                         "quests.proto",
                                                         "rewards.proto",
                                                         "shop.proto",
                                                         "tops.proto",
                                                         "tutorial.proto",
                                                         "progress_offer.proto",
                                                         "commanders.proto",
                                                         "journals.proto",
                                                         "faction_campaign.proto",
                                                         "invited_players.proto",
                                                         "campaign.proto",
                                                         "alliance.proto"}));
    EXPECT_EQ(file->message_type_count(), 123);
    EXPECT_EQ(messageTypesIn(file), 127);
    EXPECT_EQ(file->enum_type_count(), 4);
    EXPECT_EQ(file->service_count(), 0);
}

TEST(OwnerSchema, ImportsTypesAndService) {
    const auto* file = schema("owner.proto");
    ASSERT_NE(file, nullptr);
    const auto imports = importsOf(file);
    ASSERT_EQ(imports.size(), 54u);
    EXPECT_EQ(imports.front(), "ab_testing_params.proto");
    EXPECT_EQ(imports.back(), "alliance.proto");
    EXPECT_EQ(messageTypesIn(file), 39);

    ASSERT_EQ(file->service_count(), 1);
    const auto* owner = file->service(0);
    EXPECT_EQ(owner->full_name(), "proto_vantor.Owner");
    EXPECT_EQ(owner->method_count(), 25);
    EXPECT_EQ(owner->FindMethodByName("get_mails")->output_type()->full_name(), "proto_vantor.Mailbox");
}

// The replay schema is imported by nobody and no code of the game uses its
// service; it must be registered all the same.
TEST(ReplaysSchema, IsRegisteredWithItsService) {
    const auto* file = schema("replays.proto");
    ASSERT_NE(file, nullptr);
    const auto* api =
        pb::DescriptorPool::generated_pool()->FindServiceByName("proto_vantor.replays.ReplayApi");
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->method_count(), 4);
    const auto* info =
        pb::DescriptorPool::generated_pool()->FindMessageTypeByName("proto_vantor.replays.ReplayInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(pb::MessageFactory::generated_factory()->GetPrototype(info), nullptr);
}

// Fields 3 to 28 of the envelope are the 26 categories, five of them from other
// schema files. Each category holds one oneof `action` and nothing outside it;
// every member is a message, numbered from 1 without gaps (the medal category
// skips 4).
TEST(ActionCategories, EveryCategorySharesOneShape) {
    const auto* envelope =
        pb::DescriptorPool::generated_pool()->FindMessageTypeByName("proto_vantor.OwnerUserAction");
    ASSERT_NE(envelope, nullptr);
    const auto* categories = envelope->FindOneofByName("action_category");
    ASSERT_NE(categories, nullptr);
    ASSERT_EQ(categories->field_count(), 26);

    int fromOtherFiles = 0;
    for (int i = 0; i < categories->field_count(); ++i) {
        const auto* member = categories->field(i);
        EXPECT_EQ(member->number(), i + 3);
        ASSERT_EQ(member->type(), pb::FieldDescriptor::TYPE_MESSAGE) << member->name();
        const auto* category = member->message_type();
        SCOPED_TRACE(category->full_name());
        if (category->file() != envelope->file())
            ++fromOtherFiles;

        ASSERT_EQ(category->oneof_decl_count(), 1);
        const auto* action = category->oneof_decl(0);
        EXPECT_EQ(action->name(), "action");
        EXPECT_EQ(action->field_count(), category->field_count()) << "a field outside the oneof";

        std::vector<int> numbers;
        for (int f = 0; f < category->field_count(); ++f) {
            EXPECT_EQ(category->field(f)->type(), pb::FieldDescriptor::TYPE_MESSAGE)
                << category->field(f)->name();
            numbers.push_back(category->field(f)->number());
        }
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> expected;
        for (int n = 1; static_cast<int>(expected.size()) < category->field_count(); ++n)
            if (!(category->full_name() == "proto_vantor.MedalsActions" && n == 4))
                expected.push_back(n);
        EXPECT_EQ(numbers, expected);
    }
    EXPECT_EQ(fromOtherFiles, 5);
}

} // namespace
