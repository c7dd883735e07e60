#include "TolmarEngine/native/graphics/Material.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/graphics/materials_auto_loader.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/tools.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr const char* kAtlasesInfoPath = "textures/atlasses_info.plist";
// The most names the forgotten-materials report lists.
constexpr unsigned kMaxForgottenNames = 8;

struct MaterialModule {
    CriticalSection lock = nullptr;
    std::vector<Material*> materials; // ascending by name, byte-wise
    void* textBuffer = nullptr;
    unsigned textBufferSize = 0;
};

MaterialModule gMat;

std::vector<Material*>::iterator lowerBound(const char* name) {
    return std::lower_bound(
        gMat.materials.begin(), gMat.materials.end(), name,
        [](const Material* m, const char* n) { return strcmp(m->getName().data(), n) < 0; });
}

Material* findExact(const char* name) {
    auto it = lowerBound(name);
    return it != gMat.materials.end() && (*it)->getName() == name ? *it : nullptr;
}

// The exact name, else the name without its extension.
Material* findLocked(const char* name) {
    if (Material* found = findExact(name))
        return found;
    const char* extension = tools::getFileExtension(name);
    if (*extension != '.')
        return nullptr;
    return findExact(String().format("%.*s", int(extension - name), name));
}

String withoutExtension(const char* name) {
    String result(name ? name : "");
    tools::removeExtension(result);
    return result;
}

void reportAtlasError(int code, const String& text) {
    AtlasLoadError error{code, text};
    event::send<event::Id::AtlasLoadFailed>(&error);
}

// ---- Resource-loader processors of atlases and image materials

bool loadAtlasResource(const char* name, const char* directory, int storage, void**) {
    return Material::loadAtlas(name, directory, storage);
}

bool unloadAtlasResource(const char* name, void*) {
    return Material::unloadAtlas(name);
}

bool loadMaterialResource(const char* name, const char* directory, int storage, void** object) {
    Material* material = Material::create(name, directory, storage);
    *object = material;
    return material != nullptr;
}

bool unloadMaterialResource(const char*, void* object) {
    if (object)
        static_cast<Material*>(object)->release();
    return true;
}

// Background loads open a graphics context of their own only where one draws.
bool rendererExists() {
    return render::get() != nullptr;
}

constexpr resource_loader::TypeProcessor kAtlasProcessor{loadAtlasResource, unloadAtlasResource};
constexpr resource_loader::TypeProcessor kMaterialProcessor{loadMaterialResource, unloadMaterialResource};

// ---- Atlas information

// The frame keys and texture size chosen by the first frame.
struct AtlasLayout {
    const char* widthKey;
    const char* heightKey;
    float textureWidth;
    float textureHeight;
};

bool readLayout(plist::Elem root, plist::Elem firstFrame, AtlasLayout& layout) {
    const bool wideKeys = firstFrame.getElem("width").isValid() && firstFrame.getElem("height").isValid();
    if (wideKeys) {
        layout = {"width", "height", root.getElemByPath("texture.width").getFloat(),
                  root.getElemByPath("texture.height").getFloat()};
    } else {
        if (!firstFrame.getElem("w").isValid() || !firstFrame.getElem("h").isValid())
            return false;
        layout = {"w", "h", root.getElemByPath("meta.width").getFloat(),
                  root.getElemByPath("meta.height").getFloat()};
    }
    // Every rectangle divides by these.
    return layout.textureWidth >= 1.0f && layout.textureHeight >= 1.0f;
}

enum class NameResult { Plain, Parsed, TooLong };

// "name(x,y)suffix": the material name is name + suffix, the offset x, y.
NameResult parseFrameName(const char* frameName, String& materialName, glm::vec2& offset) {
    const char* open = *frameName ? strchr(frameName + 1, '(') : nullptr;
    const char* close = open ? strchr(open, ')') : nullptr;
    if (!close)
        return NameResult::Plain;
    const unsigned prefixLength = unsigned(open - frameName);
    if (prefixLength > Material::kMaxAtlasNameLength)
        return NameResult::TooLong;
    materialName.assign(frameName, prefixLength);
    materialName.append(close + 1);
    const String inner(String().format("%.*s", int(close - open - 1), open + 1));
    offset = glm::vec2(0.0f);
    if (!strchr(inner.data(), ',')) {
        TOLMAR_SOFT_ASSERT(0);
        return NameResult::Parsed;
    }
    if (sscanf(inner.data(), "%f,%f", &offset.x, &offset.y) != 2)
        offset = glm::vec2(0.0f);
    return NameResult::Parsed;
}

