// Sections: state and helpers; speed measurement; starting and stopping
// tasks; the content module's events; the per-frame update; the operations.
#include "sources/Services/downloader/Api/downloader.h"

#include "TolmarEngine/native/common/content.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Services/downloader/Api/content_port.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace downloader::api {
namespace {

// ---- State and helpers

// VARY_ROOT_QUEUE, created by the game root.
constexpr int kRootQueue = 9;
constexpr float kNetworkWatchSeconds = 3.0f;
constexpr int kCheckCancelled = -2002;
constexpr int kFullProgress = 10000;
constexpr float kProgressReportStep = 0.01f;
constexpr size_t kSpeedSamples = 8;
constexpr size_t kSpeedHistory = 64;

// A ring of the last N values.
template <size_t N> struct Ring {
    std::array<double, N> values{};
    size_t count = 0;
    size_t next = 0;

    void push(double value) {
        values[next] = value;
        next = (next + 1) % N;
        count = std::min(count + 1, N);
    }
    void restartWithZero() {
        *this = {};
        push(0.0);
    }
    double mean() const {
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i)
            sum += values[i];
        return count ? sum / static_cast<double>(count) : 0.0;
    }
};

struct DownloaderRecord {
    State state = State::Invalid;
    int networkStatus = 0;
    bool backgroundHeld = false;
    std::function<void()> onReady;
    std::vector<PackInfo> packs;
    std::vector<std::shared_ptr<Task>> tasks;
    uint64_t lastProgressTick = 0;
    Ring<kSpeedSamples> samples;
    Ring<kSpeedHistory> history;
    // The archives of the running download that ended without being installed.
    std::vector<String> failedArchives;
};
DownloaderRecord _;
Timer::Owner gNetworkWatch;
PackManagerHooks gPackManager;

const ContentPort& port() {
    return contentPort();
}

void setState(State state) {
    const int value = static_cast<int>(state);
    if (value < 0 || value > static_cast<int>(State::Downloading)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "State"
                                " enum value!!!",
                               "value '%d'", value);
        return;
    }
    if (state == _.state)
        return;
    LOG_INFO("Downloader state changed: %s -> %s", stateName(_.state), stateName(state));
    _.state = state;
    event::send<game_event::Id::DownloaderStateChanged>();
}

Task* activeTask() {
    for (const auto& task : _.tasks)
        if (task->state == TaskActive)
            return task.get();
    return nullptr;
}

bool isPending(const Task& task) {
    return task.state == TaskNew || task.state == TaskQueued || task.state == TaskActive;
}

bool anyPending() {
    return std::any_of(_.tasks.begin(), _.tasks.end(), [](const auto& task) { return isPending(*task); });
}

bool isListed(const std::shared_ptr<Task>& task) {
    return std::find(_.tasks.begin(), _.tasks.end(), task) != _.tasks.end();
}

PackInfo* findPack(const String& name) {
    for (PackInfo& info : _.packs)
        if (info.name == name)
            return &info;
    return nullptr;
}

// Registers a downloaded archive with the pack manager, which mounts it;
// false only when the manager refuses it (and removes an unreadable archive).
// The archive is where the content module installed it, in its entry's
// folder when the content list gives one; only a safe content name ever
// becomes a path.
bool registerArchive(const String& name) {
    if (!content::isSafeName(name.data()) || !gPackManager.addPack)
        return true;
    if (gPackManager.hasPack && gPackManager.hasPack(name))
        return true;
    return gPackManager.addPack(port().getArchivePath(name.data()), content::getStorage());
}

PackInfo& packInfo(const String& name) {
    if (PackInfo* known = findPack(name))
        return *known;
    const bool resident = gPackManager.hasPack && gPackManager.hasPack(name);
    PackInfo info;
    info.name = name;
    info.downloaded = resident || port().isAvailable(name.data());
    info.size = port().getSize(name.data());
    if (info.downloaded && !resident)
        info.downloaded = registerArchive(name);
    _.packs.push_back(info);
    return _.packs.back();
}

void finish(Task& task, bool success) {
    task.success = success;
    task.state = TaskFinished;
    task.stopRequestSent = false;
}

