// The engine view's platform callbacks: text drawing, the native text field,
// loading screen and splash, alerts,
// screen dimming, URLs, mail, network status, device information, the wait
// alert, loading contexts, settings, memory and disk space, backup exclusion,
// UUIDs, launch steps, clipboard and sharing. Installed into the engine's table
// before the engine starts; main thread except the loading-context pair.
#pragma once

#include "TolmarEngine/native/platform.h"

#include <cstdint>

namespace platform_callbacks {

void install();
// Drops the shared network monitor (the engine view's teardown).
void releaseNetworkMonitor();

// An alert with a cancel-style first button (its title, or "OK" when null) and,
// when both a second title and a second callback are given, a default-style
// second button; presented from the root view controller.
void showDialog(const char* title, const char* message, const char* firstTitle, platform::AlertCallback first,
                const char* secondTitle, platform::AlertCallback second);
// The time-zone offset text of device information 4: "+5" for +5:30, "-3" for -3:30.
void timeZoneOffsetText(long secondsFromGMT, char (&out)[24]);

} // namespace platform_callbacks
