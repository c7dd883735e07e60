// Static batching: sprites that seldom change are merged, run by run, into
// mesh sprites drawn in one call each. Main thread only. Each participating
// sprite owns its record; the module owns the batches and their sprites.
#pragma once

class Sprite;
class MeshSprite;

namespace static_batching {

struct Batch {
    unsigned char dirty = 1;
    MeshSprite* sprite = nullptr;
    int numSprites = 0;
};

struct SpriteInfo {
    Sprite* sprite = nullptr;
    Batch* batch = nullptr;
    unsigned char batchable = 0;
    SpriteInfo* prev = nullptr;
    SpriteInfo* next = nullptr;
};

// Registers the rebuild on the frame-begin and shutting-down events.
void init();
// Frees every record (clearing its sprite's pointer to it), then destroys each
// batch sprite once.
void shutdown();
// A new record owned by the sprite; stops the program for a null sprite.
SpriteInfo* addSprite(Sprite* sprite);
void removeSprite(SpriteInfo* info);
// The record's batch is rebuilt at the next frame.
void invalidate(SpriteInfo* info);
// Invalidates and re-inserts the record by its sprite's current layer.
void relink(SpriteInfo* info);
// Merges every changed run into batches; does nothing when nothing changed.
void rebuild(unsigned short eventId, void* param);
void createBatch(SpriteInfo* first, SpriteInfo* last, int count);

bool canShareBatch(const Sprite* a, const Sprite* b);
void updateBatchable(SpriteInfo* info);

namespace testing {
struct Counts {
    int added = 0;
    int removed = 0;
    int invalidated = 0;
    int relinked = 0;
    int built = 0; // batches made by createBatch
};
const Counts& counts();
void resetCounts();
unsigned numBatches();
const Batch* batchAt(unsigned index);
} // namespace testing

} // namespace static_batching
