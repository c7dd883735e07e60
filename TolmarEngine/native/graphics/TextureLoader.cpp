#include "TolmarEngine/native/graphics/TextureLoader.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/TextureLoaders/JPGTextureLoader.h"
#include "TolmarEngine/native/graphics/TextureLoaders/PNGTextureLoader.h"
#include "TolmarEngine/native/graphics/TextureLoaders/PVRTextureLoader.h"
#include "TolmarEngine/native/graphics/TextureLoaders/RefusingTextureLoader.h"
#include "TolmarEngine/native/graphics/TextureLoaders/WEBPTextureLoader.h"
#include "TolmarEngine/native/tools/tools.h"

#include <cstring>
#include <vector>

namespace {

struct LoaderModule {
    CriticalSection lock = nullptr;
    std::vector<TextureLoader*> pool; // oldest first
    String defaultExtension = ".png";
    TextureLoader::Limits limits;
};

LoaderModule gLoaders;

// The extensions tried, in order, after the default one found nothing.
constexpr const char* kFallbackExtensions[] = {".4444", ".webp", ".png"};

TextureLoader* takeFromPool(int type) {
    CriticalSectionLock lock(gLoaders.lock);
    auto& pool = gLoaders.pool;
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i]->getType() != type)
            continue;
        TextureLoader* loader = pool[i];
        pool[i] = pool.back();
        pool.pop_back();
        return loader;
    }
    return nullptr;
}

TextureLoader* makeLoader(int type) {
    switch (type) {
    case TextureLoader::ltPNG:
        return new PNGTextureLoader();
    case TextureLoader::ltPVR:
        return new PVRTextureLoader();
    case TextureLoader::ltATC:
        return new ATCTextureLoader();
    case TextureLoader::ltASTC:
        return new ASTCTextureLoader();
    case TextureLoader::ltJPG:
        return new JPGTextureLoader();
    case TextureLoader::ltWEBP:
        return new WEBPTextureLoader();
    case TextureLoader::ltDDS:
        return new DDSTextureLoader();
    default:
        return nullptr;
    }
}

bool hasExtension(const char* name) {
    return *tools::getFileExtension(name) == '.';
}

String joinPath(const char* folder, const char* name, const char* extension) {
    String path(folder ? folder : "");
    if (!path.empty())
        path.push('/');
    path.append(name);
    if (extension)
        path.append(extension);
    return path;
}

} // namespace

TextureLoader* createLoader(int typeId) {
    constexpr unsigned numTypes = TextureLoader::numTypes;
    const unsigned type = unsigned(typeId);
    TOLMAR_ASSERT(type < numTypes);
    if (type == TextureLoader::ltUnknown) {
        LOG_ERROR("Couldn't create loader, unknown type ('%d')!\n", typeId);
        return nullptr;
    }
    if (TextureLoader* loader = takeFromPool(typeId)) {
        loader->addRef();
        return loader;
    }
    return makeLoader(typeId);
}

void TextureLoader::init() {
    gLoaders.lock = createCriticalSection();
}

void TextureLoader::shutdown() {
    {
        CriticalSectionLock lock(gLoaders.lock);
        for (TextureLoader* loader : gLoaders.pool)
            delete loader;
        gLoaders.pool.clear();
        gLoaders.defaultExtension = ".png";
        gLoaders.limits = Limits();
    }
    destroyCriticalSection(gLoaders.lock);
    gLoaders.lock = nullptr;
}

TextureLoader::~TextureLoader() {
    if (mOwnership == 0)
        tolmar_free(mData);
}

int TextureLoader::getTypeByExtension(const char* extension) {
    if (!extension)
        return ltUnknown;
    if (!strcmp(extension, ".png"))
        return ltPNG;
    if (!strcmp(extension, ".pvrtc") || !strcmp(extension, ".4444"))
        return ltPVR;
    if (!strcmp(extension, ".webp"))
        return ltWEBP;
    return ltUnknown;
}

