#include "VantorApp/crawl_player.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/screen.h"
#include "sources/root.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<CrawlPlayer*> gPlayer{nullptr};
// Frames an alert's button is held, as the crawler holds its taps.
constexpr int kAlertHoldFrames = 2;
log_sink::Sink gPreviousSink = nullptr;
// The level the log gives a text that continues the record before it.
constexpr int kAppendLevel = 0;

ui_crawler::Options crawlOptions(const host::Options& options) {
    ui_crawler::Options crawl;
    crawl.depth = options.crawlDepth;
    crawl.taps = options.crawlTaps;
    crawl.seed = options.crawlSeed;
    crawl.closers = crawlClosers();
    // The game's text keys; a text that shows one was never looked up.
    crawl.textKeyPrefix = "IDS_";
    // The name the tutorial's form of a page or popup is registered under.
    crawl.lessonSuffix = "_Tutorial";
    return crawl;
}

} // namespace

const std::vector<std::string>& crawlClosers() {
    // A popup's close cross; the buttons beside its skin and the screen-wide
    // one behind a popup that closes at a tap anywhere; a page's way back.
    static const std::vector<std::string> closers = {"Close",          "CloseBtn",        "ScreenBtn.Left",
                                                     "ScreenBtn.Right", "ScreenBtn"};
    return closers;
}

CrawlPlayer::CrawlPlayer(const host::Options& options, std::string report)
    : mCrawler(crawlOptions(options)), mReport(std::move(report)) {
    gPlayer.store(this);
    gPreviousSink = log_sink::set(_onLog);
}

CrawlPlayer::~CrawlPlayer() {
    finish();
}

host::Player::Turn CrawlPlayer::play() {
    _takeLines();
    if (Turn alertTurn; _playAlert(alertTurn))
        return alertTurn;
    const ui_crawler::Turn turn = mCrawler.next(root::isPlaying());
    Turn out;
    if (turn.touch) {
        // The UI's screen units are drawable pixels over the UI scale; the
        // host's touches are view points.
        const float toPoints = app::getInitParams().uiScale / float(kit::Screen::main().scale());
        using Phase = ui_crawler::Touch::Phase;
        out.phase = turn.touch->phase == Phase::Began   ? kit::TouchPhase::Began
                    : turn.touch->phase == Phase::Moved ? kit::TouchPhase::Moved
                                                        : kit::TouchPhase::Ended;
        out.point = {turn.touch->point.x * toPoints, turn.touch->point.y * toPoints};
    }
    out.keepFrameAs = turn.keepFrameAs;
    out.done = turn.done;
    return out;
}

bool CrawlPlayer::_playAlert(Turn& turn) {
    if (mAlertTapAt) {
        if (--mAlertHold == 0) {
            turn.phase = kit::TouchPhase::Ended;
            turn.point = *mAlertTapAt;
            mAlertTapAt.reset();
        }
        return true;
    }
    const std::optional<host::ShownAlert> alert = mCrawler.holding() ? std::nullopt : host::shownAlert();
    if (!alert || alert->places.empty())
        return false;
    const size_t seen = mAlertsSeen[alert->title]++;
    if (seen == 0)
        mCrawler.onAlert(alert->title);
    mAlertTapAt = alert->places[seen % alert->places.size()];
    mAlertHold = kAlertHoldFrames;
    turn.phase = kit::TouchPhase::Began;
    turn.point = *mAlertTapAt;
    return true;
}

bool CrawlPlayer::finish() {
    if (mFinished)
        return true;
    mFinished = true;
    log_sink::set(gPreviousSink);
    gPlayer.store(nullptr);
    _takeLines();
    mCrawler.onRunEnded();
    // A full disk takes the lines into the stream's buffer and refuses them
    // only as it is flushed: the report is written once the stream is.
    FILE* out = mReport.empty() ? stdout : std::fopen(mReport.c_str(), "w");
    bool written = out != nullptr;
    for (const std::string& line : mCrawler.report())
        written = written && std::fprintf(out, "%s\n", line.c_str()) >= 0;
    if (out)
        written = (out == stdout ? std::fflush(out) : std::fclose(out)) == 0 && written;
    if (!written) {
        const int error = errno;
        const std::string where = mReport.empty() ? "the standard output" : "'" + mReport + "'";
        LOG_ERROR("vantor: the crawl's report could not be written to %s: %s\n", where.c_str(), std::strerror(error));
    }
    return written;
}

void CrawlPlayer::_takeLines() {
    std::vector<Record> records;
    {
        std::lock_guard lock(mLinesLock);
        records.swap(mRecords);
    }
    for (const Record& record : records)
        mCrawler.onLogLine(record.level, record.text.c_str());
}

void CrawlPlayer::_onLog(int level, const char* file, const char* function, int line, const char* text) {
    if (CrawlPlayer* player = gPlayer.load()) {
        std::lock_guard lock(player->mLinesLock);
        // An append continues the record before it, taken or not.
        if (level == kAppendLevel && !player->mRecords.empty())
            player->mRecords.back().text += text;
        else
            player->mRecords.push_back({level == kAppendLevel ? player->mLastLevel : level, text});
        player->mLastLevel = player->mRecords.back().level;
    }
    if (gPreviousSink)
        gPreviousSink(level, file, function, line, text);
}
