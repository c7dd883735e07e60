// Slowly turning beams of light behind something just won or unlocked, in
// named groups: ten additive glow rays per start, each replaced by a fresh
// one when it has faded, until the group is stopped (or its parent goes).
// Main thread only; the rays belong to the UI tree and their wrappers to the
// group.
#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <string>
#include <vector>

class UIElement;

namespace rays_effect {

void init();
// Destroys every ray of every group.
void shutdown();

// Without a parent the position is absolute and the rays go under the
// screen; with one, it is local to the parent, and the group stops when the
// parent is destroyed.
void start(const std::string& name, const glm::vec2& pos, unsigned zOrder, float scale, unsigned color,
           UIElement* parent);
// Ends the group of that name at once; other names keep running.
void stop(const std::string& name);
// Every group, at the game's stop.
void stopAll();

namespace testing {
// The running groups in start order (a name appears once per start).
const std::vector<std::string>& running();
// Live rays of a group; 0 when it does not run.
size_t rayCount(const std::string& name);
void reset();
} // namespace testing

} // namespace rays_effect
