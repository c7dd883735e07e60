// The download popup's behaviour over the downloader, with the content module
// scripted by the test and the popup page replaced by a recording view.
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "tests/sources/Services/downloader/fake_content.h"
#include "tests/support/game/page_hooks_recorder.h"

#include "TolmarEngine/native/common/localization.h"

namespace download_popup_logic {

using downloader::ui::DownloadPopupLogic;
using downloader_test::FakeContent;
using Mode = DownloadPopupLogic::Mode;

constexpr uint64_t kMB = 1048576;

// What the popup page was told.
struct RecordingView : DownloadPopupLogic::View {
    std::vector<Mode> builds;
    std::string sizeText;
    std::string progressLabel;
    float progressValue = -1.0f;
    std::string speedText;
    std::string networkText;
    std::vector<DownloadPopupLogic::Dialog> dialogs;
    int closes = 0;
    bool currentPage = true;
    int currentMode = 0;
    std::vector<std::string> pageChanges;
    int defaultPages = 0;

    void build(Mode mode) override {
        builds.push_back(mode);
        sizeText.clear();
    }
    void setSizeText(const String& text) override { sizeText = text.data(); }
    void setProgress(const String& label, float value) override {
        progressLabel = label.data();
        progressValue = value;
    }
    void setSpeedText(const String& text) override { speedText = text.data(); }
    void setNetworkText(const String& text) override { networkText = text.data(); }
    void showDialog(const DownloadPopupLogic::Dialog& dialog) override { dialogs.push_back(dialog); }
    void close() override { ++closes; }
    bool hasCurrentPage() const override { return currentPage; }
    int currentPageContextMode() const override { return currentMode; }
    void changePage(const String& name, const UniParam<1024u>& param, float fadeSeconds) override {
        pageChanges.push_back(std::string(name.data()) + " " + std::to_string(param.getValue<int>()) + " " +
                              std::to_string(fadeSeconds).substr(0, 3));
    }
    void gotoDefaultPageAfterOwnerContext() override { ++defaultPages; }
};

uint64_t& freeSpace() {
    static uint64_t bytes = ~uint64_t{0};
    return bytes;
}

class DownloadPopup : public downloader_test::FakeContentTest {
protected:
    void SetUp() override {
        FakeContentTest::SetUp();
        ASSERT_TRUE(localization::setLanguage(localization::kEnglish, true));
        freeSpace() = ~uint64_t{0};
        platform::install::getFreeDiskSpace([](const char*) { return freeSpace(); });
        page_hooks_recorder::reset();
        start();
    }
    void TearDown() override {
        popup.reset();
        page_hooks_recorder::reset();
        FakeContentTest::TearDown();
    }

    // Opens and shows the popup for `packs` on the way to page "Next" with 7.
    void open(const downloader::api::Packs& packs) {
        DownloadPopupLogic::Param param{packs, "Next", std::make_shared<UniParam<1024u>>(7)};
        popup.emplace(view);
        ASSERT_TRUE(popup->open(UniParam<1024u>(param)));
        popup->onShow();
        popup->onShowAnimFinished();
    }
    // The size request of the popup answered with `bytes` for pack "a".
    void answerSize(uint64_t bytes) {
        frame();
        ASSERT_EQ(content.diffs.back(), std::vector<std::string>{"a"});
        content.sizes["a"] = bytes;
        content.answer(0);
        frame();
    }
    // The download's check answered, `a` installed and the batch ended.
    void finishDownload(bool installed) {
        content.answer(0);
        if (installed) {
            content.available.insert("a");
            event::send<event::Id::ContentInstalled>("a");
        }
        event::send<event::Id::ContentDownloadFinished>(installed ? 1 : 0);
        frame();
    }
    bool downloadQueued() { return downloader::api::findDownload({"a"}); }
    void wait(float seconds) { runFrames(static_cast<int>(seconds / frames.step())); }

