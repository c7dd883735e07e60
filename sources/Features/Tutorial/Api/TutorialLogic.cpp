#include "sources/Features/Tutorial/Api/TutorialLogic.h"

#include <memory>

namespace tutorial_logic::api {
namespace {

std::unique_ptr<TutorialLogic>& tutorialInstance() {
    static std::unique_ptr<TutorialLogic> instance;
    return instance;
}

} // namespace

TutorialLogic* TutorialLogic::get() {
    return tutorialInstance().get();
}

bool TutorialLogic::isMiniTutorialCompleted(int type) const {
    if (type == 4)
        return true;
    return type >= 0 && type < kMiniTutorialNum && mMiniCompleted[type];
}

void TutorialLogic::setMiniTutorialCompleted(int type, bool completed) {
    if (type >= 0 && type < kMiniTutorialNum)
        mMiniCompleted[type] = completed;
}

TutorialLogic* TutorialLogic::testing::create() {
    tutorialInstance() = std::make_unique<TutorialLogic>();
    return tutorialInstance().get();
}

void TutorialLogic::testing::remove() {
    tutorialInstance().reset();
}

} // namespace tutorial_logic::api
