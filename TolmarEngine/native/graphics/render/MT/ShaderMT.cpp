#include "TolmarEngine/native/graphics/render/MT/ShaderMT.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/render/MT/MetalView.h"
#include "TolmarEngine/native/graphics/render/MT/RenderMT.h"

#include <string>

namespace {

const char* functionName(const std::shared_ptr<mtl::Function>& function) {
    return function ? function->name().c_str() : "(null)";
}

} // namespace

Shader* ShaderMT::create(const char* name) {
    return new ShaderMT(name);
}

ShaderMT::ShaderMT(const char* name) : Shader(name) {
    mPipelineStates.reserve(1);
}

void ShaderMT::startup() {
    MetalView* view = MetalView::get();
    if (view && view->device())
        view->setStoredDefaultLibrary(view->device()->newDefaultLibrary());
}

void ShaderMT::shutdown() {
    if (MetalView* view = MetalView::get())
        view->setStoredDefaultLibrary(nullptr);
}

unsigned ShaderMT::paramElementSize(int type) {
    switch (type) {
    case SPT_FLOAT:
        return 4;
    case SPT_VEC2:
    case SPT_IVEC2:
        return 8;
    case SPT_VEC3:
    case SPT_IVEC3:
        return 12;
    case SPT_VEC4:
    case SPT_MAT2:
    case SPT_IVEC4:
        return 16;
    case SPT_MAT3:
        return 36;
    case SPT_MAT4:
        return 64;
    default:
        return 0;
    }
}

void ShaderMT::createImpl(const char* vertex, unsigned, const char* fragment, unsigned,
                          const VertexDecl& decl, const char* const*, unsigned) {
    MetalView* view = MetalView::get();
    const auto library = view ? view->storedDefaultLibrary() : nullptr;
    mVertexFunction = library && vertex ? library->newFunctionWithName(vertex) : nullptr;
    mFragmentFunction = library && fragment ? library->newFunctionWithName(fragment) : nullptr;
    if (!mVertexFunction || !mFragmentFunction)
        LOG_ERROR("Failed create shader '%s', mVertextFunction(%s), mFragmentFunction(%s)", mName.data(),
                  functionName(mVertexFunction), functionName(mFragmentFunction));
    mVertexDecl = decl;
}

void ShaderMT::bind(const void*) {
    MetalView* view = MetalView::get();
    mtl::RenderPipelineDescriptor* descriptor = view ? view->currentPipelineDescriptor() : nullptr;
    if (!TOLMAR_SOFT_ASSERT(descriptor))
        return;
    const uint32_t key = pipelineKey(*descriptor);
    auto found = mPipelineStates.find(key);
    if (found == mPipelineStates.end()) {
        descriptor->vertexFunction = mVertexFunction;
        descriptor->fragmentFunction = mFragmentFunction;
        std::string error;
        auto state = view->device()->newRenderPipelineState(*descriptor, &error);
        if (!state) {
            LOG_ERROR("Failed to create pipeline state, error %s", error.c_str());
            setState(SS_PIPELINE_FAILED);
            TOLMAR_SOFT_ASSERT(!"Metal API error!");
            return;
        }
        found = mPipelineStates.emplace(key, std::move(state)).first;
    }
    if (const auto& encoder = view->storedFrameRenderEncoder()) {
        encoder->setRenderPipelineState(found->second);
        encoder->setFragmentTexture(view->storedCurrentTexture(), 0);
        encoder->setFragmentSamplerState(view->storedSamplerState(), 0);
    }
}

void ShaderMT::setUniform(int handle, const void* data, int type, unsigned count, bool fragment) {
    if (handle < 0 || type == SPT_TEXTURE)
        return;
    // An unknown type uploads nothing but still binds, as the caller asked.
    const unsigned elementSize = paramElementSize(type);
    if (elementSize == 0)
        TOLMAR_SOFT_ASSERT(0);
    MetalView* view = MetalView::get();
    if (!view)
        return;
    const int64_t offset = view->writeDataToCommonBuffer(data, size_t(elementSize) * count);
    const auto& encoder = view->storedFrameRenderEncoder();
    if (offset < 0 || !encoder)
        return;
    if (fragment)
        encoder->setFragmentBuffer(view->storedCommonBuffer(), size_t(offset), uint32_t(handle));
    else
        encoder->setVertexBuffer(view->storedCommonBuffer(), size_t(offset), uint32_t(handle));
}
