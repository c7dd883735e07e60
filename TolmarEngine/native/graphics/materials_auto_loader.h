// Loads the atlas that holds a requested material on demand, from the
// bundle's atlases information file, through the resource loader; with
// placeholders a request never waits; every 10 seconds unloads atlases only
// they themselves still hold. Thread-safe; a request that waits for its atlas
// holds no lock of its own or of the materials meanwhile. Owns its
// placeholder texture.
#pragma once

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Texture;

namespace plist {
class Element;
}

namespace materials_auto_loader {

// Placeholder modes: bit 0 for atlases (resource type 0), bit 1 for other types.
constexpr int kPlaceholdersForAtlases = 1;
constexpr int kPlaceholdersForOthers = 2;
constexpr unsigned kPlaceholderSide = 128;
constexpr float kSweepInterval = 10.0f;

// Replaces the atlas's folder when it returns true.
using PathResolver =
    std::function<bool(const char* atlasName, String& folder, resource_loader::ResourceType)>;

// What the atlases information file says: each atlas's resource type and
// folder, and each frame's atlas and size. Never changed once read, so
// starts may share it.
struct Tables {
    struct Atlas {
        std::string name;
        resource_loader::ResourceType type;
        String folder;
    };
    struct Frame {
        std::string atlas;
        float width = 0.0f;
        float height = 0.0f;
    };
    std::vector<Atlas> atlases;
    std::map<std::string, Frame, std::less<>> frames;
};

// Null atlasesInfo gives empty tables.
std::shared_ptr<const Tables> readTables(const plist::Element* atlasesInfo);
void init(const plist::Element* atlasesInfo, int placeholderMode);
// Null tables are empty ones.
void initFromTables(std::shared_ptr<const Tables> tables, int placeholderMode);
void shutdown();
void load_material(const String& name);
void setPathResolver(PathResolver resolver);
// The per-frame handler (frame queue 0).
void update(float seconds);
// Whether anything besides the atlas's own frame materials holds the atlas
// `texture` (a clone of a frame, for one), so the sweep must keep it; the
// materials answer it.
bool isTextureHeldBeyondFrames(const Texture* texture);

} // namespace materials_auto_loader
