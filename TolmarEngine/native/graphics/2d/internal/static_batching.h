// Static batching's records of sprites: each participating sprite owns one,
// and tells it when its batch must be rebuilt. This module only keeps the
// records and counts what sprites tell it; building batches is not done here.
// Main thread only.
#pragma once

class Sprite;

namespace static_batching {

struct SpriteInfo {
    Sprite* sprite;
};

void init();
// Frees every remaining record.
void shutdown();
// A new record owned by the sprite; null for a null sprite.
SpriteInfo* addSprite(Sprite* sprite);
void removeSprite(SpriteInfo* info);
void invalidate(SpriteInfo* info);
void relink(SpriteInfo* info);

namespace testing {
struct Counts {
    int added = 0;
    int removed = 0;
    int invalidated = 0;
    int relinked = 0;
};
const Counts& counts();
void resetCounts();
} // namespace testing

} // namespace static_batching
