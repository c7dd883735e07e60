// A recording page context for the code below it: restarts asked for, the
// request labels shown with their policies, whether input is blocked, and the
// pages asked for after the owner context.
// reset() installs it and forgets everything. Main thread of the test only.
#pragma once

#include "sources/Context/page_hooks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace page_hooks_recorder {

struct Restart {
    gameAPI::context::Result result;
    bool hadResponse;
    std::string text;
};

struct Label {
    std::string text;
    gameAPI::protocol::InputPolicy policy;
};

struct Record {
    std::vector<Restart> restarts;
    std::vector<Label> labels;
    std::vector<std::string> pagesAfterContext;
};

inline Record& record() {
    static Record all;
    return all;
}

inline const std::vector<Restart>& restarts() {
    return record().restarts;
}

inline const std::vector<std::string>& pagesAfterContext() {
    return record().pagesAfterContext;
}

// The label's index, or -1.
inline int findRequestLabel(const char* label) {
    const auto& labels = record().labels;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].text == label)
            return static_cast<int>(i);
    return -1;
}

// The policy a shown label was given; -1 when the label is not shown.
inline int labelPolicy(const char* label) {
    const int index = findRequestLabel(label);
    return index < 0 ? -1 : static_cast<int>(record().labels[index].policy);
}

// A label of policy BlockInput or BlockInputLateIndicator is shown.
inline bool isInputBlocked() {
    return std::any_of(record().labels.begin(), record().labels.end(), [](const Label& label) {
        return label.policy != gameAPI::protocol::InputPolicy::Background;
    });
}

inline void reset() {
    record() = {};
    page_hooks::install(
        {[](gameAPI::context::Result result, const GSProtocol::Response* response, const char* text) {
             record().restarts.push_back({result, response != nullptr, text ? text : ""});
         },
         [](const char* label, gameAPI::protocol::InputPolicy policy) {
             if (findRequestLabel(label) < 0)
                 record().labels.push_back({label, policy});
         },
         [](const char* label) {
             const int index = findRequestLabel(label);
             if (index >= 0)
                 record().labels.erase(record().labels.begin() + index);
         },
         [](const char* name, const UniParam<1024u>&) {
             record().pagesAfterContext.emplace_back(name ? name : "");
         }});
}

} // namespace page_hooks_recorder
