// The news ticker of the main menu: a dark bar across which one message at a
// time slides in from the right, pauses and slides out to the left, most
// urgent first, while a ticker element exists and playback was started. Its
// animations run in frame queue 25. Main thread only; started by the UI
// library's set-up and stopped by its shut-down; ticker elements belong to
// the page that attaches them.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <string>

class UIElement;

namespace ui_running_string {

// 0..4; lower values play first.
enum class Priority : int {};

constexpr int kQueue = 25;
constexpr float kSpeed = 180.0f;
constexpr float kStartDelay = 1.0f;

void init();
void shutdown();
// Destroys every ticker element and drops every queued message.
void clear();

// A new ticker element, without a parent; the page places and sizes its bar.
UIElement* createElem();
void add(const std::string& text, const std::string& icon, const glm::vec2& iconPos,
         std::function<void()> action, Priority priority);
// Turns playback on when a ticker element exists; the next message follows
// unless one is running.
void start();

void _removeElem(UIElement* elem);

bool isPlaying();
size_t getQueuedCount();

namespace testing {
// The serial the next add() gives.
void setSerial(int serial);
} // namespace testing

} // namespace ui_running_string
