// Schema conformance: every schema file in sources/Context/Protocol/Proto has
// an expectations file tests/fixtures/proto_expectations/<stem>.txt, written
// from the protocol's description (never generated from the .proto files),
// and the generated pool must match it both ways: nothing missing, nothing
// extra.
//
// Expectations format: one fact per line; '#' starts a comment; blank lines
// are ignored; tokens are separated by blanks. Type names are full names
// without a leading dot; scalars by their proto names (uint32, string, ...).
//
//   syntax proto3
//   package proto_vantor.rewards
//   import units.proto                    one line per import, in order
//   option cc_generic_services false      every file option that is set
//   message proto_vantor.rewards.Reward   opens a message (nested: Outer.Inner)
//   field 1 amount uint64                 number, name, type
//   field 2 items repeated proto_vantor.rewards.RewardItem
//   field 3 unit_id uint32 oneof info     member of the oneof `info`
//   field 4 bonuses map<uint32,proto_vantor.Resource>
//   enum proto_vantor.rewards.RewardType  opens an enum
//   value 0 REWARD_TYPE_NOT_SET           number, name
//   service proto_vantor.summon.SummonApi opens a service
//   rpc summon_units proto_vantor.summon.SummonUnitsRequest proto_vantor.summon.SummonUnitsResponse
//
// Map entry messages are implied by their map field and never listed; the
// test checks their shape itself. Anything else the conventions forbid
// (message, field or enum options, proto3 `optional`, reserved ranges,
// extensions, json names, streaming rpcs) shows up as an extra fact.
#include "tests/support/base/paths.h"
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace pb = google::protobuf;

const fs::path kSchemaDir = fs::path(test_support::sourceDir()) / "sources/Context/Protocol/Proto";
const fs::path kExpectationsDir = fs::path(test_support::sourceDir()) / "tests/fixtures/proto_expectations";

using Facts = std::set<std::string>;

std::vector<std::string> splitBlanks(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

std::string join(const std::vector<std::string>& tokens, size_t from) {
    std::string text;
    for (size_t i = from; i < tokens.size(); ++i)
        text += (i > from ? " " : "") + tokens[i];
    return text;
}

// Reads an expectations file into facts, each qualified by the message, enum
// or service it belongs to. A malformed line becomes a parse failure.
Facts readExpectations(const fs::path& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    Facts facts;
    std::string scope;
    int importIndex = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        const auto tokens = splitBlanks(line);
        if (tokens.empty())
            continue;
        const std::string& kind = tokens[0];
        if ((kind == "syntax" || kind == "package") && tokens.size() == 2) {
            facts.insert(kind + " " + tokens[1]);
        } else if (kind == "import" && tokens.size() == 2) {
            facts.insert("import #" + std::to_string(importIndex++) + " " + tokens[1]);
        } else if (kind == "option" && tokens.size() == 3) {
            facts.insert("option " + tokens[1] + " " + tokens[2]);
        } else if ((kind == "message" || kind == "enum" || kind == "service") && tokens.size() == 2) {
            scope = kind + " " + tokens[1];
            facts.insert(scope);
        } else if (kind == "field" && scope.starts_with("message ") && tokens.size() >= 4) {
            facts.insert(scope + " | " + join(tokens, 0));
        } else if (kind == "value" && scope.starts_with("enum ") && tokens.size() == 3) {
            facts.insert(scope + " | " + join(tokens, 0));
        } else if (kind == "rpc" && scope.starts_with("service ") && tokens.size() == 4) {
            facts.insert(scope + " | " + join(tokens, 0));
        } else {
            ADD_FAILURE() << path.filename() << ":" << lineNumber << ": malformed: " << line;
        }
    }
    return facts;
}

std::string typeName(const pb::FieldDescriptor* field) {
    if (field->message_type())
        return field->message_type()->full_name();
    if (field->enum_type())
        return field->enum_type()->full_name();
    return field->type_name();
}

