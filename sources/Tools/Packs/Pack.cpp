#include "sources/Tools/Packs/Pack.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/tools.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isOneOf(const String& ext, std::initializer_list<const char*> exts) {
    return std::any_of(exts.begin(), exts.end(), [&](const char* e) { return ext == String(e); });
}

// An archive entry names its own path: one that is absolute or climbs out
// with ".." would reach files outside the pack.
bool staysInsidePack(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find_first_of("/\\", start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

String extensionOf(const String& path) {
    String ext;
    tools::splitPath(path.data(), nullptr, nullptr, &ext, false);
    return ext;
}

String withoutExtension(const String& path) {
    const String ext = extensionOf(path);
    return path.substr(0, path.length() - ext.length());
}

// The image paths as the twin rule sees them: each path's current value, and
// sorted indexes of the values by which a plain name's twin is found fast.
// Values only ever change for "@2x" paths (they lose "@2x" and maybe their
// extension) or are emptied; the sorted original paths keep their place and
// changed values are indexed anew, so a prefix lookup sees every current value.
class ImageIndex {
public:
    explicit ImageIndex(std::vector<String>& images) : mImages(images), mOriginal(images.size(), true) {
        for (size_t i = 0; i < images.size(); ++i)
            mByOriginal.emplace(images[i].data(), i);
    }

    // The first image after `self`'s plain name "<stem>." in list order, other
    // than `self`, whose current value begins with it; npos when none.
    size_t firstWithPrefix(const std::string& prefix, size_t self) const {
        size_t first = std::string::npos;
        auto scan = [&](const std::multimap<std::string, size_t>& byValue, bool original) {
            for (auto it = byValue.lower_bound(prefix); it != byValue.end() && it->first.starts_with(prefix);
                 ++it) {
                const size_t j = it->second;
                const bool current =
                    original ? mOriginal[j] : !mOriginal[j] && mImages[j].data() == it->first;
                if (j != self && current && !mImages[j].empty() && j < first)
                    first = j;
            }
        };
        scan(mByOriginal, true);
        scan(mByChanged, false);
        return first;
    }

    void set(size_t i, const String& value) {
        mImages[i] = value;
        mOriginal[i] = false;
        if (!value.empty())
            mByChanged.emplace(value.data(), i);
    }

private:
    std::vector<String>& mImages;
    std::vector<bool> mOriginal;
    std::multimap<std::string, size_t> mByOriginal;
    std::multimap<std::string, size_t> mByChanged;
};

// The high-resolution twins: each "@2x" image drops the first other image of
// its plain name, and a twin of another format leaves the pair without an
// extension; "@2x" then leaves every such path.
void mergeHighResolutionTwins(std::vector<String>& images) {
    ImageIndex index(images);
    for (size_t i = 0; i < images.size(); ++i) {
        const unsigned at = images[i].find("@2x.");
        if (at == String::npos)
            continue;
        String merged = images[i];
        const std::string plain = std::string(images[i].data(), at) + ".";
        const size_t twin = index.firstWithPrefix(plain, i);
        if (twin != std::string::npos) {
            if (extensionOf(images[twin]) != extensionOf(merged))
                merged = withoutExtension(merged);
            index.set(twin, String());
        }
        merged.replace(String("@2x"), String());
        index.set(i, merged);
    }
    images.erase(
        std::remove_if(images.begin(), images.end(), [](const String& path) { return path.empty(); }),
        images.end());
}

} // namespace

Pack::Pack(const String& name, int storage, const char* path, Listener* listener)
    : mName(name), mStorage(storage), mPath(path ? path : ""), mIsZip(endsWith(mPath.data(), ".zip")),
      mListener(listener) {
    TOLMAR_SOFT_ASSERT(storage < file::numStorageTypes && *mPath.data());
    _scanAssets();
}

Pack::~Pack() {
    for (const AssetInfo& asset : mAssets)
        if (asset.stateChangedCallbackIndex >= 0)
            resource_loader::removeStateCallback(
                asset.stateChangedCallbackIndex, resource_loader::ResourceType(asset.type),
                asset.fileName.data(), asset.loadDir.data(), _loaderStorage());
    _closeZip();
}

// ---- Scan

void Pack::_scanAssets() {
    mAssets.clear();
    if (mIsZip && !_openZip())
        return;
    file::DirIterator* iterator = file::openDir(file::StorageType(mStorage), mPath.data(), -1);
    if (!iterator) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to scan pack dir!", "%s", mPath.data());
        return;
    }
    std::vector<String> plists;
    std::set<std::string> plistPaths;
    std::vector<String> images;
    auto addAsset = [this](const String& path, int type) {
        AssetInfo asset;
        asset.type = type;
        String ext;
        tools::splitPath(path.data(), &asset.dir, &asset.name, &ext, false);
        asset.fileName = asset.name + ext.data();
        mAssets.push_back(asset);
    };
    bool isDirectory = false;
    String path;
    while (file::readDir(iterator, &isDirectory, &path)) {
        if (isDirectory)
            continue;
        if (!staysInsidePack(path.data())) {
            LOG_ERROR("Pack '%s': entry '%s' points outside the pack, skipped\n", mName.data(), path.data());
            continue;
        }
        const String ext = extensionOf(path);
        if (ext == String(".wav")) {
            addAsset(path, resource_loader::rtSound);
        } else if (ext == String(".plist")) {
            plists.push_back(path);
            plistPaths.insert(path.data());
        } else if (isOneOf(ext, {".txt", ".bank", ".ttf", ".otf"})) {
            addAsset(path, kPlainFile);
        } else if (isOneOf(ext, {".png", ".pvrtc", ".4444", ".webp"})) {
            images.push_back(path);
        }
    }
    file::closeDir(&iterator);

    mergeHighResolutionTwins(images);
    for (const String& image : images)
        addAsset(image, plistPaths.count((withoutExtension(image) + ".plist").data())
                            ? resource_loader::rtAtlas
                            : resource_loader::rtMaterial);
    std::set<std::string> assetStems;
    for (const AssetInfo& asset : mAssets)
        assetStems.insert((asset.dir.empty() ? asset.name : asset.dir + "/" + asset.name.data()).data());
    // The atlases' descriptions are part of their images; a lone list is a plain file.
    for (const String& plist : plists)
        if (!assetStems.count(withoutExtension(plist).data()))
            addAsset(plist, kPlainFile);

    for (size_t i = 0; i < mAssets.size(); ++i) {
        AssetInfo& asset = mAssets[i];
        if (mIsZip)
            asset.loadDir = asset.dir;
        else
            asset.loadDir = asset.dir.empty() ? mPath : mPath + "/" + asset.dir.data();
        if (!_isManaged(asset))
            continue;
        asset.stateChangedCallbackIndex = resource_loader::addStateCallback(
            [this, i](resource_loader::ResourceState state) { _onAssetState(i, state); },
            resource_loader::ResourceType(asset.type), asset.fileName.data(), asset.loadDir.data(),
            _loaderStorage());
        TOLMAR_SOFT_ASSERT_MSG(asset.stateChangedCallbackIndex >= 0, "For pack '%s' and resource '%s'",
                               mName.data(), asset.fileName.data());
    }
    TOLMAR_SOFT_ASSERT_MSG(!mAssets.empty(), "Empty pack: '%s'", mName.data());
}

