// Test surface of the kit: restore every module between tests and read what the
// application did (opened addresses, presented controllers). Main thread.
#pragma once

#include <string>
#include <vector>

namespace kit {
class ViewController;
}

namespace kit::testing {

// Restores every kit module to its start state, drops all timers and queued work
// and makes the clock virtual.
void reset();

std::vector<std::string> openedUrls();
int settingsOpenedCount();
// The controller on top of the key window's root presentation chain; null when
// nothing is presented.
ViewController* topPresented();

namespace detail {
void recordOpenedUrl(const std::string& url);
void recordSettingsOpened();
} // namespace detail

} // namespace kit::testing
