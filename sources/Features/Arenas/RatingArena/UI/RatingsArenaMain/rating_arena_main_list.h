// The pieces the window's rating lists share: the two sub-tab buttons over
// a list, the tinted rows of the first three places, the reward column of a
// place and the row's wrapper with the own frame. Main thread only; builders
// return elements without a parent unless they take one.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class UIElement;

namespace rating_arena::ui::main_list {

constexpr float kWidth = 811.0f;
constexpr float kColumnX = 97.0f;
constexpr float kRowHeight = 80.0f;

ui_lib::text::Info bold(Font::Size size, uint32_t color = 0xFFFFFFFFu);
UIElement* blackArea(const char* name, const glm::vec2& size, const glm::vec2& pos, float alpha);
float screenHeight();

// A config's season reward for the places `since`..`to`.
struct PlaceReward {
    uint32_t since = 0;
    uint32_t to = 0;
    gameAPI::Reward reward;
};
// The brackets of a "season_rating_rewards" array in config order; none for
// an invalid element.
std::vector<PlaceReward> loadBrackets(const plist::Elem& brackets);
// The first bracket holding the place; null when none does.
const gameAPI::Reward* rewardOfPlace(const std::vector<PlaceReward>& brackets, uint32_t place);

// A column's title over a list: its localized key, the title's x and width.
struct ColumnTitle {
    const char* key;
    float x;
    float width;
};
// The hat of a list's column titles, `top` below the content's top, with a
// separator at each of `lines`.
UIElement* columnsHat(float top, std::span<const float> lines, std::span<const ColumnTitle> titles);
// The dark panel a list stands on, below the sub-tab bar to the screen's bottom.
UIElement* listPanel(const char* name);
// The box in place of an empty list, its text localized, `top` below the
// content's top.
UIElement* emptyListBox(const char* name, const char* textKey, float top);

// One of the two sub-tabs over a list: its localized caption, whether it is
// the one shown, and what a tap runs.
struct SubTab {
    const char* caption = "";
    bool selected = false;
    std::function<void()> onTap;
};
// The bar of the two sub-tab buttons of `group` over a list, their captions
// `captionWidth` wide.
UIElement* subTabBar(const char* group, float captionWidth, SubTab left, SubTab right);
// The gold, silver or bronze stripe of the first three rows (`rank` 0-2).
void addPlaceTint(UIElement* row, unsigned rank);
// The reward's cards with an empty frame for each of the five slots they
// leave; without a reward five empty frames, or the no-reward text on the
// own row.
void addRewardColumn(UIElement* row, const gameAPI::Reward* reward, bool own);
// Fills the list of `scroller` with the rows `makeRow` builds while `hasRow`,
// from `firstIndex` scrolled by `offset`, and stands `pinned`, the own row,
// at its bottom; while the own row is in the list, each scroll runs
// `onScrolled`.
void fillListWithPinned(UIElement* scroller, UIPDynamicScroller::Factory makeRow,
                        UIPDynamicScroller::Validator hasRow, int firstIndex, glm::vec2 offset,
                        bool ownListed, std::function<void()> onScrolled, UIElement* pinned);
// Shows the pinned own row while the own row of the list (at `ownIndex`)
// lies below it or beyond the rows made, and always for an own entry outside
// the list (`ownIndex` < 0).
void updatePinnedVisibility(UIElement* scroller, UIElement* pinned, int ownIndex);
// Whether the pinned row's visibility differs from `shown`, or `force`;
// `shown` takes it.
bool pinnedVisibilityMoved(const UIElement* pinned, bool& shown, bool force);
// The row in its wrapper, "player_pinned_item", "player_item" or "item", 2
// taller than the row and 4 more for the own row, which is framed.
UIElement* wrapItem(UIElement* row, bool own, bool pinned);

} // namespace rating_arena::ui::main_list