// Makes the frame materials; false (already reported) on a wrong format.
bool makeFrames(Texture* texture, plist::Elem root, const char* atlasName) {
    plist::Elem frames = root.getElem("frames");
    AtlasLayout layout{};
    for (unsigned i = 0; i < frames.getNumElems(); ++i) {
        plist::Elem frame = frames.getElemAt(i);
        const bool positioned = frame.getElem("x").isValid() && frame.getElem("y").isValid();
        if (!positioned || (i == 0 && !readLayout(root, frame, layout))) {
            reportAtlasError(AtlasLoadError::InfoWrongFormat, atlasName);
            LOG_ERROR("Plist info file for atlas '%s' has wrong format!\n", atlasName);
            return false;
        }
        const int x = frame.getElem("x").getInt();
        const int y = frame.getElem("y").getInt();
        const int width = frame.getElem(layout.widthKey).getInt();
        const int height = frame.getElem(layout.heightKey).getInt();

        const char* frameName = frame.getName() ? frame.getName() : "";
        String materialName(frameName);
        glm::vec2 offset(0.0f);
        const NameResult parsed = parseFrameName(frameName, materialName, offset);
        if (parsed == NameResult::TooLong) {
            reportAtlasError(AtlasLoadError::NameTooLong, frameName);
            LOG_ERROR("Material name '%s' in atlas '%s' is too long!\n", frameName, atlasName);
            continue;
        }
        if (parsed == NameResult::Plain && frame.getElem("offsetX").isValid() &&
            frame.getElem("offsetY").isValid())
            offset = glm::vec2(frame.getElem("offsetX").getFloat(), frame.getElem("offsetY").getFloat());

        Material* material = Material::create(texture, materialName.data());
        if (!material) {
            reportAtlasError(AtlasLoadError::MaterialNotCreated, materialName);
            continue;
        }
        const float left = float(x) / layout.textureWidth;
        const float top = float(y) / layout.textureHeight;
        material->setRect(glm::vec4(left, top, left + float(width) / layout.textureWidth,
                                    top + float(height) / layout.textureHeight));
        material->setOffset(offset);
        material->setAtlas(true);
    }
    return true;
}

} // namespace

// ---- Module

namespace {

// The tables of the atlases information file, parsed again only when its
// bytes change: an engine stopped and started again in one process (tests
// do it for every case) finds the same file, and parsing its thousands of
// frames is most of what a start costs.
std::shared_ptr<const materials_auto_loader::Tables> atlasTables() {
    static std::vector<uint8_t> parsedBytes;
    static std::shared_ptr<const materials_auto_loader::Tables> parsed;
    unsigned size = 0;
    void* data = file::loadFile(file::stData, kAtlasesInfoPath, &size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!data)
        size = 0;
    if (!parsed || !std::equal(bytes, bytes + size, parsedBytes.begin(), parsedBytes.end())) {
        plist::Element* atlasesInfo = data ? plist::loadFromMemory(data, size) : nullptr;
        if (!atlasesInfo)
            TOLMAR_SOFT_ASSERT(!"Plist with atlasses info is invalid!");
        parsed = atlasesInfo ? materials_auto_loader::readTables(atlasesInfo) : nullptr;
        plist::destroyElement(atlasesInfo);
        parsedBytes.assign(bytes, bytes + size);
    }
    tolmar_free(data);
    return parsed;
}

} // namespace

void Material::init() {
    gMat.lock = createCriticalSection();
    if (!gMat.textBuffer) {
        gMat.textBuffer = tolmar_malloc(kTextBufferSize);
        gMat.textBufferSize = gMat.textBuffer ? kTextBufferSize : 0;
    }
    resource_loader::setTypeProcessor(resource_loader::rtAtlas, &kAtlasProcessor);
    resource_loader::setTypeProcessor(resource_loader::rtMaterial, &kMaterialProcessor);
    resource_loader::setRendererCheck(rendererExists);
    materials_auto_loader::initFromTables(atlasTables(), 0);
}

