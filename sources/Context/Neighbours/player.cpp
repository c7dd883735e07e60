#include "sources/Context/Neighbours/player.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"

#include <string>

namespace {

uint32_t gProfilesMade = 0;
int gLiveProfiles = 0;
int gLiveSaves = 0;
bool gProfileLoadResult = true;
PlayerSave* gSave = nullptr;

// The dictionary at `path` under `from`, made on the way when `create`.
plist::Elem dictAt(plist::Elem from, const std::string& path, bool create) {
    size_t start = 0;
    while (from.isValid() && start < path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        plist::Elem next = from.getElem(part.c_str());
        if (next.getType() != plist::tDict)
            next = create ? from.addDict(part.c_str()) : plist::Elem();
        from = next;
        start = dot == std::string::npos ? path.size() : dot + 1;
    }
    return from;
}

// (parent path under the root, leaf name) of a key under a node.
std::pair<std::string, std::string> splitKey(const char* key, const char* node) {
    const std::string full = (node && *node ? std::string(node) + "." : std::string()) + key;
    const size_t dot = full.rfind('.');
    if (dot == std::string::npos)
        return {std::string(), full};
    return {full.substr(0, dot), full.substr(dot + 1)};
}

} // namespace

PlayerProfile::PlayerProfile() : mSerial(++gProfilesMade) {
    ++gLiveProfiles;
}

PlayerProfile::~PlayerProfile() {
    --gLiveProfiles;
}

bool PlayerProfile::load(const proto_vantor::OwnerEnterResponse&) {
    mIsLoaded = gProfileLoadResult;
    return mIsLoaded;
}

PlayerSave::PlayerSave() : mRoot(plist::createElement(plist::tDict, nullptr, nullptr, false)) {
    ++gLiveSaves;
    gSave = this;
}

PlayerSave::~PlayerSave() {
    --gLiveSaves;
    if (gSave == this)
        gSave = nullptr;
    plist::destroyElement(mRoot);
}

PlayerSave* PlayerSave::get() {
    TOLMAR_SOFT_ASSERT(gSave);
    return gSave;
}

plist::Elem PlayerSave::getElement(const char* key, const char* node) const {
    if (!key || !*key)
        return {};
    const auto [parent, name] = splitKey(key, node);
    return dictAt(mRoot, parent, false).getElem(name.c_str());
}

plist::Elem PlayerSave::addElement(const char* key, const char* node, plist::Element* element) {
    const std::string elemNameToAdd = key ? splitKey(key, node).second : std::string();
    if (!TOLMAR_SOFT_ASSERT(!elemNameToAdd.empty()) || !element) {
        plist::destroyElement(element);
        return {};
    }
    plist::Elem parent = dictAt(mRoot, splitKey(key, node).first, true);
    if (!plist::Serializable::addElem(parent.get(), element))
        return {};
    _onChanged();
    return parent.getElem(elemNameToAdd.c_str());
}

void PlayerSave::removeElement(const char* key, const char* node) {
    if (!key || !*key)
        return;
    const auto [parent, name] = splitKey(key, node);
    plist::Elem holder = dictAt(mRoot, parent, false);
    if (!holder.getElem(name.c_str()).isValid())
        return;
    holder.removeElem(name.c_str());
    _onChanged();
}

void PlayerSave::save() {
    if (mChanges == 0)
        return;
    mChanges = 0;
    ++mWrites;
}

namespace player_testing {
void setProfileLoadResult(bool result) {
    gProfileLoadResult = result;
}
int liveProfiles() {
    return gLiveProfiles;
}
int liveSaves() {
    return gLiveSaves;
}
} // namespace player_testing
