#include "sources/Features/Quests/UI/StoryQuestsChapterRewardPopup.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/ui_rewards_queue.h"

namespace quests::ui {
namespace {

constexpr uint32_t kOrangeGlow = 0xFFDC6E00u;
constexpr uint32_t kRedGlow = 0xFFFF7751u;
constexpr float kRaysScale = 1.75f;
const glm::vec2 kGlowPos(0.0f, -234.0f);

// Whatever was queued shows as one list of what the chapter gave.
void mergeQueuedRewards() {
    ui_rewards_queue::Entry merged;
    for (const ui_rewards_queue::Entry& entry : ui_rewards_queue::getRewards())
        merged.reward.addReward(entry.reward, true);
    merged.caption = "IDS_COMMON_REWARD_YOUR";
    ui_rewards_queue::clear();
    ui_rewards_queue::clearTitle();
    ui_rewards_queue::addReward(merged);
}

UIElement* createEffects() {
    UIElement* fx = ui_lib::empty::create("FX", glm::vec2(10.0f), glm::vec2(0.0f));
    fx->setZOrder(2);
    fx->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    UIElement* wide = ui_lib::glow::create("Glow1", glm::vec2(2500.0f), kGlowPos, kOrangeGlow, 0.5f);
    wide->setAlign(1);
    fx->addChild(wide);
    UIElement* bright = ui_lib::glow::create("Glow2", glm::vec2(1200.0f), kGlowPos, kRedGlow, 1.0f);
    bright->setAlign(1);
    bright->getProp<UIPImage>()->setAdditive(true);
    fx->addChild(bright);
    UIElement* rays = ui_lib::empty::create("Rays", glm::vec2(10.0f), kGlowPos);
    rays->setAlign(1);
    fx->addChild(rays);
    return fx;
}

} // namespace

UIElement* StoryQuestsChapterRewardPopup::_createExtraElem() {
    mergeQueuedRewards();
    UIElement* content = ui_lib::empty::create("ScreenContent", glm::vec2(10.0f), glm::vec2(0.0f));
    UIElement* ribbon = ui_lib::title::createWithStars("IDS_QUESTS_STORY_QUESTS_CHAPTER_COMPLETED", true,
                                                       glm::vec2(0.0f, -262.0f));
    ribbon->setZOrder(5);
    content->addChild(ribbon);
    content->addChild(createEffects());
    return content;
}

void StoryQuestsChapterRewardPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("ScreenBtn.ScreenContent.FX", glm::vec2(0.0f), false),
                     UIEffectItem("ScreenBtn.ScreenContent.Ribbon", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("Skin", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("ScreenBtn.Text", glm::vec2(0.0f, -50.0f), true)},
                    nullptr, 0.0f);
}

void StoryQuestsChapterRewardPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("ScreenBtn.ScreenContent.FX", glm::vec2(0.0f)),
                                  UIEffectItem("ScreenBtn.ScreenContent.Ribbon", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Skin", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("ScreenBtn.Text", glm::vec2(0.0f))});
}

void StoryQuestsChapterRewardPopup::_onShowAnimFinished() {
    RewardPopup::_onShowAnimFinished();
    event::sendEvent(kShowFinishedEvent);
    UIElement* root = getRoot();
    if (UIElement* rays = root ? root->getChildByPath("ScreenBtn.ScreenContent.FX.Rays") : nullptr)
        _startRaysEffect(rays->getAbsCenter(), static_cast<unsigned>(rays->getGlobalZOrder() + 1),
                         kOrangeGlow, nullptr, kRaysScale);
}

void registerPopups() {
    static PopupCreator<StoryQuestsChapterRewardPopup> storyQuestsChapterRewardPopup(
        StoryQuestsChapterRewardPopup::getPageName(), {1, 1});
}

} // namespace quests::ui
