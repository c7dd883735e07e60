#include "TolmarEngine/native/graphics/render/Texture.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/graphics/render/MT/TextureMT.h"
#include "TolmarEngine/native/tools/tools.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxTextureSideCap = 4096;
constexpr unsigned numFormats = TF_NUM_FORMATS;

struct FormatInfo {
    bool compressed;
    unsigned bitsPerPixel;
};

constexpr FormatInfo kFormats[TF_NUM_FORMATS] = {
    {false, 32}, {false, 16}, {false, 24}, {false, 16}, {true, 2}, {true, 4}, {true, 4}, {true, 8},
    {true, 0},   {true, 0},   {true, 4},   {true, 4},   {true, 5}, {true, 8}, {true, 8},
};

struct TextureBackend {
    Texture* (*create)(const char* name) = nullptr;
    void (*destroy)(Texture* texture) = nullptr;
    int (*maxSize)() = nullptr;
};

struct TextureModule {
    CriticalSection lock = nullptr;
    std::vector<Texture*> textures; // ascending by name, byte-wise
    TextureBackend backend;
    unsigned globalUseCount = 0;
};

TextureModule gTex;

std::vector<Texture*>::iterator textureLowerBound(const char* name) {
    return std::lower_bound(
        gTex.textures.begin(), gTex.textures.end(), name,
        [](const Texture* t, const char* n) { return strcmp(t->getName().data(), n) < 0; });
}

bool isRegistered(const char* name) {
    auto it = textureLowerBound(name);
    return it != gTex.textures.end() && (*it)->getName() == name;
}

// The shared first steps of every create: the name, the checks and the new
// object. Null (with the log line) when no texture may be made.
Texture* makeTexture(const char* requestedName) {
    const String name =
        requestedName && *requestedName ? String(requestedName) : tools::makeUniqueName("_tex_");
    CriticalSectionLock lock(gTex.lock);
    if (!gTex.backend.create) {
        LOG_ERROR("Fail to create texture! Texture subsystem not initialized!\n");
        return nullptr;
    }
    if (name.empty()) {
        LOG_ERROR("Fail to create texture! Texture name is invalid!\n");
        return nullptr;
    }
    if (isRegistered(name.data())) {
        LOG_ERROR("Fail to create texture! Texture with name '%s' already exist!\n", name.data());
        return nullptr;
    }
    Texture* texture = gTex.backend.create(name.data());
    if (!texture)
        LOG_ERROR("Fail to create texture with name '%s'!\n", name.data());
    return texture;
}

// The last step of every create: the texture joins the registry, unless a
// texture of its name appeared meanwhile (another thread).
Texture* registerTexture(Texture* texture) {
    CriticalSectionLock lock(gTex.lock);
    auto it = textureLowerBound(texture->getName().data());
    if (it != gTex.textures.end() && (*it)->getName() == texture->getName()) {
        LOG_WARNING("Attempt to add texture with duplicated name: '%s'\n", texture->getName().data());
        TOLMAR_SOFT_ASSERT(!"!Duplicate texture! Wtf?");
        gTex.backend.destroy(texture);
        return nullptr;
    }
    gTex.textures.insert(it, texture);
    return texture;
}

bool isUsableRawFormat(int format) {
    return format >= 0 && format < TF_NUM_FORMATS && !formatIsCompressed(format);
}

uint64_t texelBytes(int format, unsigned width, unsigned height) {
    return uint64_t(width) * height * formatGetBitsPerPixel(format) / 8;
}

void fill16(void* buffer, uint64_t count, uint16_t value) {
    auto* p = static_cast<uint16_t*>(buffer);
    std::fill(p, p + count, value);
}

void fillTexels(void* buffer, int format, uint64_t count, uint32_t colour) {
    const uint32_t b0 = colour & 0xFF, b1 = (colour >> 8) & 0xFF, b2 = (colour >> 16) & 0xFF,
                   b3 = colour >> 24;
    switch (format) {
    case TF_RGBA8888: {
        auto* p = static_cast<uint32_t*>(buffer);
        std::fill(p, p + count, colour);
        break;
    }
    case TF_RGBA4444:
        fill16(buffer, count, uint16_t((b3 >> 4) << 12 | (b2 >> 4) << 8 | (b1 >> 4) << 4 | (b0 >> 4)));
        break;
    case TF_RGB888: {
        auto* p = static_cast<uint8_t*>(buffer);
        for (uint64_t i = 0; i < count; ++i, p += 3) {
            p[0] = uint8_t(b0);
            p[1] = uint8_t(b1);
            p[2] = uint8_t(b2);
        }
        break;
    }
    case TF_RGB565:
        fill16(buffer, count, uint16_t((b2 >> 3) << 11 | (b1 >> 2) << 5 | (b0 >> 3)));
        break;
    default:
        break;
    }
}

} // namespace

