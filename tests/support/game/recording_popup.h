// A popup that records the name and parameter it was opened with, for tests
// that only check what a screen opens by name. Standing under a real popup's
// name, `RecordingPopupFor<Real>` takes only the parameter types `Real`
// declares, so an opener passing another type fails its test as it would
// fail the real popup. Main thread of the test only; the list is the test's
// to clear.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <string>
#include <utility>
#include <vector>

namespace game_test {

// Whether the creator `page` was made by takes `params` (the opening call has
// reported a refused type by the page's name and the type).
inline bool creatorTakes(const Page& page, const Page::Params& params) {
    const auto* creator = dynamic_cast<const GamePageCreator*>(page.getCreator());
    return !creator || creator->acceptsParam(params);
}

class RecordingPopup : public PopupPage {
public:
    static std::vector<std::pair<std::string, Params>>& opened() {
        static std::vector<std::pair<std::string, Params>> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        if (!creatorTakes(*this, params))
            return false;
        opened().emplace_back(getName(), params);
        return true;
    }
};

// A recorder under the name of `Real`, taking the parameter types `Real` reads
// and refusing others before `Recorder` sees them.
template <class Real, class Recorder = RecordingPopup> class RecordingPopupFor : public Recorder {
public:
    using ParamTypes = typename Real::ParamTypes;
    bool _validateCreationParam(Page::Params& params) override {
        return creatorTakes(*this, params) && Recorder::_validateCreationParam(params);
    }
};

} // namespace game_test
