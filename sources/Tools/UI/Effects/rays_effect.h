// Rays behind a highlighted element, in named groups: the least of it the
// pages ask for, which keeps the names of the running groups and draws
// nothing. Main thread only.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

class UIElement;

namespace rays_effect {

void start(const std::string& name, const glm::vec2& pos, unsigned zOrder, float scale, unsigned color,
           UIElement* parent);
void stop(const std::string& name);
// Every group, at the game's stop.
void stopAll();

namespace testing {
// The running groups in start order (a name appears once per start).
const std::vector<std::string>& running();
void reset();
} // namespace testing

} // namespace rays_effect
