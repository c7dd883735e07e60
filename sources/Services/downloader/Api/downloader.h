// The game's content downloader: a queue of size requests and downloads of
// content packs over the engine's content module, with priorities,
// pre-emption, speed measurement, the start-up content check and the events
// 213 to 215. Main thread only. Tasks are shared with the callers that queue
// them; owners' callbacks are held only through weak references.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace downloader::api {

enum class State : int {
    Invalid = 0,      // not started or shut down
    Initializing = 1, // the start-up content check is outstanding
    Ready = 2,        // no task is running
    Requesting = 3,   // a size request is outstanding
    Downloading = 4,  // a download task is running
};
const char* stateName(State state);

using Packs = std::vector<String>;
using CompletionCallback = std::function<void(bool success)>;
using ProgressCallback = std::function<void(float percent)>;
// Orders the archives of one download, higher first.
using OrderFunction = std::function<unsigned int(const String& name)>;

enum TaskState : int { TaskNew = 0, TaskQueued = 1, TaskActive = 2, TaskFinished = 3, TaskDone = 4 };

enum StopMode : int {
    StopPreEmpted = 0, // finish, then queue again
    StopCancelled = 1, // finish without a callback
    StopRunToEnd = 2,  // finish and call back
};

struct Task {
    enum class Action : int { RequestSize = 0, Download = 1 };

    Action action = Action::RequestSize;
    int state = TaskNew;
    // 3 size request, 2 foreground download, 0 background download.
    int priority = 0;
    int stopMode = StopRunToEnd;
    Packs packs;
    // The packs still to fetch when the task started.
    Packs missingNames;
    std::weak_ptr<CompletionCallback> completionOwner;
    std::weak_ptr<ProgressCallback> progressOwner;
    OrderFunction orderFunction;
    bool stopRequestSent = false;
    uint64_t totalBytes = 0;
    // Bytes of these archives already on disk when the download started.
    uint64_t bytesBefore = 0;
    float progress = 0.0f; // percent
    float lastReportedProgress = 0.0f;
    bool success = false;
    double elapsed = 0.0; // seconds spent downloading

    bool isBackgroundDownload() const;
};

struct PackInfo {
    String name;
    uint64_t size = 0;
    bool downloaded = false;
};

struct Progress {
    std::shared_ptr<Task> task;
    uint64_t totalBytes = 0;
    uint64_t bytesDone = 0;
    uint64_t bytesToFetch = 0;
    uint64_t bytesFetched = 0;
    uint32_t speed = 0; // bytes per second
    uint64_t secondsLeft = 0;
    float percent = 0.0f;
};

// The pack manager's answers, installed at start-up by the game root: whether
// a pack of that name is known, and registering a downloaded archive (path,
// storage). Without them no pack is resident and nothing is registered.
struct PackManagerHooks {
    std::function<bool(const String& name)> hasPack;
    std::function<bool(const String& path, int storage)> addPack;
};
void setPackManagerHooks(PackManagerHooks hooks);

// Starts the downloader and the start-up check; `onReady` runs once the check
// has finished.
void init(std::function<void()> onReady);
void shutdown();
State getState();

void requestSize(const Packs& packs, const std::shared_ptr<CompletionCallback>& owner);
std::shared_ptr<Task> download(const Packs& packs, const std::shared_ptr<CompletionCallback>& completion,
                               const std::shared_ptr<ProgressCallback>& progress, bool background,
                               OrderFunction order);
// An unfinished download of exactly these names in this order.
bool findDownload(const Packs& packs, std::shared_ptr<Task>* task = nullptr);

bool isDownloaded(const Packs& packs);
// Every pack is downloaded or has a known size.
bool hasSizes(const Packs& packs);
// The sizes of the packs not downloaded.
uint64_t getDownloadSize(const Packs& packs);
PackInfo getPackInfo(const String& name);
Progress getProgress();

void cancelActiveDownload();
void cancelAll();
void setBackgroundHeld(bool held);
bool isBackgroundDownloadActive();
// Picks the static-content variant the content server answers for.
void setupContentName();
double getAverageSpeed();
int getNetworkStatus();

} // namespace downloader::api