void Material::shutdown() {
    {
        CriticalSectionLock lock(gMat.lock);
        if (!gMat.materials.empty()) {
            LOG_WARNING("Not all materials released while shutdown: %d\n", int(gMat.materials.size()));
            while (!gMat.materials.empty()) {
                Material* material = gMat.materials.front();
                gMat.materials.erase(gMat.materials.begin());
                LOG_WARNING("forgotten: '%s'\n", material->mName.data());
                delete material;
            }
        }
    }
    materials_auto_loader::shutdown();
    resource_loader::setTypeProcessor(resource_loader::rtAtlas, nullptr);
    resource_loader::setTypeProcessor(resource_loader::rtMaterial, nullptr);
    resource_loader::setRendererCheck(nullptr);
    tolmar_free(gMat.textBuffer);
    gMat.textBuffer = nullptr;
    gMat.textBufferSize = 0;
    destroyCriticalSection(gMat.lock);
    gMat.lock = nullptr;
}

// ---- Look-up

Material* Material::get(const char* name) {
    if (!name || !*name)
        return nullptr;
    // Outside the materials' lock: the loader's worker takes it to make an
    // atlas's materials while it holds the atlas this load waits for.
    materials_auto_loader::load_material(name);
    CriticalSectionLock lock(gMat.lock);
    return findLocked(name);
}

Material* Material::findLoaded(const char* name) {
    if (!name || !*name)
        return nullptr;
    CriticalSectionLock lock(gMat.lock);
    return findLocked(name);
}

// ---- Making

Material::Material(const char* name, Texture* texture) : mName(name), mTexture(texture) {
    mTexture->addRef();
}

Material::~Material() {
    if (mTexture)
        mTexture->release();
}

glm::vec2 Material::getPixelSize() const {
    if (!mTexture)
        return glm::vec2(0.0f);
    // A mirrored rectangle has no negative size to truncate.
    const float width = std::max(0.0f, (mRect.z - mRect.x) * float(mTexture->getWidth()));
    const float height = std::max(0.0f, (mRect.w - mRect.y) * float(mTexture->getHeight()));
    return glm::vec2(float(unsigned(width)), float(unsigned(height)));
}

Material* Material::create(Texture* texture, const char* name) {
    CriticalSectionLock lock(gMat.lock);
    if (!texture) {
        LOG_ERROR("Fail to create material with name '%s'! Texture was not specified!\n", name ? name : "");
        return nullptr;
    }
    const String materialName = name && *name ? String(name) : tools::makeUniqueName("_mat_");
    auto it = lowerBound(materialName.data());
    if (it == gMat.materials.end() || (*it)->mName != materialName) {
        auto* material = new Material(materialName.data(), texture);
        gMat.materials.insert(it, material);
        return material;
    }
    Material* existing = *it;
    if (existing->mIsPlaceholder) {
        texture->addRef();
        existing->mTexture->release();
        existing->mTexture = texture;
        existing->mIsPlaceholder = false;
        return existing;
    }
    LOG_WARNING(
        "Material with name '%s' already exists!\nCurrent texture for material is '%s'\nRequired texture "
        "for material is '%s'\n",
        materialName.data(), existing->mTexture->getName().data(), texture->getName().data());
    return existing;
}

Material* Material::create(const char* fileName, const char* folder, int storage) {
    const String materialName = withoutExtension(fileName);
    const uint32_t initCount = app::getInitCount();
    TextureLoader* loader = fileName ? TextureLoader::load(fileName, folder, storage) : nullptr;
    if (app::getInitCount() != initCount) {
        if (loader)
            loader->release();
        return nullptr;
    }
    if (!loader || loader->getStatus() != TextureLoader::lsOK) {
        LOG_ERROR("Create material from filename '%s' failed. Error is '%s'.\n", fileName ? fileName : "null",
                  loader ? TextureLoader::getStatusText(loader->getStatus()) : "null");
        if (loader)
            loader->release();
        return nullptr;
    }
    const float imageWidth = float(loader->getWidth());
    const float imageHeight = float(loader->getHeight());
    Texture* texture = Texture::create(loader, materialName.data());
    loader->release();
    if (app::getInitCount() != initCount) {
        if (texture)
            texture->release();
        return nullptr;
    }
    if (!texture || texture->getError() != TE_OK || !texture->getWidth() || !texture->getHeight()) {
        LOG_ERROR("Create material fail, because couldn't create texture!\n");
        if (texture)
            texture->release();
        return nullptr;
    }
    Material* material = create(texture, materialName.data());
    if (material)
        material->mRect = glm::vec4(0.0f, 0.0f, imageWidth / float(texture->getWidth()),
                                    imageHeight / float(texture->getHeight()));
    texture->release();
    return material;
}

