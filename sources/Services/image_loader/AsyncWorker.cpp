#include "sources/Services/image_loader/AsyncWorker.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Services/image_loader/image_loader.h"

#include <chrono>
#include <utility>

namespace image_loader {

Task::~Task() {
    work_in_flight::end(awaited);
    if (material)
        material->release();
}

AsyncWorker::AsyncWorker() : mLock(createCriticalSection()) {}

AsyncWorker::~AsyncWorker() {
    {
        CriticalSectionLock lock(mLock);
        for (Task* task : mPending)
            delete task;
        for (Task* task : mDone)
            delete task;
        mPending.clear();
        mDone.clear();
    }
    destroyCriticalSection(mLock);
}

void AsyncWorker::setCallback(std::function<void(Task*)> callback) {
    mCallback = std::move(callback);
}

void AsyncWorker::addTask(Task* task) {
    bool wasEmpty = false;
    task->awaited = work_in_flight::begin(work_in_flight::kUntimedLimitSeconds);
    {
        CriticalSectionLock lock(mLock);
        wasEmpty = mPending.empty();
        mPending.push_back(task);
    }
    if (wasEmpty)
        _startJob();
    mWake->notify();
}

bool AsyncWorker::_hasPending() {
    CriticalSectionLock lock(mLock);
    return !mPending.empty();
}

void AsyncWorker::Wake::notify() {
    // Taking the mutex orders the signal after a waiter's last look at the
    // flags, so the signal cannot fall between that look and its wait.
    { std::lock_guard lock(mutex); }
    signal.notify_all();
}

void AsyncWorker::_startJob() {
    if (mJob)
        return;
    const bool res = vary::add(this, kQueue);
    TOLMAR_SOFT_ASSERT(res);
    mJobEnded = false;
    mJob = task::run(&AsyncWorker::_jobMain, this, "tolmar_il_worker");
    if (!mJob) {
        LOG_ERROR("Image loader couldn't start its job\n");
        _leaveQueue();
        return;
    }
    event::regListener(event::Id::JobFinished, this);
}

void AsyncWorker::_leaveQueue() {
    if (_getQueue() >= 0)
        vary::remove(this);
}

void AsyncWorker::stop() {
    // Stopped by a completion callback: the delivery ends first.
    if (mDelivering) {
        mStopWhenDelivered = true;
        return;
    }
    if (!mJob) {
        _leaveQueue();
        delete this;
        return;
    }
    const task::Job* job = std::exchange(mJob, nullptr);
    event::unregListener(event::Id::JobFinished, this);
    _leaveQueue();
    const std::shared_ptr<Wake> wake = mWake;
    bool jobEnded = false;
    {
        CriticalSectionLock lock(mLock);
        mStop = true;
        jobEnded = mJobEnded;
    }
    // A job that had already decided to end will not look at the flag again;
    // one that has not may delete the worker from here on.
    if (jobEnded) {
        delete this;
        return;
    }
    wake->notify();
    // The job makes materials: it must be over before the game and the
    // renderer it calls into go.
    if (!task::waitForJob(job, kStopWaitMs))
        LOG_WARNING("Image loader's job still running at its stop\n");
}

void AsyncWorker::onEvent(unsigned short id, void* param) {
    if (id != event::number(event::Id::JobFinished))
        return;
    const task::JobEvent* finished = event::payload<event::Id::JobFinished>(param);
    if (!finished || !mJob || finished->job != mJob)
        return;
    mJob = nullptr;
    event::unregListener(event::Id::JobFinished, this);
    _leaveQueue();
    bool pending = false;
    {
        CriticalSectionLock lock(mLock);
        pending = !mPending.empty();
    }
    // Tasks added after the job had decided to end.
    if (pending) {
        _startJob();
        return;
    }
    // What the job finished after the last frame is handed back now, not with
    // the next job; a requester may stop the worker here, so this comes last.
    update(0.0f);
}

bool AsyncWorker::update(float) {
    if (!mCallback)
        return true;
    std::vector<Task*> done;
    {
        CriticalSectionLock lock(mLock);
        done.swap(mDone);
    }
    if (done.empty())
        return true;
    mDelivering = true;
    for (Task* task : done) {
        if (!mStopWhenDelivered)
            mCallback(task);
        delete task;
    }
    mDelivering = false;
    if (mStopWhenDelivered) {
        // Out of the queue now, so the queue does not look at the worker again.
        stop();
        return true;
    }
    bool idle = false;
    {
        CriticalSectionLock lock(mLock);
        idle = mPending.empty() && !mBusy;
    }
    if (idle)
        event::send<game_event::Id::ImageLoaderDelivered>();
    return true;
}

void* AsyncWorker::_jobMain(void* self) {
    static_cast<AsyncWorker*>(self)->_run();
    return nullptr;
}

void AsyncWorker::_run() {
    const std::shared_ptr<Wake> wake = mWake;
    const bool context = !mStop && platform::createLoadingContext();
    while (!mStop) {
        if (app::isInBackground()) {
            task::sleep(kBackgroundSleepMs);
            continue;
        }
        Task* task = nullptr;
        {
            CriticalSectionLock lock(mLock);
            if (mPending.empty())
                break;
            mBusy = true;
            task = mPending.front();
            mPending.pop_front();
        }
        const bool stored = !task->hasBytes || _storeDownload(*task);
        if (mStop) {
            delete task;
            break;
        }
        if (stored)
            task->material = createMaterial(&task->info);
        if (mStop) {
            delete task;
            break;
        }
        bool empty = false;
        {
            CriticalSectionLock lock(mLock);
            mBusy = false;
            mDone.push_back(task);
            work_in_flight::end(std::exchange(task->awaited, 0));
            empty = mPending.empty();
        }
        if (empty) {
            std::unique_lock lock(wake->mutex);
            wake->signal.wait_for(lock, std::chrono::milliseconds(kLingerMs),
                                  [this] { return mStop || _hasPending(); });
        }
    }
    bool stopped = false;
    {
        CriticalSectionLock lock(mLock);
        stopped = mStop;
        mJobEnded = !stopped;
    }
    if (context)
        platform::releaseLoadingContext();
    if (stopped)
        delete this;
}

bool AsyncWorker::_storeDownload(Task& task) {
    const String cachePath = task.info.getCacheName();
    const auto size = static_cast<unsigned>(task.bytes.size());
    if (!file::writeData(file::stDocuments, cachePath.data(), task.bytes.data(), size, true, false)) {
        file::remove(file::stDocuments, cachePath.data());
        return false;
    }
    if (!task.info.isZip())
        return true;
    bool result = true;
    if (!mStop && !file::validateZipFile(file::stDocuments, cachePath.data()))
        result = false;
    void* unzippedData = nullptr;
    unsigned unzippedSize = 0;
    if (result && !mStop) {
        unzippedData =
            file::readFirstZipEntry(file::stDocuments, cachePath.data(), &unzippedSize, getMaxImageBytes());
        result = TOLMAR_SOFT_ASSERT_MSG(unzippedData, "imagePath: '%s'", cachePath.data());
    }
    if (unzippedData && !mStop) {
        const String textureName = task.info.getTextureName();
        result =
            file::writeData(file::stDocuments, textureName.data(), unzippedData, unzippedSize, true, false);
        if (!result)
            file::remove(file::stDocuments, textureName.data());
    }
    tolmar_free(unzippedData);
    // Only the unzipped texture stays on disk.
    file::remove(file::stDocuments, cachePath.data());
    return result;
}

} // namespace image_loader
