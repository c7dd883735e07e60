// Draws an encoder keeps until it ends, then runs over horizontal bands of
// its colour attachment on the device's band workers (internal). Every band
// takes the draws in the order they were made, so each pixel sees its
// primitives in that order and the bytes equal those of one thread. A draw
// that samples its own attachment, or a texture whose clear still waits
// for rows, runs alone on the calling thread. Drawing thread only; owned by
// an encoder workspace, whose capacity it keeps.
#pragma once

#include "platform/metal/rasterizer.h"

#include <memory>
#include <vector>

namespace mtl::detail {

class BandWorkers;
class DamagedChains;
class DamageRegion;
struct DrawPiece;

// What the draws made after one state change read besides their vertices,
// held until they have run.
struct RecordedState {
    std::shared_ptr<RenderPipelineState> pipeline;
    std::shared_ptr<DepthStencilState> depthStencil;
    std::shared_ptr<Texture> texture0;
    std::shared_ptr<SamplerState> sampler0;
    StageBuffers fragmentBuffers;
    uint8_t stencilReference = 0;
    CullMode cullMode = CullMode::None;
    RasterTarget target;
    // Texture 0's ink where its clear texels keep the pixels (RasterState),
    // as it is when the draws run.
    std::shared_ptr<const InkMap> ink;
};

// A draw's problems found while it ran, in any band.
struct RecordedFault {
    uint32_t draw;
    // The band's number: the lowest reads first along the rows.
    uint32_t band;
    bool fragmentBuffers;
    uint32_t fragmentBufferIndex;
    bool outsideStencil;
};

// Which recorded draws run, and where: draws [first, last); with a region,
// only its pixels are touched, each as a draw over all pixels would; with
// `into`, that texture is drawn in place of the colour attachment (one of
// its size and format, without a clear waiting).
struct DrawsPart {
    const DamageRegion* region = nullptr;
    uint32_t first = 0, last = UINT32_MAX;
    Texture* into = nullptr;
};

class RecordedDraws {
public:
    bool empty() const { return draws_.empty(); }
    size_t size() const { return draws_.size(); }
    // The state of the draws recorded next.
    RecordedState& newState();
    bool hasState() const { return !states_.empty(); }
    // Room for the shaded vertices of a draw with the last state; once they
    // are written, finishDraw narrows the draw to the rows they can reach.
    VertexOut* addDraw(PrimitiveType type, size_t vertexCount);
    void finishDraw();

    // Runs the part's draws in order, on `workers` over at most `bands`
    // bands; draws that must run alone use `serial`.
    void execute(BandWorkers* workers, uint32_t bands, Rasterizer& serial, const DrawsPart& part = {});
    const DrawOutcome& totals() const { return totals_; }
    // By draw, in draw order.
    const std::vector<RecordedFault>& faults() const { return faults_; }
    const RecordedState& stateOf(uint32_t draw) const { return states_[draws_[draw].state]; }
    // Forgets the draws and lets go of what their states held.
    void clear();

    // Appends to `key` what the draws' bytes depend on besides their
    // attachments: each state's pipeline, depth-stencil and sampler states
    // (held in `held`, so that no other state takes their addresses), the
    // identity and changes of its texture, its stencil reference, culling
    // and raster target, the fragment buffers' bytes its fragment function
    // reads, and each draw's shaded vertices. False when they depend on
    // more: fragment buffers of a function that does not say what it reads,
    // or a texture that is also an attachment.
    bool appendKey(std::vector<uint8_t>& key, std::vector<std::shared_ptr<const void>>& held) const;
    size_t keptBytes() const;
    // Adds to `textures` those the draws sample that it lacks.
    void noteSampled(std::vector<const Texture*>& textures) const;
    // Appends the draws' pieces (see damage.h), keyed as appendKey keys the
    // whole; a piece sampling a texture of `rewritten` has a key no other
    // piece has, and one sampling a render target whose chains `kept`
    // tracks holds its changes. False when appendKey would be.
    bool appendPieces(std::vector<DrawPiece>& pieces, std::vector<std::shared_ptr<const void>>& held,
                      const std::vector<const Texture*>& rewritten, const DamagedChains& kept) const;
    // How many of the first draws appendPieces gives at most `pieces` pieces,
    // and how many pieces it gives them.
    uint32_t leadingDraws(size_t pieces, size_t& theirPieces) const;

private:
    struct Draw {
        uint32_t state;
        PrimitiveType type;
        size_t firstVertex, vertexCount;
        // Rows [top, bottom) the draw may touch.
        int32_t top, bottom;
        // Columns [left, right) it may touch; unbounded when not known.
        int32_t left = INT32_MIN, right = INT32_MAX;
    };
    struct Band {
        Rasterizer rasterizer;
        DrawOutcome totals;
        std::vector<RecordedFault> faults;
    };
    struct Segment {
        RecordedDraws* draws;
        uint32_t first, last;
        int32_t top, rows, bands;
    };

    // The vertices of each piece appendPieces makes of the draw.
    static size_t pieceVertices(const Draw& draw);
    bool runsAlone(const Draw& draw) const;
    void runBands(BandWorkers* workers, uint32_t bands, uint32_t first, uint32_t last);
    static void runBand(void* segment, uint32_t band);
    void runDraw(Rasterizer& rasterizer, uint32_t index, uint32_t band, int32_t top, int32_t bottom,
                 StageBuffers& buffers, DrawOutcome& totals, std::vector<RecordedFault>& faults);
    void mergeFaults();

    std::vector<RecordedState> states_;
    std::vector<Draw> draws_;
    // The first usedVertices_ are the recorded draws'.
    std::vector<VertexOut> vertices_;
    size_t usedVertices_ = 0;
    std::vector<std::unique_ptr<Band>> bands_;
    DrawOutcome totals_;
    std::vector<RecordedFault> faults_;
    const DamageRegion* region_ = nullptr;
    Texture* into_ = nullptr;
};

} // namespace mtl::detail