// A download its owner still waits for that ends without a pack names each
// such pack and why, so a run's log tells what the player was refused.
void warnNotDownloaded(const Task& task, const std::function<std::string(const String&)>& why) {
    if (task.stopMode != StopRunToEnd)
        return;
    for (const String& name : task.missingNames)
        if (!packInfo(name).downloaded)
            LOG_WARNING("Pack '%s' could not be downloaded: %s\n", name.data(), why(name).c_str());
}

// ---- Speed measurement

void restartSpeedMeasurement() {
    _.lastProgressTick = tools::getTicks();
    _.samples.restartWithZero();
}

// Seconds since the last progress; the measurement goes on from now.
double takeElapsedSeconds() {
    uint64_t now = 0;
    const double ms = tools::getElapsedMs(_.lastProgressTick, &now);
    _.lastProgressTick = now;
    return ms / 1000.0;
}

// ---- Starting and stopping tasks

// A check the content module still runs for an earlier task would answer
// for this one; it is cancelled while no task is active, so its answer
// reaches nobody.
void postCheck(Task& task, const Packs& names, State state) {
    port().cancelUpdateCheck();
    task.state = TaskActive;
    setState(state);
    if (!port().requestDiffs(names)) {
        LOG_WARNING("Downloader could not post a content check for %u packs!",
                    static_cast<unsigned>(names.size()));
        finish(task, false);
    }
}

// The task becomes active only once an earlier check can no longer answer.
void startTask(Task& task) {
    task.stopMode = StopRunToEnd;
    task.stopRequestSent = false;
    if (task.action == Task::Action::Download) {
        task.missingNames.clear();
        for (const String& name : task.packs)
            if (!packInfo(name).downloaded)
                task.missingNames.push_back(name);
        if (task.missingNames.empty())
            finish(task, true);
        else
            postCheck(task, task.missingNames, State::Downloading);
        return;
    }
    Packs unknown;
    for (const String& name : task.packs)
        if (packInfo(name).size == 0)
            unknown.push_back(name);
    if (unknown.empty())
        finish(task, true);
    else
        postCheck(task, unknown, State::Requesting);
}

void sendStopRequest(Task& task) {
    task.stopRequestSent = true;
    if (task.action == Task::Action::RequestSize) {
        port().cancelUpdateCheck();
        return;
    }
    task.stopRequestSent = port().isDownloading();
    port().clearDownloads();
    // Nothing was transferring, so no batch end would come by itself.
    if (!task.stopRequestSent)
        event::send<event::Id::ContentDownloadFinished>(1);
}

// ---- The content module's events

void finishStartupCheck() {
    const std::vector<String> pending = port().getDownloadingNames();
    for (const String& name : pending) {
        LOG_INFO("Remove content '%s' to prevent auto update.", name.data());
        port().remove(name.data());
    }
    // No update may start by itself, whether or not its archive could go.
    if (!pending.empty())
        port().clearDownloads();
    std::function<void()> onReady = std::move(_.onReady);
    _.onReady = nullptr;
    setState(State::Ready);
    if (onReady)
        onReady();
}

void onDownloadCheck(Task& task, int code) {
    if (code != 0) {
        finish(task, false);
        if (code != kCheckCancelled)
            warnNotDownloaded(task, [code](const String&) {
                return "the content check failed with error " + std::to_string(code);
            });
        game_analytics::logDownloadFailure(game_analytics::DownloadFailure::RequestFailed, code);
        return;
    }
    _.failedArchives.clear();
    restartSpeedMeasurement();
    task.totalBytes = port().getDownloadSize(task.missingNames);
    task.bytesBefore = port().getDownloadedSize(task.missingNames);
    task.progress = 0.0f;
    event::send<event::Id::ContentDownloadProgress>(0);
    // A batch with nothing to fetch ends inside this call.
    port().startDownload(task.orderFunction);
}

void onSizeCheck(Task& task, int code) {
    if (code != 0) {
        game_analytics::logDownloadFailure(game_analytics::DownloadFailure::RequestFailed, code);
    } else {
        for (const String& name : task.packs)
            packInfo(name).size = port().getSize(name.data());
    }
    finish(task, hasSizes(task.packs));
}

