#include "sources/Services/downloader/UI/UIPDownloadState.h"

#include "sources/Context/game_event_ids.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>

namespace uip_download_state {

constexpr float kFullPercent = 100.0f;

bool isDownloading() {
    return downloader::api::getState() == downloader::api::State::Downloading;
}

} // namespace uip_download_state

UIPDownloadState::UIPDownloadState(UIElement* owner) : UIProp(owner, false) {
    regEvent<game_event::Id::DownloaderStateChanged>([this] { _onStateChanged(); });
    regEvent<game_event::Id::DownloadProgress>([this](int) { _updateProgress(); });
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

void UIPDownloadState::_updateProgress() {
    if (!mOnProgress)
        return;
    const float percent =
        std::clamp(downloader::api::getProgress().percent, 0.0f, uip_download_state::kFullPercent);
    mOnProgress(unsigned(percent));
}
