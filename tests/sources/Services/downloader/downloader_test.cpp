// The content downloader's queue, pre-emption, speed measurement and events,
// with the test playing the content module: it answers the downloader's calls
// from a table and sends the module's events 33 to 37 itself.
#include "tests/sources/Services/downloader/fake_content.h"

namespace downloader_unit {

namespace api = downloader::api;
using downloader_test::Completion;
using downloader_test::FakeContent;
using downloader_test::logs;
using downloader_test::State;

class Downloader : public downloader_test::FakeContentTest {
protected:
    // A foreground download of `packs` that has posted its check.
    std::shared_ptr<api::Task> startDownload(const api::Packs& packs, Completion& done,
                                             bool background = false) {
        auto task = api::download(packs, done.owner, nullptr, background, {});
        frame();
        return task;
    }
    void sendProgress(int value, double afterSeconds) {
        frames.advance(afterSeconds);
        event::send<event::Id::ContentDownloadProgress>(value);
    }
};

TEST_F(Downloader, StartUpCheckRemovesPendingUpdatesWhateverItsResult) {
    for (const int code : {0, -1, 500}) {
        SCOPED_TRACE(code);
        content = {};
        readyCalls = 0;
        logs().clear();
        content.pendingUpdates = {"units_tanks", "region_ger"};
        api::init([this] { ++readyCalls; });
        EXPECT_EQ(api::getState(), State::Initializing);
        EXPECT_EQ(content.checksForUpdates, 1);
        EXPECT_EQ(readyCalls, 0);
        content.answer(code);
        EXPECT_EQ(content.removed, (std::vector<std::string>{"units_tanks", "region_ger"}));
        EXPECT_TRUE(logs().contains("Remove content 'units_tanks' to prevent auto update."));
        EXPECT_TRUE(logs().contains("Remove content 'region_ger' to prevent auto update."));
        EXPECT_EQ(content.clears, 1);
        EXPECT_EQ(readyCalls, 1);
        EXPECT_EQ(api::getState(), State::Ready);
        api::shutdown();
    }
    EXPECT_TRUE(logs().contains("Downloader state changed: Ready -> Invalid"));
}

TEST_F(Downloader, StateChangesAreLoggedAndSentOnlyOnAChange) {
    api::init([] {});
    content.answer(0);
    api::cancelAll();
    api::setupContentName();
    EXPECT_EQ(content.staticContentName, "ios_1x");
    EXPECT_EQ(notices->states, (std::vector<State>{State::Initializing, State::Ready}));
    EXPECT_EQ(logs().count("Downloader state changed: Invalid -> Initializing"), 1u);
    EXPECT_EQ(logs().count("Downloader state changed: Initializing -> Ready"), 1u);
    EXPECT_EQ(logs().count("Downloader state changed:"), 2u);
}

TEST_F(Downloader, PacksAllPresentFinishAtOnceWithoutACheck) {
    start();
    packs.resident = {"common"};
    content.available = {"warbase"};
    Completion done;
    startDownload({"common", "warbase"}, done);
    frame();
    EXPECT_EQ(done.results, std::vector<bool>{true});
    EXPECT_TRUE(content.diffs.empty());
    EXPECT_EQ(api::getState(), State::Ready);
    EXPECT_EQ(notices->states.back(), State::Ready);
    EXPECT_EQ(std::count(notices->states.begin(), notices->states.end(), State::Downloading), 0);
    // The installed archive is mounted; the resident pack is not added again.
    EXPECT_EQ(packs.added, std::vector<std::string>{"downloadable_content/warbase.zip@2"});
    EXPECT_TRUE(api::isDownloaded({"common", "warbase"}));
    EXPECT_TRUE(api::isDownloaded({}));
}

TEST_F(Downloader, SizeRequestPreEmptsABackgroundDownloadWhichRestartsWithANewCheck) {
    start();
    content.sizes = {{"campaign", 0}};
    Completion background;
    Completion sized;
    startDownload({"campaign"}, background, true);
    ASSERT_EQ(api::getState(), State::Downloading);
    EXPECT_TRUE(api::isBackgroundDownloadActive());
    EXPECT_EQ(content.diffs, (std::vector<std::vector<std::string>>{{"campaign"}}));

    api::requestSize({"battle"}, sized.owner);
    frame(); // the download is stopped: nothing was transferring, so it ends at once
    EXPECT_EQ(content.clears, 1);
    frame(); // the size request starts and the download waits in the queue
    EXPECT_EQ(api::getState(), State::Requesting);
    EXPECT_EQ(content.diffs.back(), std::vector<std::string>{"battle"});
    EXPECT_TRUE(background.results.empty()) << "a pre-empted task is not called back";
    EXPECT_TRUE(api::findDownload({"campaign"}));

    content.sizes["battle"] = 4096;
    content.answer(0);
    frame();
    EXPECT_EQ(sized.results, std::vector<bool>{true});
    EXPECT_EQ(api::getDownloadSize({"battle", "campaign"}), 4096u);
    frame();
    EXPECT_EQ(api::getState(), State::Downloading);
    EXPECT_EQ(content.diffs.back(), std::vector<std::string>{"campaign"}) << "a new check of the download";
    EXPECT_TRUE(background.results.empty());
    EXPECT_TRUE(analytics().empty()) << "a pre-empted download reports nothing";
}

TEST_F(Downloader, HeldBackgroundDownloadsWaitAndTheStateStaysReady) {
    start();
    api::setBackgroundHeld(true);
    Completion done;
    startDownload({"campaign"}, done, true);
    runFrames(3);
    EXPECT_EQ(api::getState(), State::Ready);
    EXPECT_TRUE(content.diffs.empty());
    EXPECT_TRUE(api::findDownload({"campaign"})) << "still queued";

    // A foreground download runs past it; afterwards the state is Ready again.
    Completion foreground;
    content.available = {"warbase"};
    startDownload({"warbase"}, foreground);
    runFrames(2);
    EXPECT_EQ(foreground.results, std::vector<bool>{true});
    EXPECT_EQ(api::getState(), State::Ready);

    api::setBackgroundHeld(false);
    frame();
    EXPECT_EQ(api::getState(), State::Downloading);
    EXPECT_EQ(content.diffs, (std::vector<std::vector<std::string>>{{"campaign"}}));
}

TEST_F(Downloader, FindDownloadNeedsTheSameNamesInTheSameOrder) {
    start();
    Completion done;
    const auto task = api::download({"a", "b"}, done.owner, nullptr, false, {});
    std::shared_ptr<api::Task> found;
    EXPECT_TRUE(api::findDownload({"a", "b"}, &found));
    EXPECT_EQ(found, task);
    EXPECT_FALSE(api::findDownload({"b", "a"}));
    EXPECT_FALSE(api::findDownload({"a"}));
    api::requestSize({"a", "b"}, done.owner);
    EXPECT_EQ(found, task) << "a size request is not a download";
}

TEST_F(Downloader, CancelledDownloadFinishesWithoutItsCallback) {
    start();
    Completion done;
    startDownload({"a"}, done);
    content.answer(0);
    content.transferring = true;
    api::cancelActiveDownload();
    frame();
    EXPECT_EQ(content.clears, 1);
    // The module ends its batch once the transfer has stopped.
    event::send<event::Id::ContentFailed>("a");
    event::send<event::Id::ContentDownloadFinished>(0);
    runFrames(2);
    EXPECT_TRUE(done.results.empty());
    EXPECT_FALSE(logs().contains("could not be downloaded")) << "the player gave it up";
    EXPECT_EQ(api::getState(), State::Ready);
    EXPECT_FALSE(api::findDownload({"a"}));
}

TEST_F(Downloader, AnOwnerThatWentAwayIsNotCalledAndTheTaskStillEnds) {
    start();
    content.available = {"a"};
    auto done = std::make_unique<Completion>();
    api::download({"a"}, done->owner, nullptr, false, {});
    done.reset();
    runFrames(2);
    EXPECT_EQ(api::getState(), State::Ready);
    EXPECT_FALSE(api::findDownload({"a"}));
}

TEST_F(Downloader, ProgressIsZeroUnlessDownloadingAndFollowsTheFormulas) {
    start();
    const api::Progress idle = api::getProgress();
    EXPECT_EQ(idle.task, nullptr);
    EXPECT_EQ(idle.totalBytes + idle.bytesDone + idle.bytesToFetch + idle.bytesFetched + idle.secondsLeft,
              0u);
    EXPECT_EQ(idle.speed, 0u);
    EXPECT_EQ(idle.percent, 0.0f);

    Completion done;
    const auto task = startDownload({"a"}, done);
    content.downloadSize = 1000000;
    content.downloadedSize = 200000;
    content.answer(0);
    EXPECT_EQ(content.downloadStarts, 1);
    EXPECT_EQ(notices->progress, std::vector<int>{0});
    sendProgress(5000, 2.0);
    const api::Progress p = api::getProgress();
    EXPECT_EQ(p.task, task);
    EXPECT_EQ(p.totalBytes, 1000000u);
    EXPECT_EQ(p.bytesDone, 500000u);
    EXPECT_EQ(p.bytesToFetch, 800000u);
    EXPECT_EQ(p.bytesFetched, 300000u);
    // Samples: the zero of the restart and 50 % of 1000000 bytes in 2 s.
    EXPECT_EQ(p.speed, 125000u);
    EXPECT_EQ(p.secondsLeft, 4u);
    EXPECT_FLOAT_EQ(p.percent, 37.5f);
    EXPECT_EQ(notices->progress, (std::vector<int>{0, 5000}));

    // Less done than was on disk at the start counts as nothing fetched.
    sendProgress(1000, 1.0);
    EXPECT_EQ(api::getProgress().bytesFetched, 0u);
    EXPECT_EQ(api::getProgress().percent, 0.0f);
}

TEST_F(Downloader, SpeedSamplesKeepTheLastEight) {
    start();
    Completion done;
    startDownload({"a"}, done);
    content.downloadSize = 1000000;
    content.answer(0);
    // Step k moves k % in one second: a sample of k * 10000 bytes per second.
    int progress = 0;
    for (int k = 1; k <= 9; ++k) {
        progress += k * 100;
        sendProgress(progress, 1.0);
        if (k == 7) {
            EXPECT_EQ(api::getProgress().speed, (0 + 280000) / 8u) << "the restart's zero is one sample";
        }
    }
    // The zero and the first sample were overwritten: (2 + ... + 9) * 10000 / 8.
    EXPECT_EQ(api::getProgress().speed, 55000u);
    EXPECT_DOUBLE_EQ(api::getAverageSpeed(), 55000.0) << "no history yet: the current samples";
}

TEST_F(Downloader, LastSuccessfulTaskSendsFullProgressAndReportsOnce) {
    start();
    Completion first;
    Completion second;
    content.downloadSize = 1000;
    startDownload({"a"}, first);
    api::download({"b"}, second.owner, nullptr, false, {});
    content.answer(0);
    sendProgress(10000, 1.0);
    event::send<event::Id::ContentInstalled>("a");
    EXPECT_TRUE(logs().contains("Pack 'a' downloaded and ready to use!"));
    EXPECT_EQ(packs.added, std::vector<std::string>{"downloadable_content/a.zip@2"});
    event::send<event::Id::ContentDownloadFinished>(1);
    EXPECT_EQ(notices->progress, (std::vector<int>{0, 10000})) << "another task is still queued";
    EXPECT_TRUE(analytics().empty());
    runFrames(2);
    EXPECT_EQ(first.results, std::vector<bool>{true});
    ASSERT_EQ(content.diffs.back(), std::vector<std::string>{"b"});
    content.answer(0);
    event::send<event::Id::ContentInstalled>("b");
    event::send<event::Id::ContentDownloadFinished>(1);
    EXPECT_EQ(notices->progress, (std::vector<int>{0, 10000, 0, 10000}));
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_TRUE(analytics()[0].starts_with("all_downloads_completed net_type|wifi|content_quality|SD|"));
    frame();
    EXPECT_EQ(second.results, std::vector<bool>{true});
    EXPECT_GT(api::getAverageSpeed(), 0.0);
}

// Each pack a failed download leaves missing is named in a warning with why;
// a cancelled check names none.
TEST_F(Downloader, FailuresEndTheTaskWithFalse) {
    start();
    content.available = {"present"};
    struct Case {
        const char* name;
        std::function<void(FakeContent&)> fail;
        std::vector<std::string> reports;
        const char* warning;
    };
    const Case cases[] = {
        {"check failed",
         [](FakeContent& c) { c.answer(500); },
         {"download_failure net_type|wifi|reason|request_failed|error_code|500"},
         "Pack 'a' could not be downloaded: the content check failed with error 500\n"},
        {"check cancelled", [](FakeContent& c) { c.answer(-2002); }, {}, nullptr},
        {"archive not installed",
         [](FakeContent& c) {
             c.answer(0);
             event::send<event::Id::ContentFailed>("a");
             event::send<event::Id::ContentDownloadFinished>(0);
         },
         {"download_error net_type|wifi|content_quality|SD|avg_speed_kbs|0|time_elapsed|0.0|progress|0"},
         "Pack 'a' could not be downloaded: its archive could not be fetched or installed\n"},
        {"not offered",
         [](FakeContent& c) {
             c.answer(0);
             event::send<event::Id::ContentDownloadFinished>(1);
         },
         {"download_error net_type|wifi|content_quality|SD|avg_speed_kbs|0|time_elapsed|0.0|progress|0"},
         "Pack 'a' could not be downloaded: the content server offers no archive of it\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_analytics::testing::reset();
        logs().clear();
        Completion done;
        startDownload({"a", "present"}, done);
        c.fail(content);
        frame();
        EXPECT_EQ(done.results, std::vector<bool>{false});
        EXPECT_EQ(analytics(), c.reports);
        EXPECT_EQ(logs().count("could not be downloaded"), c.warning ? 1 : 0);
        if (c.warning)
            EXPECT_TRUE(logs().contains(c.warning));
        frame();
        EXPECT_EQ(api::getState(), State::Ready);
    }
}

TEST_F(Downloader, ACheckThatCannotBePostedFailsTheTask) {
    start();
    content.postable = false;
    Completion done;
    startDownload({"a"}, done);
    frame();
    EXPECT_EQ(done.results, std::vector<bool>{false});
    EXPECT_TRUE(logs().contains("Downloader could not post a content check"));
}

TEST_F(Downloader, SizeRequestAsksOnlyForUnknownSizes) {
    start();
    content.sizes = {{"known", 10}};
    content.available = {"present"};
    Completion done;
    api::requestSize({"known", "present", "unknown"}, done.owner);
    frame();
    EXPECT_EQ(api::getState(), State::Requesting);
    EXPECT_EQ(content.diffs, (std::vector<std::vector<std::string>>{{"present", "unknown"}}));
    EXPECT_FALSE(api::hasSizes({"unknown"}));
    content.answer(0);
    frame();
    EXPECT_EQ(done.results, std::vector<bool>{false}) << "the server gave no size";
    EXPECT_TRUE(api::hasSizes({"known", "present"}));
}

TEST_F(Downloader, NetworkWatchSendsAChangeOnce) {
    start();
    // The watch looks every 3 s of frames.
    const int watchFrames = static_cast<int>(3.5f / frames.step());
    runFrames(watchFrames);
    EXPECT_EQ(notices->networkChanges, 0);
    downloader_test::networkStatus() = 2;
    runFrames(watchFrames);
    EXPECT_EQ(notices->networkChanges, 1);
    EXPECT_EQ(api::getNetworkStatus(), 2);
    runFrames(watchFrames);
    EXPECT_EQ(notices->networkChanges, 1);
}

} // namespace downloader_unit