bool formatIsCompressed(int formatId) {
    const unsigned format = unsigned(formatId);
    TOLMAR_ASSERT(format < numFormats);
    return kFormats[format].compressed;
}

unsigned formatGetBitsPerPixel(int formatId) {
    const unsigned format = unsigned(formatId);
    TOLMAR_ASSERT(format < numFormats);
    return kFormats[format].bitsPerPixel;
}

unsigned roundUpToPowerOfTwo(unsigned side) {
    unsigned pot = 1;
    while (pot < side)
        pot <<= 1;
    return side ? pot : 0;
}

void Texture::init() {
    gTex.lock = createCriticalSection();
    Render* render = render::get();
    if (render && render->backendType() == kRenderBackendMetal) {
        gTex.backend.create = &TextureMT::create;
        gTex.backend.destroy = &TextureMT::destroyTexture;
        gTex.backend.maxSize = &TextureMT::getMaxSize;
    }
    gTex.globalUseCount = 0;
}

void Texture::shutdown() {
    {
        CriticalSectionLock lock(gTex.lock);
        if (!gTex.textures.empty()) {
            LOG_WARNING("Not all textures released while shutdown: %d\n", int(gTex.textures.size()));
            while (!gTex.textures.empty()) {
                Texture* texture = gTex.textures.front();
                gTex.textures.erase(gTex.textures.begin());
                gTex.backend.destroy(texture);
            }
        }
        gTex.backend = TextureBackend();
    }
    destroyCriticalSection(gTex.lock);
    gTex.lock = nullptr;
}

Texture* Texture::find(const char* name) {
    if (!name || !*name)
        return nullptr;
    CriticalSectionLock lock(gTex.lock);
    auto it = textureLowerBound(name);
    return it != gTex.textures.end() && (*it)->getName() == name ? *it : nullptr;
}

Texture* Texture::create(TextureLoader* loader, const char* name) {
    Texture* texture = makeTexture(name);
    if (!texture)
        return nullptr;
    if (!loader || loader->getStatus() != TextureLoader::lsOK)
        texture->mError = TE_INVALID_PARAM;
    else
        texture->createImpl(loader->getFormat(), loader->getWidth(), loader->getHeight(), loader->getTexels(),
                            loader->getTexelsSize());
    return registerTexture(texture);
}

Texture* Texture::create(int format, unsigned width, unsigned height, uint32_t colour, const char* name) {
    Texture* texture = makeTexture(name);
    if (!texture)
        return nullptr;
    if (!isUsableRawFormat(format)) {
        texture->mError = TE_INVALID_FORMAT;
        return registerTexture(texture);
    }
    const uint64_t size = texelBytes(format, width, height);
    void* buffer = size <= UINT32_MAX ? tolmar_malloc(unsigned(size)) : nullptr;
    if (!buffer) {
        texture->mError = TE_NOT_ENOUGH_MEMORY;
        return registerTexture(texture);
    }
    if (colour == 0)
        memset(buffer, 0, size);
    else
        fillTexels(buffer, format, uint64_t(width) * height, colour);
    texture->createImpl(format, width, height, buffer, unsigned(size));
    tolmar_free(buffer);
    return registerTexture(texture);
}

Texture* Texture::create(int format, unsigned width, unsigned height, const void* texels, unsigned size,
                         const char* name) {
    Texture* texture = makeTexture(name);
    if (!texture)
        return nullptr;
    if (!isUsableRawFormat(format)) {
        texture->mError = TE_INVALID_FORMAT;
    } else if (size != texelBytes(format, width, height)) {
        LOG_WARNING("Invalid texels size while creating texture\n");
        texture->mError = TE_INVALID_PARAM;
    } else {
        texture->createImpl(format, width, height, texels, size);
    }
    return registerTexture(texture);
}

