// The least of the formations feature that the commanders ask of it: taking a
// commander out of every saved formation, recorded in order. Main thread
// only; the testing maker keeps the logic.
#pragma once

#include <cstdint>
#include <vector>

namespace battle::api {

class FormationsLogic {
public:
    // The context's formations feature; null without one.
    static FormationsLogic* get();

    // Erases the commander's entries in every saved formation.
    void removeCommander(uint32_t uid) { mRemovedCommanders.push_back(uid); }
    const std::vector<uint32_t>& getRemovedCommanders() const { return mRemovedCommanders; }

    struct testing {
        // Makes the logic (reset) or removes it.
        static FormationsLogic* create();
        static void remove();
    };

private:
    std::vector<uint32_t> mRemovedCommanders;
};

} // namespace battle::api
