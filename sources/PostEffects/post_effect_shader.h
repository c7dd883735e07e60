// The shared program of one sprite post effect: loading it from the Metal
// library or from shader files by back end, its uniform handles, and its
// release. Main thread only; the program holds the shader's one reference.
#pragma once

#include <glm/mat4x4.hpp>

class Shader;

namespace post_effects {

// One uniform of an effect beyond "projMat" and "texture": its name in
// file-built programs and its fixed buffer slot in the Metal functions.
struct Uniform {
    const char* name;
    int metalHandle;
};

struct ShaderDesc {
    const char* name;
    const char* fragmentFunction;
    const char* glslPixelFile;
    const char* hlslPixelFile;
    const Uniform* uniforms;
    unsigned numUniforms;
};

enum class LoadResult { Loaded, FilesMissing, ProgramFailed, UniformsMissing };

// The failure's message, without the line feed some effects add.
const char* failureText(LoadResult result);

class EffectProgram {
public:
    static constexpr unsigned kMaxOwnUniforms = 2;

    // Loads the program unless it is loaded; on a failure nothing stays
    // loaded. On Metal whatever the creation gave is kept unchecked.
    LoadResult load(const ShaderDesc& desc);
    // Drops the shader's reference; every handle becomes -1.
    void release();

    Shader* shader() const { return msShader; }
    int ownHandle(unsigned index) const { return mOwnHandles[index]; }
    // Binds the program for `binding`; when the renderer switched to it, sets
    // the projection and texture unit 0. False (reported "msShader") while
    // nothing is loaded.
    bool bind(const glm::mat4& projection, const void* binding) const;

private:
    Shader* msShader = nullptr;
    int mProjMatHandle = -1;
    int mTextureHandle = -1;
    int mOwnHandles[kMaxOwnUniforms] = {-1, -1};
};

} // namespace post_effects
