#include "TolmarEngine/native/graphics/2d/internal/static_batching.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteBatching.h"
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"

#include <vector>

namespace static_batching {

namespace {

// Records run from the highest layer to the lowest; compatible records of a
// layer are kept next to each other.
SpriteInfo* gFirst = nullptr;
SpriteInfo* gLast = nullptr;
int gNumRecords = 0;
bool gRebuildNeeded = false;
std::vector<Batch*> gBatches;
testing::Counts gCounts;

const Texture* textureOf(const Sprite* sprite) {
    return sprite->getMaterial() ? sprite->getMaterial()->getTexture() : nullptr;
}

void markDirty(SpriteInfo* info) {
    if (info && info->batch)
        info->batch->dirty = 1;
}

void unlink(SpriteInfo* info) {
    (info->prev ? info->prev->next : gFirst) = info->next;
    (info->next ? info->next->prev : gLast) = info->prev;
    info->prev = info->next = nullptr;
}

// After `previous`, or at the front for null.
void linkAfter(SpriteInfo* info, SpriteInfo* previous) {
    info->prev = previous;
    info->next = previous ? previous->next : gFirst;
    (info->next ? info->next->prev : gLast) = info;
    (previous ? previous->next : gFirst) = info;
}

void insert(SpriteInfo* info) {
    const int layer = info->sprite->getLayer();
    SpriteInfo* candidate = nullptr; // the last record of the same layer
    SpriteInfo* place = nullptr;
    bool found = false;
    for (SpriteInfo* r = gLast; r && !found; r = r->prev) {
        const int other = r->sprite->getLayer();
        if (other > layer) {
            place = candidate ? candidate : r;
            found = true;
        } else if (other == layer && canShareBatch(r->sprite, info->sprite)) {
            place = r;
            found = true;
        } else if (other == layer && !candidate) {
            candidate = r;
        }
    }
    linkAfter(info, found ? place : candidate);
    markDirty(info->prev);
    markDirty(info->next);
    ++gNumRecords;
}

void dropBatch(Batch* batch) {
    Sprite::destroy(batch->sprite);
    delete batch;
}

void spreadDirt() {
    for (SpriteInfo* r = gFirst; r; r = r->next) {
        if (r->batch)
            continue;
        if (r->prev && r->prev->batch && canShareBatch(r->prev->sprite, r->sprite))
            r->prev->batch->dirty = 1;
        if (r->next && r->next->batch && canShareBatch(r->next->sprite, r->sprite))
            r->next->batch->dirty = 1;
    }
}

void dropDirtyBatches() {
    for (SpriteInfo* r = gFirst; r; r = r->next)
        if (r->batch && r->batch->dirty)
            r->batch = nullptr;
    std::erase_if(gBatches, [](Batch* batch) {
        if (!batch->dirty)
            return false;
        dropBatch(batch);
        return true;
    });
}

void regroup() {
    SpriteInfo* groupFirst = nullptr;
    int count = 0;
    SpriteInfo* r = gFirst;
    while (r) {
        if (!groupFirst) {
            if (!r->batch) {
                updateBatchable(r);
                if (r->batchable) {
                    groupFirst = r;
                    count = 1;
                }
            }
            r = r->next;
            continue;
        }
        updateBatchable(r);
        if (r->batch) {
            createBatch(groupFirst, r->prev, count);
            groupFirst = nullptr;
            r = r->next;
        } else if (canShareBatch(groupFirst->sprite, r->sprite)) {
            count += r->batchable ? 1 : 0;
            r = r->next;
        } else {
            // Examined again with no group open.
            createBatch(groupFirst, r->prev, count);
            groupFirst = nullptr;
        }
    }
    if (groupFirst)
        createBatch(groupFirst, gLast, count);
}

} // namespace

void init() {
    gFirst = gLast = nullptr;
    gNumRecords = 0;
    gRebuildNeeded = false;
    gBatches.clear();
    event::regHandler(event::Id::FrameBegin, rebuild);
    event::regHandler(event::Id::ShuttingDown, rebuild);
}

void shutdown() {
    event::unregHandler(event::Id::FrameBegin, rebuild);
    event::unregHandler(event::Id::ShuttingDown, rebuild);
    gRebuildNeeded = false;
    while (gFirst) {
        SpriteInfo* info = gFirst;
        gFirst = info->next;
        info->sprite->mStaticBatching = nullptr;
        delete info;
    }
    gLast = nullptr;
    gNumRecords = 0;
    for (Batch* batch : gBatches)
        dropBatch(batch);
    gBatches.clear();
}

SpriteInfo* addSprite(Sprite* sprite) {
    TOLMAR_ASSERT(sprite);
    ++gCounts.added;
    SpriteInfo* info = new SpriteInfo{sprite};
    insert(info);
    gRebuildNeeded = true;
    return info;
}

void removeSprite(SpriteInfo* info) {
    if (!TOLMAR_SOFT_ASSERT(info))
        return;
    ++gCounts.removed;
    markDirty(info);
    unlink(info);
    --gNumRecords;
    delete info;
    gRebuildNeeded = true;
}

void invalidate(SpriteInfo* info) {
    if (!TOLMAR_SOFT_ASSERT(info))
        return;
    ++gCounts.invalidated;
    markDirty(info);
    gRebuildNeeded = true;
}

void relink(SpriteInfo* info) {
    if (!TOLMAR_SOFT_ASSERT(info))
        return;
    ++gCounts.relinked;
    invalidate(info);
    unlink(info);
    --gNumRecords;
    insert(info);
}

void rebuild(unsigned short, void*) {
    if (!gRebuildNeeded)
        return;
    spreadDirt();
    dropDirtyBatches();
    regroup();
    gRebuildNeeded = false;
}

void createBatch(SpriteInfo* first, SpriteInfo* last, int count) {
    if (count <= 0)
        return;
    Batch* batch = new Batch;
    const unsigned maxNumVerts = unsigned(count) * 6;
    std::vector<SpriteVertex> vertices(maxNumVerts);
    unsigned numVerts = 0;
    for (SpriteInfo* r = first;; r = r->next) {
        if (r->batchable) {
            TOLMAR_ASSERT(numVerts + 6 <= maxNumVerts);
            SpriteVertex quad[4];
            r->sprite->computeQuad(quad);
            for (int corner : {0, 1, 2, 3, 1, 2})
                vertices[numVerts++] = quad[corner];
            r->batch = batch;
            ++batch->numSprites;
        }
        if (r == last)
            break;
    }
    TOLMAR_ASSERT(numVerts == maxNumVerts);

    static const VertexDecl kSpriteDecl =
        VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}, {VU_COLOR, 4}});
    Mesh* mesh = mesh::create(vertices.data(), numVerts, PK_TRIANGLES, kSpriteDecl);
    if (!mesh || mesh->getError() != ME_OK) {
        if (mesh)
            mesh->release();
        for (SpriteInfo* r = first;; r = r->next) {
            if (r->batch == batch)
                r->batch = nullptr;
            if (r == last)
                break;
        }
        delete batch;
        return;
    }
    batch->sprite =
        MeshSprite::create(mesh, first->sprite->getMaterial()->getTexture(), first->sprite->getLayer());
    SpriteShaderInfo* shaderInfo = SSISpriteBatching::obtain();
    batch->sprite->setShaderInfo(shaderInfo);
    if (shaderInfo)
        shaderInfo->release();
    batch->dirty = 0;
    gBatches.push_back(batch);
    mesh->release();
    ++gCounts.built;
}