    RecordingView view;
    std::optional<DownloadPopupLogic> popup;
};

TEST_F(DownloadPopup, SmallDownloadsOnWiFiStartWithoutATap) {
    struct Case {
        const char* name;
        uint64_t bytes;
        int network;
        const char* sizeText;
        bool starts;
    };
    const Case cases[] = {{"5 MB on Wi-Fi", 6 * kMB - 1, 1, "5 MB", true},
                          {"6 MB on Wi-Fi", 6 * kMB, 1, "6 MB", false},
                          {"1 MB on cellular", kMB, 2, "1 MB", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        downloader::api::shutdown();
        start();
        content.sizes.clear();
        view = {};
        downloader_test::networkStatus() = c.network;
        open({"a"});
        EXPECT_EQ(view.builds, std::vector<Mode>{Mode::SizeRequest});
        EXPECT_EQ(view.sizeText, "") << "the indicator waits for the size";
        answerSize(c.bytes);
        EXPECT_EQ(downloadQueued(), c.starts);
        EXPECT_EQ(popup->getMode(), c.starts ? Mode::Download : Mode::SizeRequest);
        if (!c.starts) {
            EXPECT_EQ(view.sizeText, c.sizeText);
        }
    }
}

TEST_F(DownloadPopup, CancelWithPacksMissingReturnsToTheSizeView) {
    downloader_test::networkStatus() = 2;
    open({"a"});
    answerSize(2 * kMB);
    popup->startDownload();
    EXPECT_EQ(view.builds, (std::vector<Mode>{Mode::SizeRequest, Mode::Download}));
    EXPECT_EQ(view.networkText, "Cellular");
    frame();
    popup->cancel();
    EXPECT_EQ(view.builds.back(), Mode::SizeRequest);
    EXPECT_EQ(view.sizeText, "2 MB");
    EXPECT_EQ(analytics().back(), "download_failure net_type|3g|reason|user_cancelled");
    runFrames(3);
    EXPECT_EQ(view.closes, 0);
    EXPECT_TRUE(view.dialogs.empty()) << "a cancelled download is not called back";
    EXPECT_FALSE(downloadQueued());
}

// The bar shows the packs' size from the start, and the speed line says why
// it has no speed until the download moves and once it has stood still for
// two seconds.
TEST_F(DownloadPopup, ProgressAndSpeedOrWhyThereIsNone) {
    open({"a"});
    answerSize(2 * kMB);
    ASSERT_EQ(popup->getMode(), Mode::Download);
    EXPECT_EQ(view.progressLabel, "0 KB / 2 MB");
    EXPECT_FLOAT_EQ(view.progressValue, 0.0f);
    EXPECT_EQ(view.speedText, "Waiting for the server");
    frame();
    content.downloadSize = 2 * kMB;
    content.answer(0);
    wait(2.5f);
    EXPECT_EQ(view.speedText, "Waiting for the server");
    event::send<event::Id::ContentDownloadProgress>(5000);
    EXPECT_EQ(view.progressLabel, "1 MB / 2 MB");
    EXPECT_FLOAT_EQ(view.progressValue, 0.5f);
    wait(1.2f);
    EXPECT_TRUE(view.speedText.ends_with("/s")) << view.speedText;
    wait(2.0f);
    EXPECT_EQ(view.speedText, "No data for two seconds");
}

// A pack the server gives no size for: the size view and the bar say the
// server does not offer it; the download it starts by itself fails.
TEST_F(DownloadPopup, APackTheServerDoesNotOfferSaysSo) {
    open({"a"});
    answerSize(0);
    EXPECT_EQ(analytics().front(), "invalid_content packs|a,");
    ASSERT_EQ(popup->getMode(), Mode::Download);
    EXPECT_EQ(view.progressLabel, "Not offered by the server");
    frame();
    content.answer(0);
    event::send<event::Id::ContentDownloadFinished>(1);
    frame();
    ASSERT_EQ(view.dialogs.size(), 1u);
    EXPECT_STREQ(view.dialogs[0].title, "IDS_DOWNLOAD_ERROR_TITLE");

    downloader_test::networkStatus() = 2;
    view = {};
    open({"a"});
    frame();
    content.answer(0);
    frame();
    EXPECT_EQ(popup->getMode(), Mode::SizeRequest);
    EXPECT_EQ(view.sizeText, "Not offered by the server");
}

TEST_F(DownloadPopup, TooLittleSpaceShowsTheDialogAndUnknownSpaceDoesNot) {
    downloader_test::networkStatus() = 2;
    open({"a"});
    answerSize(3 * kMB);
    freeSpace() = kMB;
    popup->startDownload();
    ASSERT_EQ(view.dialogs.size(), 1u);
    const DownloadPopupLogic::Dialog& dialog = view.dialogs[0];
    EXPECT_STREQ(dialog.title, "IDS_DOWNLOAD_NOT_ENOUGH_SPACE_TITLE");
    EXPECT_STREQ(dialog.description, "IDS_DOWNLOAD_NOT_ENOUGH_SPACE_DESC");
    EXPECT_STREQ(dialog.button, "IDS_COMMON_BUTTON_OK");
    ASSERT_EQ(dialog.params.size(), 2u);
    EXPECT_EQ(dialog.params[0].first, "&need_size");
    EXPECT_STREQ(dialog.params[0].second.data(), "3 MB");
    EXPECT_EQ(dialog.params[1].first, "&has_size");
    EXPECT_STREQ(dialog.params[1].second.data(), "1 MB");
    EXPECT_EQ(analytics().back(),
              "download_failure net_type|3g|reason|not_enough_space|available_space_mb|1");
    EXPECT_EQ(popup->getMode(), Mode::SizeRequest);
    EXPECT_FALSE(downloadQueued());

    freeSpace() = ~uint64_t{0}; // unknown
    popup->startDownload();
    EXPECT_EQ(view.dialogs.size(), 1u);
    EXPECT_TRUE(downloadQueued());
}

TEST_F(DownloadPopup, AFailureShowsTheErrorDialogWhoseButtonRetries) {
    open({"a"});
    answerSize(kMB);
    frame();
    finishDownload(false);
    ASSERT_EQ(view.dialogs.size(), 1u);
    EXPECT_STREQ(view.dialogs[0].title, "IDS_DOWNLOAD_ERROR_TITLE");
    EXPECT_STREQ(view.dialogs[0].button, "IDS_COMMON_BUTTON_CONTINUE");
    EXPECT_EQ(view.closes, 0);
    EXPECT_FALSE(downloadQueued());

    view.dialogs[0].onButton();
    frame();
    EXPECT_EQ(content.diffs.back(), std::vector<std::string>{"a"}) << "a new check";
    finishDownload(true);
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(view.dialogs.size(), 1u);
}

TEST_F(DownloadPopup, PacksAlreadyDownloadingOpenInDownloadModeAndCloseOnReady) {
    downloader_test::Completion background;
    downloader::api::download({"a"}, background.owner, nullptr, true, {});
    frame();
    ASSERT_EQ(downloader::api::getState(), downloader::api::State::Downloading);
    open({"a"});
    EXPECT_EQ(view.builds, std::vector<Mode>{Mode::Download});
    EXPECT_TRUE(content.diffs.size() == 1u) << "no size request";
    finishDownload(true);
    EXPECT_EQ(downloader::api::getState(), downloader::api::State::Ready);
    EXPECT_EQ(view.closes, 1);
}

TEST_F(DownloadPopup, WithoutPacksItFollowsAndItsCancelStopsEverything) {
    downloader_test::Completion background;
    downloader::api::download({"a"}, background.owner, nullptr, true, {});
    frame();
    open({});
    EXPECT_EQ(view.builds, std::vector<Mode>{Mode::Download});
    popup->cancel();
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(downloader::api::getState(), downloader::api::State::Ready);
    EXPECT_FALSE(downloadQueued());
}

TEST_F(DownloadPopup, ClosingGoesToTheNextPageOrRestartsWithoutAPage) {
    struct Case {
        const char* name;
        bool downloaded;
        bool currentPage;
        std::vector<std::string> pageChanges;
        size_t restarts;
    };
    const Case cases[] = {{"downloaded", true, true, {"Next 7 0.3"}, 0},
                          {"missing with a page", false, true, {}, 0},
                          {"missing without a page", false, false, {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page_hooks_recorder::reset();
        view = {};
        view.currentPage = c.currentPage;
        content.available.clear();
        packs.added.clear();
        if (c.downloaded)
            content.available.insert("a");
        open({"a"});
        popup->onHidden();
        EXPECT_EQ(view.pageChanges, c.pageChanges);
        ASSERT_EQ(page_hooks_recorder::restarts().size(), c.restarts);
        if (c.restarts) {
            EXPECT_EQ(page_hooks_recorder::restarts()[0].result,
                      gameAPI::context::Result::ContentDownloadError);
        }
        EXPECT_EQ(view.defaultPages, 0);
        popup.reset();
        downloader::api::shutdown();
        start();
    }
}

TEST_F(DownloadPopup, AParameterOfAnotherTypeMakesNoPopup) {
    popup.emplace(view);
    EXPECT_FALSE(popup->open(UniParam<1024u>(42)));
}

} // namespace download_popup_logic
