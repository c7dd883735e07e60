// Runs the application as a Linux process: sets the kit up from the options
// (device profile, home, bundle, clock), launches the delegate and drives frames,
// touches and life-cycle notices, headless or in an SDL window. Main thread.
#pragma once

#include "platform/host/options.h"
#include "platform/kit/application.h"
#include "platform/kit/geometry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace host {

// What the application's bundle says about itself.
struct AppBundle {
    std::string identifier;
    std::map<std::string, std::string> info;
    std::map<std::string, std::string> localizedStrings;
};

using DelegateFactory = std::function<std::unique_ptr<kit::ApplicationDelegate>()>;

// Runs until the application ends; answers the process's exit status.
int run(const Options& options, const AppBundle& bundle, const DelegateFactory& makeDelegate);

// True when a window can be shown (an X11 or Wayland display is named).
bool displayAvailable();

namespace testing {
// A left click at `points` queued on the open window's event queue, as the
// desktop delivers one; false when no window is open.
bool clickInWindow(kit::Point points);
// The headless run's frame being played, as its scenario numbers frames
// ("@f12"); -1 outside a headless run.
long headlessFrame();
} // namespace testing

} // namespace host
