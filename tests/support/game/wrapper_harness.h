// A test tool for the request and action wrappers: runs a wrapper inside an
// owner-action session on the in-process transport, and reads back the owner
// action it recorded (category, member, fields) or the typed request it
// posted (exact path, bytes, input policy, whether a failure restarts the
// game). Main thread of the test only; results are copies the test owns.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "tests/support/game/protocol_fixture.h"

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <functional>
#include <string>
#include <vector>

namespace game_test {

// What one recorded action selected, and the member's fields as text
// (fieldsOf).
struct RecordedAction {
    int category = 0;
    int member = 0;
    std::string fields;
};

// What one typed request posted.
struct PostedRequest {
    // 0 when nothing was posted.
    uint32_t id = 0;
    // As the wrapper gave it, with or without the leading slash.
    std::string path;
    std::string bytes;
    // The request decoded as text, in the style of RecordedAction::fields.
    std::string fields;
    // The label's policy; -1 when no label was shown.
    int policy = -1;
    // A failed answer restarted the game once without calling back.
    bool restartOnError = false;
    bool calledBack = false;
    // The failed answer reached the callback as null.
    bool calledBackWithNull = false;
};

// A message's set fields on one line, enumerations as their numbers
// ("resource { resource_type: 6 amount: 9 }"); empty for an empty message.
inline std::string fieldsOf(const google::protobuf::Message& message) {
    class NumberedEnums : public google::protobuf::TextFormat::FastFieldValuePrinter {
    public:
        void PrintEnum(int32_t value, const std::string&,
                       google::protobuf::TextFormat::BaseTextGenerator* generator) const override {
            generator->PrintString(std::to_string(value));
        }
    };
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    printer.SetDefaultFieldValuePrinter(new NumberedEnums);
    std::string text;
    printer.PrintToString(message, &text);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The category, member and member message of a decoded action.
inline RecordedAction describe(const proto_vantor::OwnerUserAction& action) {
    RecordedAction recorded;
    const google::protobuf::Reflection* reflection = action.GetReflection();
    const google::protobuf::FieldDescriptor* category = reflection->GetOneofFieldDescriptor(
        action, action.GetDescriptor()->FindOneofByName("action_category"));
    if (!category)
        return recorded;
    recorded.category = category->number();
    const google::protobuf::Message& categoryMessage = reflection->GetMessage(action, category);
    const google::protobuf::FieldDescriptor* member =
        categoryMessage.GetReflection()->GetOneofFieldDescriptor(
            categoryMessage, categoryMessage.GetDescriptor()->FindOneofByName("action"));
    if (!member)
        return recorded;
    recorded.member = member->number();
    const google::protobuf::Message& memberMessage =
        categoryMessage.GetReflection()->GetMessage(categoryMessage, member);
    recorded.fields = fieldsOf(memberMessage);
    return recorded;
}

// Posts the pending batch and decodes it (empty when nothing was pending);
// the post is cancelled, so the game queue never fills.
inline proto_vantor::ApplyOwnerActionRequest takePendingBatch() {
    const auto& inFlight = gameAPI::protocol::testing::applyRequestsInFlight();
    const size_t before = inFlight.size();
    gameAPI::protocol::flushUserActions();
    if (inFlight.size() == before)
        return {};
    const GSProtocol::RequestHandle posted = inFlight.back();
    proto_vantor::ApplyOwnerActionRequest batch;
    EXPECT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(posted).serialized_message()));
    EXPECT_TRUE(GSProtocol::cancelRequest(posted));
    return batch;
}

// The owner actions recorded since the last call, each as
// "<category>.<member> <fields>".
inline std::vector<std::string> takeActionTexts() {
    std::vector<std::string> actions;
    const proto_vantor::ApplyOwnerActionRequest batch = takePendingBatch();
    for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
        const RecordedAction recorded = describe(action);
        actions.push_back(std::to_string(recorded.category) + "." + std::to_string(recorded.member) + " " +
                          recorded.fields);
    }
    return actions;
}

// The apply batches posted so far in the session, answered or not.
inline size_t postedBatchCount() {
    return gameAPI::protocol::testing::applyRequestsInFlight().size();
}

// The actions of the batches posted after the first `before` (the pending
// batch posted too), each as "<category>.<member> <fields>"; for tests whose
// frames let the batches go out on their own.
inline std::vector<std::string> actionTextsSince(size_t before) {
    gameAPI::protocol::flushUserActions();
    const auto& inFlight = gameAPI::protocol::testing::applyRequestsInFlight();
    std::vector<std::string> actions;
    for (size_t i = before; i < inFlight.size(); ++i) {
        proto_vantor::ApplyOwnerActionRequest batch;
        EXPECT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(inFlight[i]).serialized_message()));
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const RecordedAction recorded = describe(action);
            actions.push_back(std::to_string(recorded.category) + "." + std::to_string(recorded.member) +
                              " " + recorded.fields);
        }
    }
    return actions;
}

