// Named GPU programs and their registry: shaders are created through the back
// end's factory, shared by name and deleted when released. Main thread only.
// Every create operation hands the caller the first reference.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/render/VertexDecl.h"
#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"

// Value kinds of Shader::setUniform.
enum ShaderParamType : int {
    SPT_FLOAT = 0,
    SPT_VEC2 = 1,
    SPT_VEC3 = 2,
    SPT_VEC4 = 3,
    SPT_MAT2 = 4,
    SPT_MAT3 = 5,
    SPT_MAT4 = 6,
    SPT_TEXTURE = 7,
    SPT_INT = 8,
    SPT_IVEC2 = 9,
    SPT_IVEC3 = 10,
    SPT_IVEC4 = 11,
};

// Load states: 0 loaded; the back end sets its own failure values.
enum ShaderState : int {
    SS_OK = 0,
    SS_PIPELINE_FAILED = 2,
    SS_FILES_MISSING = 6,
};

class Shader : public RefCount {
public:
    const String& getName() const { return mName; }
    int getState() const { return mState; }
    void setState(int state) { mState = state; }
    const VertexDecl& getVertexDecl() const { return mVertexDecl; }

    // `key` is what the caller binds the program for (its vertex source); the
    // back end may ignore it.
    virtual void bind(const void* key) = 0;
    virtual void unbind() = 0;
    // -1 when the name is unknown.
    virtual int getUniformLocation(const char* name) = 0;
    virtual void setUniform(int handle, const void* data, int type, unsigned count, bool fragment) = 0;
    // Loads the program from two sources (or function names, with lengths 0).
    virtual void createImpl(const char* vertex, unsigned vertexLength, const char* fragment,
                            unsigned fragmentLength, const VertexDecl& decl, const char* const* attribNames,
                            unsigned numAttribs) = 0;

    ~Shader() override = default;

protected:
    explicit Shader(const char* name) : mName(name) {}
    // The last reference leaves the registry and deletes the shader.
    void destroy() override;

    String mName;
    int mState = SS_OK;
    VertexDecl mVertexDecl;
};

namespace shader {

void init();
void shutdown();
Shader* createShader(const char* name);
// No reference is added.
Shader* findShader(const char* name);
// Unregisters and deletes the shader, whatever its count.
void removeShader(Shader* shader);
Shader* createFromFunctions(const char* name, const char* vertexFunction, unsigned vertexLength,
                            const char* fragmentFunction, unsigned fragmentLength, const VertexDecl& decl,
                            const char* const* attribNames, unsigned numAttribs);
// A file that is missing (or cannot be read) leaves the shader registered in
// load state 6.
Shader* createFromFiles(const char* name, const char* vertexPath, const char* fragmentPath,
                        file::StorageType storage, const VertexDecl& decl, const char* const* attribNames,
                        unsigned numAttribs);

namespace testing {
using Factory = Shader* (*)(const char* name);
// Shaders are made by `factory` and deleted by the registry (null: none can
// be made); for tests of back ends this machine does not have.
void setFactory(Factory factory);
} // namespace testing

} // namespace shader
