#include "sources/Tools/UI/ui_anim.h"

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/game_tools.h"

#include <utility>
#include <vector>

namespace ui_anim {
namespace {

struct Anim {
    const char* pattern;
    std::vector<const char*> atlases;
};

// Bundle atlases lie in the data folder's atlas folder.
constexpr const char* kBundleAtlasDir = "textures";

const Anim gAnims[Num] = {
    {"faction_fire_anim_%02d", {"faction_fire_anim_0"}},
    {"dust_wave_anim_%02d", {"dust_wave_anim_0", "dust_wave_anim_1"}},
    {"big_explosion_anim_%03d", {"big_explosion_anim_0"}},
};

int gIds[Num] = {-1, -1, -1};
int gRefCounts[Num] = {0, 0, 0};
// The atlases a load really loaded, which its release unloads.
std::vector<const char*> gLoadedAtlases[Num];

// From the first pack that has the atlas, else from the bundle.
bool loadAtlas(const char* name) {
    String dir;
    const PacksManager* packs = PacksManager::find();
    if (packs && packs->findAsset(name, dir, resource_loader::rtAtlas))
        return Material::loadAtlas(name, dir.data(), file::stData);
    return Material::loadAtlas(name, kBundleAtlasDir, file::stData);
}

} // namespace

int load(AnimType type) {
    if (int(type) < 0 || type >= Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "AnimType" " enum value!!!", "value '%d'", int(type));
        return -1;
    }
    const int i = int(type);
    if (gRefCounts[i] > 0) {
        ++gRefCounts[i];
        return gIds[i];
    }
    std::vector<const char*> loaded;
    for (const char* atlas : gAnims[i].atlases)
        if (loadAtlas(atlas))
            loaded.push_back(atlas);
    const int animId = game_tools::_loadAnimFrames(gAnims[i].pattern, 0, -1, false, false);
    if (!TOLMAR_SOFT_ASSERT(animId >= 0)) {
        for (const char* atlas : loaded)
            Material::unloadAtlas(atlas);
        return animId;
    }
    gIds[i] = animId;
    gRefCounts[i] = 1;
    gLoadedAtlases[i] = std::move(loaded);
    return animId;
}

void unload(int animId) {
    if (animId < 0)
        return;
    for (int i = 0; i < Num; ++i) {
        if (gIds[i] != animId)
            continue;
        if (--gRefCounts[i] > 0)
            return;
        TOLMAR_SOFT_ASSERT(gRefCounts[i] == 0);
        gRefCounts[i] = 0;
        gIds[i] = -1;
        AnimSprite::removeFramesStorage(animId);
        for (const char* atlas : std::exchange(gLoadedAtlases[i], {}))
            Material::unloadAtlas(atlas);
        return;
    }
}

} // namespace ui_anim