Material* Material::clone(Material* source, const char* name) {
    if (!source)
        return nullptr;
    if (name && *name && get(name)) {
        TOLMAR_SOFT_ASSERT(0);
        return nullptr;
    }
    CriticalSectionLock lock(gMat.lock);
    Material* material = create(source->mTexture, name);
    if (!material)
        return nullptr;
    material->mRect = source->mRect;
    material->mOffset = source->mOffset;
    material->mIsAtlas = false;
    return material;
}

Material* Material::createText(const TextRenderParams& params, TextInk* ink) {
    if (!params.text)
        return nullptr;
    const bool empty = params.utf32 ? *static_cast<const uint32_t*>(params.text) == 0
                                    : *static_cast<const char*>(params.text) == 0;
    if (empty)
        return nullptr;
    TextRenderParams request = params;
    // Texts are never packed into shared sheets, so each gets a texture of its own.
    request.powerOfTwo = true;
    const int language = localization::getLanguage();
    request.breakAnywhere = language == 7 || language == 8 || language == 9;

    CriticalSectionLock lock(gMat.lock);
    TextRenderResult result;
    if (!textRenderer::renderText(request, gMat.textBuffer, gMat.textBufferSize, &result))
        return nullptr;
    if (result.pixels && result.pixels != gMat.textBuffer) {
        LOG_INFO("Text render buffer was enlarged from %d to %d bytes\n", int(gMat.textBufferSize),
                 int(result.bufferSize));
        tolmar_free(gMat.textBuffer);
        gMat.textBuffer = result.pixels;
        gMat.textBufferSize = result.bufferSize;
    }
    const unsigned width = unsigned(std::max(result.bitmapWidth, 0));
    const unsigned height = unsigned(std::max(result.bitmapHeight, 0));
    const uint64_t size = uint64_t(width) * height * formatGetBitsPerPixel(TF_RGBA8888) / 8;
    if (result.format != TF_RGBA8888 || size > gMat.textBufferSize)
        return nullptr;
    Texture* texture = Texture::create(result.format, width, height, result.pixels, unsigned(size), nullptr);
    if (!texture)
        return nullptr;
    if (texture->getError() != TE_OK || !texture->getWidth() || !texture->getHeight()) {
        texture->release();
        return nullptr;
    }
    Material* material = create(texture, nullptr);
    material->mRect = glm::vec4(0.0f, 0.0f, float(result.fitResult.width) / float(texture->getWidth()),
                                float(result.fitResult.height) / float(texture->getHeight()));
    texture->release();
    if (ink)
        *ink = result.ink;
    return material;
}

// ---- Atlases

