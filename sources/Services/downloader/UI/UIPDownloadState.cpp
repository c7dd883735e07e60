#include "sources/Services/downloader/UI/UIPDownloadState.h"

#include "sources/Context/game_event_ids.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>

namespace uip_download_state {

constexpr float kFullPercent = 100.0f;
constexpr int kFullProgress = 10000;

bool isDownloading() {
    return downloader::api::getState() == downloader::api::State::Downloading;
}

} // namespace uip_download_state

UIPDownloadState::UIPDownloadState(UIElement* owner) : UIProp(owner, false) {
    regEvent<game_event::Id::DownloaderStateChanged>([this] { _onStateChanged(); });
    regEvent<game_event::Id::DownloadProgress>([this](int reported) { _updateProgress(reported); });
}

void UIPDownloadState::onRelease() {
    mHideTimer.reset();
    mOnVisible = nullptr;
    mOnProgress = nullptr;
}

void UIPDownloadState::setCallbacks(VisibleCallback onVisible, ProgressCallback onProgress) {
    mOnVisible = std::move(onVisible);
    mOnProgress = std::move(onProgress);
    const bool downloading = uip_download_state::isDownloading();
    if (mOnVisible)
        mOnVisible(downloading);
    if (mOnProgress && downloading)
        _updateProgress();
}

void UIPDownloadState::_onStateChanged() {
    const downloader::api::State state = downloader::api::getState();
    if (state == downloader::api::State::Ready)
        _setVisible(false);
    else if (state == downloader::api::State::Downloading)
        _setVisible(true);
}

void UIPDownloadState::_setVisible(bool visible) {
    if (!mOnVisible)
        return;
    mHideTimer.reset();
    if (visible) {
        mOnVisible(true);
        return;
    }
    // A download that starts again within the delay keeps the indicator on.
    mHideTimer = VantorTimer::create(
        [this] {
            if (mOnVisible)
                mOnVisible(false);
        },
        false, nullptr, kHideDelay);
}

void UIPDownloadState::_updateProgress(int reported) {
    if (!mOnProgress)
        return;
    const downloader::api::Progress progress = downloader::api::getProgress();
    // The end of the last download is announced once no task runs, whose
    // progress then reads nothing: it is the whole download done.
    const float percent = !progress.task && reported >= uip_download_state::kFullProgress
                              ? uip_download_state::kFullPercent
                              : std::clamp(progress.percent, 0.0f, uip_download_state::kFullPercent);
    mOnProgress(unsigned(percent));
}
