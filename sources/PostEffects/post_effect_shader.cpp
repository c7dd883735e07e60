#include "sources/PostEffects/post_effect_shader.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "TolmarEngine/native/graphics/render/VertexDecl.h"

namespace post_effects {
namespace {

constexpr int kHlslBackend = 2;
constexpr int kMetalProjMatHandle = 1;
constexpr int kMetalTextureHandle = 0;
constexpr const char* kVertexFunction = "vertexSprite";
constexpr const char* kGlslVertexFile = "shaders/glsl/sprite.vs";
constexpr const char* kHlslVertexFile = "shaders/hlsl/sprite_vs.hlsl";
const char* const kSpriteAttribs[] = {"position", "texCoord", "color"};

VertexDecl spriteDecl() {
    return VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}, {VU_COLOR, 4}});
}

} // namespace

const char* failureText(LoadResult result) {
    switch (result) {
    case LoadResult::FilesMissing:
        return "Couldn't load shader, because files do not exist!";
    case LoadResult::ProgramFailed:
        return "Couldn't load shader!";
    case LoadResult::UniformsMissing:
        return "Couldn't load shader! Fail to get uniform handles!";
    case LoadResult::Loaded:
        break;
    }
    return "";
}

LoadResult EffectProgram::load(const ShaderDesc& desc) {
    if (msShader)
        return LoadResult::Loaded;
    TOLMAR_ASSERT(desc.numUniforms <= kMaxOwnUniforms);
    const int backend = render::get() ? render::get()->backendType() : 0;
    if (backend == kRenderBackendMetal) {
        mProjMatHandle = kMetalProjMatHandle;
        mTextureHandle = kMetalTextureHandle;
        for (unsigned i = 0; i < desc.numUniforms; ++i)
            mOwnHandles[i] = desc.uniforms[i].metalHandle;
        msShader = shader::createFromFunctions(desc.name, kVertexFunction, 0, desc.fragmentFunction, 0,
                                               spriteDecl(), nullptr, 0);
        return LoadResult::Loaded;
    }

    const bool hlsl = backend == kHlslBackend;
    const char* vertexFile = hlsl ? kHlslVertexFile : kGlslVertexFile;
    const char* pixelFile = hlsl ? desc.hlslPixelFile : desc.glslPixelFile;
    if (!file::exists(file::stData, vertexFile) || !file::exists(file::stData, pixelFile))
        return LoadResult::FilesMissing;
    msShader = shader::createFromFiles(desc.name, vertexFile, pixelFile, file::stData, spriteDecl(),
                                       kSpriteAttribs, 3);
    if (!msShader || msShader->getState() != SS_OK) {
        release();
        return LoadResult::ProgramFailed;
    }
    mProjMatHandle = msShader->getUniformLocation("projMat");
    mTextureHandle = hlsl ? 0 : msShader->getUniformLocation("texture");
    bool found = mProjMatHandle >= 0 && mTextureHandle >= 0;
    for (unsigned i = 0; i < desc.numUniforms; ++i) {
        mOwnHandles[i] = msShader->getUniformLocation(desc.uniforms[i].name);
        found = found && mOwnHandles[i] >= 0;
    }
    if (!found) {
        release();
        return LoadResult::UniformsMissing;
    }
    return LoadResult::Loaded;
}

void EffectProgram::release() {
    if (msShader)
        msShader->release();
    msShader = nullptr;
    mProjMatHandle = -1;
    mTextureHandle = -1;
    for (int& handle : mOwnHandles)
        handle = -1;
}

bool EffectProgram::bind(const glm::mat4& projection, const void* binding) const {
    if (!msShader) {
        TOLMAR_SOFT_ASSERT(msShader);
        return false;
    }
    ssi_detail::bindWithProjection(msShader, projection, binding, mProjMatHandle, mTextureHandle);
    return true;
}

} // namespace post_effects
