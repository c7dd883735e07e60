#include "sources/Features/Quests/UI/quest_popup_widgets.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_rewards_queue.h"

namespace quests::ui::widgets {

namespace button = ui_lib::button;

UIElement* smallButton(const char* name, button::Color color, const char* key, button::Callback tap,
                       const glm::vec2& pos) {
    UIElement* control = button::create(name, button::Type::Small, color, std::move(tap), pos);
    button::setText(key, Font::Size::S15, control, 2);
    return control;
}

UIElement* emptyButtonPlace(const glm::vec2& pos) {
    UIElement* place = ui_lib::image::create("EmptyPlace", "button_small_bkg", pos);
    place->getProp<UIPImage>()->setColor(0xFF000000u);
    place->setAlpha(0.1f, false);
    return place;
}

std::string questButtonName(uint32_t uid) {
    return "quest_" + std::to_string(uid) + "_btn";
}

void showReward(const gameAPI::Reward& reward) {
    PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
}

void showRewardWithSafe(const gameAPI::Reward& reward, const gameAPI::Reward& vipReward) {
    ui_rewards_queue::addRewardWithSafe(reward, vipReward);
    PopupPage::show("RewardPopup", nullptr);
}

} // namespace quests::ui::widgets