// The facts the generated pool states about one schema file, in the
// expectations' vocabulary.
class PoolFacts {
public:
    explicit PoolFacts(const pb::FileDescriptor* file) {
        facts_.insert(std::string("syntax ") + pb::FileDescriptor::SyntaxName(file->syntax()));
        facts_.insert("package " + file->package());
        for (int i = 0; i < file->dependency_count(); ++i)
            facts_.insert("import #" + std::to_string(i) + " " + file->dependency(i)->name());
        if (file->public_dependency_count() > 0 || file->weak_dependency_count() > 0)
            facts_.insert("public or weak import");
        addOptions("option", file->options());
        if (file->extension_count() > 0)
            facts_.insert("extension in file");
        for (int i = 0; i < file->message_type_count(); ++i)
            addMessage(file->message_type(i));
        for (int i = 0; i < file->enum_type_count(); ++i)
            addEnum(file->enum_type(i));
        for (int i = 0; i < file->service_count(); ++i)
            addService(file->service(i));
    }

    const Facts& facts() const { return facts_; }

private:
    // Every option that is set, as "<prefix> <name> <value>".
    void addOptions(const std::string& prefix, const pb::Message& options) {
        std::vector<const pb::FieldDescriptor*> set;
        options.GetReflection()->ListFields(options, &set);
        for (const auto* option : set) {
            std::string value;
            if (option->cpp_type() == pb::FieldDescriptor::CPPTYPE_BOOL)
                value = options.GetReflection()->GetBool(options, option) ? "true" : "false";
            else
                value = "(set)";
            facts_.insert(prefix + " " + option->name() + " " + value);
        }
        if (!options.GetReflection()->GetUnknownFields(options).empty())
            facts_.insert(prefix + " (unknown option)");
    }

    void addMessage(const pb::Descriptor* message) {
        const std::string scope = "message " + message->full_name();
        facts_.insert(scope);
        addOptions(scope + " | option", message->options());
        if (message->extension_range_count() > 0 || message->extension_count() > 0)
            facts_.insert(scope + " | extensions");
        if (message->reserved_range_count() > 0 || message->reserved_name_count() > 0)
            facts_.insert(scope + " | reserved");
        for (int i = 0; i < message->field_count(); ++i)
            addField(scope, message->field(i));
        for (int i = 0; i < message->nested_type_count(); ++i) {
            const auto* nested = message->nested_type(i);
            if (!nested->options().map_entry())
                addMessage(nested);
        }
        for (int i = 0; i < message->enum_type_count(); ++i)
            addEnum(message->enum_type(i));
    }

    void addField(const std::string& scope, const pb::FieldDescriptor* field) {
        std::string fact = scope + " | field " + std::to_string(field->number()) + " " + field->name() + " ";
        if (field->is_map()) {
            const auto* entry = field->message_type();
            fact += "map<" + typeName(entry->map_key()) + "," + typeName(entry->map_value()) + ">";
            checkMapEntry(scope, field);
        } else {
            fact += (field->is_repeated() ? "repeated " : "") + typeName(field);
        }
        if (field->real_containing_oneof())
            fact += " oneof " + field->real_containing_oneof()->name();
        facts_.insert(fact);

        const std::string about = scope + " | field " + field->name();
        pb::FieldDescriptorProto proto;
        field->CopyTo(&proto);
        if (proto.proto3_optional())
            facts_.insert(about + " is proto3 optional");
        if (field->has_json_name())
            facts_.insert(about + " has a json name");
        if (field->has_default_value())
            facts_.insert(about + " has a default");
        addOptions(about + " | option", field->options());
    }

    // A map field's entry must be the one protoc makes for `map<K,V>`.
    void checkMapEntry(const std::string& scope, const pb::FieldDescriptor* field) {
        const auto* entry = field->message_type();
        const auto* key = entry->FindFieldByNumber(1);
        const auto* value = entry->FindFieldByNumber(2);
        const bool shaped = entry->containing_type() == field->containing_type() &&
                            entry->field_count() == 2 && key && key->name() == "key" && value &&
                            value->name() == "value" && entry->nested_type_count() == 0 &&
                            entry->enum_type_count() == 0;
        if (!shaped)
            facts_.insert(scope + " | map entry " + entry->full_name() + " is not a plain key/value entry");
    }

