// The tutorial's progress as the page bases read it: the least of the
// tutorial feature, whose global step, completion and mini-tutorial flags a
// test sets. Main thread only; the instance is the module's.
#pragma once

namespace tutorial_logic::api {

// 0..26; 27 when completed or no step is active.
using GlobalStepType = int;
constexpr GlobalStepType kNoGlobalStep = 27;
constexpr int kMiniTutorialNum = 6;

class TutorialLogic {
public:
    // Null while no tutorial feature exists.
    static TutorialLogic* get();

    bool isCompleted() const { return mCompleted; }
    GlobalStepType getGlobalStep() const { return mCompleted ? kNoGlobalStep : mGlobalStep; }
    // Mini tutorial 4 always reads completed.
    bool isMiniTutorialCompleted(int type) const;

    struct testing {
        // Makes the feature (reset) or removes it.
        static TutorialLogic* create();
        static void remove();
    };
    void setCompleted(bool completed) { mCompleted = completed; }
    void setGlobalStep(GlobalStepType step) { mGlobalStep = step; }
    void setMiniTutorialCompleted(int type, bool completed);

private:
    bool mCompleted = false;
    GlobalStepType mGlobalStep = 0;
    bool mMiniCompleted[kMiniTutorialNum] = {};
};

} // namespace tutorial_logic::api
