// The small builders and helpers of the UI library: ribbon titles (plain and
// torn, with optional stars), a fade-out, a step towards a
// target, the toast of a failed request, and whether the campaign has opened
// a configured entry. Main thread only; builders return new elements without
// a parent.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIElement;

namespace ui_lib {

namespace ribbon {
// "Ribbon", at least 400 wide and 94 high.
UIElement* create(const glm::vec2& pos, float width);
UIElement* createTorn(const glm::vec2& pos, float width);
// A torn ribbon (at least 500 wide) holding the title.
UIElement* createWithText(const char* title, bool withStars, const glm::vec2& pos);
} // namespace ribbon

namespace title {
// A ribbon holding the title, 140 wider than it (200 with stars).
UIElement* createWithStars(const char* title, bool withStars, const glm::vec2& pos);
} // namespace title

// Fades the element out and destroys it; without a free wrapper it is
// destroyed at once and the answer is false.
bool fadeOut(UIElement* elem, float fromAlpha, float duration);
// From current towards target by |step|, never past it.
float approach(float current, float target, float step);
// 1: the shop is busy; 2: a bad connection; other kinds show nothing.
void notifyRequestError(int kind);

} // namespace ui_lib

namespace ui_tools {

enum class OpenedByCampaignCategory : int { RecruitTabs = 0, EventsButtons = 1, HudButtons = 2, Num = 3 };
// The configured entries, 0..30 in the order of their config keys.
enum class OpenedByCampaignParam : int { MilitaryTraining = 5, NewbieTournament = 14, Num = 31 };

// Whether the campaign has opened the entry; an entry the config does not
// set is open (and asked again next time). `order` receives its order.
bool getOpenedByCampaign(int config, OpenedByCampaignParam param, OpenedByCampaignCategory category,
                         int* order = nullptr);
unsigned getOpenedByCampaignIndex(int config, OpenedByCampaignParam param, OpenedByCampaignCategory category);
const char* getOpenedByCampaignParamName(OpenedByCampaignParam param);
// The param of an event button's kind (0..10); Num for any other.
OpenedByCampaignParam toOpenedByCampaignParam(int kind);

namespace testing {
// Forgets the settings kept for the run, so the next asks read the config.
void forgetOpenedByCampaign();
} // namespace testing

} // namespace ui_tools