bool canShareBatch(const Sprite* a, const Sprite* b) {
    return textureOf(a) == textureOf(b) && a->getLayer() == b->getLayer() && a->getType() == b->getType() &&
           a->getBlendMode() == b->getBlendMode() &&
           a->hasFlag(SPRITE_FLAG_NEAREST) == b->hasFlag(SPRITE_FLAG_NEAREST) &&
           a->hasFlag(SPRITE_FLAG_PIXEL_EXACT) == b->hasFlag(SPRITE_FLAG_PIXEL_EXACT);
}

void updateBatchable(SpriteInfo* info) {
    const Sprite* s = info->sprite;
    info->batchable = s->isVisible() && s->getColor().a != 0.0f && s->getSize().x != 0.0f &&
                      s->getSize().y != 0.0f && s->getScale().x != 0.0f && s->getScale().y != 0.0f &&
                      s->getShaderInfo() && s->getShaderInfo()->getType() == SSIT_DEFAULT;
}

namespace testing {
const Counts& counts() {
    return gCounts;
}
void resetCounts() {
    gCounts = {};
}
unsigned numBatches() {
    return unsigned(gBatches.size());
}
const Batch* batchAt(unsigned index) {
    return index < gBatches.size() ? gBatches[index] : nullptr;
}
} // namespace testing

} // namespace static_batching
