// The idle quests' shared row: one quest with its reward and VIP reward on
// wreaths, its title in its tier's colours, six tier stars and its duration
// or completion. Main thread only; the caller owns the row it adds.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

class UIElement;

namespace idle_quests::api {
class IdleQuest;
} // namespace idle_quests::api

namespace idle_quests::ui::lib {

// "IDS_" and the quest's title in capitals.
String getQuestTitleKey(const api::IdleQuest* quest);
// Not attached; `vipRewardUnlocked` shows the VIP reward unlocked whatever
// the player's VIP level.
UIElement* questRow(const api::IdleQuest* quest, bool vipRewardUnlocked);

} // namespace idle_quests::ui::lib
