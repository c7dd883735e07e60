// Runs the application as a Linux process: sets the kit up from the options
// (device profile, home, bundle, clock), launches the delegate and drives frames,
// touches and life-cycle notices, headless or in an SDL window. Main thread.
#pragma once

#include "platform/host/options.h"
#include "platform/kit/application.h"
#include "platform/kit/geometry.h"
#include "platform/kit/view.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

// What the application's bundle says about itself.
struct AppBundle {
    std::string identifier;
    std::map<std::string, std::string> info;
    std::map<std::string, std::string> localizedStrings;
};

using DelegateFactory = std::function<std::unique_ptr<kit::ApplicationDelegate>()>;

// A player of a headless run besides its scenario: asked as each frame
// starts for that frame's touch, a frame to keep and whether the run is over.
class Player {
public:
    struct Turn {
        std::optional<kit::TouchPhase> phase;
        kit::Point point; // view points
        // With a screenshot folder, the frame shown this turn is kept as
        // <name>.png there; empty: none.
        std::string keepFrameAs;
        bool done = false;
    };
    virtual ~Player() = default;
    virtual Turn play() = 0;
};

// Runs until the application ends; answers the process's exit status. A
// player given plays a headless run, which then keeps only the frames it names.
int run(const Options& options, const AppBundle& bundle, const DelegateFactory& makeDelegate,
        Player* player = nullptr);

// The alert this host shows over the game as a player sees it: its title,
// and its buttons' labels and middles in view points. None while no alert is up.
struct ShownAlert {
    std::string title;
    std::vector<std::string> buttons;
    std::vector<kit::Point> places;
};
std::optional<ShownAlert> shownAlert();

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
