// The summon page on screen as a test sees it: a summon helpers' listener
// that records what the helper tells it, in order. Main thread of the test
// only; the root element, when set, is the test's.
#pragma once

#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include <string>
#include <vector>

namespace game_test {

// The summon page on screen: records the helper's calls, in order.
struct RecordingSummonPage : SummonUIHelperBase::Listener {
    UIElement* root = nullptr;
    std::vector<std::string> calls;
    int locks = 0;

    UIElement* getRootElement() override { return root; }
    void onSummonButton() override { calls.push_back("onSummonButton"); }
    void refresh() override { calls.push_back("refresh"); }
    void closeResult() override { calls.push_back("closeResult"); }
    void lockInput(bool lock) override { locks += lock ? 1 : -1; }
    void onAllCardsOpened() override { calls.push_back("onAllCardsOpened"); }
    void onCardAnimStarted() override { calls.push_back("onCardAnimStarted"); }
    void onCardAnimFinished() override { calls.push_back("onCardAnimFinished"); }
};

} // namespace game_test
