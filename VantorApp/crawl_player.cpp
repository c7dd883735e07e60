#include "VantorApp/crawl_player.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "VantorApp/fault_texts.h"
#include "platform/kit/screen.h"
#include "sources/root.h"

#include <atomic>
#include <cstdio>
#include <fstream>

namespace {

std::atomic<CrawlPlayer*> gPlayer{nullptr};
// Frames an alert's button is held, as the crawler holds its taps.
constexpr int kAlertHoldFrames = 2;
log_sink::Sink gPreviousSink = nullptr;

ui_crawler::Options crawlOptions(const host::Options& options) {
    ui_crawler::Options crawl;
    crawl.depth = options.crawlDepth;
    crawl.taps = options.crawlTaps;
    crawl.seed = options.crawlSeed;
    crawl.closers = crawlClosers();
    for (std::string_view text : kFaultTexts)
        crawl.faultTexts.emplace_back(text);
    crawl.faultTexts.emplace_back(kAuditText);
    // The game's text keys; a text that shows one was never looked up.
    crawl.textKeyPrefix = "IDS_";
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
        out.phase = turn.touch->phase == ui_crawler::Touch::Phase::Began ? kit::TouchPhase::Began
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
    const std::vector<std::string> lines = mCrawler.report();
    if (mReport.empty()) {
        for (const std::string& line : lines)
            std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(mReport);
    for (const std::string& line : lines)
        out << line << '\n';
    if (!out)
        LOG_ERROR("vantor: the crawl's report could not be written to '%s'\n", mReport.c_str());
    return bool(out);
}

void CrawlPlayer::_takeLines() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mLinesLock);
        lines.swap(mLines);
    }
    for (const std::string& line : lines)
        mCrawler.onLogLine(line.c_str());
}

void CrawlPlayer::_onLog(int level, const char* file, const char* function, int line, const char* text) {
    if (CrawlPlayer* player = gPlayer.load()) {
        std::lock_guard lock(player->mLinesLock);
        player->mLines.emplace_back(text);
    }
    if (gPreviousSink)
        gPreviousSink(level, file, function, line, text);
}
