// A popup that records the name and parameter it was opened with, for tests
// that only check what a screen opens by name. Main thread of the test only;
// the list is the test's to clear.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <string>
#include <utility>
#include <vector>

namespace game_test {

class RecordingPopup : public PopupPage {
public:
    static std::vector<std::pair<std::string, Params>>& opened() {
        static std::vector<std::pair<std::string, Params>> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        opened().emplace_back(getName(), params);
        return true;
    }
};

} // namespace game_test
