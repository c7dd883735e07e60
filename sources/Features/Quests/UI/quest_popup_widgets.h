// The widgets the quest list popups share: the quest rows' small buttons and
// empty button place, and the reward popup of a collected quest. Main thread
// only; every builder returns a new element without a parent, which the
// caller attaches.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIElement;

namespace quests::ui::widgets {

// A small button of `color` labelled `key` at font size 15.
UIElement* smallButton(const char* name, ui_lib::button::Color color, const char* key,
                       ui_lib::button::Callback tap, const glm::vec2& pos);
// "button_small_bkg" in black at alpha 0.1: where a row has no button.
UIElement* emptyButtonPlace(const glm::vec2& pos);
// "quest_<uid>_btn", the name rows give a quest's button.
std::string questButtonName(uint32_t uid);

// "RewardPopup" with the reward.
void showReward(const gameAPI::Reward& reward);
// "RewardPopup" over two queued entries: the player's reward, and the VIP
// reward that went into the closed safe.
void showRewardWithSafe(const gameAPI::Reward& reward, const gameAPI::Reward& vipReward);

} // namespace quests::ui::widgets
