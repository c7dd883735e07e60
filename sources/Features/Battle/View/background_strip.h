// The pieces of a battle background picture: images named by a format with
// an art variant and piece numbers 1, 2, ..., each centred on a position,
// and for a strip laid side by side with their total width centred there.
// Main thread only; the sprites made go to the caller's list, which owns them.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

class Sprite;

namespace battle::view {

// The most pieces one strip lays side by side; a longer strip ends there
// with a report.
inline constexpr int kMaxStripPieces = 16;

// Makes pieces up to the first missing name; a piece whose sprite cannot be
// made is skipped. Answers how many names were found (0: not even piece 1).
int layBackgroundPieces(const char* format, int variant, bool strip, glm::vec2 position, int layer,
                        std::vector<Sprite*>& sprites);

} // namespace battle::view
