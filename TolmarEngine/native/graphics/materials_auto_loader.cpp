#include "TolmarEngine/native/graphics/materials_auto_loader.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace materials_auto_loader {

namespace {

enum AtlasState : int { asLoaded = 0, asNotLoaded = 1, asQueued = 2 };

struct AtlasInfo {
    String folder;
    resource_loader::ResourceType type = resource_loader::rtAtlas;
    int registeredCallbackIndex = -1;
    int state = asNotLoaded;
    std::vector<Material*> handedOut; // no references held
};

struct Pending {
    resource_loader::ResourceType type;
    std::string atlas;
    String folder;
};

struct AutoLoader {
    // Guards everything below. Never held while the resource loader loads or
    // unloads: its worker holds a resource while it makes the atlas's
    // materials, and a request for one of them may come from any thread.
    std::recursive_mutex lock;
    std::map<std::string, AtlasInfo> atlases;
    std::shared_ptr<const Tables> tables;
    bool placeholders[2] = {false, false};
    Texture* placeholderTexture = nullptr;
    std::vector<Pending> pending;
    float countdown = kSweepInterval;
    PathResolver resolver;
    bool initialized = false;
};

AutoLoader gAuto;

constexpr uint32_t kPlaceholderColour = 0x00FFFFFF; // white, alpha 0

bool placeholdersFor(resource_loader::ResourceType type) {
    return gAuto.placeholders[type == resource_loader::rtAtlas ? 0 : 1];
}

void onAtlasState(const std::string& atlasName, resource_loader::ResourceState state) {
    std::lock_guard<std::recursive_mutex> guard(gAuto.lock);
    auto it = gAuto.atlases.find(atlasName);
    if (it == gAuto.atlases.end())
        return;
    if (state == resource_loader::rsUnloaded) {
        it->second.state = asNotLoaded;
        it->second.handedOut.clear();
    } else if (state == resource_loader::rsLoaded) {
        it->second.state = asLoaded;
    } else {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid resource state", "Value: '%d', for atlas '%s'", int(state),
                               atlasName.c_str());
    }
}

// Unloads loaded atlases whose handed-out materials only the atlas holds and
// whose texture nothing else holds.
void sweep() {
    std::vector<Pending> unused;
    {
        std::lock_guard<std::recursive_mutex> guard(gAuto.lock);
        for (auto& [atlasName, atlas] : gAuto.atlases) {
            const Texture* texture = Texture::find(atlasName.c_str());
            if (atlas.state != asLoaded || !texture)
                continue;
            auto& list = atlas.handedOut;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](Material* m) { return m->getRefCount() == 1; }),
                       list.end());
            if (list.empty() && !isTextureHeldBeyondFrames(texture))
                unused.push_back({atlas.type, atlasName, atlas.folder});
        }
    }
    for (const Pending& atlas : unused)
        resource_loader::unloadNow(atlas.type, atlas.atlas.c_str(), atlas.folder.data(), file::stData);
}

} // namespace

std::shared_ptr<const Tables> readTables(const plist::Element* atlasesInfo) {
    auto tables = std::make_shared<Tables>();
    if (!atlasesInfo)
        return tables;
    plist::Elem root(const_cast<plist::Element*>(atlasesInfo));
    for (unsigned i = 0; i < root.getNumElems(); ++i) {
        plist::Elem atlas = root.getElemAt(i);
        const std::string atlasName = atlas.getName() ? atlas.getName() : "";
        tables->atlases.push_back({atlasName, resource_loader::ResourceType(atlas.getElem("i").getInt()),
                                   atlas.getElem("p").getString("")});
        plist::Elem frames = atlas.getElem("f");
        for (unsigned f = 0; f < frames.getNumElems(); ++f) {
            plist::Elem frame = frames.getElemAt(f);
            tables->frames[frame.getElem("n").getString("")] = {
                atlasName, float(frame.getElem("w").getInt()), float(frame.getElem("h").getInt())};
        }
    }
    return tables;
}

void init(const plist::Element* atlasesInfo, int placeholderMode) {
    initFromTables(readTables(atlasesInfo), placeholderMode);
}

void initFromTables(std::shared_ptr<const Tables> tables, int placeholderMode) {
    std::lock_guard<std::recursive_mutex> guard(gAuto.lock);
    shutdown();
    gAuto.initialized = false;
    gAuto.tables = tables ? std::move(tables) : readTables(nullptr);
    for (const Tables::Atlas& atlas : gAuto.tables->atlases) {
        AtlasInfo& info = gAuto.atlases[atlas.name];
        info.type = atlas.type;
        info.folder = atlas.folder;
    }
    gAuto.placeholders[0] = (placeholderMode & kPlaceholdersForAtlases) != 0;
    gAuto.placeholders[1] = (placeholderMode & kPlaceholdersForOthers) != 0;
    gAuto.placeholderTexture =
        Texture::create(TF_RGBA8888, kPlaceholderSide, kPlaceholderSide, kPlaceholderColour, nullptr);
    vary::addHandler(update, 0);
    gAuto.countdown = kSweepInterval;
    gAuto.initialized = true;
}

