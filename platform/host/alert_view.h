// The presented alert as this host shows it: laid out in the platform layer's
// own plain style over the game's frame, pressed by a tap on a button, by
// Enter (the default button) or Escape (the cancel one), and by a scenario's
// "alert.press N". While an alert is up it takes every touch, as the modal
// alert of the device does. Main thread.
#pragma once

#include "platform/kit/geometry.h"
#include "platform/kit/touch_input.h"
#include "platform/kit/view_controller.h"

#include <optional>
#include <vector>

namespace host {

// The alert at the top of the key window's presentations, if any.
kit::AlertController* presentedAlert();

struct AlertLayout {
    kit::Rect box;
    kit::Rect title;
    kit::Rect message;
    // One a row when there are two, stacked otherwise, in the actions' order.
    std::vector<kit::Rect> buttons;
    // A wait alert (no button) shows the spinning indicator here.
    std::optional<kit::Point> indicator;
    static constexpr double kTitleSize = 17;
    static constexpr double kMessageSize = 13;
    static constexpr double kButtonSize = 17;
};

// In window points, centred on a screen of `screen` points.
AlertLayout layoutAlert(const kit::AlertController& alert, kit::Size screen);

// Touches from the host's input. While an alert is up the fingers that go
// down go to it, and one lifted over the button it went down on presses it;
// the rest go to the key window's views.
void deliverTouches(kit::TouchPhase phase, const std::vector<kit::driver::Finger>& fingers);

enum class AlertKey { Default, Cancel };
// Presses the alert's button of that role; false when no alert has one. The
// default button is the one of the default style, else the only one; the
// cancel button is the one of the cancel style.
bool pressAlertKey(AlertKey key);

// Presses the presented alert's button `index`; false (nothing pressed) when
// no alert is up or it has no such button.
bool pressAlertButton(size_t index);

} // namespace host
