#include "sources/Context/page_context.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>

namespace page_context {
namespace {

struct Label {
    std::string text;
    gameAPI::protocol::InputPolicy policy;
};

struct State {
    std::vector<Label> labels;
    std::vector<testing::Restart> restarts;
    std::vector<std::string> pagesAfterContext;
    bool inputBlocked = false;
};
State _;

bool blocksInput(gameAPI::protocol::InputPolicy policy) {
    return policy == gameAPI::protocol::InputPolicy::BlockInput ||
           policy == gameAPI::protocol::InputPolicy::BlockInputLateIndicator;
}

} // namespace

void restartGame(gameAPI::context::Result result, const GSProtocol::Response* response, const char* text) {
    _.restarts.push_back({result, response != nullptr, text ? text : ""});
}

void gotoPageAfterContext(const char* name, const UniParam<1024u>&) {
    _.pagesAfterContext.emplace_back(name ? name : "");
}

void showRequestLabel(const char* label, gameAPI::protocol::InputPolicy policy) {
    if (findRequestLabel(label) >= 0) {
        TOLMAR_SOFT_ASSERT_MSG(!"Request with label already active!", "%s", label);
        return;
    }
    if (blocksInput(policy))
        _.inputBlocked = true;
    _.labels.push_back({label, policy});
}

void hideRequestLabel(const char* label) {
    const int index = findRequestLabel(label);
    if (index < 0)
        return;
    const gameAPI::protocol::InputPolicy policy = _.labels[index].policy;
    _.labels.erase(_.labels.begin() + index);
    if (blocksInput(policy) &&
        std::none_of(_.labels.begin(), _.labels.end(), [](const Label& l) { return blocksInput(l.policy); }))
        _.inputBlocked = false;
}

int findRequestLabel(const char* label) {
    for (size_t i = 0; i < _.labels.size(); ++i) {
        if (_.labels[i].text == label)
            return static_cast<int>(i);
    }
    return -1;
}

bool isInputBlocked() {
    return _.inputBlocked;
}

namespace testing {
const std::vector<Restart>& restarts() {
    return _.restarts;
}
const std::vector<std::string>& pagesAfterContext() {
    return _.pagesAfterContext;
}
int labelPolicy(const char* label) {
    const int index = findRequestLabel(label);
    return index < 0 ? -1 : static_cast<int>(_.labels[index].policy);
}
void reset() {
    _ = State{};
}
} // namespace testing

} // namespace page_context
