// The rewards the next reward popup shows together, each with an optional
// caption, and an optional title under them; the popup builds its list from
// them and empties them when it closes. Main thread only; the module owns its
// copies, the caller the element createListElem returns.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UIElement;

namespace ui_rewards_queue {

struct Entry {
    gameAPI::Reward reward;
    // A localization key shown above the reward's cards; empty for none.
    std::string caption;
    // Handed back with each reward-item card of the list.
    std::string tag;
    uint8_t captionFont = 0;
    uint32_t captionColor = 0xFFFFFFFFu;
};

void addReward(const Entry& entry);
void addRewardFromMessage(const gameAPI::Reward& reward);
const std::vector<Entry>& getRewards();
void clear();
void setTitle(const std::string& key);
void clearTitle();
const std::string& getTitle();
// The tag of the VIP reward that went into a closed safe: its cards fly to
// the safe.
inline constexpr const char* kSafeTag = "safe";
// Queues a collected reward whose VIP share went into a closed safe: the
// player's reward, then the VIP reward tagged kSafeTag, under the safe's title.
void addRewardWithSafe(const gameAPI::Reward& reward, const gameAPI::Reward& vipReward);

// "Reward" holding the list at `pos`; it scrolls vertically inside
// `maxSize` when the list is taller. `perRow` and `includeHidden` go to the
// card grids; `cards` receives every reward-item card with its entry's tag.
UIElement* createListElem(int perRow, const glm::vec2& pos, const glm::vec2& maxSize, int includeHidden,
                          std::vector<std::pair<UIElement*, std::string>>& cards);

} // namespace ui_rewards_queue
