// What the faction campaign's screens share: the header of the page and the
// main popup (close and help buttons, the title band, the resources panel),
// the countdown text of a faction's period, and the registration of the
// screens. Main thread only; built elements belong to the parent they are
// added to, timers to the caller's list.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Resources/Resources.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class UIElement;

namespace campaign_faction::ui::lib {

using Timers = Timer::OwnerList;

// A repeating one-second timer running `tick`, held by `timers`.
void addSecondTimer(Timers& timers, std::function<void()> tick);

// "Header" (the parent's size) under `screen`: "CloseBtn" running `onClose`,
// "HelpBtn" opening the campaign's help, "Line" holding "Title" and the
// "HaveResourcesPanel" of `resources`.
UIElement* createHeader(UIElement* screen, const char* titleKey,
                        const std::vector<UIPLocalizable::FormatParam>& params,
                        const std::vector<gameAPI::resource::Type>& resources, std::function<void()> onClose);
// The text `ui_tools::timeToShortString` of the faction's time left, set now
// and by a one-second timer that goes into `timers`.
UIElement* createFactionCountdown(int faction, const glm::vec2& pos, Timers& timers);

// The creators of the page and the popups, and the page's opening for the
// screens below; later calls do nothing. Main thread; the game root calls it
// at start, and tests that open the screens.
void registerScreens();

} // namespace campaign_faction::ui::lib