const char* TextureLoader::getStatusText(int status) {
    static const char* const kTexts[] = {"OK",
                                         "File not found",
                                         "Error while opening file",
                                         "File has invalid format",
                                         "Invalid file data",
                                         "Not enough memory",
                                         "Size not power of two",
                                         "Size not square",
                                         "Unsupported for current configuration",
                                         "Unknown"};
    if (status < 0 || status >= int(std::size(kTexts)))
        return "Unknown error code!";
    return kTexts[status];
}

void TextureLoader::setDefaultExtension(const char* extension) {
    CriticalSectionLock lock(gLoaders.lock);
    gLoaders.defaultExtension = extension ? extension : "";
}

String TextureLoader::getDefaultExtension() {
    CriticalSectionLock lock(gLoaders.lock);
    return gLoaders.defaultExtension;
}

void TextureLoader::setLimits(const Limits& limits) {
    CriticalSectionLock lock(gLoaders.lock);
    gLoaders.limits = limits;
}

TextureLoader::Limits TextureLoader::getLimits() {
    CriticalSectionLock lock(gLoaders.lock);
    return gLoaders.limits;
}

TextureLoader* TextureLoader::load(const char* path, int storage) {
    TextureLoader* loader = createLoader(getTypeByExtension(tools::getFileExtension(path)));
    if (!loader || loader->mStatus != lsOK)
        return loader;
    loader->mOwnership = 0;
    if (!file::exists(file::StorageType(storage), path)) {
        loader->mStatus = lsFileNotFound;
        return loader;
    }
    loader->mStorage = storage;
    loader->mPath = path;
    loader->readFile(path, storage);
    return loader;
}

TextureLoader* TextureLoader::load(const char* name, const char* folder, int storage) {
    const bool named = hasExtension(name);
    const String path = joinPath(folder, name, named ? nullptr : getDefaultExtension().data());
    TextureLoader* loader = load(path.data(), storage);
    if (named)
        return loader;
    if (loader && loader->mStatus != lsFileNotFound)
        return loader;
    for (const char* extension : kFallbackExtensions) {
        if (loader)
            loader->release();
        loader = load(joinPath(folder, name, extension).data(), storage);
        if (loader && loader->mStatus != lsFileNotFound)
            break;
    }
    return loader;
}

void TextureLoader::readFile(const char* path, int storage) {
    unsigned size = 0;
    void* data = file::loadFile(file::StorageType(storage), path, &size);
    if (!data || size == 0) {
        tolmar_free(data);
        mStatus = lsOpenError;
        return;
    }
    decode(data, size);
}

void TextureLoader::decode(void* data, unsigned) {
    tolmar_free(data);
}

void TextureLoader::setImage(int format, unsigned width, unsigned height, void* buffer, const uint8_t* texels,
                             unsigned texelsSize) {
    if (mOwnership == 0 && mData != buffer)
        tolmar_free(mData);
    mFormat = format;
    mWidth = width;
    mHeight = height;
    mData = buffer;
    mOwnership = 0;
    mTexels = texels;
    mTexelsSize = texelsSize;
}

void TextureLoader::reset() {
    if (mOwnership == 0)
        tolmar_free(mData);
    mData = nullptr;
    mOwnership = 2;
    mFormat = TF_NONE;
    mWidth = mHeight = 0;
    mTexels = nullptr;
    mTexelsSize = 0;
    mPath.clear();
    mStatus = lsOK;
    mStorage = 5;
}

void TextureLoader::destroy() {
    reset();
    if (!app::isInitialLoadingComplete()) {
        delete this;
        return;
    }
    CriticalSectionLock lock(gLoaders.lock);
    auto& pool = gLoaders.pool;
    if (pool.size() >= kPoolSize) {
        delete pool.front();
        pool.erase(pool.begin());
    }
    pool.push_back(this);
}
