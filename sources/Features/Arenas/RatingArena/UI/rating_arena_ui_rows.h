// The rows the rating arena window's attack and history lists share: the
// 811-wide striped row with its avatar, name, power and eye columns, the
// result ribbon of a fought battle, and the reward items of one column.
// Main thread only; builders return elements without a parent.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class UIElement;

namespace gameAPI {
class AlienProfile;
}

namespace rating_arena::ui::rows {

constexpr float kRowWidth = 811.0f;
constexpr float kRowStep = 82.0f;

// A player's avatar whose tap opens his info popup, offering his alliance
// when asked.
UIElement* createAvatar(const gameAPI::AlienProfile& profile, const glm::vec2& pos,
                        bool canVisitAlliance = true);
// The player's name as written, its text starting at `pos`.
UIElement* createName(const gameAPI::AlienProfile& profile, float width, Font::Size size,
                      const glm::vec2& pos);
// The power number and the eye button, both running `showInfo` when tapped.
UIElement* createPower(uint32_t power, const glm::vec2& pos, std::function<void()> showInfo);
UIElement* createEye(const glm::vec2& pos, std::function<void()> showInfo);

// The striped row with its columns; a tap on the power or the eye runs
// `showInfo`, on the avatar the other player's info popup.
UIElement* createRow(unsigned index, const gameAPI::AlienProfile& profile, uint32_t power,
                     std::function<void()> showInfo);
// The header of a list: its column titles over separators.
UIElement* createHat(const char* name, const glm::vec2& pos, const char* rewardTitle, const char* lastTitle);
// The ribbon, its glow and text, and the time since the battle below it.
UIElement* createResult(bool won, uint64_t time);
// Each resource 70 apart from x; per-minute kinds as durations when asked.
void addResources(UIElement* row, const gameAPI::Resources& resources, float x, bool perMinuteAsTime);
// The row in its 811 × 82 wrapper at (0, y).
UIElement* wrap(UIElement* row, float y);

} // namespace rating_arena::ui::rows