// Runs `wrapper`, which must record exactly one action, and describes it.
inline RecordedAction recordOneAction(const std::function<void()>& wrapper) {
    wrapper();
    const proto_vantor::ApplyOwnerActionRequest batch = takePendingBatch();
    EXPECT_EQ(batch.actions_size(), 1);
    return batch.actions_size() > 0 ? describe(batch.actions(0)) : RecordedAction{};
}

// A wrapper call and the one owner action it must record: the action's
// category, the member set in it and its fields in text form.
struct ActionCase {
    const char* name;
    std::function<void()> call;
    int category;
    int member;
    const char* fields;
};
template <size_t N> void expectActions(const ActionCase (&cases)[N]) {
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedAction action = recordOneAction(c.call);
        EXPECT_EQ(action.category, c.category);
        EXPECT_EQ(action.member, c.member);
        EXPECT_EQ(action.fields, c.fields);
    }
}

class WrapperTest : public ProtocolLayerTest {
protected:
    static constexpr int kBaseUid = 100;

    void SetUp() override {
        ProtocolLayerTest::SetUp();
        gameAPI::protocol::beginSession(kBaseUid);
    }

    using ActionCase = game_test::ActionCase;

    proto_vantor::ApplyOwnerActionRequest takeBatch() { return takePendingBatch(); }
    template <size_t N> void expectActions(const ActionCase (&cases)[N]) { game_test::expectActions(cases); }

    // A request wrapper the player waits for: posted to `path` with `fields`,
    // blocking input, restarting the game on a failure, never called back.
    struct BlockingPostCase {
        const char* name;
        std::function<PostedRequest()> post;
        const char* path;
        const char* fields;
    };
    template <size_t N> void expectBlockingPosts(const BlockingPostCase (&cases)[N]) {
        for (const BlockingPostCase& c : cases) {
            SCOPED_TRACE(c.name);
            const PostedRequest request = c.post();
            EXPECT_NE(request.id, 0u);
            EXPECT_EQ(request.path, c.path);
            EXPECT_EQ(request.fields, c.fields);
            EXPECT_EQ(request.policy, static_cast<int>(gameAPI::protocol::InputPolicy::BlockInput));
            EXPECT_TRUE(request.restartOnError);
            EXPECT_FALSE(request.calledBack);
        }
    }

    // A request wrapper of any input policy: posted to `path` with `fields`
    // (an empty text means zero bytes); a failed answer restarts the game
    // without calling back, or reaches the callback as null when
    // `restartOnError` is false.
    struct PostCase {
        const char* name;
        std::function<PostedRequest()> post;
        const char* path;
        const char* fields;
        gameAPI::protocol::InputPolicy policy;
        bool restartOnError = true;
    };
    template <size_t N> void expectPosts(const PostCase (&cases)[N]) {
        for (const PostCase& c : cases) {
            SCOPED_TRACE(c.name);
            const PostedRequest request = c.post();
            EXPECT_NE(request.id, 0u);
            EXPECT_EQ(request.path, c.path);
            EXPECT_EQ(request.fields, c.fields);
            EXPECT_EQ(request.bytes.empty(), std::string(c.fields).empty());
            EXPECT_EQ(request.policy, static_cast<int>(c.policy));
            EXPECT_EQ(request.restartOnError, c.restartOnError);
            EXPECT_EQ(request.calledBackWithNull, !c.restartOnError);
        }
    }

    RecordedAction recordOne(const std::function<void()>& wrapper) { return recordOneAction(wrapper); }

    // Runs `send` (a request wrapper given a callback), reads what it posted,
    // then answers it with a server error to see whether the game restarts.
    template <class Request, class Response, class Send> PostedRequest post(Send send) {
        PostedRequest posted;
        bool called = false;
        bool null = false;
        posted.id = send(std::function<void(const Response*)>([&called, &null](const Response* response) {
            called = true;
            null = response == nullptr;
        }));
        if (posted.id == 0)
            return posted;
        const GSProtocol::RequestHandle request = waitStarted();
        EXPECT_NE(request, GS_HANDLE_INVALID);
        posted.bytes = messageOf(request);
        Request decoded;
        EXPECT_TRUE(decoded.ParseFromString(posted.bytes));
        posted.fields = fieldsOf(decoded);
        // The URL lost whether the path had a leading slash; the label keeps
        // the path as given.
        const std::string absolute = pathOf(request);
        for (const std::string& path : {absolute, absolute.substr(1)}) {
            const int policy =
                page_hooks_recorder::labelPolicy((path + "_" + std::to_string(posted.id)).c_str());
            if (policy >= 0) {
                posted.path = path;
                posted.policy = policy;
            }
        }
        const size_t restartsBefore = restarts().size();
        answerError(request, 17, "Error", "Scripted failure");
        frame();
        posted.calledBack = called;
        posted.calledBackWithNull = called && null;
        posted.restartOnError = !called && restarts().size() == restartsBefore + 1;
        return posted;
    }
};

} // namespace game_test
