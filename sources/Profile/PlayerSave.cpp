#include "sources/Profile/PlayerSave.h"

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/core/damaged_files.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/unsaved_files.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/VantorTimer.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace player_save {
namespace {

PlayerSave* gSave = nullptr;

// The parts of a dotted path; false when a part is empty, so no nameless
// node is ever looked up or made.
bool splitParts(const std::string& path, std::vector<std::string>& parts) {
    parts.clear();
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (parts.back().empty())
            return false;
        if (dot == std::string::npos)
            return true;
        start = dot + 1;
    }
}

// The child dictionary `name` of `dict`, made when missing and `create`.
plist::Elem childDict(plist::Elem dict, const std::string& name, bool create) {
    if (!dict.isValid() || dict.getType() != plist::tDict)
        return {};
    plist::Elem child = dict.getElem(name.c_str());
    if (child.isValid())
        return child.getType() == plist::tDict ? child : plist::Elem();
    return create ? dict.addDict(name.c_str()) : plist::Elem();
}

plist::Elem elementAt(plist::Elem base, const std::string& path) {
    std::vector<std::string> parts;
    if (!base.isValid() || !splitParts(path, parts))
        return {};
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        base = childDict(base, parts[i], false);
        if (!base.isValid())
            return {};
    }
    return base.getType() == plist::tDict ? base.getElem(parts.back().c_str()) : plist::Elem();
}

// (parent path, element name) split at the last dot; false for a null or
// empty path.
bool splitPath(const char* path, std::string& parent, std::string& name) {
    if (!path || !*path) {
        TOLMAR_SOFT_ASSERT(!"Invalid path!");
        return false;
    }
    const std::string text(path);
    const size_t dot = text.rfind('.');
    parent = dot == std::string::npos ? std::string() : text.substr(0, dot);
    name = dot == std::string::npos ? text : text.substr(dot + 1);
    return true;
}

} // namespace
} // namespace player_save

using namespace player_save;

PlayerSave::PlayerSave() {
    const bool damaged = _load();
    if (!mRoot)
        mRoot = plist::createElement(plist::tDict, nullptr, nullptr, false);
    gSave = this;
    _selectAccountNode();
    regEvent<event::Id::AppDeactivating>([this] { save(); });
    regEvent<event::Id::AccountIdSet>([this] { _onAccountAuthenticated(); });
    // The damaged file is aside: what was kept of it is the save from now on.
    if (damaged) {
        _onChanged();
        save();
    }
}

bool PlayerSave::_load() {
    unsigned size = 0;
    void* data = file::loadFile(file::stDocuments, kFileName, &size);
    if (!data)
        return false;
    bool damaged = false;
    mRoot = plist::loadWhatReads(data, size, damaged);
    tolmar_free(data);
    if (mRoot && mRoot->getType() != plist::tDict) {
        plist::destroyElement(mRoot);
        mRoot = nullptr;
        damaged = true;
    }
    if (!damaged)
        return false;
    String path;
    file::getFullPath(file::stDocuments, kFileName, path);
    damaged_files::setAside(path.data(), damaged_files::Holds::Progress,
                            mRoot ? "is damaged; what of it reads whole is kept"
                                  : "cannot be read; the game starts a new save");
    return true;
}

PlayerSave::~PlayerSave() {
    save();
    mSaveTimer.reset();
    if (gSave == this)
        gSave = nullptr;
    plist::destroyElement(mRoot);
}

PlayerSave* PlayerSave::get() {
    PlayerSave* ps = gSave;
    TOLMAR_ASSERT(ps);
    return ps;
}

void PlayerSave::_onAccountAuthenticated() {
    event::send<game_event::Id::PlayerSaveAccountChanging>();
    save();
    _selectAccountNode();
}