void shutdown() {
    std::lock_guard<std::recursive_mutex> guard(gAuto.lock);
    if (!gAuto.initialized)
        return;
    // A loader that outlives this module must not call into its next start.
    for (const auto& [atlasName, atlas] : gAuto.atlases)
        if (atlas.registeredCallbackIndex >= 0)
            resource_loader::removeStateCallback(atlas.registeredCallbackIndex, atlas.type, atlasName.c_str(),
                                                 atlas.folder.data(), file::stData);
    gAuto.atlases.clear();
    gAuto.tables.reset();
    gAuto.pending.clear();
    if (gAuto.placeholderTexture)
        gAuto.placeholderTexture->release();
    gAuto.placeholderTexture = nullptr;
    vary::removeHandler(update);
    gAuto.initialized = false;
}

void setPathResolver(PathResolver resolver) {
    std::lock_guard<std::recursive_mutex> guard(gAuto.lock);
    gAuto.resolver = std::move(resolver);
}

void load_material(const String& name) {
    std::unique_lock<std::recursive_mutex> guard(gAuto.lock);
    if (!gAuto.initialized)
        return;
    // Kept by this call: a restart may swap the tables while the lock is let go.
    const std::shared_ptr<const Tables> tables = gAuto.tables;
    auto found = tables->frames.find(name.data());
    if (found == tables->frames.end())
        return;
    const Tables::Frame& frame = found->second;
    const std::string& atlasName = frame.atlas;
    AtlasInfo& atlas = gAuto.atlases[atlasName];

    if (atlas.registeredCallbackIndex < 0) {
        String resolved;
        if (gAuto.resolver && gAuto.resolver(atlasName.c_str(), resolved, atlas.type))
            atlas.folder = resolved;
        atlas.registeredCallbackIndex = resource_loader::addStateCallback(
            [atlasName](resource_loader::ResourceState state) { onAtlasState(atlasName, state); }, atlas.type,
            atlasName.c_str(), atlas.folder.data(), file::stData);
        TOLMAR_SOFT_ASSERT_MSG(atlas.registeredCallbackIndex >= 0, "For atlass '%s'", atlasName.c_str());
    }

    if (atlas.state != asLoaded) {
        // An atlas made outside the loader is left to its maker. One the
        // loader's worker is making names its texture before its frames: the
        // load below waits for the worker's.
        if (Texture::find(atlasName.c_str()) &&
            !resource_loader::isLoadPending(atlas.type, atlasName.c_str(), atlas.folder.data(), file::stData))
            return;
        if (!Material::findLoaded(name.data())) {
            if (placeholdersFor(atlas.type) && gAuto.placeholderTexture) {
                Material* placeholder = Material::create(gAuto.placeholderTexture, name.data());
                placeholder->setPlaceholder(true);
                placeholder->setRect(glm::vec4(0.0f, 0.0f, frame.width / float(kPlaceholderSide),
                                               frame.height / float(kPlaceholderSide)));
                if (atlas.state != asQueued) {
                    gAuto.pending.push_back({atlas.type, atlasName, atlas.folder});
                    atlas.state = asQueued;
                }
            } else {
                const Pending load{atlas.type, atlasName, atlas.folder};
                guard.unlock();
                resource_loader::loadNow(load.type, load.atlas.c_str(), load.folder.data(), file::stData);
                guard.lock();
            }
        }
    }

    auto handed = gAuto.atlases.find(atlasName);
    Material* material = Material::findLoaded(name.data());
    if (handed == gAuto.atlases.end() || !material)
        return;
    std::vector<Material*>& list = handed->second.handedOut;
    if (std::find(list.begin(), list.end(), material) == list.end())
        list.push_back(material);
}

void update(float seconds) {
    std::vector<Pending> due;
    bool sweepDue = false;
    {
        std::lock_guard<std::recursive_mutex> guard(gAuto.lock);
        gAuto.countdown -= seconds;
        if (gAuto.countdown < 0.0f) {
            gAuto.countdown += kSweepInterval;
            sweepDue = true;
        }
        if (!gAuto.pending.empty() && !resource_loader::isAsyncLoading())
            due.swap(gAuto.pending);
    }
    if (sweepDue)
        sweep();
    if (due.empty())
        return;
    for (const Pending& entry : due)
        resource_loader::requestLoad(entry.type, entry.atlas.c_str(), entry.folder.data(), file::stData);
    resource_loader::processResourcesAsync();
}

} // namespace materials_auto_loader
