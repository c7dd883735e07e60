#include "TolmarEngine/native/graphics/render/Shader.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/ShaderMT.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kMaxShaders = 32;

using CreateFunction = Shader* (*)(const char* name);

struct ShaderModule {
    SimpleArray<Shader*, kMaxShaders> shaders;
    CreateFunction create = nullptr;
    bool canDestroy = false;
};

ShaderModule gShaders;

Shader** shaderLowerBound(const char* name) {
    return std::lower_bound(
        gShaders.shaders.begin(), gShaders.shaders.end(), name,
        [](const Shader* s, const char* n) { return strcmp(s->getName().data(), n) < 0; });
}

bool isMetal() {
    Render* render = render::get();
    return render && render->backendType() == kRenderBackendMetal;
}

} // namespace

void Shader::destroy() {
    shader::removeShader(this);
}

namespace shader {

void init() {
    if (!isMetal())
        return;
    ShaderMT::startup();
    gShaders.create = &ShaderMT::create;
    gShaders.canDestroy = true;
}

void shutdown() {
    if (!gShaders.shaders.empty()) {
        LOG_ERROR("Not all shaders released while shutdown: %d\n", int(gShaders.shaders.size()));
        while (!gShaders.shaders.empty())
            removeShader(gShaders.shaders[0]);
    }
    gShaders.create = nullptr;
    gShaders.canDestroy = false;
    if (isMetal())
        ShaderMT::shutdown();
}

Shader* createShader(const char* name) {
    if (!gShaders.create) {
        LOG_ERROR("Fail to create shader! Shader subsystem not initialized!\n");
        return nullptr;
    }
    if (!name || !*name) {
        LOG_ERROR("Fail to create shader! Shader name is invalid!\n");
        return nullptr;
    }
    if (!gShaders.shaders.canAdd()) {
        LOG_ERROR("Fail to create shader! Max number of  shaders reached!\n");
        return nullptr;
    }
    if (findShader(name)) {
        LOG_ERROR("Fail to create shader! Shader with name '%s' already exist!\n", name);
        return nullptr;
    }
    Shader* shader = gShaders.create(name);
    if (!shader)
        return nullptr;
    gShaders.shaders.insert(shaderLowerBound(name), shader);
    return shader;
}

Shader* findShader(const char* name) {
    if (!name || !*name)
        return nullptr;
    Shader** found = shaderLowerBound(name);
    if (found != gShaders.shaders.end() && (*found)->getName() == name)
        return *found;
    return nullptr;
}

void removeShader(Shader* shader) {
    if (!shader)
        return;
    Shader** found = shaderLowerBound(shader->getName().data());
    if (found != gShaders.shaders.end() && *found == shader)
        gShaders.shaders.removeAt(unsigned(found - gShaders.shaders.begin()), true);
    else
        LOG_ERROR("Fail to remove shader from list! Shader with name '%s' not found!\n",
                  shader->getName().data());
    if (!gShaders.canDestroy) {
        LOG_ERROR("Fail to remove shader with name '%s'! Texture subsystem not initialized!\n",
                  shader->getName().data());
        return;
    }
    delete shader;
}

Shader* createFromFunctions(const char* name, const char* vertexFunction, unsigned vertexLength,
                            const char* fragmentFunction, unsigned fragmentLength, const VertexDecl& decl,
                            const char* const* attribNames, unsigned numAttribs) {
    Shader* shader = createShader(name);
    if (shader)
        shader->createImpl(vertexFunction, vertexLength, fragmentFunction, fragmentLength, decl, attribNames,
                           numAttribs);
    return shader;
}

Shader* createFromFiles(const char* name, const char* vertexPath, const char* fragmentPath,
                        file::StorageType storage, const VertexDecl& decl, const char* const* attribNames,
                        unsigned numAttribs) {
    Shader* shader = createShader(name);
    if (!shader)
        return nullptr;
    if (!file::exists(storage, vertexPath) || !file::exists(storage, fragmentPath)) {
        shader->setState(SS_FILES_MISSING);
        return shader;
    }
    unsigned vertexSize = 0, fragmentSize = 0;
    char* vertex = static_cast<char*>(file::loadFile(storage, vertexPath, &vertexSize));
    char* fragment = static_cast<char*>(file::loadFile(storage, fragmentPath, &fragmentSize));
    if (vertex && fragment)
        shader->createImpl(vertex, vertexSize, fragment, fragmentSize, decl, attribNames, numAttribs);
    else
        shader->setState(SS_FILES_MISSING);
    tolmar_free(vertex);
    tolmar_free(fragment);
    return shader;
}

namespace testing {
void setFactory(Factory factory) {
    gShaders.create = factory;
    gShaders.canDestroy = factory != nullptr;
}
} // namespace testing

} // namespace shader
