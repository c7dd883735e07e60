// The shader side of the software device: the calling convention of shader
// functions (C++ functions registered by name), texture sampling for them,
// and the library through which pipelines find them.
// Registration is thread-safe; shader functions run on the drawing thread.
#pragma once

#include "platform/metal/resources.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mtl {

constexpr uint32_t kMaxBufferBindings = 8;
constexpr uint32_t kMaxTextureBindings = 8;
constexpr uint32_t kMaxVaryings = 8;
// Fragments are shaded in runs of at most this many pixels of one row, in
// groups of kSpanLanes.
constexpr uint32_t kSpanChunk = 64;
constexpr uint32_t kSpanLanes = 4;

struct BufferBinding {
    std::shared_ptr<Buffer> buffer;
    size_t offset = 0;
};

// The buffers bound to one stage. Reads are bounds-checked: an unbound or
// out-of-range read yields zeros and marks a fault that the draw reports.
class StageBuffers {
public:
    std::array<BufferBinding, kMaxBufferBindings> bindings;

    bool read(uint32_t index, size_t offset, void* out, size_t size) const;
    template <class T> T load(uint32_t index, size_t offset = 0) const {
        T value;
        read(index, offset, &value, sizeof value);
        return value;
    }

    mutable bool faulted = false;
    mutable uint32_t faultIndex = 0;
};

// What a vertex function writes: the clip-space position, the point size
// (point primitives only) and the values interpolated for the fragments.
struct VertexOut {
    glm::vec4 position{0, 0, 0, 1};
    float pointSize = 1;
    float varyings[kMaxVaryings] = {};
};
// No vertex descriptor exists: the function reads its vertex from buffer 0
// by id, laid out as it knows.
using VertexFunctionFn = void (*)(uint32_t vertexId, const StageBuffers& buffers, VertexOut& out);

// A run of fragments of one row, left to right. `ddx`/`ddy` are the screen
// derivatives of each varying over the run. `count` is a multiple of
// kSpanLanes: lanes past the end of the run carry extrapolated varyings and
// are shaded like the others, then discarded; the first `active` lanes are
// the run's fragments (0: all of them). `uniform` marks varyings that hold the same value in
// every lane (a function may use lane 0 for all).
struct FragmentSpan {
    uint32_t count = 0;
    uint32_t active = 0;
    const float* varyings[kMaxVaryings] = {};
    float ddx[kMaxVaryings] = {};
    float ddy[kMaxVaryings] = {};
    bool uniform[kMaxVaryings] = {};
};

struct ColorSpan {
    alignas(16) float r[kSpanChunk];
    alignas(16) float g[kSpanChunk];
    alignas(16) float b[kSpanChunk];
    alignas(16) float a[kSpanChunk];
};

struct FragmentResources {
    const StageBuffers& buffers;
    const Texture* texture0;
    const SamplerState* sampler0;
};
// Writes one colour per fragment of the span.
using FragmentFunctionFn = void (*)(const FragmentSpan& span, const FragmentResources& resources,
                                    ColorSpan& out);

// Samples fragment texture 0 with fragment sampler 0 at the normalized
// coordinates held in two varyings. Without a texture the result is
// transparent black; without a sampler it samples linearly, clamped to edge.
// Texel centres sit at (i + 0.5) / size; bilinear weights are quantized to
// 1/256, so samples at texel centres are exact.
void sampleTexture0(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                    uint32_t vVarying, ColorSpan& out);

// Samples texture 0 as sampleTexture0 does at the span's coordinates moved
// by each of `taps` offsets (du, dv) and sums the samples, each times its
// weight, in order from 0: the colours of adding each tap sampled on its
// own. Taps along one axis of a span whose v is the same in every lane share
// much of their filtering, and cost less.
void sampleTexture0Taps(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                        uint32_t vVarying, const float (*offsets)[2], const float* weights, uint32_t taps,
                        ColorSpan& out);

// The first `n` samples sampleTexture0 would take, when they are exactly `n`
// texels that lie side by side in one row of the texture: those texels (4
// bytes each, in the texture's sampling layout), else null. Whenever this
// gives texels, sampleTexture0's colours are those texels as unorm values.
struct TexelRun {
    const uint8_t* texels = nullptr;
    bool bgra = false;
    // Where TexelRunFinder found the texels: their row and first column.
    int32_t row = 0, column = 0;
};
TexelRun texelRun0(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                   uint32_t vVarying, uint32_t n);

// What a fragment function computes, where the rasterizer knows a shortcut
// for it. SampledTimesColor: texture 0 sampled at varyings 0 and 1, times the
// colour in varyings 2 to 5.
enum class FragmentForm : uint8_t { General, SampledTimesColor };

enum class FunctionType : uint8_t { Vertex, Fragment };

// The bytes a fragment function reads of each fragment buffer from its
// binding's offset, when it says; `known` false: any of them.
struct BufferReads {
    bool known = false;
    std::array<uint32_t, kMaxBufferBindings> bytes{};

    static BufferReads none() { return {true, {}}; }
    static BufferReads of(std::initializer_list<std::pair<uint32_t, uint32_t>> reads) {
        BufferReads result = none();
        for (const auto& [index, bytes] : reads)
            result.bytes[index] = bytes;
        return result;
    }
};

// A named shader function. `varyings` is what a vertex function writes or
// what a fragment function reads; a pipeline pairs them only when the
// vertex function writes enough.
class Function {
public:
    Function(std::string name, VertexFunctionFn vertex, FragmentFunctionFn fragment, uint32_t varyings,
             FragmentForm form = FragmentForm::General, BufferReads bufferReads = {})
        : name_(std::move(name)), vertex_(vertex), fragment_(fragment), varyings_(varyings), form_(form),
          bufferReads_(bufferReads) {}
    Function(std::string name, VertexFunctionFn vertex, FragmentFunctionFn fragment, uint32_t varyings,
             BufferReads bufferReads)
        : Function(std::move(name), vertex, fragment, varyings, FragmentForm::General, bufferReads) {}
    const std::string& name() const { return name_; }
    FunctionType functionType() const { return vertex_ ? FunctionType::Vertex : FunctionType::Fragment; }
    VertexFunctionFn vertexFunction() const { return vertex_; }
    FragmentFunctionFn fragmentFunction() const { return fragment_; }
    uint32_t varyings() const { return varyings_; }
    FragmentForm form() const { return form_; }
    const BufferReads& bufferReads() const { return bufferReads_; }

private:
    std::string name_;
    VertexFunctionFn vertex_;
    FragmentFunctionFn fragment_;
    uint32_t varyings_;
    FragmentForm form_;
    BufferReads bufferReads_;
};

// The default library: every registered function. The engine's sprite,
// mesh, stencil and debug functions are always present.
class Library {
public:
    // Null when no function of that name is registered.
    std::shared_ptr<Function> newFunctionWithName(const std::string& name) const;
    std::vector<std::string> functionNames() const;
};

// Adds a function to the default library (the game's own shaders). A name
// that is already taken is refused with an error log.
bool registerVertexFunction(const std::string& name, VertexFunctionFn fn, uint32_t varyingsWritten);
bool registerFragmentFunction(const std::string& name, FragmentFunctionFn fn, uint32_t varyingsRead);

} // namespace mtl
