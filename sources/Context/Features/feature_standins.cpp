#include "sources/Context/Features/feature_standins.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"

#include <array>

namespace gameAPI::standin {
namespace {

struct State {
    std::vector<Call> calls;
    std::array<bool, static_cast<size_t>(Feature::Type::Num)> loadFails{};
    bool measureAnswers = false;
};
State _;
uint32_t gNextSerial = 1;

} // namespace

uint32_t _record(Feature::Type type, const char* what, uint32_t serial, size_t answerBytes) {
    if (serial == 0)
        serial = gNextSerial++;
    _.calls.push_back({type, what, serial, answerBytes});
    return serial;
}

namespace {
size_t measuredBytes(const google::protobuf::MessageLite& answer) {
    return _.measureAnswers ? answer.ByteSizeLong() : 0;
}
} // namespace

size_t _answerBytes(const proto_vantor::OwnerEnterResponse& answer) {
    return measuredBytes(answer);
}

size_t _answerBytes(const proto_vantor::PartialUpdateResponse& answer) {
    return measuredBytes(answer);
}

bool _loadResult(Feature::Type type) {
    return !_.loadFails[static_cast<size_t>(type)];
}

namespace testing {
const std::vector<Call>& calls() {
    return _.calls;
}
std::vector<Call> callsOf(const std::string& what) {
    std::vector<Call> out;
    for (const Call& call : _.calls)
        if (call.what == what)
            out.push_back(call);
    return out;
}
void setMeasureAnswers(bool measure) {
    _.measureAnswers = measure;
}
void setLoadResult(Feature::Type type, bool result) {
    _.loadFails[static_cast<size_t>(type)] = !result;
}
void reset() {
    _ = State{};
}
} // namespace testing

} // namespace gameAPI::standin
