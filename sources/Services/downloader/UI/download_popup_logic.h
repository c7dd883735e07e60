// What the download popup does, apart from how it looks: its modes, the size
// request and the automatic start, the free-space check, progress, speed and
// network texts, failure and cancel, and where the player goes when it
// closes. The popup page owns one and draws what its View is told.
// Main thread only; the downloader holds the popup's callbacks only weakly.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "sources/Services/downloader/Api/downloader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace downloader::ui {

class DownloadPopupLogic {
public:
    enum class Mode : int { SizeRequest = 0, Download = 1, None = 2 };

    // The popup's creation parameter, one value inside the page's UniParam.
    struct Param {
        api::Packs packs;
        String nextPage;
        std::shared_ptr<UniParam<1024u>> nextPageParam;
    };

    // A dialog with one button, as the shared yes/no dialog shows it.
    struct Dialog {
        const char* title = "";
        const char* description = "";
        // (tag, value) pairs the description's tags are replaced with.
        std::vector<std::pair<std::string, String>> params;
        const char* button = "";
        std::function<void()> onButton;
    };

    // What the popup page does for the logic.
    class View {
    public:
        virtual ~View() = default;
        // Rebuilds the content for the mode; a size view without a size text
        // shows the waiting indicator.
        virtual void build(Mode mode) = 0;
        virtual void setSizeText(const String& text) = 0;
        virtual void setProgress(const String& label, float value) = 0;
        virtual void setSpeedText(const String& text) = 0;
        virtual void setNetworkText(const String& text) = 0;
        virtual void showDialog(const Dialog& dialog) = 0;
        // Starts the hide animation; the page calls onHidden at its end.
        virtual void close() = 0;
        // The page under the popup, if any, and the context mode it belongs to.
        virtual bool hasCurrentPage() const = 0;
        virtual int currentPageContextMode() const = 0;
        virtual void changePage(const String& name, const UniParam<1024u>& param, float fadeSeconds) = 0;
        // Asks for the owner context and then shows the default page.
        virtual void gotoDefaultPageAfterOwnerContext() = 0;
    };

    explicit DownloadPopupLogic(View& view);
    ~DownloadPopupLogic();
    DownloadPopupLogic(const DownloadPopupLogic&) = delete;
    DownloadPopupLogic& operator=(const DownloadPopupLogic&) = delete;

    // False for a parameter that is not a Param: no popup is made.
    bool open(const UniParam<1024u>& param);
    void onShow();
    void onShowAnimFinished();
    void onHidden();
    // The page is going away, closed or not: nothing more reaches the view.
    void onReleased();
    // The Download button, or the automatic start.
    void startDownload();
    // The Cancel button.
    void cancel();
    // Rebuilds the view for the mode and follows what that mode shows.
    void recreateContent(Mode mode);

    Mode getMode() const { return mMode; }
    const api::Packs& getPacks() const { return mPacks; }

private:
    void startDownloadImpl(const api::Packs& packs);
    void onSizeKnown();
    void onDownloadFinished(const api::Packs& packs);
    // `value`: hundredths of a percent.
    void onProgress(int value);
    void showProgress();
    void refreshSpeed();
    bool followsActiveTask() const;
    void requestClose();
    void stopUpdates();
    void releaseHolds();

    View& mView;
    Mode mMode = Mode::None;
    api::Packs mPacks;
    String mNextPage;
    std::shared_ptr<UniParam<1024u>> mNextPageParam;
    Timer::Owner mSpeedTimer;
    uint64_t mLastProgressTick = 0;
    // Whether the download has fetched anything since download mode began.
    bool mProgressSeen = false;
    std::shared_ptr<api::CompletionCallback> mCompletionOwner;
    std::shared_ptr<api::Task> mTask;
    bool mCancelled = false;
    bool mClosing = false;
    // Opened and not yet hidden: the screen lock and the held background
    // downloads are still the popup's.
    bool mHolding = false;
    // Progress and network while downloading; the downloader's state while
    // the popup only follows a running download.
    event::SmartListener mDownloadEvents;
    event::SmartListener mStateEvents;
};

} // namespace downloader::ui
