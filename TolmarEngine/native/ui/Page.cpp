#include "TolmarEngine/native/ui/Page.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/tools/tools.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"

#include <algorithm>

namespace {

constexpr const char* kAtlasDir = "textures";

struct AtlasInfo {
    std::string name;
    std::string path;
    int32_t loadedUseCount;
    int32_t wantedUseCount;
};

// A load outside the table, made at an engine start.
struct HeldAtlas {
    std::string name;
    uint32_t initCount;
};

struct AtlasTable {
    std::vector<AtlasInfo> atlases;
    std::vector<HeldAtlas> held;
    Page::AtlasFunctions functions{Material::loadAtlas, Material::unloadAtlas,
                                   Material::wouldForgetMaterials};
};

AtlasTable gAtlasTable;

AtlasInfo* findAtlas(const std::string& name) {
    for (AtlasInfo& info : gAtlasTable.atlases)
        if (info.name == name)
            return &info;
    return nullptr;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Loads what is wanted and not loaded, unloads what is loaded and no longer
// wanted. A page may draw frames of an atlas another page named: one still
// held stays loaded, for a later start to unload.
void settleAtlases() {
    for (AtlasInfo& ai : gAtlasTable.atlases) {
        if (ai.loadedUseCount < 1 && ai.wantedUseCount > 0) {
            gAtlasTable.functions.load(ai.name.c_str(), folderOf(ai.path).c_str(), file::stData);
        } else if (ai.loadedUseCount > 0 && ai.wantedUseCount < 1) {
            if (gAtlasTable.functions.held(ai.name.c_str()))
                continue;
            gAtlasTable.functions.unload(ai.name.c_str());
        }
        ai.loadedUseCount = ai.wantedUseCount;
    }
}

} // namespace

void Page::setAtlasFunctions(const AtlasFunctions& functions) {
    gAtlasTable.functions = functions;
}

void Page::unloadAllAtlases() {
    for (const AtlasInfo& ai : gAtlasTable.atlases) {
        if (ai.loadedUseCount > 0)
            gAtlasTable.functions.unload(ai.name.c_str());
        TOLMAR_SOFT_ASSERT(ai.wantedUseCount <= 0);
    }
    gAtlasTable.atlases.clear();
}

void Page::clearAtlases() {
    gAtlasTable.atlases.clear();
}

void Page::holdAtlas(const char* name, const char* path) {
    std::vector<HeldAtlas>& held = gAtlasTable.held;
    if (!name || !path ||
        std::any_of(held.begin(), held.end(), [name](const HeldAtlas& atlas) { return atlas.name == name; }))
        return;
    if (gAtlasTable.functions.load(name, folderOf(path).c_str(), file::stData))
        held.push_back({name, app::getInitCount()});
}

void Page::releaseAtlas(const char* name) {
    std::vector<HeldAtlas>& held = gAtlasTable.held;
    const auto it = std::find_if(held.begin(), held.end(),
                                 [name](const HeldAtlas& atlas) { return name && atlas.name == name; });
    if (it == held.end())
        return;
    // An engine restart took the load along with every atlas.
    if (it->initCount == app::getInitCount())
        gAtlasTable.functions.unload(name);
    held.erase(it);
}

bool Page::init(const Params& params) {
    for (const std::string& atlasName : getAtlases(params)) {
        if (AtlasInfo* ai = findAtlas(atlasName)) {
            ++ai->wantedUseCount;
            mAtlases.push_back(atlasName);
            continue;
        }
        if (!TOLMAR_SOFT_ASSERT(atlasName.find('/') == std::string::npos))
            continue;
        String path;
        if (!loadAsset(atlasName.c_str(), path, resource_loader::rtAtlas)) {
            LOG_ERROR("Fail to find atlas with name '%s' for page '%s'!\n", atlasName.c_str(),
                      getName().c_str());
            TOLMAR_SOFT_ASSERT_MSG(!"Fail to find atlas!", "Atlas: %s, page: %s", atlasName.c_str(),
                                   getName().c_str());
            continue;
        }
        gAtlasTable.atlases.push_back({atlasName, path.data(), 0, 1});
        mAtlases.push_back(atlasName);
    }
    settleAtlases();
    return true;
}

void Page::release() {
    for (const std::string& atlasName : mAtlases) {
        AtlasInfo* ai = findAtlas(atlasName);
        if (!ai)
            continue;
        --ai->wantedUseCount;
        TOLMAR_SOFT_ASSERT(ai->wantedUseCount >= 0);
    }
    mAtlases.clear();
}

bool Page::loadAsset(const char* name, String& outPath, resource_loader::ResourceType type) {
    outPath.clear();
    return type == resource_loader::rtAtlas && findAtlasFile(name, outPath);
}

bool Page::findAtlasFile(const char* name, String& outPath) {
    outPath.clear();
    if (!name)
        return false;
    file::DirIterator* iterator = file::openDir(file::stData, kAtlasDir, -1);
    if (!iterator)
        return false;
    bool isDirectory = false;
    String relativePath;
    while (const char* entry = file::readDir(iterator, &isDirectory, &relativePath)) {
        if (isDirectory)
            continue;
        String entryName(entry);
        tools::removeExtension(entryName);
        if (entryName == name) {
            outPath.format("%s/%s", kAtlasDir, relativePath.data());
            break;
        }
    }
    file::closeDir(&iterator);
    return !outPath.empty();
}

const std::string& Page::getName() const {
    static const std::string kNoName;
    return mCreator ? mCreator->getName() : kNoName;
}