void onChecked(int* result) {
    const int code = result ? *result : kCheckCancelled;
    if (_.state == State::Initializing) {
        finishStartupCheck();
        return;
    }
    Task* task = activeTask();
    if (!task)
        return;
    if (_.state == State::Downloading) {
        if (TOLMAR_SOFT_ASSERT(task->action == Task::Action::Download))
            onDownloadCheck(*task, code);
    } else if (_.state == State::Requesting) {
        if (TOLMAR_SOFT_ASSERT(task->action == Task::Action::RequestSize))
            onSizeCheck(*task, code);
    }
}

Task* activeDownload() {
    Task* task = activeTask();
    return _.state == State::Downloading && task && task->action == Task::Action::Download ? task : nullptr;
}

void onProgress(int value) {
    Task* task = activeDownload();
    if (!task)
        return;
    const double elapsed = takeElapsedSeconds();
    const float progress = static_cast<float>(value) * 0.01f;
    if (elapsed > 0.0)
        _.samples.push((progress - task->progress) * 0.01 * static_cast<double>(task->totalBytes) / elapsed);
    task->progress = progress;
    task->elapsed += elapsed;
    event::send<game_event::Id::DownloadProgress>(value);
}

void onDownloadFinished(int) {
    Task* task = activeDownload();
    if (!task)
        return;
    _.history.push(_.samples.mean());
    const bool success = std::all_of(task->packs.begin(), task->packs.end(),
                                     [](const String& name) { return packInfo(name).downloaded; });
    finish(*task, success);
    task->elapsed += takeElapsedSeconds();
    warnNotDownloaded(*task, [](const String& name) {
        const auto& failed = _.failedArchives;
        return std::string(std::find(failed.begin(), failed.end(), name) != failed.end()
                               ? "its archive could not be fetched or installed"
                               : "the content server offers no archive of it");
    });
    if (task->stopMode == StopPreEmpted)
        return;
    const bool othersPending = anyPending();
    if (!othersPending || !success)
        game_analytics::logDownloadsFinished(success, static_cast<int>(std::lround(task->progress)),
                                             _.samples.mean(), task->elapsed);
    if (!othersPending && success)
        event::send<game_event::Id::DownloadProgress>(kFullProgress);
}

void onInstalled(const char* name) {
    if (!name)
        return;
    PackInfo* info = findPack(name);
    if (!info) {
        _.packs.push_back({name, port().getSize(name), false});
        info = &_.packs.back();
    }
    if (info->downloaded)
        return;
    info->downloaded = registerArchive(info->name);
    if (info->downloaded)
        LOG_INFO("Pack '%s' downloaded and ready to use!", name);
}

// An archive that was not installed is only noted; the batch end tells the
// task.
void onNotInstalled(const char* name) {
    if (name && activeDownload())
        _.failedArchives.emplace_back(name);
}

// ---- The per-frame update

void queueNewTasks() {
    bool anyNew = false;
    for (const auto& task : _.tasks)
        if (task->state == TaskNew) {
            task->state = TaskQueued;
            anyNew = true;
        }
    if (anyNew)
        std::stable_sort(_.tasks.begin(), _.tasks.end(),
                         [](const auto& a, const auto& b) { return a->priority > b->priority; });
}

void pickNextTask() {
    Task* picked = nullptr;
    for (const auto& task : _.tasks) {
        if (task->state == TaskActive)
            return;
        if (task->state == TaskQueued && !(_.backgroundHeld && task->isBackgroundDownload())) {
            picked = task.get();
            break;
        }
    }
    if (!picked)
        return;
    if (Task* active = activeTask()) {
        // A cancelled task stays cancelled.
        if (active->stopMode == StopRunToEnd)
            active->stopMode = StopPreEmpted;
        return;
    }
    startTask(*picked);
}

void serveTask(const std::shared_ptr<Task>& task) {
    if (task->state == TaskFinished) {
        if (task->stopMode == StopPreEmpted) {
            task->state = TaskQueued;
            return;
        }
        task->state = TaskDone;
        if (task->stopMode == StopRunToEnd)
            if (const auto owner = task->completionOwner.lock(); owner && *owner)
                (*owner)(task->success);
        return;
    }
    if (task->state != TaskActive)
        return;
    if (task->action == Task::Action::Download &&
        std::fabs(task->progress - task->lastReportedProgress) > kProgressReportStep) {
        task->lastReportedProgress = task->progress;
        if (const auto owner = task->progressOwner.lock(); owner && *owner)
            (*owner)(task->progress);
    }
    if (task->state == TaskActive && task->stopMode != StopRunToEnd && !task->stopRequestSent)
        sendStopRequest(*task);
}

