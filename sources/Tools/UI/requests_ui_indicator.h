// The busy indicator shown while the player waits for the server: one element
// "__request_indicator" over a parent, faded in after a delay so that quick
// requests never show it. Main thread only; the indicator element belongs to
// the UI tree and is destroyed by stop.
#pragma once

class UIElement;

namespace requests_ui_indicator {

// The page context's start; an indicator left over is reported.
void init();
// The page context's stop: the same as stop.
void release();

// Shows the indicator below `parent`, fading in after `delay` seconds, over a
// dimmed black layer when `black`; `local` indicators belong to a popup's
// content. Nothing when one is shown already: the first stays.
void start(UIElement* parent, float delay, bool black, bool local);
// Removes the indicator; harmless when none is shown.
void stop();
bool isShown();

namespace testing {
// The fade-in delay of the indicator shown; negative when none is.
float delay();
bool isBlack();
// Calls of stop since the last reset.
int stopCount();
void reset();
} // namespace testing

} // namespace requests_ui_indicator
