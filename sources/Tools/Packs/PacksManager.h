// The game's resource packs: every pack of the bundle's pack folders and the
// downloaded ones, with a reference count each; wanted packs are loaded and
// the ones this manager loaded that nobody wants any more are unloaded when
// states are applied (once a frame on request, or at once), waiting code is told when a set of packs is
// loaded, and asset names resolve through the packs. Main thread only. The manager is a singleton between
// init and shutdown and owns its packs.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "sources/Tools/Packs/Pack.h"

#include <functional>
#include <vector>

class PacksManager : public Pack::Listener, public Vary {
public:
    using NotifyCallback = std::function<void(bool loaded)>;

    // Holds one notification id and removes that notification when reset,
    // given another id or destroyed.
    class NotificationHandle {
    public:
        NotificationHandle() = default;
        explicit NotificationHandle(int id) : mId(id) {}
        NotificationHandle(NotificationHandle&& other) noexcept : mId(other.mId) { other.mId = 0; }
        NotificationHandle& operator=(NotificationHandle&& other) noexcept;
        NotificationHandle& operator=(int id);
        NotificationHandle(const NotificationHandle&) = delete;
        NotificationHandle& operator=(const NotificationHandle&) = delete;
        ~NotificationHandle() { reset(); }
        void reset();
        int getId() const { return mId; }

    private:
        int mId = 0;
    };

    static constexpr int kPacksQueue = 0;

    // Scans the bundle's pack folders (storage 0) and joins frame queue 0.
    static void init();
    static void shutdown();
    static PacksManager* get();
    // The manager or null, without a report.
    static PacksManager* find();

    // The path's file name without extension names the pack; false (reported)
    // for a name already taken. Sends PackAdded with the new pack.
    bool addPack(const String& path, int storage);
    void wantPacks(const std::vector<String>& names);
    void unwantPacks(const std::vector<String>& names);
    // Applies pack states in the next frame update.
    void requestApply();
    // Applies now and has the loader process everything at once.
    void applyPackStates(bool keepUnwanted);
    bool isPacksLoaded(const std::vector<String>& names);
    // The id of a new notification, 0 (reported) for no names or no callback.
    int addNotification(const std::vector<String>& names, const NotifyCallback& callback);
    void removeNotification(int id);
    Pack* getPack(const String& name);
    bool hasPack(const String& name) const;
    int getRefCount(const String& name) const;
    bool findAsset(const String& name, String& dir, resource_loader::ResourceType type) const;
    void forEachPack(const std::function<void(Pack*)>& f) const;
    size_t getNumNotifications() const { return mNotifications.size(); }

    void onPackStateChanged(Pack* pack) override;
    bool update(float step) override;

private:
    struct Entry {
        Pack* pack;
        int refCount;
        // Asked to load by an application and not unloaded since. Only such
        // packs are unloaded when unwanted: assets of a pack that others
        // loaded (an atlas the materials brought in) stay theirs to release.
        bool applied = false;
    };
    struct Notification {
        int id;
        NotifyCallback callback;
        std::vector<String> names;
    };

    PacksManager();
    ~PacksManager() override;

    Entry* _getEntry(const String& name);
    const Entry* _findEntry(const String& name) const;
    void _applyPackStates(bool keepUnwanted);
    // Notifications naming a pack whose load settled with a failed asset are
    // called with false.
    void _failBrokenLoads();
    void _unloadForgottenPacks();

    std::vector<Entry> mPacks;
    std::vector<Notification> mNotifications;
    bool mApplyRequested = false;
    // Set while states are applied: a transition begun then is the
    // application's, whose caller runs the loader.
    bool mApplying = false;
    // A pack began a transition on its own, following a wish made during its
    // last one: the loader must run for it once it is free.
    bool mLoaderNeeded = false;
    event::SmartListener mEvents;
};