void update(float) {
    if (_.tasks.empty() || _.state == State::Initializing)
        return;
    queueNewTasks();
    pickNextTask();
    // Callbacks may queue or drop tasks; a dropped one is not served further.
    const std::vector<std::shared_ptr<Task>> tasks = _.tasks;
    for (const auto& task : tasks)
        if (isListed(task))
            serveTask(task);
    if (std::all_of(_.tasks.begin(), _.tasks.end(),
                    [](const auto& task) { return task->state == TaskDone; })) {
        _.tasks.clear();
        setState(State::Ready);
    }
    if (_.backgroundHeld && _.state != State::Ready &&
        std::all_of(_.tasks.begin(), _.tasks.end(), [](const auto& task) {
            return task->state == TaskDone || (task->state == TaskQueued && task->isBackgroundDownload());
        }))
        setState(State::Ready);
}

void watchNetwork() {
    const int status = platform::getNetworkStatus();
    if (status == _.networkStatus)
        return;
    _.networkStatus = status;
    event::send<game_event::Id::NetworkStatusChanged>();
}

void registerEvents() {
    event::regHandler<event::Id::ContentChecked, &onChecked>();
    event::regHandler<event::Id::ContentDownloadFinished, &onDownloadFinished>();
    event::regHandler<event::Id::ContentDownloadProgress, &onProgress>();
    event::regHandler<event::Id::ContentInstalled, &onInstalled>();
    event::regHandler<event::Id::ContentFailed, &onNotInstalled>();
}

void unregisterEvents() {
    event::unregHandler<event::Id::ContentChecked, &onChecked>();
    event::unregHandler<event::Id::ContentDownloadFinished, &onDownloadFinished>();
    event::unregHandler<event::Id::ContentDownloadProgress, &onProgress>();
    event::unregHandler<event::Id::ContentInstalled, &onInstalled>();
    event::unregHandler<event::Id::ContentFailed, &onNotInstalled>();
}

} // namespace

// ---- The operations

bool Task::isBackgroundDownload() const {
    return action == Action::Download && priority == 0;
}

const char* stateName(State state) {
    static constexpr const char* kNames[] = {"Invalid", "Initializing", "Ready", "Requesting", "Downloading"};
    const int value = static_cast<int>(state);
    return value >= 0 && value < 5 ? kNames[value] : "";
}

void setPackManagerHooks(PackManagerHooks hooks) {
    gPackManager = std::move(hooks);
}

void init(std::function<void()> onReady) {
    if (!TOLMAR_SOFT_ASSERT(_.state == State::Invalid))
        return;
    platform::setLaunchStep("Init downloader");
    _ = DownloaderRecord{};
    _.networkStatus = platform::getNetworkStatus();
    gNetworkWatch = VantorTimer::create(watchNetwork, true, "downloader_network_watch", kNetworkWatchSeconds);
    _.onReady = std::move(onReady);
    vary::addHandler(update, kRootQueue);
    registerEvents();
    setState(State::Initializing);
    port().checkForUpdates();
}

void shutdown() {
    if (_.state == State::Invalid)
        return;
    gNetworkWatch.reset();
    unregisterEvents();
    vary::removeHandler(update);
    if (const Task* task = activeDownload())
        game_analytics::logDownloadFailure(game_analytics::DownloadFailure::GameShutdown,
                                           static_cast<int64_t>(task->progress));
    cancelAll();
    setState(State::Invalid);
    _.tasks.clear();
    _.packs.clear();
    _.onReady = nullptr;
}

State getState() {
    return _.state;
}

void requestSize(const Packs& packs, const std::shared_ptr<CompletionCallback>& owner) {
    auto task = std::make_shared<Task>();
    task->action = Task::Action::RequestSize;
    task->priority = 3;
    task->packs = packs;
    task->completionOwner = owner;
    _.tasks.push_back(std::move(task));
}