bool Pack::_openZip() {
    if (!mZip)
        mZip = file::zipOpen(file::StorageType(mStorage), mPath.data());
    return _isZipOpened();
}

void Pack::_closeZip() {
    if (mZip)
        file::zipClose(mZip, false);
    mZip = nullptr;
}

// ---- Lookups

bool Pack::hasAsset(const String& name) const {
    return std::any_of(mAssets.begin(), mAssets.end(),
                       [&](const AssetInfo& asset) { return asset.name == name; });
}

bool Pack::getAssetDir(const String& name, String& dir, resource_loader::ResourceType type) const {
    for (const AssetInfo& asset : mAssets)
        if (asset.name == name && (type == kPlainFile || asset.type == type)) {
            dir = asset.loadDir;
            return true;
        }
    return false;
}

bool Pack::getAssetPath(const String& name, String& path, resource_loader::ResourceType type) const {
    for (const AssetInfo& asset : mAssets)
        if (asset.name == name && (type == kPlainFile || asset.type == type)) {
            path = asset.loadDir + "/" + asset.fileName.data();
            return true;
        }
    return false;
}

void* Pack::loadAsset(const String& name, unsigned* size) {
    const auto found = std::find_if(mAssets.begin(), mAssets.end(),
                                    [&](const AssetInfo& asset) { return asset.name == name; });
    if (found == mAssets.end())
        return nullptr;
    const String path =
        found->loadDir.empty() ? found->fileName : found->loadDir + "/" + found->fileName.data();
    const bool openedHere = mIsZip && !mZip && _openZip();
    // An archive's entries are read where the loader reads them: the Data
    // storage, which looks in the given archive.
    void* data = file::loadFile(file::StorageType(_loaderStorage()), path.data(), size, mZip);
    if (openedHere)
        _closeZip();
    return data;
}