void PlayerSave::_selectAccountNode() {
    const String& curId = account::getAccountId();
    // A nameless node would be made again at every selection: without an id
    // the save has no account node until the account service gives one.
    if (!TOLMAR_SOFT_ASSERT(!curId.empty())) {
        mAccountNode = plist::Elem();
        return;
    }
    plist::Elem root(mRoot);
    mAccountNode = root.getElem(curId.data());
    if (mAccountNode.isValid() && mAccountNode.getType() != plist::tDict) {
        root.removeElem(curId.data());
        mAccountNode = plist::Elem();
    }
    if (!mAccountNode.isValid()) {
        mAccountNode = root.addDict(curId.data());
        mAccountNode.addInt(kVersionKey, kVersion);
        _onChanged();
    }
    _validateVersion();
}

void PlayerSave::_validateVersion() {
    const int version = mAccountNode.getElem(kVersionKey).getInt(0);
    if (version == kVersion)
        return;
    TOLMAR_LOG(LOG_LEVEL_INFO, "Perform migration from version '%d' to '%d'!!!\n", version, kVersion);
    if (version != 0) {
        mAccountNode.addInt(kVersionKey, kVersion);
        _onChanged();
        return;
    }
    // Written before versions existed: the old data is dropped for a new node.
    const String id(mAccountNode.getName());
    plist::Elem root(mRoot);
    root.removeElem(id.data());
    mAccountNode = root.addDict(id.data());
    mAccountNode.addInt(kVersionKey, kVersion);
    _onChanged();
}

plist::Elem PlayerSave::_getBase(const char* group, bool create) const {
    if (!group || !*group)
        return mAccountNode;
    return childDict(mAccountNode, group, create);
}

plist::Elem PlayerSave::getElement(const char* path, const char* group) const {
    if (!path || !*path)
        return {};
    return elementAt(_getBase(group, false), path);
}

plist::Elem PlayerSave::addElement(const char* path, const char* group, std::string& elemName) {
    elemName.clear();
    std::string parent;
    std::string elemNameToAdd;
    if (!splitPath(path, parent, elemNameToAdd))
        return {};
    if (!TOLMAR_SOFT_ASSERT(!elemNameToAdd.empty()))
        return {};
    std::vector<std::string> parts;
    if (!splitParts(path, parts)) {
        TOLMAR_SOFT_ASSERT(!"Invalid path!");
        return {};
    }
    parts.pop_back();
    plist::Elem base = _getBase(group, true);
    if (!base.isValid())
        return {};
    for (const std::string& part : parts) {
        base = childDict(base, part, true);
        if (!base.isValid())
            return {};
    }
    elemName = elemNameToAdd;
    return base;
}

void PlayerSave::removeElement(const char* path, const char* group) {
    plist::Elem base = _getBase(group, false);
    if (!base.isValid())
        return;
    std::string parent;
    std::string name;
    std::vector<std::string> parts;
    if (!splitPath(path, parent, name) || !splitParts(path, parts))
        return;
    plist::Elem holder = parent.empty() ? base : elementAt(base, parent);
    if (!holder.isValid() || holder.getType() != plist::tDict || !holder.getElem(name.c_str()).isValid())
        return;
    holder.removeElem(name.c_str());
    _onChanged();
}

void PlayerSave::_onChanged() const {
    ++mChangeCount;
    // The save changes only through its own non-const operations; this one
    // is const so that it can be called wherever a change was made.
    auto* self = const_cast<PlayerSave*>(this);
    self->_armSaveTimer();
    if (mChangeCount >= kChangesToSaveAtOnce)
        self->save();
}

void PlayerSave::_armSaveTimer() {
    // It repeats until a write succeeds, so a failed write is tried again
    // after the same delay without a new change.
    if (!mSaveTimer.isActive())
        mSaveTimer = VantorTimer::create([this] { save(); }, true, "PlayerSave", kSaveDelay);
}

void PlayerSave::save() {
    if (mChangeCount == 0)
        return;
    String path;
    file::getFullPath(file::stDocuments, kFileName, path);
    if (!tools::savePlistToFile(kFileName, file::stDocuments, mRoot, true)) {
        // Until a later write succeeds the file is behind: a process that
        // ends now has lost the player's changes.
        unsaved_files::writeFailed(path.data(), std::strerror(errno));
        // The changes stay counted.
        _armSaveTimer();
        return;
    }
    unsaved_files::written(path.data());
    mChangeCount = 0;
    ++mWriteCount;
    mSaveTimer.reset();
}
