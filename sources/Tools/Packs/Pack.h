// One resource pack: a directory or zip archive of the bundle whose files it
// lists as assets, registering the loadable ones with the resource loader and
// following their states to its own (unloaded, loading, loaded, unloading).
// Main thread only. The packs manager owns its packs; loadAsset hands the
// caller a tolmar_malloc block to free.
#pragma once

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <functional>
#include <vector>

class PacksManager;

class Pack {
public:
    enum State : int { Unloaded = 0, Loading = 1, Loaded = 2, Unloading = 3 };
    // What the pack is asked to become; None once a transition may end as it will.
    enum Wish : int { WishUnloaded = 0, WishLoaded = 2, WishNone = 4 };
    // The asset kind of files the resource loader does not manage.
    static constexpr int kPlainFile = 6;
    // The asset state before the loader has told any.
    static constexpr int kInProgress = 2;

    struct AssetInfo {
        int type = kPlainFile;
        int state = resource_loader::rsUnloaded;
        String name;     // file name without its last extension
        String fileName; // name + extension
        String dir;      // inside the pack, "" at its root
        String loadDir;  // what the loader and file reads are given
        int stateChangedCallbackIndex = -1;
    };

    // Told after a pack's state changed.
    class Listener {
    public:
        virtual void onPackStateChanged(Pack* pack) = 0;

    protected:
        ~Listener() = default;
    };

    Pack(const String& name, int storage, const char* path, Listener* listener);
    ~Pack();
    Pack(const Pack&) = delete;
    Pack& operator=(const Pack&) = delete;

    void want();
    void unwant();

    const String& getName() const { return mName; }
    const String& getPath() const { return mPath; }
    int getState() const { return mState; }
    int getWish() const { return mWish; }
    bool isZip() const { return mIsZip; }
    const std::vector<AssetInfo>& getAssets() const { return mAssets; }

    bool hasAsset(const String& name) const;
    // The first asset of that name (and type, unless the type is kPlainFile)
    // gives its load dir; false when none.
    bool getAssetDir(const String& name, String& dir, resource_loader::ResourceType type) const;
    // The same with load dir + "/" + file name.
    bool getAssetPath(const String& name, String& path, resource_loader::ResourceType type) const;
    // The bytes of the first asset of that name; null when there is none.
    void* loadAsset(const String& name, unsigned* size);
    void forEachAssetInDir(const String& dir,
                           const std::function<void(const String&, resource_loader::ResourceType)>& f) const;
    // Loading, every managed asset loaded or failed, and at least one failed.
    bool hasSettledWithFailure() const;
    // False for an archive that does not open (cut short or not an archive).
    bool isReadable() const { return !mIsZip || _isZipOpened(); }

private:
    static bool _isManaged(const AssetInfo& asset) { return asset.type >= 0 && asset.type < kPlainFile; }
    bool _hasManagedAssets() const;
    void _scanAssets();
    bool _openZip();
    bool _isZipOpened() const { return mZip != nullptr; }
    int _loaderStorage() const { return mIsZip ? file::stData : mStorage; }
    void _closeZip();
    void _setState(int state);
    void _onAssetState(size_t index, resource_loader::ResourceState state);
    void _updateState();

    String mName;
    int mStorage;
    String mPath;
    bool mIsZip;
    file::ZipArchive mZip = nullptr;
    Listener* mListener;
    int mState = Unloaded;
    int mWish = WishNone;
    std::vector<AssetInfo> mAssets;
};