void Pack::forEachAssetInDir(
    const String& dir, const std::function<void(const String&, resource_loader::ResourceType)>& f) const {
    for (const AssetInfo& asset : mAssets)
        if (asset.dir == dir)
            f(asset.name, resource_loader::ResourceType(asset.type));
}

bool Pack::_hasManagedAssets() const {
    return std::any_of(mAssets.begin(), mAssets.end(), _isManaged);
}

bool Pack::hasSettledWithFailure() const {
    if (mState != Loading)
        return false;
    bool failed = false;
    for (const AssetInfo& asset : mAssets) {
        if (!_isManaged(asset) || asset.state == resource_loader::rsLoaded)
            continue;
        if (!resource_loader::hasError(resource_loader::ResourceType(asset.type), asset.fileName.data(),
                                       asset.loadDir.data(), _loaderStorage()))
            return false;
        failed = true;
    }
    return failed;
}

// ---- States

void Pack::_setState(int state) {
    if (state == mState)
        return;
    mState = state;
    if (mListener)
        mListener->onPackStateChanged(this);
}

void Pack::want() {
    mWish = WishLoaded;
    if (mState != Unloaded)
        return;
    if (mIsZip && !mZip)
        _openZip();
    // Nothing for the loader to do: the pack is loaded at once, so no waiter hangs.
    if (!_hasManagedAssets()) {
        _setState(Loaded);
        return;
    }
    _setState(Loading);
    for (const AssetInfo& asset : mAssets)
        if (_isManaged(asset))
            resource_loader::requestLoad(resource_loader::ResourceType(asset.type), asset.fileName.data(),
                                         asset.loadDir.data(), _loaderStorage());
}

void Pack::unwant() {
    mWish = WishUnloaded;
    if (mState != Loaded)
        return;
    if (!_hasManagedAssets()) {
        _setState(Unloaded);
        return;
    }
    _setState(Unloading);
    for (const AssetInfo& asset : mAssets)
        if (_isManaged(asset))
            resource_loader::requestUnload(resource_loader::ResourceType(asset.type), asset.fileName.data(),
                                           asset.loadDir.data(), _loaderStorage());
}

void Pack::_onAssetState(size_t index, resource_loader::ResourceState state) {
    mAssets[index].state = state;
    // A load that completes after an unwant stays: the next application decides.
    if (state == resource_loader::rsLoaded && mWish == WishUnloaded)
        mWish = WishNone;
    _updateState();
}

void Pack::_updateState() {
    bool allLoaded = true;
    bool allUnloaded = true;
    for (const AssetInfo& asset : mAssets) {
        if (!_isManaged(asset))
            continue;
        allLoaded = allLoaded && asset.state == resource_loader::rsLoaded;
        allUnloaded = allUnloaded && asset.state == resource_loader::rsUnloaded;
    }
    if (allLoaded)
        _setState(Loaded);
    else if (allUnloaded)
        _setState(Unloaded);
    if (mWish == WishUnloaded && mState != Unloaded)
        unwant();
    else if (mWish == WishLoaded && mState != Loaded)
        want();
}
