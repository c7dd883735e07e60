// The image loader's worker: tasks (write the download, unzip, make the
// material) run one after the other on one engine job ("tolmar_il_worker"),
// and finished tasks go back to the main thread through frame queue 9.
// addTask, setCallback and stop are main thread only; the worker owns its
// tasks and, once stopped while its job runs, the job deletes the worker.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "sources/Services/image_loader/ImageInfos.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class Material;

namespace image_loader {

// One image's work: its description, the downloaded bytes (none when the
// file is already on disk) and the material made for it.
struct Task {
    explicit Task(const ImageInfos::ImageInfo& info) : info(info) {}
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    ImageInfos::ImageInfo info;
    std::vector<uint8_t> bytes;
    bool hasBytes = false;
    // One reference held by the task; null when none could be made.
    Material* material = nullptr;
    // What the requesters get as their second argument: always null.
    const ImageInfos::ImageInfo* description = nullptr;
    // Counted as work in flight from its queueing until it is done.
    work_in_flight::Id awaited = 0;
};

class AsyncWorker : public Vary, public event::Listener {
public:
    static constexpr int kQueue = 9;
    // How long the job waits for late tasks before it ends; a new task or a
    // stop ends the wait at once.
    static constexpr unsigned kLingerMs = 500;
    static constexpr unsigned kBackgroundSleepMs = 50;
    // How long a stop waits for a job still making a material.
    static constexpr unsigned kStopWaitMs = 10000;

    AsyncWorker();
    void addTask(Task* task);
    void setCallback(std::function<void(Task*)> callback);
    // Ends the worker: at once without a running job, else by its job.
    void stop();

    bool update(float step) override;
    void onRemoveFromVary() override {}
    void onEvent(unsigned short id, void* param) override;

private:
    ~AsyncWorker() override;

    static void* _jobMain(void* self);
    void _run();
    // Writes and unzips the task's download; false when the image is unusable.
    bool _storeDownload(Task& task);
    void _startJob();
    void _leaveQueue();
    bool _hasPending();

    // Ends the job's wait for late tasks. The job holds its own reference:
    // once it sees the stop flag it may delete the worker, while stop() still
    // signals.
    struct Wake {
        std::mutex mutex;
        std::condition_variable signal;
        void notify();
    };

    std::deque<Task*> mPending;
    std::vector<Task*> mDone;
    bool mBusy = false;
    std::atomic<bool> mStop{false};
    // The job has decided to end and no longer touches the worker.
    bool mJobEnded = false;
    // Finished tasks are being handed back; a stop then waits for its end.
    bool mDelivering = false;
    bool mStopWhenDelivered = false;
    CriticalSection mLock;
    task::Job* mJob = nullptr;
    std::function<void(Task*)> mCallback;
    const std::shared_ptr<Wake> mWake = std::make_shared<Wake>();
};

} // namespace image_loader
