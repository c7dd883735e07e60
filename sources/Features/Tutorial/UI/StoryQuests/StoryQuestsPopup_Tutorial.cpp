#include "sources/Features/Tutorial/UI/StoryQuests/StoryQuestsPopup_Tutorial.h"

#include "sources/Features/Tutorial/UI/tutorial_steps.h"

#include <array>
#include <utility>

namespace tutorial_logic::ui {
namespace {

constexpr api::GlobalStepType kWarBaseLesson = 25;
// The war base lesson's visits to the story quests: (sent here, to collect),
// (collected, to complete) of its four parts, and the chapter's reward.
using Move = std::pair<uint32_t, uint32_t>;
constexpr std::array<Move, 4> kToCollect{{{7, 8}, {13, 14}, {21, 22}, {27, 28}}};
constexpr std::array<Move, 4> kToComplete{{{8, 9}, {14, 15}, {22, 23}, {28, 29}}};
constexpr std::array<Move, 1> kChapterReward{{{29, 30}}};

// The war base lesson's next moment from the one it stands at.
template <size_t N> void leadOn(const std::array<Move, N>& moves) {
    if (steps::getGlobalStep() != kWarBaseLesson)
        return;
    const uint32_t local = steps::getLocalStep();
    for (const Move& move : moves)
        if (move.first == local) {
            steps::step({kWarBaseLesson, move.second});
            return;
        }
}

} // namespace

void registerStoryQuestsPopup() {
    static PopupCreator<StoryQuestsPopup_Tutorial> story(StoryQuestsPopup_Tutorial::getPageName());
}

void StoryQuestsPopup_Tutorial::onPopupClosed(const std::string& name, const Params& result) {
    StoryQuestsPopup::onPopupClosed(name, result);
    String plain(name.c_str());
    removePageNameSuffix(plain);
    if (plain == "RewardPopup")
        leadOn(kToComplete);
}

void StoryQuestsPopup_Tutorial::_onShow() {
    StoryQuestsPopup::_onShow();
    leadOn(kToCollect);
}

void StoryQuestsPopup_Tutorial::_onFinishChapter() {
    leadOn(kChapterReward);
}

} // namespace tutorial_logic::ui