    void addEnum(const pb::EnumDescriptor* enumeration) {
        const std::string scope = "enum " + enumeration->full_name();
        facts_.insert(scope);
        addOptions(scope + " | option", enumeration->options());
        if (enumeration->reserved_range_count() > 0 || enumeration->reserved_name_count() > 0)
            facts_.insert(scope + " | reserved");
        for (int i = 0; i < enumeration->value_count(); ++i) {
            const auto* value = enumeration->value(i);
            facts_.insert(scope + " | value " + std::to_string(value->number()) + " " + value->name());
            addOptions(scope + " | value " + value->name() + " | option", value->options());
        }
    }

    void addService(const pb::ServiceDescriptor* service) {
        const std::string scope = "service " + service->full_name();
        facts_.insert(scope);
        addOptions(scope + " | option", service->options());
        for (int i = 0; i < service->method_count(); ++i) {
            const auto* rpc = service->method(i);
            facts_.insert(scope + " | rpc " + rpc->name() + " " + rpc->input_type()->full_name() + " " +
                          rpc->output_type()->full_name());
            if (rpc->client_streaming() || rpc->server_streaming())
                facts_.insert(scope + " | rpc " + rpc->name() + " streams");
            addOptions(scope + " | rpc " + rpc->name() + " | option", rpc->options());
        }
    }

    Facts facts_;
};

std::string listDifference(const Facts& from, const Facts& without) {
    std::vector<std::string> rest;
    std::set_difference(from.begin(), from.end(), without.begin(), without.end(), std::back_inserter(rest));
    std::string text;
    for (const auto& fact : rest)
        text += "\n    " + fact;
    return text;
}

std::set<std::string> stemsIn(const fs::path& dir, const std::string& extension) {
    std::set<std::string> stems;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == extension)
            stems.insert(entry.path().stem().string());
    return stems;
}

TEST(SchemaConformance, EverySchemaFileHasExpectationsAndNoneIsLeftOver) {
    const auto schemas = stemsIn(kSchemaDir, ".proto");
    const auto expectations = stemsIn(kExpectationsDir, ".txt");
    ASSERT_FALSE(schemas.empty());
    EXPECT_EQ(schemas, expectations) << "schema files without expectations:"
                                     << listDifference(schemas, expectations)
                                     << "\nexpectations without schema file:"
                                     << listDifference(expectations, schemas);
}

TEST(SchemaConformance, EverySchemaFileMatchesItsExpectationsBothWays) {
    for (const std::string& stem : stemsIn(kSchemaDir, ".proto")) {
        SCOPED_TRACE(stem + ".proto");
        const auto* file = pb::DescriptorPool::generated_pool()->FindFileByName(stem + ".proto");
        if (!file) {
            ADD_FAILURE() << "not in the generated pool (not linked?)";
            continue;
        }

        const Facts expected = readExpectations(kExpectationsDir / (stem + ".txt"));
        const Facts actual = PoolFacts(file).facts();
        const std::string missing = listDifference(expected, actual);
        const std::string extra = listDifference(actual, expected);
        EXPECT_TRUE(missing.empty()) << "expected but missing from " << stem << ".proto:" << missing;
        EXPECT_TRUE(extra.empty()) << "in " << stem << ".proto but not expected:" << extra;
    }
}

// The credentials schema is imported by no other file and referenced by no
// code of this program; it is registered only if the linker kept its object.
TEST(SchemaConformance, UnreferencedSchemaFilesAreRegistered) {
    const auto* credential =
        pb::DescriptorPool::generated_pool()->FindMessageTypeByName("proto_qor.Credential");
    ASSERT_NE(credential, nullptr);
    EXPECT_EQ(credential->file()->name(), "credentials.proto");
    EXPECT_NE(pb::MessageFactory::generated_factory()->GetPrototype(credential), nullptr);
}

} // namespace
