// The Metal side of a shader: the vertex and fragment functions from the
// default library and one pipeline state per pipeline key, made on first
// bind. Parameters go through the frame's common buffer at fixed buffer
// indices (location queries answer -1). Main thread only; the shader
// registry owns every ShaderMT.
#pragma once

#include "TolmarEngine/native/graphics/render/Shader.h"

#include "platform/metal/mtl.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class ShaderMT : public Shader {
public:
    // The registry's factory.
    static Shader* create(const char* name);
    // Loads the device's default library into the view, and drops it again.
    static void startup();
    static void shutdown();
    // Bytes of one element of a parameter type; 0 for types with no upload.
    static unsigned paramElementSize(int type);

    void bind(const void* key) override;
    void unbind() override {}
    int getUniformLocation(const char*) override { return -1; }
    void setUniform(int handle, const void* data, int type, unsigned count, bool fragment) override;
    void createImpl(const char* vertex, unsigned vertexLength, const char* fragment, unsigned fragmentLength,
                    const VertexDecl& decl, const char* const* attribNames, unsigned numAttribs) override;

    size_t getPipelineStateCount() const { return mPipelineStates.size(); }

private:
    explicit ShaderMT(const char* name);

    std::shared_ptr<mtl::Function> mVertexFunction;
    std::shared_ptr<mtl::Function> mFragmentFunction;
    std::unordered_map<uint32_t, std::shared_ptr<mtl::RenderPipelineState>> mPipelineStates;
};