std::shared_ptr<Task> download(const Packs& packs, const std::shared_ptr<CompletionCallback>& completion,
                               const std::shared_ptr<ProgressCallback>& progress, bool background,
                               OrderFunction order) {
    const bool firstDownload = std::none_of(_.tasks.begin(), _.tasks.end(), [](const auto& task) {
        return task->action == Task::Action::Download;
    });
    if (firstDownload)
        _.samples.restartWithZero();
    auto task = std::make_shared<Task>();
    task->action = Task::Action::Download;
    task->priority = background ? 0 : 2;
    task->packs = packs;
    task->completionOwner = completion;
    task->progressOwner = progress;
    task->orderFunction = std::move(order);
    task->totalBytes = getDownloadSize(packs);
    _.tasks.push_back(task);
    return task;
}

bool findDownload(const Packs& packs, std::shared_ptr<Task>* found) {
    for (const auto& task : _.tasks)
        if (task->action == Task::Action::Download && isPending(*task) && task->packs == packs) {
            if (found)
                *found = task;
            return true;
        }
    return false;
}

bool isDownloaded(const Packs& packs) {
    return std::all_of(packs.begin(), packs.end(),
                       [](const String& name) { return packInfo(name).downloaded; });
}

bool hasSizes(const Packs& packs) {
    return std::all_of(packs.begin(), packs.end(), [](const String& name) {
        const PackInfo& info = packInfo(name);
        return info.downloaded || info.size != 0;
    });
}

uint64_t getDownloadSize(const Packs& packs) {
    uint64_t size = 0;
    for (const String& name : packs)
        if (const PackInfo& info = packInfo(name); !info.downloaded)
            size += info.size;
    return size;
}

PackInfo getPackInfo(const String& name) {
    return packInfo(name);
}

Progress getProgress() {
    Progress out;
    Task* task = activeDownload();
    if (!task)
        return out;
    for (const auto& listed : _.tasks)
        if (listed.get() == task)
            out.task = listed;
    out.totalBytes = task->totalBytes;
    out.bytesDone = static_cast<uint64_t>(static_cast<double>(task->totalBytes) * task->progress / 100.0);
    out.bytesToFetch = task->totalBytes > task->bytesBefore ? task->totalBytes - task->bytesBefore : 0;
    out.bytesFetched = out.bytesDone > task->bytesBefore ? out.bytesDone - task->bytesBefore : 0;
    out.speed = static_cast<uint32_t>(std::max(0.0, _.samples.mean()));
    const uint64_t left = out.bytesToFetch > out.bytesFetched ? out.bytesToFetch - out.bytesFetched : 0;
    out.secondsLeft = out.speed ? left / out.speed : 0;
    out.percent = out.bytesToFetch
                      ? std::min(100.0f, static_cast<float>(static_cast<double>(out.bytesFetched) * 100.0 /
                                                            static_cast<double>(out.bytesToFetch)))
                      : 0.0f;
    return out;
}

void cancelActiveDownload() {
    if (Task* task = activeTask(); task && task->action == Task::Action::Download)
        task->stopMode = StopCancelled;
}

void cancelAll() {
    // Before the start-up check has answered nothing runs that could be
    // cancelled, and its callback must still come.
    if (_.state == State::Ready || _.state == State::Invalid || _.state == State::Initializing)
        return;
    _.tasks.clear();
    if (_.state == State::Requesting)
        port().cancelUpdateCheck();
    else if (_.state == State::Downloading)
        port().clearDownloads();
    setState(State::Ready);
}

void setBackgroundHeld(bool held) {
    _.backgroundHeld = held;
}

bool isBackgroundDownloadActive() {
    const Task* task = activeDownload();
    return task && task->isBackgroundDownload();
}

void setupContentName() {
    String name;
    name.format("ios_%ux", TextureLoader::isUsing2x() ? 2u : 1u);
    port().setStaticContentName(name.data());
}

double getAverageSpeed() {
    const double history = _.history.mean();
    return history != 0.0 ? history : _.samples.mean();
}

int getNetworkStatus() {
    return platform::getNetworkStatus();
}

} // namespace downloader::api