bool Material::loadAtlas(const char* name, const char* folder, int storage) {
    const String atlasName = withoutExtension(name);
    {
        CriticalSectionLock lock(gMat.lock);
        if (Texture* loaded = Texture::find(atlasName.data())) {
            for (Material* material : gMat.materials)
                if (material->mIsAtlas && material->mTexture == loaded)
                    material->addRef();
            loaded->addRef();
            return true;
        }
    }
    const uint32_t initCount = app::getInitCount();
    TextureLoader* loader = TextureLoader::load(atlasName.data(), folder, storage);
    if (app::getInitCount() != initCount) {
        if (loader)
            loader->release();
        return false;
    }
    if (!loader || loader->getStatus() != TextureLoader::lsOK) {
        const String text("name:%s, error:%s", name,
                          loader ? TextureLoader::getStatusText(loader->getStatus()) : "null");
        LOG_ERROR("Couldn't load atlas texture:'%s'.", text.data());
        reportAtlasError(AtlasLoadError::ImageNotLoaded, text);
        if (loader)
            loader->release();
        return false;
    }
    const int imageWidth = int(loader->getWidth());
    const int imageHeight = int(loader->getHeight());
    Texture* texture = Texture::create(loader, atlasName.data());
    loader->release();
    if (app::getInitCount() != initCount) {
        if (texture)
            texture->release();
        return false;
    }
    if (!texture || texture->getError() != TE_OK) {
        reportAtlasError(AtlasLoadError::TextureNotCreated,
                         String("name:%s, err_code:%d, sz:%dx%d", name, texture ? texture->getError() : -1,
                                imageWidth, imageHeight));
        LOG_ERROR("Couldn't create atlas texture with name %s from data. Error is '%s'.\n", atlasName.data(),
                  texture ? Texture::getErrorText(texture->getError()) : "null");
        if (texture)
            texture->release();
        return false;
    }

    String infoPath(folder ? folder : "");
    if (!infoPath.empty())
        infoPath.push('/');
    infoPath.append(atlasName);
    infoPath.append(".plist");
    plist::Element* info = tools::loadPlist(infoPath.data(), file::StorageType(storage));
    if (!info) {
        reportAtlasError(AtlasLoadError::InfoNotRead,
                         String("name:%s, file exists:%d", infoPath.data(),
                                file::exists(file::StorageType(storage), infoPath.data()) ? 1 : 0));
        texture->release();
        LOG_ERROR("Couldn't load atlas info at path: %s\n", infoPath.data());
        return false;
    }
    if (app::getInitCount() != initCount) {
        plist::destroyElement(info);
        texture->release();
        return false;
    }
    bool made;
    {
        CriticalSectionLock lock(gMat.lock);
        made = makeFrames(texture, plist::Elem(info), atlasName.data());
    }
    plist::destroyElement(info);
    if (!made)
        texture->release();
    return made;
}

bool Material::unloadAtlas(const char* name) {
    const String atlasName = withoutExtension(name);
    CriticalSectionLock lock(gMat.lock);
    Texture* texture = Texture::find(atlasName.data());
    if (!texture) {
        LOG_WARNING("Couldn't find atlas for unload with name %s\n", atlasName.data());
        return false;
    }
    bool destroyedAny = false;
    for (size_t i = 0; i < gMat.materials.size();) {
        Material* material = gMat.materials[i];
        if (!material->mIsAtlas || material->mTexture != texture) {
            ++i;
            continue;
        }
        const bool last = material->getRefCount() == 1;
        material->release();
        if (last)
            destroyedAny = true; // it left the registry at i
        else
            ++i;
    }
    if (destroyedAny && texture->getRefCount() > 1) {
        String text("forgotten materials for '%s': ", atlasName.data());
        unsigned listed = 0;
        for (const Material* material : gMat.materials) {
            if (material->mTexture != texture)
                continue;
            if (listed++ == kMaxForgottenNames)
                break;
            text.append(material->mName);
            text.append(", ");
        }
        TOLMAR_SOFT_ASSERT_MSG(!"Forgotten materials found!", "%s", text.data());
    }
    texture->release();
    return true;
}

bool Material::wouldForgetMaterials(const char* name) {
    const String atlasName = withoutExtension(name);
    CriticalSectionLock lock(gMat.lock);
    const Texture* texture = Texture::find(atlasName.data());
    if (!texture)
        return false;
    const auto destroyed =
        std::count_if(gMat.materials.begin(), gMat.materials.end(), [texture](const Material* m) {
            return m->mIsAtlas && m->mTexture == texture && m->getRefCount() == 1;
        });
    return destroyed > 0 && texture->getRefCount() - int(destroyed) > 1;
}

void Material::destroy() {
    {
        CriticalSectionLock lock(gMat.lock);
        auto it = lowerBound(mName.data());
        if (it != gMat.materials.end() && *it == this)
            gMat.materials.erase(it);
        else
            LOG_ERROR("Fail to remove material from list! Material with name '%s' not found!\n",
                      mName.data());
    }
    delete this;
}

namespace materials_auto_loader {

bool isTextureHeldBeyondFrames(const Texture* texture) {
    CriticalSectionLock lock(gMat.lock);
    const auto frames =
        std::count_if(gMat.materials.begin(), gMat.materials.end(),
                      [texture](const Material* m) { return m->isAtlas() && m->getTexture() == texture; });
    // The atlas holds one reference of its own besides its frames'.
    return texture->getRefCount() > int(frames) + 1;
}

} // namespace materials_auto_loader
