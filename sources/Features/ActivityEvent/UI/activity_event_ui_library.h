// The builders the activity event's popups share: the general pass levels'
// colours, tinted backgrounds, the card of one possible reward of a main
// prize, and the event's two help popups. Main thread only; every element
// returned is new and without a parent, the caller owns it.
#pragma once

#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>

class UIElement;

namespace activity_event::ui::lib {

using GeneralPassLevel = api::ActivityEventShop::GeneralPassLevel;

// 24-bit RGB; a level past the third pass is reported and gives 0.
uint32_t passLevelColor(GeneralPassLevel level);
uint32_t passLevelTitleColor(GeneralPassLevel level);

// A tinted text area of (width, 32) at z order -1.
UIElement* scaledBack(const char* name, float width, const glm::vec2& pos, uint32_t color, float alpha);
// The same named "ScaledBack".
UIElement* scaledBack(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* scaledBack(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color,
                      float alpha);

// The card of one possible reward with its chance in percent below it when
// the chance is above 0.
UIElement* specialPriceItem(const gameAPI::RewardItem& item, const glm::vec2& pos, float chance);

void showMainHelp();
void showPassHelp();

// The event popups' "Screen" (10 x 10, screen-resizable in mode 4, added to
// `root`) with its "CloseBtn" running `onClose` and its "HelpBtn" running
// `onHelp`.
UIElement* createScreen(UIElement* root, std::function<void()> onClose, std::function<void()> onHelp);

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color);
// A text showing `value` as written, never as markup.
UIElement* plainText(const char* name, const std::string& value, const glm::vec2& area,
                     const ui_lib::text::Info& style, const glm::vec2& pos);
// The image of a general pass in the player's language.
std::string passImageName(GeneralPassLevel level);
// The image tinted `argb`.
UIElement* tinted(UIElement* image, uint32_t argb);

// The button's label: a store price shown as the store wrote it.
void setPriceText(UIElement* button, const String& price);

// Where the reward road starts: the first level with a reward to collect,
// else the first rewarded level ahead, else the last level while the event
// runs and level 0 when it does not.
uint32_t rewardsStartLevel(const api::ActivityEvent& event);

// The event of a feature type (30 or 31); null for another type or while
// the context holds none.
api::ActivityEvent* findFeature(int32_t featureType);

} // namespace activity_event::ui::lib
