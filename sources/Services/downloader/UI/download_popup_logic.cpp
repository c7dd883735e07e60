#include "sources/Services/downloader/UI/download_popup_logic.h"

#include "TolmarEngine/native/common/content.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Context/page_hooks.h"
#include "sources/Services/downloader/UI/lib.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

namespace downloader::ui {
namespace {

constexpr uint64_t kMegabyte = 1048576;
// Small downloads on Wi-Fi start without asking.
constexpr uint64_t kAutoStartMegabytes = 5;
constexpr int kWifi = 1;
constexpr double kStalledMs = 2000.0;
constexpr float kSpeedRefreshSeconds = 1.0f;
constexpr float kPageFadeSeconds = 0.3f;
// Why the size or the speed shows no number.
constexpr const char* kSizeUnknown = "IDS_DOWNLOAD_POPUP_SIZE_UNKNOWN";
constexpr const char* kSpeedWaiting = "IDS_DOWNLOAD_POPUP_SPEED_WAITING";
constexpr const char* kSpeedStalled = "IDS_DOWNLOAD_POPUP_SPEED_STALLED";

using game_analytics::DownloadFailure;

} // namespace

DownloadPopupLogic::DownloadPopupLogic(View& view) : mView(view) {}

DownloadPopupLogic::~DownloadPopupLogic() {
    onReleased();
}

void DownloadPopupLogic::onReleased() {
    stopUpdates();
    // A popup taken away without closing (all popups closed at once) still
    // gives the screen lock and the background downloads back.
    releaseHolds();
    mCompletionOwner.reset();
}

void DownloadPopupLogic::releaseHolds() {
    if (!mHolding)
        return;
    mHolding = false;
    platform::setScreenDimming(true);
    api::setBackgroundHeld(false);
}

bool DownloadPopupLogic::open(const UniParam<1024u>& param) {
    if (param.getTypeId() != uniParamTypeId<Param>())
        return false;
    const Param& values = param.getValue<Param>();
    mPacks = values.packs;
    mNextPage = values.nextPage;
    mNextPageParam = values.nextPageParam;
    // The screen stays awake while the popup is open.
    platform::setScreenDimming(false);
    mHolding = true;
    // Without packs, or with a download of these packs under way, the popup
    // follows the downloader and closes once it is Ready.
    const bool follows =
        mPacks.empty() || (api::getState() == api::State::Downloading && api::findDownload(mPacks, &mTask));
    if (follows)
        mStateEvents.regEvent<game_event::Id::DownloaderStateChanged>([this] {
            if (api::getState() == api::State::Ready)
                requestClose();
        });
    mMode = follows ? Mode::Download : Mode::SizeRequest;
    return true;
}

void DownloadPopupLogic::onShow() {
    api::setBackgroundHeld(true);
    recreateContent(mMode);
}

void DownloadPopupLogic::recreateContent(Mode mode) {
    mSpeedTimer.reset();
    mDownloadEvents.regEvent(event::number(game_event::Id::DownloadProgress), nullptr);
    mDownloadEvents.regEvent(event::number(game_event::Id::NetworkStatusChanged), nullptr);
    mMode = mode;
    mView.build(mode);
    if (mode == Mode::SizeRequest) {
        if (api::hasSizes(mPacks))
            mView.setSizeText(lib::sizeToText(static_cast<int64_t>(api::getDownloadSize(mPacks))));
        return;
    }
    mLastProgressTick = tools::getTicks();
    mProgressSeen = false;
    showProgress();
    mView.setSpeedText(ui_tools::localize(kSpeedWaiting));
    mSpeedTimer =
        VantorTimer::create([this] { refreshSpeed(); }, true, "download_popup_speed", kSpeedRefreshSeconds);
    mDownloadEvents.regEvent<game_event::Id::DownloadProgress>([this](int value) { onProgress(value); });
    mDownloadEvents.regEvent<game_event::Id::NetworkStatusChanged>(
        [this] { mView.setNetworkText(lib::getNetworkText()); });
    mView.setNetworkText(lib::getNetworkText());
}

void DownloadPopupLogic::onShowAnimFinished() {
    if (mMode != Mode::SizeRequest)
        return;
    mCompletionOwner = std::make_shared<api::CompletionCallback>([this](bool) { onSizeKnown(); });
    api::requestSize(mPacks, mCompletionOwner);
}

void DownloadPopupLogic::onSizeKnown() {
    const uint64_t size = api::getDownloadSize(mPacks);
    mView.setSizeText(api::hasSizes(mPacks) ? lib::sizeToText(static_cast<int64_t>(size))
                                            : String(ui_tools::localize(kSizeUnknown)));
    if (size == 0) {
        std::vector<std::string> names;
        for (const String& name : mPacks)
            names.emplace_back(name.data());
        game_analytics::logInvalidContent(names);
    }
    if (size / kMegabyte <= kAutoStartMegabytes && api::getNetworkStatus() == kWifi)
        startDownload();
}

void DownloadPopupLogic::startDownload() {
    if (!TOLMAR_SOFT_ASSERT_MSG(!mPacks.empty(), "There are no packs to download!"))
        return;
    const uint64_t needed = api::getDownloadSize(mPacks);
    const int64_t free = content::getFreeSpace();
    // Below 1 the free space is unknown and does not stop the download.
    if (free >= 1 && static_cast<uint64_t>(free) < needed) {
        Dialog dialog;
        dialog.title = "IDS_DOWNLOAD_NOT_ENOUGH_SPACE_TITLE";
        dialog.description = "IDS_DOWNLOAD_NOT_ENOUGH_SPACE_DESC";
        dialog.params = {{"&need_size", lib::sizeToText(static_cast<int64_t>(needed))},
                         {"&has_size", lib::sizeToText(free)}};
        dialog.button = "IDS_COMMON_BUTTON_OK";
        mView.showDialog(dialog);
        game_analytics::logDownloadFailure(DownloadFailure::NotEnoughSpace, free);
        return;
    }
    if (mMode != Mode::Download)
        recreateContent(Mode::Download);
    startDownloadImpl(mPacks);
}

void DownloadPopupLogic::startDownloadImpl(const api::Packs& packs) {
    mCompletionOwner =
        std::make_shared<api::CompletionCallback>([this, packs](bool) { onDownloadFinished(packs); });
    mTask = api::download(packs, mCompletionOwner, nullptr, false, {});
}

void DownloadPopupLogic::onDownloadFinished(const api::Packs& packs) {
    if (mCancelled || api::isDownloaded(packs)) {
        requestClose();
        return;
    }
    Dialog dialog;
    dialog.title = "IDS_DOWNLOAD_ERROR_TITLE";
    dialog.description = "IDS_DOWNLOAD_ERROR_DESC";
    dialog.button = "IDS_COMMON_BUTTON_CONTINUE";
    dialog.onButton = [this, packs] { startDownloadImpl(packs); };
    mView.showDialog(dialog);
}

bool DownloadPopupLogic::followsActiveTask() const {
    return mPacks.empty() || (mTask && api::getProgress().task == mTask);
}

void DownloadPopupLogic::onProgress(int value) {
    if (!followsActiveTask())
        return;
    showProgress();
    mLastProgressTick = tools::getTicks();
    // The start of a download reports nothing fetched yet.
    mProgressSeen = mProgressSeen || value > 0;
}

// What is fetched of what the packs need; before the popup's own task runs,
// nothing of the size its packs were asked for. A size the server gave none
// for says so.
void DownloadPopupLogic::showProgress() {
    const api::Progress progress = api::getProgress();
    const bool running = progress.task && followsActiveTask();
    const uint64_t toFetch = running ? progress.bytesToFetch : api::getDownloadSize(mPacks);
    if (toFetch == 0 && !api::isDownloaded(mPacks)) {
        mView.setProgress(ui_tools::localize(kSizeUnknown), 0.0f);
        return;
    }
    String label;
    label.format("%s / %s", lib::sizeToText(static_cast<int64_t>(running ? progress.bytesFetched : 0)).data(),
                 lib::sizeToText(static_cast<int64_t>(toFetch)).data());
    mView.setProgress(label, running ? progress.percent / 100.0f : 0.0f);
}

void DownloadPopupLogic::refreshSpeed() {
    if (!mProgressSeen)
        mView.setSpeedText(ui_tools::localize(kSpeedWaiting));
    else if (tools::getElapsedMs(mLastProgressTick) > kStalledMs)
        mView.setSpeedText(ui_tools::localize(kSpeedStalled));
    else if (followsActiveTask())
        mView.setSpeedText(lib::speedToText(api::getProgress().speed));
}

void DownloadPopupLogic::cancel() {
    game_analytics::logDownloadFailure(DownloadFailure::UserCancelled, 0);
    if (mPacks.empty()) {
        mCancelled = true;
        api::cancelAll();
        requestClose();
        return;
    }
    api::cancelActiveDownload();
    if (api::isDownloaded(mPacks))
        requestClose();
    else
        recreateContent(Mode::SizeRequest);
}

void DownloadPopupLogic::requestClose() {
    // The downloader's Ready may come right after a cancel that already closes.
    if (mClosing)
        return;
    mClosing = true;
    mView.close();
}

void DownloadPopupLogic::stopUpdates() {
    mSpeedTimer.reset();
    mDownloadEvents.regEvent(event::number(game_event::Id::DownloadProgress), nullptr);
    mDownloadEvents.regEvent(event::number(game_event::Id::NetworkStatusChanged), nullptr);
    mStateEvents.regEvent(event::number(game_event::Id::DownloaderStateChanged), nullptr);
}

void DownloadPopupLogic::onHidden() {
    stopUpdates();
    releaseHolds();
    if (mPacks.empty())
        return;
    if (api::isDownloaded(mPacks) && !mNextPage.empty()) {
        mView.changePage(mNextPage, mNextPageParam ? *mNextPageParam : UniParam<1024u>(), kPageFadeSeconds);
        return;
    }
    if (!mView.hasCurrentPage()) {
        page_hooks::restartGame(gameAPI::context::Result::ContentDownloadError, nullptr, "");
        return;
    }
    if (mView.currentPageContextMode() != static_cast<int>(gameAPI::context::getMode()) &&
        !gameAPI::context::returnToOwnerMode())
        mView.gotoDefaultPageAfterOwnerContext();
}

} // namespace downloader::ui
