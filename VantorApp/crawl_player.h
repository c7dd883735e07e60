// The crawl of `vantor --crawl`: the engine's robot player (ui_crawler) as
// the headless host's player, with the game's ways back, its fault texts and
// its text keys, fed every line the run logs; at the end it writes the
// crawl's report. Main thread, but for the log lines, which any thread logs.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/ui_crawler.h"
#include "platform/host/host.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CrawlPlayer : public host::Player {
public:
    // `report`: the report's file; empty: standard output.
    CrawlPlayer(const host::Options& options, std::string report);
    ~CrawlPlayer() override;
    CrawlPlayer(const CrawlPlayer&) = delete;
    CrawlPlayer& operator=(const CrawlPlayer&) = delete;

    Turn play() override;
    // Once the run is over, the game shut down with it: takes the last lines
    // logged and writes the report; false when it cannot be written.
    bool finish();

private:
    static void _onLog(int level, const char* file, const char* function, int line, const char* text);
    void _takeLines();
    // An alert up over the game: pressed by a tap on one of its buttons, each
    // in turn as alerts of that title come again.
    bool _playAlert(Turn& turn);

    ui_crawler::Crawler mCrawler;
    std::string mReport;
    bool mFinished = false;
    std::map<std::string, size_t> mAlertsSeen;
    std::optional<kit::Point> mAlertTapAt;
    int mAlertHold = 0;
    struct Record {
        int level;
        std::string text;
    };
    std::mutex mLinesLock;
    std::vector<Record> mRecords;
    int mLastLevel = LOG_LEVEL_INFO;
};

// The game's ways back from a screen, tried in this order.
const std::vector<std::string>& crawlClosers();