Texture* Texture::createRT(const char* name) {
    Texture* texture = makeTexture(name);
    if (!texture)
        return nullptr;
    texture->mIsRT = true;
    texture->mFormat = TF_RGBA8888;
    return registerTexture(texture);
}

const char* Texture::getErrorText(int code) {
    static const char* const kTexts[] = {
        "OK",        "Invalid param", "Invalid format", "Size not power of two", "Not enough memory",
        "API error", "Invalid state", "Unknown"};
    if (code < 0 || code >= int(sizeof(kTexts) / sizeof(kTexts[0])))
        return "Unknown error!";
    return kTexts[code];
}

unsigned Texture::getUsedMemory() {
    CriticalSectionLock lock(gTex.lock);
    uint64_t total = 0;
    for (const Texture* t : gTex.textures) {
        if (t->mFormat < TF_NUM_FORMATS)
            total += texelBytes(t->mFormat, t->mWidth, t->mHeight);
    }
    return unsigned(std::min<uint64_t>(total, UINT32_MAX));
}

int Texture::getMaxTextureSize() {
    if (!gTex.backend.maxSize)
        return kMaxTextureSideCap;
    return std::min(gTex.backend.maxSize(), kMaxTextureSideCap);
}

void Texture::resetUseCounts() {
    CriticalSectionLock lock(gTex.lock);
    for (Texture* t : gTex.textures) {
        t->mUseCount = 0;
        t->mBatchIndex = -1;
    }
    gTex.globalUseCount = 0;
}

unsigned Texture::getGlobalUseCount() {
    return gTex.globalUseCount;
}

void Texture::countUse() {
    ++mUseCount;
    ++gTex.globalUseCount;
}

bool Texture::setRTSizePolicy(int policy, int a, int b) {
    CriticalSectionLock lock(gTex.lock);
    if (a == 0 || b == 0)
        return false;
    if (policy == RTSP_FIXED) {
        mRTWidth = a;
        mRTHeight = b;
    } else if (policy == RTSP_SCREEN_RELATIVE) {
        mRTRelativeWidth = std::min(a, 100);
        mRTRelativeHeight = std::min(b, 100);
    } else {
        return false;
    }
    mRTSizePolicy = policy;
    return true;
}

bool Texture::updateRTSize(int screenWidth, int screenHeight) {
    CriticalSectionLock lock(gTex.lock);
    if (mRTSizePolicy > RTSP_SCREEN_RELATIVE) {
        TOLMAR_SOFT_ASSERT(!"Invalid RT size policy!");
        return false;
    }
    if (mRTSizePolicy == RTSP_SCREEN_RELATIVE) {
        mRTWidth = screenWidth * mRTRelativeWidth / 100;
        mRTHeight = screenHeight * mRTRelativeHeight / 100;
    }
    const unsigned width = roundUpToPowerOfTwo(unsigned(std::max(mRTWidth, 0)));
    const unsigned height = roundUpToPowerOfTwo(unsigned(std::max(mRTHeight, 0)));
    if (width != mWidth || height != mHeight) {
        resize(width, height);
        mWidth = width;
        mHeight = height;
        mRTFilled = false;
    }
    return true;
}

glm::vec2 Texture::getRTUsedFraction() const {
    return glm::vec2(mWidth ? float(mRTWidth) / float(mWidth) : 0.0f,
                     mHeight ? float(mRTHeight) / float(mHeight) : 0.0f);
}

void Texture::setRTFilled() {
    TOLMAR_SOFT_ASSERT(mIsRT);
    mRTFilled = true;
}

void Texture::resetRTFilled() {
    TOLMAR_SOFT_ASSERT(mIsRT);
    mRTFilled = false;
}

void Texture::destroy() {
    CriticalSectionLock lock(gTex.lock);
    auto it = textureLowerBound(mName.data());
    if (it != gTex.textures.end() && *it == this)
        gTex.textures.erase(it);
    else
        LOG_ERROR("Fail to remove texture from list! Texture with name '%s' not found!\n", mName.data());
    if (gTex.backend.destroy)
        gTex.backend.destroy(this);
    else
        LOG_ERROR("Fail to remove texture with name '%s'! Texture subsystem not initialized!\n",
                  mName.data());
}
