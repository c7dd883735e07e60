// A renderer that answers a back end this machine does not have (2, HLSL, or
// 0, GLSL) and records what shaders are asked: shaders made from source files
// of a test Data folder, whose "uniform <type> <name>;" lines are their
// uniforms and whose "#error" line fails them. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace post_effects_test {

// One setUniform: handle, value type, count, stage, the values as floats (or ints).
struct Upload {
    std::string shader;
    int handle;
    int type;
    unsigned count;
    bool fragment;
    std::vector<float> values;
};

struct Record {
    std::vector<Upload> uploads;
    std::vector<std::string> lookups;
    int shadersMade = 0;
};
inline Record& record() {
    static Record r;
    return r;
}

class FakeShader : public Shader {
public:
    static Shader* create(const char* name) {
        ++record().shadersMade;
        return new FakeShader(name);
    }
    void bind(const void*) override {}
    void unbind() override {}
    int getUniformLocation(const char* name) override {
        record().lookups.emplace_back(name);
        for (size_t i = 0; i < mUniforms.size(); ++i)
            if (mUniforms[i] == name)
                return int(i);
        return -1;
    }
    void setUniform(int handle, const void* data, int type, unsigned count, bool fragment) override {
        Upload upload{getName().data(), handle, type, count, fragment, {}};
        const unsigned floats = type == SPT_MAT4 ? 16 : type == SPT_VEC2 ? 2 : 1;
        for (unsigned i = 0; i < floats * count; ++i)
            upload.values.push_back(type == SPT_TEXTURE ? float(static_cast<const int*>(data)[i])
                                                        : static_cast<const float*>(data)[i]);
        record().uploads.push_back(std::move(upload));
    }
    void createImpl(const char* vertex, unsigned vertexLength, const char* fragment, unsigned fragmentLength,
                    const VertexDecl&, const char* const*, unsigned) override {
        const std::string text =
            std::string(vertex, vertexLength) + "\n" + std::string(fragment, fragmentLength);
        if (text.find("#error") != std::string::npos)
            setState(SS_PIPELINE_FAILED);
        static const std::regex uniform(R"(uniform\s+\w+\s+(\w+))");
        for (std::sregex_iterator it(text.begin(), text.end(), uniform), end; it != end; ++it)
            mUniforms.push_back((*it)[1]);
    }

private:
    explicit FakeShader(const char* name) : Shader(name) {}
    std::vector<std::string> mUniforms;
};

class FakeRender : public Render {
public:
    explicit FakeRender(int backend) : mBackend(backend) {}
    int backendType() const override { return mBackend; }
    const char* backendName() const override { return "fake"; }
    void setTextureFilter(int, int) override {}
    void setTextureWrap(int, int) override {}
    void setBlendMode(int) override {}
    void setDepthTest(bool, bool) override {}
    void setDepthWrite(bool) override {}
    void setCulling(bool) override {}
    void setColorWriteMask(bool, bool, bool, bool) override {}
    void setStencilEnabled(bool) override {}
    void setStencilFunc(int, unsigned char, int) override {}
    void setRenderTarget(Texture*, bool, const unsigned char*) override {}
    void uploadSpriteVertices(const void*, unsigned) override {}
    void bindSpriteVertexBuffer() override {}
    void unbindSpriteVertexBuffer() override {}
    int checkErrors(const char*, int) override { return 0; }

private:
    int mBackend;
};

// A texture of a size, on no device.
class FakeTexture : public Texture {
public:
    FakeTexture(unsigned width, unsigned height) : Texture("fake") {
        mWidth = width;
        mHeight = height;
    }
    void bind(unsigned) override {}
    void unbind(unsigned) override {}
    bool update(unsigned, unsigned, unsigned, unsigned, const void*) override { return false; }
    void createImpl(int, unsigned, unsigned, const void*, unsigned) override {}
    void resize(unsigned, unsigned) override {}

protected:
    void destroy() override {}
};

// Events and files on a Data folder of the test's own, the fake renderer of
// `backend` in the renderer's place and fake shaders in the registry.
class FakeBackendTest : public testing::Test {
protected:
    void start(int backend) {
        event::init();
        file::init();
        file::setStorageRoot(file::stData, data.path().c_str());
        render = std::make_unique<FakeRender>(backend);
        render::testing::setInstance(render.get());
        shader::testing::setFactory(&FakeShader::create);
        record() = {};
    }
    void TearDown() override {
        render::testing::setInstance(nullptr);
        render.reset();
        shader::testing::setFactory(nullptr);
        file::shutdown();
        event::shutdown();
    }

    // A file of the Data folder.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(data.file(relative)).parent_path());
        oracle::writeFile(data.file(relative), text);
    }

    oracle::TempDir data;
    std::unique_ptr<FakeRender> render;
};

} // namespace post_effects_test
