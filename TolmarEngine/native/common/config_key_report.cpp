#include "TolmarEngine/native/common/config_key_report.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/plist/missing_elem_hook.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace config::key_report {

namespace {

// Where a container sits: its config, and its path from the root in the
// notation of getElemByPath, array entries as "[i]".
struct Place {
    unsigned config = 0;
    std::string path;
};

// A tracked tree: the containers it holds, and how many owners read it (a
// slot and the snapshots sharing its tree).
struct Tree {
    std::vector<const plist::Element*> containers;
    unsigned holders = 0;
};

struct Index {
    std::mutex lock;
    std::unordered_map<const plist::Element*, Place> places;
    // By root: each tree is walked once, however many owners share it.
    std::unordered_map<const plist::Element*, Tree> trees;
    // The root each owner reads of each config.
    std::unordered_map<const void*, std::map<unsigned, const plist::Element*>> byOwner;
    // Each missing place is logged once a run.
    std::unordered_set<std::string> reported;
};

std::atomic<bool> gEnabled{false};
thread_local int tOptionalScopes = 0;

Index& index() {
    static Index built;
    return built;
}

std::string childPath(const std::string& path, const char* key, unsigned position) {
    if (!key)
        return path + "[" + std::to_string(position) + "]";
    return path.empty() ? std::string(key) : path + "." + key;
}

void addContainers(Index& into, std::vector<const plist::Element*>& owned, unsigned config,
                   const plist::Element* container, const std::string& path) {
    into.places[container] = Place{config, path};
    owned.push_back(container);
    const plist::Elem handle(const_cast<plist::Element*>(container));
    const bool isDict = handle.getType() == plist::tDict;
    unsigned position = 0;
    for (const plist::Element* child : handle) {
        const unsigned type = child ? child->getType() : plist::tNum;
        if (type == plist::tDict || type == plist::tArray)
            addContainers(into, owned, config, child,
                          childPath(path, isDict ? child->getName() : nullptr, position));
        ++position;
    }
}

void release(Index& from, const plist::Element* root) {
    const auto found = from.trees.find(root);
    if (found == from.trees.end() || --found->second.holders > 0)
        return;
    for (const plist::Element* container : found->second.containers)
        from.places.erase(container);
    from.trees.erase(found);
}

void hold(Index& into, unsigned config, const plist::Element* root) {
    Tree& tree = into.trees[root];
    if (tree.holders++ == 0)
        addContainers(into, tree.containers, config, root, std::string());
}

void onMissing(const plist::Element* container, const char* key, unsigned position) {
    if (tOptionalScopes > 0)
        return;
    std::string line;
    {
        Index& state = index();
        std::lock_guard guard(state.lock);
        const auto found = state.places.find(container);
        if (found == state.places.end())
            return;
        const std::string place = childPath(found->second.path, key, position);
        line = std::string(config::getName(found->second.config)) + (place.front() == '[' ? "" : ".") + place;
        if (!state.reported.insert(line).second)
            return;
    }
    LOG_WARNING("config key missing: %s\n", line.c_str());
}

} // namespace

void setEnabled(bool on) {
    Index& state = index();
    std::lock_guard guard(state.lock);
    gEnabled.store(on, std::memory_order_release);
    plist::setMissingElemHook(on ? onMissing : nullptr);
    // A new mode reports each place afresh.
    state.reported.clear();
    if (!on) {
        state.places.clear();
        state.trees.clear();
        state.byOwner.clear();
    }
}

bool isEnabled() {
    return gEnabled.load(std::memory_order_acquire);
}

void track(const void* owner, unsigned config, const plist::Element* root) {
    if (!isEnabled())
        return;
    Index& state = index();
    std::lock_guard guard(state.lock);
    std::map<unsigned, const plist::Element*>& held = state.byOwner[owner];
    // The old tree is let go first: a new tree may stand where a freed one was.
    if (const auto found = held.find(config); found != held.end()) {
        release(state, found->second);
        held.erase(found);
    }
    const unsigned type = root ? root->getType() : plist::tNum;
    if (type == plist::tDict || type == plist::tArray) {
        hold(state, config, root);
        held[config] = root;
    }
}

void untrack(const void* owner) {
    Index& state = index();
    std::lock_guard guard(state.lock);
    const auto found = state.byOwner.find(owner);
    if (found == state.byOwner.end())
        return;
    for (const auto& [config, root] : found->second)
        release(state, root);
    state.byOwner.erase(found);
}

} // namespace config::key_report

namespace config {

OptionalKeys::OptionalKeys() {
    ++key_report::tOptionalScopes;
}

OptionalKeys::~OptionalKeys() {
    --key_report::tOptionalScopes;
}

} // namespace config
